// The data set files of the commands without a window, read as whole set-ups.
#include "app/setup_inputs.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/errors.h"

namespace zapfel::app {

Quantity ShownQuantity(const OutputOptions& options) {
  // Development: the window's display after a load is always one it has.
  return options.quantity.value_or(*QuantityOf(kDisplayModeAfterLoad));
}

std::string MessagePrefix(const std::string& path) { return "zapfel: " + path + ": "; }

CommandFile LoadCommandFile(const std::string& path, std::optional<std::int32_t> crankLength) {
  CommandFile file;
  try {
    file.loaded = files::LoadSetup(path);
  } catch (const Error& e) {
    file.failure = MessagePrefix(path) + ErrorBoxText(e.what()) + "\n";
    return file;
  }
  if (crankLength && !file.loaded->crankGiven) file.loaded->setup.crankLength = *crankLength;
  return file;
}

ChartInput CommandInput(const files::LoadedSetup& loaded, Quantity quantity, std::string name) {
  if (loaded.WindowHoldsPart()) {
    ChartInput input;
    input.setup = loaded.setup;
    input.name = std::move(name);
    return input;
  }
  // The window has no crank: the set-up keeps --kurbel's, or the default.
  return WindowHeldInput(loaded.setup, quantity, std::move(name));
}

std::string IncompleteLine(const std::string& path, const std::string& missing) {
  return MessagePrefix(path) + kIncompleteText + missing + "\n";
}

}  // namespace zapfel::app

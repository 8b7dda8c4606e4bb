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

GearDataSet WindowDataSet(const DriveSetup& setup) {
  GearDataSet data;
  data.Description = setup.name;
  data.WheelRadius = setup.wheel.radius;
  data.WheelCircumference = setup.wheel.circumference;
  data.Cadence = setup.cadence;
  const auto chainrings = std::min<std::size_t>(setup.chainrings.size(), kMaxChainrings);
  const auto sprockets = std::min<std::size_t>(setup.sprockets.size(), kMaxSprockets);
  std::copy_n(setup.chainrings.begin(), chainrings, data.Chainrings.begin());
  std::copy_n(setup.sprockets.begin(), sprockets, data.Sprockets.begin());
  data.ChainringCount = static_cast<std::int32_t>(chainrings);
  data.SprocketCount = static_cast<std::int32_t>(sprockets);
  return data;
}

ChartInput CommandInput(const files::LoadedSetup& loaded, Quantity quantity, std::string name) {
  if (loaded.WindowHoldsPart()) {
    ChartInput input;
    input.setup = loaded.setup;
    input.name = std::move(name);
    return input;
  }
  // MissingForTable names development's needs for the quantities the window
  // does not show: gear inches and gain ratio need a wheel as it does.
  ChartInput input = MainWindowInput(WindowDataSet(loaded.setup), WheelSizeKind::Radius,
                                     QuantityInfo(quantity).displayMode, std::move(name));
  // The window has no crank: --kurbel's, or the default.
  input.setup.crankLength = loaded.setup.crankLength;
  return input;
}

std::string IncompleteLine(const std::string& path, const std::string& missing) {
  return MessagePrefix(path) + "unvollständiger Datensatz: " + missing + "\n";
}

}  // namespace zapfel::app

// zapfel --schaltfolge: shift sequences and summary without a window.
#include "app/sequence_command.h"

#include <cstddef>
#include <string>
#include <vector>

#include "app/text_layout.h"
#include "core/gear_chart.h"
#include "core/table_export.h"
#include "files/path_text.h"

namespace zapfel::app {

namespace {

std::string SequenceText(const ChartModel& model) {
  std::string out;
  for (const ChartSetup& setup : model.setups) {
    out += "Schaltfolge: " + setup.name + "\n";
    if (setup.complete) {
      out += AlignedText(SequenceRows(model, setup));
    } else {
      // An incomplete set-up keeps its heading and gives the reason where its table would stand.
      out += kIncompleteText + setup.missing + "\n";
    }
    out += "\n";
  }
  return out + "Zusammenfassung\n" + AlignedText(SummaryRows(model));
}

std::string SequenceCsv(const ChartModel& model) {
  std::string out;
  for (const ChartSetup& setup : model.setups) {
    out += CommaSeparated(SequenceRows(model, setup)) + "\r\n";
  }
  return out + CommaSeparated(SummaryRows(model));
}

}  // namespace

CommandReply PrintSequence(const std::string& file, const std::vector<std::string>& compared,
                           const OutputOptions& options) {
  // The main file goes first: setups[0] below is taken as the main set-up, and paths[i] names the
  // file of setups[i] in the messages, so both lists must keep the same order.
  std::vector<std::string> paths{file};
  paths.insert(paths.end(), compared.begin(), compared.end());
  const Quantity quantity = ShownQuantity(options);
  std::vector<ChartInput> inputs;
  for (const std::string& path : paths) {
    const CommandFile loaded = LoadCommandFile(path, options.crankLength);
    // The first file that fails ends the command, before later files are read or any gears are
    // computed.
    if (!loaded.loaded) return {"", loaded.failure, 1};
    inputs.push_back(CommandInput(*loaded.loaded, quantity, files::FileNameOnly(path)));
  }
  ChartOptions chartOptions;
  chartOptions.quantity = quantity;
  const ChartModel model = ComputeGearChart(inputs, chartOptions);
  // Index 0 is there even without compared files, since `paths` starts with the main file.
  if (!model.setups[0].complete) return {"", IncompleteLine(file, model.setups[0].missing), 1};

  std::string err;
  for (std::size_t i = 0; i < model.setups.size(); ++i) {
    const ChartSetup& setup = model.setups[i];
    // Only compared set-ups can be incomplete here, as the main one has returned above. An
    // incomplete set-up gets this note alone, and its warning, if any, is not written.
    if (!setup.complete) {
      err += IncompleteLine(paths[i], setup.missing + " (in der Schaltfolge ohne Gänge)");
    } else if (!setup.warning.empty()) {
      err += MessagePrefix(paths[i]) + setup.warning + "\n";
    }
  }
  // The status is 0 even when `err` holds notes.
  return {options.csv ? SequenceCsv(model) : SequenceText(model), err, 0};
}

}  // namespace zapfel::app

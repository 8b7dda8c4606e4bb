// zapfel --diagramm: a data set file's gear chart as an image, without a
// window.
#include "app/chart_command.h"

#include <sys/stat.h>

#include <QByteArray>
#include <string_view>

#include "chart/chart_files.h"
#include "controls/fonts.h"
#include "core/errors.h"
#include "core/gear_chart.h"
#include "files/path_text.h"
#include "files/whole_file.h"

namespace zapfel::app {

namespace {

// Whether `a` and `b` name the same existing file (also through links).
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Reads every file as a whole set-up, named by its file name as the overview
// names it; the first that cannot be read stops with its message.
std::optional<ChartReply> LoadInputs(const std::vector<std::string>& paths,
                                     const OutputOptions& options,
                                     std::vector<ChartInput>* inputs) {
  for (const std::string& path : paths) {
    const CommandFile file = LoadCommandFile(path, options.crankLength);
    if (!file.loaded) return ChartReply{file.failure, 1};
    inputs->push_back(
        CommandInput(*file.loaded, ShownQuantity(options), files::FileNameOnly(path)));
  }
  return std::nullopt;
}

// An image named like one of its data sets would replace that file.
std::optional<ChartReply> RefuseOverwritingADataSet(const std::string& image,
                                                    const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (SameFile(path, image)) {
      return ChartReply{
          MessagePrefix(image) + "das Bild würde den Datensatz " + path + " überschreiben\n", 1};
    }
  }
  return std::nullopt;
}

// The notes on the compared set-ups the chart shows without gears, and the
// hubs' limit warnings.
std::string Notes(const ChartModel& model, const std::vector<std::string>& paths) {
  std::string notes;
  for (std::size_t i = 0; i < model.setups.size() && i < paths.size(); ++i) {
    const ChartSetup& setup = model.setups[i];
    if (!setup.complete) {
      if (i > 0) notes += IncompleteLine(paths[i], setup.missing + " (im Diagramm ohne Gänge)");
    } else if (!setup.warning.empty()) {
      notes += MessagePrefix(paths[i]) + setup.warning + "\n";
    }
  }
  return notes;
}

}  // namespace

std::optional<ChartReply> RefuseImageKind(const std::string& image) {
  const std::optional<chart::ChartFileKind> kind = chart::ChartFileKindOf(image);
  if (kind && chart::OnCommandLine(*kind)) return std::nullopt;
  return ChartReply{MessagePrefix(image) + chart::UnknownImageKindMessage() + "\n", 1};
}

ChartReply WriteChartFile(const std::string& file, const std::string& image,
                          const std::vector<std::string>& compared, const OutputOptions& options) {
  if (std::optional<ChartReply> refused = RefuseImageKind(image)) return *refused;
  std::vector<std::string> paths{file};
  paths.insert(paths.end(), compared.begin(), compared.end());
  std::vector<ChartInput> inputs;
  if (std::optional<ChartReply> failed = LoadInputs(paths, options, &inputs)) return *failed;
  if (std::optional<ChartReply> refused = RefuseOverwritingADataSet(image, paths)) return *refused;

  ChartOptions chartOptions;
  chartOptions.quantity = ShownQuantity(options);
  const ChartModel model = ComputeGearChart(inputs, chartOptions);
  if (!model.setups[0].complete) return {IncompleteLine(file, model.setups[0].missing), 1};
  const std::string notes = Notes(model, paths);

  const chart::ChartStyle style =
      chart::ExportStyle(model, controls::SansSerifFont(controls::kWindowFontPixels));
  const QByteArray bytes = chart::ChartFile(*chart::ChartFileKindOf(image), model, style);
  if (bytes.isEmpty()) {
    return {notes + MessagePrefix(image) + "das Bild ließ sich nicht erzeugen\n", 1};
  }
  try {
    files::WriteWholeFile(
        image, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const Error& e) {
    return {notes + MessagePrefix(image) + ErrorBoxText(e.what()) + "\n", 1};
  }
  return {notes, 0};
}

}  // namespace zapfel::app

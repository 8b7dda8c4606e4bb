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
#include "files/data_set_load.h"
#include "files/path_text.h"
#include "files/whole_file.h"

namespace zapfel::app {

namespace {

std::string Prefix(const std::string& path) { return "zapfel: " + path + ": "; }

std::string Incomplete(const std::string& path, const std::string& missing) {
  return Prefix(path) + "unvollständiger Datensatz: " + missing;
}

// Whether `a` and `b` name the same existing file (also through links).
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Loads every file as the window loads it, named by its file name as the
// overview names it; the first that cannot be read stops with its message.
std::optional<ChartReply> LoadInputs(const std::vector<std::string>& paths,
                                     std::vector<ChartInput>* inputs) {
  for (const std::string& path : paths) {
    try {
      inputs->push_back(MainWindowInput(files::LoadDataSet(path), WheelSizeKind::Radius,
                                        kDisplayModeAfterLoad, files::FileNameOnly(path)));
    } catch (const Error& e) {
      return ChartReply{Prefix(path) + ErrorBoxText(e.what()) + "\n", 1};
    }
  }
  return std::nullopt;
}

// An image named like one of its data sets would replace that file.
std::optional<ChartReply> RefuseOverwritingADataSet(const std::string& image,
                                                    const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (SameFile(path, image)) {
      return ChartReply{Prefix(image) + "das Bild würde den Datensatz " + path + " überschreiben\n",
                        1};
    }
  }
  return std::nullopt;
}

// The notes on the compared set-ups the chart shows without gears.
std::string IncompleteComparedNotes(const ChartModel& model,
                                    const std::vector<std::string>& paths) {
  std::string notes;
  for (std::size_t i = 1; i < model.setups.size() && i < paths.size(); ++i) {
    if (!model.setups[i].complete) {
      notes += Incomplete(paths[i], model.setups[i].missing) + " (im Diagramm ohne Gänge)\n";
    }
  }
  return notes;
}

}  // namespace

std::optional<ChartReply> RefuseImageKind(const std::string& image) {
  const std::optional<chart::ChartFileKind> kind = chart::ChartFileKindOf(image);
  if (kind && chart::OnCommandLine(*kind)) return std::nullopt;
  return ChartReply{Prefix(image) + chart::UnknownImageKindMessage() + "\n", 1};
}

ChartReply WriteChartFile(const std::string& file, const std::string& image,
                          const std::vector<std::string>& compared) {
  if (std::optional<ChartReply> refused = RefuseImageKind(image)) return *refused;
  std::vector<std::string> paths{file};
  paths.insert(paths.end(), compared.begin(), compared.end());
  std::vector<ChartInput> inputs;
  if (std::optional<ChartReply> failed = LoadInputs(paths, &inputs)) return *failed;
  if (std::optional<ChartReply> refused = RefuseOverwritingADataSet(image, paths)) return *refused;

  ChartOptions options;
  options.quantity = ChartQuantity(kDisplayModeAfterLoad);
  const ChartModel model = ComputeGearChart(inputs, options);
  if (!model.setups[0].complete) return {Incomplete(file, model.setups[0].missing) + "\n", 1};
  const std::string notes = IncompleteComparedNotes(model, paths);

  const chart::ChartStyle style =
      chart::ExportStyle(model, controls::SansSerifFont(controls::kWindowFontPixels));
  const QByteArray bytes = chart::ChartFile(*chart::ChartFileKindOf(image), model, style);
  if (bytes.isEmpty()) return {notes + Prefix(image) + "das Bild ließ sich nicht erzeugen\n", 1};
  try {
    files::WriteWholeFile(
        image, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const Error& e) {
    return {notes + Prefix(image) + ErrorBoxText(e.what()) + "\n", 1};
  }
  return {notes, 0};
}

}  // namespace zapfel::app

// zapfel --diagramm: a data set file's gear chart as an image, without a
// window.
#include "app/chart_command.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <exception>
#include <string_view>

#include "app/table_command.h"
#include "chart/gear_chart_painter.h"
#include "controls/fonts.h"
#include "core/errors.h"
#include "core/gear_chart.h"
#include "core/gear_rules.h"
#include "files/path_text.h"
#include "files/whole_file.h"

namespace zapfel::app {

namespace {

// The window's font height, so that the image looks like the window.
constexpr int kChartFontPixels = 12;

const QString kTitle = QString::fromUtf8(kOverviewTitle);

std::string Prefix(const std::string& path) { return "zapfel: " + path + ": "; }

// Whether `a` and `b` name the same existing file (also through links).
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

ChartReply WriteChartFile(const std::string& file, const std::string& image,
                          const std::vector<std::string>& compared) {
  const std::optional<chart::ChartFileKind> kind = chart::ChartFileKindOf(image);
  if (!kind || *kind == chart::ChartFileKind::Csv) {
    return {Prefix(image) + "unbekannte Bildart (.svg, .png oder .pdf)\n", 1};
  }

  constexpr DisplayMode kShown = kDisplayModeAfterLoad;
  std::vector<ChartInput> inputs;
  std::vector<std::string> paths{file};
  paths.insert(paths.end(), compared.begin(), compared.end());
  for (const std::string& path : paths) {
    LoadedTable loaded;
    try {
      loaded = LoadTable(path, kShown);
      if (loaded.table.steps.fault) std::rethrow_exception(loaded.table.steps.fault);
    } catch (const Error& e) {
      return {Prefix(path) + ErrorBoxText(e.what()) + "\n", 1};
    }
    if (inputs.empty() && !loaded.table.ready) {
      return {Prefix(path) + "unvollständiger Datensatz: " + MissingForTable(loaded.data, kShown) +
                  "\n",
              1};
    }
    inputs.push_back({loaded.data, files::FileNameOnly(path)});
  }
  // An image named like one of its data sets would replace that file.
  for (const std::string& path : paths) {
    if (SameFile(path, image)) {
      return {Prefix(image) + "das Bild würde den Datensatz " + path + " überschreiben\n", 1};
    }
  }

  ChartOptions options;
  options.quantity = kShown;
  const ChartModel model = ComputeGearChart(inputs, options);
  if (model.setups.empty() || !model.setups[0].complete) {
    const std::string why = model.setups.empty() ? std::string() : model.setups[0].missing;
    return {Prefix(file) + "unvollständiger Datensatz: " + why + "\n", 1};
  }
  std::string notes;
  for (std::size_t i = 1; i < model.setups.size(); ++i) {
    if (!model.setups[i].complete) {
      notes += Prefix(paths[i]) + "unvollständiger Datensatz: " + model.setups[i].missing +
               " (im Diagramm ohne Gänge)\n";
    }
  }

  QString title = kTitle + QStringLiteral(": ");
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (i > 0) title += QStringLiteral(", ");
    title += QString::fromStdString(inputs[i].name);
  }
  const QFont font = controls::SansSerifFont(kChartFontPixels);
  QByteArray bytes;
  switch (*kind) {
    case chart::ChartFileKind::Png:
      bytes = chart::ChartPng(model, chart::ExportSize(model, font), 1, font);
      break;
    case chart::ChartFileKind::Svg:
      bytes = chart::ChartSvg(model, chart::ExportSize(model, font), font, title);
      break;
    case chart::ChartFileKind::Pdf:
      bytes = chart::ChartPdf(model, font, title);
      break;
    case chart::ChartFileKind::Csv:
      break;
  }
  if (bytes.isEmpty()) return {notes + Prefix(image) + "das Bild ließ sich nicht erzeugen\n", 1};
  try {
    files::WriteWholeFile(image, std::string_view(bytes.constData(), bytes.size()));
  } catch (const Error& e) {
    return {notes + Prefix(image) + ErrorBoxText(e.what()) + "\n", 1};
  }
  return {notes, 0};
}

}  // namespace zapfel::app

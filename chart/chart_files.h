// The files the gear chart is written as: one routine makes the bytes of
// each kind for a model and a style, and one picks the style of every
// exported chart, so that the command line and the overview write the same
// files. Qt Gui (and Qt Svg), no widgets.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include "chart/file_kinds.h"
#include "core/gear_chart.h"

namespace zapfel::chart {

// How a chart file looks.
struct ChartStyle {
  QFont font;     // the chart's texts
  QSize size;     // the PNG's and the SVG's, in pixels
  QString title;  // the SVG's and the PDF's title, printed above the PDF's chart
};

// An exported chart is kExportWidth pixels wide and as high as the chart
// needs at that width.
inline constexpr int kExportWidth = 1000;

// The style of every exported chart: `font`, the export size, and the title
// kOverviewTitle followed by the set-ups' names ("Zapfel - Gangübersicht:
// rad.zpf, trekking.zpf"). `font` is the window's, so that a file looks like
// the overview's chart (controls::SansSerifFont(controls::kWindowFontPixels));
// it is handed in, as the printer's font is, because chart/ builds on core/
// alone.
ChartStyle ExportStyle(const ChartModel& model, const QFont& font);

// The chart at the style's size in pixels, drawn on white: the PNG's image,
// and the image that "Kopieren" puts on the clipboard. Null when the image
// cannot be made.
QImage ChartImage(const ChartModel& model, const ChartStyle& style);

// The bytes of a file of `kind`: a PNG of ChartImage; an SVG of the style's
// size with its title and the axis title as description; a PDF of one A4
// page in landscape with the title above the chart (PaintChartPage); the main
// set-up's shift sequence as CSV (SequenceRows, CommaSeparated). Empty when
// the file cannot be made.
QByteArray ChartFile(ChartFileKind kind, const ChartModel& model, const ChartStyle& style);

}  // namespace zapfel::chart

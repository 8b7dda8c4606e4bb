// The gear chart on any QPainter: the overview window, the image and PDF
// files and the printed page all draw it with these routines, so they show
// the same picture. Qt Gui only, no widgets.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/gear_chart.h"

class QPainter;

namespace zapfel::chart {

// The colour of set-up `index` (0 the main window's, then the compared ones);
// each set-up also has its own mark shape, so a grey print still tells them
// apart.
QColor SetupColor(int index);

// The height the chart needs at `width` in `font` (logical units): the axis,
// one row per chainring of every complete set-up, the legend.
qreal ChartHeight(const ChartModel& model, qreal width, const QFont& font);

// Paints the chart into `area` (the painter's logical units; the device may
// have any resolution): a white background; the logarithmic axis with its
// ticks, tick labels and title; one row per chainring of each complete
// set-up, labelled with its teeth, in the set-up's colour; one mark per gear
// at its position, labelled with the sprocket's teeth; near-duplicates
// ringed, crossed gears hollow; the speed bands; a legend naming each set-up.
// Without a complete set-up it says what is missing instead.
void PaintGearChart(QPainter& painter, const QRectF& area, const ChartModel& model,
                    const QFont& font);

// What the printed page says above the chart.
struct PageHeading {
  QString title;               // "Zapfel - Gangübersicht"
  std::vector<QString> files;  // each set-up's file name (or its name), in set-up order
  QString date;                // the printing date, as the caller writes it
};

// One page: the heading, the chart, the shift sequence of the main set-up and
// the summary table, fitted into `page` (logical units).
void PaintOverviewPage(QPainter& painter, const QRectF& page, const ChartModel& model,
                       const PageHeading& heading, const QFont& font);

// The files the chart can be written as.
enum class ChartFileKind { Png, Svg, Pdf, Csv };

// The kind a file name asks for by its extension (any letter case), or none.
std::optional<ChartFileKind> ChartFileKindOf(const std::string& path);

// The bytes of a file of the chart: a PNG of `size` logical pixels at device
// pixel ratio `scale`; an SVG of `size` with `title`; a PDF of one page with
// the chart and `title`; the main set-up's shift sequence as CSV
// (SequenceRows, CommaSeparated).
QByteArray ChartPng(const ChartModel& model, const QSize& size, qreal scale, const QFont& font);
QByteArray ChartSvg(const ChartModel& model, const QSize& size, const QFont& font,
                    const QString& title);
QByteArray ChartPdf(const ChartModel& model, const QFont& font, const QString& title);
QByteArray SequenceCsv(const ChartModel& model);

// The default size of an exported chart: kExportWidth wide, as high as the
// chart needs at that width.
inline constexpr int kExportWidth = 1000;
QSize ExportSize(const ChartModel& model, const QFont& font);

}  // namespace zapfel::chart

// The chart's files: PNG, SVG, PDF and the sequence as CSV.
#include "chart/chart_files.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "chart/chart_painter.h"
#include "chart/overview_page.h"
#include "core/table_export.h"

namespace zapfel::chart {

namespace {

// Logical units count as pixels of a 96 dpi screen, in the SVG and on paper.
constexpr int kScreenDpi = 96;
// Enough for the thinnest line and the smallest label to print sharply.
constexpr int kPdfDpi = 300;
// The PDF page's margins, in millimetres: inside what any printer reaches.
constexpr qreal kPdfMargin = 12;

// Without set-ups the result is kOverviewTitle alone, with no colon after it.
QString ExportTitle(const ChartModel& model) {
  QString title = QString::fromUtf8(kOverviewTitle);
  for (std::size_t i = 0; i < model.setups.size(); ++i) {
    title += i == 0 ? QStringLiteral(": ") : QStringLiteral(", ");
    title += QString::fromStdString(model.setups[i].name);
  }
  return title;
}

QByteArray Png(const ChartModel& model, const ChartStyle& style) {
  const QImage image = ChartImage(model, style);
  // ChartImage gives a null image for an empty size or a failed allocation; both end here as empty
  // bytes.
  if (image.isNull()) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return buffer.data();
}

QByteArray Svg(const ChartModel& model, const ChartStyle& style) {
  if (style.size.isEmpty()) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(style.size);
  // The view box equals the size, so one painter unit is one pixel of style.size.
  svg.setViewBox(QRect(QPoint(0, 0), style.size));
  // Sets the physical size too: 1000 units at 96 dpi are about 265 mm.
  svg.setResolution(kScreenDpi);
  svg.setTitle(style.title);
  svg.setDescription(QString::fromStdString(model.axisTitle));
  {
    // The generator writes the document when painting ends, so the painter must be gone before the
    // buffer is read.
    QPainter painter(&svg);
    PaintGearChart(painter, QRectF(QPointF(0, 0), QSizeF(style.size)), model, style.font);
  }
  return buffer.data();
}

// style.size plays no part here: the page decides the chart's area, and only the title and the
// font are taken from the style.
QByteArray Pdf(const ChartModel& model, const ChartStyle& style) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(style.title);
    pdf.setCreator(QStringLiteral("Zapfel"));
    pdf.setResolution(kPdfDpi);
    // Resolution and layout have to be set before the painter begins, as they fix the first page.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(kPdfMargin, kPdfMargin, kPdfMargin, kPdfMargin),
                                  QPageLayout::Millimeter));
    QPainter painter(&pdf);
    // The page less its margins, in device pixels: 273 mm across at 300 dpi is about 3224. The
    // painter's origin already lies inside the margins, so the chart's area starts at (0, 0).
    const QRectF paper = pdf.pageLayout().paintRectPixels(pdf.resolution()).toRectF();
    // 300 / 96 = 3.125 device pixels per logical unit, which leaves the chart about 1032 units of
    // width.
    const qreal toPaper = static_cast<qreal>(pdf.resolution()) / kScreenDpi;
    painter.scale(toPaper, toPaper);
    PaintChartPage(painter, QRectF(0, 0, paper.width() / toPaper, paper.height() / toPaper), model,
                   style.title, style.font);
  }
  return buffer.data();
}

QByteArray SequenceCsv(const ChartModel& model) {
  if (model.setups.empty()) return {};
  return QByteArray::fromStdString(CommaSeparated(SequenceRows(model, model.setups[0])));
}

}  // namespace

ChartStyle ExportStyle(const ChartModel& model, const QFont& font) {
  // ChartHeight runs the same layout as PaintGearChart, so at this size the rows are neither
  // clipped nor noticeably stretched.
  const int height = static_cast<int>(std::ceil(ChartHeight(model, kExportWidth, font)));
  return {font, QSize(kExportWidth, height), ExportTitle(model)};
}

QImage ChartImage(const ChartModel& model, const ChartStyle& style) {
  if (style.size.isEmpty()) return {};
  QImage image(style.size, QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintGearChart(painter, QRectF(QPointF(0, 0), QSizeF(style.size)), model, style.font);
  // Painting ends before the image is returned, while the painter's target still exists.
  painter.end();
  return image;
}

QByteArray ChartFile(ChartFileKind kind, const ChartModel& model, const ChartStyle& style) {
  switch (kind) {
    case ChartFileKind::Png:
      return Png(model, style);
    case ChartFileKind::Svg:
      return Svg(model, style);
    case ChartFileKind::Pdf:
      return Pdf(model, style);
    case ChartFileKind::Csv:
      return SequenceCsv(model);
  }
  // A kind without a case above yields empty bytes, just like a failed export.
  return {};
}

}  // namespace zapfel::chart

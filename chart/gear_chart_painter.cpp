// Placeholder: the chart routines draw nothing yet.
#include "chart/gear_chart_painter.h"

#include <QPainter>

namespace zapfel::chart {

QColor SetupColor(int) { return QColor(Qt::black); }

qreal ChartHeight(const ChartModel&, qreal, const QFont&) { return 200; }

void PaintGearChart(QPainter& painter, const QRectF& area, const ChartModel&, const QFont&) {
  painter.fillRect(area, Qt::white);
}

void PaintOverviewPage(QPainter& painter, const QRectF& page, const ChartModel&, const PageHeading&,
                       const QFont&) {
  painter.fillRect(page, Qt::white);
}

std::optional<ChartFileKind> ChartFileKindOf(const std::string&) { return std::nullopt; }

QByteArray ChartPng(const ChartModel&, const QSize&, qreal, const QFont&) { return {}; }
QByteArray ChartSvg(const ChartModel&, const QSize&, const QFont&, const QString&) { return {}; }
QByteArray ChartPdf(const ChartModel&, const QFont&, const QString&) { return {}; }
QByteArray SequenceCsv(const ChartModel&) { return {}; }

}  // namespace zapfel::chart

// The chart on a page of paper: the overview's printed page (heading, chart,
// shift sequence, summary) and the chart file's PDF page (title and chart),
// each fitted into its page by one search. Qt Gui only, no widgets.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "core/gear_chart.h"

class QPainter;

namespace zapfel::chart {

// What the printed page says above the chart.
struct PageHeading {
  QString title;               // "Zapfel - Gangübersicht"
  std::vector<QString> files;  // each set-up's file name (or its name), in set-up order
  QString date;                // the printing date, as the caller writes it
};

// One page: the heading, the chart, the shift sequence of the main set-up,
// the summary table and the set-ups' remarks (their notes and hub
// warnings), fitted into `page` (logical units). The page is laid out at the
// width of a printable A4 page in screen pixels and scaled onto `page`; what
// does not fit is scaled down further, fonts and rows alike.
void PaintOverviewPage(QPainter& painter, const QRectF& page, const ChartModel& model,
                       const PageHeading& heading, const QFont& font);

// The chart file's page: `title` at the top, the chart below it filling the
// rest of `page` (logical units, which count as screen pixels), scaled down
// when it is taller and its rows spread when it is shorter.
void PaintChartPage(QPainter& painter, const QRectF& page, const ChartModel& model,
                    const QString& title, const QFont& font);

// The page's fit: the largest shrink in kSmallestShrink .. 1 at which
// `heightAt(shrink)` (the height a content laid out at its width / shrink
// takes, times shrink) is at most `room`, to a ten-thousandth; 1 when the
// content fits as it is, kSmallestShrink when nothing fits. A wider layout
// may put a table into more columns, so the height is no steady function of
// the shrink: halving the interval still ends at a shrink that fits.
inline constexpr qreal kSmallestShrink = 0.05;
qreal FitShrink(const std::function<qreal(qreal shrink)>& heightAt, qreal room);

}  // namespace zapfel::chart

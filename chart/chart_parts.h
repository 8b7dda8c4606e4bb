// What the chart's painter shares with the page that prints it: the lengths
// and fonts of one drawing, the colours of its texts and lines, and the set-up
// marks. Inside chart/ only; include chart/chart_painter.h, not this file.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <string_view>
#include <vector>

class QPainter;

namespace zapfel::chart {

inline const QColor kTextColor(0x1a, 0x1a, 0x1a);
inline const QColor kAxisColor(0x33, 0x33, 0x33);

// A UTF-8 text of the model as Qt's.
inline QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// `base` at `pixels` logical units (at least one), bold or not.
QFont Sized(const QFont& base, qreal pixels, bool bold = false);

// The fonts and lengths of one drawing, all in proportion to the font's
// height `em`, so that the chart keeps its look at every font size.
struct Metrics {
  explicit Metrics(const QFont& base);

  qreal em;
  QFont text, bold, small;
  QFontMetricsF textFm, boldFm, smallFm;
  qreal margin;      // around the chart
  qreal markRadius;  // a gear's mark
  qreal ringRadius;  // the ring around a near-duplicate
  qreal barHeight;   // a speed band
  qreal barGap;      // between speed bands
};

// A line of one logical unit's width on the middle of a unit, so that it
// covers whole device pixels at factor 1 and 2 alike.
qreal Snap(qreal coordinate);

// Breaks `text` into lines no wider than `width` at blanks (a word wider
// than the line stands alone).
std::vector<QString> Wrapped(const QString& text, const QFontMetricsF& fm, qreal width);

// Draws on `area` as on a white sheet of its own while it lives: the area
// cleared to white and clipped, the origin at its top left, shapes and texts
// antialiased. The painter's state comes back when it goes.
class Sheet {
 public:
  Sheet(QPainter& painter, const QRectF& area);
  ~Sheet();
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

 private:
  QPainter& painter_;
};

// The mark of set-up `setup` centred on `centre`: filled, or hollow (a
// crossed gear), and ringed (a near-duplicate).
void DrawMark(QPainter& painter, const Metrics& metrics, int setup, QPointF centre,
              const QColor& color, bool hollow, bool ringed);

}  // namespace zapfel::chart

// The gear chart on a QPainter. Every length is in the painter's logical
// units and derived from the font's height, so the chart is drawn as
// vectors: sharp at any device pixel ratio, in an SVG and on paper.
//
// One layout routine decides where everything goes; the height the chart
// needs and the painting both come from it, so they always agree.
#include "chart/chart_painter.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "chart/chart_parts.h"
#include "chart/text_lines.h"

namespace zapfel::chart {

namespace {

// A logical unit counts as a pixel of a 96 dpi screen, so a font given in
// points has its usual size on screen and on paper.
constexpr qreal kPixelsPerPoint = 96.0 / 72.0;
// A font of no size (neither pixels nor points) is drawn at this height.
constexpr qreal kDefaultFontPixels = 12;
// Below this the tick and sprocket labels cannot be read at all.
constexpr qreal kMinFontPixels = 6;

const QColor kGridColor(0xdc, 0xdc, 0xdc);
const QColor kSeparatorColor(0xc8, 0xc8, 0xc8);
const QColor kExplainColor(0x44, 0x44, 0x44);
// The opacity of the speed bands and of a chainring's reach: the marks on
// them stay in front.
constexpr int kBandAlpha = 110;
constexpr int kReachAlpha = 70;

// The height of `font` in logical units.
qreal FontPixels(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  if (font.pointSizeF() > 0) return font.pointSizeF() * kPixelsPerPoint;
  return kDefaultFontPixels;
}

// ------------------------------------------------------------ marks

// The outline of a mark of `shape` around `centre`. The shapes other than the
// circle are drawn a little larger, so that all look equally heavy.
QPainterPath MarkPath(MarkShape shape, QPointF centre, qreal radius) {
  QPainterPath path;
  const qreal x = centre.x(), y = centre.y();
  switch (shape) {
    case MarkShape::Circle:
      path.addEllipse(centre, radius, radius);
      break;
    case MarkShape::Square: {
      const qreal half = radius * 0.88;
      path.addRect(QRectF(x - half, y - half, 2 * half, 2 * half));
      break;
    }
    case MarkShape::Triangle: {
      // Equilateral, its centre on the mark's centre: cos 30° = 0.866.
      const qreal outer = radius * 1.3;
      path.addPolygon(QPolygonF({QPointF(x, y - outer), QPointF(x + outer * 0.866, y + outer * 0.5),
                                 QPointF(x - outer * 0.866, y + outer * 0.5)}));
      path.closeSubpath();
      break;
    }
    case MarkShape::Diamond: {
      const qreal outer = radius * 1.25;
      path.addPolygon(QPolygonF({QPointF(x, y - outer), QPointF(x + outer, y),
                                 QPointF(x, y + outer), QPointF(x - outer, y)}));
      path.closeSubpath();
      break;
    }
  }
  return path;
}

// The pen and brush of a mark or a bar: filled in the set-up's colour, or
// hollow (a crossed chain) with a white inside.
void SetMarkPaint(QPainter& painter, const Metrics& metrics, const QColor& color, bool hollow) {
  if (hollow) {
    painter.setPen(QPen(color, std::max(metrics.em * 0.13, 1.2)));
    painter.setBrush(Qt::white);
  } else {
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
  }
}

void DrawMarkShape(QPainter& painter, const Metrics& metrics, MarkShape shape, QPointF centre,
                   const QColor& color, bool hollow, bool ringed) {
  SetMarkPaint(painter, metrics, color, hollow);
  painter.drawPath(MarkPath(shape, centre, metrics.markRadius));
  if (ringed) {
    painter.setPen(QPen(color, std::max(metrics.em * 0.09, 1.0)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, metrics.ringRadius, metrics.ringRadius);
  }
}

// A range's bar from `left` to `right` (at least a mark wide) around the
// line `y`: filled, or hollow for a crossed chain, with round ends so that it
// does not read as a speed band.
void DrawBar(QPainter& painter, const Metrics& metrics, qreal left, qreal right, qreal y,
             const QColor& color, bool hollow) {
  const qreal radius = metrics.markRadius;
  right = std::max(right, left + 2 * radius);
  SetMarkPaint(painter, metrics, color, hollow);
  painter.drawRoundedRect(QRectF(left, y - radius, right - left, 2 * radius), radius, radius);
}

// The device pixels per logical unit when the painter draws into pixels
// with no more than a scale and a shift (the window, a PNG), else 0.
qreal PixelScale(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return 0;
  const QTransform t = painter.deviceTransform();
  if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m11() != t.m22()) return 0;
  return t.m11();
}

// Antialiased shapes are slow to rasterize, and the chart has up to 144 of
// them: on pixels each kind of mark is drawn once into a small image and
// then copied, centred on a whole device pixel so that it stays as sharp.
struct MarkKey {
  MarkShape shape;
  QRgb color;
  bool hollow, ringed;
  qreal scale, em;
  bool operator<(const MarkKey& o) const {
    return std::tie(shape, color, hollow, ringed, scale, em) <
           std::tie(o.shape, o.color, o.hollow, o.ringed, o.scale, o.em);
  }
};

// One chart at one scale and font uses at most 4 shapes × 5 colours × 4
// looks (filled or hollow, ringed or not) = 80 kinds; the bound only keeps a
// long run of changing screen scales or fonts from growing the cache without
// end.
constexpr std::size_t kMaxCachedMarks = 256;

const QImage& MarkImage(const MarkKey& key, const Metrics& metrics, const QColor& color) {
  thread_local std::map<MarkKey, QImage> cache;
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  if (cache.size() > kMaxCachedMarks) cache.clear();
  // Even in device pixels, so that the centre falls on a pixel corner; with
  // room for the ring's pen and a pixel of antialiasing.
  const int side =
      2 * static_cast<int>(std::ceil((metrics.ringRadius + metrics.em * 0.2 + 1) * key.scale));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(key.scale, key.scale);
    const qreal half = side / 2.0 / key.scale;
    DrawMarkShape(painter, metrics, key.shape, QPointF(half, half), color, key.hollow, key.ringed);
  }
  image.setDevicePixelRatio(key.scale);
  return cache.emplace(key, std::move(image)).first->second;
}

// ------------------------------------------------------------ layout

enum class LegendKind { Setup, Near, Crossed, Range, Band };

struct LegendItem {
  LegendKind kind = LegendKind::Setup;
  int setup = 0;
  QString text;
  QPointF at;  // top left of the item
};

struct Row {
  int setup = 0;
  int index = 0;  // into the set-up's rows
  // The row's gears (indices into the set-up's gears), from the lowest.
  std::vector<int> gears;
  qreal top = 0, bottom = 0;  // the row's stretch down the chart
  qreal markY = 0;            // the marks' line, and the first lane of the ranges' bars
  qreal bandTop = 0;
  // The lane of each gear's bar (a range's), counted down from the marks'
  // line, and how many lanes the bars take.
  std::vector<int> rangeLane;
  int rangeLanes = 0;
  // The speed bands' lanes below the marks: the lane of each gear's band.
  std::vector<int> bandLane;
};

struct ChartLayout {
  qreal width = 0;
  qreal height = 0;
  // Nothing to chart: the lines that say why.
  std::vector<QString> messages;
  qreal messagesTop = 0;

  std::vector<LegendItem> legend;
  qreal legendLine = 0;  // height of one legend line
  qreal gutterLeft = 0;  // row labels start here
  qreal plotLeft = 0, plotRight = 0;
  std::vector<Row> rows;
  std::vector<qreal> separators;  // between the set-ups
  qreal rowsTop = 0;
  qreal axisY = 0;

  qreal X(double position) const { return plotLeft + position * (plotRight - plotLeft); }
};

QString SetupLegendText(const ChartSetup& setup) {
  QString name = Text(setup.name);
  if (setup.complete) return name;
  const QString why = QStringLiteral("kein Diagramm: ") + Text(setup.missing);
  return name.isEmpty() ? why : name + QStringLiteral(" – ") + why;
}

QString NearLegendText(const ChartModel& model) {
  const QString flag = Text(kNearDuplicateFlag);
  if (model.nearPercent <= 0) return flag + QStringLiteral(" (gleich)");
  return flag + QStringLiteral(" (höchstens %1 % Abstand)").arg(model.nearPercent);
}

QString BandLegendText(const ChartModel& model) {
  return QStringLiteral("Tempo bei %1–%2/min").arg(model.bandLowCadence).arg(model.bandHighCadence);
}

qreal LegendSymbolWidth(const Metrics& metrics) { return metrics.em * 1.6; }

// The room a row label takes: the set-up's mark, a gap, the chainring's teeth.
qreal RowLabelLeft(const ChartLayout& layout, const Metrics& metrics) {
  return layout.gutterLeft + 2 * metrics.ringRadius + metrics.em * 0.4;
}

// Whether any gear of a complete set-up is `flagged`.
template <typename Flag>
bool AnyCompleteGear(const ChartModel& model, Flag flagged) {
  for (const ChartSetup& setup : model.setups) {
    if (!setup.complete) continue;
    for (const ChartGear& gear : setup.gears) {
      if (flagged(gear)) return true;
    }
  }
  return false;
}

bool HasCrossed(const ChartModel& model) {
  return AnyCompleteGear(model, [](const ChartGear& gear) { return gear.crossed; });
}

bool HasRanges(const ChartModel& model) {
  return AnyCompleteGear(model, [](const ChartGear& gear) { return gear.range; });
}

// Spans along the axis (0 .. 1) put into lanes: each span into the first
// lane where it clears the span before it by `gap`, in the order of their
// starts, so that they step down like the gears and no lane is wasted.
// Gives each span's lane and stores the number of lanes.
struct Span {
  double start = 0;
  double end = 0;
};
std::vector<int> Lanes(const std::vector<Span>& spans, double gap, int* lanes) {
  std::vector<std::size_t> order(spans.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&spans](std::size_t a, std::size_t b) {
    return spans[a].start < spans[b].start;
  });
  std::vector<int> laneOf(spans.size(), 0);
  std::vector<double> laneEnds;
  for (std::size_t k : order) {
    std::size_t lane = 0;
    while (lane < laneEnds.size() && laneEnds[lane] + gap > spans[k].start) ++lane;
    if (lane == laneEnds.size()) laneEnds.push_back(0);
    laneEnds[lane] = spans[k].end;
    laneOf[k] = static_cast<int>(lane);
  }
  *lanes = static_cast<int>(laneEnds.size());
  return laneOf;
}

// The row's gears from the lowest.
std::vector<int> GearsOfRow(const ChartSetup& setup, int row) {
  std::vector<int> gears;
  for (std::size_t g = 0; g < setup.gears.size(); ++g) {
    if (setup.gears[g].row == row) gears.push_back(static_cast<int>(g));
  }
  std::stable_sort(gears.begin(), gears.end(), [&setup](int a, int b) {
    return setup.gears[a].position < setup.gears[b].position;
  });
  return gears;
}

// Nothing to chart: the reasons, one set-up after the other, wrapped to the
// width.
void LayOutMessages(const ChartModel& model, ChartLayout& layout, const Metrics& metrics,
                    qreal inner) {
  layout.messagesTop = metrics.margin;
  if (model.setups.empty()) {
    layout.messages.push_back(QStringLiteral("Kein Diagramm: keine Übersetzung"));
  }
  for (const ChartSetup& setup : model.setups) {
    QString text = SetupLegendText(setup);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    for (const QString& line : Wrapped(text, metrics.textFm, inner)) {
      layout.messages.push_back(line);
    }
  }
  layout.height =
      layout.messagesTop + layout.messages.size() * metrics.textFm.lineSpacing() + metrics.margin;
}

// The legend from `top`: the set-ups, then what the marks mean, flowing into
// lines of `inner` width. Gives the legend's bottom.
qreal LayOutLegend(const ChartModel& model, ChartLayout& layout, const Metrics& metrics,
                   qreal inner, qreal top) {
  std::vector<LegendItem> items;
  for (std::size_t i = 0; i < model.setups.size(); ++i) {
    items.push_back({LegendKind::Setup, static_cast<int>(i), SetupLegendText(model.setups[i]), {}});
  }
  items.push_back({LegendKind::Near, 0, NearLegendText(model), {}});
  if (HasCrossed(model)) items.push_back({LegendKind::Crossed, 0, Text(kCrossedFlag), {}});
  if (HasRanges(model)) items.push_back({LegendKind::Range, 0, Text(kSteplessText), {}});
  if (model.speedBand) items.push_back({LegendKind::Band, 0, BandLegendText(model), {}});
  layout.legendLine = std::max(metrics.textFm.height(), 2 * metrics.ringRadius) + metrics.em * 0.25;
  const qreal symbol = LegendSymbolWidth(metrics);
  const qreal gap = metrics.em * 1.2;
  qreal x = metrics.margin;
  qreal y = top;
  for (LegendItem& item : items) {
    item.text = ElidedText(metrics.text, item.text, inner - symbol);
    const qreal itemWidth = symbol + TextAdvance(metrics.text, item.text);
    if (x > metrics.margin && x + itemWidth > metrics.margin + inner) {
      x = metrics.margin;
      y += layout.legendLine;
    }
    item.at = QPointF(x, y);
    x += itemWidth + gap;
  }
  layout.legend = std::move(items);
  return y + layout.legendLine + metrics.em * 0.6;
}

// Where the axis runs: right of the row labels, with room at both ends for
// the tick labels and the mark labels centred on them.
void LayOutPlotSpan(const ChartModel& model, ChartLayout& layout, const Metrics& metrics) {
  qreal labelWidth = 0;
  for (const ChartSetup& setup : model.setups) {
    if (!setup.complete) continue;
    for (const ChartRow& row : setup.rows) {
      labelWidth = std::max(labelWidth, TextAdvance(metrics.bold, Text(row.label)));
    }
  }
  layout.gutterLeft = metrics.margin;
  const qreal gutter = RowLabelLeft(layout, metrics) - layout.gutterLeft + labelWidth;
  qreal endRoom = metrics.ringRadius;
  for (const AxisTick& tick : model.ticks) {
    endRoom = std::max(endRoom, TextAdvance(metrics.small, Text(tick.label)) / 2);
  }
  layout.plotLeft = metrics.margin + gutter + std::max(endRoom, metrics.em * 0.8);
  layout.plotRight =
      std::max(layout.width - metrics.margin - endRoom, layout.plotLeft + metrics.em);
}

// The lanes of a row's bars (the ranges of a stepless unit): each bar with
// its label above its left end, so a bar must clear the one before it in its
// lane, and that one's label, by half an em.
void PlaceRanges(Row& row, const ChartSetup& setup, const ChartLayout& layout,
                 const Metrics& metrics) {
  const double span = layout.plotRight - layout.plotLeft;
  std::vector<Span> spans;
  for (int g : row.gears) {
    const ChartGear& gear = setup.gears[g];
    const double label = TextAdvance(metrics.small, Text(gear.markLabel)) / span;
    spans.push_back({gear.position, std::max(gear.highPosition, gear.position + label)});
  }
  row.rangeLane = Lanes(spans, metrics.em * 0.5 / span, &row.rangeLanes);
  for (std::size_t k = 0; k < row.gears.size(); ++k) {
    if (!setup.gears[row.gears[k]].range) row.rangeLane[k] = 0;
  }
}

// The lanes of a row's speed bands: bands closer than half an em along the
// axis go into different lanes.
int PlaceBands(Row& row, const ChartSetup& setup, const ChartLayout& layout,
               const Metrics& metrics) {
  std::vector<Span> spans;
  for (int g : row.gears) {
    const ChartGear& gear = setup.gears[g];
    spans.push_back({gear.bandLowPosition, gear.bandHighPosition});
  }
  int lanes = 0;
  row.bandLane = Lanes(spans, metrics.em * 0.5 / (layout.plotRight - layout.plotLeft), &lanes);
  return lanes;
}

bool RowHasRanges(const Row& row, const ChartSetup& setup) {
  return std::any_of(row.gears.begin(), row.gears.end(),
                     [&setup](int g) { return setup.gears[g].range; });
}

// The rows of each complete set-up, in order, with their bars' and bands'
// lanes.
std::vector<Row> RowsWithLanes(const ChartModel& model, const ChartLayout& layout,
                               const Metrics& metrics, std::vector<int>* lanes) {
  std::vector<Row> rows;
  for (std::size_t s = 0; s < model.setups.size(); ++s) {
    const ChartSetup& setup = model.setups[s];
    if (!setup.complete) continue;
    for (std::size_t r = 0; r < setup.rows.size(); ++r) {
      Row row;
      row.setup = static_cast<int>(s);
      row.index = static_cast<int>(r);
      row.gears = GearsOfRow(setup, row.index);
      if (RowHasRanges(row, setup)) PlaceRanges(row, setup, layout, metrics);
      row.rangeLane.resize(row.gears.size(), 0);
      row.bandLane.assign(row.gears.size(), 0);
      lanes->push_back(model.speedBand ? PlaceBands(row, setup, layout, metrics) : 0);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// From one lane of bars to the next: the bar and the label above it.
qreal RangeLaneStep(const Metrics& metrics) {
  return metrics.smallFm.height() + 2 * metrics.markRadius + metrics.em * 0.15;
}

// The rows from `top`, the axis below them, and the chart's height. With
// `stretchTo` above the height the chart needs, the rows are spread to fill
// it (up to twice their height).
void LayOutRows(const ChartModel& model, ChartLayout& layout, const Metrics& metrics, qreal top,
                qreal stretchTo) {
  std::vector<int> lanes;
  std::vector<Row> rows = RowsWithLanes(model, layout, metrics, &lanes);
  // A row: the sprocket labels above and below the marks, the bands' lanes.
  const qreal labelLane = metrics.smallFm.height();
  const auto moreBars = [&](std::size_t i) {
    return std::max(rows[i].rangeLanes - 1, 0) * RangeLaneStep(metrics);
  };
  const auto rowHeight = [&](std::size_t i) {
    const qreal bands =
        lanes[i] > 0 ? lanes[i] * (metrics.barHeight + metrics.barGap) + metrics.barGap : 0;
    return 2 * (labelLane + metrics.ringRadius) + moreBars(i) + bands + metrics.em * 0.15;
  };
  const qreal groupGap = metrics.em * 0.6;
  const auto startsGroup = [&](std::size_t i) {
    return i > 0 && rows[i].setup != rows[i - 1].setup;
  };
  qreal needed = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    needed += rowHeight(i) + (startsGroup(i) ? groupGap : 0);
  // Below the rows: a gap, the ticks, their labels, a gap, the axis title.
  const qreal axisPart = metrics.em * 0.3 + metrics.em * 0.45 + metrics.smallFm.height() +
                         metrics.em * 0.3 + metrics.textFm.height() + metrics.margin;
  qreal extraPerRow = 0;
  if (stretchTo > 0 && !rows.empty()) {
    const qreal spare = stretchTo - (top + needed + axisPart);
    if (spare > 0) extraPerRow = std::min(spare / rows.size(), rowHeight(0));
  }
  layout.rowsTop = top;
  qreal y = top;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (startsGroup(i)) {
      layout.separators.push_back(y + groupGap / 2);
      y += groupGap;
    }
    rows[i].top = y;
    rows[i].bottom = y + rowHeight(i) + extraPerRow;
    rows[i].markY = y + extraPerRow / 2 + labelLane + metrics.ringRadius;
    rows[i].bandTop = rows[i].markY + moreBars(i) + metrics.ringRadius + labelLane + metrics.barGap;
    y += rowHeight(i) + extraPerRow;
  }
  layout.rows = std::move(rows);
  layout.axisY = y + metrics.em * 0.3;
  layout.height = y + axisPart;
}

// Lays the chart out at `width`: the legend, the axis' span, the rows and the
// axis below them; with `stretchTo` above the height it needs, the rows are
// spread to fill it.
ChartLayout LayOut(const ChartModel& model, qreal width, const Metrics& metrics,
                   qreal stretchTo = 0) {
  ChartLayout layout;
  layout.width = width;
  const qreal inner = std::max(width - 2 * metrics.margin, metrics.em);
  if (!model.AnyComplete()) {
    LayOutMessages(model, layout, metrics, inner);
    return layout;
  }
  const qreal rowsTop = LayOutLegend(model, layout, metrics, inner, metrics.margin);
  LayOutPlotSpan(model, layout, metrics);
  LayOutRows(model, layout, metrics, rowsTop, stretchTo);
  return layout;
}

// ------------------------------------------------------------ painting

void PaintMessages(QPainter& painter, const ChartLayout& layout, const Metrics& metrics) {
  painter.setFont(metrics.text);
  painter.setPen(kTextColor);
  qreal y = layout.messagesTop;
  for (const QString& line : layout.messages) {
    DrawTextLine(
        painter,
        QRectF(metrics.margin, y, layout.width - 2 * metrics.margin, metrics.textFm.lineSpacing()),
        Qt::AlignLeft | Qt::AlignVCenter, line);
    y += metrics.textFm.lineSpacing();
  }
}

void PaintLegendSymbol(QPainter& painter, const LegendItem& item, QPointF centre,
                       const Metrics& metrics) {
  switch (item.kind) {
    case LegendKind::Setup:
      DrawMark(painter, metrics, item.setup, centre, SetupColor(item.setup), false, false);
      break;
    case LegendKind::Near:
      DrawMark(painter, metrics, 0, centre, kExplainColor, false, true);
      break;
    case LegendKind::Crossed:
      DrawMark(painter, metrics, 0, centre, kExplainColor, true, false);
      break;
    case LegendKind::Range:
      DrawBar(painter, metrics, item.at.x(),
              item.at.x() + LegendSymbolWidth(metrics) - metrics.em * 0.5, centre.y(),
              kExplainColor, false);
      break;
    case LegendKind::Band: {
      QColor band = kExplainColor;
      band.setAlpha(kBandAlpha);
      painter.setPen(Qt::NoPen);
      painter.setBrush(band);
      painter.drawRect(QRectF(item.at.x(), centre.y() - metrics.barHeight / 2,
                              LegendSymbolWidth(metrics) - metrics.em * 0.5, metrics.barHeight));
      break;
    }
  }
}

void PaintLegend(QPainter& painter, const ChartLayout& layout, const Metrics& metrics) {
  const qreal symbol = LegendSymbolWidth(metrics);
  for (const LegendItem& item : layout.legend) {
    const QPointF centre(item.at.x() + symbol / 2 - metrics.em * 0.2,
                         item.at.y() + layout.legendLine / 2);
    PaintLegendSymbol(painter, item, centre, metrics);
    painter.setFont(metrics.text);
    painter.setPen(item.kind == LegendKind::Setup ? SetupColor(item.setup) : kTextColor);
    DrawTextLine(painter,
                 QRectF(item.at.x() + symbol, item.at.y(), layout.width, layout.legendLine),
                 Qt::AlignLeft | Qt::AlignVCenter, item.text);
  }
}

void PaintGrid(QPainter& painter, const ChartLayout& layout, const ChartModel& model,
               const Metrics& metrics) {
  painter.setPen(QPen(kGridColor, 1));
  for (const AxisTick& tick : model.ticks) {
    const qreal x = Snap(layout.X(tick.position));
    painter.drawLine(QPointF(x, layout.rowsTop), QPointF(x, layout.axisY));
  }
  painter.setPen(QPen(kSeparatorColor, 1));
  for (qreal y : layout.separators) {
    painter.drawLine(QPointF(metrics.margin, Snap(y)),
                     QPointF(layout.width - metrics.margin, Snap(y)));
  }
}

void PaintAxis(QPainter& painter, const ChartLayout& layout, const ChartModel& model,
               const Metrics& metrics) {
  const qreal y = Snap(layout.axisY);
  painter.setPen(QPen(kAxisColor, 1));
  painter.drawLine(QPointF(layout.plotLeft, y), QPointF(layout.plotRight, y));
  const qreal tickLength = metrics.em * 0.45;
  painter.setFont(metrics.small);
  for (const AxisTick& tick : model.ticks) {
    const qreal x = Snap(layout.X(tick.position));
    painter.setPen(QPen(kAxisColor, 1));
    painter.drawLine(QPointF(x, y), QPointF(x, y + tickLength));
    const QString label = Text(tick.label);
    const qreal labelWidth = TextAdvance(metrics.small, label) + 2;
    painter.setPen(kTextColor);
    DrawTextLine(painter,
                 QRectF(x - labelWidth / 2, y + tickLength, labelWidth, metrics.smallFm.height()),
                 Qt::AlignHCenter | Qt::AlignTop, label);
  }
  painter.setFont(metrics.text);
  painter.setPen(kTextColor);
  const qreal titleTop = y + tickLength + metrics.smallFm.height() + metrics.em * 0.3;
  DrawTextLine(painter,
               QRectF(layout.plotLeft, titleTop, layout.plotRight - layout.plotLeft,
                      metrics.textFm.height()),
               Qt::AlignHCenter | Qt::AlignTop, Text(model.axisTitle));
}

// The row's label: the set-up's mark and what the row holds ("50 · Nabe 3").
void PaintRowLabel(QPainter& painter, const ChartLayout& layout, const Row& row,
                   const ChartRow& label, const Metrics& metrics) {
  const QColor color = SetupColor(row.setup);
  DrawMark(painter, metrics, row.setup, QPointF(layout.gutterLeft + metrics.ringRadius, row.markY),
           color, false, false);
  painter.setFont(metrics.bold);
  painter.setPen(color);
  const qreal left = RowLabelLeft(layout, metrics);
  DrawTextLine(painter,
               QRectF(left, row.markY - metrics.boldFm.height() / 2, layout.plotLeft - left,
                      metrics.boldFm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, Text(label.label));
}

// The row's reach: a faint line from its lowest to its highest gear.
void PaintReach(QPainter& painter, const ChartLayout& layout, const Row& row,
                const std::vector<const ChartGear*>& gears, const Metrics& metrics) {
  double low = gears.front()->position;
  double high = low;
  for (const ChartGear* gear : gears) high = std::max(high, gear->highPosition);
  QColor faint = SetupColor(row.setup);
  faint.setAlpha(kReachAlpha);
  painter.setPen(QPen(faint, std::max(metrics.em * 0.12, 1.0)));
  painter.drawLine(QPointF(layout.X(low), row.markY), QPointF(layout.X(high), row.markY));
}

// The speed bands, each in its lane below the marks, with a stroke where the
// gear's own value lies (at both ends of a range).
void PaintSpeedBands(QPainter& painter, const ChartLayout& layout, const Row& row,
                     const std::vector<const ChartGear*>& gears, const Metrics& metrics) {
  const QColor color = SetupColor(row.setup);
  QColor band = color;
  band.setAlpha(kBandAlpha);
  painter.setPen(Qt::NoPen);
  for (std::size_t k = 0; k < gears.size(); ++k) {
    const ChartGear* gear = gears[k];
    if (!gear->hasBand) continue;
    const qreal top = row.bandTop + row.bandLane[k] * (metrics.barHeight + metrics.barGap);
    const qreal low = layout.X(gear->bandLowPosition);
    const qreal high = layout.X(gear->bandHighPosition);
    painter.setBrush(band);
    painter.drawRect(QRectF(low, top, std::max(high - low, 1.0), metrics.barHeight));
    painter.setBrush(color);
    for (const double position : {gear->position, gear->highPosition}) {
      painter.drawRect(QRectF(layout.X(position) - 0.75, top - metrics.barGap / 2, 1.5,
                              metrics.barHeight + metrics.barGap));
      if (!gear->range) break;
    }
  }
}

// The ranges' bars, each in its lane from the marks' line down, labelled
// above its left end.
void PaintRanges(QPainter& painter, const ChartLayout& layout, const Row& row,
                 const std::vector<const ChartGear*>& gears, const Metrics& metrics) {
  const QColor color = SetupColor(row.setup);
  const qreal lane = metrics.smallFm.height();
  for (std::size_t k = 0; k < gears.size(); ++k) {
    const ChartGear* gear = gears[k];
    if (!gear->range) continue;
    const qreal y = row.markY + row.rangeLane[k] * RangeLaneStep(metrics);
    const qreal left = layout.X(gear->position);
    DrawBar(painter, metrics, left, layout.X(gear->highPosition), y, color, gear->crossed);
    if (gear->markLabel.empty()) continue;
    const QString text = Text(gear->markLabel);
    painter.setFont(metrics.small);
    painter.setPen(color);
    DrawTextLine(
        painter,
        QRectF(left, y - metrics.markRadius - lane, TextAdvance(metrics.small, text) + 2, lane),
        Qt::AlignLeft | Qt::AlignVCenter, text);
  }
}

// The marks' labels (the sprockets' teeth, or a hub's gears), each above or
// below its mark, whichever lane is free where the label goes; where both
// are, they alternate, so that dense runs spread.
void PaintMarkLabels(QPainter& painter, const ChartLayout& layout, const Row& row,
                     const std::vector<const ChartGear*>& gears, const Metrics& metrics) {
  painter.setFont(metrics.small);
  painter.setPen(SetupColor(row.setup));
  const qreal lane = metrics.smallFm.height();
  const qreal pad = metrics.em * 0.2;
  qreal aboveEnd = -1e9, belowEnd = -1e9;
  bool lastAbove = false;
  for (const ChartGear* gear : gears) {
    if (gear->range) continue;
    const QString text = Text(gear->markLabel);
    const qreal labelWidth = TextAdvance(metrics.small, text) + 2;
    const qreal left = layout.X(gear->position) - labelWidth / 2;
    const bool aboveFree = left >= aboveEnd + pad;
    const bool belowFree = left >= belowEnd + pad;
    bool above;
    if (aboveFree && belowFree) {
      above = !lastAbove;
    } else if (aboveFree || belowFree) {
      above = aboveFree;
    } else {
      above = aboveEnd <= belowEnd;
    }
    const qreal top =
        above ? row.markY - metrics.ringRadius - lane : row.markY + metrics.ringRadius;
    DrawTextLine(painter, QRectF(left, top, labelWidth, lane), Qt::AlignHCenter | Qt::AlignVCenter,
                 text);
    (above ? aboveEnd : belowEnd) = left + labelWidth;
    lastAbove = above;
  }
}

void PaintRow(QPainter& painter, const ChartLayout& layout, const ChartModel& model, const Row& row,
              const Metrics& metrics) {
  const ChartSetup& setup = model.setups[row.setup];
  PaintRowLabel(painter, layout, row, setup.rows[row.index], metrics);
  std::vector<const ChartGear*> gears;
  for (int g : row.gears) gears.push_back(&setup.gears[g]);
  if (gears.empty()) return;
  PaintReach(painter, layout, row, gears, metrics);
  if (model.speedBand) PaintSpeedBands(painter, layout, row, gears, metrics);
  PaintRanges(painter, layout, row, gears, metrics);
  for (const ChartGear* gear : gears) {
    if (gear->range) continue;
    DrawMark(painter, metrics, row.setup, QPointF(layout.X(gear->position), row.markY),
             SetupColor(row.setup), gear->crossed, gear->nearDuplicate);
  }
  PaintMarkLabels(painter, layout, row, gears, metrics);
}

}  // namespace

QFont Sized(const QFont& base, qreal pixels, bool bold) {
  QFont font = base;
  font.setPixelSize(std::max(static_cast<int>(std::lround(pixels)), 1));
  font.setBold(bold);
  return font;
}

// The proportions were chosen by eye at 12 and 13 pixels: marks a little
// smaller than a digit, labels a size smaller than the text, and lines no
// thinner than a device pixel at small sizes.
Metrics::Metrics(const QFont& base)
    : em(std::max(FontPixels(base), kMinFontPixels)),
      text(Sized(base, em)),
      bold(Sized(base, em, true)),
      small(Sized(base, std::max(em * 0.85, kMinFontPixels))),
      textFm(text),
      boldFm(bold),
      smallFm(small),
      margin(em * 0.75),
      markRadius(em * 0.36),
      ringRadius(markRadius + em * 0.26),
      barHeight(std::max(em * 0.22, 2.0)),
      barGap(std::max(em * 0.12, 1.0)) {}

Sheet::Sheet(QPainter& painter, const QRectF& area) : painter_(painter) {
  painter_.save();
  painter_.fillRect(area, Qt::white);
  painter_.setClipRect(area);
  painter_.translate(area.topLeft());
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

Sheet::~Sheet() { painter_.restore(); }

qreal Snap(qreal coordinate) { return std::floor(coordinate) + 0.5; }

std::vector<QString> Wrapped(const QString& text, const QFontMetricsF& fm, qreal width) {
  std::vector<QString> lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.isEmpty() || lines.empty()) lines.push_back(line);
  return lines;
}

void DrawMark(QPainter& painter, const Metrics& metrics, int setup, QPointF centre,
              const QColor& color, bool hollow, bool ringed) {
  const MarkShape shape = MarkShapeOf(setup);
  const qreal scale = PixelScale(painter);
  if (scale <= 0) {
    DrawMarkShape(painter, metrics, shape, centre, color, hollow, ringed);
    return;
  }
  const QImage& image =
      MarkImage({shape, color.rgba(), hollow, ringed, scale, metrics.em}, metrics, color);
  // The centre on the nearest device pixel corner.
  const QTransform toDevice = painter.deviceTransform();
  const QPointF device = toDevice.map(centre);
  const QPointF snapped =
      toDevice.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
  const qreal half = image.width() / 2.0 / scale;
  painter.drawImage(QPointF(snapped.x() - half, snapped.y() - half), image);
}

MarkShape MarkShapeOf(int setup) {
  static constexpr MarkShape kShapes[kSetupStyles] = {MarkShape::Circle, MarkShape::Square,
                                                      MarkShape::Triangle, MarkShape::Diamond};
  return kShapes[((setup % kSetupStyles) + kSetupStyles) % kSetupStyles];
}

QColor SetupColor(int setup) {
  // Dark enough for small text on white (contrast 4.5:1 and more), and apart
  // in hue: blue, orange, green, purple.
  static const QColor kColors[kSetupStyles] = {QColor(0x1f, 0x4e, 0x9e), QColor(0xb3, 0x47, 0x00),
                                               QColor(0x1e, 0x7a, 0x35), QColor(0x8a, 0x2b, 0x8f)};
  return kColors[((setup % kSetupStyles) + kSetupStyles) % kSetupStyles];
}

qreal ChartHeight(const ChartModel& model, qreal width, const QFont& font) {
  return std::ceil(LayOut(model, width, Metrics(font)).height);
}

void PaintGearChart(QPainter& painter, const QRectF& area, const ChartModel& model,
                    const QFont& font, const QRectF& exposed) {
  const Sheet sheet(painter, area);
  const Metrics metrics(font);
  const ChartLayout layout = LayOut(model, area.width(), metrics, area.height());
  if (layout.rows.empty()) {
    PaintMessages(painter, layout, metrics);
    return;
  }
  PaintGrid(painter, layout, model, metrics);
  PaintLegend(painter, layout, metrics);
  PaintAxis(painter, layout, model, metrics);
  // A row out of sight is not drawn at all; an em around it takes in
  // whatever of it reaches past its stretch.
  const QRectF sight = exposed.isNull() ? QRectF() : exposed.translated(-area.topLeft());
  for (const Row& row : layout.rows) {
    if (!sight.isNull() &&
        (row.bottom + metrics.em < sight.top() || row.top - metrics.em > sight.bottom())) {
      continue;
    }
    PaintRow(painter, layout, model, row, metrics);
  }
}

}  // namespace zapfel::chart

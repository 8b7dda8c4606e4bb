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

void DrawMarkShape(QPainter& painter, const Metrics& metrics, MarkShape shape, QPointF centre,
                   const QColor& color, bool hollow, bool ringed) {
  if (hollow) {
    painter.setPen(QPen(color, std::max(metrics.em * 0.13, 1.2)));
    painter.setBrush(Qt::white);
  } else {
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
  }
  painter.drawPath(MarkPath(shape, centre, metrics.markRadius));
  if (ringed) {
    painter.setPen(QPen(color, std::max(metrics.em * 0.09, 1.0)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, metrics.ringRadius, metrics.ringRadius);
  }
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

enum class LegendKind { Setup, Near, Crossed, Band };

struct LegendItem {
  LegendKind kind = LegendKind::Setup;
  int setup = 0;
  QString text;
  QPointF at;  // top left of the item
};

struct Row {
  int setup = 0;
  int ring = 0;  // index into the set-up's chainrings
  qreal markY = 0;
  qreal bandTop = 0;
  // The speed bands' lanes below the marks: the lane of each sprocket's band.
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

// Breaks `text` into lines no wider than `width` at blanks (a word wider
// than the line stands alone).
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

bool HasCrossed(const ChartModel& model) {
  for (const ChartSetup& setup : model.setups) {
    if (!setup.complete) continue;
    for (const ChartGear& gear : setup.gears) {
      if (gear.crossed) return true;
    }
  }
  return false;
}

// Puts the speed bands of chainring `ring` into lanes below its marks: each
// band into the first lane where it clears the band before it by `gap`
// (along the axis, 0 .. 1), in the order of their low ends, so the bands
// step down like the gears and no lane is wasted. Gives each sprocket's
// lane and stores the number of lanes.
std::vector<int> BandLanes(const ChartModel& model, const ChartSetup& setup, int ring, double gap,
                           int* lanes) {
  std::vector<int> laneOf(setup.sprockets.size(), 0);
  *lanes = 0;
  if (!model.speedBand) return laneOf;
  std::vector<const ChartGear*> bands;
  for (const ChartGear& gear : setup.gears) {
    if (gear.chainring == ring + 1 && gear.hasBand && gear.sprocket >= 1 &&
        gear.sprocket <= static_cast<int>(laneOf.size())) {
      bands.push_back(&gear);
    }
  }
  std::sort(bands.begin(), bands.end(), [](const ChartGear* a, const ChartGear* b) {
    return a->bandLowPosition < b->bandLowPosition;
  });
  std::vector<double> laneEnds;
  for (const ChartGear* gear : bands) {
    std::size_t lane = 0;
    while (lane < laneEnds.size() && laneEnds[lane] + gap > gear->bandLowPosition) ++lane;
    if (lane == laneEnds.size()) laneEnds.push_back(0);
    laneEnds[lane] = gear->bandHighPosition;
    laneOf[gear->sprocket - 1] = static_cast<int>(lane);
  }
  *lanes = static_cast<int>(laneEnds.size());
  return laneOf;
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
  if (model.speedBand) items.push_back({LegendKind::Band, 0, BandLegendText(model), {}});
  layout.legendLine = std::max(metrics.textFm.height(), 2 * metrics.ringRadius) + metrics.em * 0.25;
  const qreal symbol = LegendSymbolWidth(metrics);
  const qreal gap = metrics.em * 1.2;
  qreal x = metrics.margin;
  qreal y = top;
  for (LegendItem& item : items) {
    item.text = metrics.textFm.elidedText(item.text, Qt::ElideRight, inner - symbol);
    const qreal itemWidth = symbol + metrics.textFm.horizontalAdvance(item.text);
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
    for (std::int32_t teeth : setup.chainrings) {
      labelWidth = std::max(labelWidth, metrics.boldFm.horizontalAdvance(QString::number(teeth)));
    }
  }
  layout.gutterLeft = metrics.margin;
  const qreal gutter = RowLabelLeft(layout, metrics) - layout.gutterLeft + labelWidth;
  qreal endRoom = metrics.ringRadius;
  for (const AxisTick& tick : model.ticks) {
    endRoom = std::max(endRoom, metrics.smallFm.horizontalAdvance(Text(tick.label)) / 2);
  }
  layout.plotLeft = metrics.margin + gutter + std::max(endRoom, metrics.em * 0.8);
  layout.plotRight =
      std::max(layout.width - metrics.margin - endRoom, layout.plotLeft + metrics.em);
}

// One row per chainring of each complete set-up, in order, with its bands'
// lanes.
std::vector<Row> RowsWithLanes(const ChartModel& model, const ChartLayout& layout,
                               const Metrics& metrics, std::vector<int>* lanes) {
  // Bands closer than half an em along the axis go into different lanes.
  const double gap = metrics.em * 0.5 / (layout.plotRight - layout.plotLeft);
  std::vector<Row> rows;
  for (std::size_t s = 0; s < model.setups.size(); ++s) {
    const ChartSetup& setup = model.setups[s];
    if (!setup.complete) continue;
    for (std::size_t r = 0; r < setup.chainrings.size(); ++r) {
      Row row;
      row.setup = static_cast<int>(s);
      row.ring = static_cast<int>(r);
      int count = 0;
      row.bandLane = BandLanes(model, setup, row.ring, gap, &count);
      lanes->push_back(count);
      rows.push_back(std::move(row));
    }
  }
  return rows;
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
  const auto rowHeight = [&](std::size_t i) {
    const qreal bands =
        lanes[i] > 0 ? lanes[i] * (metrics.barHeight + metrics.barGap) + metrics.barGap : 0;
    return 2 * (labelLane + metrics.ringRadius) + bands + metrics.em * 0.15;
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
    rows[i].markY = y + extraPerRow / 2 + labelLane + metrics.ringRadius;
    rows[i].bandTop = rows[i].markY + metrics.ringRadius + labelLane + metrics.barGap;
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
    painter.drawText(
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
    painter.drawText(QRectF(item.at.x() + symbol, item.at.y(), layout.width, layout.legendLine),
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
    const qreal labelWidth = metrics.smallFm.horizontalAdvance(label) + 2;
    painter.setPen(kTextColor);
    painter.drawText(
        QRectF(x - labelWidth / 2, y + tickLength, labelWidth, metrics.smallFm.height()),
        Qt::AlignHCenter | Qt::AlignTop, label);
  }
  painter.setFont(metrics.text);
  painter.setPen(kTextColor);
  const qreal titleTop = y + tickLength + metrics.smallFm.height() + metrics.em * 0.3;
  painter.drawText(QRectF(layout.plotLeft, titleTop, layout.plotRight - layout.plotLeft,
                          metrics.textFm.height()),
                   Qt::AlignHCenter | Qt::AlignTop, Text(model.axisTitle));
}

// A row's gears, from the lowest.
std::vector<const ChartGear*> GearsOfRow(const ChartSetup& setup, const Row& row) {
  std::vector<const ChartGear*> gears;
  for (const ChartGear& gear : setup.gears) {
    if (gear.chainring == row.ring + 1) gears.push_back(&gear);
  }
  std::sort(gears.begin(), gears.end(),
            [](const ChartGear* a, const ChartGear* b) { return a->position < b->position; });
  return gears;
}

// The row's label: the set-up's mark and the chainring's teeth.
void PaintRowLabel(QPainter& painter, const ChartLayout& layout, const Row& row, std::int32_t teeth,
                   const Metrics& metrics) {
  const QColor color = SetupColor(row.setup);
  DrawMark(painter, metrics, row.setup, QPointF(layout.gutterLeft + metrics.ringRadius, row.markY),
           color, false, false);
  painter.setFont(metrics.bold);
  painter.setPen(color);
  const qreal left = RowLabelLeft(layout, metrics);
  painter.drawText(QRectF(left, row.markY - metrics.boldFm.height() / 2, layout.plotLeft - left,
                          metrics.boldFm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::number(teeth));
}

// The chainring's reach: a faint line from its lowest to its highest gear.
void PaintReach(QPainter& painter, const ChartLayout& layout, const Row& row,
                const std::vector<const ChartGear*>& gears, const Metrics& metrics) {
  QColor faint = SetupColor(row.setup);
  faint.setAlpha(kReachAlpha);
  painter.setPen(QPen(faint, std::max(metrics.em * 0.12, 1.0)));
  painter.drawLine(QPointF(layout.X(gears.front()->position), row.markY),
                   QPointF(layout.X(gears.back()->position), row.markY));
}

// The speed bands, each in its sprocket's lane below the marks, with a
// stroke where the gear's own value lies.
void PaintSpeedBands(QPainter& painter, const ChartLayout& layout, const Row& row,
                     const std::vector<const ChartGear*>& gears, const Metrics& metrics) {
  const QColor color = SetupColor(row.setup);
  QColor band = color;
  band.setAlpha(kBandAlpha);
  painter.setPen(Qt::NoPen);
  for (const ChartGear* gear : gears) {
    if (!gear->hasBand || gear->sprocket < 1 ||
        gear->sprocket > static_cast<int>(row.bandLane.size())) {
      continue;
    }
    const qreal top =
        row.bandTop + row.bandLane[gear->sprocket - 1] * (metrics.barHeight + metrics.barGap);
    const qreal low = layout.X(gear->bandLowPosition);
    const qreal high = layout.X(gear->bandHighPosition);
    painter.setBrush(band);
    painter.drawRect(QRectF(low, top, std::max(high - low, 1.0), metrics.barHeight));
    painter.setBrush(color);
    painter.drawRect(QRectF(layout.X(gear->position) - 0.75, top - metrics.barGap / 2, 1.5,
                            metrics.barHeight + metrics.barGap));
  }
}

// The sprocket labels, each above or below its mark, whichever lane is free
// where the label goes; where both are, they alternate, so that dense runs
// spread.
void PaintSprocketLabels(QPainter& painter, const ChartLayout& layout, const Row& row,
                         const std::vector<const ChartGear*>& gears, const Metrics& metrics) {
  painter.setFont(metrics.small);
  painter.setPen(SetupColor(row.setup));
  const qreal lane = metrics.smallFm.height();
  const qreal pad = metrics.em * 0.2;
  qreal aboveEnd = -1e9, belowEnd = -1e9;
  bool lastAbove = false;
  for (const ChartGear* gear : gears) {
    const QString text = QString::number(gear->sprocketTeeth);
    const qreal labelWidth = metrics.smallFm.horizontalAdvance(text) + 2;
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
    painter.drawText(QRectF(left, top, labelWidth, lane), Qt::AlignHCenter | Qt::AlignVCenter,
                     text);
    (above ? aboveEnd : belowEnd) = left + labelWidth;
    lastAbove = above;
  }
}

void PaintRow(QPainter& painter, const ChartLayout& layout, const ChartModel& model, const Row& row,
              const Metrics& metrics) {
  const ChartSetup& setup = model.setups[row.setup];
  PaintRowLabel(painter, layout, row, setup.chainrings[row.ring], metrics);
  const std::vector<const ChartGear*> gears = GearsOfRow(setup, row);
  if (gears.empty()) return;
  PaintReach(painter, layout, row, gears, metrics);
  if (model.speedBand) PaintSpeedBands(painter, layout, row, gears, metrics);
  for (const ChartGear* gear : gears) {
    DrawMark(painter, metrics, row.setup, QPointF(layout.X(gear->position), row.markY),
             SetupColor(row.setup), gear->crossed, gear->nearDuplicate);
  }
  PaintSprocketLabels(painter, layout, row, gears, metrics);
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
                    const QFont& font) {
  const Sheet sheet(painter, area);
  const Metrics metrics(font);
  const ChartLayout layout = LayOut(model, area.width(), metrics, area.height());
  if (layout.rows.empty()) {
    PaintMessages(painter, layout, metrics);
  } else {
    PaintGrid(painter, layout, model, metrics);
    PaintLegend(painter, layout, metrics);
    PaintAxis(painter, layout, model, metrics);
    for (const Row& row : layout.rows) PaintRow(painter, layout, model, row, metrics);
  }
}

}  // namespace zapfel::chart

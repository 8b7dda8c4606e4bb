// The gear chart on a QPainter. Every length is in the painter's logical
// units and derived from the font's height, so the chart is drawn as
// vectors: sharp at any device pixel ratio, in an SVG and on paper.
//
// One layout routine decides where everything goes; the height the chart
// needs and the painting both come from it, so they always agree.
#include "chart/gear_chart_painter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSvgGenerator>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace zapfel::chart {

namespace {

// A logical unit counts as a pixel of a 96 dpi screen, so a font given in
// points has its usual size on screen and on paper.
constexpr qreal kPixelsPerPoint = 96.0 / 72.0;
constexpr qreal kDefaultFontPixels = 12;
constexpr qreal kMinFontPixels = 6;

const QColor kTextColor(0x1a, 0x1a, 0x1a);
const QColor kAxisColor(0x33, 0x33, 0x33);
const QColor kGridColor(0xdc, 0xdc, 0xdc);
const QColor kSeparatorColor(0xc8, 0xc8, 0xc8);
const QColor kExplainColor(0x44, 0x44, 0x44);

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The height of `font` in logical units.
qreal FontPixels(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  if (font.pointSizeF() > 0) return font.pointSizeF() * kPixelsPerPoint;
  return kDefaultFontPixels;
}

QFont Sized(const QFont& base, qreal pixels, bool bold = false) {
  QFont font = base;
  font.setPixelSize(std::max(static_cast<int>(std::lround(pixels)), 1));
  font.setBold(bold);
  return font;
}

// The fonts and lengths of one drawing, all from the font's height `em`.
struct Metrics {
  explicit Metrics(const QFont& base)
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

  qreal em;
  QFont text, bold, small;
  QFontMetricsF textFm, boldFm, smallFm;
  qreal margin;
  qreal markRadius;
  qreal ringRadius;
  qreal barHeight;
  qreal barGap;
};

// Lines of one logical unit's width lie on the middle of a unit, so they
// cover whole device pixels at factor 1 and 2 alike.
qreal Snap(qreal v) { return std::floor(v) + 0.5; }

// ------------------------------------------------------------ marks

QPainterPath MarkShape(int setup, QPointF c, qreal r) {
  QPainterPath path;
  switch (setup % 4) {
    case 0:
      path.addEllipse(c, r, r);
      break;
    case 1: {
      const qreal h = r * 0.88;
      path.addRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
      break;
    }
    case 2: {
      const qreal R = r * 1.3;
      path.addPolygon(
          QPolygonF({QPointF(c.x(), c.y() - R), QPointF(c.x() + R * 0.866, c.y() + R * 0.5),
                     QPointF(c.x() - R * 0.866, c.y() + R * 0.5)}));
      path.closeSubpath();
      break;
    }
    default: {
      const qreal R = r * 1.25;
      path.addPolygon(QPolygonF({QPointF(c.x(), c.y() - R), QPointF(c.x() + R, c.y()),
                                 QPointF(c.x(), c.y() + R), QPointF(c.x() - R, c.y())}));
      path.closeSubpath();
      break;
    }
  }
  return path;
}

void DrawMarkShape(QPainter& p, const Metrics& m, int setup, QPointF c, const QColor& color,
                   bool hollow, bool ringed) {
  const QPainterPath shape = MarkShape(setup, c, m.markRadius);
  if (hollow) {
    p.setPen(QPen(color, std::max(m.em * 0.13, 1.2)));
    p.setBrush(Qt::white);
  } else {
    p.setPen(QPen(color, 1));
    p.setBrush(color);
  }
  p.drawPath(shape);
  if (ringed) {
    p.setPen(QPen(color, std::max(m.em * 0.09, 1.0)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, m.ringRadius, m.ringRadius);
  }
}

// The device pixels per logical unit when the painter draws into pixels
// with no more than a scale and a shift (the window, a PNG), else 0.
qreal PixelScale(const QPainter& p) {
  const QPaintEngine* engine = p.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return 0;
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m11() != t.m22()) return 0;
  return t.m11();
}

// Antialiased shapes are slow to rasterize, and the chart has up to 144 of
// them: on pixels each kind of mark is drawn once into a small image and
// then copied, centred on a whole device pixel so that it stays as sharp.
struct MarkKey {
  int shape;
  QRgb color;
  bool hollow, ringed;
  qreal scale, em;
  bool operator<(const MarkKey& o) const {
    return std::tie(shape, color, hollow, ringed, scale, em) <
           std::tie(o.shape, o.color, o.hollow, o.ringed, o.scale, o.em);
  }
};

const QImage& MarkImage(const MarkKey& key, const Metrics& m, const QColor& color) {
  thread_local std::map<MarkKey, QImage> cache;
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  if (cache.size() > 256) cache.clear();
  // Even in device pixels, so that the centre falls on a pixel corner.
  const int side = 2 * static_cast<int>(std::ceil((m.ringRadius + m.em * 0.2 + 1) * key.scale));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter q(&image);
    q.setRenderHint(QPainter::Antialiasing, true);
    q.scale(key.scale, key.scale);
    const qreal half = side / 2.0 / key.scale;
    DrawMarkShape(q, m, key.shape, QPointF(half, half), color, key.hollow, key.ringed);
  }
  image.setDevicePixelRatio(key.scale);
  return cache.emplace(key, std::move(image)).first->second;
}

void DrawMark(QPainter& p, const Metrics& m, int setup, QPointF c, const QColor& color, bool hollow,
              bool ringed) {
  const qreal scale = PixelScale(p);
  if (scale <= 0) {
    DrawMarkShape(p, m, setup, c, color, hollow, ringed);
    return;
  }
  const QImage& image = MarkImage({setup % 4, color.rgba(), hollow, ringed, scale, m.em}, m, color);
  // The centre on the nearest device pixel corner.
  const QTransform toDevice = p.deviceTransform();
  const QPointF device = toDevice.map(c);
  const QPointF snapped(std::round(device.x()), std::round(device.y()));
  const QPointF centre = toDevice.inverted().map(snapped);
  const qreal half = image.width() / 2.0 / scale;
  p.drawImage(QPointF(centre.x() - half, centre.y() - half), image);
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
  qreal top = 0;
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
  qreal rowsTop = 0, rowsBottom = 0;
  qreal axisY = 0;

  qreal X(double position) const { return plotLeft + position * (plotRight - plotLeft); }
};

QString SetupLegendText(const ChartSetup& setup) {
  QString name = Q(setup.name);
  if (setup.complete) return name;
  const QString why = QStringLiteral("kein Diagramm: ") + Q(setup.missing);
  return name.isEmpty() ? why : name + QStringLiteral(" – ") + why;
}

QString NearLegendText(const ChartModel& model) {
  if (model.nearPercent <= 0) return QStringLiteral("fast doppelt (gleich)");
  return QStringLiteral("fast doppelt (höchstens %1 % Abstand)").arg(model.nearPercent);
}

QString BandLegendText(const ChartModel& model) {
  return QStringLiteral("Tempo bei %1–%2/min").arg(model.bandLowCadence).arg(model.bandHighCadence);
}

qreal LegendSymbolWidth(const Metrics& m) { return m.em * 1.6; }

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
  for (const ChartSetup& s : model.setups) {
    if (!s.complete) continue;
    for (const ChartGear& g : s.gears) {
      if (g.crossed) return true;
    }
  }
  return false;
}

// Sprockets per chainring: the band lanes of a row.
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
  for (const ChartGear& g : setup.gears) {
    if (g.chainring == ring + 1 && g.hasBand && g.sprocket >= 1 &&
        g.sprocket <= static_cast<int>(laneOf.size())) {
      bands.push_back(&g);
    }
  }
  std::sort(bands.begin(), bands.end(), [](const ChartGear* a, const ChartGear* b) {
    return a->bandLowPosition < b->bandLowPosition;
  });
  std::vector<double> laneEnds;
  for (const ChartGear* g : bands) {
    std::size_t lane = 0;
    while (lane < laneEnds.size() && laneEnds[lane] + gap > g->bandLowPosition) ++lane;
    if (lane == laneEnds.size()) laneEnds.push_back(0);
    laneEnds[lane] = g->bandHighPosition;
    laneOf[g->sprocket - 1] = static_cast<int>(lane);
  }
  *lanes = static_cast<int>(laneEnds.size());
  return laneOf;
}

// Lays the chart out at `width`; with `stretchTo` above the height it needs,
// the rows are spread to fill it (up to twice their height).
ChartLayout LayOut(const ChartModel& model, qreal width, const Metrics& m, qreal stretchTo = 0) {
  ChartLayout l;
  l.width = width;
  const qreal inner = std::max(width - 2 * m.margin, m.em);
  qreal y = m.margin;

  if (!model.AnyComplete()) {
    l.messagesTop = y;
    if (model.setups.empty()) {
      l.messages.push_back(QStringLiteral("Kein Diagramm: keine Übersetzung"));
    }
    for (const ChartSetup& setup : model.setups) {
      QString text = SetupLegendText(setup);
      if (!text.isEmpty()) text[0] = text[0].toUpper();
      for (const QString& line : Wrapped(text, m.textFm, inner)) l.messages.push_back(line);
    }
    l.height = y + l.messages.size() * m.textFm.lineSpacing() + m.margin;
    return l;
  }

  // The legend: set-ups, then what the marks mean, flowing into lines.
  std::vector<LegendItem> items;
  for (std::size_t i = 0; i < model.setups.size(); ++i) {
    items.push_back({LegendKind::Setup, static_cast<int>(i), SetupLegendText(model.setups[i]), {}});
  }
  items.push_back({LegendKind::Near, 0, NearLegendText(model), {}});
  if (HasCrossed(model)) items.push_back({LegendKind::Crossed, 0, QStringLiteral("gekreuzt"), {}});
  if (model.speedBand) items.push_back({LegendKind::Band, 0, BandLegendText(model), {}});
  l.legendLine = std::max(m.textFm.height(), 2 * m.ringRadius) + m.em * 0.25;
  const qreal symbol = LegendSymbolWidth(m);
  const qreal gap = m.em * 1.2;
  qreal x = m.margin;
  for (LegendItem& item : items) {
    const qreal maxText = inner - symbol;
    item.text = m.textFm.elidedText(item.text, Qt::ElideRight, maxText);
    const qreal w = symbol + m.textFm.horizontalAdvance(item.text);
    if (x > m.margin && x + w > m.margin + inner) {
      x = m.margin;
      y += l.legendLine;
    }
    item.at = QPointF(x, y);
    x += w + gap;
  }
  y += l.legendLine + m.em * 0.6;
  l.legend = std::move(items);

  // The row labels: the set-up's mark and the chainring's teeth.
  qreal labelWidth = 0;
  for (const ChartSetup& setup : model.setups) {
    if (!setup.complete) continue;
    for (std::int32_t teeth : setup.chainrings) {
      labelWidth = std::max(labelWidth, m.boldFm.horizontalAdvance(QString::number(teeth)));
    }
  }
  l.gutterLeft = m.margin;
  const qreal gutter = 2 * m.ringRadius + m.em * 0.4 + labelWidth;
  // Room at both ends for the tick labels and the mark labels centred on
  // them.
  qreal endRoom = m.ringRadius;
  for (const AxisTick& tick : model.ticks) {
    endRoom = std::max(endRoom, m.smallFm.horizontalAdvance(Q(tick.label)) / 2);
  }
  l.plotLeft = m.margin + gutter + std::max(endRoom, m.em * 0.8);
  l.plotRight = std::max(width - m.margin - endRoom, l.plotLeft + m.em);

  // The rows, set-up by set-up.
  const qreal lane = m.smallFm.height();
  struct Pending {
    int setup, ring, bands;
    std::vector<int> bandLane;
  };
  std::vector<Pending> pending;
  for (std::size_t s = 0; s < model.setups.size(); ++s) {
    const ChartSetup& setup = model.setups[s];
    if (!setup.complete) continue;
    for (std::size_t r = 0; r < setup.chainrings.size(); ++r) {
      Pending p{static_cast<int>(s), static_cast<int>(r), 0, {}};
      p.bandLane =
          BandLanes(model, setup, p.ring, m.em * 0.5 / (l.plotRight - l.plotLeft), &p.bands);
      pending.push_back(std::move(p));
    }
  }
  const qreal groupGap = m.em * 0.6;
  auto rowHeight = [&](const Pending& p) {
    const qreal bands = p.bands > 0 ? p.bands * (m.barHeight + m.barGap) + m.barGap : 0;
    return 2 * (lane + m.ringRadius) + bands + m.em * 0.15;
  };
  qreal needed = 0;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    needed += rowHeight(pending[i]);
    if (i > 0 && pending[i].setup != pending[i - 1].setup) needed += groupGap;
  }
  const qreal axisPart =
      m.em * 0.3 + m.em * 0.45 + m.smallFm.height() + m.em * 0.3 + m.textFm.height() + m.margin;
  qreal extraPerRow = 0;
  if (stretchTo > 0 && !pending.empty()) {
    const qreal spare = stretchTo - (y + needed + axisPart);
    if (spare > 0) {
      extraPerRow = std::min(spare / pending.size(), rowHeight(pending[0]));
    }
  }
  l.rowsTop = y;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    if (i > 0 && p.setup != pending[i - 1].setup) {
      l.separators.push_back(y + groupGap / 2);
      y += groupGap;
    }
    Row row;
    row.setup = p.setup;
    row.ring = p.ring;
    row.top = y;
    row.markY = y + extraPerRow / 2 + lane + m.ringRadius;
    row.bandTop = row.markY + m.ringRadius + lane + m.barGap;
    row.bandLane = p.bandLane;
    l.rows.push_back(row);
    y += rowHeight(p) + extraPerRow;
  }
  l.rowsBottom = y;
  l.axisY = y + m.em * 0.3;
  l.height = y + axisPart;
  return l;
}

// ------------------------------------------------------------ painting

void PaintMessages(QPainter& p, const ChartLayout& l, const Metrics& m) {
  p.setFont(m.text);
  p.setPen(kTextColor);
  qreal y = l.messagesTop;
  for (const QString& line : l.messages) {
    p.drawText(QRectF(m.margin, y, l.width - 2 * m.margin, m.textFm.lineSpacing()),
               Qt::AlignLeft | Qt::AlignVCenter, line);
    y += m.textFm.lineSpacing();
  }
}

void PaintLegend(QPainter& p, const ChartLayout& l, const Metrics& m) {
  const qreal symbol = LegendSymbolWidth(m);
  for (const LegendItem& item : l.legend) {
    const QPointF c(item.at.x() + symbol / 2 - m.em * 0.2, item.at.y() + l.legendLine / 2);
    QColor textColor = kTextColor;
    switch (item.kind) {
      case LegendKind::Setup:
        DrawMark(p, m, item.setup, c, SetupColor(item.setup), false, false);
        textColor = SetupColor(item.setup);
        break;
      case LegendKind::Near:
        DrawMark(p, m, 0, c, kExplainColor, false, true);
        break;
      case LegendKind::Crossed:
        DrawMark(p, m, 0, c, kExplainColor, true, false);
        break;
      case LegendKind::Band: {
        QColor band = kExplainColor;
        band.setAlpha(110);
        p.setPen(Qt::NoPen);
        p.setBrush(band);
        p.drawRect(QRectF(item.at.x(), c.y() - m.barHeight / 2, symbol - m.em * 0.5, m.barHeight));
        break;
      }
    }
    p.setFont(m.text);
    p.setPen(textColor);
    p.drawText(QRectF(item.at.x() + symbol, item.at.y(), l.width, l.legendLine),
               Qt::AlignLeft | Qt::AlignVCenter, item.text);
  }
}

void PaintGrid(QPainter& p, const ChartLayout& l, const ChartModel& model, const Metrics& m) {
  p.setPen(QPen(kGridColor, 1));
  for (const AxisTick& tick : model.ticks) {
    const qreal x = Snap(l.X(tick.position));
    p.drawLine(QPointF(x, l.rowsTop), QPointF(x, l.axisY));
  }
  p.setPen(QPen(kSeparatorColor, 1));
  for (qreal y : l.separators) {
    p.drawLine(QPointF(m.margin, Snap(y)), QPointF(l.width - m.margin, Snap(y)));
  }
}

void PaintAxis(QPainter& p, const ChartLayout& l, const ChartModel& model, const Metrics& m) {
  const qreal y = Snap(l.axisY);
  p.setPen(QPen(kAxisColor, 1));
  p.drawLine(QPointF(l.plotLeft, y), QPointF(l.plotRight, y));
  const qreal tickLength = m.em * 0.45;
  p.setFont(m.small);
  for (const AxisTick& tick : model.ticks) {
    const qreal x = Snap(l.X(tick.position));
    p.setPen(QPen(kAxisColor, 1));
    p.drawLine(QPointF(x, y), QPointF(x, y + tickLength));
    const QString label = Q(tick.label);
    const qreal w = m.smallFm.horizontalAdvance(label) + 2;
    p.setPen(kTextColor);
    p.drawText(QRectF(x - w / 2, y + tickLength, w, m.smallFm.height()),
               Qt::AlignHCenter | Qt::AlignTop, label);
  }
  p.setFont(m.text);
  p.setPen(kTextColor);
  const qreal titleTop = y + tickLength + m.smallFm.height() + m.em * 0.3;
  p.drawText(QRectF(l.plotLeft, titleTop, l.plotRight - l.plotLeft, m.textFm.height()),
             Qt::AlignHCenter | Qt::AlignTop, Q(model.axisTitle));
}

void PaintRow(QPainter& p, const ChartLayout& l, const ChartModel& model, const Row& row,
              const Metrics& m) {
  const ChartSetup& setup = model.setups[row.setup];
  const QColor color = SetupColor(row.setup);
  const std::int32_t teeth = setup.chainrings[row.ring];
  std::vector<const ChartGear*> gears;
  for (const ChartGear& g : setup.gears) {
    if (g.chainring == row.ring + 1) gears.push_back(&g);
  }
  std::sort(gears.begin(), gears.end(),
            [](const ChartGear* a, const ChartGear* b) { return a->position < b->position; });

  // The label: the set-up's mark and the chainring's teeth.
  const QPointF labelMark(l.gutterLeft + m.ringRadius, row.markY);
  DrawMark(p, m, row.setup, labelMark, color, false, false);
  p.setFont(m.bold);
  p.setPen(color);
  const qreal labelLeft = l.gutterLeft + 2 * m.ringRadius + m.em * 0.4;
  p.drawText(QRectF(labelLeft, row.markY - m.boldFm.height() / 2, l.plotLeft - labelLeft,
                    m.boldFm.height()),
             Qt::AlignLeft | Qt::AlignVCenter, QString::number(teeth));

  if (gears.empty()) return;
  // The chainring's reach: a faint line from its lowest to its highest gear.
  QColor faint = color;
  faint.setAlpha(70);
  p.setPen(QPen(faint, std::max(m.em * 0.12, 1.0)));
  p.drawLine(QPointF(l.X(gears.front()->position), row.markY),
             QPointF(l.X(gears.back()->position), row.markY));

  // Speed bands, one lane per sprocket below the marks.
  if (model.speedBand) {
    QColor band = color;
    band.setAlpha(110);
    for (const ChartGear* g : gears) {
      if (!g->hasBand || g->sprocket < 1 || g->sprocket > static_cast<int>(row.bandLane.size())) {
        continue;
      }
      const qreal top = row.bandTop + row.bandLane[g->sprocket - 1] * (m.barHeight + m.barGap);
      const qreal x0 = l.X(g->bandLowPosition);
      const qreal x1 = l.X(g->bandHighPosition);
      p.setPen(Qt::NoPen);
      p.setBrush(band);
      p.drawRect(QRectF(x0, top, std::max(x1 - x0, 1.0), m.barHeight));
      p.setBrush(color);
      p.drawRect(QRectF(l.X(g->position) - 0.75, top - m.barGap / 2, 1.5, m.barHeight + m.barGap));
    }
  }

  // The marks, then their sprocket labels above or below, whichever lane is
  // free where the label goes.
  for (const ChartGear* g : gears) {
    DrawMark(p, m, row.setup, QPointF(l.X(g->position), row.markY), color, g->crossed,
             g->nearDuplicate);
  }
  p.setFont(m.small);
  p.setPen(color);
  const qreal lane = m.smallFm.height();
  const qreal pad = m.em * 0.2;
  qreal aboveEnd = -1e9, belowEnd = -1e9;
  bool lastAbove = false;
  for (const ChartGear* g : gears) {
    const QString text = QString::number(g->sprocketTeeth);
    const qreal w = m.smallFm.horizontalAdvance(text) + 2;
    const qreal x = l.X(g->position);
    const qreal left = x - w / 2;
    bool above;
    if (left >= aboveEnd + pad && left >= belowEnd + pad) {
      above = !lastAbove;  // both free: alternate, so dense runs spread
    } else if (left >= aboveEnd + pad) {
      above = true;
    } else if (left >= belowEnd + pad) {
      above = false;
    } else {
      above = aboveEnd <= belowEnd;
    }
    const qreal top = above ? row.markY - m.ringRadius - lane : row.markY + m.ringRadius;
    p.drawText(QRectF(left, top, w, lane), Qt::AlignHCenter | Qt::AlignVCenter, text);
    (above ? aboveEnd : belowEnd) = left + w;
    lastAbove = above;
  }
}

// The chart into (0, 0, width, height) of the painter's current system.
void PaintAt(QPainter& p, qreal width, qreal height, const ChartModel& model, const Metrics& m) {
  const ChartLayout l = LayOut(model, width, m, height);
  if (!l.messages.empty() || l.rows.empty()) {
    PaintMessages(p, l, m);
    return;
  }
  PaintGrid(p, l, model, m);
  PaintLegend(p, l, m);
  PaintAxis(p, l, model, m);
  for (const Row& row : l.rows) PaintRow(p, l, model, row, m);
}

// ------------------------------------------------------------ the page

// A table of texts: the first row the header.
struct TableLayout {
  std::vector<std::vector<QString>> cells;
  std::vector<qreal> widths;
  std::vector<bool> right;  // right-aligned columns
  qreal rowHeight = 0;
  qreal Width() const {
    qreal w = 0;
    for (qreal c : widths) w += c;
    return w;
  }
  qreal Height() const { return cells.size() * rowHeight; }
};

TableLayout TableOf(const TableRows& rows, const std::vector<bool>& right, const Metrics& m,
                    std::size_t from = 1, std::size_t to = SIZE_MAX) {
  TableLayout t;
  t.right = right;
  t.rowHeight = m.textFm.height() * 1.3;
  if (rows.empty()) return t;
  to = std::min(to, rows.size());
  t.cells.emplace_back();
  for (const std::string& cell : rows[0]) t.cells.back().push_back(Q(cell));
  for (std::size_t r = from; r < to; ++r) {
    t.cells.emplace_back();
    for (const std::string& cell : rows[r]) t.cells.back().push_back(Q(cell));
  }
  const qreal pad = m.em * 0.8;
  for (std::size_t r = 0; r < t.cells.size(); ++r) {
    const QFontMetricsF& fm = r == 0 ? m.boldFm : m.textFm;
    for (std::size_t c = 0; c < t.cells[r].size(); ++c) {
      if (t.widths.size() <= c) t.widths.push_back(0);
      t.widths[c] = std::max(t.widths[c], fm.horizontalAdvance(t.cells[r][c]) + pad);
    }
  }
  t.right.resize(t.widths.size(), false);
  return t;
}

// Narrows the columns after the first to fit `width` (their texts are then
// cut with an ellipsis).
void FitTable(TableLayout& t, qreal width) {
  if (t.Width() <= width || t.widths.size() < 2) return;
  const qreal rest = std::max(width - t.widths[0], 0.0) / (t.widths.size() - 1);
  for (std::size_t c = 1; c < t.widths.size(); ++c) t.widths[c] = std::min(t.widths[c], rest);
}

void PaintTable(QPainter& p, const TableLayout& t, QPointF at, const Metrics& m,
                const std::vector<QColor>& headerColors = {}) {
  const qreal pad = m.em * 0.4;
  for (std::size_t r = 0; r < t.cells.size(); ++r) {
    const qreal y = at.y() + r * t.rowHeight;
    if (r > 0 && r % 2 == 0) {
      p.fillRect(QRectF(at.x(), y, t.Width(), t.rowHeight), QColor(0xf2, 0xf2, 0xf2));
    }
    const QFont& font = r == 0 ? m.bold : m.text;
    const QFontMetricsF& fm = r == 0 ? m.boldFm : m.textFm;
    p.setFont(font);
    qreal x = at.x();
    for (std::size_t c = 0; c < t.cells[r].size() && c < t.widths.size(); ++c) {
      QColor color = kTextColor;
      if (r == 0 && c < headerColors.size() && headerColors[c].isValid()) color = headerColors[c];
      p.setPen(color);
      const QRectF box(x + pad, y, t.widths[c] - 2 * pad, t.rowHeight);
      const QString text = fm.elidedText(t.cells[r][c], Qt::ElideRight, box.width() + 1);
      p.drawText(box, (t.right[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
      x += t.widths[c];
    }
    if (r == 0) {
      p.setPen(QPen(kAxisColor, 1));
      const qreal line = Snap(y + t.rowHeight);
      p.drawLine(QPointF(at.x(), line), QPointF(at.x() + t.Width(), line));
    }
  }
}

struct PageLayout {
  qreal headingHeight = 0;
  qreal chartHeight = 0;
  std::vector<TableLayout> sequence;  // one or two halves side by side
  QString sequenceNote;               // instead of the table
  TableLayout summary;
  // The heading's file names, flowing into lines: per line the set-ups'
  // indexes.
  std::vector<std::vector<int>> files;
  qreal height = 0;
};

qreal FileEntryWidth(const QString& name, const Metrics& m) {
  return 2 * m.ringRadius + m.em * 0.4 + m.textFm.horizontalAdvance(name) + m.em * 1.2;
}

std::vector<std::vector<int>> FileLines(const PageHeading& heading, qreal width, const Metrics& m) {
  std::vector<std::vector<int>> lines;
  qreal x = 0;
  for (std::size_t i = 0; i < heading.files.size(); ++i) {
    const qreal w = FileEntryWidth(heading.files[i], m);
    if (lines.empty() || (x > 0 && x + w > width)) {
      lines.emplace_back();
      x = 0;
    }
    lines.back().push_back(static_cast<int>(i));
    x += w;
  }
  return lines;
}

// The width of A4's printable part at 96 dpi: the page is laid out at it.
constexpr qreal kPageWidth = 720;

QFont TitleFont(const Metrics& m) { return Sized(m.text, m.em * 1.3, true); }
qreal TitleHeight(const Metrics& m) { return QFontMetricsF(TitleFont(m)).height() * 1.3; }

PageLayout LayOutPage(const ChartModel& model, const PageHeading& heading, qreal width,
                      const Metrics& m) {
  PageLayout page;
  const qreal sectionGap = m.em * 1.0;
  page.files = FileLines(heading, width, m);
  page.headingHeight =
      TitleHeight(m) + page.files.size() * m.textFm.lineSpacing() + sectionGap * 0.5;
  page.chartHeight = ChartHeight(model, width, m.text);
  qreal h = page.headingHeight + page.chartHeight + sectionGap;
  const qreal caption = m.boldFm.height() * 1.3;

  if (!model.setups.empty() && model.setups[0].complete) {
    const TableRows rows = SequenceRows(model, model.setups[0]);
    const std::vector<bool> right = {true, false, true, true, false};
    const std::size_t body = rows.size() > 1 ? rows.size() - 1 : 0;
    // A long sequence goes into as many columns side by side as the width
    // takes (up to three), each with the header and the same widths.
    const qreal columnGap = m.em * 2;
    for (std::size_t parts = 3; parts >= 2 && page.sequence.empty(); --parts) {
      if (body < 6 * parts) continue;
      const std::size_t per = (body + parts - 1) / parts;
      std::vector<TableLayout> split;
      for (std::size_t k = 0; k < parts; ++k) {
        split.push_back(TableOf(rows, right, m, 1 + k * per, 1 + (k + 1) * per));
      }
      for (std::size_t c = 0; c < split[0].widths.size(); ++c) {
        qreal widest = 0;
        for (const TableLayout& t : split) widest = std::max(widest, t.widths[c]);
        for (TableLayout& t : split) t.widths[c] = widest;
      }
      if (parts * split[0].Width() + (parts - 1) * columnGap <= width) page.sequence = split;
    }
    if (page.sequence.empty()) {
      page.sequence.push_back(TableOf(rows, right, m));
      FitTable(page.sequence[0], width);
    }
  } else if (!model.setups.empty()) {
    page.sequenceNote = QStringLiteral("Keine Schaltfolge: ") + Q(model.setups[0].missing);
  }
  if (!page.sequence.empty()) {
    h += caption + page.sequence[0].Height() + sectionGap;
  } else if (!page.sequenceNote.isEmpty()) {
    h += caption + m.textFm.lineSpacing() + sectionGap;
  }
  std::vector<bool> right(model.setups.size() + 1, true);
  right[0] = false;
  page.summary = TableOf(SummaryRows(model), right, m);
  FitTable(page.summary, width);
  if (!page.summary.cells.empty()) h += caption + page.summary.Height();
  page.height = h;
  return page;
}

void PaintPageAt(QPainter& p, qreal width, const ChartModel& model, const PageHeading& heading,
                 const PageLayout& page, const Metrics& m) {
  const qreal sectionGap = m.em * 1.0;
  const qreal caption = m.boldFm.height() * 1.3;
  // The heading: title and date, then the files in their set-ups' colours.
  p.setFont(TitleFont(m));
  p.setPen(kTextColor);
  const qreal titleHeight = TitleHeight(m);
  p.drawText(QRectF(0, 0, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, heading.title);
  p.setFont(m.text);
  p.drawText(QRectF(0, 0, width, titleHeight), Qt::AlignRight | Qt::AlignVCenter, heading.date);
  qreal y = titleHeight;
  const qreal line = m.textFm.lineSpacing();
  for (const std::vector<int>& files : page.files) {
    qreal x = 0;
    for (const int setup : files) {
      const QString& name = heading.files[setup];
      DrawMark(p, m, setup, QPointF(x + m.ringRadius, y + line / 2), SetupColor(setup), false,
               false);
      p.setFont(m.text);
      p.setPen(kTextColor);
      const qreal left = x + 2 * m.ringRadius + m.em * 0.4;
      p.drawText(QRectF(left, y, width - left, line), Qt::AlignLeft | Qt::AlignVCenter,
                 m.textFm.elidedText(name, Qt::ElideMiddle, width - left));
      x += FileEntryWidth(name, m);
    }
    y += line;
  }
  y = page.headingHeight;

  p.save();
  p.translate(0, y);
  PaintAt(p, width, page.chartHeight, model, m);
  p.restore();
  y += page.chartHeight + sectionGap;

  auto captionAt = [&](const QString& text) {
    p.setFont(m.bold);
    p.setPen(kTextColor);
    p.drawText(QRectF(0, y, width, caption), Qt::AlignLeft | Qt::AlignVCenter, text);
    y += caption;
  };
  if (!page.sequence.empty() || !page.sequenceNote.isEmpty()) {
    const QString name = model.setups.empty() ? QString() : Q(model.setups[0].name);
    captionAt(name.isEmpty() ? QStringLiteral("Schaltfolge")
                             : QStringLiteral("Schaltfolge: ") + name);
    if (!page.sequence.empty()) {
      qreal x = 0;
      for (const TableLayout& half : page.sequence) {
        PaintTable(p, half, QPointF(x, y), m);
        x += half.Width() + m.em * 2;
      }
      y += page.sequence[0].Height() + sectionGap;
    } else {
      p.setFont(m.text);
      p.drawText(QRectF(0, y, width, m.textFm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                 page.sequenceNote);
      y += m.textFm.lineSpacing() + sectionGap;
    }
  }
  if (!page.summary.cells.empty()) {
    captionAt(QStringLiteral("Zusammenfassung"));
    std::vector<QColor> colors(model.setups.size() + 1);
    for (std::size_t i = 0; i < model.setups.size(); ++i) colors[i + 1] = SetupColor(int(i));
    PaintTable(p, page.summary, QPointF(0, y), m, colors);
  }
}

QByteArray Bytes(QBuffer& buffer) { return buffer.data(); }

}  // namespace

QColor SetupColor(int index) {
  // Dark enough for small text on white (contrast 4.5:1 and more), and apart
  // in hue: blue, orange, green, purple.
  static const QColor colors[] = {QColor(0x1f, 0x4e, 0x9e), QColor(0xb3, 0x47, 0x00),
                                  QColor(0x1e, 0x7a, 0x35), QColor(0x8a, 0x2b, 0x8f)};
  constexpr int count = sizeof colors / sizeof colors[0];
  return colors[((index % count) + count) % count];
}

qreal ChartHeight(const ChartModel& model, qreal width, const QFont& font) {
  const Metrics m(font);
  return std::ceil(LayOut(model, width, m).height);
}

void PaintGearChart(QPainter& painter, const QRectF& area, const ChartModel& model,
                    const QFont& font) {
  painter.save();
  painter.fillRect(area, Qt::white);
  painter.setClipRect(area);
  painter.translate(area.topLeft());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PaintAt(painter, area.width(), area.height(), model, Metrics(font));
  painter.restore();
}

void PaintOverviewPage(QPainter& painter, const QRectF& page, const ChartModel& model,
                       const PageHeading& heading, const QFont& font) {
  if (page.width() <= 0 || page.height() <= 0) return;
  painter.save();
  painter.fillRect(page, Qt::white);
  painter.setClipRect(page);
  painter.translate(page.topLeft());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The page is laid out at the width of a printable A4 page in screen
  // pixels and scaled onto `page`; what does not fit is scaled down further,
  // fonts and rows alike, until the whole page fits.
  const qreal toPage = page.width() / kPageWidth;
  const qreal pageHeight = page.height() / toPage;
  const Metrics m(font);
  // The largest scale at which the page fits. A wider layout may put the
  // sequence into two columns, so the height is no steady function of the
  // scale; halving the interval still finds a scale that fits.
  auto heightAt = [&](qreal shrink) {
    return LayOutPage(model, heading, kPageWidth / shrink, m).height * shrink;
  };
  qreal shrink = 1;
  if (heightAt(1) > pageHeight) {
    qreal fits = 0.05, fails = 1;
    for (int round = 0; round < 14; ++round) {
      const qreal mid = (fits + fails) / 2;
      (heightAt(mid) <= pageHeight ? fits : fails) = mid;
    }
    shrink = fits;
  }
  const PageLayout layout = LayOutPage(model, heading, kPageWidth / shrink, m);
  painter.scale(toPage * shrink, toPage * shrink);
  PaintPageAt(painter, kPageWidth / shrink, model, heading, layout, m);
  painter.restore();
}

std::optional<ChartFileKind> ChartFileKindOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A name of an extension alone (".png") is a hidden file without one.
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (extension == "png") return ChartFileKind::Png;
  if (extension == "svg") return ChartFileKind::Svg;
  if (extension == "pdf") return ChartFileKind::Pdf;
  if (extension == "csv") return ChartFileKind::Csv;
  return std::nullopt;
}

QSize ExportSize(const ChartModel& model, const QFont& font) {
  return QSize(kExportWidth, static_cast<int>(ChartHeight(model, kExportWidth, font)));
}

QByteArray ChartPng(const ChartModel& model, const QSize& size, qreal scale, const QFont& font) {
  if (size.isEmpty() || !(scale > 0)) return {};
  QImage image(QSize(static_cast<int>(std::ceil(size.width() * scale)),
                     static_cast<int>(std::ceil(size.height() * scale))),
               QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintGearChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, font);
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return Bytes(buffer);
}

QByteArray ChartSvg(const ChartModel& model, const QSize& size, const QFont& font,
                    const QString& title) {
  if (size.isEmpty()) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(96);
  svg.setTitle(title);
  svg.setDescription(Q(model.axisTitle));
  {
    QPainter painter(&svg);
    PaintGearChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, font);
  }
  return Bytes(buffer);
}

QByteArray ChartPdf(const ChartModel& model, const QFont& font, const QString& title) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Zapfel"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    QPainter painter(&pdf);
    const QRectF paper = pdf.pageLayout().paintRectPixels(pdf.resolution()).toRectF();
    // Screen pixels on the paper, as the window shows them.
    const qreal toPaper = pdf.resolution() / 96.0;
    painter.scale(toPaper, toPaper);
    const qreal width = paper.width() / toPaper;
    const qreal height = paper.height() / toPaper;
    const Metrics m(font);
    const qreal titleHeight = TitleHeight(m) + m.em * 0.5;
    painter.setFont(TitleFont(m));
    painter.setPen(kTextColor);
    painter.drawText(QRectF(0, 0, width, titleHeight), Qt::AlignLeft | Qt::AlignTop, title);
    // The chart fills the rest, scaled down when it is taller.
    const qreal room = height - titleHeight;
    qreal shrink = 1;
    for (int round = 0; round < 8; ++round) {
      const qreal needed = ChartHeight(model, width / shrink, font) * shrink;
      if (needed <= room) break;
      shrink = std::min(shrink * 0.98, shrink * room / needed);
    }
    painter.translate(0, titleHeight);
    painter.scale(shrink, shrink);
    // A short chart spreads its rows over the page.
    const qreal chartWidth = width / shrink;
    const qreal chartHeight = std::max(ChartHeight(model, chartWidth, font), room / shrink);
    PaintGearChart(painter, QRectF(0, 0, chartWidth, chartHeight), model, font);
  }
  return Bytes(buffer);
}

QByteArray SequenceCsv(const ChartModel& model) {
  if (model.setups.empty()) return {};
  return QByteArray::fromStdString(CommaSeparated(SequenceRows(model, model.setups[0])));
}

}  // namespace zapfel::chart

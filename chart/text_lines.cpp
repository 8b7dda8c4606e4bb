#include "chart/text_lines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <list>
#include <memory>
#include <unordered_map>

namespace zapfel::chart {

namespace {

// A line laid out as drawText lays it out: its own text engine with the
// painter's direction (from the text itself when automatic) and no alignment
// of its own, an unbounded line width, the line at the top of the box.
struct LaidOutLine {
  std::unique_ptr<QTextLayout> layout;
  qreal width = 0;   // the line's natural width
  qreal height = 0;  // its ascent and descent
};

// The lines of one font at one resolution (0 for the widths of a font
// bound to no device) in one direction, and their widths.
struct FontLines {
  QFont font;
  int dpi = 0;
  Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
  std::unordered_map<QString, LaidOutLine> lines;
  std::unordered_map<QString, qreal> advances;
};

std::list<FontLines>& Cache() {
  thread_local std::list<FontLines> cache;
  return cache;
}

int CountLines() {
  int count = 0;
  for (const FontLines& font : Cache()) {
    count += static_cast<int>(font.lines.size() + font.advances.size());
  }
  return count;
}

// The entry of `font` at `dpi`, made when there is none; the whole cache
// starts afresh when it is full.
FontLines& EntryOf(const QFont& font, int dpi,
                   Qt::LayoutDirection direction = Qt::LayoutDirectionAuto) {
  std::list<FontLines>& cache = Cache();
  if (CountLines() >= kMaxLaidOutLines) cache.clear();
  for (FontLines& candidate : cache) {
    if (candidate.dpi == dpi && candidate.direction == direction && candidate.font == font) {
      return candidate;
    }
  }
  FontLines& entry = cache.emplace_back();
  entry.font = font;
  entry.dpi = dpi;
  entry.direction = direction;
  return entry;
}

LaidOutLine LayOutLine(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
  LaidOutLine line;
  line.layout = std::make_unique<QTextLayout>(text, font);
  QTextOption option = line.layout->textOption();
  option.setTextDirection(direction);
  option.setAlignment(Qt::AlignLeft);
  line.layout->setTextOption(option);
  line.layout->setCacheEnabled(true);
  line.layout->beginLayout();
  QTextLine first = line.layout->createLine();
  first.setLineWidth(0x01000000);
  first.setPosition(QPointF(0, 0));
  line.layout->endLayout();
  line.width = first.naturalTextWidth();
  line.height = first.ascent() + first.descent();
  return line;
}

const LaidOutLine& LineOf(const QString& text, const QFont& font, int dpi,
                          Qt::LayoutDirection direction) {
  std::unordered_map<QString, LaidOutLine>& lines = EntryOf(font, dpi, direction).lines;
  if (const auto found = lines.find(text); found != lines.end()) return found->second;
  return lines.emplace(text, LayOutLine(text, font, direction)).first->second;
}

// What the cache draws as drawText would: one line, no mnemonics, tabs or
// length variants, left or centred across, top or centred down, not right to
// left, on pixels.
bool Cacheable(const QPainter& painter, int flags, const QString& text) {
  constexpr int kAcross = Qt::AlignLeft | Qt::AlignHCenter;
  constexpr int kDown = Qt::AlignTop | Qt::AlignVCenter;
  if ((flags & ~(kAcross | kDown)) != 0) return false;
  if (painter.layoutDirection() == Qt::RightToLeft) return false;
  const QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  for (const QChar c : text) {
    if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'\x9c' || c == QChar::LineSeparator) {
      return false;
    }
  }
  return true;
}

}  // namespace

void DrawTextLine(QPainter& painter, const QRectF& box, int flags, const QString& text) {
  if (!Cacheable(painter, flags, text)) {
    painter.drawText(box, flags, text);
    return;
  }
  // drawText draws nothing for these.
  if (text.isEmpty() || painter.pen().style() == Qt::NoPen || box.isEmpty()) return;
  const LaidOutLine& line =
      LineOf(text, painter.font(), painter.device()->logicalDpiY(), painter.layoutDirection());
  const qreal down = (flags & Qt::AlignVCenter) ? (box.height() - line.height) / 2 : 0;
  const qreal across = (flags & Qt::AlignHCenter) ? (box.width() - line.width) / 2 : 0;
  const QRectF bounds(box.x() + across, box.y() + down, line.width, line.height);
  const bool clip = !box.contains(bounds);
  if (clip) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
  }
  const QTextLine first = line.layout->lineAt(0);
  const qreal start =
      (flags & Qt::AlignHCenter) ? (box.width() - first.horizontalAdvance()) / 2 : 0;
  first.draw(&painter, QPointF(box.x() + start, box.y() + down));
  if (clip) painter.restore();
}

qreal TextAdvance(const QFont& font, const QString& text) {
  std::unordered_map<QString, qreal>& advances = EntryOf(font, 0).advances;
  if (const auto found = advances.find(text); found != advances.end()) return found->second;
  const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
  advances.emplace(text, advance);
  return advance;
}

QString ElidedText(const QFont& font, const QString& text, qreal width) {
  // Clear of the rounding to 1/64 of a unit that elidedText compares in.
  constexpr qreal kClear = 1.0 / 32;
  if (TextAdvance(font, text) <= width - kClear) return text;
  return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

int LaidOutLineCount() { return CountLines(); }

}  // namespace zapfel::chart

// One line of text in a box, drawn as QPainter::drawText draws it, but laid
// out (itemized and shaped) once per text and font rather than on every
// paint: the chart draws the same few hundred labels on each repaint, and
// laying them out again was most of its cost. Inside chart/ only.
#pragma once

#include <QRectF>
#include <QString>

class QFont;
class QPainter;

namespace zapfel::chart {

// Draws `text` into `box` in the painter's font and pen, aligned by `flags`,
// with the very pixels of painter.drawText(box, flags, text). On a raster
// painter (the window, a PNG) a single line aligned left or centred, at the
// top or centred, comes from the cache of laid-out lines; anything else is
// handed to drawText.
void DrawTextLine(QPainter& painter, const QRectF& box, int flags, const QString& text);

// The width of `text` in `font`, as QFontMetricsF(font).horizontalAdvance
// gives it, measured once per text and font.
qreal TextAdvance(const QFont& font, const QString& text);

// `text` elided at its right end to `width` in `font`, as
// QFontMetricsF::elidedText gives it; a text that fits is measured once.
QString ElidedText(const QFont& font, const QString& text, qreal width);

// The laid-out lines and widths kept at most; beyond it the cache starts afresh. A
// chart has some hundred texts in three fonts; the bound only keeps a long
// run of changing fonts or texts from growing it without end.
inline constexpr int kMaxLaidOutLines = 4096;

// The number of laid-out lines and widths kept now, for tests.
int LaidOutLineCount();

}  // namespace zapfel::chart

/*
 * Paints one-pixel frames as four filled strips. Later strips cover earlier ones, so the fill
 * order settles the shared corners.
 */
#include "controls/bevel.h"

#include <QColor>
#include <QPainter>
#include <QRect>

namespace zapfel::controls {

void Bevel(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight,
           TopRightPixel corner) {
  // With top 0 and height 10, bottom() is 9: the right strip covers rows 0 to 9, or 1 to 9.
  const int rightTop = corner == TopRightPixel::OfTopEdge ? r.top() + 1 : r.top();
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
  painter.fillRect(QRect(r.right(), rightTop, 1, r.bottom() - rightTop + 1), bottomRight);
}

void Outline(QPainter& painter, const QRect& r, const QColor& colour) {
  Bevel(painter, r, colour, colour);
}

}  // namespace zapfel::controls

// The classic desktop's bevels: the one-pixel edges of frames, panels, the
// status bar and the grids' sunken border, lit from the top left.
#pragma once

class QColor;
class QPainter;
class QRect;

namespace zapfel::controls {

// Which edge the top-right pixel belongs to, where the top edge (in the top
// left colour) meets the right edge (in the bottom right colour). The bottom
// left pixel always belongs to the bottom edge.
enum class TopRightPixel { OfRightEdge, OfTopEdge };

// The edges of `r`, one pixel wide: top and left in `topLeft`, bottom and
// right in `bottomRight`. They are filled as whole pixels of the layout: on a
// screen scaled by a whole factor each is that many device pixels wide, on
// one scaled by a fraction one or two, never a blur across three.
void Bevel(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight,
           TopRightPixel corner = TopRightPixel::OfRightEdge);

// The edges of `r`, one pixel wide, in one colour.
void Outline(QPainter& painter, const QRect& r, const QColor& colour);

}  // namespace zapfel::controls

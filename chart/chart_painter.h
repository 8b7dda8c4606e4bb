// The gear chart on any QPainter: the overview window, the chart files and
// the printed page all draw it with these routines, so they show the same
// picture. Qt Gui only, no widgets.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

#include "core/gear_chart.h"

class QPainter;

namespace zapfel::chart {

// Each set-up of a chart has a colour and a mark shape of its own, so that a
// grey print still tells them apart: there are this many of each.
inline constexpr int kSetupStyles = 4;
static_assert(1 + kMaxComparedSetups <= kSetupStyles,
              "the main set-up and every compared one need a colour and a mark shape");

// The shapes of the marks, set-up 0 (the main window's) first.
enum class MarkShape { Circle, Square, Triangle, Diamond };

MarkShape MarkShapeOf(int setup);

// The colour of set-up `setup` (0 the main window's, then the compared ones).
QColor SetupColor(int setup);

// The height the chart needs at `width` in `font` (logical units): the axis,
// one row per chainring of every complete set-up, the legend.
qreal ChartHeight(const ChartModel& model, qreal width, const QFont& font);

// Paints the chart into `area` (the painter's logical units; the device may
// have any resolution): a white background; the logarithmic axis with its
// ticks, tick labels and title; one row per chainring of each complete
// set-up, labelled with its teeth, in the set-up's colour; one mark per gear
// at its position, labelled with the sprocket's teeth; near-duplicates
// ringed, crossed gears hollow; the speed bands; a legend naming each set-up.
// An area taller than the chart needs spreads the rows (up to twice their
// height). Without a complete set-up it says what is missing instead.
// With `exposed` (in the painter's units), the part of the area that is to be
// seen, such as a window's exposed part, the rows that lie wholly outside it
// are left out; what is seen is the same.
void PaintGearChart(QPainter& painter, const QRectF& area, const ChartModel& model,
                    const QFont& font, const QRectF& exposed = QRectF());

}  // namespace zapfel::chart

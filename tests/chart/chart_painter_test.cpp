// The gear chart as pictures: its height, what a painted image shows at
// factor 1 and 2, where a gear's mark lands, the set-ups' colours and marks.
#include "chart/chart_painter.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <set>

#include "chart_examples.h"

namespace zapfel::test {
namespace {

using chart::ChartHeight;
using chart::SetupColor;

QFont Font(int pixels = 12) { return ChartFont(pixels); }

// Pixels of exactly `color` in `image`.
int CountColor(const QImage& image, const QColor& color) {
  const QRgb want = color.rgb();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) count += (line[x] | 0xff000000) == want;
  }
  return count;
}

int NonWhite(const QImage& image) {
  return image.width() * image.height() - CountColor(image, Qt::white);
}

// The chart painted on white into an image of `size` logical pixels at
// `scale` device pixels each, as the window paints it on a screen of that
// factor.
QImage Painted(const ChartModel& model, const QSize& size, qreal scale, const QFont& font) {
  QImage image(QSize(static_cast<int>(std::ceil(size.width() * scale)),
                     static_cast<int>(std::ceil(size.height() * scale))),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  chart::PaintGearChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, font);
  return image;
}

// The longest run of pixels of exactly `color` along one row of `image`,
// within the columns from .. to (inclusive): its row, first and last column;
// length 0 when there is none.
struct ColorRun {
  int y = 0, first = 0, last = -1;
  int Length() const { return last - first + 1; }
};

ColorRun LongestRun(const QImage& image, const QColor& color, int from, int to) {
  ColorRun longest;
  for (int y = 0; y < image.height(); ++y) {
    int start = -1;
    for (int x = std::max(from, 0); x <= std::min(to, image.width() - 1); ++x) {
      if (QColor(image.pixel(x, y)).rgb() == color.rgb()) {
        if (start < 0) start = x;
        if (x - start + 1 > longest.Length()) longest = {y, start, x};
      } else {
        start = -1;
      }
    }
  }
  return longest;
}

// WCAG's relative luminance and contrast of two colours.
double Luminance(const QColor& c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

TEST(SetupColor, ReadableOnWhiteAndApart) {
  std::set<QRgb> seen;
  for (int i = 0; i <= kMaxComparedSetups; ++i) {
    SCOPED_TRACE(i);
    const QColor color = SetupColor(i);
    // Small text needs 4.5:1 against its background.
    EXPECT_GE(1.05 / (Luminance(color) + 0.05), 4.5);
    EXPECT_TRUE(seen.insert(color.rgb()).second) << "two set-ups share a colour";
    // Apart in hue too, not only in lightness.
    for (int j = 0; j < i; ++j) {
      const int d = std::abs(color.hslHue() - SetupColor(j).hslHue());
      EXPECT_GE(std::min(d, 360 - d), 40) << "set-ups " << j << " and " << i;
    }
  }
}

TEST(ChartHeight, GrowsWithTheRowsAndTheFont) {
  const struct {
    const char* name;
    ChartModel smaller, larger;
    int smallerFont, largerFont;
  } cases[] = {
      {"a compared set-up adds its rows", HandModel({kRoad}), HandModel({kRoad, kTrekking}), 12,
       12},
      {"the speed bands add lanes", HandModel({kRoad}), HandModel({kRoad}, true), 12, 12},
      {"a larger font", HandModel({kRoad}), HandModel({kRoad}), 12, 16},
      {"an incomplete set-up draws only its reason", HandModel({{"leer", {}, {}, "keine Zapfel"}}),
       HandModel({kRoad}), 12, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(ChartHeight(c.smaller, 800, Font(c.smallerFont)),
              ChartHeight(c.larger, 800, Font(c.largerFont)));
  }
}

TEST(PaintGearChart, ShowsEachSetupInItsOwnColourAtEveryScale) {
  const ChartModel model = HandModel({kRoad, kTrekking, kOld});
  const QSize size(700, int(ChartHeight(model, 700, Font())));
  for (const qreal scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    const QImage image = Painted(model, size, scale, Font());
    EXPECT_GT(NonWhite(image), image.width() * image.height() / 50) << "next to blank";
    // Each set-up's marks and labels in its own, unblended colour.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GT(CountColor(image, SetupColor(i)), 40 * scale * scale) << "set-up " << i;
    }
    EXPECT_EQ(CountColor(image, SetupColor(3)), 0);
  }
}

// The axis and grid lines cover whole device pixels: somewhere a full line
// of pixels runs in the axis' own colour, not blurred over two rows.
TEST(PaintGearChart, LinesAreSharpAtFactorOneAndTwo) {
  const ChartModel model = HandModel({kRoad});
  const QSize size(600, int(ChartHeight(model, 600, Font())));
  for (const qreal scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const QImage image = Painted(model, size, scale, Font());
    const QRgb axis = qRgb(0x33, 0x33, 0x33);
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
      int run = 0;
      for (int x = 0; x < image.width(); ++x) {
        run = (image.pixel(x, y) == axis) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    EXPECT_GT(longest, image.width() / 2);
  }
}

TEST(PaintGearChart, WithoutACompleteSetupShowsNoMarks) {
  const ChartModel model = HandModel({{"halb.zpf", {}, {}, "keine Zapfel"}});
  ASSERT_FALSE(model.AnyComplete());
  const QSize size(500, int(ChartHeight(model, 500, Font())));
  const QImage image = Painted(model, size, 1, Font());
  EXPECT_GT(NonWhite(image), 50) << "the reason is written";
  EXPECT_EQ(CountColor(image, SetupColor(0)), 0) << "no marks";
}

// The window paints into a widget of any height: the chart stays inside the
// area it is given, the rest of the device untouched.
TEST(PaintGearChart, StaysInsideItsArea) {
  const ChartModel model = HandModel({kRoad, kFourRings}, true);
  const QColor outside(0x12, 0x34, 0x56);
  for (const qreal height : {120.0, 400.0, 1200.0}) {
    SCOPED_TRACE(height);
    QImage image(800, 1400, QImage::Format_RGB32);
    image.fill(outside);
    const QRectF area(50, 60, 700, height);
    {
      QPainter painter(&image);
      chart::PaintGearChart(painter, area, model, Font());
    }
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (!area.contains(QPointF(x + 0.5, y + 0.5))) {
          ASSERT_EQ(QColor(image.pixel(x, y)), outside) << x << "," << y;
        } else {
          painted += image.pixel(x, y) != QColor(Qt::white).rgb();
        }
      }
    }
    EXPECT_GT(painted, 500);
  }
}

// A single gear at `position` along the axis: its mark, in its set-up's
// colour, is centred where the axis line puts that position, from the line's
// left end (0) to its right end (1).
TEST(PaintGearChart, PutsAGearsMarkAtItsPositionOnTheAxis) {
  for (const double position : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    SCOPED_TRACE(position);
    ChartModel model = HandModel({});
    model.ticks.clear();  // no grid lines or tick marks to cross the mark
    ChartSetup setup;
    setup.complete = true;  // and nameless: no legend text in its colour
    setup.chainrings = {1};
    setup.sprockets = {1};
    setup.rows = {{"1", 1, 0, 0}};
    ChartGear gear;
    gear.chainring = gear.sprocket = 1;
    gear.chainringTeeth = gear.sprocketTeeth = 1;
    gear.markLabel = "1";  // whose strokes are thin
    gear.position = gear.highPosition = position;
    setup.gears = {gear};
    model.setups = {setup};
    const QSize size(600, int(ChartHeight(model, 600, ChartFont())));
    const QImage image = Painted(model, size, 1, ChartFont());

    const ColorRun axis = LongestRun(image, QColor(0x33, 0x33, 0x33), 0, image.width() - 1);
    ASSERT_GT(axis.Length(), image.width() / 2) << "no axis line";
    const double left = axis.first, right = axis.last + 1;  // the line's ends
    // Along the axis only: the row's label and the legend lie left of it.
    const ColorRun mark = LongestRun(image, SetupColor(0), axis.first - 8, axis.last + 8);
    ASSERT_GE(mark.Length(), 6) << "no mark";
    EXPECT_LT(mark.y, axis.y) << "the mark lies above the axis";
    const double centre = (mark.first + mark.last + 1) / 2.0;
    EXPECT_NEAR(centre, left + position * (right - left), 1.5);
  }
}

// A model of one nameless set-up (no legend text in its colour) without
// ticks (no grid lines or tick marks to cross its marks), with these rows
// and gears.
ChartModel BareModel(const std::vector<ChartRow>& rows, const std::vector<ChartGear>& gears) {
  ChartModel model = HandModel({});
  model.ticks.clear();
  ChartSetup setup;
  setup.complete = true;
  setup.chainrings = {1};
  setup.sprockets = {1};
  setup.rows = rows;
  setup.gears = gears;
  model.setups = {setup};
  return model;
}

ChartGear GearAt(int row, double position, double highPosition = -1) {
  ChartGear gear;
  gear.chainring = gear.sprocket = 1;
  gear.row = row;
  gear.position = position;
  gear.range = highPosition >= 0;
  gear.highPosition = gear.range ? highPosition : position;
  return gear;
}

// The axis line's run of pixels: from its left end (position 0) to its right
// end (position 1).
ColorRun AxisLine(const QImage& image) {
  return LongestRun(image, QColor(0x33, 0x33, 0x33), 0, image.width() - 1);
}

double AxisX(const ColorRun& axis, double position) {
  return axis.first + position * (axis.last + 1 - axis.first);
}

// A stepless range is one bar in its set-up's colour from its low end to its
// high end, on its row above the axis.
TEST(PaintGearChart, DrawsAStepLessRangeAsOneBarFromEndToEnd) {
  const struct { double low, high; } cases[] = {{0.2, 0.7}, {0.0, 1.0}, {0.45, 0.55}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.low);
    const ChartModel model = BareModel({{"44 × 22", 1, 0, 0}}, {GearAt(0, c.low, c.high)});
    const QSize size(600, int(ChartHeight(model, 600, ChartFont())));
    const QImage image = Painted(model, size, 1, ChartFont());
    const ColorRun axis = AxisLine(image);
    ASSERT_GT(axis.Length(), image.width() / 2) << "no axis line";
    const ColorRun bar = LongestRun(image, SetupColor(0), axis.first - 8, axis.last + 8);
    EXPECT_LT(bar.y, axis.y);
    EXPECT_NEAR(bar.first, AxisX(axis, c.low), 2);
    EXPECT_NEAR(bar.last + 1, AxisX(axis, c.high), 2);
  }
}

// Each gear is drawn on the row the model gives it, not by its chainring:
// the gears of one chainring with two hub gears lie on two rows.
TEST(PaintGearChart, PutsEachGearOnItsOwnRow) {
  const ChartModel model = BareModel({{"50 · Nabe 1", 1, 0, 1}, {"50 · Nabe 2", 1, 0, 2}},
                                     {GearAt(0, 0.25), GearAt(1, 0.75), GearAt(1, 0.5, 0.6)});
  const QSize size(600, int(ChartHeight(model, 600, ChartFont())));
  EXPECT_GT(size.height(),
            ChartHeight(BareModel({{"50", 1, 0, 0}}, {GearAt(0, 0.25)}), 600, ChartFont()))
      << "the second row takes room";
  const QImage image = Painted(model, size, 1, ChartFont());
  const ColorRun axis = AxisLine(image);
  ASSERT_GT(axis.Length(), image.width() / 2) << "no axis line";
  const auto markAt = [&](double position) {
    const int x = static_cast<int>(AxisX(axis, position));
    return LongestRun(image, SetupColor(0), x - 8, x + 8);
  };
  const ColorRun first = markAt(0.25), second = markAt(0.75), bar = markAt(0.55);
  ASSERT_GE(first.Length(), 6) << "no mark";
  ASSERT_GE(second.Length(), 6) << "no mark";
  EXPECT_GT(second.y, first.y + 10) << "the second row's mark lies below the first's";
  EXPECT_LT(second.y, axis.y);
  EXPECT_NEAR((first.first + first.last + 1) / 2.0, AxisX(axis, 0.25), 1.5);
  EXPECT_NEAR((second.first + second.last + 1) / 2.0, AxisX(axis, 0.75), 1.5);
  // A range on the second row lies on that row's line too.
  EXPECT_NEAR(bar.y, second.y, 3);
}

// A window paints only the part of a tall chart that its scroll area shows:
// that part looks as it does in the whole chart, at factor 1 and 2, with
// speed bands and at any cut through a row.
TEST(PaintGearChart, PaintsAnExposedPartAsTheWholeChartShowsIt) {
  for (const bool bands : {false, true}) {
    const ChartModel model = HandModel({kFourRings, kTrekking, kRoad, kOld}, bands);
    const QSize size(500, int(ChartHeight(model, 500, ChartFont())));
    for (const qreal scale : {1.0, 2.0}) {
      const QImage whole = Painted(model, size, scale, ChartFont());
      for (const QRect exposed :
           {QRect(0, 0, 500, 90), QRect(0, 137, 500, 61),
            QRect(40, size.height() / 2 - 13, 300, 40), QRect(0, size.height() - 70, 500, 70)}) {
        SCOPED_TRACE(std::to_string(exposed.y()) + (bands ? " with bands" : "") + " at " +
                     std::to_string(scale));
        QImage part(whole.size(), QImage::Format_RGB32);
        part.setDevicePixelRatio(scale);
        part.fill(Qt::white);
        {
          QPainter painter(&part);
          painter.setClipRect(exposed);  // as a paint event's region
          chart::PaintGearChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, ChartFont(),
                                QRectF(exposed));
        }
        const QRect pixels(QPoint(exposed.topLeft() * scale), QSize(exposed.size() * scale));
        EXPECT_EQ(part.copy(pixels), whole.copy(pixels));
      }
    }
  }
}

TEST(MarkShapeOf, GivesEachSetupOfAComparisonItsOwnShape) {
  std::set<chart::MarkShape> shapes;
  for (int setup = 0; setup <= kMaxComparedSetups; ++setup)
    shapes.insert(chart::MarkShapeOf(setup));
  EXPECT_EQ(shapes.size(), std::size_t{kMaxComparedSetups + 1});
}

}  // namespace
}  // namespace zapfel::test

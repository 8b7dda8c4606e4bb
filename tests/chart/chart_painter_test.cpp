// The gear chart as pictures: its height, what a rendered image shows at
// factor 1 and 2, the set-ups' colours, and the printed page.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <set>

#include "chart/gear_chart_painter.h"
#include "chart_examples.h"

namespace zapfel::test {
namespace {

using chart::ChartHeight;
using chart::ChartPng;
using chart::SetupColor;

QFont Font(int pixels = 12) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  return font;
}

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

QImage Decoded(const QByteArray& png) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(png, "PNG"));
  return image.convertToFormat(QImage::Format_RGB32);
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

TEST(ChartPng, HasItsSizeAtEveryScaleAndShowsEachSetup) {
  const ChartModel model = HandModel({kRoad, kTrekking, kOld});
  const QSize size(700, int(ChartHeight(model, 700, Font())));
  for (const qreal scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    const QImage image = Decoded(ChartPng(model, size, scale, Font()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(),
              QSize(std::ceil(size.width() * scale), std::ceil(size.height() * scale)));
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
TEST(ChartPng, LinesAreSharpAtFactorOneAndTwo) {
  const ChartModel model = HandModel({kRoad});
  const QSize size(600, int(ChartHeight(model, 600, Font())));
  for (const qreal scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const QImage image = Decoded(ChartPng(model, size, scale, Font()));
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
  const QImage image = Decoded(ChartPng(model, size, 1, Font()));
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

}  // namespace
}  // namespace zapfel::test

// The overview's chart as a widget: as tall as the chart needs at its width,
// a picture that Tab reaches, with a frame only where the keyboard is.
#include "window/chart_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "chart/chart_painter.h"
#include "controls/fonts.h"
#include "gear_examples.h"

namespace zapfel::test {
namespace {

ChartModel ModelOf(const std::vector<GearDataSet>& setups) {
  std::vector<ChartInput> inputs;
  for (const GearDataSet& data : setups) {
    inputs.push_back(MainWindowInput(data, WheelSizeKind::Radius, kDisplayModeAfterLoad, "Rad"));
  }
  return ComputeGearChart(inputs, ChartOptions{});
}

TEST(ChartView, IsAsTallAsTheChartNeedsAtItsWidth) {
  const ChartModel one = ModelOf({Lists({52}, {12, 14, 16})});
  const ChartModel three = ModelOf({Lists({52, 42, 30}, {12, 14, 16})});
  for (const ChartModel* model : {&one, &three}) {
    window::ChartView view(*model);
    view.setFont(controls::SansSerifFont(controls::kWindowFontPixels));
    ASSERT_TRUE(view.hasHeightForWidth());
    for (int width : {240, 640, 1000}) {
      EXPECT_EQ(view.heightForWidth(width),
                static_cast<int>(std::ceil(chart::ChartHeight(*model, width, view.font()))))
          << width;
    }
    EXPECT_EQ(view.sizeHint().height(), view.heightForWidth(view.sizeHint().width()));
  }
  // A row per chainring: three chainrings need more room than one.
  window::ChartView oneView(one);
  window::ChartView threeView(three);
  EXPECT_GT(threeView.heightForWidth(640), oneView.heightForWidth(640));
}

// The heights the view has measured hold until its model or its font
// changes; then they are measured anew.
TEST(ChartView, MeasuresAnewWhenItsModelOrFontChanges) {
  ChartModel model = ModelOf({Lists({52}, {12, 14, 16})});
  window::ChartView view(model);
  view.setFont(controls::SansSerifFont(controls::kWindowFontPixels));
  const auto needs = [&](int width) {
    return static_cast<int>(std::ceil(chart::ChartHeight(model, width, view.font())));
  };
  const int one = view.heightForWidth(640);
  EXPECT_EQ(one, needs(640));

  model = ModelOf({Lists({52, 42, 30}, {12, 14, 16})});
  view.ModelChanged();
  EXPECT_EQ(view.heightForWidth(640), needs(640));
  EXPECT_GT(view.heightForWidth(640), one);
  for (int width : {240, 300, 400, 500, 640, 1000})
    EXPECT_EQ(view.heightForWidth(width), needs(width));

  const int small = view.heightForWidth(640);
  view.setFont(controls::SansSerifFont(2 * controls::kWindowFontPixels));
  EXPECT_EQ(view.heightForWidth(640), needs(640));
  EXPECT_GT(view.heightForWidth(640), small);
}

TEST(ChartView, IsAPictureThatTabReaches) {
  const ChartModel model = ModelOf({Lists({52, 39}, {12, 13, 14})});
  window::ChartView view(model);
  view.setAccessibleName(QStringLiteral("Diagramm"));
  EXPECT_TRUE(view.focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(view.focusPolicy() & Qt::ClickFocus);
  QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->role(), QAccessible::Graphic);
  EXPECT_EQ(picture->text(QAccessible::Name), "Diagramm");
}

// The dotted frame inside the edge shows where the keyboard is, and goes
// with the focus.
TEST(ChartView, FramesItselfWhileItHasTheFocus) {
  const ChartModel model = ModelOf({Lists({52, 39}, {12, 13, 14})});
  QWidget window;
  QLineEdit other(&window);
  window::ChartView view(model, &window);
  view.setGeometry(0, 30, 400, view.heightForWidth(400));
  window.resize(400, 30 + view.height());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const auto framePixels = [&view] {
    const QImage image = view.grab().toImage();
    const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
    int count = 0;
    for (int x = 1; x < view.width() - 1; ++x) {
      if (image.pixel(x, 1) == highlight) ++count;
    }
    return count;
  };
  other.setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(framePixels(), 0);
  view.setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_GT(framePixels(), view.width() / 4);
  other.setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(framePixels(), 0);
}

}  // namespace
}  // namespace zapfel::test

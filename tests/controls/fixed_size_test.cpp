// A window of fixed size asked to be maximized or shown full screen, from its
// own title bar (a request on its window) or by the desktop (its state): it
// ends in its normal state at its size, and fixed again.
#include "controls/fixed_size.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace zapfel::test {
namespace {

TEST(FixedSizeTest, MaximizeAndFullScreenRequestsEndAtTheFixedSize) {
  const QSize size(300, 200);
  const struct {
    const char* what;
    std::function<void(QWidget&)> request;
  } cases[] = {
      {"maximize on the window",
       [](QWidget& w) { w.windowHandle()->setWindowStates(Qt::WindowMaximized); }},
      {"full screen on the window",
       [](QWidget& w) { w.windowHandle()->setWindowStates(Qt::WindowFullScreen); }},
      {"maximize on the widget", [](QWidget& w) { w.setWindowState(Qt::WindowMaximized); }},
      {"full screen on the widget", [](QWidget& w) { w.showFullScreen(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    auto* edit = new QLineEdit(&window);
    controls::HoldFixedSize(&window, size);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.minimumSize(), size);
    EXPECT_EQ(window.maximumSize(), size);

    c.request(window);
    const bool settled = QTest::qWaitFor(
        [&] {
          return window.windowHandle()->windowStates() == Qt::WindowNoState &&
                 window.size() == size && window.maximumSize() == size;
        },
        5000);
    EXPECT_TRUE(settled) << "states " << int(window.windowHandle()->windowStates()) << ", size "
                         << window.width() << "x" << window.height() << ", maximum "
                         << window.maximumWidth() << "x" << window.maximumHeight();
    EXPECT_EQ(window.minimumSize(), size);
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);

    // Keys still reach the window.
    window.activateWindow();
    edit->setFocus();
    QTest::keyClicks(edit, "52");
    EXPECT_EQ(edit->text(), "52");
  }
}

// A desktop that keeps every window full screen (a kiosk) sets the state again
// as soon as the window leaves it: the window gives in, and does not go on
// asking.
TEST(FixedSizeTest, ADesktopThatInsistsOnFullScreenIsAskedOnce) {
  QWidget window;
  controls::HoldFixedSize(&window, QSize(300, 200));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWindow* handle = window.windowHandle();
  int leftFullScreen = 0;
  QObject::connect(handle, &QWindow::windowStateChanged, handle, [&](Qt::WindowState state) {
    if (state == Qt::WindowNoState) {
      ++leftFullScreen;
      QTimer::singleShot(0, handle, [handle] { handle->setWindowStates(Qt::WindowFullScreen); });
    }
  });
  handle->setWindowStates(Qt::WindowFullScreen);
  QTest::qWait(1500);
  const int first = leftFullScreen;
  EXPECT_GE(first, 1);
  QTest::qWait(1500);
  EXPECT_EQ(leftFullScreen, first) << "the window goes on leaving full screen";
  EXPECT_EQ(handle->windowStates(), Qt::WindowFullScreen);
}

}  // namespace
}  // namespace zapfel::test

#include "controls/fixed_size.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zapfel::controls {

namespace {

// The states in which the desktop makes the window larger than its size.
constexpr Qt::WindowStates kMaximizedOrFullScreen = Qt::WindowMaximized | Qt::WindowFullScreen;
constexpr int kTries = 3;

// Lives as a child of the window it holds.
class SizeHolder : public QObject {
 public:
  SizeHolder(QWidget* window, QSize size) : QObject(window), window_(window), size_(size) {
    window->setFixedSize(size);
    window->installEventFilter(this);
    settle_.setSingleShot(true);
    settle_.setInterval(1000);
    QObject::connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
    if (window->windowHandle()) Watch();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::Show:
          Watch();
          break;
        case QEvent::WindowStateChange:
          StateChanged(window_->windowState());
          break;
        case QEvent::Resize:
          if (released_ && window_->size() != size_) grown_ = true;
          // Back at its size after the desktop had made it larger: fixed again.
          if (grown_) FixAgainIfBack();
          break;
        default:
          break;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // The window's own state requests (its title bar's buttons among them)
  // are seen as they are made, before the desktop answers them.
  void Watch() {
    QWindow* handle = window_->windowHandle();
    if (!handle || handle == watched_) return;
    watched_ = handle;
    QObject::connect(handle, &QWindow::windowStateChanged, this,
                     [this](Qt::WindowState state) { StateChanged(state); });
  }

  bool Large() const {
    return (window_->windowState() & kMaximizedOrFullScreen) ||
           (watched_ && (watched_->windowStates() & kMaximizedOrFullScreen));
  }

  void FixAgainIfBack() {
    if (!released_ || Large() || window_->size() != size_) return;
    released_ = false;
    grown_ = false;
    settle_.stop();
    window_->setFixedSize(size_);
  }

  // The state has stayed as it is for a while.
  void Settled() {
    if (Large()) return;
    undone_ = 0;
    FixAgainIfBack();
  }

  void StateChanged(Qt::WindowStates state) {
    // Where the desktop answers a request later (a Wayland compositor), the
    // window must not be fixed again before that answer has come: a window
    // that never grew is fixed again only once its state has stayed normal
    // for a while.
    settle_.start();
    if (!(state & kMaximizedOrFullScreen)) return;
    // Full screen, the window may keep its size (the desktop centres it);
    // maximized, it must take the size it is given.
    if ((state & Qt::WindowMaximized) && !released_) {
      released_ = true;
      window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // A desktop that sets the state again at once (a kiosk keeps every
    // window full screen) keeps it after a few tries. (The first try may
    // come before the desktop has answered the request, when Qt still
    // counts the window as normal and sends nothing.)
    if (restorePending_ || undone_ >= kTries) return;
    restorePending_ = true;
    QTimer::singleShot(0, this, [this] {
      restorePending_ = false;
      ++undone_;
      // The widget may not have heard of a request made on its window.
      if (window_->windowState() & kMaximizedOrFullScreen) {
        window_->setWindowState(window_->windowState() & ~kMaximizedOrFullScreen);
      } else if (watched_ && (watched_->windowStates() & kMaximizedOrFullScreen)) {
        watched_->setWindowStates(watched_->windowStates() & ~kMaximizedOrFullScreen);
      }
    });
  }

  QWidget* window_;
  QSize size_;
  QPointer<QWindow> watched_;
  QTimer settle_;
  // Not fixed while the desktop has it maximized or full screen.
  bool released_ = false;
  // It has been given another size since.
  bool grown_ = false;
  bool restorePending_ = false;
  // How often the state was undone since it last stayed normal.
  int undone_ = 0;
};

}  // namespace

void HoldFixedSize(QWidget* window, QSize size) { new SizeHolder(window, size); }

}  // namespace zapfel::controls

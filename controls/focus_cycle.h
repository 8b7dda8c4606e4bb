// F6 and Shift+F6 lead the keyboard to controls that Tab does not reach and
// back, without changing the window's Tab order: F6 goes from wherever the
// focus is to the first of them, on through the others, and from the last
// back to the control it came from; Shift+F6 goes the other way round. Escape
// in one of them goes back to where the first F6 came from.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace zapfel::controls {

class FocusCycle : public QObject {
 public:
  // `stops` in their F6 order; `home` is where the way back leads when the
  // focus reached a stop by other means (a mouse click). A child of `window`.
  FocusCycle(QWidget* window, std::vector<QWidget*> stops, std::function<QWidget*()> home);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The stop that holds the widget, or -1.
  int StopOf(const QWidget* widget) const;
  void Step(QWidget* focus, bool forward);
  void Back();

  QWidget* window_;
  std::vector<QPointer<QWidget>> stops_;
  std::function<QWidget*()> home_;
  QPointer<QWidget> origin_;  // where the first F6 came from
};

}  // namespace zapfel::controls

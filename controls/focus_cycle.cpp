#include "controls/focus_cycle.h"

#include <QApplication>
#include <QKeyEvent>

namespace zapfel::controls {

FocusCycle::FocusCycle(QWidget* window, std::vector<QWidget*> stops, std::function<QWidget*()> home)
    : QObject(window), window_(window), home_(std::move(home)) {
  for (QWidget* stop : stops) stops_.emplace_back(stop);
  // Every key pressed in the window passes here first, whichever control has
  // the focus.
  qApp->installEventFilter(this);
}

int FocusCycle::StopOf(const QWidget* widget) const {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    for (size_t i = 0; i < stops_.size(); ++i) {
      if (stops_[i] == w) return static_cast<int>(i);
    }
    if (w->isWindow()) break;
  }
  return -1;
}

void FocusCycle::Step(QWidget* focus, bool forward) {
  const int count = static_cast<int>(stops_.size());
  int at = StopOf(focus);
  if (at < 0) {
    origin_ = focus;
    at = forward ? -1 : count;
  }
  for (int i = at + (forward ? 1 : -1); i >= 0 && i < count; i += forward ? 1 : -1) {
    QWidget* stop = stops_[static_cast<size_t>(i)];
    if (stop && stop->isVisible() && stop->isEnabled()) {
      stop->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  Back();  // past the last stop (or before the first): back to where it began
}

void FocusCycle::Back() {
  QWidget* target = origin_;
  origin_ = nullptr;
  // A part that is gone since (a grid's cell editor closes when the focus
  // leaves it) hands the way back to the control that holds it.
  while (target && !target->isWindow() &&
         (!target->isVisible() || target->focusPolicy() == Qt::NoFocus)) {
    target = target->parentWidget();
  }
  if (!target || target->isWindow() || !target->isEnabled() || StopOf(target) >= 0) {
    target = home_ ? home_() : nullptr;
  }
  if (target) target->setFocus(Qt::OtherFocusReason);
}

bool FocusCycle::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  QWidget* focus = QApplication::focusWidget();
  // Only the key's first receiver, the focused control, and only in the window.
  if (!focus || watched != focus || focus->window() != window_) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers modifiers =
      key->modifiers() &
      (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (key->key() == Qt::Key_F6 && (modifiers & ~Qt::ShiftModifier) == 0) {
    Step(focus, modifiers == Qt::NoModifier);
    return true;
  }
  if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && StopOf(focus) >= 0) {
    Back();
    return true;
  }
  return false;
}

}  // namespace zapfel::controls

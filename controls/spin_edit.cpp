#include "controls/spin_edit.h"

#include <QtWidgets/qdrawutil.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>

#include "controls/accessible_factory.h"
#include "controls/application.h"
#include "controls/cp1252_validator.h"
#include "controls/spin_edit_widget.h"
#include "core/number_forms.h"

namespace zapfel::controls {

namespace {

std::function<void()>& BeepHook() {
  static std::function<void()> beep;
  return beep;
}

// Characters that typing may put into the field.
bool IsAllowedTyped(QChar c) {
  if (c >= u'0' && c <= u'9') return true;
  if (c == u'+' || c == u'-') return true;
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && c == point.at(0);
}

// True when the line edit would insert the key's text: the same test the line
// edit makes (Ctrl and Ctrl+Shift never type; AltGr does).
bool TypesText(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const QChar c = text.at(0);
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                           Qt::AltModifier | Qt::MetaModifier);
  if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
    return false;
  }
  return c.isPrint() || c.category() == QChar::Other_PrivateUse || c.isSurrogate();
}

}  // namespace

// The text part: filters typed keys, steps on Up and Down, reports leaving.
class SpinLineEdit : public QLineEdit {
 public:
  SpinLineEdit(SpinEditWidget* spin) : QLineEdit(spin), spin_(spin) {
    setFrame(false);
    setValidator(new Cp1252Validator(this, Cp1252Validator::Controls::Allowed));
    // Every character comes as a key event, so the filter sees it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Up:
        event->accept();
        spin_->Step(+1);
        return;
      case Qt::Key_Down:
        event->accept();
        spin_->Step(-1);
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        event->accept();
        SpinEditWidget::Beep();
        return;
      default:
        break;
    }
    if (TypesText(event)) {
      const QString text = event->text();
      if (!std::all_of(text.begin(), text.end(), IsAllowedTyped)) {
        event->accept();
        SpinEditWidget::Beep();
        return;
      }
    }
    QLineEdit::keyPressEvent(event);
  }

  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // The window losing the activation (another program, a modal box) or a
    // popup menu opening does not move the focus away from the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
      return;
    }
    spin_->Left();
  }

 private:
  SpinEditWidget* spin_;
};

// One arrow button: a small raised button with a black triangle. It never
// takes the focus; pressing it puts the focus into the field.
class SpinArrowButton : public QAbstractButton {
 public:
  SpinArrowButton(SpinEditWidget* spin, int direction)
      : QAbstractButton(spin), spin_(spin), direction_(direction) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeat(true);
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(100);
    setAccessibleName(direction > 0 ? QStringLiteral("Auf") : QStringLiteral("Ab"));
    // A step on the press and on every repeat, none on the release.
    connect(this, &QAbstractButton::pressed, this, [this] { spin_->Step(direction_); });
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      QWidget* edit = spin_->LineEdit();
      if (!edit->hasFocus() && edit->isEnabled()) edit->setFocus(Qt::MouseFocusReason);
    }
    QAbstractButton::mousePressEvent(event);
  }

  bool event(QEvent* event) override {
    // A modal box (an error in a step) takes the mouse away: stop repeating,
    // or the held button would step on under the box.
    if (event->type() == QEvent::WindowDeactivate && isDown()) setDown(false);
    return QAbstractButton::event(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    const bool sunken = isDown();
    qDrawWinButton(&p, rect(), pal, sunken, &pal.brush(QPalette::Button));
    // A triangle five pixels wide and three high, moved by one pixel while pressed.
    const int shift = sunken ? 1 : 0;
    const int cx = width() / 2 + shift;
    const int top = (height() - 3) / 2 + shift;
    const QColor color = isEnabled() ? pal.color(QPalette::ButtonText)
                                     : pal.color(QPalette::Disabled, QPalette::ButtonText);
    for (int row = 0; row < 3; ++row) {
      const int half = direction_ > 0 ? row : 2 - row;
      p.fillRect(cx - half, top + row, 2 * half + 1, 1, color);
    }
  }

 private:
  SpinEditWidget* spin_;
  int direction_;
};

namespace {
// The spin edit as a screen reader meets it: a spin box whose value is the
// field's text; the field and the two arrow buttons are its children.
class SpinEditAccessible : public QAccessibleWidget {
 public:
  explicit SpinEditAccessible(SpinEditWidget* spin)
      : QAccessibleWidget(spin, QAccessible::SpinBox) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return static_cast<SpinEditWidget*>(widget())->LineEdit()->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* SpinEditFactory(const QString&, QObject* object) {
  if (auto* spin = dynamic_cast<SpinEditWidget*>(object)) return new SpinEditAccessible(spin);
  return nullptr;
}
}  // namespace

// --- SpinEditWidget ----------------------------------------------------------

SpinEditWidget::SpinEditWidget(SpinEdit* owner, QWidget* parent)
    : QWidget(parent),
      owner_(owner),
      edit_(new SpinLineEdit(this)),
      up_(new SpinArrowButton(this, +1)),
      down_(new SpinArrowButton(this, -1)) {
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(edit_);
  InstallAccessibleFactoryOnce(SpinEditFactory);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  connect(edit_, &QLineEdit::textEdited, this, [this] { Edited(); });
  PlaceChildren();
}

SpinEditWidget::~SpinEditWidget() {
  // The wrapper may outlive the widget (its parent went first).
  if (owner_) owner_->spin_ = nullptr;
  owner_ = nullptr;
  // The parts go while this widget is whole: a part that loses the focus as
  // the widgets are taken down must find nothing to call.
  delete edit_;
  delete up_;
  delete down_;
}

QLineEdit* SpinEditWidget::LineEdit() const { return edit_; }
QAbstractButton* SpinEditWidget::UpButton() const { return up_; }
QAbstractButton* SpinEditWidget::DownButton() const { return down_; }

void SpinEditWidget::SetBeep(std::function<void()> beep) { BeepHook() = std::move(beep); }

void SpinEditWidget::Beep() {
  if (BeepHook()) {
    BeepHook()();
  } else {
    QApplication::beep();
  }
}

void SpinEditWidget::Step(int direction) {
  if (owner_) owner_->UserStep(direction);
}

void SpinEditWidget::Left() {
  if (owner_) owner_->UserLeft();
}

void SpinEditWidget::Edited() {
  if (owner_) owner_->UserTextEdited();
}

void SpinEditWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  qDrawWinPanel(&p, rect(), pal, true, &pal.brush(QPalette::Base));
}

void SpinEditWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceChildren();
}

void SpinEditWidget::PlaceChildren() {
  const QRect inner = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
  const int buttonWidth = std::min(kButtonWidth, std::max(0, inner.width()));
  const int upHeight = inner.height() / 2;
  const int left = inner.right() + 1 - buttonWidth;
  edit_->setGeometry(inner.left(), inner.top(), std::max(0, left - inner.left()), inner.height());
  up_->setGeometry(left, inner.top(), buttonWidth, upHeight);
  down_->setGeometry(left, inner.top() + upHeight, buttonWidth, inner.height() - upHeight);
}

// --- SpinEdit ----------------------------------------------------------------

SpinEdit::SpinEdit(QWidget* parent, std::int32_t minValue, std::int32_t maxValue,
                   std::int32_t increment)
    : Control(new SpinEditWidget(this, parent)),
      spin_(static_cast<SpinEditWidget*>(widget_)),
      min_(minValue),
      max_(maxValue),
      increment_(increment) {}

SpinEdit::~SpinEdit() {
  if (spin_) spin_->owner_ = nullptr;
}

std::string SpinEdit::Text() const { return ToCp1252(spin_->edit_->text()); }

void SpinEdit::SetText(const std::string& text) {
  const QString shown = FromCp1252(text);
  QLineEdit* edit = spin_->edit_;
  if (shown == edit->text()) return;
  {
    const QSignalBlocker block(edit);
    edit->setText(shown);
  }
  RunNested(OnChange);
}

void SpinEdit::SetValue(std::int32_t value) {
  SetText(FormatWhole(std::clamp(value, min_, std::max(min_, max_))));
}

std::int32_t SpinEdit::Value() const {
  const ParseWholeResult read = ParseWhole(Text());
  return read.ok ? read.value : min_;
}

QLineEdit* SpinEdit::LineEdit() const { return spin_->edit_; }

QWidget* SpinEdit::FocusWidget() const { return spin_ ? spin_->edit_ : nullptr; }
QAbstractButton* SpinEdit::UpButton() const { return spin_->up_; }
QAbstractButton* SpinEdit::DownButton() const { return spin_->down_; }

void SpinEdit::UserStep(int direction) {
  Application::Instance().RunUserEvent([this, direction] {
    // Formed in 64 bits: a value near the 32-bit limits must not wrap around.
    const std::int64_t next =
        static_cast<std::int64_t>(Value()) + static_cast<std::int64_t>(direction) * increment_;
    const std::int64_t clamped =
        std::clamp<std::int64_t>(next, min_, std::max<std::int64_t>(min_, max_));
    SetValue(static_cast<std::int32_t>(clamped));
  });
}

void SpinEdit::UserLeft() {
  Application::Instance().RunUserEvent([this] {
    const ParseWholeResult read = ParseWhole(Text());
    if (!read.ok) return;  // an empty or unreadable text stays as it is
    if (read.value < min_) {
      SetValue(min_);
    } else if (read.value > max_) {
      SetValue(max_);
    }
  });
}

void SpinEdit::UserTextEdited() { Application::Instance().RunUserEvent(OnChange); }

}  // namespace zapfel::controls

// The simple controls of the window (edit field, combo box, radio group,
// label, picture, button, panel, status bar): each wraps one Qt widget, listens
// only to the widget's user signals and runs its handler through the guarded
// entry of Application, and writes from code with the widget's signals
// blocked, running the handler itself where the window's rules say so. The
// widgets that draw themselves or are described to screen readers in a way of
// their own are subclasses here, beside the control that makes them. The grid
// and the spin edit have files of their own.
#include "controls/controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "controls/accessible_factory.h"
#include "controls/accessible_text.h"
#include "controls/application.h"
#include "controls/bevel.h"
#include "controls/cp1252_validator.h"

namespace zapfel::controls {

namespace {

// A picture of width x height pixels at the screen's device pixel ratio: drawn
// from the SVG at device resolution, so it stays sharp on a scaled screen.
QPixmap RenderSvg(const QString& resource, int width, int height, qreal ratio = 1.0) {
  const QSize size = (QSizeF(width, height) * ratio).toSize();
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(resource);
  {
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

// A picture label that draws its SVG again when it comes to a screen of
// another device pixel ratio.
class SvgLabel : public QLabel {
 public:
  SvgLabel(QWidget* parent, const QString& resource, int width, int height)
      : QLabel(parent), resource_(resource), size_(width, height) {
    setPixmap(RenderSvg(resource_, width, height, devicePixelRatioF()));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const qreal ratio = devicePixelRatioF();
    if (pixmap().devicePixelRatio() != ratio) {
      setPixmap(RenderSvg(resource_, size_.width(), size_.height(), ratio));
    }
    QLabel::paintEvent(event);
  }

 private:
  QString resource_;
  QSize size_;
};

// A button glyph from two SVGs (normal and disabled), drawn at whatever size
// and device pixel ratio the style asks for.
class SvgGlyphEngine : public QIconEngine {
 public:
  SvgGlyphEngine(const QString& normal, const QString& disabled)
      : normal_(normal), disabled_(disabled) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const QString& resource = mode == QIcon::Disabled ? disabled_ : normal_;
    for (const Cached& c : cache_) {
      if (c.size == size && c.resource == &resource) return c.pixmap;
    }
    QPixmap pixmap = RenderSvg(resource, size.width(), size.height());
    cache_.push_back({size, &resource, pixmap});
    return pixmap;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pm = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    pm.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), pm);
  }
  QIconEngine* clone() const override { return new SvgGlyphEngine(normal_, disabled_); }

 private:
  struct Cached {
    QSize size;
    const QString* resource;
    QPixmap pixmap;
  };
  QString normal_;
  QString disabled_;
  std::vector<Cached> cache_;
};

}  // namespace

// ---------------------------------------------------------------- EditField

EditField::EditField(QWidget* parent) : Control(new QLineEdit(parent)) {
  QLineEdit* edit = LineEdit();
  // The typing limit is the validator's; a text written from code, however
  // long, is kept whole.
  edit->setMaxLength(std::numeric_limits<int>::max());
  validator_ = new Cp1252Validator(edit, Cp1252Validator::Controls::Refused);
  edit->setValidator(validator_);
  QObject::connect(edit, &QLineEdit::textChanged, edit,
                   [this](const QString& text) { validator_->Remember(text); });
  QObject::connect(edit, &QLineEdit::textEdited, edit,
                   [this] { Application::Instance().RunUserEvent(OnChange); });
}

QLineEdit* EditField::LineEdit() const { return static_cast<QLineEdit*>(widget_); }

std::string EditField::Text() const { return ToCp1252(LineEdit()->text()); }

void EditField::SetText(const std::string& text) {
  const QString newText = FromCp1252(text);
  QLineEdit* edit = LineEdit();
  if (newText == edit->text()) return;
  {
    const QSignalBlocker block(edit);
    // Known before the write, so that the write itself always passes.
    validator_->Remember(newText);
    edit->setText(newText);
  }
  if (!OnChange) return;
  if (widget_->window()->isVisible()) {
    // Once the window is shown, the error of a handler set off here ends at
    // this write: the box is shown now and the writer goes on.
    Application::Instance().RunUserEvent(OnChange);
  } else {
    OnChange();
  }
}

void EditField::SetMaxLength(int maxLength) { validator_->SetMaxLength(maxLength); }

// ---------------------------------------------------------------- screen readers

namespace {
class ComboBoxWidget;
class LabelWidget;
QAccessibleInterface* NamedFactory(const QString&, QObject* object);

// A new widget of ours, made once NamedFactory, which describes the combo
// boxes and labels to screen readers, is in place.
template <typename W, typename... Args>
W* MakeNamed(Args&&... args) {
  InstallAccessibleFactoryOnce(NamedFactory);
  return new W(std::forward<Args>(args)...);
}

class LabelWidget : public QLabel {
 public:
  using QLabel::QLabel;
};

// A label as a screen reader meets it: named by its own name where it has one
// (the path is "Datei"), else by its text; its text is its value and its text
// content.
class LabelAccessible : public QAccessibleWidget, public ReadOnlyAccessibleText {
 public:
  explicit LabelAccessible(LabelWidget* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QLabel* Label() const { return static_cast<QLabel*>(widget()); }

  using ReadOnlyAccessibleText::text;
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Label()->text();
    if (t == QAccessible::Name) {
      return widget()->accessibleName().isEmpty() ? Label()->text() : widget()->accessibleName();
    }
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString Content() const override { return Label()->text(); }
  QRect ContentRect() const override { return rect(); }
};
}  // namespace

// ---------------------------------------------------------------- ComboBox

namespace {
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(QObject* parent, int height) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(height_);
    return size;
  }

 private:
  int height_;
};

class ComboBoxWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
};

// The combo box as a screen reader meets it: named by its label, its text as
// its value, with its drop-down list and its text field as children, and the
// drop-down list's opening and closing as actions. A pick list, which has no
// text field, holds its current entry as its text: a screen reader looks for
// a combo box's entry in its text field, then in its list's selection, which
// Qt does not put on the accessibility bus, then in its text; without it the
// entry would go unsaid.
class ComboBoxAccessible : public QAccessibleWidget, public ReadOnlyAccessibleText {
 public:
  explicit ComboBoxAccessible(ComboBoxWidget* box)
      : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface && !Box()->isEditable()) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }
  QString Content() const override { return Box()->currentText(); }
  QRect ContentRect() const override { return rect(); }

  using ReadOnlyAccessibleText::text;
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->currentText();
    if (t == QAccessible::Name && !widget()->accessibleName().isEmpty()) {
      return widget()->accessibleName();
    }
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return Box()->lineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
    if (index == 1 && Box()->lineEdit()) {
      return QAccessible::queryAccessibleInterface(Box()->lineEdit());
    }
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == Box()->view()) return 0;
    if (Box()->lineEdit() && child->object() == Box()->lineEdit()) return 1;
    return -1;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Box()->view()->isVisible();
    s.editable = Box()->isEditable();
    return s;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) {
      if (Box()->view()->isVisible()) {
        Box()->hidePopup();
      } else {
        Box()->showPopup();
      }
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};
}  // namespace

ComboBox::ComboBox(QWidget* parent) : Control(MakeNamed<ComboBoxWidget>(parent)) {
  box_ = static_cast<QComboBox*>(widget_);
  box_->setEditable(true);
  box_->setInsertPolicy(QComboBox::NoInsert);
  box_->setCompleter(nullptr);  // typed text stays exactly as typed
  box_->setDuplicatesEnabled(true);
  // Respect the number of rows asked for, whatever the style prefers.
  box_->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  QObject::connect(box_, &QComboBox::activated, box_, [this](int index) {
    // A pick: the entry's text is in place first, then the change handler.
    if (index >= 0 && box_->lineEdit()->text() != box_->itemText(index)) {
      const QSignalBlocker block(box_->lineEdit());
      box_->lineEdit()->setText(box_->itemText(index));
    }
    Application::Instance().RunUserEvent(OnChange);
    if (AfterPick) Application::Instance().RunUserEvent(AfterPick);
  });
  validator_ = new Cp1252Validator(box_->lineEdit(), Cp1252Validator::Controls::Refused);
  box_->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
  box_->lineEdit()->setValidator(validator_);
  QObject::connect(box_->lineEdit(), &QLineEdit::textChanged, box_,
                   [this](const QString& text) { validator_->Remember(text); });
  QObject::connect(box_->lineEdit(), &QLineEdit::textEdited, box_,
                   [this] { Application::Instance().RunUserEvent(OnChange); });
}

QComboBox* MakePickList(QWidget* parent) { return MakeNamed<ComboBoxWidget>(parent); }

QComboBox* ComboBox::Box() const { return box_; }

void ComboBox::AnnounceAgain() {
  if (!QAccessible::isActive() || !box_->hasFocus()) return;
  QAccessibleEvent event(box_, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

QWidget* ComboBox::FocusWidget() const { return box_; }

void ComboBox::SetItems(const QStringList& items) {
  const QSignalBlocker block(box_);
  const QString text = box_->currentText();
  box_->clear();
  box_->addItems(items);
  box_->setCurrentIndex(-1);
  box_->setEditText(text);
  // The open list is as wide as its longest entry, so no entry is cut short.
  QAbstractItemView* view = box_->view();
  view->setTextElideMode(Qt::ElideNone);
  view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() + 4);
}

int ComboBox::ItemCount() const { return box_->count(); }

void ComboBox::SetDropDownCount(int rows) { box_->setMaxVisibleItems(rows); }

void ComboBox::SetItemHeight(int pixels) {
  box_->view()->setItemDelegate(new FixedHeightDelegate(box_, pixels));
}

std::string ComboBox::Text() const { return ToCp1252(box_->currentText()); }

void ComboBox::SetText(const std::string& text) {
  const QString newText = FromCp1252(text);
  const QSignalBlocker block(box_);
  const QSignalBlocker blockEdit(box_->lineEdit());
  validator_->Remember(newText);
  // An entry's text makes it the list's current entry; any other text leaves
  // the current entry, so the arrow keys on the closed box move on from it.
  const int index = box_->findText(newText, Qt::MatchExactly);
  if (index >= 0) box_->setCurrentIndex(index);
  box_->setEditText(newText);
}

// ---------------------------------------------------------------- RadioGroup

namespace {
// Hands the arrow keys pressed on a radio button to its group.
class ArrowKeyFilter : public QObject {
 public:
  ArrowKeyFilter(QObject* parent, std::function<void(int)> move)
      : QObject(parent), move_(std::move(move)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key->key()) {
      case Qt::Key_Down:
      case Qt::Key_Right:
        move_(1);
        return true;
      case Qt::Key_Up:
      case Qt::Key_Left:
        move_(-1);
        return true;
      default:
        return false;
    }
  }

 private:
  std::function<void(int)> move_;
};

// A group frame that spreads its radio buttons over equal columns below the
// caption, filling each column from the top.
class RadioGroupBox : public QGroupBox {
 public:
  RadioGroupBox(const QString& caption, QWidget* parent, int columns)
      : QGroupBox(caption, parent), columns_(std::max(columns, 1)) {}

  // The button that Tab and the caption's accelerator enter the group at.
  std::function<QWidget*()> entry;

 protected:
  bool event(QEvent* event) override {
    // The accelerator of the caption enters the group at its chosen button,
    // exactly as Tab does, not at the button that had the focus last.
    if (event->type() == QEvent::Shortcut && entry) {
      if (QWidget* button = entry()) button->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
    return QGroupBox::event(event);
  }

  void resizeEvent(QResizeEvent* event) override {
    QGroupBox::resizeEvent(event);
    const QList<QRadioButton*> buttons = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    if (buttons.isEmpty()) return;
    const int perColumn = (static_cast<int>(buttons.size()) + columns_ - 1) / columns_;
    const int columnWidth = (width() - 10) / columns_;
    const int captionHeight = fontMetrics().height();
    const int area = height() - captionHeight - 5;
    const int rowHeight = area / perColumn;
    const int top = captionHeight + 1 + (area % perColumn) / 2;
    for (int i = 0; i < buttons.size(); ++i) {
      buttons[i]->setGeometry(8 + (i / perColumn) * columnWidth, top + (i % perColumn) * rowHeight,
                              columnWidth, rowHeight);
    }
  }

  // A classic etched frame with the caption standing in its top edge.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    const int top = fm.height() / 2;
    // Two one-pixel outlines, the light one a pixel right of and below the
    // dark one, filled as whole pixels so that a scaled screen draws them
    // sharp.
    const QRect frame(0, top, width() - 1, height() - top - 1);
    Outline(p, frame, palette().color(QPalette::Dark));
    Outline(p, frame.translated(1, 1), palette().color(QPalette::Light));
    QString plain = title();
    plain.remove(u'&');
    const QRect caption(6, 0, fm.horizontalAdvance(plain) + 4, fm.height());
    p.fillRect(caption, palette().color(QPalette::Window));
    style()->drawItemText(&p, caption.adjusted(2, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
  }

 private:
  int columns_;
};
}  // namespace

RadioGroup::RadioGroup(QWidget* parent, const QString& caption, const QStringList& items,
                       int columns)
    : Control(new RadioGroupBox(caption, parent, columns)) {
  group_ = static_cast<QGroupBox*>(widget_);
  buttons_ = new QButtonGroup(group_);
  buttons_->setExclusive(true);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], group_);
    buttons_->addButton(button, i);
  }
  // Arrow keys move the choice through the items in their order, whatever
  // the columns: Down and Right to the next, Up and Left to the previous.
  for (QAbstractButton* button : buttons_->buttons()) {
    button->installEventFilter(new ArrowKeyFilter(button, [this](int step) { UserMove(step); }));
  }
  static_cast<RadioGroupBox*>(group_)->entry = [this] { return EntryButton(); };
  QObject::connect(buttons_, &QButtonGroup::idClicked, group_, [this](int id) {
    if (id == index_) return;  // the chosen item again runs nothing
    index_ = id;
    ShowIndex();
    Application::Instance().RunUserEvent(OnClick);
  });
  ShowIndex();
}

void RadioGroup::UserMove(int step) {
  const int count = ItemCount();
  if (count == 0) return;
  const int focused = buttons_->id(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
  const int from = focused >= 0 ? focused : std::max(index_, 0);
  const int to = ((from + step) % count + count) % count;
  Button(to)->setFocus(Qt::TabFocusReason);
  if (to == index_) return;
  index_ = to;
  ShowIndex();
  Application::Instance().RunUserEvent(OnClick);
}

QAbstractButton* RadioGroup::EntryButton() const { return Button(std::max(index_, 0)); }

QWidget* RadioGroup::FocusWidget() const { return EntryButton(); }

int RadioGroup::ItemCount() const { return static_cast<int>(buttons_->buttons().size()); }

QAbstractButton* RadioGroup::Button(int index) const { return buttons_->button(index); }

void RadioGroup::SetItemIndex(int index) {
  index = std::clamp(index, -1, ItemCount() - 1);
  if (index == index_) return;
  index_ = index;
  ShowIndex();
  if (index_ >= 0) RunNested(OnClick);
}

void RadioGroup::SetAccessibleDescription(const QString& description) {
  Control::SetAccessibleDescription(description);
  for (QAbstractButton* button : buttons_->buttons()) button->setAccessibleDescription(description);
}

void RadioGroup::ShowIndex() {
  buttons_->setExclusive(false);
  for (QAbstractButton* button : buttons_->buttons()) {
    const int id = buttons_->id(button);
    button->setChecked(id == index_);
    // Tab reaches the group at its chosen button only (the first one while
    // none is chosen); the arrow keys move within the group.
    const bool tabStop = id == index_ || (index_ < 0 && id == 0);
    button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
  buttons_->setExclusive(true);
}

// ---------------------------------------------------------------- Label

Label::Label(QWidget* parent, const QString& caption) : Control(MakeNamed<LabelWidget>(parent)) {
  label_ = static_cast<QLabel*>(widget_);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(false);
  // The text only now: a screen reader told of it during the construction
  // would meet a plain label, not ours.
  label_->setText(caption);
}

void Label::SetCaption(const QString& caption) {
  const QString old = label_->text();
  label_->setText(caption);
  if (old != caption && QAccessible::isActive() && !label_->accessibleName().isEmpty()) {
    // A label named apart from its text (such as the path's "Datei") tells of
    // its new text; Qt tells only of labels named by their text.
    QAccessibleTextUpdateEvent event(label_, 0, old, caption);
    QAccessible::updateAccessibility(&event);
  }
}
QString Label::Caption() const { return label_->text(); }

// ---------------------------------------------------------------- Picture

Picture::Picture(QWidget* parent, const QString& resource, int width, int height)
    : Control(new SvgLabel(parent, resource, width, height)) {
  auto* label = static_cast<QLabel*>(widget_);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->resize(width, height);
}

// ---------------------------------------------------------------- BitButton

BitButton::BitButton(QWidget* parent, const QString& caption, const QString& glyph,
                     const QString& disabledGlyph)
    : Control(new QPushButton(caption, parent)) {
  button_ = static_cast<QPushButton*>(widget_);
  button_->setIcon(QIcon(new SvgGlyphEngine(glyph, disabledGlyph)));
  button_->setIconSize(QSize(16, 16));
  // Enter presses the button only while it has the focus; there is no
  // default button.
  button_->setAutoDefault(true);
  button_->setDefault(false);
  button_->setFocusPolicy(Qt::StrongFocus);
  // The window's buttons are its commands.
  QObject::connect(button_, &QPushButton::clicked, button_,
                   [this] { Application::Instance().RunCommand(OnClick); });
}

QPushButton* BitButton::Button() const { return button_; }

QWidget* BitButton::FocusWidget() const { return button_; }

// ---------------------------------------------------------------- Panel

namespace {
class BevelPanel : public QWidget {
 public:
  BevelPanel(QWidget* parent, const QString& caption) : QWidget(parent), caption_(caption) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const int w = width(), h = height();
    Bevel(p, QRect(0, 0, w, h), dark, light);          // lowered outer bevel
    Bevel(p, QRect(1, 1, w - 2, h - 2), light, dark);  // raised inner bevel
    if (!caption_.isEmpty()) {
      p.setPen(pal.color(QPalette::WindowText));
      p.drawText(rect(), Qt::AlignCenter, caption_);
    }
  }

 private:
  QString caption_;
};
}  // namespace

// ---------------------------------------------------------------- StatusBar widget

namespace {
class StatusBarWidget : public QWidget {
 public:
  explicit StatusBarWidget(QWidget* parent) : QWidget(parent) {
    label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
  }
  QLabel* label;

 protected:
  void resizeEvent(QResizeEvent*) override { label->setGeometry(4, 3, width() - 8, height() - 4); }
  void paintEvent(QPaintEvent*) override {
    // The simple panel: a sunken frame two pixels below the top edge.
    QPainter p(this);
    const QPalette& pal = palette();
    Bevel(p, QRect(0, 2, width(), height() - 2), pal.color(QPalette::Dark),
          pal.color(QPalette::Light));
  }
};

// The status bar as a screen reader meets it: a status bar whose name and
// value are the text it shows (its label is no child of its own).
class StatusBarAccessible : public QAccessibleWidget {
 public:
  explicit StatusBarAccessible(StatusBarWidget* bar)
      : QAccessibleWidget(bar, QAccessible::StatusBar) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name || t == QAccessible::Value) {
      return static_cast<StatusBarWidget*>(widget())->label->text();
    }
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// The frames and the status bar, which paint themselves: a pane, a status bar.
QAccessibleInterface* PaintedFactory(const QString&, QObject* object) {
  if (auto* panel = dynamic_cast<BevelPanel*>(object)) {
    return new QAccessibleWidget(panel, QAccessible::Pane);
  }
  if (auto* bar = dynamic_cast<StatusBarWidget*>(object)) return new StatusBarAccessible(bar);
  return nullptr;
}
}  // namespace

Panel::Panel(QWidget* parent, const QString& caption) : Control(new BevelPanel(parent, caption)) {
  InstallAccessibleFactoryOnce(PaintedFactory);
}

// ---------------------------------------------------------------- StatusBar

StatusBar::StatusBar(QWidget* parent) : Control(new StatusBarWidget(parent)) {
  label_ = static_cast<StatusBarWidget*>(widget_)->label;
  InstallAccessibleFactoryOnce(PaintedFactory);
}

void StatusBar::SetSimpleText(const QString& text) {
  if (text == label_->text()) return;
  label_->setText(text);
  if (QAccessible::isActive()) {
    // The new text is the status bar's name and value.
    QAccessibleEvent nameChanged(widget_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleValueChangeEvent valueChanged(widget_, text);
    QAccessible::updateAccessibility(&valueChanged);
  }
}
QString StatusBar::SimpleText() const { return label_->text(); }

namespace {
QAccessibleInterface* NamedFactory(const QString&, QObject* object) {
  if (auto* box = dynamic_cast<ComboBoxWidget*>(object)) return new ComboBoxAccessible(box);
  if (auto* label = dynamic_cast<LabelWidget*>(object)) return new LabelAccessible(label);
  return nullptr;
}
}  // namespace

}  // namespace zapfel::controls

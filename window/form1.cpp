#include "window/form1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/application.h"
#include "controls/fixed_size.h"
#include "controls/fonts.h"
#include "core/gear_rules.h"
#include "window/file_dialogs.h"
#include "window/layout.h"

static void InitZapfelResources() { Q_INIT_RESOURCE(zapfel); }

namespace zapfel::window {

using controls::Control;
using controls::FromUtf8;

namespace {

// The top-level window: fixed size, no maximize button, and its own tab order
// (a radio group is one stop, at its chosen button).
class FormWindow : public QWidget {
 public:
  struct TabStop {
    QWidget* owner;                   // the control's widget
    std::function<QWidget*()> focus;  // what takes the focus there
  };

  FormWindow()
      : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint) {}

  std::vector<TabStop> tabStops;

 protected:
  bool focusNextPrevChild(bool next) override {
    const int count = static_cast<int>(tabStops.size());
    int current = -1;
    for (QWidget* w = QApplication::focusWidget(); w && w != this && current < 0;
         w = w->parentWidget()) {
      for (int i = 0; i < count; ++i) {
        if (tabStops[i].owner == w) current = i;
      }
    }
    if (current < 0) return QWidget::focusNextPrevChild(next);
    for (int step = 1; step <= count; ++step) {
      const int i = ((current + (next ? step : -step)) % count + count) % count;
      QWidget* target = tabStops[i].focus();
      if (target && target->isEnabled() && target->isVisible()) {
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
    }
    return false;
  }
};

// A control made from its row of the layout, and its first text, which is
// given once the control has its place.
struct MadeControl {
  std::unique_ptr<Control> control;
  std::function<void()> firstText;
};

MadeControl MakeEditField(QWidget* window, const ControlLayout& entry) {
  auto edit = std::make_unique<controls::EditField>(window);
  if (entry.maxLength > 0) edit->SetMaxLength(entry.maxLength);
  std::function<void()> firstText;
  if (!entry.caption.empty()) {
    firstText = [e = edit.get(), text = std::string(entry.caption)] { e->SetText(text); };
  }
  return {std::move(edit), std::move(firstText)};
}

MadeControl MakeBitButton(QWidget* window, const ControlLayout& entry) {
  const QString glyph = QStringLiteral(":/zapfel/%1").arg(FromUtf8(entry.glyph));
  auto button = std::make_unique<controls::BitButton>(window, FromUtf8(entry.caption),
                                                      glyph + QStringLiteral(".svg"),
                                                      glyph + QStringLiteral("_disabled.svg"));
  button->SetFont(controls::SansSerifFont(kButtonFontPixels));
  return {std::move(button), nullptr};
}

MadeControl MakeSpinEdit(QWidget* window, const ControlLayout& entry) {
  auto spin = std::make_unique<controls::SpinEdit>(window, kMinCadence, kMaxCadence, kCadenceStep);
  auto firstText = [s = spin.get(), text = std::string(entry.caption)] { s->SetText(text); };
  return {std::move(spin), std::move(firstText)};
}

// Typed-in grids have the window's white cells, the others the buttons' face.
MadeControl MakeStringGrid(QWidget* window, const ControlLayout& entry) {
  const QPalette& palette = window->palette();
  controls::GridOptions options;
  options.columns = entry.grid.columns;
  options.rows = entry.grid.rows;
  options.editable = entry.grid.editable;
  options.rangeSelect = entry.grid.editable;
  options.tabMovesCells = entry.grid.tabMovesCells;
  options.tabStop = entry.tabOrder >= 0;
  options.background = palette.color(entry.grid.editable ? QPalette::Base : QPalette::Button);
  return {std::make_unique<controls::StringGrid>(window, options), nullptr};
}

MadeControl MakeRadioGroup(QWidget* window, const ControlLayout& entry) {
  QStringList items;
  for (std::string_view item : entry.items) {
    if (!item.empty()) items << FromUtf8(item);
  }
  return {std::make_unique<controls::RadioGroup>(window, FromUtf8(entry.caption), items,
                                                 static_cast<int>(items.size())),
          nullptr};
}

MadeControl MakeStatusBar(QWidget* window, const ControlLayout& entry) {
  auto bar = std::make_unique<controls::StatusBar>(window);
  auto firstText = [b = bar.get(), caption = FromUtf8(entry.caption)] {
    b->SetSimpleText(caption);
  };
  return {std::move(bar), std::move(firstText)};
}

// The tyre list: every tyre of the table, all of them in the open list.
MadeControl MakeComboBox(QWidget* window, const ControlLayout& entry) {
  auto box = std::make_unique<controls::ComboBox>(window);
  auto firstText = [b = box.get(), entry] {
    QStringList tires;
    // The tyre list is data, in Windows-1252 like the description.
    for (std::string_view tire : kTireList) tires << controls::FromCp1252(std::string(tire));
    b->SetItems(tires);
    b->SetDropDownCount(kTireCount);
    if (entry.itemHeight > 0) b->SetItemHeight(entry.itemHeight);
    b->SetText(std::string(entry.caption));
  };
  return {std::move(box), std::move(firstText)};
}

MadeControl MakeControl(QWidget* window, const ControlLayout& entry) {
  const QString caption = FromUtf8(entry.caption);
  switch (entry.kind) {
    case ControlKind::Label:
      return {std::make_unique<controls::Label>(window, caption), nullptr};
    case ControlKind::Picture:
      return {std::make_unique<controls::Picture>(window, caption, entry.width, entry.height),
              nullptr};
    case ControlKind::Panel:
      return {std::make_unique<controls::Panel>(window, caption), nullptr};
    case ControlKind::EditField:
      return MakeEditField(window, entry);
    case ControlKind::BitButton:
      return MakeBitButton(window, entry);
    case ControlKind::SpinEdit:
      return MakeSpinEdit(window, entry);
    case ControlKind::StringGrid:
      return MakeStringGrid(window, entry);
    case ControlKind::RadioGroup:
      return MakeRadioGroup(window, entry);
    case ControlKind::StatusBar:
      return MakeStatusBar(window, entry);
    case ControlKind::StaticText:
      return {std::make_unique<controls::StaticText>(window, caption), nullptr};
    case ControlKind::ComboBox:
      return MakeComboBox(window, entry);
  }
  throw std::logic_error("the window's layout has a control of no known kind");
}

// The long part of a hint: the text after the first "|", or all of it.
QString LongHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(u'|');
  return bar >= 0 ? hint.mid(bar + 1) : hint;
}

}  // namespace

TForm1::TForm1(const Services& services)
    : window_(new FormWindow),
      dialogs_(services.dialogs),
      printer_(services.printer),
      pagePrinter_(services.pagePrinter),
      questions_(services.questions) {
  InitZapfelResources();
  controls::Application& app = controls::Application::Instance();
  if (app.Title().isEmpty()) {
    app.SetTitle(
        controls::Application::TitleFromProgramPath(QCoreApplication::applicationFilePath()));
  }
  app.SetMainWindow(window_);

  // While the layout is built no handler is attached, so none can run.
  SetUpWindow();
  CreateControls();
  BindControls();
  SetTabOrder();
  WireHandlers();
  MakeReadableByScreenReaders();
  FormCreate();

  // The hint line follows the pointer whenever the application becomes idle.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    idleConnection_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, window_,
                                       [this] { UpdateHint(QCursor::pos()); });
  }
}

TForm1::~TForm1() {
  QObject::disconnect(idleConnection_);
  OnSetupChanged = nullptr;
  controls::Application& app = controls::Application::Instance();
  if (app.MainWindow() == window_) app.SetMainWindow(nullptr);
  // The widgets go with the window; the control objects only point at them.
  delete window_;
}

// The window itself: title, icon, fixed size, font, the buttons' face as its
// background, and no pop-up hints.
void TForm1::SetUpWindow() {
  QWidget* w = window_;
  SetCaption(FromUtf8(kWindowTitle));
  w->setWindowIcon(QIcon(QStringLiteral(":/zapfel/zapfel.svg")));
  controls::HoldFixedSize(w, QSize(kWindowWidth, kWindowHeight));
  w->setFont(controls::SansSerifFont(controls::kWindowFontPixels));
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  w->setPalette(palette);
  w->setAttribute(Qt::WA_AlwaysShowToolTips, false);
}

void TForm1::CreateControls() {
  for (const ControlLayout& entry : WindowLayout()) {
    MadeControl made = MakeControl(window_, entry);
    Control& control = *made.control;
    control.SetBounds(entry.left, entry.top, entry.width, entry.height);
    if (made.firstText) made.firstText();
    // Hints: shown only in the status bar, never as pop-ups. A screen reader
    // reads the hint as the control's description.
    if (!entry.hint.empty()) {
      control.SetHint(FromUtf8(entry.hint));
      control.SetAccessibleDescription(FromUtf8(entry.hint));
    }
    if (!entry.accessibleName.empty()) control.SetAccessibleName(FromUtf8(entry.accessibleName));
    // Pictures, labels, static texts, panels and the status bar take no focus.
    if (!control.FocusWidget()) control.Widget()->setFocusPolicy(Qt::NoFocus);
    controls_.emplace_back(entry.name, std::move(made.control));
  }
}

Control* TForm1::ControlNamed(std::string_view name) const {
  for (const auto& [controlName, control] : controls_) {
    if (controlName == name) return control.get();
  }
  return nullptr;
}

template <typename T>
T* TForm1::Named(std::string_view name) const {
  if (auto* typed = dynamic_cast<T*>(ControlNamed(name))) return typed;
  throw std::logic_error("the window's layout has no control " + std::string(name) +
                         " of the kind the window expects");
}

void TForm1::BindControls() {
#define ZAPFEL_BIND_CONTROL(kind, name, ...) name = Named<controls::kind>(#name);
  ZAPFEL_WINDOW_CONTROLS(ZAPFEL_BIND_CONTROL)
#undef ZAPFEL_BIND_CONTROL
}

void TForm1::SetTabOrder() {
  // Tab reaches each stop in the layout's order; a radio group at its chosen
  // button (the first while none is chosen).
  std::vector<std::pair<int, FormWindow::TabStop>> ordered;
  for (const auto& [name, control] : controls_) {
    const int order = LayoutOf(name).tabOrder;
    if (order < 0) continue;
    Control* c = control.get();
    ordered.push_back({order, FormWindow::TabStop{c->Widget(), [c] { return c->FocusWidget(); }}});
  }
  std::sort(ordered.begin(), ordered.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  auto& stops = static_cast<FormWindow*>(window_)->tabStops;
  for (auto& [order, stop] : ordered) stops.push_back(std::move(stop));
}

void TForm1::WireHandlers() {
  Edit1->OnChange = [this] { Edit1Change(); };
  Edit2->OnChange = WithTireDescriptionReset([this] { Edit2Change(); });
  SpinEdit1->OnChange = [this] { SpinEdit1Change(); };
  ComboBox1->OnChange = [this] { ComboBox1Change(); };
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  StringGrid3->OnClick = [this] { StringGrid3Click(); };
  StringGrid2->OnClick = [this] { StringGrid2Click(); };
  StringGrid6->OnClick = [this] { StringGrid2Click(); };
  BitBtn7->OnClick = [this] { BitBtn7Click(); };
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn4->OnClick = [this] { BitBtn4Click(); };
  BitBtn5->OnClick = [this] { BitBtn5Click(); };
  BitBtn2->OnClick = [this] { window_->close(); };
  // Only while the result grid has the focus; elsewhere Ctrl+C copies as usual.
  auto* copy = new QShortcut(QKeySequence::Copy, ErgebnisGitter->Widget(), nullptr, nullptr,
                             Qt::WidgetShortcut);
  QObject::connect(copy, &QShortcut::activated, window_, [this] {
    controls::Application::Instance().RunCommand([this] { CopyGearTable(); });
  });
  WireOverviewHooks();
}

void TForm1::Show() {
  QWidget* w = window_;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    const QSize frame = w->frameSize();
    int x = area.x() + (area.width() - frame.width()) / 2;
    int y = area.y() + (area.height() - frame.height()) / 2;
    w->move(std::max(x, area.x()), std::max(y, area.y()));
  }
  w->show();
  w->activateWindow();
  Edit1->LineEdit()->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::SetCaption(const QString& caption) {
  caption_ = caption;
  // Qt reads "[*]" in a title as the modified marker; doubled it is shown as is.
  QString shown = caption;
  shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  window_->setWindowTitle(shown);
}

QString TForm1::Caption() const { return caption_; }

void TForm1::FormCreate() {
  // ShowAppHint needs no installing: UpdateHint calls it, and the window
  // starts UpdateHint on every idle moment once it is built.
  ZapfelInit();
}

void TForm1::UpdateHint(QPoint globalPos) {
  QString hint;
  QWidget* under = QApplication::widgetAt(globalPos);
  if (under && under->window() == window_) hint = LongHint(Control::HintAt(under));
  if (hint == currentHint_) return;
  currentHint_ = hint;
  ShowAppHint();
}

void TForm1::ShowAppHint() {
  // The long part of the current hint, which is a long part already: taken
  // once more, as the hint-change handler does.
  StatusBar1->SetSimpleText(LongHint(currentHint_));
}

void TForm1::Edit1Change() { data_.Description = Edit1->Text(); }

void TForm1::BitBtn7Click() {
  ZapfelInit();
  ShowGearTable();
}

}  // namespace zapfel::window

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
#include <functional>
#include <vector>

#include "controls/application.h"
#include "controls/fixed_size.h"
#include "controls/fonts.h"
#include "core/gear_rules.h"
#include "window/file_dialogs.h"
#include "window/layout.h"
#include "window/screen_reader.h"

static void InitZapfelResources() { Q_INIT_RESOURCE(zapfel); }

namespace zapfel::window {

using namespace zapfel::controls;

namespace {

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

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

}  // namespace

TForm1::TForm1(const Services& services)
    : window_(new FormWindow),
      dialogs_(services.dialogs),
      printer_(services.printer),
      pagePrinter_(services.pagePrinter) {
  InitZapfelResources();
  Application& app = Application::Instance();
  if (app.Title().isEmpty()) {
    app.SetTitle(Application::TitleFromProgramPath(QCoreApplication::applicationFilePath()));
  }
  app.SetMainWindow(window_);

  // While the layout is built no handler is attached, so none can run.
  CreateControls();
  BindControls();
  SetTabOrder();
  WireHandlers();
  MakeReadableByScreenReaders(*this);
  FormCreate();

  // The hint line follows the pointer whenever the application becomes idle.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    idleConnection_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, window_,
                                       [this] { UpdateHint(QCursor::pos()); });
  }
}

TForm1::~TForm1() {
  QObject::disconnect(idleConnection_);
  OnGearTableShown = nullptr;
  Application& app = Application::Instance();
  if (app.MainWindow() == window_) app.SetMainWindow(nullptr);
  // The widgets go with the window; the control objects only point at them.
  delete window_;
}

void TForm1::CreateControls() {
  QWidget* w = window_;
  SetCaption(Text(kWindowTitle));
  w->setWindowIcon(QIcon(QStringLiteral(":/zapfel/zapfel.svg")));
  HoldFixedSize(w, QSize(kWindowWidth, kWindowHeight));
  w->setFont(SansSerifFont(kWindowFontPixels));
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  w->setPalette(palette);
  w->setAttribute(Qt::WA_AlwaysShowToolTips, false);
  const QColor buttonFace = palette.color(QPalette::Button);
  const QColor windowColour = palette.color(QPalette::Base);

  for (const ControlLayout& entry : WindowLayout()) {
    const QString caption = Text(entry.caption);
    const std::string text(entry.caption);
    std::unique_ptr<Control> control;
    // The first text, given once the control has its place.
    std::function<void()> firstText;
    switch (entry.kind) {
      case ControlKind::Label:
        control = std::make_unique<Label>(w, caption);
        break;
      case ControlKind::Picture:
        control = std::make_unique<Picture>(w, caption, entry.width, entry.height);
        break;
      case ControlKind::Panel:
        control = std::make_unique<Panel>(w, caption);
        break;
      case ControlKind::EditField: {
        auto edit = std::make_unique<EditField>(w);
        if (!text.empty()) firstText = [e = edit.get(), text] { e->SetText(text); };
        control = std::move(edit);
        break;
      }
      case ControlKind::BitButton: {
        const QString glyph = QStringLiteral(":/zapfel/%1").arg(Text(entry.glyph));
        auto button = std::make_unique<BitButton>(w, caption, glyph + QStringLiteral(".svg"),
                                                  glyph + QStringLiteral("_disabled.svg"));
        button->SetFont(SansSerifFont(kButtonFontPixels));
        control = std::move(button);
        break;
      }
      case ControlKind::SpinEdit: {
        auto spin = std::make_unique<SpinEdit>(w, kMinCadence, kMaxCadence, kCadenceStep);
        firstText = [s = spin.get(), text] { s->SetText(text); };
        control = std::move(spin);
        break;
      }
      case ControlKind::StringGrid: {
        GridOptions options;
        options.columns = entry.grid.columns;
        options.rows = entry.grid.rows;
        options.editable = entry.grid.editable;
        options.rangeSelect = entry.grid.editable;
        options.tabMovesCells = entry.grid.tabMovesCells;
        options.tabStop = entry.tabOrder >= 0;
        options.background = entry.grid.editable ? windowColour : buttonFace;
        control = std::make_unique<StringGrid>(w, options);
        break;
      }
      case ControlKind::RadioGroup: {
        QStringList items;
        for (std::string_view item : entry.items) {
          if (!item.empty()) items << Text(item);
        }
        control = std::make_unique<RadioGroup>(w, caption, items, static_cast<int>(items.size()));
        break;
      }
      case ControlKind::StatusBar: {
        auto bar = std::make_unique<StatusBar>(w);
        firstText = [b = bar.get(), caption] { b->SetSimpleText(caption); };
        control = std::move(bar);
        break;
      }
      case ControlKind::StaticText:
        control = std::make_unique<StaticText>(w, caption);
        break;
      case ControlKind::ComboBox: {
        auto box = std::make_unique<ComboBox>(w);
        firstText = [b = box.get(), text] {
          QStringList tires;
          for (std::string_view tire : kTireList) tires << Text(tire);
          b->SetItems(tires);
          b->SetDropDownCount(kTireCount);
          b->SetItemHeight(16);
          b->SetText(text);
        };
        control = std::move(box);
        break;
      }
    }
    control->SetBounds(entry.left, entry.top, entry.width, entry.height);
    if (firstText) firstText();
    // Hints: shown only in the status bar, never as pop-ups. A screen reader
    // reads the hint as the control's description.
    if (!entry.hint.empty()) {
      control->SetHint(Text(entry.hint));
      control->SetAccessibleDescription(Text(entry.hint));
    }
    if (!entry.accessibleName.empty()) control->SetAccessibleName(Text(entry.accessibleName));
    // Pictures, labels, static texts, panels and the status bar take no focus.
    if (!control->FocusWidget()) control->Widget()->setFocusPolicy(Qt::NoFocus);
    controls_.emplace_back(entry.name, std::move(control));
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
#define ZAPFEL_BIND_CONTROL(kind, name, ...) name = Named<kind>(#name);
  ZAPFEL_WINDOW_CONTROLS(ZAPFEL_BIND_CONTROL)
#undef ZAPFEL_BIND_CONTROL
  Edit1->SetMaxLength(80);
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
  Edit2->OnChange = [this] { Edit2Change(); };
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
  QObject::connect(copy, &QShortcut::activated, window_,
                   [this] { Application::Instance().RunUserEvent([this] { CopyGearTable(); }); });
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
  // ShowAppHint is the hint-change handler from here on (UpdateHint calls it).
  ZapfelInit();
}

void TForm1::UpdateHint(QPoint globalPos) {
  QString hint;
  QWidget* under = QApplication::widgetAt(globalPos);
  if (under && under->window() == window_) hint = Control::HintAt(under);
  // Only the long part counts: the text after the first "|".
  const qsizetype bar = hint.indexOf(u'|');
  if (bar >= 0) hint = hint.mid(bar + 1);
  if (hint == currentHint_) return;
  currentHint_ = hint;
  ShowAppHint();
}

void TForm1::ShowAppHint() {
  QString hint = currentHint_;
  const qsizetype bar = hint.indexOf(u'|');
  if (bar >= 0) hint = hint.mid(bar + 1);
  StatusBar1->SetSimpleText(hint);
}

void TForm1::Edit1Change() { data_.Description = Edit1->Text(); }

void TForm1::BitBtn7Click() {
  ZapfelInit();
  ShowGearTable();
}

}  // namespace zapfel::window

/*
 * Builds the fixed-size main window and connects its controls to the form's handlers. The
 * constructor runs in a fixed order: resources, window, controls, tab order, handlers, then the
 * start state. Both tabbing and the hint line work on demand: the window looks up its list of
 * stops on each Tab key, and the status line is worked out from the pointer position before the
 * event loop sleeps. The control objects belong to the form and wrap widgets that are children of
 * the window. Positions are absolute pixels, so a change to one size usually means checking its
 * neighbours.
 */
#include "ui/form1.h"

#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QApplication>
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

#include "ui/application.h"
#include "ui/file_dialogs.h"
#include "ui/qt_file_dialogs.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares an external function and does not
// work inside one.
static void InitZapfelResources() { Q_INIT_RESOURCE(zapfel); }

namespace zapfel::ui {

namespace {

// The choices of ComboBox1. There are 24, which is also the drop-down count set in CreateControls,
// so change both together.
const QStringList kTireList = {
    QStringLiteral("47-622 (28x1.75)"),    QStringLiteral("42-622 (28\")"),
    QStringLiteral("37-622 (28\")"),       QStringLiteral("35-622 (28\")"),
    QStringLiteral("32-622 (28\")"),       QStringLiteral("30-622 (28\")"),
    QStringLiteral("28-622 (28\")"),       QStringLiteral("25-622 (28\")"),
    QStringLiteral("23-622 (28\")"),       QStringLiteral("21-622 (28\")"),
    QStringLiteral("19-622 (28\")"),       QStringLiteral("25-571 (26\" Tria)"),
    QStringLiteral("23-571 (26\" Tria)"),  QStringLiteral("21-571 (26\" Tria)"),
    QStringLiteral("19-571 (26\" Tria)"),  QStringLiteral("62-559 (26x25 MTB)"),
    QStringLiteral("53-559 (26x2.1 MTB)"), QStringLiteral("48-559 (26x1.9 MTB)"),
    QStringLiteral("47-559 (26x1.75 MTB)"), QStringLiteral("37-559 (26x1.5 MTB)"),
    QStringLiteral("35-559 (26x1.4 MTB)"), QStringLiteral("25-559 (26x1.0 MTB)"),
    QStringLiteral("53-305 (16x2.1)"),     QStringLiteral("47-305 (16x1.75)"),
};

// The size is in pixels, not points, so that the text keeps its proportion to the pixel layout.
// The style hint lets Qt pick another sans serif face where the family is not installed.
QFont WindowFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  return font;
}

QFont ButtonFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(15);
  return font;
}

// The top-level window: fixed size, no maximize button, and its own tab order
// (a radio group is one stop, at its chosen button).
class FormWindow : public QWidget {
 public:
  // One place where Tab can halt. The target is a function because for a radio group it depends on
  // the choice at the moment of tabbing.
  struct TabStop {
    QWidget* owner;                   // the control's widget
    std::function<QWidget*()> focus;  // what takes the focus there
  };

  // CustomizeWindowHint switches off the default title bar, so just the parts listed here appear;
  // leaving out the maximize hint is what removes that button.
  FormWindow()
      : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint) {}

  // Filled by SetTabOrder; the order of the entries is the tab order. While it is empty, Qt's own
  // order applies.
  std::vector<TabStop> tabStops;

 protected:
  // Finds the stop that holds the focus, then tries the following or preceding ones in a circle
  // until one can take it.
  bool focusNextPrevChild(bool next) override {
    const int count = static_cast<int>(tabStops.size());
    int current = -1;
    // The focus often sits in an inner widget, such as the line edit of a spin field, so the
    // search climbs through the parents until it meets a stop's owner.
    for (QWidget* w = QApplication::focusWidget(); w && w != this && current < 0;
         w = w->parentWidget()) {
      for (int i = 0; i < count; ++i) {
        if (tabStops[i].owner == w) current = i;
      }
    }
    // The focus is in no listed control, or nowhere, so Qt's default order decides.
    if (current < 0) return QWidget::focusNextPrevChild(next);
    for (int step = 1; step <= count; ++step) {
      // The second "+ count" is needed because % keeps the sign in C++. With 13 stops, going back
      // from stop 0 gives -1 % 13 = -1, then -1 + 13 = 12, the last stop.
      const int i = ((current + (next ? step : -step)) % count + count) % count;
      QWidget* target = tabStops[i].focus();
      // Disabled or hidden targets are skipped. The last step of the loop arrives at the current
      // stop again, so the focus stays there if no other stop is usable.
      if (target && target->isEnabled() && target->isVisible()) {
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
    }
    return false;
  }
};

}  // namespace

TForm1::TForm1() : TForm1(Services{}) {}

// The services passed in are kept as plain pointers and are not owned, so they must outlive their
// use by the form. A null dialog service is replaced by one the form owns; a null printer is
// stored as it is.
TForm1::TForm1(const Services& services)
    : window_(new FormWindow), dialogs_(services.dialogs), printer_(services.printer) {
  // Must come before CreateControls, which loads the icon and pictures from ":/zapfel/".
  InitZapfelResources();
  Application& app = Application::Instance();
  // A title that is already set is kept; otherwise it is derived from the program's path.
  if (app.Title().isEmpty()) {
    app.SetTitle(Application::TitleFromProgramPath(QCoreApplication::applicationFilePath()));
  }
  app.SetMainWindow(window_);
  if (!dialogs_) {
    ownDialogs_ = std::make_unique<QtFileDialogs>();
    dialogs_ = ownDialogs_.get();
  }

  // While the layout is built no handler is attached, so none can run.
  CreateControls();
  // Needs the finished controls, since the stops hold pointers to their widgets.
  SetTabOrder();
  WireHandlers();
  // Runs after WireHandlers, so the handlers are already attached when ZapfelInit sets the start
  // state.
  FormCreate();

  // The hint line follows the pointer whenever the application becomes idle.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    // With window_ as context object the connection also ends with the window. The handle is kept
    // so that the destructor can cut it earlier.
    idleConnection_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                       window_, [this] { UpdateHint(QCursor::pos()); });
  }
}

TForm1::~TForm1() {
  // Comes first so that no idle signal can call UpdateHint while the form is being taken down.
  QObject::disconnect(idleConnection_);
  Application& app = Application::Instance();
  // Clears the entry only if it is still this window, so another main window registered meanwhile
  // stays in place.
  if (app.MainWindow() == window_) app.SetMainWindow(nullptr);
  // The widgets go with the window; the control objects only point at them.
  delete window_;
}

// Creates the controls in stacking order: the panels come before the fields and buttons that lie
// on them, and would cover them if created later. Texts set here reach no handler yet.
void TForm1::CreateControls() {
  QWidget* w = window_;
  SetCaption(QStringLiteral("Das Zapfelprogramm"));
  w->setWindowIcon(QIcon(QStringLiteral(":/zapfel/zapfel.svg")));
  w->setFixedSize(515, 520);
  w->setFont(WindowFont());
  QPalette palette = w->palette();
  // The window takes the button colour as background. The output grids below use the same colour
  // and so blend into it, while the input grids stand out in the Base colour.
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  w->setPalette(palette);
  w->setAttribute(Qt::WA_AlwaysShowToolTips, false);

  auto place = [](Control& c, int left, int top, int width, int height) {
    c.SetBounds(left, top, width, height);
  };

  Label2 = std::make_unique<Label>(w, QStringLiteral("Nr."));
  place(*Label2, 16, 216, 17, 16);
  Label4 = std::make_unique<Label>(w, QStringLiteral("Zähne"));
  place(*Label4, 48, 216, 38, 16);
  Label5 = std::make_unique<Label>(w, QStringLiteral("gesamt"));
  place(*Label5, 432, 480, 45, 16);
  Label7 = std::make_unique<Label>(w, QStringLiteral("Sprünge"));
  place(*Label7, 72, 480, 51, 16);
  Label8 = std::make_unique<Label>(w, QStringLiteral("Sprünge"));
  place(*Label8, 368, 232, 51, 16);

  Image1 = std::make_unique<Picture>(w, QStringLiteral(":/zapfel/image1_cyclist.svg"), 75, 134);
  place(*Image1, 437, 272, 75, 134);
  Image2 = std::make_unique<Picture>(w, QStringLiteral(":/zapfel/image2_chainring.svg"), 32, 32);
  place(*Image2, 240, 128, 32, 32);
  Image3 = std::make_unique<Picture>(w, QStringLiteral(":/zapfel/image3_sprocket.svg"), 32, 32);
  place(*Image3, 280, 128, 32, 32);
  Image4 =
      std::make_unique<Picture>(w, QStringLiteral(":/zapfel/image4_sprocket_small.svg"), 32, 32);
  place(*Image4, 312, 128, 32, 32);

  Panel5 = std::make_unique<Panel>(w, QString());
  place(*Panel5, 16, 84, 345, 36);
  Panel4 = std::make_unique<Panel>(w, QString());
  place(*Panel4, 16, 8, 345, 34);
  Panel3 = std::make_unique<Panel>(w, QString());
  place(*Panel3, 16, 45, 345, 34);
  Panel2 = std::make_unique<Panel>(w, QString());
  place(*Panel2, 16, 124, 209, 35);
  Panel1 = std::make_unique<Panel>(w, QStringLiteral("Panel1"));
  place(*Panel1, 376, 8, 129, 193);

  Edit1 = std::make_unique<EditField>(w);
  place(*Edit1, 72, 50, 281, 24);
  // The limit of 80 is also stated in the hint text of Edit1.
  Edit1->SetMaxLength(80);
  Edit2 = std::make_unique<EditField>(w);
  place(*Edit2, 172, 92, 41, 24);
  Edit2->SetText("335");

  // The glyph name yields two resources: "glyph_exit" becomes ":/zapfel/glyph_exit.svg" and
  // ":/zapfel/glyph_exit_disabled.svg". Left edge and width are shared: 384 to 497 leaves 8 pixels
  // on both sides within Panel1, which spans 376 to 505.
  auto button = [&](const QString& caption, const QString& glyph, int top, int height) {
    auto b = std::make_unique<BitButton>(w, caption, QStringLiteral(":/zapfel/%1.svg").arg(glyph),
                                         QStringLiteral(":/zapfel/%1_disabled.svg").arg(glyph));
    b->SetFont(ButtonFont());
    b->SetBounds(384, top, 113, height);
    return b;
  };
  BitBtn2 = button(QStringLiteral("&Ende"), QStringLiteral("glyph_exit"), 160, 33);
  BitBtn3 = button(QStringLiteral("&Laden"), QStringLiteral("glyph_load"), 48, 32);
  BitBtn4 = button(QStringLiteral("&Speichern"), QStringLiteral("glyph_save"), 80, 32);
  BitBtn5 = button(QStringLiteral("&Drucken"), QStringLiteral("glyph_print"), 112, 32);
  BitBtn7 = button(QStringLiteral("&Neu"), QStringLiteral("glyph_new"), 16, 32);

  SpinEdit1 = std::make_unique<SpinEdit>(w, 30, 200, 10);
  place(*SpinEdit1, 160, 128, 57, 26);
  SpinEdit1->SetText("90");

  const QColor buttonFace = palette.color(QPalette::Button);
  const QColor windowColour = palette.color(QPalette::Base);
  // Range selection goes together with editing. The flags are positional, so mind their order in
  // the calls below: editable, tabMovesCells, tabStop.
  auto grid = [&](int cols, int rows, bool editable, bool tabMovesCells, bool tabStop,
                  const QColor& background) {
    GridOptions options;
    options.columns = cols;
    options.rows = rows;
    options.editable = editable;
    options.rangeSelect = editable;
    options.tabMovesCells = tabMovesCells;
    options.tabStop = tabStop;
    options.background = background;
    return std::make_unique<StringGrid>(w, options);
  };
  // The result grid has a row for each of the 9 sprockets in StringGrid2 and a column for each of
  // the 4 chainrings in StringGrid3. It shares top and height with the first, left and width with
  // the second, so that the cells line up.
  ErgebnisGitter = grid(4, 9, false, false, false, buttonFace);
  place(*ErgebnisGitter, 96, 240, 263, 228);
  StringGrid2 = grid(1, 9, true, false, true, windowColour);
  place(*StringGrid2, 48, 240, 41, 228);
  StringGrid3 = grid(4, 1, true, false, true, windowColour);
  place(*StringGrid3, 96, 208, 263, 25);
  // Steps lie between neighbours, so 9 sprockets give 8 rows here and 4 chainrings give 3 columns
  // in StringGrid5. This grid starts 12 pixels below the result grid, about half a row (228 / 9 is
  // roughly 25), which puts each step beside the boundary of its two rows.
  StringGrid4 = grid(1, 8, false, true, false, buttonFace);
  place(*StringGrid4, 368, 252, 57, 203);
  StringGrid5 = grid(3, 1, false, true, false, buttonFace);
  place(*StringGrid5, 128, 472, 197, 25);

  RadioGroup2 = std::make_unique<RadioGroup>(
      w, QStringLiteral("&Anzeige von"),
      QStringList{QStringLiteral("Übersetzung "), QStringLiteral("Entfaltung [m]"),
                  QStringLiteral("Tempo [km/h]")},
      3);
  place(*RadioGroup2, 16, 160, 337, 40);
  RadioGroup1 = std::make_unique<RadioGroup>(
      w, QStringLiteral("&Radgröße in mm"),
      QStringList{QStringLiteral("Radius"), QStringLiteral("Umfang")}, 2);
  place(*RadioGroup1, 16, 80, 153, 40);

  StringGrid6 = grid(1, 9, false, false, false, buttonFace);
  place(*StringGrid6, 16, 240, 16, 228);
  StringGrid7 = grid(1, 1, false, true, false, buttonFace);
  place(*StringGrid7, 368, 472, 57, 25);

  StatusBar1 = std::make_unique<StatusBar>(w);
  // 501 + 19 = 520, so the bar ends exactly at the lower edge of the window.
  place(*StatusBar1, 0, 501, 515, 19);
  StatusBar1->SetSimpleText(QStringLiteral("Jetzt geht's los"));

  StaticText1 = std::make_unique<StaticText>(w, QStringLiteral("Datei"));
  place(*StaticText1, 24, 15, 36, 20);
  StaticText2 = std::make_unique<StaticText>(w, QStringLiteral("Memo"));
  place(*StaticText2, 24, 52, 42, 20);
  StaticText3 = std::make_unique<StaticText>(w, QString());
  place(*StaticText3, 72, 15, 281, 25);
  StaticText4 = std::make_unique<StaticText>(w, QStringLiteral("Trittfrequenz in 1/min"));
  place(*StaticText4, 24, 133, 125, 20);

  ComboBox1 = std::make_unique<ComboBox>(w);
  place(*ComboBox1, 218, 92, 137, 24);
  ComboBox1->SetItems(kTireList);
  ComboBox1->SetDropDownCount(24);
  ComboBox1->SetItemHeight(16);
  // This text is not an entry of kTireList, so it cannot be confused with a chosen tyre.
  ComboBox1->SetText(kNoTire);

  StaticText5 = std::make_unique<StaticText>(w, QStringLiteral("Zapfel-Team"));
  place(*StaticText5, 435, 424, 77, 20);
  StaticText6 = std::make_unique<StaticText>(w, QStringLiteral("8/1998"));
  place(*StaticText6, 453, 440, 43, 20);

  // Hints: shown only in the status bar, never as pop-ups.
  const QString numbering = QStringLiteral("Numerierung der Zapfel (nur zur Orientierung)");
  // A label and its grid share one text, so moving the pointer from one straight to the other
  // leaves the status line unchanged.
  Label2->SetHint(numbering);
  StringGrid6->SetHint(numbering);
  Label4->SetHint(QStringLiteral("Zähnezahlen von Kettenblättern und Zapfeln"));
  const QString total =
      QStringLiteral("Gesamtübersetzung (gößte durch kleinste Übersetzung mal 100 %).");
  Label5->SetHint(total);
  StringGrid7->SetHint(total);
  const QString chainringSteps = QStringLiteral(
      "Gangsprünge zwischen den Kettenblättern in Prozent vom jeweils kleineren.");
  Label7->SetHint(chainringSteps);
  StringGrid5->SetHint(chainringSteps);
  const QString sprocketSteps =
      QStringLiteral("Gangsprünge zwischen den Zapfeln in Prozent vom jeweils kleineren.");
  Label8->SetHint(sprocketSteps);
  StringGrid4->SetHint(sprocketSteps);
  Image1->SetHint(QStringLiteral("(Das is'n Radler, sieht man doch!)"));
  Edit1->SetHint(QStringLiteral("Geben Sie hier eine Beschreibung mit max. 80 Zeichen ein."));
  Edit2->SetHint(QStringLiteral("Geben Sie hier die Radgröße ein: Radius oder Umfang."));
  BitBtn2->SetHint(QStringLiteral("Beenden des Programmes"));
  BitBtn3->SetHint(QStringLiteral(
      "Laden eines Datensatzes. Das Format ist mit der DOS-Version kompatibel"));
  BitBtn4->SetHint(QStringLiteral("Schreiben des Datensatzes in eine Datei"));
  BitBtn5->SetHint(QStringLiteral("Drucken der wichtigsten Daten"));
  BitBtn7->SetHint(QStringLiteral("Reset des Datensatzes"));
  SpinEdit1->SetHint(QStringLiteral(
      "Geben Sie hier die Trittfrequenz ein. Diese wird nur zur Berechnung von "
      "Geschwindigkeiten benötigt."));
  ErgebnisGitter->SetHint(QStringLiteral("Die Ergebnisse aller Mühen"));
  StringGrid2->SetHint(QStringLiteral(
      "Geben Sie hier die Zähnezahlen der Zapfel in aufsteigender Rehenfolge ein."));
  StringGrid3->SetHint(QStringLiteral(
      "Geben Sie hier die Zähnezahlen der Kettenblätter in absteigender Reihenfolge ein."));
  RadioGroup2->SetHint(
      QStringLiteral("Wählen Sie, welche der drei Angaben Sie berechnet haben möchten."));
  RadioGroup1->SetHint(
      QStringLiteral("Wählen Sie, ob Sie Radius oder Umfang des Laufrades eingeben wollen."));
  StaticText1->SetHint(QStringLiteral("Dateiname mit Pfad"));
  StaticText3->SetHint(QStringLiteral("Dateiname mit Pfad"));
  StaticText2->SetHint(QStringLiteral("Beschreibung des Datensatzes"));
  ComboBox1->SetHint(
      QStringLiteral("Sie können auch eine Reifengröße aus dieser Liste auswählen."));

  // Pictures, labels, static texts, panels and the status bar take no focus.
  for (Control* c : std::initializer_list<Control*>{
           Label2.get(), Label4.get(), Label5.get(), Label7.get(), Label8.get(), Image1.get(),
           Image2.get(), Image3.get(), Image4.get(), Panel5.get(), Panel4.get(), Panel3.get(),
           Panel2.get(), Panel1.get(), StatusBar1.get(), StaticText1.get(), StaticText2.get(),
           StaticText3.get(), StaticText4.get(), StaticText5.get(), StaticText6.get()}) {
    // A click on one of these leaves the focus in the field being edited.
    c->Widget()->setFocusPolicy(Qt::NoFocus);
  }
}

// Lists the stops in the order Tab visits them, which differs from the creation order. The cast
// holds because the constructor creates window_ as a FormWindow.
void TForm1::SetTabOrder() {
  auto& stops = static_cast<FormWindow*>(window_)->tabStops;
  auto plain = [&stops](Control& c, QWidget* focus) {
    stops.push_back({c.Widget(), [focus] { return focus; }});
  };
  auto group = [&stops](RadioGroup& g) {
    // Captures the group by reference and asks for its choice at each Tab. The RadioGroup object
    // must therefore stay the same one for as long as the window handles keys.
    stops.push_back({g.Widget(), [&g] {
                       // An index below 0 means nothing is chosen; the first button then takes the
                       // focus.
                       return g.Button(g.ItemIndex() >= 0 ? g.ItemIndex() : 0);
                     }});
  };
  plain(*Edit1, Edit1->LineEdit());
  group(*RadioGroup1);
  plain(*Edit2, Edit2->LineEdit());
  plain(*SpinEdit1, SpinEdit1->LineEdit());
  group(*RadioGroup2);
  plain(*StringGrid3, StringGrid3->Widget());
  plain(*StringGrid2, StringGrid2->Widget());
  // The buttons from top to bottom as they stand on Panel1, not by number.
  for (BitButton* b : {BitBtn7.get(), BitBtn3.get(), BitBtn4.get(), BitBtn5.get(), BitBtn2.get()}) {
    plain(*b, b->Button());
  }
  plain(*ComboBox1, ComboBox1->Box());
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
  // The number column beside StringGrid2 has no handler of its own; a click there runs the one of
  // StringGrid2.
  StringGrid6->OnClick = [this] { StringGrid2Click(); };
  BitBtn7->OnClick = [this] { BitBtn7Click(); };
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn4->OnClick = [this] { BitBtn4Click(); };
  BitBtn5->OnClick = [this] { BitBtn5Click(); };
  // Takes the same path as the close button in the title bar.
  BitBtn2->OnClick = [this] { window_->close(); };
}

void TForm1::Show() {
  QWidget* w = window_;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    const QSize frame = w->frameSize();
    int x = area.x() + (area.width() - frame.width()) / 2;
    int y = area.y() + (area.height() - frame.height()) / 2;
    // On an area of 1920 x 1040 at the origin, a frame of 515 x 520 goes to (702, 260). On one
    // only 500 high, y would be -10; the lower bound lifts it to 0 and keeps the title bar on the
    // screen.
    w->move(std::max(x, area.x()), std::max(y, area.y()));
  }
  w->show();
  w->activateWindow();
  Edit1->LineEdit()->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::SetCaption(const QString& caption) {
  // Keeps the caption as given, because the window title may hold doubled markers and would not
  // return the same text.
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
  // Null when the pointer is over no widget of this application. An open drop-down list is a
  // window of its own, so it fails the next test and yields an empty hint.
  QWidget* under = QApplication::widgetAt(globalPos);
  if (under && under->window() == window_) hint = Control::HintAt(under);
  // Only the long part counts: the text after the first "|".
  const qsizetype bar = hint.indexOf(u'|');
  // "Kurz|Lang" has its bar at 4, so mid(5) leaves "Lang". A hint without a bar is kept whole.
  if (bar >= 0) hint = hint.mid(bar + 1);
  // Keeps idle passes from rewriting the status line. As currentHint_ starts empty, a text already
  // in the line also stays until the pointer first reaches a control with a hint.
  if (hint == currentHint_) return;
  currentHint_ = hint;
  ShowAppHint();
}

// An empty hint clears the line, which happens when the pointer leaves a control for a place
// without one.
void TForm1::ShowAppHint() {
  QString hint = currentHint_;
  const qsizetype bar = hint.indexOf(u'|');
  if (bar >= 0) hint = hint.mid(bar + 1);
  StatusBar1->SetSimpleText(hint);
}

void TForm1::Edit1Change() { data_.Description = Edit1->Text(); }

// The table is shown after the reset so that it does not reflect the old entries.
void TForm1::BitBtn7Click() {
  ZapfelInit();
  ShowGearTable();
}

}  // namespace zapfel::ui

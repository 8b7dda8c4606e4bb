// The set-up editor "Antrieb", driven as a rider drives it: typing, picking
// from its lists, every message it gives with the field it names, the save
// into a data set file, the way out with and without a set-up, and the
// keyboard and a screen reader reaching every field.
#include "window/drive_editor.h"

#include <QAccessible>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/application.h"
#include "core/drive_presets.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "files/setup_file.h"
#include "form_fixture.h"
#include "test_files.h"

namespace zapfel::test {

using namespace zapfel::window;
using Parts = DriveEditor::Parts;

namespace {

// A preset's unit; a name the table lacks fails the test.
GearUnit Preset(std::string_view name) { return UnitPresetNamed(name).value(); }

// 50/34 × 11-12-13 on the main window's default wheel: nothing wrong.
DriveSetup Base() {
  // No fault means "Übernehmen" accepts it as it stands. Fields not set here keep their defaults,
  // so a test can copy this set-up, change what it expects to differ and compare the whole.
  DriveSetup setup;
  setup.name = "Test";
  setup.chainrings = {50, 34};
  setup.sprockets = {11, 12, 13};
  return setup;
}

// True when the keyboard is in `part` (a spin box's keyboard is in its line
// edit).
bool Holds(const QWidget* part, const QWidget* focus) {
  // isAncestorOf is false for a widget and itself, so a plain field needs the direct comparison
  // and a spin box the second one. Without the null check, a lost focus would be passed on as a
  // child to look for.
  return focus != nullptr && (focus == part || part->isAncestorOf(focus));
}

// A test opens an editor with Open, works its widgets through P(), ends with ClickTake and
// compares Result() with a set-up built by hand. The comparison covers the whole set-up, so an
// edit that also disturbs another part fails too.
class DriveEditorTest : public ::testing::Test {
 protected:
  // An editor on `start`, shown and active.
  DriveEditor& Open(const DriveSetup& start, const std::string& fileName = {}) {
    // The assignment destroys an editor opened before, so a test may call Open once per case.
    // Widget pointers fetched from the earlier editor are then dangling and must be read again
    // through P().
    editor = std::make_unique<DriveEditor>(nullptr, start, &dialogs, SaveSetupFn{}, fileName);
    editor->show();
    // Keyboard focus settles only in an active window, and many checks ask for the focus widget.
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    return *editor;
  }
  // Dereferences the editor, so Open must have run first.
  const Parts& P() const { return editor->Widgets(); }

  // Replaces a field's text by typing into it.
  static void Type(QLineEdit* edit, const QString& text) {
    // Focus comes first, as it would in use. The separate Delete matters for an empty `text`:
    // nothing is typed after it, yet the field must end up empty rather than keep its old content.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
  }
  // No Delete is needed here: the first digit typed replaces the selected number, and a number
  // always has at least one digit.
  static void TypeSpin(QSpinBox* spin, int value) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
  }
  // Picks an entry of a list with the mouse from its open list.
  static void Pick(QComboBox* box, const QString& text) {
    // findText gives -1 for an entry the list lacks. The ASSERT then leaves Pick only, not the
    // calling test, which goes on with the list unchanged.
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // The list must be open before its rows have a place on the screen to click.
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex item = view->model()->index(index, 0);
    // An entry further down a long list lies outside the visible part until it is scrolled to, and
    // a click at its rectangle would miss.
    view->scrollTo(item);
    // visualRect is in the coordinates of the viewport, so the click goes to the viewport and not
    // to the view around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    ASSERT_EQ(box->currentIndex(), index);
  }
  void ClickTake() { QTest::mouseClick(P().take, Qt::LeftButton); }
  // Both halves count: the dialog must have been accepted and must also have gone from the screen.
  bool Taken() const { return editor->result() == QDialog::Accepted && !editor->isVisible(); }

  StubDialogs dialogs;
  RecordingErrorBox errors;
  TempFolder folder;
  std::unique_ptr<DriveEditor> editor;
};

// Starts from a default set-up instead of Base(), so what is typed and picked here has to be
// enough for an acceptable set-up.
TEST_F(DriveEditorTest, TypingAOneByTwelveGivesExactlyThatSetup) {
  Open(DriveSetup{});
  Type(P().name, QStringLiteral("Bergrad Größe L"));
  // The text stops one digit short on purpose: its last sprocket is 5, not 52, so it matches no
  // known cassette yet.
  Type(P().chainrings, QStringLiteral("32"));
  // Typed teeth of a known cassette show it in the list; any other "eigene".
  Type(P().sprockets, QStringLiteral("10-12-14-16-18-21-24-28-32-36-42-5"));
  EXPECT_EQ(P().cassette->currentText(), "eigene");
  // Typed without Type, which would clear the field: the 2 joins the 5 to make 52, and the list
  // must follow on that one key.
  QTest::keyClicks(P().sprockets, QStringLiteral("2"));
  EXPECT_EQ(P().cassette->currentText(), "SRAM Eagle 10-52, 12-fach");
  Pick(P().wheelKind, QStringLiteral("ETRTO-Größe"));
  Type(P().etrto, QStringLiteral("60-622"));
  TypeSpin(P().cadence, 80);
  TypeSpin(P().crankLength, 175);
  ClickTake();

  DriveSetup expected;
  // The literal is split because a hex escape takes in all hex digits that follow: without the
  // break, the e would be read as part of \xDF.
  expected.name =
      "Bergrad Gr\xF6\xDF"
      "e L";  // Windows-1252
  expected.chainrings = {32};
  expected.sprockets = {10, 12, 14, 16, 18, 21, 24, 28, 32, 36, 42, 52};
  expected.wheel = WheelFromEtrto(60, 622);
  expected.cadence = 80;
  expected.crankLength = 175;
  ASSERT_TRUE(Taken());
  EXPECT_TRUE(editor->Result() == expected);
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(DriveEditorTest, PickingCassettesHubsAndGearboxes) {
  DriveSetup base = Base();
  base.chainrings = {40};
  base.sprockets = {16};
  // One row is a run of picks, perhaps some typing, and its effect. Widgets are named by pointers
  // to members because each case opens a new editor; a plain widget pointer would belong to one
  // that is gone.
  struct Case {
    const char* what;
    QComboBox* Parts::*list;
    std::vector<const char*> items;  // picked in this order
    const char* typed;               // then typed into the field below, or null
    QLineEdit* Parts::*field;        // the field the pick fills
    const char* shown;
    // False where the ratios are on show but cannot be changed, as with a preset or with no hub.
    bool editable;
    std::function<void(DriveSetup&)> expect;  // what the picks change in the set-up
  };
  const std::vector<Case> cases = {
      {"a cassette",
       &Parts::cassette,
       {"Shimano Rennrad 11-34, 12-fach"},
       nullptr,
       &Parts::sprockets,
       "11-12-13-14-15-17-19-21-24-27-30-34",
       true,
       [](DriveSetup& s) { s.sprockets = {11, 12, 13, 14, 15, 17, 19, 21, 24, 27, 30, 34}; }},
      {"Rohloff",
       &Parts::hub,
       {"Rohloff Speedhub 500/14"},
       nullptr,
       &Parts::hubRatios,
       "3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 4862/8115 15/22 24/31 "
       "155/176 1 176/155 31/24 22/15",
       false,
       [](DriveSetup& s) { s.hub = Preset("Rohloff Speedhub 500/14"); }},
      {"Schlumpf",
       &Parts::gearbox,
       {"Schlumpf Mountain Drive"},
       nullptr,
       &Parts::gearboxRatios,
       "0.4 1",
       false,
       [](DriveSetup& s) { s.gearbox = Preset("Schlumpf Mountain Drive"); }},
      {"a stepless hub",
       &Parts::hub,
       {"Enviolo City"},
       nullptr,
       &Parts::hubRatios,
       "0.55 1.7",
       false,
       [](DriveSetup& s) { s.hub = Preset("Enviolo City"); }},
      {"own hub ratios",
       &Parts::hub,
       {"eigene Übersetzungen"},
       "0.527 15/22 1",
       &Parts::hubRatios,
       "0.527 15/22 1",
       true,
       [](DriveSetup& s) {
         // Typed ratios are held as exact fractions: 0.527 becomes 527/1000, 15/22 stays as
         // written and 1 becomes 1/1.
         s.hub = GearUnit{kOwnHubName, {{527, 1000}, {15, 22}, {1, 1}}, false, std::nullopt, ""};
       }},
      {"own gearbox ratios",
       &Parts::gearbox,
       {"eigene Übersetzungen"},
       "2/5 1",
       &Parts::gearboxRatios,
       "2/5 1",
       true,
       [](DriveSetup& s) {
         s.gearbox = GearUnit{kOwnGearboxName, {{2, 5}, {1, 1}}, false, std::nullopt, ""};
       }},
      // Own ratios start from the preset's, to be changed.
      {"own ratios after a preset",
       &Parts::hub,
       {"SRAM P5", "eigene Übersetzungen"},
       nullptr,
       &Parts::hubRatios,
       "19/30 57/73 1 73/57 30/19",
       true,
       [](DriveSetup& s) {
         // Only the ratios are taken over from the preset. The name and the other fields are those
         // of a unit typed from nothing.
         s.hub = GearUnit{kOwnHubName, Preset("SRAM P5").ratios, false, std::nullopt, ""};
       }},
      {"no hub after one",
       &Parts::hub,
       {"Rohloff Speedhub 500/14", "keine"},
       nullptr,
       &Parts::hubRatios,
       "",
       false,
       [](DriveSetup&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(base);
    // The picks run in order on the same editor, so the two-item rows test the change from one
    // choice to the next.
    for (const char* item : c.items) Pick(P().*c.list, QString::fromUtf8(item));
    QLineEdit* field = P().*c.field;
    if (c.typed) Type(field, QString::fromUtf8(c.typed));
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    // A field can be closed to typing by being disabled or by being read-only; either counts as
    // not editable.
    EXPECT_EQ(field->isEnabled() && !field->isReadOnly(), c.editable);
    ClickTake();
    // A fresh copy of the base with just the row's change applied, so a pick that also touched the
    // chainrings, wheel or other unit would show up as a difference.
    DriveSetup expected = base;
    c.expect(expected);
    ASSERT_TRUE(Taken());
    EXPECT_TRUE(editor->Result() == expected);
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(DriveEditorTest, EachWayOfGivingTheWheel) {
  // `page` names the field that must appear for the way picked, `give` fills it, and `wheel` is
  // the wheel that must come out.
  struct Case {
    const char* kind;
    std::function<QWidget*(const Parts&)> page;
    std::function<void(const Parts&)> give;
    Wheel wheel;
  };
  // The tire row uses index 5 both for the list text and for the expected wheel, so it does not
  // depend on which tire stands there. The ETRTO row starts with a space, which must not hinder
  // the reading.
  const std::vector<Case> cases = {
      {"Reifen", [](const Parts& p) { return p.tire; },
       [](const Parts& p) { Pick(p.tire, controls::FromCp1252(std::string(kTireList[5]))); },
       WheelFromTire(5)},
      {"ETRTO-Größe", [](const Parts& p) { return p.etrto; },
       [](const Parts& p) { Type(p.etrto, QStringLiteral(" 25-571")); }, WheelFromEtrto(25, 571)},
      {"Umfang in mm", [](const Parts& p) { return p.circumference; },
       [](const Parts& p) { Type(p.circumference, QStringLiteral("2150")); },
       WheelFromCircumference(2150)},
      {"Radius in mm", [](const Parts& p) { return p.radius; },
       [](const Parts& p) { Type(p.radius, QStringLiteral("340")); }, WheelFromRadius(340)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Open(Base());
    Pick(P().wheelKind, QString::fromUtf8(c.kind));
    // The size's label leads to the field of the way picked.
    QTest::keyClick(editor.get(), Qt::Key_D, Qt::AltModifier);
    // Checked before anything is entered, since filling in the field would itself move the focus
    // there.
    EXPECT_EQ(QApplication::focusWidget(), c.page(P()));
    c.give(P());
    ClickTake();
    DriveSetup expected = Base();
    expected.wheel = c.wheel;
    ASSERT_TRUE(Taken());
    EXPECT_TRUE(editor->Result() == expected);
  }
}

// Each message names the field, the keyboard goes there with the wrong part
// selected, a screen reader hears it as the field's description, and
// "Übernehmen" is refused until the text is mended; then the message goes.
TEST_F(DriveEditorTest, EveryProblemIsNamedWhereItIsAndRefusedUntilMended) {
  // The two endings are kept apart because several rows share them; a row puts the field's label
  // and the quoted text in front.
  const std::string badRatio =
      " ist keine Übersetzung; möglich sind ganze Zahlen, Dezimalzahlen wie 0.527 und Brüche "
      "wie 15/22, Zähler und Nenner bis 999999.";
  const std::string etrtoRule =
      "; sie wird als Reifenbreite-Felgendurchmesser in mm geschrieben, etwa 37-622.";
  // A stepless unit from 1/2 to 19/10 that is no preset. It is put into the starting set-up
  // because picking "eigene Übersetzungen" gives a stepped unit, and the stepless rule would then
  // not apply.
  const auto ownStepless = [](DriveSetup& s) {
    s.hub = GearUnit{"Stufenlos", {{1, 2}, {19, 10}}, true, std::nullopt, ""};
  };
  // `selected` is the part of the typed text that must be marked, empty where nothing was typed. A
  // null `list` skips the pick, and a null `start` leaves Base() as it is.
  struct Case {
    QLineEdit* Parts::*field;
    std::string typed;
    std::string message;
    std::string selected;
    std::string mended;
    QComboBox* Parts::*list = nullptr;  // picked from first
    const char* item = nullptr;
    void (*start)(DriveSetup&) = nullptr;
  };
  // Where there are too many entries, the first surplus one is marked: 11 to 26 makes 16
  // sprockets, so 26 is selected. In a wrong order it is the later of the two, 50 in "34 50". A
  // stepless hub with three ratios has no single culprit, so the whole text is marked.
  const std::vector<Case> cases = {
      {&Parts::chainrings, "", "Kettenblätter: Keine Kettenblätter angegeben.", "", "50 34"},
      {&Parts::chainrings, "50 3x", "Kettenblätter: „3x“ ist keine Zähnezahl.", "3x", "50 34"},
      {&Parts::chainrings, "34 50",
       "Kettenblätter: Kettenblatt 2 (50 Zähne) muss weniger Zähne haben als Kettenblatt 1 (34 "
       "Zähne): die Kettenblätter stehen absteigend, das größte zuerst.",
       "50", "50 34"},
      {&Parts::chainrings, "52 48 42 36 30",
       "Kettenblätter: 5 Kettenblätter angegeben, höchstens 4 sind möglich.", "30", "52 48 42 36"},
      {&Parts::chainrings, "1000 34",
       "Kettenblätter: Kettenblatt 1: 1000 Zähne; möglich sind 1 bis 999.", "1000", "100 34"},
      {&Parts::sprockets, "", "Zapfel: Keine Zapfel angegeben.", "", "11"},
      {&Parts::sprockets, "11-12-1x", "Zapfel: „1x“ ist keine Zähnezahl.", "1x", "11-12-13"},
      {&Parts::sprockets, "11--12", "Zapfel: „-“ steht nicht zwischen zwei Zähnezahlen.", "-",
       "11-12"},
      {&Parts::sprockets, "11-13-12",
       "Zapfel: Zapfel 3 (12 Zähne) muss mehr Zähne haben als Zapfel 2 (13 Zähne): die Zapfel "
       "stehen aufsteigend, der kleinste zuerst.",
       "12", "11-12-13"},
      {&Parts::sprockets, "11-12-13-14-15-16-17-18-19-20-21-22-23-24-25-26",
       "Zapfel: 16 Zapfel angegeben, höchstens 15 sind möglich.", "26",
       "11-12-13-14-15-16-17-18-19-20-21-22-23-24-25"},
      {&Parts::hubRatios, "0.5 x", "Übersetzungen der Nabe: „x“" + badRatio, "x", "0.5 1",
       &Parts::hub, "eigene Übersetzungen"},
      {&Parts::hubRatios, "1 0.5",
       "Übersetzungen der Nabe: Nabe „Eigene Nabe“, Gang 2: Übersetzung 0.5 muss größer sein als "
       "die davor (1): die Übersetzungen stehen aufsteigend, die kleinste zuerst.",
       "0.5", "0.5 1", &Parts::hub, "eigene Übersetzungen"},
      {&Parts::hubRatios, "0 1",
       "Übersetzungen der Nabe: Nabe „Eigene Nabe“, Gang 1: Übersetzung 0; sie muss über 0 "
       "liegen.",
       "0", "0.5 1", &Parts::hub, "eigene Übersetzungen"},
      {&Parts::hubRatios, "",
       "Übersetzungen der Nabe: Nabe „Eigene Nabe“: keine Übersetzungen angegeben.", "", "1",
       &Parts::hub, "eigene Übersetzungen"},
      {&Parts::hubRatios, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19",
       "Übersetzungen der Nabe: Nabe „Eigene Nabe“: 19 Übersetzungen, höchstens 18 sind möglich.",
       "19", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18", &Parts::hub, "eigene Übersetzungen"},
      {&Parts::hubRatios, "0.5 1 1.9",
       "Übersetzungen der Nabe: Nabe „Stufenlos“ ist stufenlos und braucht genau zwei "
       "Übersetzungen, die Enden ihres Bereichs; angegeben sind 3.",
       "0.5 1 1.9", "0.5 1.9", nullptr, nullptr, ownStepless},
      {&Parts::gearboxRatios, "2/5 1/0", "Übersetzungen des Getriebes: „1/0“" + badRatio, "1/0",
       "2/5 1", &Parts::gearbox, "eigene Übersetzungen"},
      {&Parts::etrto, "37/622", "Radgröße: „37/622“ ist keine ETRTO-Größe" + etrtoRule, "37/622",
       "37-622", &Parts::wheelKind, "ETRTO-Größe"},
      {&Parts::etrto, "", "Radgröße: Keine ETRTO-Größe angegeben" + etrtoRule, "", "37-622",
       &Parts::wheelKind, "ETRTO-Größe"},
      {&Parts::circumference, "0",
       "Radgröße: „0“ ist kein Radumfang in mm; möglich sind 500 bis 4000.", "0", "2150",
       &Parts::wheelKind, "Umfang in mm"},
      {&Parts::circumference, "", "Radgröße: Kein Radumfang angegeben.", "", "2150",
       &Parts::wheelKind, "Umfang in mm"},
      {&Parts::radius, "33a", "Radgröße: „33a“ ist kein Radius in mm; möglich sind 80 bis 636.",
       "33a", "330", &Parts::wheelKind, "Radius in mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " → " + c.message);
    DriveSetup start = Base();
    if (c.start) c.start(start);
    Open(start);
    if (c.list) Pick(P().*c.list, QString::fromUtf8(c.item));
    QLineEdit* field = P().*c.field;
    // Kept from before the mistake, because the message takes the place of the description for a
    // while and this text must come back afterwards.
    const QString description = field->accessibleDescription();
    Type(field, QString::fromUtf8(c.typed));
    EXPECT_TRUE(P().message->isHidden());  // nothing is said before a refusal
    ClickTake();
    // An ASSERT, since the checks below on focus and selection mean nothing once the editor has
    // closed.
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(P().message->text(), QString::fromUtf8(c.message));
    // isVisibleTo also looks at the parents between label and editor, so a message inside a hidden
    // container would not pass.
    EXPECT_TRUE(P().message->isVisibleTo(editor.get()));
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->selectedText(), QString::fromUtf8(c.selected));
    EXPECT_EQ(field->accessibleDescription(), QString::fromUtf8(c.message));

    // Typing alone must clear the message and restore the description; "Übernehmen" is not pressed
    // until both have been checked.
    Type(field, QString::fromUtf8(c.mended));
    EXPECT_TRUE(P().message->isHidden());
    EXPECT_EQ(field->accessibleDescription(), description);
    ClickTake();
    EXPECT_TRUE(Taken());
  }
  // Refusals belong in the editor's own message line. The recording runs across all rows, so this
  // one check shows that none of them opened the error box.
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(DriveEditorTest, TheHubLimitInformsButNeverBlocks) {
  // 34 / 21 is about 1.62, below the 1.9 that the hub asks for, but without a hub there is nothing
  // to warn about yet.
  DriveSetup start = Base();
  start.chainrings = {34};
  start.sprockets = {21};
  Open(start);
  EXPECT_TRUE(P().warning->isHidden());
  Pick(P().hub, QStringLiteral("Rohloff Speedhub 500/14"));
  EXPECT_TRUE(P().warning->isVisibleTo(editor.get()));
  EXPECT_TRUE(P().warning->text().contains(QStringLiteral("Rohloff-Handbuch")))
      << P().warning->text().toStdString();
  Type(P().chainrings, QStringLiteral("40"));  // 40 / 21 is above 1.9
  EXPECT_TRUE(P().warning->isHidden());
  // Back to 34 / 21, so the warning has to return. It follows the text both ways and is not used
  // up after showing once.
  Type(P().chainrings, QStringLiteral("34"));
  EXPECT_FALSE(P().warning->isHidden());
  // Pressed while the warning is showing: unlike the problems in the test above, it must not hold
  // back the set-up.
  ClickTake();
  ASSERT_TRUE(Taken());
  EXPECT_TRUE(editor->Result().hub == Preset("Rohloff Speedhub 500/14"));
}

TEST_F(DriveEditorTest, SaveWritesTheSetupAsADataSetFile) {
  // The file name is only a proposal for the save dialog. No such file is created, which is why
  // the folder holds just the chosen one after the first save.
  Open(Base(), folder / "vorher.zpf");
  Pick(P().hub, QStringLiteral("Rohloff Speedhub 500/14"));
  TypeSpin(P().crankLength, 175);
  // Built by hand to match the edits above, so the file is compared with what the fields show and
  // not with the set-up the editor was opened on.
  DriveSetup shown = Base();
  shown.hub = Preset("Rohloff Speedhub 500/14");
  shown.crankLength = 175;

  // Written where the save dialog says, and read back as the same set-up;
  // the editor stays open and proposes that file the next time.
  const std::string path = folder / "reise.zpf";
  dialogs.saveAnswers = {path};
  QTest::mouseClick(P().save, Qt::LeftButton);
  EXPECT_TRUE(editor->isVisible());
  ASSERT_EQ(folder.Entries(), std::vector<std::string>{"reise.zpf"});
  EXPECT_TRUE(files::LoadSetup(path).setup == shown);
  EXPECT_EQ(editor->FileName(), path);

  // Cancelled: nothing written.
  const std::string before = ReadBytes(path);
  // The name is changed first so that a write in spite of the cancel would alter the bytes; an
  // unchanged set-up could be written again unnoticed.
  Type(P().name, QStringLiteral("Anders"));
  QTest::mouseClick(P().save, Qt::LeftButton);
  EXPECT_EQ(ReadBytes(path), before);

  // A failed write is shown in the program's error box over the editor.
  const std::string missing = folder / "fehlt/reise.zpf";
  // The expected text comes from making the same write fail directly, into a folder that does not
  // exist. The test thus needs no fixed wording for the error.
  std::string failure;
  try {
    files::WriteSetupFile(missing, shown);
  } catch (const std::exception& error) {
    failure = controls::Application::ErrorBoxText(error).toStdString();
  }
  // Guards the comparison below: had the write succeeded, an empty text would be expected from the
  // error box.
  ASSERT_FALSE(failure.empty());
  dialogs.saveAnswers = {missing};
  QTest::mouseClick(P().save, Qt::LeftButton);
  EXPECT_EQ(errors.messages, QStringList{QString::fromStdString(failure)});
  // The box must have the editor as its parent, so that it opens over the dialog in use.
  EXPECT_EQ(errors.parents, QList<QWidget*>{editor.get()});
  // One name per opening of the dialog: the one given to Open, then the saved path twice. Neither
  // the cancel nor the failed write changes what is proposed.
  EXPECT_EQ(dialogs.proposedSaveNames,
            (std::vector<std::string>{folder / "vorher.zpf", path, path}));

  // A set-up with a problem is not offered for saving.
  Type(P().chainrings, QStringLiteral("x"));
  QTest::mouseClick(P().save, Qt::LeftButton);
  // Still three, from the successful, the cancelled and the failed save: the check for problems
  // comes before the dialog is asked.
  EXPECT_EQ(dialogs.saved, 3);
  EXPECT_EQ(QApplication::focusWidget(), P().chainrings);
  EXPECT_FALSE(P().message->text().isEmpty());

  // Without a save dialog there is no save.
  DriveEditor noSave(nullptr, Base(), nullptr);
  // isHidden tells whether the button itself was hidden. This editor is never shown, so isVisible
  // would be false for a button that is merely waiting with it.
  EXPECT_TRUE(noSave.Widgets().save->isHidden());
}

// The editor as the overview opens it: the set-up taken with "Übernehmen"
// (also by Enter in a field), nothing for Escape, "Abbrechen" or closing.
TEST_F(DriveEditorTest, EscapeGivesNothingAndEnterTakesTheSetup) {
  struct Case {
    const char* what;
    std::function<void(DriveEditor&)> act;
    bool taken;
  };
  // The name is changed before Escape, "Abbrechen" and Enter, so there is an edit to be dropped or
  // kept.
  const std::vector<Case> cases = {
      {"Escape",
       [](DriveEditor& e) {
         Type(e.Widgets().name, QStringLiteral("Geändert"));
         QTest::keyClick(e.Widgets().name, Qt::Key_Escape);
       },
       false},
      {"Abbrechen",
       [](DriveEditor& e) {
         Type(e.Widgets().name, QStringLiteral("Geändert"));
         QTest::mouseClick(e.Widgets().cancel, Qt::LeftButton);
       },
       false},
      {"closed", [](DriveEditor& e) { e.close(); }, false},
      {"Enter",
       [](DriveEditor& e) {
         Type(e.Widgets().name, QStringLiteral("Geändert"));
         QTest::keyClick(e.Widgets().name, Qt::Key_Return);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // EditDriveSetup does not return until the dialog has closed, so the steps cannot simply
    // follow it. A timer, which goes on firing in the dialog's own event loop, does the acting
    // from inside.
    bool acted = false;
    QTimer timer;
    timer.setInterval(10);
    QDeadlineTimer deadline(10000);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* open = dynamic_cast<DriveEditor*>(QApplication::activeModalWidget());
      // Ticks before the dialog is up, or after it has gone, do nothing.
      if (!open || !open->isVisible()) return;
      if (!acted) {
        // Set before acting, because the action may let the timer fire again while it is still
        // running and would then be started twice.
        acted = true;
        c.act(*open);
      } else if (deadline.hasExpired()) {
        // The failure is recorded without leaving the function, and the reject then lets
        // EditDriveSetup return. Otherwise a dialog that ignored its key would hang the whole run.
        ADD_FAILURE() << "the editor stayed open";
        open->reject();
      }
    });
    timer.start();
    const std::optional<EditedSetup> edited = EditDriveSetup(nullptr, Base(), &dialogs);
    // Only the set-up is compared here; an empty result stays empty.
    const std::optional<DriveSetup> taken =
        edited ? std::optional<DriveSetup>(edited->setup) : std::nullopt;
    timer.stop();
    // Without this, a call that returned nothing without opening an editor would pass the three
    // cases that expect nothing.
    EXPECT_TRUE(acted);
    ASSERT_EQ(taken.has_value(), c.taken);
    if (taken) {
      DriveSetup expected = Base();
      // No split is needed in this literal: n is not a hex digit, so the escape ends by itself.
      expected.name = "Ge\xE4ndert";
      EXPECT_TRUE(*taken == expected);
    }
  }
}

// A compared set-up opened in the editor shows what it holds and comes back
// unchanged: units that are no preset keep their name and limit.
TEST_F(DriveEditorTest, AnExistingSetupComesBackUnchanged) {
  DriveSetup touring = Base();
  touring.name = "Reiserad";
  touring.chainrings = {38};
  touring.sprockets = {17};
  touring.hub = Preset("Rohloff Speedhub 500/14");
  // The new name alone makes this no preset, though its ratios are unchanged. The list must then
  // show "eigene Übersetzungen", while the gearbox, left as it was, is still found by its name.
  touring.hub->name = "Rohloff, umgebaut";
  touring.gearbox = Preset("Schlumpf Mountain Drive");
  touring.wheel = WheelFromEtrto(37, 622);
  touring.crankLength = 175;
  const std::string path = folder / "reiserad.zpf";
  files::WriteSetupFile(path, touring);
  const DriveSetup loaded = files::LoadSetup(path).setup;
  // Separates the two round trips: a loss in the file stops the test here, so a difference further
  // down comes from the editor.
  ASSERT_TRUE(loaded == touring);

  GearDataSet road = MakeDataSet("Rennrad", 0, 95, {50, 34}, {11, 12, 13});
  road.WheelCircumference = 2096;
  // The radius is derived from the circumference so that the two sizes in the data set agree,
  // whichever of them is read.
  road.WheelRadius = RadiusFromCircumference(2096);
  const DriveSetup fromWindow = SetupFromDataSet(road, WheelSizeKind::Circumference);

  struct Case {
    const char* what;
    DriveSetup setup;
    const char* hub;
    const char* gearbox;
    const char* wheelKind;
  };
  const Case cases[] = {
      {"a file with the extension", loaded, "eigene Übersetzungen", "Schlumpf Mountain Drive",
       "ETRTO-Größe"},
      {"the main window's data set", fromWindow, "keine", "keins", "Umfang in mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.setup);
    EXPECT_EQ(P().hub->currentText(), QString::fromUtf8(c.hub));
    EXPECT_EQ(P().gearbox->currentText(), QString::fromUtf8(c.gearbox));
    EXPECT_EQ(P().wheelKind->currentText(), QString::fromUtf8(c.wheelKind));
    // Nothing is typed or picked before this, so any difference comes from filling the fields and
    // reading them back.
    ClickTake();
    ASSERT_TRUE(Taken());
    EXPECT_TRUE(editor->Result() == c.setup);
  }
}

// Tab goes through every field once, from top to bottom, then the buttons;
// each field is named for a screen reader as its label says (a pick list
// holds its entry as its text), and its label's Alt letter leads to it.
TEST_F(DriveEditorTest, TheKeyboardAndAScreenReaderReachEveryField) {
  // Units that are no presets leave both ratio fields open for editing, and an ETRTO wheel brings
  // up the ETRTO field, so the table below can list them all.
  DriveSetup start = Base();
  start.hub = GearUnit{"Nabe", {{1, 2}, {1, 1}}, false, std::nullopt, ""};
  start.gearbox = GearUnit{"Getriebe", {{1, 1}, {3, 2}}, false, std::nullopt, ""};
  start.wheel = WheelFromEtrto(37, 622);
  Open(start);
  const Parts& p = P();
  struct Field {
    QWidget* widget;
    const char* name;
    Qt::Key alt;
  };
  // The order matters: the rows are also the expected Tab order further down.
  const Field fields[] = {
      {p.name, "Name", Qt::Key_N},
      {p.chainrings, "Kettenblätter", Qt::Key_K},
      {p.sprockets, "Zapfel", Qt::Key_Z},
      {p.cassette, "Kassette", Qt::Key_A},
      {p.hub, "Nabe", Qt::Key_B},
      {p.hubRatios, "Übersetzungen der Nabe", Qt::Key_S},
      {p.gearbox, "Getriebe", Qt::Key_G},
      {p.gearboxRatios, "Übersetzungen des Getriebes", Qt::Key_I},
      {p.wheelKind, "Rad", Qt::Key_R},
      {p.etrto, "ETRTO-Größe", Qt::Key_D},
      {p.cadence, "Trittfrequenz in 1/min", Qt::Key_T},
      {p.crankLength, "Kurbellänge in mm", Qt::Key_L},
  };
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(field.widget);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), QString::fromUtf8(field.name));
    EXPECT_FALSE(reader->text(QAccessible::Description).isEmpty());
    if (const auto* box = qobject_cast<QComboBox*>(field.widget)) {
      // A pick list's entry is its text, where a screen reader looks for it.
      QAccessibleTextInterface* text = reader->textInterface();
      ASSERT_NE(text, nullptr);
      EXPECT_FALSE(box->currentText().isEmpty());
      EXPECT_EQ(text->text(0, text->characterCount()), box->currentText());
    }
    // The save button is in no row of the table, so a letter that does nothing leaves the focus
    // there and fails, instead of passing because the field already had it.
    p.save->setFocus();
    QTest::keyClick(editor.get(), field.alt, Qt::AltModifier);
    EXPECT_TRUE(Holds(field.widget, QApplication::focusWidget()));
  }

  std::vector<QWidget*> expected;
  for (const Field& field : fields) expected.push_back(field.widget);
  // The name closes the list to show that Tab wraps round: twelve fields, three buttons and the
  // name again make 16 entries, reached with 15 presses.
  expected.insert(expected.end(), {p.save, p.take, p.cancel, p.name});
  p.name->setFocus();
  std::vector<QWidget*> reached = {p.name};
  for (std::size_t step = 1; step < expected.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    reached.push_back(focus);
    // For a spin box the focus is in its inner line edit, so that is recorded as the spin box
    // itself. A wrong stop keeps its real widget and shows up in the comparison.
    if (Holds(expected[step], focus)) reached.back() = expected[step];
  }
  EXPECT_EQ(reached, expected);
}

}  // namespace
}  // namespace zapfel::test

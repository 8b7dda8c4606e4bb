// The cadence spin edit: typing filter, steps by arrow buttons and keys,
// clamping when the focus leaves, code writes, and where errors end.
#include "controls/spin_edit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QWidget>
#include <climits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/control.h"
#include "controls/spin_edit_widget.h"
#include "core/errors.h"
#include "recording_error_box.h"

namespace zapfel::test {

using namespace zapfel::controls;

namespace {

using Texts = std::vector<std::string>;

// A window with the spin edit (range 30..200, step 10, showing 90) and a
// second edit that can take the focus; OnChange records the text it sees.
class SpinEditTest : public ::testing::Test {
 protected:
  // The order matters: the value is set before the handler is attached and the focus is taken
  // before it too, so seen_ starts empty. The window must be active first, as key events and focus
  // checks rely on it; if that fails, the test body does not run.
  void SetUp() override {
    window_.resize(300, 200);
    spin_ = std::make_unique<SpinEdit>(&window_, 30, 200, 10);
    spin_->SetBounds(160, 128, 57, 26);
    spin_->SetValue(90);  // before the handler is attached, as at window creation
    other_ = new QLineEdit(&window_);
    other_->setGeometry(10, 10, 80, 24);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    FocusSpin();
    spin_->OnChange = [this] { seen_.push_back(spin_->Text()); };
    // The beep is set for the class, not for this one spin edit, and the function given here
    // points into the fixture. TearDown has to take it back.
    SpinEditWidget::SetBeep([this] { ++beeps_; });
  }

  // Both settings outlive the fixture: the beep would call into a destroyed object, and a locale
  // set by a key case would change the decimal separator for the tests after it.
  void TearDown() override {
    SpinEditWidget::SetBeep({});
    QLocale::setDefault(QLocale::c());
  }

  QLineEdit* Edit() const { return spin_->LineEdit(); }

  void FocusSpin() {
    Edit()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Edit()->hasFocus());
    // A line edit selects its whole text when it gets the focus by Tab, and the next key would
    // replace it all. This puts the caret at the end with nothing selected.
    Edit()->end(false);
  }

  // Puts a text in place without recording it.
  void Start(const std::string& text) {
    // A moved-from handler is in no state to rely on, so it is set to null before the write. The
    // handler is put back afterwards, so only what the test does next is recorded.
    Handler keep = std::move(spin_->OnChange);
    spin_->OnChange = nullptr;
    spin_->SetText(text);
    spin_->OnChange = std::move(keep);
    Edit()->end(false);
  }

  void Type(const QString& keys) {
    // Each character is a key press and release of its own, so it passes the typing filter and
    // gives one change. toLatin1 yields 0 for a character outside Latin-1, so this serves digits,
    // signs and a plain separator only.
    for (QChar c : keys) QTest::keyClick(Edit(), c.toLatin1());
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(Edit(), key, mods);
  }

  // Declared first and so destroyed last, after the spin edit and the window. Errors that end in
  // the error box are read from its messages.
  test::RecordingErrorBox box_;
  QWidget window_;
  std::unique_ptr<SpinEdit> spin_;
  QLineEdit* other_ = nullptr;
  Texts seen_;
  int beeps_ = 0;
};

// --- typing, then leaving the field ------------------------------------------

enum class Leave { Tab, BackTab, Click };

// One sequence of keys and the way the focus leaves. For example "90" with two Backspaces and
// "250" typed gives the changes "9", "", "2", "25", "250"; leaving then makes it "200", with one
// more change.
struct LeaveCase {
  const char* start;
  int backspaces;     // pressed first, at the end of the text
  const char* typed;  // "." stands for the locale's decimal separator
  // In these texts, and in the text after leaving, "." stands for the locale's separator as well.
  Texts whileTyping;  // OnChange texts, one per change
  Leave leave;
  const char* after;  // text after the focus has left
  Texts onLeave;      // further OnChange texts
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of LeaveCase.
// Without it a failing case would be printed as bare bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << '"' << c.start << "\" " << c.backspaces << "x Backspace, typed \"" << c.typed << '"';
}

class SpinEditLeaveTest : public SpinEditTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SpinEditLeaveTest, TypedTextReachesTheHandlerAndLeavingClampsWholeNumbersOnly) {
  const LeaveCase& c = GetParam();
  Start(c.start);
  for (int i = 0; i < c.backspaces; ++i) Key(Qt::Key_Backspace);
  QString typed = QString::fromLatin1(c.typed);
  typed.replace(u'.', QLocale().decimalPoint());
  Type(typed);

  Texts expected = c.whileTyping;
  // The expected texts are written with "." and brought to the separator in force, just as the
  // typed keys were. A separator of one Latin-1 character is assumed.
  for (std::string& t : expected) {
    for (char& ch : t) {
      if (ch == '.') ch = QLocale().decimalPoint().at(0).toLatin1();
    }
  }
  // Checked before the focus leaves, so a clamp during typing would show here: "250" has to reach
  // the handler as typed although the range ends at 200.
  EXPECT_EQ(seen_, expected);
  EXPECT_EQ(beeps_, 0);

  switch (c.leave) {
    case Leave::Tab:
      Key(Qt::Key_Tab);
      break;
    case Leave::BackTab:
      Key(Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case Leave::Click:
      // A line edit takes the focus by a click, so this leaves the spin edit with the mouse as the
      // reason instead of a key.
      QTest::mouseClick(other_, Qt::LeftButton);
      break;
  }
  // If the focus had stayed, the checks below would say nothing about leaving.
  ASSERT_FALSE(Edit()->hasFocus());

  std::string after = c.after;
  for (char& ch : after) {
    if (ch == '.') ch = QLocale().decimalPoint().at(0).toLatin1();
  }
  EXPECT_EQ(spin_->Text(), after);
  // The changes on leaving are added to those of the typing, so the second comparison also proves
  // that leaving ran the handler no more often than listed.
  for (const std::string& t : c.onLeave) expected.push_back(t);
  EXPECT_EQ(seen_, expected);
  EXPECT_TRUE(box_.messages.isEmpty());
}

// A whole number is clamped by its value, not by its form: "+0999" is 999 and becomes "200", while
// "+50" lies in the range and keeps its sign. The eleven digits of "99999999999" exceed a 32-bit
// integer, whose largest value is 2147483647; the text then counts as no whole number and stays,
// unlike "250".
INSTANTIATE_TEST_SUITE_P(
    Sequences, SpinEditLeaveTest,
    ::testing::Values(
        // above the range: every keystroke reaches the handler unclamped
        LeaveCase{"", 0, "250", {"2", "25", "250"}, Leave::Tab, "200", {"200"}},
        LeaveCase{"90", 2, "250", {"9", "", "2", "25", "250"}, Leave::Click, "200", {"200"}},
        LeaveCase{"", 0, "+0999", {"+", "+0", "+09", "+099", "+0999"}, Leave::Tab, "200", {"200"}},
        // below the range
        LeaveCase{"90", 1, "", {"9"}, Leave::Tab, "30", {"30"}},
        LeaveCase{"", 0, "-7", {"-", "-7"}, Leave::BackTab, "30", {"30"}},
        LeaveCase{"", 0, "0", {"0"}, Leave::Click, "30", {"30"}},
        // inside the range: stays as typed, also when not in plain form
        LeaveCase{"", 0, "120", {"1", "12", "120"}, Leave::Tab, "120", {}},
        LeaveCase{"", 0, "+50", {"+", "+5", "+50"}, Leave::Tab, "+50", {}},
        LeaveCase{"", 0, "200", {"2", "20", "200"}, Leave::Tab, "200", {}},
        LeaveCase{"", 0, "30", {"3", "30"}, Leave::Tab, "30", {}},
        // no whole number: stays unchanged, also when its digits are out of range
        LeaveCase{"90", 2, "", {"9", ""}, Leave::Tab, "", {}},
        LeaveCase{"", 0, "-", {"-"}, Leave::Tab, "-", {}},
        LeaveCase{"", 0, "250.5", {"2", "25", "250", "250.", "250.5"}, Leave::Tab, "250.5", {}},
        LeaveCase{"", 0, "5-", {"5", "5-"}, Leave::Click, "5-", {}},
        LeaveCase{"",
                  0,
                  "99999999999",
                  {"9", "99", "999", "9999", "99999", "999999", "9999999", "99999999", "999999999",
                   "9999999999", "99999999999"},
                  Leave::Tab,
                  "99999999999",
                  {}}));

TEST_F(SpinEditTest, LeavingWithoutChangeRunsNothing) {
  // 90 lies in the range, so there is nothing to clamp, and a write of the same text would not
  // count as a change either.
  Key(Qt::Key_Tab);
  EXPECT_EQ(spin_->Text(), "90");
  EXPECT_TRUE(seen_.empty());
}

TEST_F(SpinEditTest, LosingTheActiveWindowOrOpeningAPopupIsNoLeaving) {
  // The text is out of range on purpose: if one of these events counted as leaving, it would turn
  // into "200".
  Start("250");
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    // The event is sent straight to the edit, so the focus does not really move and the reason is
    // what tells it from a leaving. A half-typed number must survive a switch to another window or
    // an open menu.
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(Edit(), &out);
    EXPECT_EQ(spin_->Text(), "250") << reason;
  }
  EXPECT_TRUE(seen_.empty());
}

// --- the typing filter ------------------------------------------------------

struct KeyCase {
  const char* locale;
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  // The text is given apart from the key, as a keyboard layout would deliver it; a key such as
  // Left has an empty one.
  const char16_t* text;  // the key event's text
  bool refused;          // beeps and leaves the text alone
  const char* after;     // text after the key, from "123|" (caret at the end)
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.locale << " key 0x" << std::hex << c.key << " text \""
      << QString::fromUtf16(c.text).toStdString() << '"';
}

class SpinEditKeyTest : public SpinEditTest, public ::testing::WithParamInterface<KeyCase> {};

// A refused key beeps once and changes nothing. A key let through does not beep, but need not
// change the text either.
TEST_P(SpinEditKeyTest, TypingAcceptsDigitsSignsAndTheDecimalSeparatorOnly) {
  const KeyCase& c = GetParam();
  // The spin edit was built in SetUp, under the earlier default locale. The filter must therefore
  // look up the separator when the key comes, not once at construction.
  QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
  Start("123");
  // keyClick would derive the text from the key itself; sendKeyEvent takes the case's own text,
  // which the umlaut, the superscript two and the unknown key need.
  QTest::sendKeyEvent(QTest::Click, Edit(), c.key, QString::fromUtf16(c.text), c.mods);

  EXPECT_EQ(beeps_, c.refused ? 1 : 0);
  EXPECT_EQ(spin_->Text(), c.after);
  // Covers refused keys as well as those that only move the caret, select or copy: none of them
  // may run OnChange.
  if (std::string(c.after) == "123") {
    EXPECT_TRUE(seen_.empty());
  } else {
    EXPECT_EQ(seen_, Texts{c.after});
  }
  EXPECT_TRUE(Edit()->hasFocus());
}

constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;

// The comma and the period change places between "C" and "de_DE": just the locale's own separator
// is let through. The superscript two is refused although it is a number character, as it is no
// decimal digit. A plain "a" is refused, yet Ctrl+A with the same text passes as a command. Delete
// passes too, but finds nothing behind the caret at the end.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpinEditKeyTest,
    ::testing::Values(KeyCase{"C", Qt::Key_0, kNone, u"0", false, "1230"},
                      KeyCase{"C", Qt::Key_9, kNone, u"9", false, "1239"},
                      KeyCase{"C", Qt::Key_5, Qt::KeypadModifier, u"5", false, "1235"},
                      KeyCase{"C", Qt::Key_Plus, kShift, u"+", false, "123+"},
                      KeyCase{"C", Qt::Key_Minus, kNone, u"-", false, "123-"},
                      KeyCase{"C", Qt::Key_Period, kNone, u".", false, "123."},
                      KeyCase{"C", Qt::Key_Comma, kNone, u",", true, "123"},
                      KeyCase{"de_DE", Qt::Key_Comma, kNone, u",", false, "123,"},
                      KeyCase{"de_DE", Qt::Key_Period, kNone, u".", true, "123"},
                      KeyCase{"C", Qt::Key_A, kNone, u"a", true, "123"},
                      KeyCase{"C", Qt::Key_E, kShift, u"E", true, "123"},
                      KeyCase{"C", Qt::Key_Space, kNone, u" ", true, "123"},
                      KeyCase{"C", Qt::Key_Dollar, kShift, u"$", true, "123"},
                      KeyCase{"C", Qt::Key_Asterisk, kShift, u"*", true, "123"},
                      KeyCase{"C", Qt::Key_Slash, kNone, u"/", true, "123"},
                      KeyCase{"de_DE", Qt::Key_Adiaeresis, kNone, u"\u00e4", true, "123"},
                      KeyCase{"C", Qt::Key_twosuperior, Qt::GroupSwitchModifier, u"\u00b2", true,
                              "123"},
                      KeyCase{"C", Qt::Key_unknown, kNone, u"\u20ac", true, "123"},
                      // Enter types nothing: refused too
                      KeyCase{"C", Qt::Key_Return, kNone, u"\r", true, "123"},
                      KeyCase{"C", Qt::Key_Enter, Qt::KeypadModifier, u"\r", true, "123"},
                      // control keys keep working
                      KeyCase{"C", Qt::Key_Backspace, kNone, u"\b", false, "12"},
                      KeyCase{"C", Qt::Key_Delete, kNone, u"\x7f", false, "123"},
                      KeyCase{"C", Qt::Key_Left, kNone, u"", false, "123"},
                      KeyCase{"C", Qt::Key_Home, kNone, u"", false, "123"},
                      KeyCase{"C", Qt::Key_Escape, kNone, u"\x1b", false, "123"},
                      KeyCase{"C", Qt::Key_A, kCtrl, u"a", false, "123"},
                      KeyCase{"C", Qt::Key_C, kCtrl, u"c", false, "123"}));

TEST_F(SpinEditTest, ControlKeysEditAsUsual) {
  Start("123");
  // With the caret before the "1", Delete leaves "23".
  Key(Qt::Key_Home);
  Key(Qt::Key_Delete);  // "23"
  Key(Qt::Key_A, kCtrl);
  Key(Qt::Key_X, kCtrl);  // cut everything: ""
  Key(Qt::Key_Z, kCtrl);  // undo: "23"
  // Selecting all changes no text, so four editing steps give three changes: the deletion, the cut
  // and its undoing.
  EXPECT_EQ(seen_, (Texts{"23", "", "23"}));
  EXPECT_EQ(beeps_, 0);
}

TEST_F(SpinEditTest, PastedTextIsNotFilteredNorClamped) {
  QApplication::clipboard()->setText(QStringLiteral("x250"));
  Start("");
  Key(Qt::Key_V, kCtrl);
  EXPECT_EQ(spin_->Text(), "x250");
  // A paste is one change, not one for each character, and the "x" that typing would refuse comes
  // through.
  EXPECT_EQ(seen_, Texts{"x250"});
  EXPECT_EQ(beeps_, 0);

  QApplication::clipboard()->setText(QStringLiteral("9999"));
  // With everything selected the paste replaces the old text in a single change; no empty text is
  // seen in between.
  Key(Qt::Key_A, kCtrl);
  Key(Qt::Key_V, kCtrl);
  EXPECT_EQ(spin_->Text(), "9999");
  EXPECT_EQ(seen_, (Texts{"x250", "9999"}));

  // The pasted text is now a whole number above the range, so leaving clamps it as if it had been
  // typed.
  Key(Qt::Key_Tab);
  EXPECT_EQ(spin_->Text(), "200");
}

TEST_F(SpinEditTest, PastingCharactersOutsideWindows1252ChangesNothing) {
  // The first two characters are digits that would be allowed alone. The paste is dropped as a
  // whole, not cut down to "12".
  QApplication::clipboard()->setText(QString::fromUtf16(u"12\u4e2d"));
  Start("");
  Key(Qt::Key_V, kCtrl);
  EXPECT_EQ(spin_->Text(), "");
  EXPECT_TRUE(seen_.empty());
}

// --- steps by arrow buttons and keys ------------------------------------------

enum class Input { UpButton, DownButton, UpKey, DownKey };

struct StepCase {
  const char* start;
  Input input;
  const char* after;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << '"' << c.start << "\" input " << static_cast<int>(c.input);
}

class SpinEditStepTest : public SpinEditTest, public ::testing::WithParamInterface<StepCase> {};

// The step is taken from the text as it stands and only the result is clamped: "250" one step down
// is 240 and becomes "200". Clamping first would give 190.
TEST_P(SpinEditStepTest, StepsFromTheTextReadAsWholeNumberClamped) {
  const StepCase& c = GetParam();
  Start(c.start);
  switch (c.input) {
    case Input::UpButton:
      QTest::mouseClick(spin_->UpButton(), Qt::LeftButton);
      break;
    case Input::DownButton:
      QTest::mouseClick(spin_->DownButton(), Qt::LeftButton);
      break;
    case Input::UpKey:
      Key(Qt::Key_Up);
      break;
    case Input::DownKey:
      Key(Qt::Key_Down);
      break;
  }
  EXPECT_EQ(spin_->Text(), c.after);
  // At an end of the range a step leaves the text as it is; then the handler must not run, and
  // there is no beep either.
  if (std::string(c.after) == c.start) {
    EXPECT_TRUE(seen_.empty());
  } else {
    EXPECT_EQ(seen_, Texts{c.after});
  }
  EXPECT_EQ(beeps_, 0);
  EXPECT_TRUE(Edit()->hasFocus());
}

// An empty text counts as 30, so up gives 40, while down gives 20 and is clamped to "30". "$64" is
// read as hexadecimal, 100, and steps down to "90"; "+045" is 45 and steps up to "55". From
// "2147483647" a step up would overflow 32 bits, and the result must still be the upper end, not a
// wrapped negative number clamped to "30".
INSTANTIATE_TEST_SUITE_P(
    Steps, SpinEditStepTest,
    ::testing::Values(StepCase{"90", Input::UpButton, "100"},
                      StepCase{"90", Input::DownButton, "80"}, StepCase{"90", Input::UpKey, "100"},
                      StepCase{"90", Input::DownKey, "80"},
                      // no whole number counts as MinValue
                      StepCase{"", Input::UpButton, "40"}, StepCase{"", Input::DownButton, "30"},
                      StepCase{"abc", Input::UpKey, "40"}, StepCase{"7.5", Input::DownKey, "30"},
                      StepCase{"-", Input::UpButton, "40"},
                      // clamped at both ends; no change runs nothing
                      StepCase{"200", Input::UpButton, "200"}, StepCase{"195", Input::UpKey, "200"},
                      StepCase{"30", Input::DownButton, "30"}, StepCase{"35", Input::DownKey, "30"},
                      // typed texts outside the range, and the lenient reading
                      StepCase{"250", Input::DownButton, "200"}, StepCase{"-5", Input::UpKey, "30"},
                      StepCase{"+045", Input::UpButton, "55"},
                      StepCase{"$64", Input::DownKey, "90"},
                      StepCase{"2147483647", Input::UpButton, "200"},
                      StepCase{"-2147483647", Input::DownKey, "30"}));

TEST_F(SpinEditTest, ArrowButtonsNeverTakeTheFocusButBringItToTheField) {
  for (QAbstractButton* button : {spin_->UpButton(), spin_->DownButton()}) {
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  }
  // The focus has to be elsewhere first, or the click could not show that it brings the focus
  // back. Leaving with "90" changes nothing, so seen_ holds the step alone.
  other_->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(other_->hasFocus());
  QTest::mouseClick(spin_->UpButton(), Qt::LeftButton);
  EXPECT_TRUE(Edit()->hasFocus());
  EXPECT_EQ(seen_, Texts{"100"});
}

TEST_F(SpinEditTest, EmptiedFieldStaysEmptyOnLeavingAndUpArrowThenShows40) {
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  // The empty field is no whole number, so leaving does not put the minimum into it.
  Key(Qt::Key_Tab);
  EXPECT_EQ(spin_->Text(), "");
  // The button works although the field has no focus; the empty text counts as 30, and one step of
  // 10 makes it 40.
  QTest::mouseClick(spin_->UpButton(), Qt::LeftButton);
  EXPECT_EQ(spin_->Text(), "40");
  EXPECT_EQ(seen_, (Texts{"9", "", "40"}));
}

TEST_F(SpinEditTest, HeldArrowButtonStepsOnPressAndRepeatsAfter400ThenEvery100ms) {
  for (QAbstractButton* button : {spin_->UpButton(), spin_->DownButton()}) {
    // The repeat is checked by the button's settings. The press and release below follow at once,
    // well within the 400 ms, so they give exactly one step.
    EXPECT_TRUE(button->autoRepeat());
    EXPECT_EQ(button->autoRepeatDelay(), 400);
    EXPECT_EQ(button->autoRepeatInterval(), 100);
  }
  QTest::mousePress(spin_->UpButton(), Qt::LeftButton);
  EXPECT_EQ(seen_, Texts{"100"});  // at once, not on release
  QTest::mouseRelease(spin_->UpButton(), Qt::LeftButton);
  // A step tied to the click instead of the press would come now, or a second time.
  EXPECT_EQ(seen_, Texts{"100"});
}

// A button that is down keeps repeating, and the release may go to another window. Losing the
// active window must therefore let the button up, or the value would run on to the end of the
// range.
TEST_F(SpinEditTest, AHeldArrowButtonStopsWhenTheWindowLosesTheMouse) {
  QTest::mousePress(spin_->DownButton(), Qt::LeftButton);
  ASSERT_TRUE(spin_->DownButton()->isDown());
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(spin_->DownButton(), &deactivate);
  EXPECT_FALSE(spin_->DownButton()->isDown());
}

// --- code writes ----------------------------------------------------------------

TEST_F(SpinEditTest, SetValueStoresTheClampedValueAndRunsOnChangeOnlyOnAChange) {
  struct Case {
    std::int32_t value;
    const char* text;
    bool runs;
  };
  // The rows build on one another, beginning with the 90 from SetUp. 250 is stored as "200" and
  // runs the handler; 201 then clamps to the same "200" and does not. What counts is the stored
  // text, not the number handed in, so the order must be kept.
  const Case cases[] = {{90, "90", false},      {100, "100", true},  {100, "100", false},
                        {250, "200", true},     {201, "200", false}, {200, "200", false},
                        {29, "30", true},       {-5, "30", false},   {INT_MIN, "30", false},
                        {INT_MAX, "200", true}, {31, "31", true},    {0, "30", true}};
  for (const Case& c : cases) {
    seen_.clear();
    spin_->SetValue(c.value);
    EXPECT_EQ(spin_->Text(), c.text) << c.value;
    EXPECT_EQ(seen_, c.runs ? Texts{c.text} : Texts{}) << c.value;
  }
  EXPECT_EQ(beeps_, 0);
}

TEST_F(SpinEditTest, SetTextRunsOnChangeOnceWithTheNewTextInPlace) {
  // The text is already "90", so this write is no change.
  spin_->SetText("90");
  EXPECT_TRUE(seen_.empty());
  spin_->SetText("abc");  // code writes are not filtered nor clamped
  spin_->SetText("");
  spin_->SetText("");
  spin_->SetText("\xe4");  // Windows-1252 bytes
  // The empty text was written twice and is seen once. The handler reads the text itself, so each
  // entry also shows that the new text was in place before it ran.
  EXPECT_EQ(seen_, (Texts{"abc", "", "\xe4"}));
  // Text() gives the single byte E4, while the line edit holds the Unicode character it stands
  // for.
  EXPECT_EQ(Edit()->text(), QString::fromUtf16(u"\u00e4"));
}

TEST_F(SpinEditTest, ValueReadsTheTextOrFallsBackToMinValue) {
  // Reading does not clamp: 250 and -5 come back as they are. A leading blank is allowed and "$10"
  // is hexadecimal, 16; "12a" is no whole number, so it gives the minimum, 30.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"90", 90}, {"250", 250}, {"-5", -5}, {"", 30}, {"12a", 30}, {" 45", 45}, {"$10", 16}};
  for (const auto& [text, value] : cases) {
    Start(text);
    EXPECT_EQ(spin_->Value(), value) << text;
  }
}

// --- errors in the change handler ---------------------------------------------

TEST_F(SpinEditTest, ErrorFromAUserChangeEndsThereAndShowsTheBoxOnce) {
  int runs = 0;
  // Counted before the throw, so that a second run caused by the error itself would be noticed.
  spin_->OnChange = [&] {
    ++runs;
    throw Error("Fehler bei Fließkommaoperation");
  };
  // The inputs share one field and run in turn, each from the text the one before left. An input
  // added here must change the text exactly once for the counts below to hold.
  const std::function<void()> inputs[] = {
      [&] { Type(QStringLiteral("5")); },                             // typed
      [&] { QTest::mouseClick(spin_->UpButton(), Qt::LeftButton); },  // arrow button
      [&] { Key(Qt::Key_Down); },                                     // arrow key
      [&] {
        // Leaving only changes a whole number outside the range, so this input sets its own,
        // without running the throwing handler. Afterwards it takes the focus back for any input
        // that follows.
        Start("250");
        Key(Qt::Key_Tab);
        FocusSpin();
      },  // clamp on leaving
  };
  for (const auto& input : inputs) {
    runs = 0;
    box_.messages.clear();
    input();
    EXPECT_EQ(runs, 1);
    // The box shows the thrown message with a full stop added, and shows it once.
    EXPECT_EQ(box_.messages, QStringList{QString::fromUtf8("Fehler bei Fließkommaoperation.")});
  }
}

TEST_F(SpinEditTest, ErrorFromACodeWritePassesOnToTheWriter) {
  spin_->OnChange = [this] { throw Error("kaputt " + spin_->Text()); };
  // A write from code must not end in the error box: its caller gets the exception and can react
  // to it.
  EXPECT_THROW(spin_->SetValue(250), Error);
  EXPECT_EQ(spin_->Text(), "200");  // the text was in place before the handler ran
  try {
    spin_->SetText("77");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "kaputt 77");
  }
  EXPECT_TRUE(box_.messages.isEmpty());
}

// --- shape, hint, lifetime -----------------------------------------------------

TEST_F(SpinEditTest, ArrowButtonsStandAtTheRightEdgeUpAboveDownInside57By26) {
  QWidget* w = spin_->Widget();
  EXPECT_EQ(w->geometry(), QRect(160, 128, 57, 26));
  // A border of 2 pixels on each side leaves 53 × 22 of the 57 × 26 for the edit and its buttons.
  const QRect inner = w->rect().adjusted(2, 2, -2, -2);
  const QRect up = spin_->UpButton()->geometry();
  const QRect down = spin_->DownButton()->geometry();
  const QRect text = Edit()->geometry();
  EXPECT_TRUE(inner.contains(up) && inner.contains(down) && inner.contains(text));
  EXPECT_EQ(up.right(), inner.right());
  EXPECT_EQ(down.right(), inner.right());
  // QRect's bottom is the last row inside the rectangle, so the 1 added here means that the
  // buttons touch without a gap or an overlap. With the two checks below they fill the inner
  // height.
  EXPECT_EQ(up.bottom() + 1, down.top());
  EXPECT_EQ(up.top(), inner.top());
  EXPECT_EQ(down.bottom(), inner.bottom());
  EXPECT_LT(text.right(), up.left());
  // Focus given to the spin edit as a whole thus ends up in its text field.
  EXPECT_EQ(w->focusProxy(), Edit());
}

TEST_F(SpinEditTest, PartsShowTheSpinEditsHint) {
  const QString hint = QString::fromUtf8("Geben Sie hier die Trittfrequenz ein.");
  spin_->SetHint(hint);
  EXPECT_EQ(spin_->Hint(), hint);
  // The mouse is over one of the inner parts rather than the spin edit as such, so each of them
  // has to lead to the same hint.
  for (QWidget* part : std::initializer_list<QWidget*>{spin_->Widget(), Edit(), spin_->UpButton(),
                                                       spin_->DownButton()}) {
    EXPECT_EQ(Control::HintAt(part), hint);
  }
  EXPECT_EQ(Control::HintAt(other_), QString());
}

TEST_F(SpinEditTest, WidgetOutlivingItsControlNoLongerCallsBack) {
  // Out of range, so that both the step and the leaving below would change the text and run the
  // handler if the control were still there.
  Start("250");
  spin_.reset();
  // The line edit can no longer be reached through spin_, which is null now; it still has the
  // focus, so it is found that way.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(seen_.empty());
  EXPECT_TRUE(other_->hasFocus());
}

TEST_F(SpinEditTest, ControlOutlivingItsWidgetCanBeDestroyed) {
  Start("250");
  // The widget goes first here, as when its window is destroyed. The control must notice it, or
  // its destructor would work on a deleted widget.
  delete spin_->Widget();
  spin_.reset();
  EXPECT_TRUE(seen_.empty());
}

TEST_F(SpinEditTest, TakingDownTheWindowRunsNoHandler) {
  auto window = std::make_unique<QWidget>();
  SpinEdit spin(window.get(), 30, 200, 10);
  auto* other = new QLineEdit(window.get());
  other->move(0, 40);
  int runs = 0;
  spin.OnChange = [&] { ++runs; };
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  spin.LineEdit()->setFocus();
  // Three keys, three changes. The text is left at 250, outside the range, with the focus still in
  // the field.
  QTest::keyClicks(spin.LineEdit(), QStringLiteral("250"));
  ASSERT_EQ(runs, 3);
  // Destroying the window takes the focus from the field. If that counted as leaving, 250 would be
  // clamped to 200 and the handler would run a fourth time, in the middle of the destruction. The
  // spin edit itself is still alive here and is destroyed after its widget.
  window.reset();
  EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace zapfel::test

// The main window: start state, reset, hint line, error box, keyboard and the
// notification rules as the window's handlers meet them.
#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

#include "controls/application.h"
#include "form_fixture.h"

namespace zapfel::test {

using namespace zapfel::controls;
using namespace zapfel::window;

namespace {

using controls::Application;

// UpdateHint expects a point in screen coordinates, so the widget's own centre is mapped before it
// is handed over.
QPoint CenterOf(QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// Every control that shows part of the data set, as the reset leaves it.
void ExpectResetState(window::TForm1& f) {
  const GearDataSet& d = f.DataSet();
  EXPECT_EQ(f.Caption(), "Das Zapfelprogramm");
  EXPECT_EQ(f.StaticText3->Caption(), "(keine)");
  EXPECT_EQ(f.Edit1->Text(), "");
  EXPECT_EQ(f.Edit2->Text(), "335");
  EXPECT_EQ(f.SpinEdit1->Text(), "90");
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(f.RadioGroup2->ItemIndex(), 1);
  // Cells are addressed by column, then row. The numbering column keeps 1 to 9 through a reset,
  // while the input and result cells beside it become empty.
  for (int n = 0; n < 9; ++n) {
    EXPECT_EQ(f.StringGrid6->Cell(0, n), std::to_string(n + 1));
    EXPECT_EQ(f.StringGrid2->Cell(0, n), "");
    for (int c = 0; c < 4; ++c) EXPECT_EQ(f.ErgebnisGitter->Cell(c, n), "");
  }
  for (int k = 0; k < 8; ++k) EXPECT_EQ(f.StringGrid4->Cell(0, k), "");
  for (int c = 0; c < 4; ++c) EXPECT_EQ(f.StringGrid3->Cell(c, 0), "");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(f.StringGrid5->Cell(c, 0), "");
  EXPECT_EQ(f.StringGrid7->Cell(0, 0), "");
  EXPECT_EQ(d.FileName, "");
  EXPECT_EQ(d.Description, "");
  EXPECT_EQ(d.ChainringCount, 0);
  EXPECT_EQ(d.SprocketCount, 0);
  EXPECT_EQ(d.WheelRadius, 335);
  // The circumference belongs to the radius above: 2 * pi * 335 = 2104.87, rounded to 2105.
  EXPECT_EQ(d.WheelCircumference, 2105);
  EXPECT_EQ(d.Cadence, 90);
  // ShowSpeed has no check here, because the reset does not clear it. That lets the tests use this
  // helper after speed was the chosen display.
  EXPECT_FALSE(d.ShowRatio);
  EXPECT_TRUE(d.ShowDevelopment);
}

TEST_F(FormTest, StartsInTheResetStateWithTheFirstHint) {
  ExpectResetState(*form);
  EXPECT_EQ(form->ComboBox1->Text(), "(---)");
  EXPECT_EQ(form->StatusBar1->SimpleText(), "Jetzt geht's los");
  EXPECT_EQ(form->Window()->size(), QSize(515, 520));
  EXPECT_EQ(form->ComboBox1->ItemCount(), 24);
  EXPECT_FALSE(form->Window()->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(QApplication::focusWidget(), form->Edit1->LineEdit());
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(FormTest, NeuEndsInTheResetStateWhateverCameBefore) {
  // Circumference mode with a typed circumference, a cadence of 120, a table.
  Choose(*form->RadioGroup1, 1);
  // The typing has to follow the choice of mode, since a change of mode writes a converted value
  // into Edit2 and would replace the 2100.
  TypeInto(form->Edit2->LineEdit(), "2100");
  form->SpinEdit1->SetValue(120);
  TypeInto(form->Edit1->LineEdit(), "Winterrad");
  form->StringGrid3->SetCell(0, 0, "52");
  form->StringGrid2->SetCell(0, 0, "12");
  Choose(*form->RadioGroup2, 2);
  // Makes sure there is a computed table and a changed cadence to clear. Without that, the empty
  // cells and the 90 after the click would prove nothing.
  ASSERT_NE(form->ErgebnisGitter->Cell(0, 0), "");
  ASSERT_EQ(Data().Cadence, 120);

  QTest::mouseClick(form->BitBtn7->Button(), Qt::LeftButton);

  ExpectResetState(*form);
  EXPECT_EQ(form->ComboBox1->Text(), "(---)");
  // The speed flag outlives the reset.
  EXPECT_TRUE(Data().ShowSpeed);
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(FormTest, ResetInRadiusModeWithTheDefaultTextLeavesTheTireListAlone) {
  // A text set from code runs no handler, so the mode and Edit2 still hold the reset's own values,
  // radius and 335. The reset then finds nothing to change there and the tire text stays. The test
  // above, which starts in circumference mode, sees it return to "(---)".
  form->ComboBox1->SetText("47-622 (28x1.75)");
  form->ZapfelInit();
  EXPECT_EQ(form->ComboBox1->Text(), "47-622 (28x1.75)");
}

TEST_F(FormTest, NeuReportsTheDivisionErrorOnceAndStillResets) {
  TypeInto(form->Edit2->LineEdit(), "340");
  form->StringGrid3->SetCell(0, 0, "52");
  form->StringGrid3->SetCell(1, 0, "0");
  QTest::mouseClick(form->BitBtn7->Button(), Qt::LeftButton);
  // The whole list is compared, so a message reported while the cells were being filled, or a
  // second one during the reset, fails the test as well.
  EXPECT_EQ(errors.messages, QStringList{"Fließkommadivision durch Null."});
  ExpectResetState(*form);
}

TEST_F(FormTest, AltAcceleratorsPressTheButtons) {
  // A button pressed by its accelerator shows the press briefly, then clicks.
  form->StringGrid3->SetCell(0, 0, "52");
  QTest::keyClick(form->Window(), Qt::Key_N, Qt::AltModifier);
  // The click comes some time after the key, so the result is polled for while the event loop
  // runs. An immediate comparison would still see the 52.
  QTRY_COMPARE(form->StringGrid3->Cell(0, 0), "");
  EXPECT_EQ(dialogs.opened, 0);
  QTest::keyClick(form->Window(), Qt::Key_L, Qt::AltModifier);
  QTRY_COMPARE(dialogs.opened, 1);

  // This accelerator has to come last: it closes the window that the other key presses are sent
  // to.
  QTest::keyClick(form->Window(), Qt::Key_E, Qt::AltModifier);
  QTRY_VERIFY(!form->Window()->isVisible());
}

TEST_F(FormTest, EscapeAndEnterPressNoButtonUnlessItHasTheFocus) {
  QTest::keyClick(form->Edit1->LineEdit(), Qt::Key_Escape);
  QTest::keyClick(form->Edit1->LineEdit(), Qt::Key_Return);
  EXPECT_TRUE(form->Window()->isVisible());
  EXPECT_EQ(dialogs.opened, 0);
  // With the focus on the button, Enter clicks it within the key event itself, so the count can be
  // compared at once, unlike after an accelerator.
  form->BitBtn3->Button()->setFocus();
  QTest::keyClick(form->BitBtn3->Button(), Qt::Key_Return);
  EXPECT_EQ(dialogs.opened, 1);
}

TEST_F(FormTest, AltRAndAltAMoveTheFocusIntoTheRadioGroups) {
  QTest::keyClick(form->Window(), Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup1->Button(0));
  QTest::keyClick(form->Window(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup2->Button(1));
}

// An accelerator enters a radio group at its chosen button, as Tab does, also
// after the choice was changed from code while another button had been
// focused last.
TEST_F(FormTest, AltAcceleratorEntersARadioGroupAtItsChosenButton) {
  struct Case {
    const char* what;
    Qt::Key accelerator;
    // A pointer to member names the group without needing a window; the loop applies it to the
    // fixture's form.
    RadioGroup* TForm1::*group;
    Qt::Key arrow;    // moves the choice away from the reset's choice
    int clickAfter;   // a button the user clicks afterwards (-1: none)
    bool resetAfter;  // "Neu" sets the reset's choice from code
    int expected;
  };
  // In the first row the reset chooses 1, Left moves to 0 and "Neu" sets 1 again, so the
  // accelerator must land on button 1 although button 0 had the focus last. In the third row the
  // click on 2 is the last change, so 2 is expected.
  const Case cases[] = {
      {"Anzeige von, Neu after a move", Qt::Key_A, &TForm1::RadioGroup2, Qt::Key_Left, -1, true, 1},
      {"Radgröße, Neu after a move", Qt::Key_R, &TForm1::RadioGroup1, Qt::Key_Right, -1, true, 0},
      {"Anzeige von, a user click", Qt::Key_A, &TForm1::RadioGroup2, Qt::Key_Left, 2, false, 2},
      {"Radgröße, a user click", Qt::Key_R, &TForm1::RadioGroup1, Qt::Key_Right, 0, false, 0},
      {"Anzeige von, a click, then Neu", Qt::Key_A, &TForm1::RadioGroup2, Qt::Key_Left, 2, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the reset's choice, whatever the case before it left behind.
    form->BitBtn7->OnClick();
    RadioGroup& group = *(form.get()->*c.group);
    const int start = group.ItemIndex();
    QTest::keyClick(form->Window(), c.accelerator, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), group.Button(start));
    QTest::keyClick(QApplication::focusWidget(), c.arrow);
    ASSERT_NE(group.ItemIndex(), start);
    if (c.clickAfter >= 0) QTest::mouseClick(group.Button(c.clickAfter), Qt::LeftButton);
    if (c.resetAfter) QTest::mouseClick(form->BitBtn7->Button(), Qt::LeftButton);
    // The focus has to leave the group first; otherwise the second accelerator would not have to
    // enter it again, and the last check could pass on the old focus.
    form->Edit1->LineEdit()->setFocus();
    QTest::keyClick(form->Window(), c.accelerator, Qt::AltModifier);
    EXPECT_EQ(group.ItemIndex(), c.expected);
    EXPECT_EQ(QApplication::focusWidget(), group.Button(c.expected));
  }
}

TEST_F(FormTest, TabVisitsTheControlsInOrderAndWrapsAround) {
  // The list starts with the control after Edit1, where the focus is put, and ends with Edit1, so
  // the last Tab checks the wrap-around. A radio group is a single stop, at its chosen button.
  const std::vector<QWidget*> order = {
      form->RadioGroup1->Button(0), form->Edit2->LineEdit(),     form->SpinEdit1->LineEdit(),
      form->RadioGroup2->Button(1), form->StringGrid3->Widget(), form->StringGrid2->Widget(),
      form->BitBtn7->Button(),      form->BitBtn3->Button(),     form->BitBtn4->Button(),
      form->BitBtn5->Button(),      form->BitBtn2->Button(),     form->ComboBox1->Box(),
      form->Edit1->LineEdit()};
  form->Edit1->LineEdit()->setFocus();
  for (size_t i = 0; i < order.size(); ++i) {
    QWidget* expected = order[i];
    SCOPED_TRACE(i);
    // The key goes to whatever has the focus now, not to the expected control, so one wrong stop
    // can shift those after it. The first index that fails is the one to look at.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // The combo box's text field stands for the combo box.
    if (focus && focus->parentWidget() == form->ComboBox1->Box()) focus = form->ComboBox1->Box();
    EXPECT_EQ(focus, expected) << "after Tab, expected " << expected->metaObject()->className()
                               << ", got " << (focus ? focus->metaObject()->className() : "none")
                               << " in "
                               << (focus && focus->parentWidget()
                                       ? focus->parentWidget()->metaObject()->className()
                                       : "-");
  }
}

TEST_F(FormTest, HintLineFollowsThePointer) {
  // Nothing with a hint yet: the first text stays.
  form->UpdateHint(CenterOf(form->StaticText4->Widget()));
  EXPECT_EQ(form->StatusBar1->SimpleText(), "Jetzt geht's los");

  struct Case {
    QWidget* widget;
    QString status;
  };
  // The order matters: each control without a hint follows one that has a hint, so its empty text
  // shows that the previous hint was cleared and not just that the line was empty already.
  const Case cases[] = {
      {form->Image1->Widget(), "(Das is'n Radler, sieht man doch!)"},
      {form->StaticText4->Widget(), ""},
      {form->RadioGroup1->Button(1),
       "Wählen Sie, ob Sie Radius oder Umfang des Laufrades eingeben wollen."},
      {form->SpinEdit1->UpButton(),
       "Geben Sie hier die Trittfrequenz ein. Diese wird nur zur Berechnung von "
       "Geschwindigkeiten benötigt."},
      {form->Label7->Widget(),
       "Gangsprünge zwischen den Kettenblättern in Prozent vom jeweils kleineren."},
      {form->Panel1->Widget(), ""},  // its corner, which no button covers
      {form->ErgebnisGitter->Widget(), "Die Ergebnisse aller Mühen"},
      {form->StatusBar1->Widget(), ""},
  };
  for (const Case& c : cases) {
    const QPoint at = c.widget == form->Panel1->Widget() ? c.widget->mapToGlobal(QPoint(3, 3))
                                                         : CenterOf(c.widget);
    form->UpdateHint(at);
    EXPECT_EQ(form->StatusBar1->SimpleText(), c.status);
  }
  // Outside the window the hint is empty too.
  form->UpdateHint(CenterOf(form->Image1->Widget()));
  form->UpdateHint(form->Window()->mapToGlobal(QPoint(-50, -50)));
  EXPECT_EQ(form->StatusBar1->SimpleText(), "");
}

TEST_F(FormTest, SameHintOnTwoControlsShowsItOnce) {
  form->UpdateHint(CenterOf(form->Label7->Widget()));
  // The marker tells a rewrite from no write at all. The two controls share a hint, and the hint
  // is compared with the last one shown, not with the text in the status bar, so the marker must
  // survive the second call.
  form->StatusBar1->SetSimpleText("marker");
  form->UpdateHint(CenterOf(form->StringGrid5->Widget()));
  EXPECT_EQ(form->StatusBar1->SimpleText(), "marker");
}

TEST_F(FormTest, Edit1CopiesEveryChangeAndRefusesAnEightyFirstCharacter) {
  QLineEdit* edit = form->Edit1->LineEdit();
  TypeInto(edit, QString(80, u'x'));
  EXPECT_EQ(Data().Description, std::string(80, 'x'));
  QTest::keyClicks(edit, "y");
  EXPECT_EQ(edit->text().size(), 80);

  // A longer text from code is kept whole, and the user may shorten it.
  form->Edit1->SetText(std::string(100, 'z'));
  EXPECT_EQ(Data().Description, std::string(100, 'z'));
  edit->setFocus();
  // Puts the cursor at the end without selecting anything, so that Backspace removes exactly one
  // character and leaves 99, still above the typing limit of 80.
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(Data().Description, std::string(99, 'z'));

  // Umlauts arrive as Windows-1252 bytes; characters outside it are refused.
  TypeInto(edit, "Grüße");
  // The literal is split because a hex escape takes every hex digit that follows: the "e" directly
  // after \xDF would be read as part of the number.
  EXPECT_EQ(Data().Description,
            "Gr\xFC\xDF"
            "e");
  TypeText(edit, QString::fromUtf8("Ж"));
  EXPECT_EQ(Data().Description,
            "Gr\xFC\xDF"
            "e");
}

TEST_F(FormTest, Edit1RefusesPastedLineBreaks) {
  QLineEdit* edit = form->Edit1->LineEdit();
  edit->setFocus();
  // insert() brings the text in as one piece, as pasting does, instead of key by key. The check
  // only demands that no line break gets through, whether the text is refused or altered.
  edit->insert("zwei\nZeilen");
  EXPECT_EQ(Data().Description.find('\n'), std::string::npos);
}

TEST_F(FormTest, ErrorBoxTextAndTitle) {
  struct Case {
    const char* message;
    const char* shown;
  };
  // A full stop is added when the last character sorts after ".": "n", "8" and "?" do, while "!"
  // and "," sort before it and "." is equal. An empty message stays empty.
  const Case cases[] = {
      {"Datei nicht gefunden", "Datei nicht gefunden."},
      {"I/O-Fehler 28", "I/O-Fehler 28."},
      {"schon zu Ende.", "schon zu Ende."},
      {"Frage?", "Frage?."},  // "?" sorts after "."
      {"Ausruf!", "Ausruf!"},
      {"Komma,", "Komma,"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Application::ErrorBoxText(std::runtime_error(c.message)), QString::fromUtf8(c.shown));
  }
  EXPECT_EQ(Application::TitleFromProgramPath("/usr/bin/zapfel"), "zapfel");
  EXPECT_EQ(Application::TitleFromProgramPath("/opt/ZAPFEL.EXE"), "Zapfel");
  // The title is the file name up to its first dot, not its last. The first letter keeps its case
  // and the rest becomes lower case, so "gEAR.calc.exe" gives "gear" and "ZAPFEL.EXE" gives
  // "Zapfel".
  EXPECT_EQ(Application::TitleFromProgramPath("C:/prog/gEAR.calc.exe"), "gear");

  Application::Instance().ShowError(std::runtime_error("Fehler"));
  ASSERT_EQ(errors.titles.size(), 1);
  EXPECT_EQ(errors.titles[0], Application::Instance().Title());
}

TEST_F(FormTest, ComboBoxCodeWritesRunNothingWhilePicksRunTheHandlerOnce) {
  const std::string edit2 = form->Edit2->Text();
  form->ComboBox1->SetText("47-305 (16x1.75)");
  EXPECT_EQ(form->Edit2->Text(), edit2);
  PickTire(23);
  EXPECT_EQ(form->Edit2->Text(), "200");
  // The pick runs the handler, which brings the circumference along: 2 * pi * 200 = 1256.6,
  // rounded to 1257.
  EXPECT_EQ(Data().WheelCircumference, 1257);
}

TEST_F(FormTest, RadioGroupRunsItsHandlerOnlyOnAChange) {
  // Choosing the chosen item again writes nothing into Edit2.
  TypeInto(form->Edit2->LineEdit(), "300");
  form->ComboBox1->SetText("marker");
  Choose(*form->RadioGroup1, 0);
  EXPECT_EQ(form->ComboBox1->Text(), "marker");
  Choose(*form->RadioGroup1, 1);
  // A real change converts the field to the new mode: radius 300 becomes 2 * pi * 300 = 1884.96,
  // shown as 1885.
  EXPECT_EQ(form->Edit2->Text(), "1885");
  // -1 clears silently; out-of-range indices count as the last one.
  form->RadioGroup2->SetItemIndex(-1);
  EXPECT_EQ(form->RadioGroup2->ItemIndex(), -1);
  form->RadioGroup2->SetItemIndex(7);
  EXPECT_EQ(form->RadioGroup2->ItemIndex(), 2);
}

TEST_F(FormTest, TypingRulesHoldAfterALongOrUnusualTextFromCode) {
  QLineEdit* edit = form->Edit1->LineEdit();
  form->Edit1->SetText(std::string(100, 'z'));
  edit->setFocus();
  edit->end(false);
  // The text is already past the 80 characters that typing may reach, so more typing is refused,
  // but nothing is cut off either.
  QTest::keyClicks(edit, "xx");
  EXPECT_EQ(Data().Description, std::string(100, 'z'));

  // A refused key must leave the text as it was, including a tab that came from code.
  form->Edit1->SetText("a\tb");
  edit->end(false);
  TypeText(edit, QString::fromUtf8("Ж"));
  EXPECT_EQ(Data().Description, "a\tb");

  // However long, a text from code is kept whole.
  form->Edit1->SetText(std::string(40000, 'q'));
  EXPECT_EQ(Data().Description.size(), 40000u);
}

TEST_F(FormTest, ArrowKeysMoveTheChoiceWithinARadioGroup) {
  form->StringGrid3->SetCell(0, 0, "52");
  form->StringGrid2->SetCell(0, 0, "12");
  QWidget* button = form->RadioGroup2->Button(1);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Down);
  EXPECT_EQ(form->RadioGroup2->ItemIndex(), 2);
  // Index 2 shows speed: 52 / 12 = 4.333 turns of the wheel, times 2.105 m is 9.12 m per crank
  // turn, times 90 turns a minute and 60 minutes is 49.3 km/h.
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "    49.3");
  // The focus moves along with the choice, so each further key goes to the button that has it now.
  // Right wraps from the last button to the first, and Up wraps back.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(form->RadioGroup2->ItemIndex(), 0);
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "    4.33");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(form->RadioGroup2->ItemIndex(), 2);
  EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup2->Button(2));
}

TEST_F(FormTest, ArrowKeysOnTheClosedTireListStepThroughTheEntries) {
  QComboBox* box = form->ComboBox1->Box();
  box->setFocus();
  // The list starts at "(---)" with no entry chosen, so the first Down picks the first entry. Each
  // step runs the pick's handler, which is why the radius follows without the list being opened.
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(Data().WheelRadius, 358);  // the first entry
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(Data().WheelRadius, 353);  // the second
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(Data().WheelRadius, 348);
}

TEST_F(FormTest, CaptionShowsEveryCharacterOfAFileName) {
  // The title the window system gets, where Qt reads "[*]" as its modified
  // marker, not the caption as stored.
  for (const QString& caption :
       {QStringLiteral("Das Zapfelprogramm - a[*]b.zpf"), QStringLiteral("Zapfel - [*]"),
        QStringLiteral("Zapfel - [*][*]x.zpf"), QStringLiteral("Zapfel - a&b [x].zpf")}) {
    // Qt drops a single "[*]" from a title and shows a doubled one as one, so the caption
    // "[*][*]x" would lose half its markers if it were passed on unchanged.
    form->SetCaption(caption);
    // The native window exists only once the widget has been created on screen; its title is what
    // is compared below.
    ASSERT_NE(form->Window()->windowHandle(), nullptr);
    EXPECT_EQ(form->Window()->windowHandle()->title(), caption);
  }
}

TEST_F(FormTest, AnErrorThatIsNoStandardExceptionEndsInTheErrorBox) {
  // Neither an int nor a string literal derives from std::exception, so a handler for that type
  // alone would let both escape from RunUserEvent. They carry no message to show, hence the fixed
  // text.
  controls::Application::Instance().RunUserEvent([] { throw 42; });
  controls::Application::Instance().RunUserEvent([] { throw "text"; });
  EXPECT_EQ(errors.messages, QStringList({"Unbekannter Fehler.", "Unbekannter Fehler."}));
}

}  // namespace
}  // namespace zapfel::test

// The gear calculation driven through the window: tooth grids, steps, total
// range, the gear table in its three modes, wheel size and cadence, and how far
// an arithmetic error reaches.
#include <QAbstractButton>

#include "form_fixture.h"
#include "gear_examples.h"

namespace zapfel::test {

using namespace zapfel::controls;
using namespace zapfel::window;

namespace {

// Drives the gear calculation the way a user does: tooth counts go into the grids, and a cell
// click or a change to mode, wheel size or cadence makes the form read its inputs and refill the
// result grids. Tests then compare the shown texts with the data set behind them. Writing a cell
// through the helpers recomputes nothing, so a test must trigger the calculation before reading
// results. Error boxes are collected in a message list, which shows how far a failed calculation
// got.
class GearWindowTest : public FormTest {
 protected:
  // Chainrings lie along row 0. Only as many cells as there are texts are written and the rest
  // keep their contents, so a test that shortens an earlier list must pass "" to end it.
  void SetChainrings(std::initializer_list<const char*> texts) {
    int c = 0;
    for (const char* t : texts) form->StringGrid3->SetCell(c++, 0, t);
  }
  // Sprockets run down column 0. As with the chainrings, cells beyond the given texts stay as they
  // were.
  void SetSprockets(std::initializer_list<const char*> texts) {
    int r = 0;
    for (const char* t : texts) form->StringGrid2->SetCell(0, r++, t);
  }
  std::vector<std::string> Column(controls::StringGrid& grid, int col, int rows) {
    std::vector<std::string> cells;
    for (int r = 0; r < rows; ++r) cells.push_back(grid.Cell(col, r));
    return cells;
  }
  std::vector<std::string> Row(controls::StringGrid& grid, int row, int cols) {
    std::vector<std::string> cells;
    for (int c = 0; c < cols; ++c) cells.push_back(grid.Cell(c, row));
    return cells;
  }
  // Goes through a real cell click instead of calling the calculation directly, so an arithmetic
  // error ends up in the recorded messages and not as an exception in the test.
  void Recompute() { ClickCell(*form->StringGrid2, 0, 0); }
};

using Cells = std::vector<std::string>;

TEST_F(GearWindowTest, TypicalRoad) {
  TypeIntoCell(*form->StringGrid3, 0, 0, "52");
  TypeIntoCell(*form->StringGrid3, 1, 0, "42");
  const char* sprockets[] = {"12", "13", "14", "15", "16", "17", "19", "21", "23"};
  for (int r = 0; r < 9; ++r) TypeIntoCell(*form->StringGrid2, 0, r, sprockets[r]);
  // Typing alone recomputes nothing; the click on the next cell did.
  TypeIntoCell(*form->StringGrid3, 1, 0, "39");
  // Still 52/42 = 1.238, a step of 24 %. The 39 is in the cell but is not read until the click
  // below, after which 52/39 = 1.333 gives 33 %.
  EXPECT_EQ(form->StringGrid5->Cell(0, 0), "     24 %");
  ClickCell(*form->StringGrid2, 0, 4);

  EXPECT_EQ(Data().ChainringCount, 2);
  EXPECT_EQ(Data().Chainrings[1], 39);
  EXPECT_EQ(Row(*form->StringGrid5, 0, 3), (Cells{"     33 %", "", ""}));
  // The range combines both lists: 52/39 × 23/12 = 2.556, shown as 256 %.
  EXPECT_EQ(form->StringGrid7->Cell(0, 0), "  256 %");
  // Development is the default mode: 52/12 × 2.105 m = 9.12. Columns are chainrings and rows are
  // sprockets, so cell (1, 8) is 39/23 × 2.105 = 3.57.
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "    9.12");
  EXPECT_EQ(form->ErgebnisGitter->Cell(1, 8), "    3.57");
  EXPECT_EQ(form->ErgebnisGitter->Cell(2, 0), "");
}

TEST_F(GearWindowTest, WorkedExampleInAllThreeModes) {
  SetChainrings({"52", "42", "30", ""});
  SetSprockets({"12", "13", "14", "15", "16", "17", "19", "21", "23"});
  Recompute();
  using Road = RoadGearing;
  EXPECT_EQ(Row(*form->StringGrid5, 0, 3),
            Cells(Road::kChainringSteps.begin(), Road::kChainringSteps.end()));
  EXPECT_EQ(Column(*form->StringGrid4, 0, 8),
            Cells(Road::kSprocketSteps.begin(), Road::kSprocketSteps.end()));
  EXPECT_EQ(form->StringGrid7->Cell(0, 0), Road::kTotalRange);
  const Cells empty(9, "");
  struct Mode {
    int index;
    const Road::Columns& columns;
  };
  for (const Mode& mode :
       {Mode{0, Road::kRatios}, Mode{1, Road::kDevelopments}, Mode{2, Road::kSpeeds}}) {
    SCOPED_TRACE(mode.index);
    Choose(*form->RadioGroup2, mode.index);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(Column(*form->ErgebnisGitter, c, 9),
                Cells(mode.columns[c].begin(), mode.columns[c].end()));
    }
    // With three chainrings the fourth column has to stay blank in every mode.
    EXPECT_EQ(Column(*form->ErgebnisGitter, 3, 9), empty);
    EXPECT_EQ(Data().ShowRatio, mode.index == 0);
    EXPECT_EQ(Data().ShowDevelopment, mode.index == 1);
    EXPECT_EQ(Data().ShowSpeed, mode.index == 2);
  }
  // Every shown gear keeps all three values, whichever is displayed.
  EXPECT_EQ(FormatFixed(Data().GearTable[1][2].Development.Value(), 8, 2), "    6.32");
  // The table is indexed by chainring, then sprocket: [1][2] is 42/14 × 2.105 m, about 6.32, and
  // [0][0] is 52/12 = 4.33. Speed is the mode chosen last, so neither value is the one on display.
  EXPECT_EQ(FormatFixed(Data().GearTable[0][0].Ratio.Value(), 8, 2), "    4.33");
}

// A list stops at the first text that is not a whole number or does not continue the order:
// chainrings must fall and stay below 1000, sprockets must rise and be above 0. An equal neighbour
// also stops it, so 999, 52, 52, 30 counts two. Leading blanks, a sign and $ for hexadecimal are
// accepted, a trailing blank is not. Everything from the stopping cell on is cleared, even cells
// that would be valid alone.
TEST_F(GearWindowTest, ListsEndAtTheFirstCellThatBreaksThem) {
  struct Case {
    Cells chainrings;
    Cells sprockets;
    int chainringCount;
    int sprocketCount;
    Cells chainringsAfter;
  };
  const Case cases[] = {
      {{"52", "", "30", ""}, {"12"}, 1, 1, {"52", "", "", ""}},
      {{"52", "42 ", "", ""}, {"12"}, 1, 1, {"52", "", "", ""}},
      {{" 42", "+32", "$10", "-5"}, {"12"}, 4, 1, {" 42", "+32", "$10", "-5"}},
      {{"1000", "52", "", ""}, {"12"}, 0, 1, {"", "", "", ""}},
      {{"999", "52", "52", "30"}, {"12"}, 2, 1, {"999", "52", "", ""}},
      {{"42", "52", "", ""}, {"0", "12"}, 1, 0, {"42", "", "", ""}},
      {{"52", "abc", "", ""}, {"12", "12", "13"}, 1, 1, {"52", "", "", ""}},
      {{"52", "", "", ""}, {"-3", "12"}, 1, 0, {"52", "", "", ""}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) form->StringGrid3->SetCell(i, 0, c.chainrings[i]);
    // All nine cells are rewritten for each case, since the form is shared and leftovers from the
    // previous case would lengthen the list.
    for (int r = 0; r < 9; ++r) {
      form->StringGrid2->SetCell(0, r, r < int(c.sprockets.size()) ? c.sprockets[r] : "");
    }
    // Reading may report not ready only when one of the lists came out empty; the default mode and
    // wheel size are otherwise sufficient.
    ASSERT_TRUE(form->ReadGearInput() || c.chainringCount == 0 || c.sprocketCount == 0);
    EXPECT_EQ(Data().ChainringCount, c.chainringCount);
    EXPECT_EQ(Data().SprocketCount, c.sprocketCount);
    EXPECT_EQ(Row(*form->StringGrid3, 0, 4), c.chainringsAfter);
    for (int r = c.sprocketCount; r < 9; ++r) EXPECT_EQ(form->StringGrid2->Cell(0, r), "");
  }
}

// Each mode demands only what it needs: ratio neither wheel nor cadence, development a positive
// wheel size, speed a positive cadence as well. With no mode selected (-1) nothing is ready,
// however good the other inputs are.
TEST_F(GearWindowTest, ReadinessFollowsTheDisplayMode) {
  SetChainrings({"52"});
  SetSprockets({"12"});
  struct Case {
    int mode;
    const char* wheel;  // radius typed into Edit2
    int cadence;
    bool ready;
  };
  const Case cases[] = {
      {0, "0", 0, true},    {1, "0", 90, false},  {1, "1", 90, true},     {2, "335", 0, false},
      {2, "-5", 90, false}, {2, "335", 90, true}, {-1, "335", 90, false},
  };
  for (const Case& c : cases) {
    form->RadioGroup2->SetItemIndex(c.mode);
    form->Edit2->SetText(c.wheel);
    // The cadence as typed, before the field limits it.
    form->SpinEdit1->SetText(std::to_string(c.cadence));
    EXPECT_EQ(form->ReadGearInput(), c.ready) << c.mode << " " << c.wheel << " " << c.cadence;
  }
}

TEST_F(GearWindowTest, NotReadyLeavesTableAndFlagsAlone) {
  SetChainrings({"52"});
  SetSprockets({"12"});
  Recompute();
  ASSERT_EQ(form->ErgebnisGitter->Cell(0, 0), "    9.12");
  form->SpinEdit1->SetText("");  // cadence 0
  Choose(*form->RadioGroup2, 2);
  // Speed was chosen but cadence 0 makes the input not ready, so the old development stays on
  // screen. The flags still say development too, which keeps them in step with what the table
  // shows.
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "    9.12");
  EXPECT_TRUE(Data().ShowDevelopment);
  EXPECT_FALSE(Data().ShowSpeed);
}

TEST_F(GearWindowTest, SingleChainringAndSprocketAndNegativeValues) {
  SetChainrings({"0", "-5"});
  SetSprockets({"12"});
  Choose(*form->RadioGroup2, 0);
  // Zero and negative chainrings are calculated like others: 0/12 = 0.00 and -5/12 = -0.42. They
  // pass as a list because 0 is greater than -5.
  EXPECT_EQ(Row(*form->ErgebnisGitter, 0, 2), (Cells{"    0.00", "   -0.42"}));

  SetChainrings({"44", "32"});
  SetSprockets({"24", "27"});
  Recompute();
  EXPECT_EQ(form->StringGrid5->Cell(0, 0), "     38 %");
  // 27/24 is exactly 1.125, so the step is 12.5 % and shows as 13 %: a half is rounded up here,
  // not to the even neighbour.
  EXPECT_EQ(form->StringGrid4->Cell(0, 0), "   13 %");
  EXPECT_EQ(form->ErgebnisGitter->Cell(2, 0), "");

  SetChainrings({"52", ""});
  SetSprockets({"12", ""});
  Recompute();
  // One chainring and one sprocket give 52/52 × 12/12, a range of 100 %, while the step grids have
  // no pair to compare and stay blank.
  EXPECT_EQ(form->StringGrid7->Cell(0, 0), "  100 %");
  EXPECT_EQ(form->StringGrid5->Cell(0, 0), "");
}

// Pins the order of work: the lists are read first, then come chainring steps, sprocket steps,
// total range and the gear table. An error stops the sequence, leaving earlier results new and
// later ones old.
TEST_F(GearWindowTest, DivisionByZeroKeepsThePartialState) {
  SetChainrings({"52", "42", "30"});
  SetSprockets({"12", "14"});
  Recompute();
  ASSERT_EQ(Row(*form->StringGrid5, 0, 3), (Cells{"     24 %", "     40 %", ""}));

  // The second step divides by zero: the first is rewritten, the rest stay.
  SetChainrings({"52", "40", "0", "x"});
  SetSprockets({"12", "13", "", ""});
  Recompute();
  EXPECT_EQ(errors.messages, QStringList{"Fließkommadivision durch Null."});
  // 52/40 gives the new 30 %, then 40/0 fails. The 40 % is therefore still 42/30 from the first
  // calculation.
  EXPECT_EQ(Row(*form->StringGrid5, 0, 3), (Cells{"     30 %", "     40 %", ""}));
  EXPECT_EQ(Data().ChainringCount, 3);
  EXPECT_EQ(Data().SprocketCount, 2);
  EXPECT_EQ(form->StringGrid3->Cell(3, 0), "");
  EXPECT_EQ(form->StringGrid4->Cell(0, 0), "   17 %");      // from before
  EXPECT_EQ(form->StringGrid7->Cell(0, 0), "  202 %");      // from before
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 1), "    7.82");  // not recomputed

  // A single chainring 0 makes the total range divide 0 by 0.
  errors.messages.clear();
  SetChainrings({"0", "", "", ""});
  Recompute();
  EXPECT_EQ(errors.messages, QStringList{"Fehler bei Fließkommaoperation."});
  EXPECT_EQ(Row(*form->StringGrid5, 0, 3), (Cells{"", "", ""}));
  // This time the chainring steps have no pair to divide, so the sprocket steps are reached and
  // 13/12 gives 8 %. The failure comes at the total range, which keeps its old 202 %.
  EXPECT_EQ(form->StringGrid4->Cell(0, 0), "    8 %");
  EXPECT_EQ(form->StringGrid7->Cell(0, 0), "  202 %");
}

TEST_F(GearWindowTest, TireListInBothWheelSizeModes) {
  const auto& tyres = kTireWheelSizes;
  for (int mode = 0; mode < 2; ++mode) {
    Choose(*form->RadioGroup1, mode);
    for (int i = 0; i < 24; ++i) {
      SCOPED_TRACE(i);
      PickTire(i);
      EXPECT_EQ(Data().WheelRadius, tyres[i].radius);
      EXPECT_EQ(Data().WheelCircumference, tyres[i].circumference);
      EXPECT_EQ(form->Edit2->Text(),
                std::to_string(mode == 0 ? tyres[i].radius : tyres[i].circumference));
    }
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

// Recalculation hangs on the wheel field's text changing, not on the pick itself. The marker
// written into the table survives the second pick because 332 replaces 332.
TEST_F(GearWindowTest, PickThatLeavesTheWheelTextUnchangedRecomputesNothing) {
  SetChainrings({"52"});
  SetSprockets({"12"});
  PickTire(16);  // 53-559: radius 332
  EXPECT_EQ(form->Edit2->Text(), "332");
  form->ErgebnisGitter->SetCell(0, 0, "marker");
  PickTire(9);  // 21-622: radius 332 as well
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "marker");
  EXPECT_EQ(form->ComboBox1->Text(), "21-622 (28\")");
}

// Radius and circumference are derived from each other and rounded to whole millimetres: 335 gives
// 2105, and 2100 gives 334. Text is read up to the first character that does not fit, so "12a" is
// 12 and "3,5" is 3. The last row is the largest radius whose circumference fits a signed 32-bit
// integer; its expected value depends on a slightly shortened pi, as the full one would give about
// 2147483681 and overflow.
TEST_F(GearWindowTest, WheelSizeTyping) {
  SetChainrings({"52"});
  SetSprockets({"12"});
  QLineEdit* edit2 = form->Edit2->LineEdit();
  struct Case {
    int mode;
    QString typed;
    int radius;
    int circumference;
  };
  const Case cases[] = {
      {0, "335", 335, 2105},  {0, "", 0, 0},
      {0, "-5", -5, -31},     {0, "12a", 12, 75},
      {0, "$10", 16, 101},    {0, "3,5", 3, 19},
      {1, "2100", 334, 2100}, {1, "1", 0, 1},
      {1, "4", 1, 4},         {0, "341782643", 341782643, 2147483644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    form->RadioGroup1->SetItemIndex(c.mode);
    // Puts a tire name back before each case, so that "(---)" afterwards must come from the
    // typing.
    form->ComboBox1->SetText("47-622 (28x1.75)");
    TypeInto(edit2, c.typed);
    EXPECT_EQ(Data().WheelRadius, c.radius);
    EXPECT_EQ(Data().WheelCircumference, c.circumference);
    EXPECT_EQ(form->ComboBox1->Text(), "(---)");
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(GearWindowTest, SwitchingTheWheelSizeKindRewritesTheField) {
  Choose(*form->RadioGroup1, 1);
  EXPECT_EQ(form->Edit2->Text(), "2105");
  TypeInto(form->Edit2->LineEdit(), "2100");
  Choose(*form->RadioGroup1, 0);
  EXPECT_EQ(form->Edit2->Text(), "334");
  // Switching to radius writes 334 into the field, and that change derives the circumference anew:
  // 334 × 2π is about 2099, not the typed 2100. Going there and back thus loses a millimetre.
  EXPECT_EQ(Data().WheelCircumference, 2099);
  Choose(*form->RadioGroup1, 1);
  EXPECT_EQ(form->Edit2->Text(), "2099");
}

TEST_F(GearWindowTest, TypingIntoTheTireList) {
  QLineEdit* text = form->ComboBox1->Box()->lineEdit();
  TypeInto(text, "5");
  EXPECT_EQ(Data().WheelRadius, 5);
  EXPECT_EQ(form->Edit2->Text(), "5");
  EXPECT_EQ(form->ComboBox1->Text(), "(---)");
}

TEST_F(GearWindowTest, RadiusOutOfRangeShowsTheErrorOnEveryKeystroke) {
  SetChainrings({"52"});
  SetSprockets({"12"});
  Recompute();
  form->ComboBox1->SetText("marker");
  TypeInto(form->Edit2->LineEdit(), "34178264");
  ASSERT_TRUE(errors.messages.isEmpty());
  const std::string before = form->ErgebnisGitter->Cell(0, 0);
  QTest::keyClicks(form->Edit2->LineEdit(), "4");
  EXPECT_EQ(errors.messages, QStringList{"Fehler bei Fließkommaoperation."});
  // The radius is stored before the circumference is derived. The ninth digit takes the product
  // past 2147483647, so the circumference remains that of the eight-digit radius, and the table is
  // not recalculated.
  EXPECT_EQ(Data().WheelRadius, 341782644);
  EXPECT_EQ(Data().WheelCircumference, 214748363);
  EXPECT_EQ(form->ComboBox1->Text(), "(---)");  // from the keystroke before
  QTest::keyClicks(form->Edit2->LineEdit(), "0");
  EXPECT_EQ(errors.messages.size(), 2);
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), before);
}

TEST_F(GearWindowTest, CadenceByTypingArrowsAndLeaving) {
  SetChainrings({"52"});
  SetSprockets({"12"});
  Choose(*form->RadioGroup2, 2);
  QLineEdit* spin = form->SpinEdit1->LineEdit();
  TypeInto(spin, "250");
  EXPECT_EQ(Data().Cadence, 250);
  // While typing, the cadence is used unlimited: 9.122 m × 250 × 60 / 1000 = 136.8 km/h. Only
  // leaving the field cuts it to 200, which recalculates to 109.5.
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "   136.8");
  form->Edit1->LineEdit()->setFocus();
  EXPECT_EQ(form->SpinEdit1->Text(), "200");
  EXPECT_EQ(Data().Cadence, 200);
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "   109.5");

  TypeInto(spin, "");
  EXPECT_EQ(Data().Cadence, 0);
  QTest::mouseClick(form->SpinEdit1->UpButton(), Qt::LeftButton);
  // Up from an empty field leads to 40, not 10, so the step of 10 is not simply added to the
  // stored 0. Down then goes to 30.
  EXPECT_EQ(form->SpinEdit1->Text(), "40");
  EXPECT_EQ(Data().Cadence, 40);
  QTest::keyClick(spin, Qt::Key_Down);
  EXPECT_EQ(Data().Cadence, 30);
}

TEST_F(GearWindowTest, ErrorsInNestedHandlersReachAsFarAsTheWriteAllows) {
  // Sets up a lasting failure: 52/0 is the first chainring step, so every recalculation with these
  // lists throws. The sprocket is needed for the input to count as ready at all.
  SetChainrings({"52", "0"});
  SetSprockets({"12"});
  // A radio-group write whose Edit2 write fails: the box shows during the
  // Edit2 write, once, and the switch is complete.
  Choose(*form->RadioGroup1, 1);
  EXPECT_EQ(errors.messages, QStringList{"Fließkommadivision durch Null."});
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
  EXPECT_EQ(form->Edit2->Text(), "2105");

  // A spin-edit write passes the error on to its writer.
  EXPECT_THROW(form->SpinEdit1->SetValue(150), ArithmeticError);
  // The text is in place although the write threw: the field changes first and its handler fails
  // afterwards.
  EXPECT_EQ(form->SpinEdit1->Text(), "150");
  // ... and a radio-group write too.
  EXPECT_THROW(form->RadioGroup2->SetItemIndex(0), ArithmeticError);

  // The user's arrow click shows it once.
  errors.messages.clear();
  QTest::mouseClick(form->SpinEdit1->UpButton(), Qt::LeftButton);
  EXPECT_EQ(errors.messages, QStringList{"Fließkommadivision durch Null."});
}

TEST_F(GearWindowTest, BadInputInTheToothGridsNeverBreaksTheTable) {
  const char* inputs[] = {
      "",          " ",           "abc",        "+",           "-",         "$",   "$G",
      "$FFFFFFFF", "99999999999", "2147483648", "-2147483648", " 52",       "52 ", "\t5",
      "0x10",      "1e3",         "3.5",        "٣",           "$7FFFFFFF", "-0"};
  for (const char* chainring : inputs) {
    for (const char* sprocket : {"12", "$C", "0", "2147483647", "abc"}) {
      SetChainrings({chainring, "", "", ""});
      SetSprockets({sprocket});
      errors.messages.clear();
      Recompute();
      // Whatever the text, the lists hold only whole numbers in order.
      const GearDataSet& d = Data();
      ASSERT_LE(d.ChainringCount, 1);
      if (d.ChainringCount == 1) {
        // Only the upper limit is checked, because negative chainrings are valid input.
        EXPECT_LT(d.Chainrings[0], 1000);
      } else {
        EXPECT_EQ(form->StringGrid3->Cell(0, 0), "");
      }
      if (d.SprocketCount == 1) {
        EXPECT_GT(d.Sprockets[0], 0);
      }
      // A calculation stops at its first error, so one click can show at most one box, for example
      // when a chainring of 0 makes the total range 0/0.
      EXPECT_LE(errors.messages.size(), 1);
    }
  }
}

}  // namespace
}  // namespace zapfel::test

// The command line's gear table as a model: the window's table for a set-up
// it holds whole, a hub, a gearbox and a stepless unit worked out by hand,
// the rows for CSV, and the set-ups without a table.
#include "core/gear_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/drive_setup.h"
#include "core/errors.h"
#include "core/gear_chart.h"
#include "gear_examples.h"

namespace zapfel::test {
namespace {

using Cells = std::vector<std::vector<std::string>>;
using Line = std::vector<std::string>;

// Sets the name, both tooth lists and the wheel. A test adds a hub or gearbox afterwards, and no
// test sets a cadence, so the km/h figures worked out for 90 depend on the default in DriveSetup.
// The default radius of 335 mm gives the circumference of 2105 mm.
DriveSetup Drive(const std::vector<std::int32_t>& chainrings,
                 const std::vector<std::int32_t>& sprockets, Wheel wheel = WheelFromRadius(335)) {
  DriveSetup setup;
  // The name goes in as Windows-1252 bytes, while the headings below expect "für" in the encoding
  // of this source, so the grid has to convert it. The hex escape ends at "r" because that is no
  // hex digit; a digit or a letter from a to f there would be read as part of it.
  setup.name = "Rad f\xFCr alle";  // Windows-1252
  setup.chainrings = chainrings;
  setup.sprockets = sprockets;
  setup.wheel = wheel;
  return setup;
}

// For a stepped unit the ratios are its gears in order. With stepless set, the two ratios the test
// passes are the ends of a continuous range.
GearUnit Unit(const char* name, std::vector<ExactRatio> ratios, bool stepless = false) {
  GearUnit unit;
  unit.name = name;
  unit.ratios = std::move(ratios);
  unit.stepless = stepless;
  return unit;
}

// A line below the table as label and cells.
Line LineOf(const GearGridLine& line) {
  // The label comes first, so one comparison covers label and cells. A line without cells shrinks
  // to its label alone, which the stepless test expects for a single chainring.
  Line text{line.label};
  text.insert(text.end(), line.cells.begin(), line.cells.end());
  return text;
}

// Keeps the grid's order, so comparing the whole list also catches a line that is missing, added
// or moved.
std::vector<Line> LinesOf(const GearGrid& grid) {
  std::vector<Line> lines;
  for (const GearGridLine& line : grid.lines) lines.push_back(LineOf(line));
  return lines;
}

// The road gearing (52, 42, 30 × 12 .. 23, radius 335: circumference 2105)
// as the window holds it: its cells and step cells as the window writes
// them, side by side.
TEST(GearGridTest, SetUpTheWindowHoldsGivesTheWindowsCells) {
  using Road = RoadGearing;
  const DriveSetup road = Drive({Road::kChainrings.begin(), Road::kChainrings.end()},
                                {Road::kSprockets.begin(), Road::kSprockets.end()});
  // The quantity is given twice, once to form the window's held cells and once to read them as a
  // grid, and both must agree. Input made by WindowHeldInput gives a fixedWidth grid; the plain
  // {setup, name} input of the hub test does not.
  const GearGrid grid =
      GearGridOf(WindowHeldInput(road, Quantity::Development, "rad.zpf"), Quantity::Development);
  EXPECT_EQ(grid.missing, "");
  EXPECT_TRUE(grid.fixedWidth);
  EXPECT_EQ(grid.heading, (Line{"Rad für alle", "Anzeige von: Entfaltung in m"}));
  EXPECT_EQ(grid.chainringHeader, (Line{"52", "42", "30"}));
  EXPECT_EQ(grid.sprocketLabels, (Line{"12", "13", "14", "15", "16", "17", "19", "21", "23"}));
  EXPECT_TRUE(grid.gearboxHeader.empty());
  EXPECT_TRUE(grid.hubLabels.empty());
  // This has to stop the test on a wrong size, because the loop below indexes nine rows.
  ASSERT_EQ(grid.cells.size(), 9u);
  for (std::size_t row = 0; row < 9; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      // The grid is indexed by sprocket, then chainring, the kept table the other way round. The
      // message prints both digits together, so "12" means row 1, column 2.
      EXPECT_EQ(grid.cells[row][column], Road::kDevelopments[column][row]) << row << column;
    }
  }
  // The leading spaces are part of the expected text: chainring steps are 9 characters wide, the
  // other percentages 7. A step is the quotient less 1, so 52 / 42 = 1.238 gives 24 %, but the
  // total is the full quotient, 332 %.
  EXPECT_EQ(LinesOf(grid), (std::vector<Line>{
                               {"Sprünge Kettenblätter:", "     24 %", "     40 %"},
                               {"Sprünge Zapfel:", "    8 %", "    8 %", "    7 %", "    7 %",
                                "    6 %", "   12 %", "   11 %", "   10 %"},
                               {"gesamt:", "  332 %"},
                           }));
  // The rows hold one header and then the gears. The last row is the 23 sprocket, so the step and
  // range lines do not follow it.
  const TableRows rows = GearGridRows(grid);
  EXPECT_EQ(rows.front(), (Line{"Zähne", "52", "42", "30"}));
  EXPECT_EQ(rows.back(), (Line{"23", "4.76", "3.84", "2.75"}));
}

// A three-speed hub (3/4, 1, 4/3) behind 16 and 21 teeth, chainrings 44 and
// 33, circumference 2105 mm: a row per hub gear and sprocket, each cell
// chainring / sprocket × hub ratio × 2.105 m.
TEST(GearGridTest, HubGearsAreRowsWorkedOutByHand) {
  DriveSetup setup = Drive({44, 33}, {16, 21}, WheelFromCircumference(2105));
  setup.hub = Unit("Dreigang", {MakeRatio(3, 4), MakeRatio(1, 1), MakeRatio(4, 3)});
  const GearGrid grid = GearGridOf({setup, "nabe.zpf"}, Quantity::Development);
  ASSERT_EQ(grid.missing, "");
  EXPECT_FALSE(grid.fixedWidth);
  EXPECT_EQ(grid.heading, (Line{"Rad für alle", "Anzeige von: Entfaltung in m", "Nabe: Dreigang"}));
  // The hub gear is the outer order and the sprocket the inner one, so each label repeats once per
  // sprocket.
  EXPECT_EQ(grid.hubLabels, (Line{"1", "1", "2", "2", "3", "3"}));
  EXPECT_EQ(grid.sprocketLabels, (Line{"16", "21", "16", "21", "16", "21"}));
  EXPECT_EQ(grid.chainringHeader, (Line{"44", "33"}));
  EXPECT_EQ(grid.cells, (Cells{
                            // 44/16 × 3/4 × 2.105 = 4.3415625; 33/16 × 3/4 × 2.105 = 3.256171875
                            {"4.34", "3.26"},
                            // 44/21 × 3/4 × 2.105 = 3.30786; 33/21 × 3/4 × 2.105 = 2.48089
                            {"3.31", "2.48"},
                            // 44/16 × 2.105 = 5.78875; 33/16 × 2.105 = 4.3415625
                            {"5.79", "4.34"},
                            // 44/21 × 2.105 = 4.41048; 33/21 × 2.105 = 3.30786
                            {"4.41", "3.31"},
                            // 44/16 × 4/3 × 2.105 = 7.71833; 33/16 × 4/3 × 2.105 = 5.78875
                            {"7.72", "5.79"},
                            // 44/21 × 4/3 × 2.105 = 5.88063; 33/21 × 4/3 × 2.105 = 4.41048
                            {"5.88", "4.41"},
                        }));
  EXPECT_EQ(LinesOf(grid), (std::vector<Line>{
                               {"Sprünge Kettenblätter:", "     33 %"},  // 44 / 33 = 1.333
                               {"Sprünge Zapfel:", "   31 %"},           // 21 / 16 = 1.3125
                               {"Sprünge Nabe:", "   33 %", "   33 %"},  // 4/3 each
                               {"Bereich Nabe:", "  178 %"},             // (4/3) / (3/4)
                               // (44/16 × 4/3) / (33/21 × 3/4) = 3.111
                               {"gesamt:", "  311 %"},
                           }));
  const TableRows rows = GearGridRows(grid);
  EXPECT_EQ(rows.front(), (Line{"Nabe", "Zähne", "44", "33"}));
  // Index 0 is the header and 1 and 2 are hub gear 1, so index 3 is hub gear 2 on the 16 sprocket.
  EXPECT_EQ(rows.at(3), (Line{"2", "16", "5.79", "4.34"}));
}

// A two-speed gearbox (1, 1.65) at chainrings 48 and 36, sprockets 11 and
// 34, in ratios: a column per chainring and gearbox gear, each cell
// chainring / sprocket × gearbox ratio.
TEST(GearGridTest, GearboxGearsAreColumnsWorkedOutByHand) {
  DriveSetup setup = Drive({48, 36}, {11, 34});
  setup.gearbox = Unit("Zweigang", {MakeRatio(1, 1), MakeRatio(165, 100)});
  const GearGrid grid = GearGridOf({setup, "getriebe.zpf"}, Quantity::Ratio);
  ASSERT_EQ(grid.missing, "");
  // Here the chainring is the outer order and the gearbox gear changes fastest, so both gears of
  // 48 come before those of 36.
  EXPECT_EQ(grid.gearboxHeader, (Line{"1", "2", "1", "2"}));
  EXPECT_EQ(grid.chainringHeader, (Line{"48", "48", "36", "36"}));
  EXPECT_TRUE(grid.hubLabels.empty());
  EXPECT_EQ(grid.cells, (Cells{
                            // 48/11 = 4.3636, × 1.65 = 7.2; 36/11 = 3.2727, × 1.65 = 5.4
                            {"4.36", "7.20", "3.27", "5.40"},
                            // 48/34 = 1.4118, × 1.65 = 2.3294; 36/34 = 1.0588, × 1.65 = 1.7471
                            {"1.41", "2.33", "1.06", "1.75"},
                        }));
  // The chainring step appears once, although each chainring heads two columns. The gearbox's 1.65
  // shows as a step of 65 % and a range of 165 %.
  EXPECT_EQ(LinesOf(grid), (std::vector<Line>{
                               {"Sprünge Kettenblätter:", "     33 %"},
                               {"Sprünge Getriebe:", "   65 %"},
                               {"Bereich Getriebe:", "  165 %"},
                               {"Sprünge Zapfel:", "  209 %"},  // 34 / 11 = 3.09
                               // (48/11 × 1.65) / (36/34) = 6.8
                               {"gesamt:", "  680 %"},
                           }));
  // The two header lines of the grid are joined into one cell per column, gearbox gear first,
  // because the rows have a single header.
  EXPECT_EQ(GearGridRows(grid).front(), (Line{"Zähne", "Getriebe 1 · 48", "Getriebe 2 · 48",
                                              "Getriebe 1 · 36", "Getriebe 2 · 36"}));
}

// A stepless hub (0.5 .. 1.9) behind 17 and 20 teeth, chainring 44,
// circumference 2105, cadence 90, in km/h: each cell a range, chainring /
// sprocket × ratio × 2.105 m × 90 × 60 / 1000.
TEST(GearGridTest, SteplessUnitGivesRangesWorkedOutByHand) {
  DriveSetup setup = Drive({44}, {17, 20}, WheelFromCircumference(2105));
  setup.hub = Unit("Stufenlos", {MakeRatio(1, 2), MakeRatio(19, 10)}, true);
  const GearGrid grid = GearGridOf({setup, "stufenlos.zpf"}, Quantity::Speed);
  ASSERT_EQ(grid.missing, "");
  EXPECT_EQ(grid.heading,
            (Line{"Rad für alle", "Anzeige von: Tempo in km/h", "Nabe: Stufenlos (stufenlos)"}));
  // A stepless hub has no gears to number, so the rows are the sprockets alone.
  EXPECT_TRUE(grid.hubLabels.empty());
  EXPECT_EQ(grid.cells, (Cells{
                            // 44/17 × 0.5 × 2.105 × 5.4 = 14.7101; × 1.9: 55.8983
                            {"14.7–55.9"},
                            // 44/20 × 0.5 × 2.105 × 5.4 = 12.5037; × 1.9: 47.5142
                            {"12.5–47.5"},
                        }));
  // The hub has a range line but no step line, since nothing lies between separate gears. The
  // total runs from the top of the range on 17 teeth to the bottom on 20: 20 / 17 × 3.8 = 4.47.
  EXPECT_EQ(LinesOf(grid), (std::vector<Line>{
                               {"Sprünge Kettenblätter:"},
                               {"Sprünge Zapfel:", "   18 %"},  // 20 / 17 = 1.176
                               {"Bereich Nabe:", "  380 %"},    // 1.9 / 0.5
                               // (44/17 × 1.9) / (44/20 × 0.5) = 4.47
                               {"gesamt:", "  447 %"},
                           }));
}

// What has no table says why: what the window's table lacks in its words,
// the window's arithmetic fault, or what the set-up model finds.
TEST(GearGridTest, SetUpWithoutTableSaysWhy) {
  struct Case {
    const char* what;
    ChartInput input;
    Quantity quantity;
    std::string missing;
    bool fault;
  };
  DriveSetup noWheel = Drive({52}, {12, 13}, WheelFromRadius(0));
  DriveSetup noSprockets = Drive({52}, {});
  // A chainring of 0 still gives gears of 0; the division by zero comes from comparing 52 with it
  // in the step and the total range.
  DriveSetup zeroChainring = Drive({52, 0}, {12});
  DriveSetup zeroHubRatio = Drive({40}, {16});
  zeroHubRatio.hub = Unit("Null", {MakeRatio(0, 1), MakeRatio(1, 1)});
  // The first three cases take the window's path through WindowHeldInput, the last goes in as a
  // plain set-up. Its expected text is taken from CheckSetup, which must report at least one
  // finding for front() to be valid.
  const Case cases[] = {
      {"the window's words", WindowHeldInput(noWheel, Quantity::Speed, "a"), Quantity::Speed,
       "kein Radumfang über 0 mm", false},
      {"the window's words for gear inches",
       WindowHeldInput(noSprockets, Quantity::GearInches, "a"), Quantity::GearInches,
       "keine Zapfel", false},
      {"the window's fault", WindowHeldInput(zeroChainring, Quantity::Ratio, "a"), Quantity::Ratio,
       ErrorBoxText(kDivisionByZeroMessage), true},
      {"the set-up model's check",
       {zeroHubRatio, "a"},
       Quantity::Ratio,
       CheckSetup(zeroHubRatio).front().message,
       false},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as the four share the same checks.
    SCOPED_TRACE(c.what);
    const GearGrid grid = GearGridOf(c.input, c.quantity);
    EXPECT_EQ(grid.missing, c.missing);
    EXPECT_EQ(grid.fault, c.fault);
    EXPECT_TRUE(grid.cells.empty());
    EXPECT_TRUE(grid.heading.empty());
  }
}

}  // namespace
}  // namespace zapfel::test

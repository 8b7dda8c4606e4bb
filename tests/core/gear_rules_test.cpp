// The rules of the gear grids without a window: the tooth lists read from cell
// texts, the step, total-range and gear cell texts, the readiness of the table
// by display mode, and the tyre list.
#include "core/gear_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/gear_data_set.h"
#include "core/gear_math.h"
#include "core/number_forms.h"
#include "fault_of.h"
#include "gear_examples.h"

namespace zapfel::test {
namespace {

// FaultOf results are compared with these two texts whole, so a changed wording of either message
// fails the tests below. A nonzero number over 0 gives this one, 0 over 0 the next.
const std::string kDivisionByZero = "Fließkommadivision durch Null";
const std::string kInvalid = "Fehler bei Fließkommaoperation";

// Old list entries that reading must leave alone past the new count.
constexpr std::array<std::int32_t, kMaxChainrings> kOldChainrings = {901, 902, 903, 904};
// Different from the tooth counts in the cases below, so an entry that is overwritten or cleared
// past the new count shows up when the whole array is compared.
constexpr std::array<std::int32_t, kMaxSprockets> kOldSprockets = {801, 802, 803, 804, 805,
                                                                   806, 807, 808, 809};

// One reading of the four chainring cells. The first count entries of lists are the new teeth, and
// the entries after them are the old 90x values in their old places.
struct ChainringCase {
  std::array<std::string, kMaxChainrings> cells;
  std::int32_t count;
  std::array<std::int32_t, kMaxChainrings> lists;  // the whole array afterwards
};

// Reading goes cell by cell and stops at the first one that is no number or not below its
// predecessor, with 1000 standing before the first. For 52, 52, 30 the first passes, the second is
// not below 52, and the 30 is not reached although it would fit: count 1. There is no lower limit
// but the number range, so 0 and negative teeth pass. A leading blank, a plus sign and $ for
// hexadecimal are accepted.
TEST(ReadToothCellsTest, ChainringsDescendBelowOneThousand) {
  const ChainringCase cases[] = {
      {{"52", "42", "30", ""}, 3, {52, 42, 30, 904}},
      {{"52", "42", "30", "20"}, 4, {52, 42, 30, 20}},
      {{"", "", "", ""}, 0, {901, 902, 903, 904}},
      {{"52", "", "30", ""}, 1, {52, 902, 903, 904}},   // a gap ends the list
      {{"52", "42 ", "", ""}, 1, {52, 902, 903, 904}},  // a trailing blank is no number
      {{" 52", "+42", "$1E", "-3"}, 4, {52, 42, 30, -3}},
      {{"$34", "", "", ""}, 1, {52, 902, 903, 904}},  // hexadecimal 34 is 52
      {{"abc", "42", "", ""}, 0, {901, 902, 903, 904}},
      {{"12a", "", "", ""}, 0, {901, 902, 903, 904}},
      {{"1000", "42", "", ""}, 0, {901, 902, 903, 904}},
      {{"999", "998", "", ""}, 2, {999, 998, 903, 904}},
      {{"42", "52", "30", ""}, 1, {42, 902, 903, 904}},
      {{"52", "52", "30", ""}, 1, {52, 902, 903, 904}},  // equal neighbours
      {{"52", "0", "-5", "-2147483647"}, 4, {52, 0, -5, -2147483647}},
      {{"52", "-2147483648", "", ""}, 1, {52, 902, 903, 904}},  // out of range
      {{"0", "", "", ""}, 1, {0, 902, 903, 904}},
  };
  for (const ChainringCase& c : cases) {
    GearDataSet data;
    data.Chainrings = kOldChainrings;
    // Preset so that a reading that accepts nothing must still write its 0 here, instead of
    // leaving the former count standing.
    data.ChainringCount = 3;
    const std::string label = c.cells[0] + "|" + c.cells[1] + "|" + c.cells[2] + "|" + c.cells[3];
    EXPECT_EQ(ReadChainringCells(data, c.cells), c.count) << label;
    EXPECT_EQ(data.ChainringCount, c.count) << label;
    EXPECT_EQ(data.Chainrings, c.lists) << label;
    // The form without a data set must accept the same leading cells and return just those, with
    // none of the old entries behind them.
    EXPECT_EQ(ChainringsOfCells(c.cells),
              std::vector<std::int32_t>(c.lists.begin(), c.lists.begin() + c.count))
        << label;
  }
}

// Cases may name fewer cells than the array has. The others are then empty strings, and an empty
// cell ends the list, so {"1", "2"} reads as two sprockets.
struct SprocketCase {
  std::array<std::string, kMaxSprockets> cells;
  std::int32_t count;
  std::array<std::int32_t, kMaxSprockets> lists;
};

// The mirror image of the chainring rule: each number must be above the one before, with 0
// standing before the first. So 0 and -3 end the list at once, 12 after 12 ends it at one, and 12,
// 11 likewise.
TEST(ReadToothCellsTest, SprocketsAscendAboveZero) {
  const SprocketCase cases[] = {
      {{"12", "13", "14", "15", "16", "17", "19", "21", "23"},
       9,
       {12, 13, 14, 15, 16, 17, 19, 21, 23}},
      {{}, 0, kOldSprockets},
      {{"0", "12"}, 0, kOldSprockets},
      {{"-3", "12"}, 0, kOldSprockets},
      {{"1", "2"}, 2, {1, 2, 803, 804, 805, 806, 807, 808, 809}},
      {{"12", "12", "13"}, 1, {12, 802, 803, 804, 805, 806, 807, 808, 809}},
      {{"12", "11"}, 1, {12, 802, 803, 804, 805, 806, 807, 808, 809}},
      {{"12", "", "14"}, 1, {12, 802, 803, 804, 805, 806, 807, 808, 809}},
      {{" 12", "+13", "$E", "15 "}, 3, {12, 13, 14, 804, 805, 806, 807, 808, 809}},
      {{"abc"}, 0, kOldSprockets},
      // No upper bound: any whole number above the one before.
      {{"999", "1000", "2147483647"}, 3, {999, 1000, 2147483647, 804, 805, 806, 807, 808, 809}},
  };
  for (const SprocketCase& c : cases) {
    GearDataSet data;
    data.Sprockets = kOldSprockets;
    // No case expects 5, so a count left unwritten is caught in each of them.
    data.SprocketCount = 5;
    std::string label;
    for (const std::string& cell : c.cells) label += cell + "|";
    EXPECT_EQ(ReadSprocketCells(data, c.cells), c.count) << label;
    EXPECT_EQ(data.SprocketCount, c.count) << label;
    EXPECT_EQ(data.Sprockets, c.lists) << label;
    EXPECT_EQ(SprocketsOfCells(c.cells),
              std::vector<std::int32_t>(c.lists.begin(), c.lists.begin() + c.count))
        << label;
  }
}

// Beyond the grids' cells the same rule goes on: a set-up's 15 sprockets.
TEST(ReadToothCellsTest, AnyNumberOfCellsByTheGridsRule) {
  // The vector form takes its length from the argument, so it can go past the fixed arrays of the
  // data set.
  const std::vector<std::string> fifteen = {"9",  "10", "11", "12", "13", "14", "16", "18",
                                            "20", "23", "27", "31", "36", "42", "52"};
  EXPECT_EQ(SprocketsOfCells(fifteen),
            (std::vector<std::int32_t>{9, 10, 11, 12, 13, 14, 16, 18, 20, 23, 27, 31, 36, 42, 52}));
  std::vector<std::string> broken = fifteen;
  // Index 11 is the twelfth cell and held 31. The valid 36, 42 and 52 behind it must not be picked
  // up again, which leaves the eleven entries 9 to 27.
  broken[11] = "26";  // below the 27 before it: the list ends at the eleventh
  EXPECT_EQ(SprocketsOfCells(broken).size(), 11u);
  // Five chainrings, one more than the grid cells of the first test, and still strictly
  // descending.
  EXPECT_EQ(ChainringsOfCells(std::vector<std::string>{"53", "39", "30", "22", "20"}),
            (std::vector<std::int32_t>{53, 39, 30, 22, 20}));
  EXPECT_TRUE(SprocketsOfCells({}).empty());
}

// Builds a data set directly from numbers, past the cell reading, so lists the cells would refuse
// can be tried too. The lists must fit the arrays of GearDataSet. Entries behind the counts keep
// the 90x and 80x values, so a step formed with one entry too many gives a visibly wrong text
// instead of passing unnoticed.
GearDataSet WithLists(const std::vector<std::int32_t>& chainrings,
                      const std::vector<std::int32_t>& sprockets) {
  GearDataSet data;
  data.Chainrings = kOldChainrings;
  data.Sprockets = kOldSprockets;
  for (std::size_t i = 0; i < chainrings.size(); ++i) data.Chainrings[i] = chainrings[i];
  for (std::size_t i = 0; i < sprockets.size(); ++i) data.Sprockets[i] = sprockets[i];
  data.ChainringCount = static_cast<std::int32_t>(chainrings.size());
  data.SprocketCount = static_cast<std::int32_t>(sprockets.size());
  return data;
}

const std::vector<std::int32_t> kRoadChainrings = {52, 42, 30};
const std::vector<std::int32_t> kRoadSprockets = {12, 13, 14, 15, 16, 17, 19, 21, 23};

// Two tooth lists and the texts expected for them. A step cell belongs to a pair of neighbours, so
// nine sprockets fill eight cells and three chainrings fill two, the third staying empty.
struct StepCase {
  std::vector<std::int32_t> chainrings;
  std::vector<std::int32_t> sprockets;
  std::vector<std::string> chainringSteps;  // cells 0 .. 2
  std::vector<std::string> sprocketSteps;   // cells 0 .. 7
  // No value means there is no total at all, as with an empty list. That differs from a step cell
  // without a pair, which has the empty text.
  std::optional<std::string> total;
};

// Steps are (a / b - 1) * 100 with the exact quotients; the texts round the
// kept value half away from zero. 52/42 = 1.238, 42/30 = 1.4, 52/39 = 1.333,
// (52/12) / (30/23) = 3.322, 44/32 = 1.375 and 27/24 = 1.125 (exact halves),
// 5/-3 - 1 = -2.667, 0/-5 - 1 = -1; totals (44/24) / (32/27) = 1.546875 and
// 5 / (-3/2147483647) = -3579139411.67. Worked with exact rational arithmetic.
TEST(StepTextsTest, StepAndTotalRangeCells) {
  // What the step cells hold when no pair of neighbours exists, as with a single chainring or
  // sprocket.
  const std::vector<std::string> none3(3, "");
  const std::vector<std::string> none8(8, "");
  const StepCase cases[] = {
      {kRoadChainrings,
       kRoadSprockets,
       {"     24 %", "     40 %", ""},
       {"    8 %", "    8 %", "    7 %", "    7 %", "    6 %", "   12 %", "   11 %", "   10 %"},
       "  332 %"},
      {{52, 39}, {12}, {"     33 %", "", ""}, none8, "  133 %"},
      {{52}, {12}, none3, none8, "  100 %"},
      {{44, 32},
       {24, 27},
       {"     38 %", "", ""},
       {"   13 %", "", "", "", "", "", "", ""},
       "  155 %"},
      {{5, -3},
       {1, 2147483647},
       {"   -267 %", "", ""},
       {"214748364600 %", "", "", "", "", "", "", ""},
       "-357913941167 %"},
      {{0, -5}, {12}, {"   -100 %", "", ""}, none8, "    0 %"},  // 0 / (-5/12): no "-0"
      {{},
       kRoadSprockets,
       none3,
       {"    8 %", "    8 %", "    7 %", "    7 %", "    6 %", "   12 %", "   11 %", "   10 %"},
       std::nullopt},
      {kRoadChainrings, {}, {"     24 %", "     40 %", ""}, none8, std::nullopt},
      {{}, {}, none3, none8, std::nullopt},
  };
  for (const StepCase& c : cases) {
    const GearDataSet data = WithLists(c.chainrings, c.sprockets);
    const std::string label = std::to_string(c.chainrings.size()) + " chainrings, " +
                              std::to_string(c.sprockets.size()) + " sprockets";
    // k counts from 1 and names the upper tooth of the pair, so k = 1 compares entries 0 and 1 and
    // its text stands at k - 1. Chainring numbers are padded to 7 places and sprocket numbers to
    // 5. A longer number is not cut: 2147483647 over 1 gives 214748364600.
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(ChainringStepText(data, k), c.chainringSteps[k - 1]) << label << " k " << k;
    }
    for (int k = 1; k <= 8; ++k) {
      EXPECT_EQ(SprocketStepText(data, k), c.sprocketSteps[k - 1]) << label << " k " << k;
    }
    // The total is the quotient of the first gear and the last in percent, without the 1 a step
    // takes off. A single gear therefore gives 100, and 52/12 over 30/23 gives 332.
    EXPECT_EQ(TotalRangeText(data), c.total) << label;
  }
}

TEST(StepTextsTest, ZeroChainringsFailAtTheirStep) {
  // 52 over 0: division by zero at the step whose lower chainring is 0; the
  // steps before it have their texts.
  const GearDataSet zeroSecond = WithLists({52, 0}, {12});
  // The text is thrown away here, since what counts is the message of the fault, and FaultOf gives
  // an empty string when there is none.
  EXPECT_EQ(FaultOf([&] { ChainringStepText(zeroSecond, 1); }), kDivisionByZero);
  // The last gear is 0 / 12 = 0, and the total divides by it.
  EXPECT_EQ(FaultOf([&] { TotalRangeText(zeroSecond); }), kDivisionByZero);
  const GearDataSet zeroThird = WithLists({52, 42, 0}, {});
  EXPECT_EQ(ChainringStepText(zeroThird, 1), "     24 %");
  EXPECT_EQ(FaultOf([&] { ChainringStepText(zeroThird, 2); }), kDivisionByZero);
  // A negative number over 0 gives the same message as a positive one, so the sign of the dividend
  // makes no difference.
  EXPECT_EQ(FaultOf([&] { ChainringStepText(WithLists({-52, 0}, {}), 1); }), kDivisionByZero);
  // The single chainring 0: 0 / 12 divided by itself is 0 / 0.
  EXPECT_EQ(FaultOf([] { TotalRangeText(WithLists({0}, {12})); }), kInvalid);
  // Different sprockets change nothing: 0 / 12 and 0 / 23 are both 0, and their quotient is again
  // 0 over 0.
  EXPECT_EQ(FaultOf([] { TotalRangeText(WithLists({0}, {12, 23})); }), kInvalid);
  // Without sprockets there is no total, so nothing fails.
  EXPECT_EQ(FaultOf([] { TotalRangeText(WithLists({0}, {})); }), "");
  // The last chainring would be a zero divisor here, so the test for an empty list has to come
  // before any division.
  EXPECT_EQ(FaultOf([] { TotalRangeText(WithLists({52, 0}, {})); }), "");
}

// Counts and wheel data for one row. The bounds are tried at 1, 0 and negative numbers, since a
// circumference or cadence must be above 0 to count as given.
struct ReadyCase {
  std::int32_t chainringCount;
  std::int32_t sprocketCount;
  std::int32_t circumference;
  std::int32_t cadence;
  // The answer for no display mode, ratio, development, speed.
  std::array<bool, 4> ready;
};

// Both lists are needed in every mode. Ratio needs nothing more, development also a circumference,
// and speed both circumference and cadence. Without a display mode the table is not ready even
// when everything is there.
TEST(TableReadyTest, ByDisplayMode) {
  const ReadyCase cases[] = {
      {3, 9, 2105, 90, {false, true, true, true}},
      {1, 1, 1, 1, {false, true, true, true}},
      {0, 9, 2105, 90, {false, false, false, false}},
      {3, 0, 2105, 90, {false, false, false, false}},
      {0, 0, 2105, 90, {false, false, false, false}},
      {3, 9, 0, 90, {false, true, false, false}},
      {3, 9, -2105, 90, {false, true, false, false}},
      {3, 9, 2105, 0, {false, true, true, false}},
      {3, 9, 2105, -90, {false, true, true, false}},
      {3, 9, 0, 0, {false, true, false, false}},
      {3, 9, -1, -1, {false, true, false, false}},
  };
  for (const ReadyCase& c : cases) {
    GearDataSet data;
    data.ChainringCount = c.chainringCount;
    data.SprocketCount = c.sprocketCount;
    data.WheelCircumference = c.circumference;
    data.Cadence = c.cadence;
    // The order must match that of the ready array, since m indexes both.
    const DisplayMode modes[] = {DisplayMode::None, DisplayMode::Ratio, DisplayMode::Development,
                                 DisplayMode::Speed};
    for (int m = 0; m < 4; ++m) {
      EXPECT_EQ(TableReady(data, modes[m]), c.ready[m])
          << c.chainringCount << " " << c.sprocketCount << " " << c.circumference << " "
          << c.cadence << " mode " << m;
    }
  }
}

// What the table lacks, from plain lists: only whether a list is empty
// counts; without a display mode, development's needs. The window's data set
// says the same through MissingForTable.
TEST(TableReadyTest, MissingNamesWhatTheTableLacks) {
  // One set of inputs and the text expected for it. The missing things are joined by commas in a
  // fixed order: chainrings, sprockets, circumference, cadence. Chainrings 0 and -5 count as
  // present, because the teeth themselves are not judged.
  struct Case {
    std::vector<std::int32_t> chainrings;
    std::vector<std::int32_t> sprockets;
    std::int32_t circumference;
    std::int32_t cadence;
    DisplayMode mode;
    const char* missing;
  };
  const Case cases[] = {
      {{},
       {},
       0,
       0,
       DisplayMode::Speed,
       "keine Kettenblätter, keine Zapfel, kein Radumfang über 0 mm, keine Trittfrequenz über 0"},
      {{}, {12}, 0, 0, DisplayMode::Ratio, "keine Kettenblätter"},
      {{52}, {12}, 0, 0, DisplayMode::Ratio, ""},
      {{0, -5}, {12}, 2105, 0, DisplayMode::Development, ""},
      {{52}, {12}, -1, 90, DisplayMode::None, "kein Radumfang über 0 mm"},
      {{52}, {}, 2105, 0, DisplayMode::Development, "keine Zapfel"},
      {{52}, {12}, 2105, 0, DisplayMode::Speed, "keine Trittfrequenz über 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MissingFor(c.mode, c.chainrings, c.sprockets, c.circumference, c.cadence), c.missing);
    GearDataSet data = WithLists(c.chainrings, c.sprockets);
    data.WheelCircumference = c.circumference;
    data.Cadence = c.cadence;
    EXPECT_EQ(MissingForTable(data, c.mode), c.missing);
    // None is left out because its text follows the needs of development. It can be empty while
    // TableReady still answers false.
    if (c.mode != DisplayMode::None) {
      // The empty std::string makes this a comparison of characters. Two plain char pointers would
      // be compared by address.
      EXPECT_EQ(TableReady(data, c.mode), c.missing == std::string());
    }
  }
}

// A combination of the three flags, the mode that must win, and the cell text for that mode.
struct FlagsCase {
  bool ratio;
  bool development;
  bool speed;
  DisplayMode shown;
  const char* text;
};

// The flags are asked in the order ratio, development, speed, so with development and speed both
// set the development is shown. With no flag set the cell is empty.
TEST(GearCellTextTest, TheFirstFlagSetChoosesTheQuantity) {
  // Values that are Real48 values exactly; the halves round away from zero.
  GearValues gear;
  // 2.625, -1.125 and 12.25 lie exactly between two printed values. Rounding half to even would
  // give 2.62, -1.12 and 12.2, so the expected texts tell the two rules apart. Ratio and
  // development have two decimals, speed one, and all are padded to 8 places.
  gear.Ratio = ToReal48(Decimal(2625, 3));
  gear.Development = ToReal48(Quotient(Whole(-9), Whole(8)));
  gear.Speed = ToReal48(Decimal(1225, 2));
  using M = DisplayMode;
  const FlagsCase cases[] = {
      {false, false, false, M::None, ""},
      {true, false, false, M::Ratio, "    2.63"},
      {false, true, false, M::Development, "   -1.13"},
      {false, false, true, M::Speed, "    12.3"},
      {true, true, true, M::Ratio, "    2.63"},
      {false, true, true, M::Development, "   -1.13"},
      {true, false, true, M::Ratio, "    2.63"},
  };
  for (const FlagsCase& c : cases) {
    GearDataSet data;
    data.ShowRatio = c.ratio;
    data.ShowDevelopment = c.development;
    data.ShowSpeed = c.speed;
    EXPECT_EQ(data.ShownMode(), c.shown) << c.ratio << c.development << c.speed;
    EXPECT_EQ(GearCellText(gear, data.ShownMode()), c.text) << c.ratio << c.development << c.speed;
    // None has no flag of its own, so the sum of 1 below does not apply to it.
    if (c.shown == M::None) continue;
    // Setting the shown mode sets exactly its flag.
    data.SetShownMode(c.shown);
    // The bools add up as integers. In the case with all three set, a sum of 1 proves that the
    // other two flags were cleared.
    EXPECT_EQ(data.ShowRatio + data.ShowDevelopment + data.ShowSpeed, 1);
    EXPECT_EQ(data.ShownMode(), c.shown);
  }
}

TEST(TireListTest, EntriesAndTheWheelSizesTheyGive) {
  // The loop walks both tables by one index, so they must have the same length. A tyre added to
  // just one of them stops the build here.
  static_assert(kTireWheelSizes.size() == kTireCount);
  const auto& rows = kTireWheelSizes;
  for (int i = 0; i < kTireCount; ++i) {
    EXPECT_EQ(kTireList[i], rows[i].entry) << i;
    // The radius read from the text is passed on to the circumference, so a wrong radius can fail
    // both checks. The entry comparison before it ensures that both tables mean the same tyre.
    const std::int32_t radius = RadiusFromTireText(kTireList[i]);
    EXPECT_EQ(radius, rows[i].radius) << rows[i].entry;
    EXPECT_EQ(CircumferenceFromRadius(radius), rows[i].circumference) << rows[i].entry;
  }
  EXPECT_EQ(kNoTire, "(---)");
}

}  // namespace
}  // namespace zapfel::test

// The gear overview's model: the gears with the main window's digits, the
// shift sequence with its steps and flags, the summary of compared set-ups,
// the speed band, and the log axis with its ticks.
#include "core/gear_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive_presets.h"
#include "core/drive_setup.h"
#include "core/gear_data_set.h"
#include "core/gear_rules.h"
#include "gear_examples.h"

namespace zapfel::test {
namespace {

// The road gearing that RoadGearing's expected columns belong to: chainrings 52, 42, 30 and nine
// sprockets, so 27 gears. Each inner brace pair holds a begin and an end and is read as a range of
// tooth counts, not as a list of two.
GearDataSet Road() {
  return Lists({RoadGearing::kChainrings.begin(), RoadGearing::kChainrings.end()},
               {RoadGearing::kSprockets.begin(), RoadGearing::kSprockets.end()});
}

// The options of the overview while the main window shows `shown`.
ChartOptions Options(DisplayMode shown, int nearPercent = kDefaultNearPercent) {
  // Whatever is not set here keeps the default of ChartOptions. The speed band in particular stays
  // off, and tests that want it switch it on in the returned options.
  ChartOptions options;
  // DisplayMode::None has no quantity of its own and is charted as development, so the options no
  // longer tell the two modes apart.
  options.quantity = ChartQuantity(shown);
  // Passed on without limiting. The limits show up in the model: 99 comes back as 20, and -5 as 0.
  options.nearPercent = nearPercent;
  return options;
}

// Main window data sets with their names, charted as the overview charts
// them.
struct Named {
  GearDataSet data;
  // Becomes the column heading in the summary and the start of the set-up's sentences in the
  // description.
  std::string name;
};
// Builds one ChartInput per data set and charts them together on one axis. The display mode is
// looked up from the quantity in the options, so a test states what is shown in one place and the
// inputs cannot disagree with the chart.
ChartModel ChartOfAll(const std::vector<Named>& setups, const ChartOptions& options) {
  const DisplayMode shown = QuantityInfo(options.quantity).displayMode;
  std::vector<ChartInput> inputs;
  for (const Named& setup : setups) {
    // The inputs keep the order of the data sets, which is why the tests can address model.setups
    // by position.
    inputs.push_back(MainWindowInput(setup.data, WheelSizeKind::Radius, shown, setup.name));
  }
  return ComputeGearChart(inputs, options);
}

// One data set under a fixed name, for tests that look only at model.setups[0].
ChartModel ChartOf(const GearDataSet& data, const ChartOptions& options) {
  return ChartOfAll({{data, "Rad"}}, options);
}

// Drops leading blanks only; blanks inside or at the end stay. A text that is empty or all blanks
// gives "".
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // The npos case must be caught first: substr(npos) on any string throws std::out_of_range.
  return first == std::string::npos ? "" : text.substr(first);
}

// Takes the expected texts from the main window's own columns instead of repeating the numbers, so
// the chart and the window are held to the same digits for every chainring and sprocket.
TEST(GearChartTest, GearsCarryTheMainWindowsDigitsInEveryQuantity) {
  struct Case {
    DisplayMode shown;
    Quantity charted;
    // A reference into RoadGearing's tables, which outlive the cases, so no column is copied.
    const RoadGearing::Columns& columns;
    const char* title;
  };
  // The last case is the window with neither development nor speed nor ratio shown: it must give
  // the same quantity, title and digits as the development case.
  const Case cases[] = {
      {DisplayMode::Ratio, Quantity::Ratio, RoadGearing::kRatios, "Übersetzung"},
      {DisplayMode::Development, Quantity::Development, RoadGearing::kDevelopments,
       "Entfaltung in m"},
      {DisplayMode::Speed, Quantity::Speed, RoadGearing::kSpeeds, "Tempo in km/h"},
      {DisplayMode::None, Quantity::Development, RoadGearing::kDevelopments, "Entfaltung in m"},
  };
  for (const Case& c : cases) {
    const ChartModel model = ChartOf(Road(), Options(c.shown));
    EXPECT_EQ(model.quantity, c.charted);
    EXPECT_EQ(ChartQuantity(c.shown), c.charted);
    EXPECT_EQ(model.axisTitle, c.title);
    // An ASSERT, because the next line takes element 0 and would read past the end of an empty
    // vector.
    ASSERT_EQ(model.setups.size(), 1u);
    const ChartSetup& setup = model.setups[0];
    ASSERT_TRUE(setup.complete) << setup.missing;
    EXPECT_TRUE(model.AnyComplete());
    EXPECT_EQ(setup.chainrings, (std::vector<std::int32_t>{52, 42, 30}));
    EXPECT_EQ(setup.sprockets.size(), 9u);
    EXPECT_EQ(setup.cadence, 90);
    ASSERT_EQ(setup.gears.size(), 27u);
    // Chainring by chainring, each with its sprockets in order.
    for (std::size_t g = 0; g < setup.gears.size(); ++g) {
      const ChartGear& gear = setup.gears[g];
      // Turns the flat index into lever positions counted from 1, nine sprockets to a chainring.
      // Index 13 gives 13 / 9 + 1 = 2 and 13 % 9 + 1 = 5, the fifth sprocket on the 42. The tables
      // count from 0, hence the - 1 in the lookups below.
      const int i = static_cast<int>(g / 9) + 1;
      const int j = static_cast<int>(g % 9) + 1;
      EXPECT_EQ(gear.chainring, i);
      EXPECT_EQ(gear.sprocket, j);
      EXPECT_EQ(gear.chainringTeeth, RoadGearing::kChainrings[i - 1]);
      EXPECT_EQ(gear.sprocketTeeth, RoadGearing::kSprockets[j - 1]);
      EXPECT_EQ(gear.text, Trim(c.columns[i - 1][j - 1])) << i << " " << j;
      EXPECT_FALSE(gear.hasBand);
    }
  }
}

// Ratios of 48/36 with 12/16/24: 4, 3, 2 and 3, 2.25, 1.5, with 48 × 16 and
// 36 × 12 equal.
GearDataSet TwoByThree() { return Lists({48, 36}, {12, 16, 24}); }

// 48 × 16 and 36 × 12 are both exactly 3.00, so their order shows the tie rule: the gear of the
// first chainring comes first, although its sprocket is the larger one.
TEST(GearChartTest, SequenceSortsByValueThenChainringThenSprocket) {
  const ChartModel model = ChartOf(TwoByThree(), Options(DisplayMode::Ratio));
  const ChartSetup& setup = model.setups.at(0);
  const TableRows rows = SequenceRows(model, setup);
  // A row's step leads from its gear up to the next one: 2.00 / 1.50 gives 33.3 and 2.25 / 2.00
  // gives 12.5. The equal pair has 0.0 between its two gears, and the highest gear has nothing
  // above it, so its step is empty. Two flags in one cell are joined by a comma, the
  // near-duplicate first.
  const TableRows expected = {
      {"Rang", "Gang", "Übersetzung", "Stufe in %", "Merkmale"},
      {"1", "36 × 24", "1.50", "33.3", ""},
      {"2", "48 × 24", "2.00", "12.5", "gekreuzt"},
      {"3", "36 × 16", "2.25", "33.3", ""},
      {"4", "48 × 16", "3.00", "0.0", "fast doppelt"},
      {"5", "36 × 12", "3.00", "33.3", "fast doppelt, gekreuzt"},
      {"6", "48 × 12", "4.00", "", ""},
  };
  EXPECT_EQ(rows, expected);
  // Each row points at its gear.
  ASSERT_EQ(setup.sequence.size(), 6u);
  // row.gear is an index into setup.gears, which stays in lever order while the sequence is sorted
  // by value. Looking the gear up through it and comparing the texts proves that sorting did not
  // mix up the two lists.
  for (const ChartSequenceRow& row : setup.sequence) {
    const ChartGear& gear = setup.gears.at(row.gear);
    EXPECT_EQ(row.gearText,
              std::to_string(gear.chainringTeeth) + " × " + std::to_string(gear.sprocketTeeth));
    EXPECT_EQ(row.valueText, gear.text);
  }
  // An incomplete set-up has the header alone.
  const ChartModel empty = ChartOf(Lists({48}, {}), Options(DisplayMode::Ratio));
  // The header must not depend on the set-up being complete, so a table without rows still has its
  // column titles.
  EXPECT_EQ(SequenceRows(empty, empty.setups.at(0)), TableRows{expected[0]});
}

// A tie at one decimal is the critical case: 17 / 16 = 1.0625 is a step of exactly 6.25 %, which
// gives 6.3 when halves go away from zero and 6.2 when they go to the even digit. 3.125 is no tie
// at one decimal and goes down to 3.1.
TEST(GearChartTest, StepsAreRoundedHalfAwayAtOneDecimal) {
  // Exact steps on the binary ladder: their halves must round up, as the
  // window's texts do, not to the even neighbour.
  struct Case {
    std::vector<std::int32_t> chainrings;
    std::vector<std::int32_t> sprockets;
    DisplayMode quantity;
    std::vector<std::string> steps;  // in sequence order
  };
  // Two gears each, so there are two texts: the step on the lower gear and the empty text on the
  // higher one. The speed case has the same 17 : 16 relation as the first, to show that the detour
  // through wheel and cadence does not move the value off its tie.
  const Case cases[] = {
      {{17, 16}, {16}, DisplayMode::Ratio, {"6.3", ""}},    // 6.25
      {{33, 32}, {16}, DisplayMode::Ratio, {"3.1", ""}},    // 3.125
      {{40}, {16, 32}, DisplayMode::Ratio, {"100.0", ""}},  // 1.25 to 2.5
      {{40}, {10, 11}, DisplayMode::Ratio, {"10.0", ""}},   // 3.64 to 4.00, from kept values
      {{30}, {16, 17}, DisplayMode::Speed, {"6.3", ""}},    // 6.25, through the speeds
      {{999}, {1, 2}, DisplayMode::Development, {"100.0", ""}},
  };
  for (const Case& c : cases) {
    const ChartModel model = ChartOf(Lists(c.chainrings, c.sprockets), Options(c.quantity, 0));
    std::vector<std::string> steps;
    // The sequence is already sorted, so the texts are collected from the lowest gear to the
    // highest.
    for (const ChartSequenceRow& row : model.setups.at(0).sequence) steps.push_back(row.stepText);
    EXPECT_EQ(steps, c.steps) << c.chainrings[0] << " " << c.sprockets[0];
  }
}

// A step at or below the threshold marks the gears on both of its sides, and each such step takes
// one off the count of distinct gears. Since the threshold may be 0, equal gears are marked at
// every setting.
TEST(GearChartTest, NearDuplicatesFollowTheThreshold) {
  struct Case {
    GearDataSet data;
    int nearPercent;
    int expectedPercent;  // after limiting
    std::string flags;    // in sequence order: 1 a near-duplicate
    int distinct;
  };
  // With TwoByThree at 20 %, the steps of 12.5 and 0 both count: the first marks rows 2 and 3, the
  // second rows 4 and 5, which reads 011110 and leaves 6 - 2 = 4 distinct gears. The step of 3.125
  // % lies just over a threshold of 3 and under one of 4, so the same two gears are distinct in
  // one case and merged in the other.
  const Case cases[] = {
      // Steps 33.3, 12.5, 33.3, 0, 33.3: the equal gears always.
      {TwoByThree(), 0, 0, "000110", 5},
      {TwoByThree(), 3, 3, "000110", 5},
      {TwoByThree(), 20, 20, "011110", 4},
      {TwoByThree(), 99, 20, "011110", 4},
      {TwoByThree(), -5, 0, "000110", 5},
      // A step of 3.125 %.
      {Lists({33, 32}, {10}), 3, 3, "00", 2},
      {Lists({33, 32}, {10}), 4, 4, "11", 1},
      // The road gearing: 27 gears, the two 2.00s equal.
      {Road(), 0, 0, "000000110000000000000000000", 26},
      {Road(), 3, 3, "000011110111111011111111000", 17},
      {Road(), 20, 20, "111111111111111111111111111", 1},
  };
  for (const Case& c : cases) {
    const ChartModel model = ChartOf(c.data, Options(DisplayMode::Ratio, c.nearPercent));
    EXPECT_EQ(model.nearPercent, c.expectedPercent);
    const ChartSetup& setup = model.setups.at(0);
    std::string flags;
    // Walks the sequence, not setup.gears, because the expected string is in order of value. The
    // flag in the gear and the words in the row are two outputs for one fact, so they are compared
    // with each other as well.
    for (const ChartSequenceRow& row : setup.sequence) {
      flags += setup.gears.at(row.gear).nearDuplicate ? '1' : '0';
      EXPECT_EQ(row.flagsText.find(kNearDuplicateFlag) != std::string::npos,
                setup.gears.at(row.gear).nearDuplicate);
    }
    EXPECT_EQ(flags, c.flags) << c.nearPercent;
    EXPECT_EQ(setup.summary.distinct, c.distinct) << c.nearPercent;
  }
}

// Only the outermost chainrings can run crossed: the first with the largest sprockets, the last
// with the smallest. With eight or nine sprockets that is three at each end, with two or three it
// is one. Chainrings in between have none, and a single chainring or a single sprocket leaves
// nothing to cross.
TEST(GearChartTest, CrossedGearsRunAcrossMostOfTheCassette) {
  struct Case {
    int chainrings;
    int sprockets;
    std::vector<std::string> crossed;  // per chainring, per sprocket: 1 crossed
  };
  const Case cases[] = {
      {1, 9, {"000000000"}},
      {2, 1, {"0", "0"}},
      {3, 1, {"0", "0", "0"}},
      {2, 2, {"01", "10"}},
      {2, 3, {"001", "100"}},
      {2, 9, {"000000111", "111000000"}},
      {3, 8, {"00000111", "00000000", "11100000"}},
      {3, 9, {"000000111", "000000000", "111000000"}},
      {4, 9, {"000000111", "000000000", "000000000", "111000000"}},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> chainrings;
    // Chainrings fall from 50 in fives and sprockets rise from 11 in twos, so four by nine gives
    // 50, 45, 40, 35 and 11 to 27. Position 1 is therefore the largest chainring and the smallest
    // sprocket, the order the crossed pattern relies on.
    for (int i = 0; i < c.chainrings; ++i) chainrings.push_back(50 - 5 * i);
    std::vector<std::int32_t> sprockets;
    for (int j = 0; j < c.sprockets; ++j) sprockets.push_back(11 + 2 * j);
    const ChartModel model = ChartOf(Lists(chainrings, sprockets), Options(DisplayMode::Ratio));
    std::vector<std::string> crossed(c.chainrings);
    for (const ChartGear& gear : model.setups.at(0).gears) {
      // The gears arrive chainring by chainring with their sprockets in order, so appending a
      // digit per gear builds each chainring's pattern from left to right. The chainring counts
      // from 1; at() throws if it lies outside the expected ones.
      crossed.at(gear.chainring - 1) += gear.crossed ? '1' : '0';
    }
    EXPECT_EQ(crossed, c.crossed) << c.chainrings << "x" << c.sprockets;
  }
}

// The mean step is the plain average of the steps that were not merged, while the largest step
// looks at all of them. That is why the road gearing at 20 % still has a largest step of 11.8 next
// to an empty mean.
TEST(GearChartTest, SummaryCountsDistinctGearsAndSteps) {
  struct Case {
    GearDataSet data;
    int nearPercent;
    ChartSummary expected;
  };
  // TwoByThree at 3 % averages 33.3, 12.5, 33.3 and 33.3 to 28.1, without the step of 0. At 20 %
  // the 12.5 is merged too, and the mean rises to 33.3. The total range is the highest value over
  // the lowest: 4.00 / 1.50 gives 267. The last three values of each expected summary are not
  // compared by the loop.
  const Case cases[] = {
      {TwoByThree(),
       3,
       {"1.50 (36 × 24)", "4.00 (48 × 12)", "267", 6, 5, "28.1", "33.3", "", "", false}},
      {TwoByThree(),
       20,
       {"1.50 (36 × 24)", "4.00 (48 × 12)", "267", 6, 4, "33.3", "33.3", "", "", false}},
      {Road(),
       0,
       {"1.30 (30 × 23)", "4.33 (52 × 12)", "332", 27, 26, "5.0", "11.8", "", "", false}},
      {Road(),
       3,
       {"1.30 (30 × 23)", "4.33 (52 × 12)", "332", 27, 17, "6.9", "11.8", "", "", false}},
      // Every step merged: one distinct gear has no mean step.
      {Road(), 20, {"1.30 (30 × 23)", "4.33 (52 × 12)", "332", 27, 1, "", "11.8", "", "", false}},
      // One gear: no steps at all.
      {Lists({50}, {25}),
       3,
       {"2.00 (50 × 25)", "2.00 (50 × 25)", "100", 1, 1, "", "", "", "", false}},
  };
  for (const Case& c : cases) {
    const ChartModel model = ChartOf(c.data, Options(DisplayMode::Ratio, c.nearPercent));
    const ChartSummary& s = model.setups.at(0).summary;
    EXPECT_EQ(s.lowest, c.expected.lowest);
    EXPECT_EQ(s.highest, c.expected.highest);
    EXPECT_EQ(s.totalRange, c.expected.totalRange);
    EXPECT_EQ(s.gears, c.expected.gears);
    EXPECT_EQ(s.distinct, c.expected.distinct);
    EXPECT_EQ(s.meanStep, c.expected.meanStep) << c.nearPercent;
    EXPECT_EQ(s.largestStep, c.expected.largestStep);
  }
}

// The summary's total range is the main window's total-range cell without
// its padding and unit, also where the digits are wider than the cell.
TEST(GearChartTest, TotalRangeHasTheDigitsOfTheWindowsCell) {
  struct Case {
    GearDataSet data;
    const char* total;
    const char* cell;
  };
  // The cell sets the digits right-aligned in five places, then the unit. 999 / 1 over 1 / 999 is
  // 998001, or 99800100 %, whose eight digits outgrow those places; the cell must then widen and
  // not cut them. One gear alone is 100 %, its own value over itself.
  const Case cases[] = {
      {Road(), "332", "  332 %"},
      {Lists({50}, {25}), "100", "  100 %"},
      {Lists({44, 32}, {24, 27}), "155", "  155 %"},  // 154.6875
      {Lists({999, 1}, {1, 999}), "99800100", "99800100 %"},
  };
  for (const Case& c : cases) {
    const ChartModel model = ChartOf(c.data, Options(DisplayMode::Ratio));
    EXPECT_EQ(model.setups.at(0).summary.totalRange, c.total);
    EXPECT_EQ(TotalRangeText(c.data), c.cell);
  }
}

// Places an incomplete set-up between two complete ones, so a gap in the middle must neither shift
// the columns after it nor disturb the common axis.
TEST(GearChartTest, ComparisonSummaryStandsSideBySide) {
  const ChartModel model = ChartOfAll(
      {{Road(), "rennrad.zpf"}, {Lists({44}, {}), "leer.zpf"}, {TwoByThree(), "alt.zpf"}},
      Options(DisplayMode::Ratio));
  ASSERT_EQ(model.setups.size(), 3u);
  EXPECT_TRUE(model.setups[0].complete);
  EXPECT_FALSE(model.setups[1].complete);
  EXPECT_TRUE(model.setups[1].gears.empty());
  EXPECT_TRUE(model.setups[2].complete);
  // The incomplete set-up keeps its column: the reason stands in the first row, and the cells
  // below are empty. The 17 distinct gears and the mean of 6.9 are the road gearing's numbers at a
  // threshold of 3 %.
  const TableRows expected = {
      {"", "rennrad.zpf", "leer.zpf", "alt.zpf"},
      {"Kleinster Gang", "1.30 (30 × 23)", "keine Zapfel", "1.50 (36 × 24)"},
      {"Größter Gang", "4.33 (52 × 12)", "", "4.00 (48 × 12)"},
      {"Gesamtbereich in %", "332", "", "267"},
      {"Gänge", "27", "", "6"},
      {"Verschiedene Gänge", "17", "", "5"},
      {"Mittlere Stufe in %", "6.9", "", "28.1"},
      {"Größte Stufe in %", "11.8", "", "33.3"},
  };
  EXPECT_EQ(SummaryRows(model), expected);
  // The set-ups share one axis: the same gear lies at the same place.
  const ChartGear& road30x16 = model.setups[0].gears.at(2 * 9 + 4);  // 1.875
  // The index is the chainring's place times the number of sprockets, plus the sprocket's place,
  // all from 0: 1 * 3 + 1 is the 36 with the 16. The road gearing has nine sprockets, hence the 9
  // as factor there.
  const ChartGear& old36x16 = model.setups[2].gears.at(1 * 3 + 1);   // 2.25
  const ChartGear& road42x21 = model.setups[0].gears.at(1 * 9 + 7);  // 2.00
  const ChartGear& old48x24 = model.setups[2].gears.at(0 * 3 + 2);   // 2.00
  // Compared without a tolerance: equal values on one axis must give the identical position, or
  // marks of different set-ups that belong under each other would drift apart.
  EXPECT_EQ(road42x21.position, old48x24.position);
  // Near-duplicates are gears of one set-up: 2.00 is doubled on the road
  // gearing (30 × 15) but not on the other one.
  EXPECT_TRUE(road42x21.nearDuplicate);
  EXPECT_FALSE(old48x24.nearDuplicate);
  EXPECT_TRUE(model.AnyComplete());
  EXPECT_LT(road30x16.position, old48x24.position);
  EXPECT_LT(old48x24.position, old36x16.position);
}

TEST(GearChartTest, IncompleteSetUpsSayWhatIsMissing) {
  struct Case {
    GearDataSet data;
    DisplayMode quantity;
    const char* missing;
  };
  // Reasons are collected and joined by a comma, chainrings before sprockets and wheel before
  // cadence. Which parts count depends on the quantity: a ratio asks for teeth only, development
  // for the wheel as well, speed for the cadence too. DisplayMode::None asks for the wheel because
  // it is charted as development.
  const Case cases[] = {
      {Lists({}, {12}), DisplayMode::Ratio, "keine Kettenblätter"},
      {Lists({52}, {}), DisplayMode::Ratio, "keine Zapfel"},
      {Lists({}, {}), DisplayMode::Ratio, "keine Kettenblätter, keine Zapfel"},
      {Lists({52}, {12}, 0), DisplayMode::Development, "kein Radumfang über 0 mm"},
      {Lists({52}, {12}, 0), DisplayMode::None, "kein Radumfang über 0 mm"},
      {Lists({52}, {12}, 2105, 0), DisplayMode::Speed, "keine Trittfrequenz über 0"},
      {Lists({52}, {12}, 0, 0), DisplayMode::Speed,
       "kein Radumfang über 0 mm, keine Trittfrequenz über 0"},
      // What the window's reading leaves: a descending list may end at 0 or
      // below, and no logarithm takes such a gear.
      {Lists({30, 0}, {12}), DisplayMode::Ratio, "Kettenblätter mit 0 oder weniger Zähnen"},
      {Lists({30, -4}, {12}), DisplayMode::Speed, "Kettenblätter mit 0 oder weniger Zähnen"},
      {Lists({30}, {0, 12}), DisplayMode::Ratio, "Zapfel mit 0 oder weniger Zähnen"},
  };
  for (const Case& c : cases) {
    const ChartModel model = ChartOf(c.data, Options(c.quantity));
    const ChartSetup& setup = model.setups.at(0);
    EXPECT_FALSE(setup.complete);
    EXPECT_EQ(setup.missing, c.missing);
    // No partial result: a set-up that lacks something has neither gears nor a sequence, so code
    // that draws can rely on complete alone.
    EXPECT_TRUE(setup.gears.empty());
    EXPECT_TRUE(setup.sequence.empty());
    EXPECT_FALSE(model.AnyComplete());
    // The axis stays usable.
    EXPECT_GT(model.low, 0);
    EXPECT_GT(model.high, model.low);
  }
  // Nothing at all to chart.
  EXPECT_FALSE(ComputeGearChart({}, Options(DisplayMode::Ratio)).AnyComplete());
}

// Counts and sizes that no sensible input has, with the speed band switched on to reach that
// calculation too. Each case must end in a chart or in a reason, never in an exception.
TEST(GearChartTest, OddDataSetsAreChartedOrRefusedWithoutThrowing) {
  GearDataSet negative = Lists({52}, {12});
  // A negative count must be taken as an empty list, which gives the same reasons as no chainrings
  // and no sprockets.
  negative.ChainringCount = -1;
  negative.SprocketCount = -3;
  GearDataSet overfull = Lists({52, 42, 34, 24}, {11, 12, 13, 14, 15, 17, 19, 21, 24});
  // The counts claim 99 entries although the lists hold four and nine. Only the entries that exist
  // may be charted, so 4 × 9 = 36 gears are expected.
  overfull.ChainringCount = 99;
  overfull.SprocketCount = 99;
  // The largest 32-bit number as teeth, circumference and cadence. The product of any two of them
  // no longer fits 32 bits, so the values must be formed in a wider arithmetic.
  const GearDataSet huge = Lists({2147483647}, {1, 2147483647}, 2147483647, 2147483647);
  struct Case {
    GearDataSet data;
    DisplayMode quantity;
    const char* missing;
    std::size_t gears;
  };
  const Case cases[] = {
      {negative, DisplayMode::Ratio, "keine Kettenblätter, keine Zapfel", 0},
      {overfull, DisplayMode::Speed, "", 36},
      {huge, DisplayMode::Ratio, "", 2},
      {huge, DisplayMode::Speed, "", 2},
  };
  for (const Case& c : cases) {
    ChartOptions options = Options(c.quantity);
    options.speedBand = true;
    const ChartModel model = ChartOf(c.data, options);
    const ChartSetup& setup = model.setups.at(0);
    EXPECT_EQ(setup.missing, c.missing);
    EXPECT_EQ(setup.complete, c.gears > 0);
    EXPECT_EQ(setup.gears.size(), c.gears);
    EXPECT_EQ(setup.sequence.size(), c.gears);
    for (const ChartGear& gear : setup.gears) {
      // The ends are allowed here, unlike in the tests with ordinary gearings; what matters is
      // that no mark leaves the axis.
      EXPECT_GE(gear.position, 0);
      EXPECT_LE(gear.position, 1);
      EXPECT_FALSE(gear.text.empty());
    }
    EXPECT_TRUE(std::isfinite(model.low) && std::isfinite(model.high));
    EXPECT_GE(model.ticks.size(), 4u);
  }
}

// The band shows a gear's speeds between two cadences. The cadences are put in ascending order and
// held to kMinCadence and kMaxCadence, and in the other display modes the option has no effect.
TEST(GearChartTest, SpeedBandOnlyInSpeedMode) {
  struct Case {
    DisplayMode quantity;
    int low;
    int high;
    bool band;
    int expectedLow;
    int expectedHigh;
    const char* lowText;  // of 52 × 12, 9.12 m
    const char* highText;
  };
  // 52 × 12 covers 9.12 m per turn, so 60/min is 9.12 × 60 × 60 / 1000 = 32.8 km/h. The pair 120
  // and 60 must give the same band as 60 and 120. In the cases without a band the last four values
  // are only fillers; the loop leaves before it reads them.
  const Case cases[] = {
      {DisplayMode::Speed, 60, 120, true, 60, 120, "32.8", "65.7"},
      {DisplayMode::Speed, 120, 60, true, 60, 120, "32.8", "65.7"},
      {DisplayMode::Speed, 10, 500, true, kMinCadence, kMaxCadence, "16.4", "109.5"},
      {DisplayMode::Ratio, 60, 120, false, 0, 0, "", ""},
      {DisplayMode::Development, 60, 120, false, 0, 0, "", ""},
      {DisplayMode::None, 60, 120, false, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    ChartOptions options = Options(c.quantity);
    options.speedBand = true;
    options.bandLowCadence = c.low;
    options.bandHighCadence = c.high;
    const ChartModel model = ChartOf(Road(), options);
    EXPECT_EQ(model.speedBand, c.band);
    const ChartSetup& setup = model.setups.at(0);
    ASSERT_TRUE(setup.complete);
    if (!c.band) {
      // The switch in the model is not enough: the gears themselves must carry no band either.
      for (const ChartGear& gear : setup.gears) EXPECT_FALSE(gear.hasBand);
      continue;
    }
    EXPECT_EQ(model.bandLowCadence, c.expectedLow);
    EXPECT_EQ(model.bandHighCadence, c.expectedHigh);
    // Gear 0 is 52 × 12, the first in lever order, for which the expected texts are worked out.
    EXPECT_EQ(setup.gears[0].bandLowText, c.lowText);
    EXPECT_EQ(setup.gears[0].bandHighText, c.highText);
    for (const ChartGear& gear : setup.gears) {
      ASSERT_TRUE(gear.hasBand);
      // Inside the axis with room, around the gear's speed at cadence 90.
      EXPECT_GT(gear.bandLowPosition, 0);
      EXPECT_LT(gear.bandHighPosition, 1);
      EXPECT_LT(gear.bandLowPosition, gear.position);
      EXPECT_LT(gear.position, gear.bandHighPosition);
    }
  }
  // Without the option there is no band in speed mode either.
  const ChartModel plain = ChartOf(Road(), Options(DisplayMode::Speed));
  EXPECT_FALSE(plain.speedBand);
  EXPECT_FALSE(plain.setups.at(0).gears.at(0).hasBand);
}

TEST(GearChartTest, DescriptionSaysInWordsWhatTheChartShows) {
  // Only the switch is set. The 60 and 120 in the expected sentence are therefore the default
  // cadences of ChartOptions.
  ChartOptions band = Options(DisplayMode::Speed);
  band.speedBand = true;
  struct Case {
    std::vector<Named> inputs;
    ChartOptions options;
    std::string expected;
  };
  // The wording follows the content: one gear is "1 Gang" with a single value instead of a range,
  // an incomplete set-up gives its reason, and the closing pointer to the sequence needs at least
  // one complete set-up.
  const Case cases[] = {
      {{{Road(), "rennrad.zpf"}, {Lists({44}, {}), "leer.zpf"}, {TwoByThree(), "alt.zpf"}},
       Options(DisplayMode::Ratio),
       "Übersetzung auf einer logarithmischen Achse, eine Zeile je Kettenblatt. "
       "rennrad.zpf: 27 Gänge von 1.30 (30 × 23) bis 4.33 (52 × 12). "
       "leer.zpf: kein Diagramm, keine Zapfel. "
       "alt.zpf: 6 Gänge von 1.50 (36 × 24) bis 4.00 (48 × 12). "
       "Die einzelnen Gänge stehen in der Schaltfolge."},
      {{{Lists({52}, {12}), "Eingabe"}},
       Options(DisplayMode::None),
       "Entfaltung in m auf einer logarithmischen Achse, eine Zeile je Kettenblatt. "
       "Eingabe: 1 Gang, 9.12 (52 × 12). Die einzelnen Gänge stehen in der Schaltfolge."},
      {{{Road(), "Eingabe"}},
       band,
       "Tempo in km/h auf einer logarithmischen Achse, eine Zeile je Kettenblatt, mit dem "
       "Tempo von 60 bis 120/min als Balken. Eingabe: 27 Gänge von 14.8 (30 × 23) bis 49.3 "
       "(52 × 12). Die einzelnen Gänge stehen in der Schaltfolge."},
      // Nothing drawn: no pointer to an empty sequence.
      {{{Lists({}, {12}), "Eingabe"}},
       Options(DisplayMode::Ratio),
       "Übersetzung auf einer logarithmischen Achse, eine Zeile je Kettenblatt. "
       "Eingabe: kein Diagramm, keine Kettenblätter."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChartDescription(ChartOfAll(c.inputs, c.options)), c.expected);
  }
}

// Compares every gear with every other across all three set-ups, which covers both the order
// inside a set-up and the common axis between them.
TEST(GearChartTest, PositionsFollowTheValuesInsideTheAxis) {
  for (DisplayMode mode : {DisplayMode::Ratio, DisplayMode::Development, DisplayMode::Speed}) {
    const ChartModel model = ChartOfAll({{Road(), "a"},
                                         {TwoByThree(), "b"},
                                         {Lists({32}, {11, 13, 15, 18, 21, 24, 28, 33, 40}), "c"}},
                                        Options(mode));
    // Pointers into the model's own vectors. They stay valid because the model is const and lives
    // to the end of the loop body.
    std::vector<const ChartGear*> gears;
    for (const ChartSetup& setup : model.setups) {
      for (const ChartGear& gear : setup.gears) gears.push_back(&gear);
    }
    // Guards against a set-up that fell out as incomplete: its gears would be absent, and the
    // comparisons below would pass without having looked at them.
    ASSERT_EQ(gears.size(), 27u + 6u + 9u);
    for (const ChartGear* gear : gears) {
      const double value = ToDouble(gear->value);
      EXPECT_GT(value, model.low);
      EXPECT_LT(value, model.high);
      EXPECT_GT(gear->position, 0);
      EXPECT_LT(gear->position, 1);
    }
    for (const ChartGear* a : gears) {
      for (const ChartGear* b : gears) {
        const double va = ToDouble(a->value);
        const double vb = ToDouble(b->value);
        if (va < vb) {
          EXPECT_LT(a->position, b->position) << a->text << " " << b->text;
        }
        if (va == vb) {
          EXPECT_EQ(a->position, b->position);
        }
      }
    }
    // On a log axis equal ratios are equal distances: 4.00 / 2.00 as 3.00 / 1.50.
    if (mode == DisplayMode::Ratio) {
      // Gears 0 and 2 are 48 × 12 and 48 × 24, gears 1 and 5 are 48 × 16 and 36 × 24. Both pairs
      // stand 2 : 1, so both distances are the same share of the axis. The tolerance only allows
      // for rounding in the logarithms.
      const std::vector<ChartGear>& old = model.setups[1].gears;
      EXPECT_NEAR(old[0].position - old[2].position, old[1].position - old[5].position, 1e-12);
    }
  }
}

// The ticks of the chart, with the checks every axis must pass: between 4 and
// 10 ticks, ascending, inside the axis, each label the exact shortest decimal
// of its value.
std::vector<std::string> CheckedTicks(const ChartModel& model) {
  // The checks are EXPECTs because an ASSERT returns without a value and cannot stand in a
  // function that returns the labels.
  EXPECT_TRUE(model.AnyComplete());
  std::vector<std::string> labels;
  for (std::size_t k = 0; k < model.ticks.size(); ++k) {
    const AxisTick& tick = model.ticks[k];
    labels.push_back(tick.label);
    EXPECT_GE(tick.value, model.low) << tick.label;
    EXPECT_LE(tick.value, model.high) << tick.label;
    EXPECT_GE(tick.position, 0);
    EXPECT_LE(tick.position, 1);
    // Exact equality on purpose. A tick value summed up in steps can miss the decimal by a last
    // bit: 0.1 + 0.2 is not the double that "0.3" reads as. The value has to be the double nearest
    // to its label.
    EXPECT_EQ(std::strtod(tick.label.c_str(), nullptr), tick.value) << tick.label;
    // Only digits and a point: no sign and, for large values, no exponent such as 2e+10.
    EXPECT_EQ(tick.label.find_first_not_of("0123456789."), std::string::npos) << tick.label;
    // Only labels with a point are held to this. "1.50" or "2." would be longer than needed,
    // whereas the 0 at the end of "10" belongs to the number.
    if (tick.label.find('.') != std::string::npos) {
      EXPECT_NE(tick.label.back(), '0') << tick.label;
      EXPECT_NE(tick.label.back(), '.') << tick.label;
    }
    if (k > 0) {
      EXPECT_GT(tick.value, model.ticks[k - 1].value);
      EXPECT_GT(tick.position, model.ticks[k - 1].position);
    }
  }
  EXPECT_GE(labels.size(), 4u);
  EXPECT_LE(labels.size(), 10u);
  return labels;
}

TEST(GearChartTest, TicksAreRoundDecimalsForTheTypicalRanges) {
  using Labels = std::vector<std::string>;
  struct Case {
    GearDataSet data;
    DisplayMode quantity;
    Labels labels;
  };
  // Empty labels mean that only the general checks apply. That is the last case: 999 × 2,000,000 m
  // at 200/min is about 24,000,000,000 km/h, so its labels are long, but they must still be plain
  // digits. Ticks may lie a little beyond the outermost gears, as the 50 does for a highest speed
  // of 49.3.
  const Case cases[] = {
      // Ratios 0.5 .. 5.
      {Lists({50, 20}, {10, 40}), DisplayMode::Ratio, Labels{"0.5", "1", "2", "5"}},
      // The road gearing: ratios 1.30 .. 4.33, 2.75 .. 9.12 m, 14.8 .. 49.3 km/h.
      {Road(), DisplayMode::Ratio, Labels{"1.5", "2", "3", "4"}},
      {Road(), DisplayMode::Development, Labels{"3", "4", "5", "6", "8"}},
      {Road(), DisplayMode::Speed, Labels{"15", "20", "30", "40", "50"}},
      // Development 1.5 .. 11 m on a 1000 mm wheel.
      {Lists({33, 15}, {3, 10}, 1000), DisplayMode::Development,
       Labels{"1.5", "2", "3", "4", "5", "6", "8", "10"}},
      // Speed 5 .. 80 km/h: a 1000 mm wheel at 50/min gives three times the ratio.
      {Lists({80}, {3, 48}, 1000, 50), DisplayMode::Speed, Labels{"5", "10", "20", "50"}},
      // A single gear: 2.56.
      {Lists({64}, {25}), DisplayMode::Ratio, Labels{"2.2", "2.4", "2.6", "2.8", "3"}},
      // Narrow ranges, small and large.
      {Lists({1}, {100}), DisplayMode::Ratio, Labels{"0.009", "0.01", "0.011", "0.012"}},
      {Lists({40}, {19, 20}), DisplayMode::Ratio, Labels{"1.8", "2", "2.2", "2.4"}},
      {Lists({999}, {1}, 2000000000, 200), DisplayMode::Speed, {}},
  };
  for (const Case& c : cases) {
    const Labels labels = CheckedTicks(ChartOf(c.data, Options(c.quantity)));
    // CheckedTicks has run by now, so a case without labels has been tested all the same.
    if (!c.labels.empty()) {
      EXPECT_EQ(labels, c.labels) << c.data.Chainrings[0];
    }
  }
  // Set-ups far apart still get a handful of ticks.
  const ChartModel wide =
      ChartOfAll({{Lists({1}, {999}), "a"}, {Lists({999}, {1}), "b"}}, Options(DisplayMode::Ratio));
  // From 1 / 999 to 999 the axis spans almost six powers of ten. Ticks at every 1, 2 and 5 would
  // be about eighteen, so the limit of ten holds only if they are thinned out.
  EXPECT_GE(wide.ticks.size(), 4u);
  EXPECT_LE(wide.ticks.size(), 10u);
  for (const AxisTick& tick : wide.ticks) {
    EXPECT_EQ(std::strtod(tick.label.c_str(), nullptr), tick.value) << tick.label;
  }
}

// ---------------------------------------------------------------------------
// Set-ups beyond the main window: the worked examples of the set-up model,
// with the presets' hubs and gearboxes.

// A preset's unit; a name the table lacks fails the test.
GearUnit Preset(std::string_view name) { return UnitPresetNamed(name).value(); }

// Sets the teeth and the wheel and leaves the rest of DriveSetup at its defaults, without hub or
// gearbox; the builders below add those. The default radius of 335 mm gives a circumference of
// about 2105 mm, so 52 × 12 again covers 9.12 m.
DriveSetup Drive(std::vector<std::int32_t> chainrings, std::vector<std::int32_t> sprockets,
                 Wheel wheel = WheelFromRadius(335)) {
  DriveSetup setup;
  setup.chainrings = std::move(chainrings);
  setup.sprockets = std::move(sprockets);
  setup.wheel = wheel;
  return setup;
}

// 1 × 12, 32 × 10-52, on a 57-622 tyre.
DriveSetup MountainBike() {
  // The wheel's diameter is the rim plus the tyre on both sides: 622 + 2 × 57 = 736 mm.
  return Drive({32}, {10, 12, 14, 16, 18, 21, 24, 28, 32, 36, 42, 52}, WheelFromEtrto(57, 622));
}

// 2 × 12, 50/34 × 11-34, on the window's tyre 28-622.
DriveSetup RoadBike() {
  return Drive({50, 34}, {11, 12, 13, 14, 15, 17, 19, 21, 24, 27, 30, 34}, WheelFromTire(6));
}

// A Rohloff Speedhub behind a single sprocket, on a typed 2150 mm wheel.
DriveSetup Rohloff(std::int32_t chainring, std::int32_t sprocket) {
  // The circumference is given directly, so a development can be checked by hand: 40 / 16 × 3315 /
  // 11902 × 2.150 m is 1.50 m in the hub's first gear.
  DriveSetup setup = Drive({chainring}, {sprocket}, WheelFromCircumference(2150));
  setup.hub = Preset("Rohloff Speedhub 500/14");
  return setup;
}

// 3 × 9, 48-36-26 × 11-32, with a Schlumpf Speed Drive (1 and 1.65).
DriveSetup SchlumpfTriple() {
  // Three chainrings, two gearbox gears and nine sprockets make 54 gears.
  DriveSetup setup = Drive({48, 36, 26}, {11, 12, 14, 16, 18, 21, 24, 28, 32});
  setup.gearbox = Preset("Schlumpf Speed Drive");
  return setup;
}

// An Enviolo City (0.55 to 1.70, stepless) behind the sprockets of a 44.
DriveSetup Enviolo(std::vector<std::int32_t> sprockets) {
  // The sprockets are a parameter because a row is named differently with one sprocket than with
  // several.
  DriveSetup setup = Drive({44}, std::move(sprockets), WheelFromEtrto(47, 622));
  setup.hub = Preset("Enviolo City");
  return setup;
}

// An eight-speed hub behind three sprockets and two chainrings.
DriveSetup HubBehindCassette() {
  DriveSetup setup = Drive({44, 34}, {12, 15, 18});
  setup.hub = Preset("Shimano Alfine 8 / Nexus 8");
  return setup;
}

// Takes the quantity itself, so tests can ask for gear inches and gain ratio as well. The
// threshold and the band keep their defaults.
ChartOptions Options(Quantity quantity) {
  ChartOptions options;
  options.quantity = quantity;
  return options;
}

// Hands the set-up over directly instead of through MainWindowInput, so it is held to the
// checker's rules and its messages, not to the window's.
ChartModel ChartOf(const DriveSetup& setup, Quantity quantity) {
  return ComputeGearChart({{setup, "Rad"}}, Options(quantity));
}

TEST(SetupChartTest, RowsAndMarksNameTheLeverPositions) {
  using Texts = std::vector<std::string>;
  struct Case {
    const char* name;
    DriveSetup setup;
    Texts rows;     // the rows' labels
    Texts marks;    // per row, its marks' labels in the model's order
    Texts crossed;  // per row, per mark: 1 crossed
  };
  const std::string cassette = "11 12 13 14 15 17 19 21 24 27 30 34";
  const std::string nine = "11 12 14 16 18 21 24 28 32";
  // Whatever the row does not name has to appear on the marks. With several sprockets those are
  // the tooth counts, and the hub's gear moves into the row; with one sprocket the row takes the
  // sprocket, and the marks are the hub's gears. Crossing depends on chainring and sprocket alone,
  // so it repeats unchanged for each gearbox or hub gear.
  const Case cases[] = {
      {"1 × 12", MountainBike(), {"32"}, {"10 12 14 16 18 21 24 28 32 36 42 52"}, {"000000000000"}},
      {"2 × 12", RoadBike(), {"50", "34"}, {cassette, cassette}, {"000000001111", "111100000000"}},
      // A single sprocket: the row names it, the marks are the hub's gears,
      // and no chain runs crossed.
      {"Rohloff",
       Rohloff(40, 16),
       {"40 × 16"},
       {"1 2 3 4 5 6 7 8 9 10 11 12 13 14"},
       {"00000000000000"}},
      // A row per chainring and gearbox gear; the gearbox does not cross the
      // chain.
      {"3 × 9 with a Schlumpf drive",
       SchlumpfTriple(),
       {"Getriebe 1 · 48", "Getriebe 2 · 48", "Getriebe 1 · 36", "Getriebe 2 · 36",
        "Getriebe 1 · 26", "Getriebe 2 · 26"},
       {nine, nine, nine, nine, nine, nine},
       {"000000111", "000000111", "000000000", "000000000", "111000000", "111000000"}},
      // A hub behind a cassette: a row per chainring and hub gear.
      {"a hub behind three sprockets",
       HubBehindCassette(),
       {"44 · Nabe 1", "44 · Nabe 2", "44 · Nabe 3", "44 · Nabe 4", "44 · Nabe 5", "44 · Nabe 6",
        "44 · Nabe 7", "44 · Nabe 8", "34 · Nabe 1", "34 · Nabe 2", "34 · Nabe 3", "34 · Nabe 4",
        "34 · Nabe 5", "34 · Nabe 6", "34 · Nabe 7", "34 · Nabe 8"},
       {"12 15 18", "12 15 18", "12 15 18", "12 15 18", "12 15 18", "12 15 18", "12 15 18",
        "12 15 18", "12 15 18", "12 15 18", "12 15 18", "12 15 18", "12 15 18", "12 15 18",
        "12 15 18", "12 15 18"},
       {"001", "001", "001", "001", "001", "001", "001", "001", "100", "100", "100", "100", "100",
        "100", "100", "100"}},
      // A stepless hub: one range per sprocket, labelled by it where there
      // are several.
      {"stepless behind two sprockets", Enviolo({20, 22}), {"44"}, {"20 22"}, {"00"}},
      {"stepless behind one sprocket", Enviolo({22}), {"44 × 22"}, {""}, {"0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A set-up the checker objects to might be refused by the chart; this separates a mistake in
    // the example from a fault in the rows.
    ASSERT_TRUE(CheckSetup(c.setup).empty());
    const ChartModel model = ChartOf(c.setup, Quantity::Ratio);
    const ChartSetup& setup = model.setups.at(0);
    ASSERT_TRUE(setup.complete) << setup.missing;
    Texts rows;
    for (const ChartRow& row : setup.rows) rows.push_back(row.label);
    EXPECT_EQ(rows, c.rows);
    Texts marks(setup.rows.size());
    Texts crossed(setup.rows.size());
    for (const ChartGear& gear : setup.gears) {
      // An ASSERT, since gear.row is used as an index into the rows and into both lists of texts.
      ASSERT_LT(gear.row, static_cast<int>(setup.rows.size()));
      const ChartRow& row = setup.rows[gear.row];
      // The row holds the gear's lever positions.
      EXPECT_EQ(row.chainring, gear.chainring);
      // 0 means that the row stands for no particular gearbox gear, so there is nothing to
      // compare. The same holds for the hub's gear below.
      if (row.gearboxGear > 0) {
        EXPECT_EQ(row.gearboxGear, gear.gearboxGear);
      }
      if (row.hubGear > 0) {
        EXPECT_EQ(row.hubGear, gear.hubGear);
      }
      EXPECT_EQ(gear.range, c.setup.hub && c.setup.hub->stepless);
      std::string& mark = marks[gear.row];
      // The blank goes in front of every label but the first. A single stepless range has an empty
      // label, and its row's text stays empty.
      mark += (mark.empty() ? "" : " ") + gear.markLabel;
      crossed[gear.row] += gear.crossed ? '1' : '0';
    }
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(crossed, c.crossed);
  }
}

TEST(SetupChartTest, SequenceNamesTheHubsAndGearboxesGears) {
  struct Case {
    const char* name;
    DriveSetup setup;
    Quantity quantity;
    std::vector<std::size_t> ranks;  // which rows, counted from 1
    TableRows rows;
  };
  // In the gearbox case, 26 × 28 × 1.65 = 1.53 is marked although its own step upwards is 6.1 %:
  // the 2.1 % below it is what makes it a near-duplicate. Ranges are sorted by their low ends, 44
  // / 22 × 0.55 = 1.10 before 44 / 20 × 0.55 = 1.21.
  const Case cases[] = {
      // Without units the gear stays "chainring × sprocket".
      {"2 × 12",
       RoadBike(),
       Quantity::Ratio,
       {1, 2, 24},
       {{"1", "34 × 34", "1.00", "13.3", ""},
        {"2", "34 × 30", "1.13", "11.1", ""},
        {"24", "50 × 11", "4.55", "", ""}}},
      {"Rohloff",
       Rohloff(40, 16),
       Quantity::Development,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
       {{"1", "40 × 16, Nabe 1", "1.50", "13.5", ""},
        {"2", "40 × 16, Nabe 2", "1.70", "13.8", ""},
        {"3", "40 × 16, Nabe 3", "1.93", "13.5", ""},
        {"4", "40 × 16, Nabe 4", "2.20", "13.5", ""},
        {"5", "40 × 16, Nabe 5", "2.49", "13.8", ""},
        {"6", "40 × 16, Nabe 6", "2.84", "13.5", ""},
        {"7", "40 × 16, Nabe 7", "3.22", "13.8", ""},
        {"8", "40 × 16, Nabe 8", "3.66", "13.5", ""},
        {"9", "40 × 16, Nabe 9", "4.16", "13.8", ""},
        {"10", "40 × 16, Nabe 10", "4.73", "13.5", ""},
        {"11", "40 × 16, Nabe 11", "5.38", "13.5", ""},
        {"12", "40 × 16, Nabe 12", "6.10", "13.8", ""},
        {"13", "40 × 16, Nabe 13", "6.94", "13.5", ""},
        {"14", "40 × 16, Nabe 14", "7.88", "", ""}}},
      // 48 × 32 and 36 × 24 are both 1.50; the big ring's big sprocket runs
      // crossed with either gearbox gear.
      {"3 × 9 with a Schlumpf drive",
       SchlumpfTriple(),
       Quantity::Ratio,
       {1, 2, 9, 10, 11, 54},
       {{"1", "Getriebe 1, 26 × 32", "0.81", "14.3", ""},
        {"2", "Getriebe 1, 26 × 28", "0.93", "16.7", ""},
        {"9", "Getriebe 1, 48 × 32", "1.50", "0.0", "fast doppelt, gekreuzt"},
        {"10", "Getriebe 1, 36 × 24", "1.50", "2.1", "fast doppelt"},
        {"11", "Getriebe 2, 26 × 28", "1.53", "6.1", "fast doppelt"},
        {"54", "Getriebe 2, 48 × 11", "7.20", "", ""}}},
      // Ranges by their low ends, with both ends and no step.
      {"stepless",
       Enviolo({20, 22}),
       Quantity::Ratio,
       {1, 2},
       {{"1", "44 × 22, Nabe stufenlos", "1.10–3.40", "", ""},
        {"2", "44 × 20, Nabe stufenlos", "1.21–3.74", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChartModel model = ChartOf(c.setup, c.quantity);
    const TableRows all = SequenceRows(model, model.setups.at(0));
    EXPECT_EQ(all.front(), SequenceHeader(model));
    TableRows rows;
    // Row 0 of the table is the header, so a rank counted from 1 is also the row's index.
    for (std::size_t rank : c.ranks) rows.push_back(all.at(rank));
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(SetupChartTest, SummaryGivesEachUnitsOwnRange) {
  const ChartModel model = ComputeGearChart({{MountainBike(), "mtb.zpf"},
                                             {RoadBike(), "rennrad.zpf"},
                                             {Rohloff(40, 16), "rohloff.zpf"},
                                             {SchlumpfTriple(), "schlumpf.zpf"}},
                                            Options(Quantity::Ratio));
  // The rows for the hub's and the gearbox's range exist as soon as one of the set-ups has such a
  // unit; the others leave the cell empty. A unit's range is its own highest over its own lowest
  // gear, 1.65 / 1 = 165 %, whatever the teeth are.
  const TableRows expected = {
      {"", "mtb.zpf", "rennrad.zpf", "rohloff.zpf", "schlumpf.zpf"},
      {"Kleinster Gang", "0.62 (32 × 52)", "1.00 (34 × 34)", "0.70 (40 × 16, Nabe 1)",
       "0.81 (Getriebe 1, 26 × 32)"},
      {"Größter Gang", "3.20 (32 × 10)", "4.55 (50 × 11)", "3.67 (40 × 16, Nabe 14)",
       "7.20 (Getriebe 2, 48 × 11)"},
      // 50/11 : 34/34; the Rohloff's (22/15) : (3315/11902) = 5.2658;
      // (48 × 1.65 / 11) : (26 / 32) = 8.8615.
      {"Gesamtbereich in %", "520", "455", "527", "886"},
      {"Bereich der Nabe in %", "", "", "527", ""},
      {"Bereich des Getriebes in %", "", "", "", "165"},
      {"Gänge", "12", "24", "14", "54"},
      {"Verschiedene Gänge", "12", "21", "14", "33"},
      {"Mittlere Stufe in %", "16.2", "7.6", "13.6", "6.5"},
      {"Größte Stufe in %", "23.8", "13.3", "13.8", "16.7"},
  };
  EXPECT_EQ(SummaryRows(model), expected);

  // A stepless hub has no gears to count and no steps; its range runs from
  // the lowest low end, 44/22 × 0.55, to the highest high end, 44/20 × 1.70.
  const ChartModel stepless =
      ComputeGearChart({{Enviolo({20, 22}), "enviolo.zpf"}, {Drive({44}, {}), "leer.zpf"}},
                       Options(Quantity::Ratio));
  // No set-up here has a gearbox, so its row is absent. The hub alone covers 1.70 / 0.55 = 309 %,
  // the two sprockets widen the whole to 3.74 / 1.10 = 340 %. The empty set-up did not come
  // through the window, so its reason is the checker's full sentence.
  const TableRows steplessRows = {
      {"", "enviolo.zpf", "leer.zpf"},
      {"Kleinster Gang", "1.10 (44 × 22, Nabe stufenlos)", "Keine Zapfel angegeben."},
      {"Größter Gang", "3.74 (44 × 20, Nabe stufenlos)", ""},
      {"Gesamtbereich in %", "340", ""},
      {"Bereich der Nabe in %", "309", ""},
      {"Gänge", "stufenlos", ""},
      {"Verschiedene Gänge", "stufenlos", ""},
      {"Mittlere Stufe in %", "", ""},
      {"Größte Stufe in %", "", ""},
  };
  EXPECT_EQ(SummaryRows(stepless), steplessRows);
}

// The hub's torque rule warns, and never keeps the set-up from the chart.
TEST(SetupChartTest, HubWarningComesWithTheSetupAndItsDescription) {
  // The empty third value is the reason for not charting, the fourth a note. A note leaves the
  // set-up complete; a reason in the third place would not.
  ChartInput below{Rohloff(32, 20), "reise.zpf", "",
                   "Das Hauptfenster zeigt nur einen Teil davon."};
  const ChartModel model =
      ComputeGearChart({below, {Rohloff(40, 16), "rohloff.zpf"}}, Options(Quantity::Ratio));
  const ChartSetup& warned = model.setups.at(0);
  EXPECT_TRUE(warned.complete);
  EXPECT_EQ(warned.gears.size(), 14u);
  EXPECT_EQ(warned.warning,
            "Nabe „Rohloff Speedhub 500/14“: die kleinste Übersetzung in die Nabe, 32 / 20 = "
            "1.60, liegt unter der kleinsten erlaubten 1.9 (Rohloff-Handbuch, Fahrer bis 100 kg).");
  EXPECT_EQ(warned.note, "Das Hauptfenster zeigt nur einen Teil davon.");
  // 40 / 16 = 2.5 lies above the permitted 1.9, so the same hub gives no warning here. The rule
  // depends on the teeth in front of the hub, not on the hub as such.
  EXPECT_EQ(model.setups.at(1).warning, "");
  // The sentences of a set-up come in a fixed order: its gears, the caller's note, then the
  // warning.
  EXPECT_EQ(ChartDescription(model),
            "Übersetzung auf einer logarithmischen Achse, eine Zeile je Kettenblatt. reise.zpf: "
            "14 Gänge von 0.45 (32 × 20, Nabe 1) bis 2.35 (32 × 20, Nabe 14). Das Hauptfenster "
            "zeigt nur einen Teil davon. Nabe „Rohloff Speedhub 500/14“: die kleinste Übersetzung "
            "in die Nabe, 32 / 20 = 1.60, liegt unter der kleinsten erlaubten 1.9 "
            "(Rohloff-Handbuch, Fahrer bis 100 kg). rohloff.zpf: 14 Gänge von 0.70 (40 × 16, Nabe "
            "1) bis 3.67 (40 × 16, Nabe 14). Die einzelnen Gänge stehen in der Schaltfolge.");
  // An incomplete set-up still carries its warning.
  DriveSetup noCadence = Rohloff(32, 20);
  // A cadence of 0 rules out speed only; the tooth counts the warning is about are unchanged.
  noCadence.cadence = 0;
  const ChartModel speed = ComputeGearChart({{noCadence, "x"}}, Options(Quantity::Speed));
  const ChartSetup& incomplete = speed.setups.at(0);
  EXPECT_FALSE(incomplete.complete);
  EXPECT_EQ(incomplete.warning, warned.warning);
}

TEST(SetupChartTest, DescriptionSaysWhatARowHolds) {
  struct Case {
    std::vector<ChartInput> inputs;
    std::string expected;
  };
  // The sentence unites what the rows of all set-ups stand for, so a gearbox in one and a hub in
  // the other are both named. A stepless hub has no gears to make rows of; it adds the words about
  // the bars instead.
  const Case cases[] = {
      {{{SchlumpfTriple(), "a"}}, "eine Zeile je Kettenblatt und Getriebegang."},
      {{{HubBehindCassette(), "a"}}, "eine Zeile je Kettenblatt und Nabengang."},
      {{{SchlumpfTriple(), "a"}, {HubBehindCassette(), "b"}},
       "eine Zeile je Kettenblatt, Getriebegang und Nabengang."},
      {{{Enviolo({22}), "a"}}, "eine Zeile je Kettenblatt, stufenlose Bereiche als Balken."},
  };
  for (const Case& c : cases) {
    const std::string text = ChartDescription(ComputeGearChart(c.inputs, Options(Quantity::Ratio)));
    // Cuts after the first full stop, which ends the opening sentence because that sentence holds
    // no decimal number. Without any full stop, npos + 1 wraps to 0 and the text is empty, so the
    // comparison fails instead of throwing.
    const std::string first = text.substr(0, text.find('.') + 1);
    EXPECT_EQ(first, "Übersetzung auf einer logarithmischen Achse, " + c.expected);
  }
  EXPECT_EQ(ChartDescription(
                ComputeGearChart({{Enviolo({22}), "enviolo.zpf"}}, Options(Quantity::Development))),
            "Entfaltung in m auf einer logarithmischen Achse, eine Zeile je Kettenblatt, "
            "stufenlose Bereiche als Balken. enviolo.zpf: stufenlos von 2.47 (44 × 22, Nabe "
            "stufenlos) bis 7.65 (44 × 22, Nabe stufenlos). Die einzelnen Gänge stehen in der "
            "Schaltfolge.");
}

// Valid in every part but the cadence, which lies below the permitted 30. This shows that a
// problem blocks only the quantities that need the part.
DriveSetup SlowCadence() {
  DriveSetup setup = Drive({52}, {12});
  setup.cadence = 10;
  return setup;
}

TEST(SetupChartTest, WhatIsMissingComesFromTheCallerTheWindowOrTheChecker) {
  GearDataSet wheel = Lists({52}, {12});
  wheel.WheelRadius = 335;  // Lists gives the circumference alone
  struct Case {
    const char* name;
    ChartInput input;
    Quantity quantity;
    const char* missing;
    const char* lowest;  // the summary's
  };
  // Both wheel kinds must reach 114.3 inches: twice the radius of 335 mm, or 2105 mm / π = 670.04
  // mm, each times 52 / 12 and divided by 25.4. The gain ratio is 335 / 170 × 52 / 12 = 8.54.
  const Case cases[] = {
      // The main window knows no bound on its sprockets.
      {"the window's sprocket of 1200",
       MainWindowInput(Lists({52}, {12, 1200}), WheelSizeKind::Radius, DisplayMode::Ratio, "a"),
       Quantity::Ratio, "", "0.04 (52 × 1200)"},
      {"the same from a file",
       {SetupFromDataSet(Lists({52}, {12, 1200})), "a"},
       Quantity::Ratio,
       "Zapfel 2: 1200 Zähne; möglich sind 1 bis 999.",
       ""},
      // Gear inches and gain ratio on the window's wheel: from the radius, or
      // from the circumference when that was typed (670.04 mm).
      {"gear inches of the window",
       MainWindowInput(wheel, WheelSizeKind::Radius, DisplayMode::Ratio, "a"), Quantity::GearInches,
       "", "114.3 (52 × 12)"},
      {"gear inches of a typed circumference",
       MainWindowInput(wheel, WheelSizeKind::Circumference, DisplayMode::Ratio, "a"),
       Quantity::GearInches, "", "114.3 (52 × 12)"},
      {"gain ratio of the window",
       MainWindowInput(wheel, WheelSizeKind::Radius, DisplayMode::Ratio, "a"), Quantity::GainRatio,
       "", "8.54 (52 × 12)"},
      // What the window's own rules do not ask in its display mode, the chart's
      // quantity may need: no logarithm of a zero value.
      {"no diameter",
       MainWindowInput(Lists({52}, {12}), WheelSizeKind::Radius, DisplayMode::Ratio, "a"),
       Quantity::GearInches, "kein Raddurchmesser über 0 mm", ""},
      {"no circumference",
       MainWindowInput(Lists({52}, {12}, 0), WheelSizeKind::Radius, DisplayMode::Ratio, "a"),
       Quantity::GainRatio, "kein Radumfang über 0 mm", ""},
      {"no cadence",
       MainWindowInput(Lists({52}, {12}, 2105, 0), WheelSizeKind::Radius, DisplayMode::Ratio, "a"),
       Quantity::Speed, "keine Trittfrequenz über 0", ""},
      // The checker's problems count where the quantity needs the part: no
      // wheel for a ratio, a cadence only for speed, a crank for gain ratio.
      {"a set-up without a wheel, its ratios",
       {Drive({52}, {12}, WheelFromRadius(0)), "a"},
       Quantity::Ratio,
       "",
       "4.33 (52 × 12)"},
      {"a set-up without a wheel, its development",
       {Drive({52}, {12}, WheelFromRadius(0)), "a"},
       Quantity::Development,
       "Radumfang 0 mm: er muss über 0 mm liegen.",
       ""},
      {"a cadence out of range, its development",
       {SlowCadence(), "a"},
       Quantity::Development,
       "",
       "9.12 (52 × 12)"},
      {"a cadence out of range, its speed",
       {SlowCadence(), "a"},
       Quantity::Speed,
       "Trittfrequenz 10: möglich sind 30 bis 200.",
       ""},
      // The caller's reason stands.
      {"the caller's", {MountainBike(), "a", "nicht lesbar"}, Quantity::Ratio, "nicht lesbar", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChartModel model = ComputeGearChart({c.input}, Options(c.quantity));
    const ChartSetup& setup = model.setups.at(0);
    EXPECT_EQ(setup.missing, c.missing);
    // The reason and the switch must always go together: a set-up is complete exactly when it has
    // no reason against it.
    EXPECT_EQ(setup.complete, setup.missing.empty());
    if (setup.complete) {
      EXPECT_EQ(setup.summary.lowest, c.lowest);
    } else {
      EXPECT_TRUE(setup.gears.empty());
      EXPECT_TRUE(setup.rows.empty());
    }
  }
}

TEST(SetupChartTest, RangesLieOnTheAxisFromEndToEnd) {
  const ChartModel model =
      ComputeGearChart({{Enviolo({20, 22}), "a"}, {MountainBike(), "b"}}, Options(Quantity::Ratio));
  for (const ChartGear& gear : model.setups.at(0).gears) {
    EXPECT_TRUE(gear.range);
    EXPECT_LT(gear.position, gear.highPosition);
    EXPECT_GT(gear.position, 0);
    EXPECT_LT(gear.highPosition, 1);
    EXPECT_GT(ToDouble(gear.highValue), ToDouble(gear.value));
    EXPECT_FALSE(gear.nearDuplicate) << "ranges overlap, but have no steps to merge";
  }
  // The high end of 44 × 20 (3.74) lies beyond the 1 × 12's highest gear (3.20).
  const ChartGear& top = model.setups.at(0).gears.at(0);
  // The two positions come from different set-ups and can be compared only because the chart gives
  // all of them one axis. The axis must also reach to the high end of a range, not just to its low
  // one.
  EXPECT_GT(top.highPosition, model.setups.at(1).gears.at(0).position);
  // A speed band of a range runs from its low end at the low cadence to its
  // high end at the high one: 44/22 × 0.55 × 2249 mm at 60/min is 8.9 km/h,
  // 44/22 × 1.70 × 2249 mm at 120/min 55.1 km/h.
  ChartOptions band = Options(Quantity::Speed);
  band.speedBand = true;
  const ChartModel bandModel = ComputeGearChart({{Enviolo({22}), "a"}}, band);
  const ChartGear& banded = bandModel.setups.at(0).gears.at(0);
  EXPECT_EQ(banded.bandLowText, "8.9");
  EXPECT_EQ(banded.bandHighText, "55.1");
}

TEST(SetupChartTest, TicksSuitGearInchesAndGainRatio) {
  using Labels = std::vector<std::string>;
  // Only teeth and wheel are chosen; the crank length is the default of 170 mm. The wheel's radius
  // is 368 mm, so the highest gain ratio is 368 / 170 × 49 / 9 = 11.79.
  DriveSetup longCranks = Drive({49, 26}, {9, 37}, WheelFromEtrto(57, 622));
  struct Case {
    DriveSetup setup;
    Quantity quantity;
    Labels labels;
  };
  // The axis has some room at both ends, and ticks may use it: 150 inches lies above the highest
  // gear of 139.1, and 20 just below the lowest of 20.3.
  const Case cases[] = {
      // 20.3 .. 139.1 inches on a 736 mm wheel.
      {Drive({48, 28}, {10, 40}, WheelFromEtrto(57, 622)), Quantity::GearInches,
       Labels{"20", "30", "40", "50", "60", "80", "100", "150"}},
      {RoadBike(), Quantity::GearInches, Labels{"30", "40", "50", "60", "80", "100"}},
      // Gain ratio 1.52 .. 11.79 with 170 mm cranks.
      {longCranks, Quantity::GainRatio, Labels{"1.5", "2", "3", "4", "5", "6", "8", "10"}},
      {MountainBike(), Quantity::GainRatio, Labels{"1.5", "2", "3", "4", "5", "6"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckedTicks(ChartOf(c.setup, c.quantity)), c.labels)
        << QuantityInfo(c.quantity).name;
  }
}

}  // namespace
}  // namespace zapfel::test

// The drivetrain set-up: worked examples of whole set-ups, the main
// window's data set converted, the quantity texts and the hub's torque
// warning.
//
// The expected digits were worked out once from the exact fractions with
// Python's fractions module, each operation rounded as the program states it
// (extended: 64 significant bits, ties to even; kept values: 40 bits, ties away
// from zero; texts: half away from zero on the kept value), not with the
// program's code. Where the kept value's digits differ from those of the exact
// fraction, the test says so.
#include "core/drive_setup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "fault_of.h"
#include "gear_examples.h"
#include "kept_literal.h"

namespace zapfel {

// Ratios in failure messages as their text.
void PrintTo(const ExactRatio& ratio, std::ostream* out) { *out << FormatRatio(ratio); }

namespace test {
namespace {

const std::string kDivisionByZero = kDivisionByZeroMessage;
const std::string kOverflow = kOverflowMessage;

ExactRatio R(std::int64_t numerator, std::int64_t denominator = 1) {
  return {numerator, denominator};
}

std::vector<ExactRatio> Ratios(const char* text) { return ParseRatioList(text).value(); }

// The low texts of the gears, in the order the set-up gives them.
std::vector<std::string> LowTexts(const std::vector<SetupGear>& gears) {
  std::vector<std::string> texts;
  for (const SetupGear& gear : gears) texts.push_back(gear.lowText);
  return texts;
}

std::vector<std::string> Texts(const DriveSetup& setup, Quantity quantity) {
  return LowTexts(ComputeSetupGears(setup, quantity));
}

// ---------------------------------------------------------------------------
// Worked examples

DriveSetup MakeSetup(std::vector<std::int32_t> chainrings, std::vector<std::int32_t> sprockets,
                     Wheel wheel, std::int32_t cadence = 90,
                     std::int32_t crank = kDefaultCrankLength) {
  DriveSetup setup;
  setup.chainrings = std::move(chainrings);
  setup.sprockets = std::move(sprockets);
  setup.wheel = wheel;
  setup.cadence = cadence;
  setup.crankLength = crank;
  return setup;
}

using Row = std::vector<std::string>;

TEST(SetupGearsTest, OneByTwelveMountainBike) {
  // 32 × 10-52 on a 57-622 tyre (D = 736 mm, circumference 2312 mm), cadence
  // 80, cranks 175 mm.
  const DriveSetup setup = MakeSetup({32}, {10, 12, 14, 16, 18, 21, 24, 28, 32, 36, 42, 52},
                                     WheelFromEtrto(57, 622), 80, 175);
  ASSERT_TRUE(CheckSetup(setup).empty());
  struct Case {
    Quantity quantity;
    Row texts;
  };
  const Case cases[] = {
      {Quantity::Ratio,
       {"3.20", "2.67", "2.29", "2.00", "1.78", "1.52", "1.33", "1.14", "1.00", "0.89", "0.76",
        "0.62"}},
      {Quantity::Development,
       {"7.40", "6.17", "5.28", "4.62", "4.11", "3.52", "3.08", "2.64", "2.31", "2.06", "1.76",
        "1.42"}},
      {Quantity::Speed,
       {"35.5", "29.6", "25.4", "22.2", "19.7", "16.9", "14.8", "12.7", "11.1", "9.9", "8.5",
        "6.8"}},
      {Quantity::GearInches,
       {"92.7", "77.3", "66.2", "58.0", "51.5", "44.2", "38.6", "33.1", "29.0", "25.8", "22.1",
        "17.8"}},
      {Quantity::GainRatio,
       {"6.73", "5.61", "4.81", "4.21", "3.74", "3.20", "2.80", "2.40", "2.10", "1.87", "1.60",
        "1.29"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(setup, c.quantity), c.texts) << QuantityInfo(c.quantity).name;
  }
}

TEST(SetupGearsTest, TwoByTwelveRoadBike) {
  // 50/34 × 11-34 on the window's tyre 28-622 (radius 339, circumference
  // 2130), cadence 90, cranks 172 mm.
  const DriveSetup setup = MakeSetup({50, 34}, {11, 12, 13, 14, 15, 17, 19, 21, 24, 27, 30, 34},
                                     WheelFromTire(6), 90, 172);
  ASSERT_TRUE(CheckSetup(setup).empty());
  struct Case {
    Quantity quantity;
    Row large;
    Row small;
  };
  const Case cases[] = {
      {Quantity::Ratio,
       {"4.55", "4.17", "3.85", "3.57", "3.33", "2.94", "2.63", "2.38", "2.08", "1.85", "1.67",
        "1.47"},
       {"3.09", "2.83", "2.62", "2.43", "2.27", "2.00", "1.79", "1.62", "1.42", "1.26", "1.13",
        "1.00"}},
      // 34/12 × 2.130 is 6.035 exactly, but the kept ratio 2.8333... lies
      // below 17/6, so the window's development, and this one, reads 6.03.
      {Quantity::Development,
       {"9.68", "8.88", "8.19", "7.61", "7.10", "6.26", "5.61", "5.07", "4.44", "3.94", "3.55",
        "3.13"},
       {"6.58", "6.03", "5.57", "5.17", "4.83", "4.26", "3.81", "3.45", "3.02", "2.68", "2.41",
        "2.13"}},
      {Quantity::Speed,
       {"52.3", "47.9", "44.2", "41.1", "38.3", "33.8", "30.3", "27.4", "24.0", "21.3", "19.2",
        "16.9"},
       {"35.6", "32.6", "30.1", "27.9", "26.1", "23.0", "20.6", "18.6", "16.3", "14.5", "13.0",
        "11.5"}},
      {Quantity::GearInches,
       {"121.3", "111.2", "102.7", "95.3", "89.0", "78.5", "70.2", "63.6", "55.6", "49.4", "44.5",
        "39.3"},
       {"82.5", "75.6", "69.8", "64.8", "60.5", "53.4", "47.8", "43.2", "37.8", "33.6", "30.3",
        "26.7"}},
      {Quantity::GainRatio,
       {"8.96", "8.21", "7.58", "7.04", "6.57", "5.80", "5.19", "4.69", "4.11", "3.65", "3.28",
        "2.90"},
       {"6.09", "5.58", "5.15", "4.79", "4.47", "3.94", "3.53", "3.19", "2.79", "2.48", "2.23",
        "1.97"}},
  };
  for (const Case& c : cases) {
    Row both = c.large;
    both.insert(both.end(), c.small.begin(), c.small.end());
    EXPECT_EQ(Texts(setup, c.quantity), both) << QuantityInfo(c.quantity).name;
  }
}

TEST(SetupGearsTest, RohloffTouringBike) {
  // 40 × 16 with a Rohloff Speedhub on a typed circumference of 2150 mm
  // (diameter 2150 / 3.1415926), cadence 90, cranks 170 mm. Gears 1-7 are
  // gears 8-14 × 221/541.
  DriveSetup setup = MakeSetup({40}, {16}, WheelFromCircumference(2150));
  setup.hub = GearUnit{"Rohloff Speedhub 500/14",
                       Ratios("3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 "
                              "4862/8115 15/22 24/31 155/176 1 176/155 31/24 22/15"),
                       false, std::nullopt, ""};
  ASSERT_TRUE(CheckSetup(setup).empty());
  struct Case {
    ExactRatio drive;  // 40/16 × the hub's ratio, reduced
    const char* development;
    const char* gearInches;
    const char* gainRatio;
  };
  const Case cases[] = {
      {R(16575, 23804), "1.50", "18.8", "1.40"},   {R(13260, 16771), "1.70", "21.3", "1.59"},
      {R(171275, 190432), "1.93", "24.2", "1.81"}, {R(1105, 1082), "2.20", "27.5", "2.06"},
      {R(19448, 16771), "2.49", "31.2", "2.33"},   {R(34255, 25968), "2.84", "35.5", "2.66"},
      {R(2431, 1623), "3.22", "40.4", "3.01"},     {R(75, 44), "3.66", "45.9", "3.43"},
      {R(60, 31), "4.16", "52.1", "3.90"},         {R(775, 352), "4.73", "59.3", "4.43"},
      {R(5, 2), "5.38", "67.4", "5.03"},           {R(88, 31), "6.10", "76.5", "5.71"},
      {R(155, 48), "6.94", "87.0", "6.50"},        {R(11, 3), "7.88", "98.8", "7.38"},
  };
  const std::vector<SetupGear> developments = ComputeSetupGears(setup, Quantity::Development);
  const std::vector<SetupGear> inches = ComputeSetupGears(setup, Quantity::GearInches);
  const std::vector<SetupGear> gains = ComputeSetupGears(setup, Quantity::GainRatio);
  ASSERT_EQ(developments.size(), 14u);
  for (int k = 0; k < 14; ++k) {
    const Case& c = cases[k];
    const SetupGear& gear = developments[static_cast<std::size_t>(k)];
    EXPECT_EQ(gear.hubGear, k + 1);
    EXPECT_EQ(gear.gearboxGear, 0);
    EXPECT_FALSE(gear.range);
    EXPECT_EQ(gear.lowRatio, c.drive) << "gear " << k + 1;
    EXPECT_EQ(gear.lowText, c.development) << "gear " << k + 1;
    EXPECT_EQ(inches[static_cast<std::size_t>(k)].lowText, c.gearInches) << "gear " << k + 1;
    EXPECT_EQ(gains[static_cast<std::size_t>(k)].lowText, c.gainRatio) << "gear " << k + 1;
  }
  // The kept values of the first and last gear, which fix the order of the
  // operations: kept ratio × 5 Dn / (127 Dd) and kept ratio × Dn / (2 Dd 170).
  EXPECT_EQ(inches[0].low, Kept(0x1.2c2d7f20dap+4));
  EXPECT_EQ(gains[0].low, Kept(0x1.66ccf8550cp+0));
  EXPECT_EQ(inches[13].low, Kept(0x1.8b2c103b0ap+6));
  EXPECT_EQ(gains[13].low, Kept(0x1.d858cf55ap+2));
  EXPECT_EQ(developments[13].low, Kept(0x1.f88888888ap+2));
}

TEST(SetupGearsTest, TripleWithSchlumpfSpeedDrive) {
  // 48-36-26 × 11-32 (9 sprockets) with a Speed Drive (1 and 1.65 at the
  // crank) on the default wheel, radius 335.
  DriveSetup setup =
      MakeSetup({48, 36, 26}, {11, 12, 14, 16, 18, 21, 24, 28, 32}, WheelFromRadius(335));
  setup.gearbox = GearUnit{"Schlumpf Speed Drive", Ratios("1 1.65"), false, std::nullopt, ""};
  ASSERT_TRUE(CheckSetup(setup).empty());
  // Rows chainring by chainring, each direct then 1.65. 48 × 1.65 / 32 and
  // 36 × 1.65 / 24 are 2.475 exactly; the kept ratio is 2.474999999999, so
  // they read 2.47 as the window reads such a ratio.
  const Row ratios[] = {
      {"4.36", "4.00", "3.43", "3.00", "2.67", "2.29", "2.00", "1.71", "1.50"},
      {"7.20", "6.60", "5.66", "4.95", "4.40", "3.77", "3.30", "2.83", "2.47"},
      {"3.27", "3.00", "2.57", "2.25", "2.00", "1.71", "1.50", "1.29", "1.13"},
      {"5.40", "4.95", "4.24", "3.71", "3.30", "2.83", "2.47", "2.12", "1.86"},
      {"2.36", "2.17", "1.86", "1.63", "1.44", "1.24", "1.08", "0.93", "0.81"},
      {"3.90", "3.58", "3.06", "2.68", "2.38", "2.04", "1.79", "1.53", "1.34"},
  };
  const Row developments[] = {
      {"9.19", "8.42", "7.22", "6.32", "5.61", "4.81", "4.21", "3.61", "3.16"},
      {"15.16", "13.89", "11.91", "10.42", "9.26", "7.94", "6.95", "5.95", "5.21"},
      {"6.89", "6.32", "5.41", "4.74", "4.21", "3.61", "3.16", "2.71", "2.37"},
      {"11.37", "10.42", "8.93", "7.81", "6.95", "5.95", "5.21", "4.47", "3.91"},
      {"4.98", "4.56", "3.91", "3.42", "3.04", "2.61", "2.28", "1.95", "1.71"},
      {"8.21", "7.53", "6.45", "5.64", "5.02", "4.30", "3.76", "3.23", "2.82"},
  };
  const std::vector<SetupGear> gears = ComputeSetupGears(setup, Quantity::Ratio);
  const std::vector<std::string> developmentTexts = Texts(setup, Quantity::Development);
  ASSERT_EQ(gears.size(), 54u);
  for (int row = 0; row < 6; ++row) {
    for (int j = 0; j < 9; ++j) {
      const std::size_t k = static_cast<std::size_t>(row * 9 + j);
      EXPECT_EQ(gears[k].chainring, row / 2 + 1);
      EXPECT_EQ(gears[k].gearboxGear, row % 2 + 1);
      EXPECT_EQ(gears[k].sprocket, j + 1);
      EXPECT_EQ(gears[k].hubGear, 0);
      EXPECT_EQ(gears[k].lowText, ratios[row][static_cast<std::size_t>(j)]) << row << "," << j;
      EXPECT_EQ(developmentTexts[k], developments[row][static_cast<std::size_t>(j)])
          << row << "," << j;
    }
  }
  EXPECT_EQ(gears[17].lowRatio, R(99, 40));
  EXPECT_EQ(gears[17].low, Kept(0x1.3cccccccccp+1));
}

TEST(SetupGearsTest, SteplessHubGivesRangesWithoutSteps) {
  // 44 × 20 and 44 × 22 with an Enviolo City (0.55 to 1.70) on a 47-622 tyre
  // (D = 716 mm, circumference 2249 mm), cadence 90, cranks 170 mm.
  DriveSetup setup = MakeSetup({44}, {20, 22}, WheelFromEtrto(47, 622));
  setup.hub = GearUnit{"Enviolo City", Ratios("0.55 1.70"), true, std::nullopt, ""};
  ASSERT_TRUE(CheckSetup(setup).empty());
  struct Case {
    Quantity quantity;
    const char* low;
    const char* high;
  };
  const Case cases[] = {
      {Quantity::Ratio, "1.21", "3.74"},     {Quantity::Development, "2.72", "8.41"},
      {Quantity::Speed, "14.7", "45.4"},     {Quantity::GearInches, "34.1", "105.4"},
      {Quantity::GainRatio, "2.55", "7.88"},
  };
  for (const Case& c : cases) {
    const std::vector<SetupGear> gears = ComputeSetupGears(setup, c.quantity);
    ASSERT_EQ(gears.size(), 2u);  // one range per sprocket, no steps inside
    EXPECT_TRUE(gears[0].range);
    EXPECT_EQ(gears[0].hubGear, 1);
    EXPECT_EQ(gears[0].lowRatio, R(121, 100));
    EXPECT_EQ(gears[0].highRatio, R(187, 50));
    EXPECT_EQ(gears[0].lowText, c.low) << QuantityInfo(c.quantity).name;
    EXPECT_EQ(gears[0].highText, c.high) << QuantityInfo(c.quantity).name;
    EXPECT_EQ(gears[1].lowRatio, R(11, 10));  // 44/22 × 0.55
  }
  // A stepped unit: the ends are one value, and its gears are rows, each
  // with the sprockets in order.
  setup.hub->stepless = false;
  const std::vector<SetupGear> stepped = ComputeSetupGears(setup, Quantity::Ratio);
  ASSERT_EQ(stepped.size(), 4u);
  EXPECT_FALSE(stepped[0].range);
  EXPECT_EQ(stepped[0].highText, stepped[0].lowText);
  EXPECT_EQ(LowTexts(stepped), (Row{"1.21", "1.10", "3.74", "3.40"}));
  EXPECT_EQ(stepped[2].hubGear, 2);
  EXPECT_EQ(stepped[2].sprocket, 1);
}

TEST(SetupGearsTest, ArithmeticFaultsAreTheProgramsErrors) {
  EXPECT_EQ(FaultOf([] { DriveRatio(40, 0, nullptr, nullptr); }), kDivisionByZero);
  EXPECT_EQ(FaultOf([] { MakeRatio(1, 0); }), kDivisionByZero);
  const ExactRatio large = R(999999, 1);
  // 999999^2 × 10^7 leaves 63 bits.
  EXPECT_EQ(FaultOf([&] { DriveRatio(10000000, 1, &large, &large); }), kOverflow);
  DriveSetup noCranks = MakeSetup({40}, {16}, WheelFromRadius(335), 90, 0);
  EXPECT_EQ(FaultOf([&] { ComputeSetupGears(noCranks, Quantity::GainRatio); }), kDivisionByZero);
  EXPECT_EQ(FaultOf([&] { ComputeSetupGears(noCranks, Quantity::Ratio); }), "");
}

// ---------------------------------------------------------------------------
// The main window's data set

TEST(SetupFromDataSetTest, KeepsEverythingTheWindowHolds) {
  GearDataSet data = Lists({52, 42, 30, 24}, {12, 13, 14, 15, 16, 17, 19, 21, 23}, 2149, 85);
  data.Description = "Tour \xe4";  // Windows-1252, kept as bytes
  data.WheelRadius = 342;
  data.Chainrings[3] = 24;
  const DriveSetup setup = SetupFromDataSet(data, WheelSizeKind::Circumference);
  EXPECT_EQ(setup.name, "Tour \xe4");
  EXPECT_EQ(setup.chainrings, (std::vector<std::int32_t>{52, 42, 30, 24}));
  EXPECT_EQ(setup.sprockets, (std::vector<std::int32_t>{12, 13, 14, 15, 16, 17, 19, 21, 23}));
  EXPECT_EQ(setup.wheel.given, WheelGiven::Circumference);
  EXPECT_EQ(setup.wheel.radius, 342);
  EXPECT_EQ(setup.wheel.circumference, 2149);
  EXPECT_EQ(setup.cadence, 85);
  EXPECT_EQ(setup.crankLength, kDefaultCrankLength);
  EXPECT_FALSE(setup.hub.has_value());
  EXPECT_FALSE(setup.gearbox.has_value());

  // Entries past the counts are not part of it.
  data.ChainringCount = 2;
  data.SprocketCount = 0;
  const DriveSetup shorter = SetupFromDataSet(data);
  EXPECT_EQ(shorter.chainrings, (std::vector<std::int32_t>{52, 42}));
  EXPECT_TRUE(shorter.sprockets.empty());
  EXPECT_EQ(shorter.wheel.given, WheelGiven::Radius);
}

TEST(SetupFromDataSetTest, GivesTheWindowsValuesBitForBit) {
  // Every gear of 4 × 9 data sets over many wheels and cadences, against the
  // main window's own computation and cell texts.
  const std::vector<std::vector<std::int32_t>> chainringLists = {
      {53, 39, 30, 22}, {52, 42, 30, 24}, {50, 34}, {48, 36, 26}, {999, 7, 3, 1}};
  const std::vector<std::vector<std::int32_t>> sprocketLists = {
      {11, 12, 13, 14, 15, 17, 19, 21, 23},
      {12, 13, 14, 15, 16, 17, 19, 21, 23},
      {11, 13, 15, 17, 20, 23, 26, 30, 34},
      {1, 2, 3, 7, 9, 11, 13, 99, 1000}};
  const std::int32_t circumferences[] = {2105, 2149, 1, 0, -2105, 2287, 3000};
  const std::int32_t cadences[] = {90, 30, 200, 0, 77};
  for (const auto& chainrings : chainringLists) {
    for (const auto& sprockets : sprocketLists) {
      for (const std::int32_t circumference : circumferences) {
        for (const std::int32_t cadence : cadences) {
          const GearDataSet data = Lists(chainrings, sprockets, circumference, cadence);
          const DriveSetup setup = SetupFromDataSet(data);
          for (const DisplayMode mode :
               {DisplayMode::Ratio, DisplayMode::Development, DisplayMode::Speed}) {
            const std::vector<SetupGear> gears = ComputeSetupGears(setup, QuantityOf(mode).value());
            ASSERT_EQ(gears.size(), chainrings.size() * sprockets.size());
            for (const SetupGear& gear : gears) {
              const GearValues window = ComputeGearValues(gear.chainringTeeth, gear.sprocketTeeth,
                                                          circumference, cadence);
              const Real48 expected = mode == DisplayMode::Ratio         ? window.Ratio
                                      : mode == DisplayMode::Development ? window.Development
                                                                         : window.Speed;
              ASSERT_EQ(gear.low, expected) << gear.chainringTeeth << "×" << gear.sprocketTeeth
                                            << " C " << circumference << " f " << cadence;
              std::string cell = GearCellText(window, mode);
              cell.erase(0, cell.find_first_not_of(' '));
              ASSERT_EQ(gear.lowText, cell);
            }
          }
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Quantities

TEST(QuantityTest, TextsRoundHalfAwayFromZeroOnTheKeptValue) {
  // Kept values that are exact halves at the shown place.
  EXPECT_EQ(QuantityText(Quantity::GearInches, ToReal48(Decimal(6825, 2))), "68.3");
  EXPECT_EQ(QuantityText(Quantity::GainRatio, ToReal48(Decimal(5125, 3))), "5.13");
  EXPECT_EQ(QuantityText(Quantity::Speed, ToReal48(Decimal(1234, 0))), "1234.0");
  EXPECT_EQ(QuantityText(Quantity::Ratio, ToReal48(Decimal(125, 3))), "0.13");
  EXPECT_EQ(QuantityText(Quantity::Development, Real48{}), "0.00");
}

// ---------------------------------------------------------------------------
// The hub's torque rule

TEST(HubLimitWarningTest, WarnsBelowTheLeastDriveRatioAndNamesTheSource) {
  GearUnit rohloff{"Rohloff", Ratios("0.279 1 1.467"), false, R(19, 10), "Handbuch, solo"};
  GearUnit mountainDrive{"Mountain Drive", Ratios("2/5 1"), false, std::nullopt, ""};
  struct Case {
    const char* what;
    std::vector<std::int32_t> chainrings;
    std::vector<std::int32_t> sprockets;
    std::optional<ExactRatio> limit;
    bool withGearbox;
    std::optional<std::string> warning;
  };
  const Case cases[] = {
      {"above", {40}, {16}, R(19, 10), false, std::nullopt},
      // 40/16 is 2.5 exactly: not below 5/2.
      {"exactly at", {40}, {16}, R(5, 2), false, std::nullopt},
      {"just below",
       {39},
       {16},
       R(5, 2),
       false,
       "Nabe „Rohloff“: die kleinste Übersetzung in die Nabe, 39 / 16 = 2.44, liegt unter der "
       "kleinsten erlaubten 2.5 (Handbuch, solo)."},
      // Smallest chainring, largest sprocket; 1.8947 reads 1.89.
      {"lowest pair",
       {53, 36},
       {13, 16, 19},
       R(19, 10),
       false,
       "Nabe „Rohloff“: die kleinste Übersetzung in die Nabe, 36 / 19 = 1.89, liegt unter der "
       "kleinsten erlaubten 1.9 (Handbuch, solo)."},
      // 55/29 = 1.89655 would read 1.90 with two places.
      {"more places",
       {55},
       {29},
       R(19, 10),
       false,
       "Nabe „Rohloff“: die kleinste Übersetzung in die Nabe, 55 / 29 = 1.897, liegt unter der "
       "kleinsten erlaubten 1.9 (Handbuch, solo)."},
      // A gearbox that slows the chain counts with its lowest ratio.
      {"with gearbox",
       {40},
       {16},
       R(19, 10),
       true,
       "Nabe „Rohloff“: die kleinste Übersetzung in die Nabe, 40 × 0.4 / 16 = 1.00, liegt unter "
       "der kleinsten erlaubten 1.9 (Handbuch, solo)."},
      {"no limit", {20}, {40}, std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    DriveSetup setup = MakeSetup(c.chainrings, c.sprockets, WheelFromRadius(335));
    setup.hub = rohloff;
    setup.hub->minimumDriveRatio = c.limit;
    if (c.withGearbox) setup.gearbox = mountainDrive;
    EXPECT_EQ(HubLimitWarning(setup), c.warning) << c.what;
  }
  // Without a hub the rule has nothing to say, whatever the gearbox does.
  DriveSetup noHub = MakeSetup({20}, {40}, WheelFromRadius(335));
  noHub.gearbox = mountainDrive;
  EXPECT_EQ(HubLimitWarning(noHub), std::nullopt);
}

}  // namespace
}  // namespace test
}  // namespace zapfel

// The wheel: its four forms and their sizes, the tyre entries' sizes, the
// range of a rider's wheel, and its text as the set-up file's Rad value.
#include "core/wheel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/gear_math.h"
#include "core/gear_rules.h"

namespace zapfel {
namespace test {
namespace {

ExactRatio R(std::int64_t numerator, std::int64_t denominator = 1) {
  return {numerator, denominator};
}

TEST(WheelTest, EachFormGivesRadiusCircumferenceAndExactDiameter) {
  struct Case {
    const char* what;
    Wheel wheel;
    std::int32_t radius;
    std::int32_t circumference;
    ExactRatio diameter;
  };
  const Case cases[] = {
      {"radius 335", WheelFromRadius(335), 335, 2105, R(670)},
      {"tyre 28-622", WheelFromTire(6), 339, 2130, R(678)},
      // The window's tyre: the radius 310.5 rounds to even first.
      {"tyre 25-571", WheelFromTire(11), 310, 1948, R(620)},
      // The same size by ETRTO keeps its odd diameter.
      {"ETRTO 25-571", WheelFromEtrto(25, 571), 310, 1951, R(621)},
      // An even diameter gives the circumference of the radius D / 2.
      {"ETRTO 37-622", WheelFromEtrto(37, 622), 348, 2187, R(696)},
      {"radius 348", WheelFromRadius(348), 348, 2187, R(696)},
      // C / 3.1415926 = 2150 * 10^7 / 31415926.
      {"circumference 2150", WheelFromCircumference(2150), 342, 2150, R(10750000000, 15707963)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.wheel.radius, c.radius) << c.what;
    EXPECT_EQ(c.wheel.circumference, c.circumference) << c.what;
    EXPECT_EQ(WheelDiameter(c.wheel), c.diameter) << c.what;
  }
  EXPECT_EQ(WheelFromTire(6).given, WheelGiven::Tire);
  EXPECT_EQ(WheelFromTire(6).tire, 6);

  EXPECT_EQ(FormatEtrto(37, 622), "37-622");
  const std::optional<EtrtoSize> size = ParseEtrto(" 37-622 ");
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 37);
  EXPECT_EQ(size->bead, 622);
  for (const char* bad : {"37 622", "37-", "-622", "0-622", "37-0", "1000-622", "37-6220",
                          "37-622 (28\")", "37x622"}) {
    EXPECT_FALSE(ParseEtrto(bad).has_value()) << bad;
  }
}

// Every tyre gives the radius the main window gives for its entry, and its
// size is the entry's first word.
TEST(WheelTest, TyreSizesAreTheWindowsReadingOfItsEntries) {
  for (int i = 0; i < kTireCount; ++i) {
    const std::string_view entry = kTireList[static_cast<std::size_t>(i)];
    const EtrtoSize size = TireSize(i);
    EXPECT_EQ(FormatEtrto(size.width, size.bead), entry.substr(0, entry.find(' '))) << entry;
    EXPECT_EQ(WheelFromTire(i).radius, RadiusFromTireText(entry)) << entry;
  }
}

// The radius range is exactly the radii whose circumference lies in the
// circumference range, so the two ways of typing a size agree.
TEST(WheelTest, RadiusAndCircumferenceLimitsAgree) {
  EXPECT_LT(CircumferenceFromRadius(kMinWheelRadius - 1), kMinWheelCircumference);
  EXPECT_GE(CircumferenceFromRadius(kMinWheelRadius), kMinWheelCircumference);
  EXPECT_LE(CircumferenceFromRadius(kMaxWheelRadius), kMaxWheelCircumference);
  EXPECT_GT(CircumferenceFromRadius(kMaxWheelRadius + 1), kMaxWheelCircumference);
  // Every tyre of the list lies inside.
  for (int i = 0; i < kTireCount; ++i) {
    EXPECT_GE(WheelFromTire(i).circumference, kMinWheelCircumference) << i;
    EXPECT_LE(WheelFromTire(i).circumference, kMaxWheelCircumference) << i;
  }
}

TEST(WheelTest, TextReadsBackAsTheSameWheelOrSaysWhy) {
  for (const Wheel& wheel : {WheelFromEtrto(37, 622), WheelFromCircumference(2150),
                             WheelFromTire(2), WheelFromTire(23)}) {
    const WheelReading read = ParseWheelText(WheelText(wheel));
    EXPECT_EQ(read.wheel, wheel) << WheelText(wheel);
    EXPECT_EQ(read.problem, "") << WheelText(wheel);
  }
  EXPECT_EQ(WheelText(WheelFromCircumference(2150)), "Umfang 2150");
  EXPECT_EQ(WheelText(WheelFromTire(2)), "Reifen 37-622 (28\")");
  EXPECT_EQ(WheelText(WheelFromRadius(335)), "");
  EXPECT_EQ(ParseWheelText("Reifen 37-622").wheel, WheelFromTire(2));
  EXPECT_EQ(ParseWheelText("ETRTO\t 25-571 ").wheel, WheelFromEtrto(25, 571));

  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"ETRTO 37/622",
       "„37/622“ ist keine ETRTO-Größe; sie wird als Reifenbreite-Felgendurchmesser in mm "
       "geschrieben, etwa 37-622."},
      {"Umfang 2150mm", "Radumfang „2150mm“ ist keine ganze Zahl von Millimetern."},
      // Plain decimal digits only: no sign, no "$" and hex digits.
      {"Umfang $866", "Radumfang „$866“ ist keine ganze Zahl von Millimetern."},
      {"Umfang +2150", "Radumfang „+2150“ ist keine ganze Zahl von Millimetern."},
      {"Reifen 40-622", "Reifen „40-622“ steht nicht in der Reifenliste."},
      {"Radius 340",
       "Rad „Radius 340“: möglich sind „ETRTO 37-622“, „Umfang 2150“ und „Reifen“ mit einem "
       "Eintrag der Reifenliste."},
  };
  for (const Case& c : cases) {
    const WheelReading read = ParseWheelText(c.text);
    EXPECT_FALSE(read.wheel.has_value()) << c.text;
    EXPECT_EQ(read.problem, c.problem) << c.text;
  }
  // The range is the checker's, not the text's.
  EXPECT_EQ(ParseWheelText("Umfang 150000").wheel, WheelFromCircumference(150000));
}

}  // namespace
}  // namespace test
}  // namespace zapfel

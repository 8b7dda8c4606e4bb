// The gear arithmetic: steps and total range, the values of one gear, and the
// wheel size conversions, checked through the texts the window shows.
#include "core/gear_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "fault_of.h"

namespace zapfel::test {
namespace {

const std::string kDivisionByZero = "Fließkommadivision durch Null";
const std::string kInvalid = "Fehler bei Fließkommaoperation";

using test::FaultOf;

// The step and total-range cell texts.
std::string ChainringStepText(std::int32_t larger, std::int32_t smaller) {
  return FormatFixed(ChainringStep(larger, smaller).Value(), 7, 0) + " %";
}
std::string SprocketStepText(std::int32_t smaller, std::int32_t larger) {
  return FormatFixed(SprocketStep(smaller, larger).Value(), 5, 0) + " %";
}
std::string TotalRangeText(const std::vector<std::int32_t>& chainrings,
                           const std::vector<std::int32_t>& sprockets) {
  return FormatFixed(
             TotalRange(chainrings.front(), sprockets.front(), chainrings.back(), sprockets.back())
                 .Value(),
             5, 0) +
         " %";
}

TEST(GearStepsTest, RoadGearingStepsAndTotalRange) {
  const std::vector<std::int32_t> chainrings = {52, 42, 30};
  const std::vector<std::int32_t> sprockets = {12, 13, 14, 15, 16, 17, 19, 21, 23};
  const std::vector<std::string> chainringSteps = {"     24 %", "     40 %"};
  const std::vector<std::string> sprocketSteps = {"    8 %", "    8 %", "    7 %", "    7 %",
                                                  "    6 %", "   12 %", "   11 %", "   10 %"};
  for (std::size_t k = 0; k + 1 < chainrings.size(); ++k) {
    EXPECT_EQ(ChainringStepText(chainrings[k], chainrings[k + 1]), chainringSteps[k]) << k;
  }
  for (std::size_t k = 0; k + 1 < sprockets.size(); ++k) {
    EXPECT_EQ(SprocketStepText(sprockets[k], sprockets[k + 1]), sprocketSteps[k]) << k;
  }
  EXPECT_EQ(TotalRangeText(chainrings, sprockets), "  332 %");
}

TEST(GearStepsTest, StepAndRangeTexts) {
  EXPECT_EQ(ChainringStepText(52, 39), "     33 %");
  EXPECT_EQ(TotalRangeText({52, 39}, {12}), "  133 %");
  EXPECT_EQ(TotalRangeText({52}, {12}), "  100 %");
  EXPECT_EQ(SprocketStepText(24, 27), "   13 %");     // 12.5, half away from zero
  EXPECT_EQ(ChainringStepText(44, 32), "     38 %");  // 37.5
  EXPECT_EQ(ChainringStepText(5, -3), "   -267 %");
  // The step is rounded to Real48 once, after the multiplication by 100.
  EXPECT_EQ(ChainringStep(52, 39).Value(), ToReal48((52.0L / 39.0L - 1.0L) * 100.0L).Value());
  EXPECT_EQ(FormatFixed(ChainringStep(52, 39).Value(), 0, 14), "33.33333333331393");
  // The total is rounded twice: the quotient of the gears, then the percentage.
  const long double q = ToReal48((52.0L / 12.0L) / (30.0L / 23.0L)).Value();
  EXPECT_EQ(TotalRange(52, 12, 30, 23), ToReal48(q * 100.0L));
}

TEST(GearStepsTest, ZeroChainringsFail) {
  EXPECT_EQ(FaultOf([] { ChainringStep(52, 0); }), kDivisionByZero);
  EXPECT_EQ(FaultOf([] { ChainringStep(-52, 0); }), kDivisionByZero);
  EXPECT_EQ(FaultOf([] { TotalRange(0, 12, 0, 12); }), kInvalid);
  EXPECT_EQ(FaultOf([] { TotalRange(0, 12, 0, 23); }), kInvalid);
  EXPECT_EQ(FaultOf([] { TotalRange(52, 12, 0, 23); }), kDivisionByZero);
  EXPECT_EQ(FaultOf([] { ChainringStep(0, -5); }), "");  // 0 above -5 is a valid list
}

struct GearCell {
  std::int32_t chainring;
  std::int32_t sprocket;
  const char* ratio;
  const char* development;
  const char* speed;
};

TEST(GearValuesTest, RoadTableInAllThreeModes) {
  const GearCell cells[] = {
      {52, 12, "    4.33", "    9.12", "    49.3"}, {42, 12, "    3.50", "    7.37", "    39.8"},
      {30, 12, "    2.50", "    5.26", "    28.4"}, {52, 13, "    4.00", "    8.42", "    45.5"},
      {42, 13, "    3.23", "    6.80", "    36.7"}, {30, 13, "    2.31", "    4.86", "    26.2"},
      {52, 14, "    3.71", "    7.82", "    42.2"}, {42, 14, "    3.00", "    6.32", "    34.1"},
      {30, 14, "    2.14", "    4.51", "    24.4"}, {52, 15, "    3.47", "    7.30", "    39.4"},
      {42, 15, "    2.80", "    5.89", "    31.8"}, {30, 15, "    2.00", "    4.21", "    22.7"},
      {52, 16, "    3.25", "    6.84", "    36.9"}, {42, 16, "    2.63", "    5.53", "    29.8"},
      {30, 16, "    1.88", "    3.95", "    21.3"}, {52, 17, "    3.06", "    6.44", "    34.8"},
      {42, 17, "    2.47", "    5.20", "    28.1"}, {30, 17, "    1.76", "    3.71", "    20.1"},
      {52, 19, "    2.74", "    5.76", "    31.1"}, {42, 19, "    2.21", "    4.65", "    25.1"},
      {30, 19, "    1.58", "    3.32", "    17.9"}, {52, 21, "    2.48", "    5.21", "    28.1"},
      {42, 21, "    2.00", "    4.21", "    22.7"}, {30, 21, "    1.43", "    3.01", "    16.2"},
      {52, 23, "    2.26", "    4.76", "    25.7"}, {42, 23, "    1.83", "    3.84", "    20.8"},
      {30, 23, "    1.30", "    2.75", "    14.8"},
  };
  for (const GearCell& c : cells) {
    const GearValues v = ComputeGearValues(c.chainring, c.sprocket, 2105, 90);
    EXPECT_EQ(FormatFixed(v.Ratio.Value(), 8, 2), c.ratio) << c.chainring << "/" << c.sprocket;
    EXPECT_EQ(FormatFixed(v.Development.Value(), 8, 2), c.development)
        << c.chainring << "/" << c.sprocket;
    EXPECT_EQ(FormatFixed(v.Speed.Value(), 8, 1), c.speed) << c.chainring << "/" << c.sprocket;
  }
}

TEST(GearValuesTest, EachValueStartsFromTheStoredOneBefore) {
  const GearValues v = ComputeGearValues(52, 12, 2105, 90);
  const Real48 ratio = ToReal48(52.0L / 12.0L);
  const Real48 development = ToReal48(ratio.Value() * 2105.0L * 0.001L);
  const Real48 speed = ToReal48(development.Value() * 90.0L * 60.0L * 0.001L);
  EXPECT_EQ(v.Ratio, ratio);
  EXPECT_EQ(v.Development, development);
  EXPECT_EQ(v.Speed, speed);
  // 42/14 with 2105: the stored development lies just above 6.315.
  const GearValues d = ComputeGearValues(42, 14, 2105, 90);
  EXPECT_GT(d.Development.Value(), 6.315L);
  EXPECT_EQ(FormatFixed(d.Development.Value(), 8, 2), "    6.32");
}

TEST(GearValuesTest, UnusualInputs) {
  EXPECT_EQ(FormatFixed(ComputeGearValues(42, 16, 2105, 90).Ratio.Value(), 8, 2), "    2.63");
  EXPECT_EQ(FormatFixed(ComputeGearValues(0, 12, 2105, 90).Ratio.Value(), 8, 2), "    0.00");
  EXPECT_EQ(FormatFixed(ComputeGearValues(-5, 12, 2105, 90).Ratio.Value(), 8, 2), "   -0.42");
  const GearValues zero = ComputeGearValues(52, 12, 0, 0);
  EXPECT_EQ(FormatFixed(zero.Development.Value(), 8, 2), "    0.00");
  EXPECT_EQ(FormatFixed(zero.Speed.Value(), 8, 1), "     0.0");
  const GearValues negative = ComputeGearValues(52, 12, -2105, 90);
  EXPECT_EQ(FormatFixed(negative.Speed.Value(), 8, 1), "   -49.3");
  // The largest whole numbers stay far inside the Real48 range.
  const GearValues big = ComputeGearValues(INT32_MAX, 1, INT32_MAX, INT32_MAX);
  EXPECT_GT(big.Speed.Value(), 5e23L);
}

TEST(WheelSizeTest, ConversionFactorsAreTheNearestExtendedValues) {
  // 6.2831852: sign and exponent 4001, significand C90FDA6896C24EC5.
  const long double factor = 6.2831852L;
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &factor, sizeof bytes);
  std::uint64_t significand = 0;
  std::memcpy(&significand, bytes, 8);
  std::uint16_t exponent = 0;
  std::memcpy(&exponent, bytes + 8, 2);
  EXPECT_EQ(significand, UINT64_C(0xC90FDA6896C24EC5));
  EXPECT_EQ(exponent, 0x4001);
  // Through the conversions: a large circumference shows the radius factor.
  EXPECT_EQ(RadiusFromCircumference(2147483647),
            RoundHalfEven(2147483647.0L *
                          std::ldexp(static_cast<long double>(UINT64_C(0xA2F9839CF27B4130)), -66)));
}

struct TireRow {
  const char* entry;
  std::int32_t radius;
  std::int32_t circumference;
};

TEST(WheelSizeTest, TireListEntries) {
  const TireRow rows[] = {
      {"47-622 (28x1.75)", 358, 2249},     {"42-622 (28\")", 353, 2218},
      {"37-622 (28\")", 348, 2187},        {"35-622 (28\")", 346, 2174},
      {"32-622 (28\")", 343, 2155},        {"30-622 (28\")", 341, 2143},
      {"28-622 (28\")", 339, 2130},        {"25-622 (28\")", 336, 2111},
      {"23-622 (28\")", 334, 2099},        {"21-622 (28\")", 332, 2086},
      {"19-622 (28\")", 330, 2073},        {"25-571 (26\" Tria)", 310, 1948},
      {"23-571 (26\" Tria)", 308, 1935},   {"21-571 (26\" Tria)", 306, 1923},
      {"19-571 (26\" Tria)", 304, 1910},   {"62-559 (26x25 MTB)", 342, 2149},
      {"53-559 (26x2.1 MTB)", 332, 2086},  {"48-559 (26x1.9 MTB)", 328, 2061},
      {"47-559 (26x1.75 MTB)", 326, 2048}, {"37-559 (26x1.5 MTB)", 316, 1985},
      {"35-559 (26x1.4 MTB)", 314, 1973},  {"25-559 (26x1.0 MTB)", 304, 1910},
      {"53-305 (16x2.1)", 206, 1294},      {"47-305 (16x1.75)", 200, 1257},
  };
  for (const TireRow& row : rows) {
    const std::int32_t radius = RadiusFromTireText(row.entry);
    EXPECT_EQ(radius, row.radius) << row.entry;
    EXPECT_EQ(CircumferenceFromRadius(radius), row.circumference) << row.entry;
  }
}

TEST(WheelSizeTest, TypedTireTexts) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"5", 5},  // width 5, no diameter
      {"", 0},          {"47", 47},      {"47-", 47},   {"47-6", 50},
      {"47-62", 78},    {"47x622", 358},  // the third character is not looked at
      {"47-6229", 358},                   // only the first six characters count
      {"ab-622", 311},  {"4a-622", 315}, {"-1-001", 0}, {"$F-$FF", 142},
  };
  for (const auto& [text, radius] : cases) EXPECT_EQ(RadiusFromTireText(text), radius) << text;
}

TEST(WheelSizeTest, RadiusAndCircumference) {
  const std::pair<std::int32_t, std::int32_t> radiusToCircumference[] = {{335, 2105},
                                                                         {334, 2099},
                                                                         {0, 0},
                                                                         {1, 6},
                                                                         {-5, -31},
                                                                         {339, 2130},
                                                                         {341782643, 2147483644},
                                                                         {-341782643, -2147483644}};
  for (const auto& [r, c] : radiusToCircumference) EXPECT_EQ(CircumferenceFromRadius(r), c) << r;

  const std::pair<std::int32_t, std::int32_t> circumferenceToRadius[] = {{2100, 334},
                                                                         {2105, 335},
                                                                         {1, 0},
                                                                         {4, 1},
                                                                         {0, 0},
                                                                         {-2100, -334},
                                                                         {INT32_MAX, 341782643},
                                                                         {INT32_MIN, -341782644}};
  for (const auto& [c, r] : circumferenceToRadius) EXPECT_EQ(RadiusFromCircumference(c), r) << c;

  EXPECT_EQ(FaultOf([] { CircumferenceFromRadius(341782644); }), kInvalid);
  EXPECT_EQ(FaultOf([] { CircumferenceFromRadius(-341782644); }), kInvalid);
  EXPECT_EQ(FaultOf([] { CircumferenceFromRadius(INT32_MIN); }), kInvalid);
}

TEST(WheelSizeTest, RadiusSurvivesTheRoundTrip) {
  for (std::int32_t r = -100000; r <= 100000; ++r) {
    ASSERT_EQ(RadiusFromCircumference(CircumferenceFromRadius(r)), r) << r;
  }
  for (std::int32_t r = 341782643 - 100000; r <= 341782643; ++r) {
    ASSERT_EQ(RadiusFromCircumference(CircumferenceFromRadius(r)), r) << r;
  }
}

}  // namespace
}  // namespace zapfel::test

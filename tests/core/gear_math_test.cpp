// The gear arithmetic: steps and total range, the values of one gear, and the
// wheel size conversions, against kept values and whole numbers worked out independently.
#include "core/gear_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/drive_setup.h"
#include "core/errors.h"
#include "fault_of.h"
#include "kept_literal.h"

namespace zapfel::test {
namespace {

const std::string kDivisionByZero = "Fließkommadivision durch Null";
const std::string kInvalid = "Fehler bei Fließkommaoperation";

using test::FaultOf;

// The kept values below are exact Real48 values, written as hexadecimal
// floating-point literals. They were worked out once with exact rational
// arithmetic (each quotient, difference and product rounded to 64 significant
// bits, ties to even; each stored value to 40 bits, ties away from zero), not
// with the program's code.

TEST(GearStepsTest, RoadGearingStepsAndTotalRange) {
  // Chainrings 52, 42, 30: 23.809..., 40.
  EXPECT_EQ(ChainringStep(52, 42), Kept(0x1.7cf3cf3cf4p+4));
  EXPECT_EQ(ChainringStep(42, 30), Kept(40.0));
  // Sprockets 12, 13, 14, 15, 16, 17, 19, 21, 23.
  const std::int32_t sprockets[] = {12, 13, 14, 15, 16, 17, 19, 21, 23};
  const double sprocketSteps[] = {
      0x1.0aaaaaaaaap+3, 0x1.ec4ec4ec4ep+2, 0x1.c924924924p+2, 0x1.aaaaaaaaaap+2, 6.25,
      0x1.7878787878p+3, 0x1.50d79435e6p+3, 0x1.30c30c30c4p+3};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(SprocketStep(sprockets[k], sprockets[k + 1]), Kept(sprocketSteps[k])) << k;
  }
  // (52/12) / (30/23) * 100 = 332.2...; bytes 89 1C C7 71 1C 26.
  EXPECT_EQ(TotalRange(52, 12, 30, 23), Real48::FromBytes({0x89, 0x1C, 0xC7, 0x71, 0x1C, 0x26}));
  EXPECT_EQ(TotalRange(52, 12, 30, 23), Kept(0x1.4c38e38e38p+8));
}

TEST(GearStepsTest, StepsAndTotalAreRoundedWhereTheRuleSays) {
  // A step is rounded to Real48 once, after the multiplication by 100.
  EXPECT_EQ(ChainringStep(52, 39), Real48::FromBytes({0x86, 0x55, 0x55, 0x55, 0x55, 0x05}));
  EXPECT_EQ(FormatFixed(ChainringStep(52, 39).Value(), 0, 14), "33.33333333331393");
  // 41/40: the extended quotient less 1, times 100, is 2.5 exactly; rounding
  // the quotient to Real48 first would give 2.49999999999 and the text "2".
  EXPECT_EQ(ChainringStep(41, 40), Kept(2.5));
  // The total is rounded twice: the quotient of the gears, then the
  // percentage. (22/12) / (20/27) kept gives 247.4999999999; the quotient kept
  // in extended precision would give 247.5 and the text "248".
  EXPECT_EQ(TotalRange(22, 12, 20, 27), Kept(0x1.eefffffffep+7));
  EXPECT_EQ(TotalRange(22, 11, 21, 25), Kept(0x1.dc30c30c32p+7));
}

TEST(GearStepsTest, StepsBetweenKeptGearValuesAreRoundedOnce) {
  // The overview's steps between neighbouring gears. Ratios 52/13 = 4 and
  // 52/12 as kept: 8.33333333340...
  EXPECT_EQ(PercentStep(Kept(0x1.1555555556p+2).Value(), Kept(4.0).Value()),
            Kept(0x1.0aaaaaaab4p+3));
  // Developments on 2105 mm, 42 x 13 = 6.80076923077 m and 52 x 16 =
  // 6.84124999999 m as kept: 0.59523809515. Rounding the quotient to Real48
  // before going on would give 0x1.30c30c30bp-1.
  EXPECT_EQ(PercentStep(Kept(0x1.b5d70a3d7p+2).Value(), Kept(0x1.b33fcd9674p+2).Value()),
            Kept(0x1.30c30c3002p-1));
  // The tooth steps are the same formula on whole numbers.
  EXPECT_EQ(PercentStep(Whole(52), Whole(39)), ChainringStep(52, 39));
  EXPECT_EQ(PercentStep(Whole(13), Whole(12)), SprocketStep(12, 13));
}

TEST(GearStepsTest, ZeroChainringsFail) {
  EXPECT_EQ(FaultOf([] { ChainringStep(52, 0); }), kDivisionByZero);
  EXPECT_EQ(FaultOf([] { ChainringStep(-52, 0); }), kDivisionByZero);
  EXPECT_EQ(FaultOf([] { TotalRange(0, 12, 0, 12); }), kInvalid);
  EXPECT_EQ(FaultOf([] { TotalRange(0, 12, 0, 23); }), kInvalid);
  EXPECT_EQ(FaultOf([] { TotalRange(52, 12, 0, 23); }), kDivisionByZero);
  EXPECT_EQ(FaultOf([] { ChainringStep(0, -5); }), "");  // 0 above -5 is a valid list
}

// The window's total range is RangeOf on its corner gears, bit for bit the
// range as the window has always formed it: each gear the quotient of its
// whole teeth, Quotient(Whole(c), Whole(s)), their quotient kept, times 100,
// kept. RangeOf divides the reduced fractions' terms instead, which gives the
// same correctly rounded quotient; the sweep holds the two equal, negative
// chainrings (which the window's lists allow) included.
TEST(GearStepsTest, TotalRangeIsRangeOfTheCornerGearsBitForBit) {
  const auto windowRange = [](std::int32_t c1, std::int32_t s1, std::int32_t cn, std::int32_t sm) {
    const Extended first = Quotient(Whole(c1), Whole(s1));
    const Extended last = Quotient(Whole(cn), Whole(sm));
    return ToReal48(Product(ToReal48(Quotient(first, last)).Value(), Whole(100)));
  };
  int compared = 0;
  for (std::int32_t c1 = -40; c1 <= 999; c1 += c1 < 130 ? 1 : 29) {
    for (std::int32_t cn = c1; cn >= -40; cn -= 7) {
      if (cn == 0) continue;
      for (std::int32_t s1 = 1; s1 <= 16; s1 += 3) {
        for (std::int32_t sm = s1; sm <= 999; sm += sm < 60 ? 5 : 211) {
          const Real48 expected = windowRange(c1, s1, cn, sm);
          ASSERT_EQ(RangeOf(MakeRatio(c1, s1), MakeRatio(cn, sm)), expected)
              << c1 << "/" << s1 << " to " << cn << "/" << sm;
          ASSERT_EQ(TotalRange(c1, s1, cn, sm), expected);
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 100000);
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
  // 52/12 with 2105 and 90: bytes worked out with exact rational arithmetic.
  const GearValues v = ComputeGearValues(52, 12, 2105, 90);
  EXPECT_EQ(v.Ratio, Real48::FromBytes({0x83, 0xAB, 0xAA, 0xAA, 0xAA, 0x0A}));
  EXPECT_EQ(v.Development, Real48::FromBytes({0x84, 0x26, 0xBF, 0x58, 0xF2, 0x11}));
  EXPECT_EQ(v.Speed, Real48::FromBytes({0x86, 0x0D, 0x02, 0x2B, 0x07, 0x45}));
  // 30/18: starting the development from the extended ratio instead of the
  // stored one would give 0x1.c111111112p+1 and a speed of 0x1.2f1eb851ecp+4.
  const GearValues w = ComputeGearValues(30, 18, 2105, 90);
  EXPECT_EQ(w.Ratio, Kept(0x1.aaaaaaaaaap+0));
  EXPECT_EQ(w.Development, Kept(0x1.c11111111p+1));
  EXPECT_EQ(w.Speed, Kept(0x1.2f1eb851eap+4));
  // 42/14 with 2105: the stored development lies just above 6.315.
  const GearValues d = ComputeGearValues(42, 14, 2105, 90);
  EXPECT_EQ(d.Development, Kept(0x1.9428f5c29p+2));
  EXPECT_GT(d.Development.Value(), Decimal(6315, 3));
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
  EXPECT_GT(big.Speed.Value(), Product(Decimal(5000000000000, 0), Decimal(100000000000, 0)));
}

TEST(WheelSizeTest, ConversionFactorsAreTheNearestExtendedValues) {
  // 6.2831852: sign and exponent 4001, significand C90FDA6896C24EC5.
  EXPECT_TRUE(Decimal(62831852, 7) == FromFields(UINT64_C(0xC90FDA6896C24EC5), 0x4001, false));
  EXPECT_TRUE(Decimal(62831852, 7) != FromFields(UINT64_C(0xC90FDA6896C24EC4), 0x4001, false));
  // Through the conversions: a large circumference shows the radius factor.
  // 2147483647 / 6.2831852 = 341782643.459; with 2 pi it would be 341782637.6.
  EXPECT_EQ(RadiusFromCircumference(2147483647), 341782643);
  EXPECT_EQ(RadiusFromCircumference(-2147483647), -341782643);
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

// The gear arithmetic: steps, total range, gear values and wheel conversions.
#include "core/gear_math.h"

#include <cstdint>
#include <string_view>

namespace zapfel {

namespace {

// 6.2831852 as the nearest extended value (significand C90FDA6896C24EC5).
constexpr Extended kCircumferenceFactor = Decimal(62831852, 7);

// The extended value nearest to 1 / 6.2831852: significand A2F9839CF27B4130,
// exponent field 3FFC, that is significand * 2^-66. Built from its bits so that
// it does not depend on how a constant quotient is rounded.
Extended RadiusFactor() {
  static const Extended factor = FromFields(UINT64_C(0xA2F9839CF27B4130), 0x3FFC, false);
  return factor;
}

constexpr Extended kThousandth = Decimal(1, 3);
constexpr Extended kOne = Decimal(1, 0);
constexpr Extended kHundred = Decimal(100, 0);
constexpr Extended kSixty = Decimal(60, 0);
constexpr Extended kHalf = Decimal(5, 1);

// The one range formula: the quotient of the two gears' extended values
// kept as Real48, then times 100, kept.
Real48 RangeBetween(Extended high, Extended low) {
  const Real48 q = ToReal48(Quotient(high, low));
  return ToReal48(Product(q.Value(), kHundred));
}

}  // namespace

Real48 PercentStep(Extended larger, Extended smaller) {
  return ToReal48(Product(Difference(Quotient(larger, smaller), kOne), kHundred));
}

Real48 ChainringStep(std::int32_t larger, std::int32_t smaller) {
  return PercentStep(Whole(larger), Whole(smaller));
}

Real48 SprocketStep(std::int32_t smaller, std::int32_t larger) {
  return PercentStep(Whole(larger), Whole(smaller));
}

Real48 RangeOf(const ExactRatio& high, const ExactRatio& low) {
  return RangeBetween(RatioValue(high), RatioValue(low));
}

Real48 TotalRange(std::int32_t firstChainring, std::int32_t firstSprocket,
                  std::int32_t lastChainring, std::int32_t lastSprocket) {
  // Each gear's value as the window forms it, Quotient(Whole(c), Whole(s)):
  // for sprockets other than 0 the correctly rounded quotient RatioValue
  // gives too, and for a sprocket 0 the fault the window has always shown.
  const Extended firstGear = Quotient(Whole(firstChainring), Whole(firstSprocket));
  const Extended lastGear = Quotient(Whole(lastChainring), Whole(lastSprocket));
  return RangeBetween(firstGear, lastGear);
}

GearValues ComputeGearValues(std::int32_t chainring, std::int32_t sprocket,
                             std::int32_t circumference, std::int32_t cadence) {
  return GearValuesOfRatio(Quotient(Whole(chainring), Whole(sprocket)), circumference, cadence);
}

GearValues GearValuesOfRatio(Extended ratio, std::int32_t circumference, std::int32_t cadence) {
  // Each value goes on from the stored value of the one before; KeptValue
  // forms that value without waiting for the stored bytes.
  GearValues values;
  values.Ratio = ToReal48(ratio);
  const Extended development =
      Product(Product(KeptValue(ratio), Whole(circumference)), kThousandth);
  values.Development = ToReal48(development);
  values.Speed = ToReal48(
      Product(Product(Product(KeptValue(development), Whole(cadence)), kSixty), kThousandth));
  return values;
}

std::int32_t CircumferenceFromRadius(std::int32_t radius) {
  return RoundHalfEven(Product(Whole(radius), kCircumferenceFactor));
}

std::int32_t RadiusFromCircumference(std::int32_t circumference) {
  return RoundHalfEven(Product(Whole(circumference), RadiusFactor()));
}

std::int32_t RadiusFromTireText(std::string_view text) {
  const std::string_view size = text.substr(0, 6);
  const std::int32_t width = ParseWhole(size.substr(0, 2)).value;
  const std::int32_t diameter =
      ParseWhole(size.size() > 3 ? size.substr(3) : std::string_view{}).value;
  // The sum is formed in whole numbers (the texts are at most three characters,
  // so it cannot overflow) and halved exactly.
  return RoundHalfEven(Product(Whole(2 * width + diameter), kHalf));
}

}  // namespace zapfel

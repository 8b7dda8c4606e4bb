// The gear arithmetic: steps, total range, the values of one gear and the wheel
// size conversions. Every operation is formed in extended precision, left to
// right, and raises the arithmetic faults of number_forms.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/exact_ratio.h"
#include "core/gear_data_set.h"
#include "core/number_forms.h"

namespace zapfel {

// The step from `smaller` up to `larger` in percent of the smaller:
// (larger / smaller - 1) * 100, each operation in the extended format, then
// rounded once to Real48. Every step the program shows is this one.
Real48 PercentStep(Extended larger, Extended smaller);

// PercentStep between chainring k (larger) and chainring k+1 (smaller).
Real48 ChainringStep(std::int32_t larger, std::int32_t smaller);

// PercentStep between sprocket k (smaller) and sprocket k+1 (larger).
Real48 SprocketStep(std::int32_t smaller, std::int32_t larger);

// The range from the ratio `low` up to `high` in percent: the quotient of
// their extended values (RatioValue) kept as q = Real48(high / low), then
// Real48(q * 100). Every range the program shows is this one: the window's
// total range, a hub's or gearbox's own range, a set-up's range from its
// lowest to its highest gear.
Real48 RangeOf(const ExactRatio& high, const ExactRatio& low);

// The window's total range from its first gear (c1 / s1) to its last
// (cn / sm): RangeOf(c1 / s1, cn / sm) bit for bit, with the window's faults
// (0 / 0 is an invalid operation) where a sprocket is 0.
Real48 TotalRange(std::int32_t firstChainring, std::int32_t firstSprocket,
                  std::int32_t lastChainring, std::int32_t lastSprocket);

// Ratio, development and speed of one chainring with one sprocket; each value
// starts from the stored (Real48) value of the one before.
GearValues ComputeGearValues(std::int32_t chainring, std::int32_t sprocket,
                             std::int32_t circumference, std::int32_t cadence);

// The same from a ratio formed otherwise (a set-up's drive ratio, see
// drive_setup.h): the ratio kept as Real48, development and speed from it.
GearValues GearValuesOfRatio(Extended ratio, std::int32_t circumference, std::int32_t cadence);

// RoundHalfEven(radius * 6.2831852); fails with the invalid-operation error
// outside the 32-bit range.
std::int32_t CircumferenceFromRadius(std::int32_t radius);

// RoundHalfEven(circumference * (1 / 6.2831852)).
std::int32_t RadiusFromCircumference(std::int32_t circumference);

// The radius of a tyre list text: width from characters 1-2, bead seat diameter
// from characters 4-6 (each read leniently), RoundHalfEven((2 * width + d) * 0.5).
std::int32_t RadiusFromTireText(std::string_view text);

}  // namespace zapfel

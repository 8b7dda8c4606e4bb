// The drivetrain set-up: the window's data set both ways, the gears and
// their values, the hub's limit.
#include "core/drive_setup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1252.h"
#include "core/errors.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/german_text.h"

namespace zapfel {

namespace {

// Millimetres per inch as a fraction: 25.4 = 127 / 5.
constexpr std::int64_t kInchNumerator = 127;
// Dividing millimetres by 25.4 becomes a multiplication by 5 and a division by 127, so no rounded
// 25.4 enters the gear inches.
constexpr std::int64_t kInchDenominator = 5;

// Exact up to 10^18, the largest power that fits; the caller here asks for 9 places at most.
std::int64_t PowerOfTen(int places) {
  std::int64_t power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  return power;
}

}  // namespace

// ---------------------------------------------------------------------------
// The set-up

DriveSetup SetupFromDataSet(const GearDataSet& data, WheelSizeKind typed) {
  DriveSetup setup;
  setup.name = data.Description;
  // The counts come from the data set and are limited before they serve as array offsets: a
  // negative count gives an empty list, one too large gives the full array.
  const int chainrings = std::clamp(data.ChainringCount, 0, kMaxChainrings);
  const int sprockets = std::clamp(data.SprocketCount, 0, kMaxSprockets);
  setup.chainrings.assign(data.Chainrings.begin(), data.Chainrings.begin() + chainrings);
  setup.sprockets.assign(data.Sprockets.begin(), data.Sprockets.begin() + sprockets);
  // Both sizes as the data set holds them, whichever was typed.
  setup.wheel = Wheel{};
  // Any kind other than Radius counts as the circumference.
  setup.wheel.given =
      typed == WheelSizeKind::Radius ? WheelGiven::Radius : WheelGiven::Circumference;
  setup.wheel.radius = data.WheelRadius;
  setup.wheel.circumference = data.WheelCircumference;
  setup.cadence = data.Cadence;
  // Gearbox, hub and crank length are not set here and keep the defaults of DriveSetup.
  return setup;
}

// The way back drops what a data set has no place for here: the gearbox, the hub, the crank length
// and which wheel size was given. A caller who needs them must keep the set-up.
GearDataSet WindowDataSet(const DriveSetup& setup) {
  GearDataSet data;
  data.Description = setup.name;
  data.WheelRadius = setup.wheel.radius;
  data.WheelCircumference = setup.wheel.circumference;
  data.Cadence = setup.cadence;
  // The set-up's lists can be longer than the data set's fixed arrays; teeth beyond the maximum
  // are left out so that the copies stay inside them.
  const auto chainrings = std::min<std::size_t>(setup.chainrings.size(), kMaxChainrings);
  const auto sprockets = std::min<std::size_t>(setup.sprockets.size(), kMaxSprockets);
  std::copy_n(setup.chainrings.begin(), chainrings, data.Chainrings.begin());
  std::copy_n(setup.sprockets.begin(), sprockets, data.Sprockets.begin());
  data.ChainringCount = static_cast<std::int32_t>(chainrings);
  data.SprocketCount = static_cast<std::int32_t>(sprockets);
  return data;
}

// ---------------------------------------------------------------------------
// Quantities

Real48 QuantityOfRatio(const ExactRatio& driveRatio, Quantity quantity, const Wheel& wheel,
                       std::int32_t cadence, std::int32_t crankLength) {
  const Extended ratio = RatioValue(driveRatio);
  // Three quantities return from the switch; the two that need the wheel's diameter leave it and
  // are computed below.
  switch (quantity) {
    case Quantity::Ratio:
      return ToReal48(ratio);
    case Quantity::Development:
      return GearValuesOfRatio(ratio, wheel.circumference, cadence).Development;
    case Quantity::Speed:
      return GearValuesOfRatio(ratio, wheel.circumference, cadence).Speed;
    case Quantity::GearInches:
    case Quantity::GainRatio:
      break;
  }
  // The ratio is rounded to Real48 first, so gear inches and gain ratio start from the same value
  // that Quantity::Ratio returns. Using the unrounded ratio could change last digits.
  const Extended kept = ToReal48(ratio).Value();
  const ExactRatio diameter = WheelDiameter(wheel);
  // Whole numbers are multiplied before the one division, which keeps roundings few. A ratio of 2
  // with a 700 mm wheel gives 2 × 3500 / 127 = 55.1 inches.
  if (quantity == Quantity::GearInches) {
    return ToReal48(
        Quotient(Product(kept, Whole64(CheckedProduct(kInchDenominator, diameter.numerator))),
                 Whole64(CheckedProduct(kInchNumerator, diameter.denominator))));
  }
  // Gain ratio is the ratio times wheel radius over crank length, with the radius written as
  // diameter / 2: ratio 2, 680 mm and a 170 mm crank give 2 × 680 / 340 = 4. The crank length is
  // part of the divisor and must not be zero.
  return ToReal48(
      Quotient(Product(kept, Whole64(diameter.numerator)),
               Whole64(CheckedProduct(CheckedProduct(2, diameter.denominator), crankLength))));
}

std::string QuantityText(Quantity quantity, const Real48& value) {
  return FormatFixed(value.Value(), 0, QuantityInfo(quantity).decimals);
}

// ---------------------------------------------------------------------------
// The gears of a set-up

ExactRatio DriveRatio(std::int32_t chainring, std::int32_t sprocket, const ExactRatio* gearboxRatio,
                      const ExactRatio* hubRatio) {
  // Factors are multiplied as fractions, so nothing is rounded: 44/16 × 15/22 is exactly 15/8. A
  // null pointer leaves its factor out. The sprocket must not be zero.
  ExactRatio ratio = MakeRatio(chainring, sprocket);
  if (gearboxRatio != nullptr) ratio = Times(ratio, *gearboxRatio);
  if (hubRatio != nullptr) ratio = Times(ratio, *hubRatio);
  return ratio;
}

namespace {

// The gears of a unit as the set-up counts them: each ratio one gear, or a
// stepless unit one gear from its first to its last ratio; without a unit a
// single gear 0 of ratio 1.
struct UnitGear {
  int number = 0;
  const ExactRatio* low = nullptr;  // nothing without a unit
  // Both pointers lead into the unit's own ratio list, so they hold only while that unit lives
  // unchanged.
  const ExactRatio* high = nullptr;
};

std::vector<UnitGear> GearsOf(const std::optional<GearUnit>& unit) {
  // One placeholder instead of an empty list lets the nested loops of ComputeSetupGears run once
  // for a missing unit.
  if (!unit || unit->ratios.empty()) return {UnitGear{}};
  const std::vector<ExactRatio>& ratios = unit->ratios;
  if (unit->stepless) return {UnitGear{1, &ratios.front(), &ratios.back()}};
  std::vector<UnitGear> gears;
  for (std::size_t k = 0; k < ratios.size(); ++k) {
    gears.push_back({static_cast<int>(k) + 1, &ratios[k], &ratios[k]});
  }
  return gears;
}

bool Stepless(const std::optional<GearUnit>& unit) { return unit && unit->stepless; }

}  // namespace

bool SteppedUnit(const std::optional<GearUnit>& unit) {
  return unit && !unit->stepless && !unit->ratios.empty();
}

// Must agree with the length of GearsOf: 14 for a 14-speed hub, 1 for a stepless, empty or missing
// unit.
std::size_t UnitGearCount(const std::optional<GearUnit>& unit) {
  return SteppedUnit(unit) ? unit->ratios.size() : 1;
}

// Chainrings vary slowest, then gearbox gears, hub gears and sprockets. With no gearbox, 14 hub
// gears and 10 sprockets, the second chainring, third hub gear and fourth sprocket stand at index
// (14 + 2) × 10 + 3 = 163.
std::vector<SetupGear> ComputeSetupGears(const DriveSetup& setup, Quantity quantity) {
  const std::vector<UnitGear> gearboxGears = GearsOf(setup.gearbox);
  const std::vector<UnitGear> hubGears = GearsOf(setup.hub);
  // One stepless unit makes every gear a range; a stepped partner adds the same ratio to both
  // ends.
  const bool range = Stepless(setup.gearbox) || Stepless(setup.hub);
  std::vector<SetupGear> gears;
  gears.reserve(setup.chainrings.size() * gearboxGears.size() * hubGears.size() *
                setup.sprockets.size());
  const auto value = [&](const ExactRatio& ratio) {
    return QuantityOfRatio(ratio, quantity, setup.wheel, setup.cadence, setup.crankLength);
  };
  for (std::size_t i = 0; i < setup.chainrings.size(); ++i) {
    for (const UnitGear& box : gearboxGears) {
      for (const UnitGear& hub : hubGears) {
        for (std::size_t j = 0; j < setup.sprockets.size(); ++j) {
          SetupGear gear;
          gear.chainring = static_cast<int>(i) + 1;
          gear.gearboxGear = box.number;
          gear.sprocket = static_cast<int>(j) + 1;
          gear.hubGear = hub.number;
          gear.chainringTeeth = setup.chainrings[i];
          gear.sprocketTeeth = setup.sprockets[j];
          gear.range = range;
          gear.lowRatio = DriveRatio(gear.chainringTeeth, gear.sprocketTeeth, box.low, hub.low);
          gear.low = value(gear.lowRatio);
          gear.lowText = QuantityText(quantity, gear.low);
          if (range) {
            gear.highRatio =
                DriveRatio(gear.chainringTeeth, gear.sprocketTeeth, box.high, hub.high);
            gear.high = value(gear.highRatio);
            gear.highText = QuantityText(quantity, gear.high);
          } else {
            // The high end repeats the low one, so readers can use it without testing `range`.
            gear.highRatio = gear.lowRatio;
            gear.high = gear.low;
            gear.highText = gear.lowText;
          }
          gears.push_back(std::move(gear));
        }
      }
    }
  }
  return gears;
}

namespace {

// The ratio's decimal text with the fewest places (2 to 9) whose value, rounded
// half up, still lies below `limit`; truncated at 9 places if none does. So a
// value just below the limit never reads as the limit itself.
std::string BelowLimitText(const ExactRatio& ratio, const ExactRatio& limit) {
  constexpr int kLeastPlaces = 2;
  constexpr int kMostPlaces = 9;
  // 128 bits leave room for the products with a scale of up to 10^9.
  const __int128 n = ratio.numerator;
  const __int128 d = ratio.denominator;
  __int128 units = 0;
  int places = kLeastPlaces;
  for (; places <= kMostPlaces; ++places) {
    const __int128 scale = PowerOfTen(places);
    // Adding half the divisor rounds half up in whole numbers. For 55/29 = 1.8966 and limit 1.9,
    // two places give 190, which is not below the limit; three give 1897, hence "1.897".
    units = (2 * n * scale + d) / (2 * d);
    if (units * limit.denominator < static_cast<__int128>(limit.numerator) * scale) break;
  }
  // Truncation never raises the value, so a ratio below the limit stays below it.
  if (places > kMostPlaces) {
    places = kMostPlaces;
    units = n * PowerOfTen(places) / d;
  }
  const std::int64_t scale = PowerOfTen(places);
  std::string fraction = std::to_string(static_cast<std::int64_t>(units % scale));
  // Restores the leading zeros that a number loses: 205 at two places must read "2.05", not "2.5".
  fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
  return std::to_string(static_cast<std::int64_t>(units / scale)) + "." + fraction;
}

}  // namespace

std::optional<std::string> HubLimitWarning(const DriveSetup& setup) {
  if (!setup.hub || !setup.hub->minimumDriveRatio) return std::nullopt;
  if (setup.chainrings.empty() || setup.sprockets.empty()) return std::nullopt;
  // Smallest chainring and largest sprocket give the lowest ratio, so this one pair decides for
  // all.
  const std::int32_t chainring =
      *std::min_element(setup.chainrings.begin(), setup.chainrings.end());
  const std::int32_t sprocket = *std::max_element(setup.sprockets.begin(), setup.sprockets.end());
  if (chainring <= 0 || sprocket <= 0) return std::nullopt;
  const ExactRatio* slowest = nullptr;
  if (setup.gearbox && !setup.gearbox->ratios.empty()) {
    // The minimum is searched for, so the check does not depend on the order of the gearbox's
    // ratios.
    slowest =
        &*std::min_element(setup.gearbox->ratios.begin(), setup.gearbox->ratios.end(),
                           [](const ExactRatio& a, const ExactRatio& b) { return Below(a, b); });
  }
  // The hub's ratio is left out because the limit applies to what enters the hub.
  const ExactRatio lowest = DriveRatio(chainring, sprocket, slowest, nullptr);
  const ExactRatio& limit = *setup.hub->minimumDriveRatio;
  // Compared as exact fractions, and a ratio equal to the limit passes: 38 / 20 against 1.9 gives
  // no warning.
  if (!Below(lowest, limit)) return std::nullopt;
  std::string into = std::to_string(chainring);
  if (slowest != nullptr) into += " × " + FormatRatio(*slowest);
  into += " / " + std::to_string(sprocket);
  std::string warning = std::string(kHubWord) + " " + Quoted(setup.hub->name) +
                        ": die kleinste Übersetzung in die Nabe, " + into + " = " +
                        BelowLimitText(lowest, limit) + ", liegt unter der kleinsten erlaubten " +
                        FormatRatio(limit);
  if (!setup.hub->minimumSource.empty()) {
    warning += " (" + Cp1252ToUtf8(setup.hub->minimumSource) + ")";
  }
  return warning + ".";
}

}  // namespace zapfel

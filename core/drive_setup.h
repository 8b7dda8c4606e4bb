// A drivetrain set-up beyond the main window's 4 chainrings × 9 sprockets:
// 1 to 4 chainrings, 1 to 15 sprockets, optionally an internal hub behind the
// sprockets and a gearbox at the crank, each a named list of exact ratios, a
// wheel given in one of four ways, cadence and crank length; the gears of such
// a set-up in five quantities, computed in the program's extended arithmetic.
//
// Every gear's drive ratio (wheel turns per crank turn) is one exact fraction
//
//   chainring × gearbox ratio × hub ratio / sprocket,
//
// formed with exact whole-number products and reduced, then divided ONCE in
// extended precision and kept as a Real48. Without hub and gearbox that is
// Quotient(Whole(chainring), Whole(sprocket)), the main window's ratio, bit
// for bit; development and speed go on from the kept ratio exactly as the
// main window's (GearValuesOfRatio in gear_math.h), so a set-up converted from
// the main window's data set shows the main window's values and digits.
//
// Texts of the set-up (its name, a unit's name, a limit's source) are data
// texts: Windows-1252 bytes like the data set's description. Messages and the
// quantities' names are UTF-8, like every message of the program. Numbers in
// texts are written with a decimal point, as the main window writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exact_ratio.h"
#include "core/gear_data_set.h"
#include "core/number_forms.h"
#include "core/quantities.h"
#include "core/setup_check.h"
#include "core/wheel.h"

namespace zapfel {

// ---------------------------------------------------------------------------
// Internal gear units: a hub behind the sprockets or a gearbox at the crank

// The most ratios a unit may hold (the widest unit known, Pinion's 18-speed).
inline constexpr int kMaxUnitRatios = 18;

struct GearUnit {
  std::string name;  // Windows-1252
  // Output turns per input turn, lowest first, strictly ascending. A stepless
  // unit holds exactly two: the ends of its range.
  std::vector<ExactRatio> ratios;
  bool stepless = false;
  // A hub's least ratio of chainring to sprocket (its maker's torque rule),
  // and where the rule comes from (Windows-1252); none for most units.
  std::optional<ExactRatio> minimumDriveRatio;
  std::string minimumSource;

  friend bool operator==(const GearUnit&, const GearUnit&) = default;
};

// A unit with gears to count: one that is not stepless and has ratios.
bool SteppedUnit(const std::optional<GearUnit>& unit);

// The gears a unit adds to each gear of the rest of the drive: a stepped
// unit's ratios; 1 for a stepless unit (one range) and without a unit.
std::size_t UnitGearCount(const std::optional<GearUnit>& unit);

// ---------------------------------------------------------------------------
// The set-up

inline constexpr int kMaxSetupChainrings = 4;
// Sprockets too lie below kTeethBound (gear_data_set.h): no cassette comes
// near it, and it keeps every product of a gear's fraction within 63 bits.
inline constexpr int kMaxSetupSprockets = 15;
inline constexpr std::int32_t kDefaultCrankLength = 170;  // mm
inline constexpr std::int32_t kMinCrankLength = 100;
inline constexpr std::int32_t kMaxCrankLength = 250;

struct DriveSetup {
  std::string name;                      // Windows-1252
  std::vector<std::int32_t> chainrings;  // largest first
  std::vector<std::int32_t> sprockets;   // smallest first
  std::optional<GearUnit> hub;           // an internal hub behind the sprockets
  std::optional<GearUnit> gearbox;       // a gearbox at the crank
  Wheel wheel = WheelFromRadius(kDefaultWheelRadius);
  std::int32_t cadence = kDefaultCadence;          // crank turns per minute
  std::int32_t crankLength = kDefaultCrankLength;  // mm

  friend bool operator==(const DriveSetup&, const DriveSetup&) = default;
};

// The main window's data set as a set-up: its description as the name, the
// chainrings and sprockets up to their counts, radius, circumference and
// cadence as they are; `typed` says which of radius and circumference the
// window's wheel-size field holds (a loaded file always gives the radius).
DriveSetup SetupFromDataSet(const GearDataSet& data, WheelSizeKind typed = WheelSizeKind::Radius);

// The other way: the main window's data set after loading a file of the
// set-up, which it holds whole when the set-up has at most 9 sprockets and
// nothing but chainrings, sprockets, a wheel by its radius and a cadence:
// the set-up's name, radius with its circumference, cadence and tooth lists
// (the first 4 chainrings and 9 sprockets of larger ones).
GearDataSet WindowDataSet(const DriveSetup& setup);

// ---------------------------------------------------------------------------
// Quantities

// The value of a quantity for a drive ratio on a wheel, kept as a Real48;
// each step one extended operation, in this order:
//   ratio        ToReal48(Quotient(numerator, denominator)), the kept ratio
//   development, speed
//                GearValuesOfRatio (gear_math.h) with the wheel's
//                circumference and the cadence, as the main window
//   gear inches  ToReal48(Quotient(Product(kept ratio, 5 Dn), 127 Dd))
//                for the exact diameter Dn / Dd in mm (25.4 mm = 127/5 mm)
//   gain ratio   ToReal48(Quotient(Product(kept ratio, Dn), 2 Dd crank)),
//                i.e. kept ratio × wheel radius / crank length
// The whole numbers 5 Dn, 127 Dd and 2 Dd crank are formed exactly. Raises
// the arithmetic faults (ArithmeticError), also (overflow) when one of those
// leaves 63 bits.
Real48 QuantityOfRatio(const ExactRatio& driveRatio, Quantity quantity, const Wheel& wheel,
                       std::int32_t cadence, std::int32_t crankLength);

// The digits of a value without padding, with the quantity's places
// (kQuantities): ratio, development and speed as the main window's result
// cells write them ("9.12", "35.1"), gear inches with one place ("68.4"),
// gain ratio with two ("5.41").
std::string QuantityText(Quantity quantity, const Real48& value);

// ---------------------------------------------------------------------------
// The gears of a set-up

struct SetupGear {
  int chainring = 0;    // 1 .. chainrings, 1 the largest
  int gearboxGear = 0;  // 1 .. the gearbox's ratios; 0 without gearbox
  int sprocket = 0;     // 1 .. sprockets, 1 the smallest
  int hubGear = 0;      // 1 .. the hub's ratios; 0 without hub
  std::int32_t chainringTeeth = 0;
  std::int32_t sprocketTeeth = 0;
  // A stepless unit makes each gear a range from `low` to `high` with no
  // steps inside; its gear number is then 1. Otherwise high equals low.
  bool range = false;
  ExactRatio lowRatio;  // the exact drive ratios of the ends
  ExactRatio highRatio;
  Real48 low;  // the kept value of the quantity
  Real48 high;
  std::string lowText;  // QuantityText of it
  std::string highText;
};

// The drive ratio of chainring × gearbox ratio × hub ratio / sprocket, exact
// and reduced; a missing unit counts as 1. Throws ArithmeticError (overflow)
// when a product leaves 63 bits, (division by zero) for a zero sprocket.
ExactRatio DriveRatio(std::int32_t chainring, std::int32_t sprocket, const ExactRatio* gearboxRatio,
                      const ExactRatio* hubRatio);

// Every gear in the order chainring, gearbox gear, hub gear, sprocket (the
// sprockets innermost, as in a row of the main window's table), with the
// kept values and texts of the quantity. Raises the arithmetic faults.
std::vector<SetupGear> ComputeSetupGears(const DriveSetup& setup, Quantity quantity);

// The warning when the set-up's hub has a least drive ratio and the lowest
// ratio into it, smallest chainring × the gearbox's lowest ratio / largest
// sprocket, lies below it (compared exactly; a gearbox that slows the chain
// raises the torque on the hub just as a small chainring does). German,
// UTF-8, naming the hub, both ratios and the rule's source. Never blocks
// anything; nothing when there is no such hub or no problem.
std::optional<std::string> HubLimitWarning(const DriveSetup& setup);

}  // namespace zapfel

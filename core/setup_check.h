// What is wrong with a set-up: the one checker that the editor's form, the
// set-up file and the overview hold a set-up to. Each limit it checks is
// named once (drive_setup.h, wheel.h, exact_ratio.h, gear_data_set.h).
#pragma once

#include <string>
#include <vector>

namespace zapfel {

struct DriveSetup;
struct GearUnit;

// Where a problem of a set-up lies.
enum class SetupPart { Chainrings, Sprockets, Hub, Gearbox, Wheel, Cadence, CrankLength };

struct SetupProblem {
  SetupPart part = SetupPart::Chainrings;
  int entry = 0;        // the chainring, sprocket or ratio counted from 1; 0 for the whole part
  std::string message;  // German, UTF-8: what is wrong and where
};

// What is wrong with a set-up, in the order of the parts; empty when nothing.
// Checks: 1 .. 4 chainrings, each above 0 and below kTeethBound, descending;
// 1 .. 15 sprockets, each above 0 and below kTeethBound, ascending; each unit
// as CheckGearUnit; the wheel: a tyre of the list, an ETRTO size of
// kMinEtrtoSize .. kMaxEtrtoSize each, a circumference above 0 (none is no
// wheel) and then in kMinWheelCircumference .. kMaxWheelCircumference, a
// radius typed in kMinWheelRadius .. kMaxWheelRadius; the cadence
// kMinCadence .. kMaxCadence; the crank length kMinCrankLength ..
// kMaxCrankLength.
std::vector<SetupProblem> CheckSetup(const DriveSetup& setup);

// What is wrong with a unit: no name, no ratios, more than kMaxUnitRatios, a
// ratio of 0 or with a term above kMaxRatioTerm, ratios not strictly
// ascending, a stepless unit without exactly two. `part` is Hub or Gearbox.
std::vector<SetupProblem> CheckGearUnit(const GearUnit& unit, SetupPart part);

// The name of a unit's kind in texts: kHubWord or kGearboxWord.
std::string UnitWord(SetupPart part);

}  // namespace zapfel

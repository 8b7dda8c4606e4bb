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

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/gear_data_set.h"
#include "core/number_forms.h"

namespace zapfel {

// ---------------------------------------------------------------------------
// Exact ratios

// A ratio of two whole numbers, reduced: denominator >= 1, the sign in the
// numerator, no common factor. A decimal is its exact fraction: 0.527 is
// 527/1000. Ratios read from texts are never negative.
struct ExactRatio {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;

  friend bool operator==(const ExactRatio&, const ExactRatio&) = default;
};

// The largest numerator and denominator of a ratio a set-up may hold (after
// reducing). With teeth below 1000 no product of a gear's fraction can then
// leave 63 bits.
inline constexpr std::int64_t kMaxRatioTerm = 999999;

// numerator / denominator, reduced. Throws ArithmeticError (division by zero)
// for a zero denominator.
ExactRatio MakeRatio(std::int64_t numerator, std::int64_t denominator);

// A ratio typed or stored as text: a whole number ("1"), a decimal with a
// point or a comma ("0.527", "2,5", exactly 527/1000 and 5/2), or a fraction
// of two whole numbers ("15/22"). Blanks around the text are allowed, nothing
// else. Nothing for any other text, a zero denominator or a term above
// kMaxRatioTerm once reduced.
std::optional<ExactRatio> ParseRatio(std::string_view text);

// The text ParseRatio reads back to the same ratio: a whole number ("1"), a
// decimal with a point when the fraction ends as one in at most six places
// ("0.527", "2.5"), the fraction otherwise ("15/22").
std::string FormatRatio(const ExactRatio& ratio);

// Ratios separated by blanks ("15/22 24/31 1"); nothing when one of them is
// not a ratio or there is none.
std::optional<std::vector<ExactRatio>> ParseRatioList(std::string_view text);

// The list as text, FormatRatio's texts separated by one blank.
std::string FormatRatioList(const std::vector<ExactRatio>& ratios);

// Tooth counts separated by "-", blanks or both ("11-12-13", "50 34");
// nothing when a count is not a whole number of digits, or there is none. The
// order is not checked here (CheckSetup does).
std::optional<std::vector<std::int32_t>> ParseTeethList(std::string_view text);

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

// ---------------------------------------------------------------------------
// The wheel

// How the wheel was given.
enum class WheelGiven {
  Radius,         // a radius in mm, as the main window's radius field
  Tire,           // one of the main window's tyres (kTireList)
  Etrto,          // an ETRTO size: tyre width and bead seat diameter in mm
  Circumference,  // a circumference in mm, typed
};

// The wheel with the sizes the computation uses. Build it with the functions
// below; each fills in the sizes derived from what was given.
//
//   given          radius (whole mm)          circumference (whole mm)          diameter (exact)
//   Radius         r                          CircumferenceFromRadius(r)        2 r
//   Tire           RadiusFromTireText(text)   CircumferenceFromRadius(radius)   2 radius
//   Etrto          RoundHalfEven(D × 0.5)     RoundHalfEven(D × 3.1415926)      D = bead + 2 width
//   Circumference  RadiusFromCircumference(C) C                                 C / 3.1415926
//
// Radius and tyre are the main window's wheel; the ETRTO size keeps its exact
// diameter (an odd one is not rounded to a whole radius first), and
// 3.1415926 is half the program's factor 6.2831852, so an even D gives the
// circumference of the radius D / 2. Development and speed use the
// circumference, gear inches and gain ratio the exact diameter.
struct Wheel {
  WheelGiven given = WheelGiven::Radius;
  std::int32_t radius = 0;         // mm
  std::int32_t circumference = 0;  // mm
  int tire = -1;                   // Tire: the index into kTireList
  std::int32_t etrtoWidth = 0;     // Etrto: tyre width, mm
  std::int32_t etrtoBead = 0;      // Etrto: bead seat diameter, mm

  friend bool operator==(const Wheel&, const Wheel&) = default;
};

Wheel WheelFromRadius(std::int32_t radius);
// index 0 .. kTireCount - 1 (std::out_of_range otherwise).
Wheel WheelFromTire(int index);
Wheel WheelFromEtrto(std::int32_t width, std::int32_t bead);
Wheel WheelFromCircumference(std::int32_t circumference);

// The wheel's diameter in mm, exactly (see Wheel).
ExactRatio WheelDiameter(const Wheel& wheel);

// An ETRTO size as written on the tyre: width, "-", bead seat diameter
// ("37-622"), each 1 .. 999; nothing for any other text.
struct EtrtoSize {
  std::int32_t width = 0;
  std::int32_t bead = 0;
};
std::optional<EtrtoSize> ParseEtrto(std::string_view text);
std::string FormatEtrto(std::int32_t width, std::int32_t bead);

// ---------------------------------------------------------------------------
// The set-up

inline constexpr int kMaxSetupChainrings = 4;
inline constexpr int kMaxSetupSprockets = 15;
// Teeth lie below this: the main window's bound for its first chainring,
// here for sprockets too (no cassette comes near it, and it keeps every
// product of a gear's fraction within 63 bits).
inline constexpr std::int32_t kSetupTeethBound = 1000;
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

// Where a problem of a set-up lies.
enum class SetupPart { Chainrings, Sprockets, Hub, Gearbox, Wheel, Cadence, CrankLength };

struct SetupProblem {
  SetupPart part = SetupPart::Chainrings;
  int entry = 0;        // the chainring, sprocket or ratio counted from 1; 0 for the whole part
  std::string message;  // German, UTF-8: what is wrong and where
};

// What is wrong with a set-up, in the order of the parts; empty when nothing.
// Checks: 1 .. 4 chainrings, each above 0 and below 1000, descending; 1 .. 15
// sprockets, each above 0 and below 1000, ascending; each unit as
// CheckGearUnit; a wheel circumference above 0; the cadence kMinCadence ..
// kMaxCadence; the crank length kMinCrankLength .. kMaxCrankLength.
std::vector<SetupProblem> CheckSetup(const DriveSetup& setup);

// What is wrong with a unit: no name, no ratios, more than kMaxUnitRatios, a
// ratio of 0 or with a term above kMaxRatioTerm, ratios not strictly
// ascending, a stepless unit without exactly two. `part` is Hub or Gearbox.
std::vector<SetupProblem> CheckGearUnit(const GearUnit& unit, SetupPart part);

// ---------------------------------------------------------------------------
// Quantities

enum class Quantity { Ratio, Development, Speed, GearInches, GainRatio };

struct QuantityEntry {
  Quantity quantity;
  const char* name;  // heading, UTF-8 ("Entfaltung in m")
  const char* word;  // the command line's word ("entfaltung")
  // The main window's display mode of it; None for the two it does not show.
  DisplayMode displayMode;
};

// The one table of the quantities' names and words.
inline constexpr std::array<QuantityEntry, 5> kQuantities = {{
    {Quantity::Ratio, "Übersetzung", "übersetzung", DisplayMode::Ratio},
    {Quantity::Development, "Entfaltung in m", "entfaltung", DisplayMode::Development},
    {Quantity::Speed, "Tempo in km/h", "tempo", DisplayMode::Speed},
    {Quantity::GearInches, "Zoll", "zoll", DisplayMode::None},
    {Quantity::GainRatio, "Gain Ratio", "gainratio", DisplayMode::None},
}};

const QuantityEntry& QuantityInfo(Quantity quantity);
// The quantity of a command-line word, exactly as the table writes it.
std::optional<Quantity> QuantityOfWord(std::string_view word);
// The quantity the main window shows in `mode`; nothing for None.
std::optional<Quantity> QuantityOf(DisplayMode mode);

// Places after the point of the two quantities the main window does not show;
// the other three take the main window's (GearCellText).
inline constexpr int kGearInchDecimals = 1;
inline constexpr int kGainRatioDecimals = 2;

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

// The digits of a value without padding: ratio, development and speed as the
// main window's result cells write them ("9.12", "35.1"), gear inches with
// one place ("68.4"), gain ratio with two ("5.41").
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

// numerator / denominator, both exact extended values, divided once in the
// extended arithmetic: the value every quantity of a drive ratio starts from
// (for chainring / sprocket the main window's Quotient(Whole(c), Whole(s))).
Extended RatioValue(const ExactRatio& ratio);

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

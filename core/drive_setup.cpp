// The drivetrain set-up: exact ratios, units, wheel, checks and gears.
#include "core/drive_setup.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1252.h"
#include "core/errors.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"

namespace zapfel {

namespace {

// 3.1415926, half the program's factor 6.2831852 (both the nearest extended
// values, so the one is exactly half the other), and 0.5.
constexpr Extended kHalfCircumferenceFactor = Decimal(31415926, 7);
constexpr Extended kHalf = Decimal(5, 1);
// 3.1415926 as a fraction, for the exact diameter of a typed circumference.
constexpr std::int64_t kPiNumerator = 31415926;
constexpr std::int64_t kPiDenominator = 10000000;

// Millimetres per inch as a fraction: 25.4 = 127 / 5.
constexpr std::int64_t kInchNumerator = 127;
constexpr std::int64_t kInchDenominator = 5;

// A decimal is written with at most this many places (FormatRatio).
constexpr int kMostDecimalPlaces = 6;
// Digits read for one term of a ratio; more cannot be a term of a set-up,
// and 18 digits cannot overflow while they are read.
constexpr std::size_t kMostTermDigits = 18;

[[noreturn]] void Overflow() { throw ArithmeticError(kOverflowMessage); }

std::int64_t CheckedProduct(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) Overflow();
  return product;
}

// n as an extended value, exactly: every 64-bit whole number fits the 64-bit
// significand.
Extended ExactWhole(std::int64_t n) {
  if (n == 0) return Whole(0);
  const bool negative = n < 0;
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
  const int shift = std::countl_zero(magnitude);
  constexpr int kBias = 16383;
  return FromFields(magnitude << shift, kBias + 63 - shift, negative);
}

// a × b for reduced ratios, reduced: cross-cancelled before multiplying.
ExactRatio Times(const ExactRatio& a, const ExactRatio& b) {
  const std::int64_t g1 = std::gcd(a.numerator, b.denominator);
  const std::int64_t g2 = std::gcd(b.numerator, a.denominator);
  ExactRatio product;
  product.numerator = CheckedProduct(a.numerator / g1, b.numerator / g2);
  product.denominator = CheckedProduct(a.denominator / g2, b.denominator / g1);
  return product;
}

// a < b, exactly (denominators are positive).
bool Below(const ExactRatio& a, const ExactRatio& b) {
  return static_cast<__int128>(a.numerator) * b.denominator <
         static_cast<__int128>(b.numerator) * a.denominator;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The digits at the start of `text` as a number, and how many there were
// (0 when none, or more than `most`).
struct Digits {
  std::int64_t value = 0;
  std::size_t count = 0;
};
Digits ReadDigits(std::string_view text, std::size_t most) {
  Digits digits;
  while (digits.count < text.size() && IsDigit(text[digits.count])) {
    if (digits.count == most) return {};
    digits.value = digits.value * 10 + (text[digits.count] - '0');
    ++digits.count;
  }
  return digits;
}

std::int64_t PowerOfTen(int places) {
  std::int64_t power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  return power;
}

// Windows-1252 text inside a UTF-8 message, in German quotes.
std::string Quoted(std::string_view name) { return "„" + Cp1252ToUtf8(name) + "“"; }

std::string WholeText(std::int64_t n) {
  return n < 0 ? "-" + std::to_string(-static_cast<std::uint64_t>(n)) : std::to_string(n);
}

// The wheel's diameter in mm as an exact fraction.
ExactRatio Diameter(const Wheel& wheel) {
  switch (wheel.given) {
    case WheelGiven::Etrto:
      return MakeRatio(std::int64_t{wheel.etrtoBead} + 2 * std::int64_t{wheel.etrtoWidth}, 1);
    case WheelGiven::Circumference:
      return MakeRatio(CheckedProduct(wheel.circumference, kPiDenominator), kPiNumerator);
    case WheelGiven::Radius:
    case WheelGiven::Tire:
      break;
  }
  return MakeRatio(2 * std::int64_t{wheel.radius}, 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Exact ratios

ExactRatio MakeRatio(std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) throw ArithmeticError(kDivisionByZeroMessage);
  if (denominator < 0) {
    numerator = CheckedProduct(numerator, -1);
    denominator = CheckedProduct(denominator, -1);
  }
  const std::int64_t divisor = std::gcd(numerator, denominator);
  return {numerator / divisor, denominator / divisor};
}

std::optional<ExactRatio> ParseRatio(std::string_view text) {
  text = WithoutBlanks(text);
  const Digits whole = ReadDigits(text, kMostTermDigits);
  if (whole.count == 0) return std::nullopt;
  text.remove_prefix(whole.count);
  ExactRatio ratio;
  if (text.empty()) {
    ratio = {whole.value, 1};
  } else if (text.front() == '/') {
    const Digits below = ReadDigits(text.substr(1), kMostTermDigits);
    if (below.count == 0 || below.count + 1 != text.size() || below.value == 0) {
      return std::nullopt;
    }
    ratio = MakeRatio(whole.value, below.value);
  } else if (text.front() == '.' || text.front() == ',') {
    const std::size_t most = kMostTermDigits - whole.count;
    const Digits places = ReadDigits(text.substr(1), most);
    if (places.count == 0 || places.count + 1 != text.size()) return std::nullopt;
    const std::int64_t scale = PowerOfTen(static_cast<int>(places.count));
    ratio = MakeRatio(whole.value * scale + places.value, scale);
  } else {
    return std::nullopt;
  }
  if (ratio.numerator > kMaxRatioTerm || ratio.denominator > kMaxRatioTerm) return std::nullopt;
  return ratio;
}

std::string FormatRatio(const ExactRatio& ratio) {
  if (ratio.denominator == 1) return WholeText(ratio.numerator);
  for (int places = 1; places <= kMostDecimalPlaces; ++places) {
    const std::int64_t scale = PowerOfTen(places);
    if (scale % ratio.denominator != 0) continue;
    std::int64_t units = 0;
    if (__builtin_mul_overflow(ratio.numerator, scale / ratio.denominator, &units)) break;
    const std::uint64_t magnitude =
        units < 0 ? -static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(scale));
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    return (units < 0 ? "-" : "") + std::to_string(magnitude / static_cast<std::uint64_t>(scale)) +
           "." + fraction;
  }
  return WholeText(ratio.numerator) + "/" + WholeText(ratio.denominator);
}

std::optional<std::vector<ExactRatio>> ParseRatioList(std::string_view text) {
  std::vector<ExactRatio> ratios;
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at == text.size()) break;
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::optional<ExactRatio> ratio = ParseRatio(text.substr(at, end - at));
    if (!ratio) return std::nullopt;
    ratios.push_back(*ratio);
    at = end;
  }
  if (ratios.empty()) return std::nullopt;
  return ratios;
}

std::string FormatRatioList(const std::vector<ExactRatio>& ratios) {
  std::string text;
  for (const ExactRatio& ratio : ratios) {
    if (!text.empty()) text += ' ';
    text += FormatRatio(ratio);
  }
  return text;
}

std::optional<std::vector<std::int32_t>> ParseTeethList(std::string_view text) {
  // Counts of at most 9 digits fit 32 bits.
  constexpr std::size_t kMostDigits = 9;
  std::vector<std::int32_t> teeth;
  text = WithoutBlanks(text);
  while (!text.empty()) {
    const Digits count = ReadDigits(text, kMostDigits);
    if (count.count == 0) return std::nullopt;
    teeth.push_back(static_cast<std::int32_t>(count.value));
    text = WithoutBlanks(text.substr(count.count));
    if (!text.empty() && text.front() == '-') {
      text = WithoutBlanks(text.substr(1));
      if (text.empty()) return std::nullopt;  // a dash must be followed by a count
    }
  }
  if (teeth.empty()) return std::nullopt;
  return teeth;
}

// ---------------------------------------------------------------------------
// The wheel

Wheel WheelFromRadius(std::int32_t radius) {
  Wheel wheel;
  wheel.given = WheelGiven::Radius;
  wheel.radius = radius;
  wheel.circumference = CircumferenceFromRadius(radius);
  return wheel;
}

Wheel WheelFromTire(int index) {
  Wheel wheel = WheelFromRadius(RadiusFromTireText(kTireList.at(static_cast<std::size_t>(index))));
  wheel.given = WheelGiven::Tire;
  wheel.tire = index;
  return wheel;
}

Wheel WheelFromEtrto(std::int32_t width, std::int32_t bead) {
  Wheel wheel;
  wheel.given = WheelGiven::Etrto;
  wheel.etrtoWidth = width;
  wheel.etrtoBead = bead;
  const Extended diameter = ExactWhole(std::int64_t{bead} + 2 * std::int64_t{width});
  wheel.radius = RoundHalfEven(Product(diameter, kHalf));
  wheel.circumference = RoundHalfEven(Product(diameter, kHalfCircumferenceFactor));
  return wheel;
}

Wheel WheelFromCircumference(std::int32_t circumference) {
  Wheel wheel;
  wheel.given = WheelGiven::Circumference;
  wheel.circumference = circumference;
  wheel.radius = RadiusFromCircumference(circumference);
  return wheel;
}

ExactRatio WheelDiameter(const Wheel& wheel) { return Diameter(wheel); }

std::optional<EtrtoSize> ParseEtrto(std::string_view text) {
  constexpr std::size_t kMostDigits = 3;
  text = WithoutBlanks(text);
  const Digits width = ReadDigits(text, kMostDigits);
  if (width.count == 0 || width.count == text.size() || text[width.count] != '-') {
    return std::nullopt;
  }
  text.remove_prefix(width.count + 1);
  const Digits bead = ReadDigits(text, kMostDigits);
  if (bead.count == 0 || bead.count != text.size()) return std::nullopt;
  if (width.value == 0 || bead.value == 0) return std::nullopt;
  return EtrtoSize{static_cast<std::int32_t>(width.value), static_cast<std::int32_t>(bead.value)};
}

std::string FormatEtrto(std::int32_t width, std::int32_t bead) {
  return WholeText(width) + "-" + WholeText(bead);
}

// ---------------------------------------------------------------------------
// The set-up

DriveSetup SetupFromDataSet(const GearDataSet& data, WheelSizeKind typed) {
  DriveSetup setup;
  setup.name = data.Description;
  const int chainrings = std::clamp(data.ChainringCount, 0, kMaxChainrings);
  const int sprockets = std::clamp(data.SprocketCount, 0, kMaxSprockets);
  setup.chainrings.assign(data.Chainrings.begin(), data.Chainrings.begin() + chainrings);
  setup.sprockets.assign(data.Sprockets.begin(), data.Sprockets.begin() + sprockets);
  // Both sizes as the data set holds them, whichever was typed.
  setup.wheel = Wheel{};
  setup.wheel.given =
      typed == WheelSizeKind::Radius ? WheelGiven::Radius : WheelGiven::Circumference;
  setup.wheel.radius = data.WheelRadius;
  setup.wheel.circumference = data.WheelCircumference;
  setup.cadence = data.Cadence;
  return setup;
}

GearDataSet WindowDataSet(const DriveSetup& setup) {
  GearDataSet data;
  data.Description = setup.name;
  data.WheelRadius = setup.wheel.radius;
  data.WheelCircumference = setup.wheel.circumference;
  data.Cadence = setup.cadence;
  const auto chainrings = std::min<std::size_t>(setup.chainrings.size(), kMaxChainrings);
  const auto sprockets = std::min<std::size_t>(setup.sprockets.size(), kMaxSprockets);
  std::copy_n(setup.chainrings.begin(), chainrings, data.Chainrings.begin());
  std::copy_n(setup.sprockets.begin(), sprockets, data.Sprockets.begin());
  data.ChainringCount = static_cast<std::int32_t>(chainrings);
  data.SprocketCount = static_cast<std::int32_t>(sprockets);
  return data;
}

namespace {

// The teeth of one list: the count, each entry's range, the order.
void CheckTeeth(const std::vector<std::int32_t>& teeth, bool descending,
                std::vector<SetupProblem>& problems) {
  const SetupPart part = descending ? SetupPart::Chainrings : SetupPart::Sprockets;
  const std::string one = descending ? "Kettenblatt" : "Zapfel";
  const std::string many = descending ? "Kettenblätter" : "Zapfel";
  const int most = descending ? kMaxSetupChainrings : kMaxSetupSprockets;
  if (teeth.empty()) {
    problems.push_back({part, 0, "Keine " + many + " angegeben."});
    return;
  }
  if (static_cast<int>(teeth.size()) > most) {
    problems.push_back({part, most + 1,
                        std::to_string(teeth.size()) + " " + many + " angegeben, höchstens " +
                            std::to_string(most) + " sind möglich."});
  }
  for (std::size_t k = 0; k < teeth.size(); ++k) {
    const int entry = static_cast<int>(k) + 1;
    const std::string where = one + " " + std::to_string(entry);
    if (teeth[k] <= 0 || teeth[k] >= kSetupTeethBound) {
      problems.push_back({part, entry,
                          where + ": " + WholeText(teeth[k]) + " Zähne; möglich sind 1 bis " +
                              std::to_string(kSetupTeethBound - 1) + "."});
      continue;
    }
    if (k == 0 || teeth[k - 1] <= 0 || teeth[k - 1] >= kSetupTeethBound) continue;
    const bool inOrder = descending ? teeth[k] < teeth[k - 1] : teeth[k] > teeth[k - 1];
    if (!inOrder) {
      problems.push_back({part, entry,
                          where + " (" + WholeText(teeth[k]) + " Zähne) muss " +
                              (descending ? "weniger" : "mehr") + " Zähne haben als " + one + " " +
                              std::to_string(entry - 1) + " (" + WholeText(teeth[k - 1]) +
                              " Zähne): die " + many +
                              (descending ? " stehen absteigend, das größte zuerst."
                                          : " stehen aufsteigend, der kleinste zuerst.")});
    }
  }
}

}  // namespace

std::vector<SetupProblem> CheckGearUnit(const GearUnit& unit, SetupPart part) {
  std::vector<SetupProblem> problems;
  const std::string kind = part == SetupPart::Hub ? "Nabe" : "Getriebe";
  if (unit.name.empty()) {
    problems.push_back({part, 0, kind + " ohne Namen."});
  }
  const std::string what = kind + (unit.name.empty() ? "" : " " + Quoted(unit.name));
  const int count = static_cast<int>(unit.ratios.size());
  if (count == 0) {
    problems.push_back({part, 0, what + ": keine Übersetzungen angegeben."});
  } else if (unit.stepless && count != 2) {
    problems.push_back({part, 0,
                        what +
                            " ist stufenlos und braucht genau zwei Übersetzungen, die Enden "
                            "ihres Bereichs; angegeben sind " +
                            std::to_string(count) + "."});
  } else if (count > kMaxUnitRatios) {
    problems.push_back({part, kMaxUnitRatios + 1,
                        what + ": " + std::to_string(count) + " Übersetzungen, höchstens " +
                            std::to_string(kMaxUnitRatios) + " sind möglich."});
  }
  const auto valid = [](const ExactRatio& r) {
    return r.numerator > 0 && r.numerator <= kMaxRatioTerm && r.denominator <= kMaxRatioTerm;
  };
  for (int k = 0; k < count; ++k) {
    const ExactRatio& ratio = unit.ratios[static_cast<std::size_t>(k)];
    const std::string where = what + ", " + (unit.stepless ? "Ende " : "Gang ") +
                              std::to_string(k + 1) + ": Übersetzung " + FormatRatio(ratio);
    if (ratio.numerator <= 0) {
      problems.push_back({part, k + 1, where + "; sie muss über 0 liegen."});
      continue;
    }
    if (!valid(ratio)) {
      problems.push_back({part, k + 1,
                          where + "; Zähler und Nenner dürfen höchstens " +
                              std::to_string(kMaxRatioTerm) + " sein."});
      continue;
    }
    if (k == 0 || !valid(unit.ratios[static_cast<std::size_t>(k - 1)])) continue;
    const ExactRatio& before = unit.ratios[static_cast<std::size_t>(k - 1)];
    if (!Below(before, ratio)) {
      problems.push_back({part, k + 1,
                          where + " muss größer sein als die davor (" + FormatRatio(before) +
                              "): die Übersetzungen stehen aufsteigend, die kleinste zuerst."});
    }
  }
  if (unit.minimumDriveRatio &&
      !(unit.minimumDriveRatio->numerator > 0 && valid(*unit.minimumDriveRatio))) {
    problems.push_back({part, 0,
                        what + ": die kleinste erlaubte Übersetzung von Kettenblatt zu Zapfel " +
                            FormatRatio(*unit.minimumDriveRatio) +
                            " muss über 0 liegen, Zähler und Nenner höchstens " +
                            std::to_string(kMaxRatioTerm) + "."});
  }
  return problems;
}

std::vector<SetupProblem> CheckSetup(const DriveSetup& setup) {
  std::vector<SetupProblem> problems;
  CheckTeeth(setup.chainrings, true, problems);
  CheckTeeth(setup.sprockets, false, problems);
  for (const auto& [unit, part] :
       {std::pair{&setup.hub, SetupPart::Hub}, std::pair{&setup.gearbox, SetupPart::Gearbox}}) {
    if (!unit->has_value()) continue;
    std::vector<SetupProblem> found = CheckGearUnit(**unit, part);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  const Wheel& wheel = setup.wheel;
  if (wheel.given == WheelGiven::Tire && (wheel.tire < 0 || wheel.tire >= kTireCount)) {
    problems.push_back({SetupPart::Wheel, 0,
                        "Reifen " + std::to_string(wheel.tire + 1) +
                            " gibt es nicht; die Liste hat " + std::to_string(kTireCount) + "."});
  } else if (wheel.given == WheelGiven::Etrto && (wheel.etrtoWidth <= 0 || wheel.etrtoWidth > 999 ||
                                                  wheel.etrtoBead <= 0 || wheel.etrtoBead > 999)) {
    problems.push_back({SetupPart::Wheel, 0,
                        "ETRTO-Größe " + FormatEtrto(wheel.etrtoWidth, wheel.etrtoBead) +
                            ": Reifenbreite und Felgendurchmesser liegen je bei 1 bis 999 mm."});
  } else if (wheel.circumference <= 0) {
    problems.push_back(
        {SetupPart::Wheel, 0,
         "Radumfang " + WholeText(wheel.circumference) + " mm: er muss über 0 mm liegen."});
  }
  if (setup.cadence < kMinCadence || setup.cadence > kMaxCadence) {
    problems.push_back({SetupPart::Cadence, 0,
                        "Trittfrequenz " + WholeText(setup.cadence) + ": möglich sind " +
                            std::to_string(kMinCadence) + " bis " + std::to_string(kMaxCadence) +
                            "."});
  }
  if (setup.crankLength < kMinCrankLength || setup.crankLength > kMaxCrankLength) {
    problems.push_back({SetupPart::CrankLength, 0,
                        "Kurbellänge " + WholeText(setup.crankLength) + " mm: möglich sind " +
                            std::to_string(kMinCrankLength) + " bis " +
                            std::to_string(kMaxCrankLength) + " mm."});
  }
  return problems;
}

// ---------------------------------------------------------------------------
// Quantities

const QuantityEntry& QuantityInfo(Quantity quantity) {
  for (const QuantityEntry& entry : kQuantities) {
    if (entry.quantity == quantity) return entry;
  }
  return kQuantities.front();  // not reached: the table names every quantity
}

std::optional<Quantity> QuantityOfWord(std::string_view word) {
  for (const QuantityEntry& entry : kQuantities) {
    if (word == entry.word) return entry.quantity;
  }
  return std::nullopt;
}

std::optional<Quantity> QuantityOf(DisplayMode mode) {
  if (mode == DisplayMode::None) return std::nullopt;
  for (const QuantityEntry& entry : kQuantities) {
    if (entry.displayMode == mode) return entry.quantity;
  }
  return std::nullopt;
}

Real48 QuantityOfRatio(const ExactRatio& driveRatio, Quantity quantity, const Wheel& wheel,
                       std::int32_t cadence, std::int32_t crankLength) {
  const Extended ratio = RatioValue(driveRatio);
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
  const Extended kept = ToReal48(ratio).Value();
  const ExactRatio diameter = Diameter(wheel);
  if (quantity == Quantity::GearInches) {
    return ToReal48(
        Quotient(Product(kept, ExactWhole(CheckedProduct(kInchDenominator, diameter.numerator))),
                 ExactWhole(CheckedProduct(kInchNumerator, diameter.denominator))));
  }
  return ToReal48(
      Quotient(Product(kept, ExactWhole(diameter.numerator)),
               ExactWhole(CheckedProduct(CheckedProduct(2, diameter.denominator), crankLength))));
}

std::string QuantityText(Quantity quantity, const Real48& value) {
  std::string text;
  GearValues values;
  switch (quantity) {
    case Quantity::Ratio:
      values.Ratio = value;
      text = GearCellText(values, DisplayMode::Ratio);
      break;
    case Quantity::Development:
      values.Development = value;
      text = GearCellText(values, DisplayMode::Development);
      break;
    case Quantity::Speed:
      values.Speed = value;
      text = GearCellText(values, DisplayMode::Speed);
      break;
    case Quantity::GearInches:
      return FormatFixed(value.Value(), 0, kGearInchDecimals);
    case Quantity::GainRatio:
      return FormatFixed(value.Value(), 0, kGainRatioDecimals);
  }
  // The main window's cells pad on the left only.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

// ---------------------------------------------------------------------------
// The gears of a set-up

Extended RatioValue(const ExactRatio& ratio) {
  return Quotient(ExactWhole(ratio.numerator), ExactWhole(ratio.denominator));
}

ExactRatio DriveRatio(std::int32_t chainring, std::int32_t sprocket, const ExactRatio* gearboxRatio,
                      const ExactRatio* hubRatio) {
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
  const ExactRatio* high = nullptr;
};

std::vector<UnitGear> GearsOf(const std::optional<GearUnit>& unit) {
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

std::vector<SetupGear> ComputeSetupGears(const DriveSetup& setup, Quantity quantity) {
  const std::vector<UnitGear> gearboxGears = GearsOf(setup.gearbox);
  const std::vector<UnitGear> hubGears = GearsOf(setup.hub);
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
  const __int128 n = ratio.numerator;
  const __int128 d = ratio.denominator;
  __int128 units = 0;
  int places = kLeastPlaces;
  for (; places <= kMostPlaces; ++places) {
    const __int128 scale = PowerOfTen(places);
    units = (2 * n * scale + d) / (2 * d);
    if (units * limit.denominator < static_cast<__int128>(limit.numerator) * scale) break;
  }
  if (places > kMostPlaces) {
    places = kMostPlaces;
    units = n * PowerOfTen(places) / d;
  }
  const std::int64_t scale = PowerOfTen(places);
  std::string fraction = std::to_string(static_cast<std::int64_t>(units % scale));
  fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
  return std::to_string(static_cast<std::int64_t>(units / scale)) + "." + fraction;
}

}  // namespace

std::optional<std::string> HubLimitWarning(const DriveSetup& setup) {
  if (!setup.hub || !setup.hub->minimumDriveRatio) return std::nullopt;
  if (setup.chainrings.empty() || setup.sprockets.empty()) return std::nullopt;
  const std::int32_t chainring =
      *std::min_element(setup.chainrings.begin(), setup.chainrings.end());
  const std::int32_t sprocket = *std::max_element(setup.sprockets.begin(), setup.sprockets.end());
  if (chainring <= 0 || sprocket <= 0) return std::nullopt;
  const ExactRatio* slowest = nullptr;
  if (setup.gearbox && !setup.gearbox->ratios.empty()) {
    slowest =
        &*std::min_element(setup.gearbox->ratios.begin(), setup.gearbox->ratios.end(),
                           [](const ExactRatio& a, const ExactRatio& b) { return Below(a, b); });
  }
  const ExactRatio lowest = DriveRatio(chainring, sprocket, slowest, nullptr);
  const ExactRatio& limit = *setup.hub->minimumDriveRatio;
  if (!Below(lowest, limit)) return std::nullopt;
  std::string into = WholeText(chainring);
  if (slowest != nullptr) into += " × " + FormatRatio(*slowest);
  into += " / " + WholeText(sprocket);
  std::string warning = "Nabe " + Quoted(setup.hub->name) +
                        ": die kleinste Übersetzung in die Nabe, " + into + " = " +
                        BelowLimitText(lowest, limit) + ", liegt unter der kleinsten erlaubten " +
                        FormatRatio(limit);
  if (!setup.hub->minimumSource.empty()) {
    warning += " (" + Cp1252ToUtf8(setup.hub->minimumSource) + ")";
  }
  return warning + ".";
}

}  // namespace zapfel

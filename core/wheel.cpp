/*
 * Turns the four ways of giving a wheel into one Wheel and converts that wheel to and from its
 * set-up file text. The WheelFrom functions store a radius and a circumference in whole mm, and
 * `given` records which way was used; WheelDiameter and WheelText branch on it later.
 * ParseWheelText picks the builder by the first word of the text, using the same word constants
 * that WheelText writes. Tyre entries pass through the ETRTO reader, so a tyre's size comes from
 * its text in kTireList.
 */
#include "core/wheel.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/german_text.h"

namespace zapfel {

namespace {

// 3.1415926, half the program's factor 6.2831852 (both the nearest extended
// values, so the one is exactly half the other), and 0.5.
constexpr Extended kHalfCircumferenceFactor = Decimal(31415926, 7);
constexpr Extended kHalf = Decimal(5, 1);
// 3.1415926 as a fraction, for the exact diameter of a typed circumference.
constexpr std::int64_t kPiNumerator = 31415926;
// The fraction must stay equal to kHalfCircumferenceFactor, or the diameter of a typed
// circumference would no longer match the circumference computed from a diameter.
constexpr std::int64_t kPiDenominator = 10000000;

// The words of the wheel's text.
constexpr std::string_view kEtrtoWord = "ETRTO";
constexpr std::string_view kCircumferenceWord = "Umfang";
constexpr std::string_view kTireWord = "Reifen";

// An ETRTO size's diameter, bead + 2 width, in whole mm.
std::int64_t EtrtoDiameter(std::int32_t width, std::int32_t bead) {
  // The tyre's width counts on both sides of the rim: 37-622 gives 622 + 2 × 37 = 696.
  return std::int64_t{bead} + 2 * std::int64_t{width};
}

// Up to three digits and nothing after them: a term of an ETRTO size.
std::optional<std::int32_t> EtrtoTerm(std::string_view text) {
  // The limit of three characters keeps the value at 999 or less, so the sum below cannot
  // overflow. Leading zeros pass ("037" is 37), but "000" fails the minimum of 1.
  if (text.empty() || text.size() > 3) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < kMinEtrtoSize || value > kMaxEtrtoSize) return std::nullopt;
  return value;
}

}  // namespace

Wheel WheelFromRadius(std::int32_t radius) {
  Wheel wheel;
  wheel.given = WheelGiven::Radius;
  wheel.radius = radius;
  wheel.circumference = CircumferenceFromRadius(radius);
  return wheel;
}

Wheel WheelFromTire(int index) {
  const EtrtoSize size = TireSize(index);
  // As the main window's tyre: the radius of the diameter, halves to even.
  Wheel wheel =
      WheelFromRadius(RoundHalfEven(Product(Whole64(EtrtoDiameter(size.width, size.bead)), kHalf)));
  // Has to follow WheelFromRadius, which marks the wheel as given by its radius. The ETRTO fields
  // stay 0, so this wheel does not equal one built by WheelFromEtrto for the same size.
  wheel.given = WheelGiven::Tire;
  wheel.tire = index;
  return wheel;
}

Wheel WheelFromEtrto(std::int32_t width, std::int32_t bead) {
  Wheel wheel;
  wheel.given = WheelGiven::Etrto;
  wheel.etrtoWidth = width;
  wheel.etrtoBead = bead;
  const Extended diameter = Whole64(EtrtoDiameter(width, bead));
  // Both sizes are rounded from the diameter, not one from the other. For 25-451 the diameter is
  // 501: the radius 250.5 goes to the even 250, the circumference 1573.94 to 1574, whereas 250 ×
  // 6.2831852 would give 1571.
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

ExactRatio WheelDiameter(const Wheel& wheel) {
  switch (wheel.given) {
    case WheelGiven::Etrto:
      return MakeRatio(EtrtoDiameter(wheel.etrtoWidth, wheel.etrtoBead), 1);
    case WheelGiven::Circumference:
      // Divides by 3.1415926 without rounding: 2150 becomes 21500000000 / 31415926, about 684.37
      // mm. The numerator is beyond 32 bits.
      return MakeRatio(CheckedProduct(wheel.circumference, kPiDenominator), kPiNumerator);
    case WheelGiven::Radius:
    case WheelGiven::Tire:
      break;
  }
  // A tyre counts with its rounded radius, in step with its circumference: a diameter of 501 would
  // come out as 500.
  return MakeRatio(2 * std::int64_t{wheel.radius}, 1);
}

std::optional<EtrtoSize> ParseEtrto(std::string_view text) {
  text = WithoutBlanks(text);
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<std::int32_t> width = EtrtoTerm(text.substr(0, dash));
  // The split is at the first "-", so a further one ends up in this term and fails as a non-digit.
  const std::optional<std::int32_t> bead = EtrtoTerm(text.substr(dash + 1));
  if (!width || !bead) return std::nullopt;
  return EtrtoSize{*width, *bead};
}

std::string FormatEtrto(std::int32_t width, std::int32_t bead) {
  return std::to_string(width) + "-" + std::to_string(bead);
}

std::string NotAnEtrtoSize(std::string_view text) {
  return Quoted(text) + " ist keine ETRTO-Größe" + std::string(kEtrtoRule);
}

EtrtoSize TireSize(int index) {
  // A negative index becomes a huge unsigned one, so at() throws std::out_of_range for it too;
  // WheelFromTire relies on this.
  const std::string_view entry = kTireList.at(static_cast<std::size_t>(index));
  // Reads up to the first blank, or the whole entry if it has none; an entry that does not start
  // with a size gives 0 and 0.
  return ParseEtrto(entry.substr(0, entry.find(' '))).value_or(EtrtoSize{});
}

std::optional<std::int32_t> ParseWheelSize(std::string_view text) { return ParsePlainWhole(text); }

std::string WheelText(const Wheel& wheel) {
  switch (wheel.given) {
    case WheelGiven::Etrto:
      return std::string(kEtrtoWord) + " " + FormatEtrto(wheel.etrtoWidth, wheel.etrtoBead);
    case WheelGiven::Circumference:
      return std::string(kCircumferenceWord) + " " + FormatWhole(wheel.circumference);
    case WheelGiven::Tire:
      return std::string(kTireWord) + " " +
             std::string(kTireList.at(static_cast<std::size_t>(wheel.tire)));
    case WheelGiven::Radius:
      break;
  }
  return {};
}

WheelReading ParseWheelText(std::string_view text) {
  std::size_t blank = 0;
  while (blank < text.size() && !IsBlank(text[blank])) ++blank;
  // Without a blank the whole text is the word and the rest is empty, so "ETRTO" alone still gets
  // the ETRTO message. A leading blank leaves an empty word, which ends in the last message.
  const std::string_view word = text.substr(0, blank);
  const std::string_view rest = WithoutBlanks(text.substr(blank));
  if (word == kEtrtoWord) {
    if (const std::optional<EtrtoSize> size = ParseEtrto(rest)) {
      return {WheelFromEtrto(size->width, size->bead), {}};
    }
    return {std::nullopt, NotAnEtrtoSize(rest)};
  }
  if (word == kCircumferenceWord) {
    if (const std::optional<std::int32_t> mm = ParseWheelSize(rest)) {
      return {WheelFromCircumference(*mm), {}};
    }
    return {std::nullopt, "Radumfang " + Quoted(rest) + " ist keine ganze Zahl von Millimetern."};
  }
  if (word == kTireWord) {
    for (int i = 0; i < kTireCount; ++i) {
      const EtrtoSize size = TireSize(i);
      // The size alone must be spelt as FormatEtrto writes it, so "037-622" finds no tyre. If two
      // entries share a size, it gives the first of them; the second needs its whole entry.
      if (rest == kTireList[static_cast<std::size_t>(i)] ||
          rest == FormatEtrto(size.width, size.bead)) {
        return {WheelFromTire(i), {}};
      }
    }
    return {std::nullopt, "Reifen " + Quoted(rest) + " steht nicht in der Reifenliste."};
  }
  return {std::nullopt, "Rad " + Quoted(text) +
                            ": möglich sind „ETRTO 37-622“, „Umfang 2150“ und „Reifen“ mit einem "
                            "Eintrag der Reifenliste."};
}

}  // namespace zapfel

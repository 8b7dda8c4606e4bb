/*
 * Reduced fractions are built, multiplied and compared in checked whole-number arithmetic, and
 * lists of ratios and tooth counts are turned from text into values and back. Reading goes from a
 * scanner, which splits the text and remembers byte positions, to a reader of single entries, and
 * stops at the first bad part with a message for that place. Bad text comes back as an empty
 * optional or a recorded problem, while arithmetic faults are thrown as ArithmeticError. Times and
 * Below rely on what MakeRatio establishes: a positive denominator and, for Times, no common
 * factor.
 */
#include "core/exact_ratio.h"

#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/german_text.h"

namespace zapfel {

namespace {

// A decimal is written with at most this many places (FormatRatio).
constexpr int kMostDecimalPlaces = 6;
// Digits read for one term of a ratio; more cannot be a term of a set-up,
// and 18 digits cannot overflow while they are read.
constexpr std::size_t kMostTermDigits = 18;
// Digits of a tooth count: at most 9 fit 32 bits.
constexpr std::size_t kMostTeethDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits at the start of `text` as a number, and how many there were
// (0 when none, or more than `most`).
struct Digits {
  std::int64_t value = 0;
  std::size_t count = 0;
};
// Stops at the first non-digit without judging it, so callers compare the count with the text's
// length to detect trailing characters. Too long a run gives count 0, the same as no digits, so
// one test covers both.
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

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
}

// Takes the scan by value and hands it back with the entries read before the problem still in it.
template <typename Entry>
ListScan<Entry> Refused(ListScan<Entry> scan, TextPlace place, std::string message) {
  scan.problem = TextProblem{place, std::move(message)};
  return scan;
}

}  // namespace

ExactRatio MakeRatio(std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) throw ArithmeticError(kDivisionByZeroMessage);
  if (denominator < 0) {
    // Negating through CheckedProduct turns the one value without a positive counterpart, the
    // lowest 64-bit number, into an overflow error.
    numerator = CheckedProduct(numerator, -1);
    denominator = CheckedProduct(denominator, -1);
  }
  // A zero numerator makes the divisor the denominator itself, so zero always becomes 0/1 and the
  // memberwise comparison of ratios stays valid.
  const std::int64_t divisor = std::gcd(numerator, denominator);
  return {numerator / divisor, denominator / divisor};
}

std::int64_t CheckedProduct(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) throw ArithmeticError(kOverflowMessage);
  return product;
}

// Cancelling crosswise first keeps the products small, and with reduced inputs the result needs no
// further reduction. For 50/1 × 15/22, g1 is 2 and g2 is 1, giving 25·15 / 1·11 = 375/11.
ExactRatio Times(const ExactRatio& a, const ExactRatio& b) {
  const std::int64_t g1 = std::gcd(a.numerator, b.denominator);
  const std::int64_t g2 = std::gcd(b.numerator, a.denominator);
  ExactRatio product;
  product.numerator = CheckedProduct(a.numerator / g1, b.numerator / g2);
  product.denominator = CheckedProduct(a.denominator / g2, b.denominator / g1);
  return product;
}

// Cross-multiplies in 128 bits, where two 64-bit factors cannot overflow, so this comparison needs
// no checked product and cannot throw.
bool Below(const ExactRatio& a, const ExactRatio& b) {
  // The denominators are positive.
  return static_cast<__int128>(a.numerator) * b.denominator <
         static_cast<__int128>(b.numerator) * a.denominator;
}

Extended RatioValue(const ExactRatio& ratio) {
  return Quotient(Whole64(ratio.numerator), Whole64(ratio.denominator));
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
    // The added 1 counts the slash, so anything after the digits is refused. Testing for zero here
    // returns nothing for "1/0" instead of letting MakeRatio throw.
    if (below.count == 0 || below.count + 1 != text.size() || below.value == 0) {
      return std::nullopt;
    }
    ratio = MakeRatio(whole.value, below.value);
  } else if (text.front() == '.' || text.front() == ',') {
    // Whole and decimal digits share one budget of 18, which keeps whole.value * scale +
    // places.value below 10^18. "2,5" becomes (2·10 + 5)/10, reduced to 5/2.
    const std::size_t most = kMostTermDigits - whole.count;
    const Digits places = ReadDigits(text.substr(1), most);
    if (places.count == 0 || places.count + 1 != text.size()) return std::nullopt;
    const std::int64_t scale = PowerOfTen(static_cast<int>(places.count));
    ratio = MakeRatio(whole.value * scale + places.value, scale);
  } else {
    return std::nullopt;
  }
  // The limit applies after reducing, so "2000000/4" passes as 500000/1 although its written
  // numerator is too large.
  if (ratio.numerator > kMaxRatioTerm || ratio.denominator > kMaxRatioTerm) return std::nullopt;
  return ratio;
}

std::string FormatRatio(const ExactRatio& ratio) {
  if (ratio.denominator == 1) return std::to_string(ratio.numerator);
  // Tries the fewest places first, so the shortest exact decimal wins: 5/2 fits scale 10 and gives
  // 25 units, "2.5". A denominator such as 22 divides no power of ten and falls through to the
  // fraction form.
  for (int places = 1; places <= kMostDecimalPlaces; ++places) {
    const std::int64_t scale = PowerOfTen(places);
    if (scale % ratio.denominator != 0) continue;
    std::int64_t units = 0;
    if (__builtin_mul_overflow(ratio.numerator, scale / ratio.denominator, &units)) break;
    // Negating as unsigned is defined even for the lowest 64-bit value, and the sign is written
    // separately so that the remainder stays non-negative.
    const std::uint64_t magnitude =
        units < 0 ? -static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(scale));
    // Restores leading zeros lost by to_string: 1/20 has 5 units at two places, and "5" must
    // become "05" to give "0.05".
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    return (units < 0 ? "-" : "") + std::to_string(magnitude / static_cast<std::uint64_t>(scale)) +
           "." + fraction;
  }
  return std::to_string(ratio.numerator) + "/" + std::to_string(ratio.denominator);
}

std::string FormatRatioList(const std::vector<ExactRatio>& ratios) {
  std::string text;
  for (const ExactRatio& ratio : ratios) {
    if (!text.empty()) text += ' ';
    text += FormatRatio(ratio);
  }
  return text;
}

std::string NotARatio(std::string_view text) {
  return Quoted(text) +
         " ist keine Übersetzung; möglich sind ganze Zahlen, Dezimalzahlen wie 0.527 und Brüche "
         "wie 15/22, Zähler und Nenner bis " +
         std::to_string(kMaxRatioTerm) + ".";
}

ListScan<ExactRatio> ScanRatios(std::string_view text) {
  ListScan<ExactRatio> scan;
  std::size_t at = 0;
  // Blanks are skipped before each test of the end, so trailing blanks finish the list and every
  // part holds at least one character.
  for (SkipBlanks(text, at); at < text.size(); SkipBlanks(text, at)) {
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const TextPlace place{at, end - at};
    const std::string_view part = text.substr(at, end - at);
    const std::optional<ExactRatio> ratio = ParseRatio(part);
    if (!ratio) return Refused(std::move(scan), place, NotARatio(part));
    scan.entries.push_back(*ratio);
    scan.places.push_back(place);
    at = end;
  }
  return scan;
}

ListScan<std::int32_t> ScanTeeth(std::string_view text) {
  ListScan<std::int32_t> scan;
  // Moves the scan out, so each use must return at once.
  const auto misplacedDash = [&scan](std::size_t at) {
    return Refused(std::move(scan), {at, 1}, "„-“ steht nicht zwischen zwei Zähnezahlen.");
  };
  std::size_t at = 0;
  SkipBlanks(text, at);
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != '-') ++end;
    // An empty part here means a "-" stands where a count is due: at the start of the text, or as
    // the second dash in "11--12".
    if (end == at) return misplacedDash(at);
    const TextPlace place{at, end - at};
    const std::string_view part = text.substr(at, end - at);
    const Digits count = ReadDigits(part, kMostTeethDigits);
    // Rejects parts with other characters, such as "11x", and runs over 9 digits. Zero is
    // accepted, since only the form is checked here.
    if (count.count == 0 || count.count != part.size()) {
      return Refused(std::move(scan), place, Quoted(part) + " ist keine Zähnezahl.");
    }
    scan.entries.push_back(static_cast<std::int32_t>(count.value));
    scan.places.push_back(place);
    at = end;
    SkipBlanks(text, at);
    if (at < text.size() && text[at] == '-') {
      // Remembers the dash's position before stepping over it, so that a dash with nothing but
      // blanks after it is reported at its own place. A second dash is left for the next pass to
      // refuse.
      const std::size_t dash = at++;
      SkipBlanks(text, at);
      if (at == text.size()) return misplacedDash(dash);
    }
  }
  return scan;
}

std::optional<std::vector<ExactRatio>> ParseRatioList(std::string_view text) {
  ListScan<ExactRatio> scan = ScanRatios(text);
  if (scan.problem || scan.entries.empty()) return std::nullopt;
  // The explicit move is needed because a member of a local is not moved implicitly on return;
  // without it the list would be copied.
  return std::move(scan.entries);
}

std::optional<std::vector<std::int32_t>> ParseTeethList(std::string_view text) {
  ListScan<std::int32_t> scan = ScanTeeth(text);
  if (scan.problem || scan.entries.empty()) return std::nullopt;
  return std::move(scan.entries);
}

std::string FormatTeethList(const std::vector<std::int32_t>& teeth, std::string_view separator) {
  std::string text;
  for (const std::int32_t count : teeth) {
    if (!text.empty()) text += separator;
    text += std::to_string(count);
  }
  return text;
}

}  // namespace zapfel

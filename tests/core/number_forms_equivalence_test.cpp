// The number forms and the gear arithmetic against their earlier, plainly
// written implementations: exact decimal expansion by printf for the texts,
// frexp/ldexp for Real48, out-of-line checked operations. The faster code
// must give the same text, the same bytes, the same bits and the same fault
// for every input, so each case below runs both and compares.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/gear_math.h"
#include "core/number_forms.h"

namespace zapfel::test {
namespace {

// ---------------------------------------------------------------------------
// The earlier implementations, kept as they were.
namespace earlier {

[[noreturn]] void FailDivisionByZero() { throw ArithmeticError(kDivisionByZeroMessage); }
[[noreturn]] void FailOverflow() { throw ArithmeticError(kOverflowMessage); }
[[noreturn]] void FailInvalidOperation() { throw ArithmeticError(kInvalidOperationMessage); }

[[gnu::noinline]] long double Checked(long double result, long double a, long double b) {
  if (std::isnan(result)) FailInvalidOperation();
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) FailOverflow();
  return result;
}

[[gnu::noinline]] long double Quotient(long double a, long double b) {
  if (b == 0 && a != 0 && !std::isnan(a)) FailDivisionByZero();
  return Checked(a / b, a, b);
}

[[gnu::noinline]] long double Product(long double a, long double b) { return Checked(a * b, a, b); }

[[gnu::noinline]] long double Difference(long double a, long double b) {
  return Checked(a - b, a, b);
}

void Decompose(long double x, std::uint64_t& significand, int& exponent) {
  int e = 0;
  const long double m = std::frexp(std::fabs(x), &e);  // 0.5 <= m < 1
  significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
  exponent = e - 64;
}

std::string PadLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

void ExactDecimal(long double x, std::string& integerDigits, std::string& fractionDigits) {
  integerDigits.assign(1, '0');
  fractionDigits.clear();
  if (x == 0) return;
  std::uint64_t significand = 0;
  int exponent = 0;
  Decompose(x, significand, exponent);
  while ((significand & 1u) == 0) {
    significand >>= 1;
    ++exponent;
  }
  const int places = exponent < 0 ? -exponent : 0;
  const long double magnitude = std::fabs(x);
  const int size = std::snprintf(nullptr, 0, "%.*Lf", places, magnitude);
  if (size <= 0) return;
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*Lf", places, magnitude);
  text.pop_back();
  const std::size_t point = text.find('.');
  integerDigits = text.substr(0, point);
  if (point != std::string::npos) fractionDigits = text.substr(point + 1);
}

void IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string FormatFixed(long double x, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::isnan(x)) return PadLeft("NAN", width);
  if (std::isinf(x)) return PadLeft(x < 0 ? "-INF" : "INF", width);

  std::string integerDigits;
  std::string fractionDigits;
  ExactDecimal(x, integerDigits, fractionDigits);

  const auto kept = static_cast<std::size_t>(decimals);
  const bool roundUp = fractionDigits.size() > kept && fractionDigits[kept] >= '5';
  fractionDigits.resize(kept, '0');
  std::string digits = integerDigits;
  digits += fractionDigits;
  if (roundUp) IncrementDigits(digits);

  const std::size_t integerCount = digits.size() - kept;
  std::string text;
  if (x < 0) text.push_back('-');
  text.append(digits, 0, integerCount);
  if (kept > 0) {
    text.push_back('.');
    text.append(digits, integerCount, kept);
  }
  return PadLeft(std::move(text), width);
}

long double Value(const Real48& r) {
  const std::array<std::uint8_t, 6>& bytes = r.Bytes();
  const int biased = bytes[0];
  if (biased == 0) return 0.0L;
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  fraction &= (std::uint64_t{1} << 39) - 1;
  const std::uint64_t significand = (std::uint64_t{1} << 39) | fraction;
  const long double magnitude =
      std::ldexp(static_cast<long double>(significand), biased - 129 - 39);
  return (bytes[5] & 0x80u) != 0 ? -magnitude : magnitude;
}

Real48 ToReal48(long double x) {
  if (std::isnan(x)) FailInvalidOperation();
  if (std::isinf(x)) FailOverflow();
  if (x == 0) return Real48{};

  std::uint64_t significand = 0;
  int exponent = 0;
  Decompose(x, significand, exponent);

  std::uint64_t rounded = significand >> 24;
  if (((significand >> 23) & 1u) != 0) ++rounded;
  int e = exponent + 24 + 39;
  if (rounded == (std::uint64_t{1} << 40)) {
    rounded >>= 1;
    ++e;
  }
  const int biased = e + 129;
  if (biased <= 0) return Real48{};
  if (biased > 255) FailOverflow();

  const std::uint64_t fraction = rounded & ((std::uint64_t{1} << 39) - 1);
  std::array<std::uint8_t, 6> bytes{};
  bytes[0] = static_cast<std::uint8_t>(biased);
  for (int i = 1; i <= 5; ++i) {
    bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  }
  if (x < 0) bytes[5] |= 0x80u;
  return Real48::FromBytes(bytes);
}

long double Whole(std::int32_t n) { return static_cast<long double>(n); }

Real48 PercentStep(std::int32_t a, std::int32_t b) {
  return ToReal48(Product(Difference(Quotient(Whole(a), Whole(b)), 1.0L), 100.0L));
}

Real48 TotalRange(std::int32_t firstChainring, std::int32_t firstSprocket,
                  std::int32_t lastChainring, std::int32_t lastSprocket) {
  const long double firstGear = Quotient(Whole(firstChainring), Whole(firstSprocket));
  const long double lastGear = Quotient(Whole(lastChainring), Whole(lastSprocket));
  const Real48 q = ToReal48(Quotient(firstGear, lastGear));
  return ToReal48(Product(Value(q), 100.0L));
}

GearValues ComputeGearValues(std::int32_t chainring, std::int32_t sprocket,
                             std::int32_t circumference, std::int32_t cadence) {
  GearValues values;
  values.Ratio = ToReal48(Quotient(Whole(chainring), Whole(sprocket)));
  values.Development =
      ToReal48(Product(Product(Value(values.Ratio), Whole(circumference)), 0.001L));
  values.Speed =
      ToReal48(Product(Product(Product(Value(values.Development), Whole(cadence)), 60.0L), 0.001L));
  return values;
}

}  // namespace earlier

// ---------------------------------------------------------------------------
// Results in a comparable form.

// The bytes as hexadecimal digits, last byte first.
std::string Hex(const unsigned char* bytes, int count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = count; i-- > 0;) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 15]);
  }
  return text;
}

std::string BitsText(long double x) {
  unsigned char raw[10];
  std::memcpy(raw, &x, sizeof raw);
  return Hex(raw, 10);
}

std::string BytesText(const Real48& r) { return Hex(r.Bytes().data(), 6); }

// The bytes of a result, or the message of its fault.
struct Outcome {
  std::array<unsigned char, 18> bytes{};
  int size = 0;
  std::string fault;

  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << (o.fault.empty() ? Hex(o.bytes.data(), o.size) : "fault: " + o.fault);
  }
};

void Append(Outcome& o, const void* bytes, int count) {
  std::memcpy(o.bytes.data() + o.size, bytes, static_cast<std::size_t>(count));
  o.size += count;
}
void Append(Outcome& o, long double x) { Append(o, &x, 10); }
void Append(Outcome& o, const Real48& r) { Append(o, r.Bytes().data(), 6); }
void Append(Outcome& o, const GearValues& v) {
  Append(o, v.Ratio);
  Append(o, v.Development);
  Append(o, v.Speed);
}

template <class F>
Outcome OutcomeOf(F f) {
  Outcome o;
  try {
    Append(o, f());
  } catch (const ArithmeticError& e) {
    o.fault = e.what();
  }
  return o;
}

long double FromFields(std::uint64_t significand, unsigned signAndExponent) {
  unsigned char raw[sizeof(long double)] = {};
  std::memcpy(raw, &significand, 8);
  raw[8] = static_cast<unsigned char>(signAndExponent & 0xFFu);
  raw[9] = static_cast<unsigned char>((signAndExponent >> 8) & 0xFFu);
  long double x;
  std::memcpy(&x, raw, sizeof x);
  return x;
}

// A Real48 and its neighbours one step of the last of its 40 bits away.
std::vector<long double> WithReal48Neighbours(long double x) {
  std::vector<long double> values{x};
  const Real48 r = earlier::ToReal48(x);
  if (r.Bytes()[0] == 0) return values;
  const long double kept = earlier::Value(r);
  int e = 0;
  std::frexp(kept, &e);
  const long double step = std::ldexp(1.0L, e - 40);
  for (const long double v : {kept, kept - step, kept + step}) {
    values.push_back(earlier::Value(earlier::ToReal48(v)));
  }
  return values;
}

// Values of every kind the window formats, and the borders of the fast paths.
std::vector<long double> FormatInputs() {
  std::mt19937_64 rng(20240612);
  std::vector<long double> values;
  auto sign = [&rng](long double v) { return (rng() & 1) != 0 ? -v : v; };

  // Stored values of all magnitudes: random bytes with a non-zero exponent,
  // most between 2^-40 and 2^70, some across the whole range.
  for (int n = 0; n < 50000; ++n) {
    std::array<std::uint8_t, 6> bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    bytes[0] = n % 16 == 0 ? static_cast<std::uint8_t>(1 + rng() % 255)
                           : static_cast<std::uint8_t>(129 - 40 + rng() % 110);
    values.push_back(earlier::Value(Real48::FromBytes(bytes)));
  }
  // The gear table and the steps of realistic and of unusual gearing.
  for (int n = 0; n < 8000; ++n) {
    const bool realistic = n % 4 != 0;
    const auto c = static_cast<std::int32_t>(realistic ? 20 + rng() % 40 : rng());
    const auto s = static_cast<std::int32_t>(realistic ? 9 + rng() % 30 : 1 + rng() % 1000);
    const auto circumference = static_cast<std::int32_t>(realistic ? 1000 + rng() % 1500 : rng());
    const auto cadence = static_cast<std::int32_t>(realistic ? 40 + rng() % 100 : rng() % 100000);
    try {
      const GearValues v = earlier::ComputeGearValues(c, s, circumference, cadence);
      values.push_back(earlier::Value(v.Ratio));
      values.push_back(earlier::Value(v.Development));
      values.push_back(earlier::Value(v.Speed));
      values.push_back(earlier::Value(earlier::PercentStep(c, s)));
    } catch (const ArithmeticError&) {
    }
  }
  // Exact binary halves at 0, 1 and 2 places (odd multiples of 1/2, 1/4 and
  // 1/8), with their neighbours in the stored and in the extended format.
  for (int n = 0; n < 6000; ++n) {
    const long double half = static_cast<long double>(rng() % 2000000) / 8.0L;
    for (const long double v : WithReal48Neighbours(half)) {
      values.push_back(sign(v));
      values.push_back(sign(std::nextafter(v, 0.0L)));
      values.push_back(sign(std::nextafter(v, 1e30L)));
    }
  }
  // The stored values nearest to decimal halves (1.005, 36.45, 12.5 ...),
  // which lie just below or just above them, and their neighbours.
  for (int n = 0; n < 6000; ++n) {
    const int places = static_cast<int>(rng() % 3);
    const long double unit = places == 0 ? 1.0L : places == 1 ? 0.1L : 0.01L;
    const long double half = (static_cast<long double>(rng() % 100000) + 0.5L) * unit;
    for (const long double v : WithReal48Neighbours(half)) values.push_back(sign(v));
  }
  // Zeros, tiny values and denormals, which all show as zeros.
  const long double tiny[] = {0.0L,
                              std::ldexp(1.0L, -128),
                              std::ldexp(1.0L, -40),
                              LDBL_MIN,
                              std::numeric_limits<long double>::denorm_min(),
                              std::nextafter(LDBL_MIN, 0.0L),
                              0.004L,
                              0.005L,
                              0.0049999999L,
                              0.05L,
                              0.5L};
  for (const long double v : tiny) {
    values.push_back(v);
    values.push_back(-v);
  }
  // Around 2^63 and 2^64 (where the integer path ends) and large values.
  for (int n = 0; n < 3000; ++n) {
    const int e = 50 + static_cast<int>(rng() % 30);
    values.push_back(
        sign(std::ldexp(static_cast<long double>(rng() | (std::uint64_t{1} << 63)), e - 63)));
  }
  for (const long double v :
       {std::ldexp(1.0L, 63), std::ldexp(1.0L, 64), std::nextafter(std::ldexp(1.0L, 63), 0.0L),
        std::nextafter(std::ldexp(1.0L, 64), 0.0L), 1e18L, 1e19L, 1e20L, 9999999999999999999.5L,
        18446744073709551615.5L}) {
    values.push_back(v);
    values.push_back(-v);
  }
  return values;
}

TEST(EquivalenceTest, FormatFixedGivesTheEarlierTexts) {
  std::mt19937_64 rng(4);
  const std::vector<long double> values = FormatInputs();
  for (const long double x : values) {
    // The places the window uses most of the time, all places of the integer
    // path now and then, and widths from none to wider than the text.
    int decimals = static_cast<int>(rng() % 3);
    if (rng() % 8 == 0) decimals = static_cast<int>(rng() % 21);
    const int width = static_cast<int>(rng() % 11);
    ASSERT_EQ(FormatFixed(x, width, decimals), earlier::FormatFixed(x, width, decimals))
        << BitsText(x) << " width " << width << " decimals " << decimals;
  }
  // All of 0 .. 20 places and odd widths for a few values of each kind.
  for (std::size_t i = 0; i < values.size(); i += 401) {
    for (int decimals = -1; decimals <= 20; ++decimals) {
      for (const int width : {-2, 0, 30}) {
        ASSERT_EQ(FormatFixed(values[i], width, decimals),
                  earlier::FormatFixed(values[i], width, decimals))
            << BitsText(values[i]) << " width " << width << " decimals " << decimals;
      }
    }
  }
  // Values that are not finite, and the largest ones.
  const long double special[] = {
      std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
      std::numeric_limits<long double>::quiet_NaN(), -std::numeric_limits<long double>::quiet_NaN(),
      LDBL_MAX, -LDBL_MAX, std::ldexp(1.0L, 200),
      // Encodings that arithmetic does not form:
      FromFields(std::uint64_t{3} << 61, 16383),    // unnormal
      FromFields(std::uint64_t{1} << 63, 0x8000),   // pseudo-denormal
      FromFields(0, 0x7FFF),                        // pseudo-infinity
      FromFields(std::uint64_t{1} << 62, 0x7FFF)};  // pseudo-NaN
  for (const long double x : special) {
    for (const int decimals : {0, 2, 25}) {
      ASSERT_EQ(FormatFixed(x, 8, decimals), earlier::FormatFixed(x, 8, decimals))
          << BitsText(x) << " decimals " << decimals;
    }
  }
}

// Extended values of every exponent, with significands that often lie on or
// next to the rounding tie at 40 bits, and every encoding of the format:
// zeros, denormals, infinities, not-a-numbers and the unnormal patterns.
std::vector<long double> ExtendedInputs() {
  std::mt19937_64 rng(48);
  std::vector<long double> values;
  for (int n = 0; n < 200000; ++n) {
    std::uint64_t significand = rng() | (std::uint64_t{1} << 63);
    switch (n % 6) {
      case 0:  // a tie at 40 bits
        significand = (significand & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23);
        break;
      case 1:  // just below a tie
        significand =
            (significand & ~((std::uint64_t{1} << 24) - 1)) | ((std::uint64_t{1} << 23) - 1);
        break;
      case 2:  // 40 bits exactly, or all ones up to the top (carry into the exponent)
        significand =
            n % 12 == 2 ? significand & ~((std::uint64_t{1} << 24) - 1) : ~std::uint64_t{0};
        break;
      case 3:  // a few bits more than 40: on, just below and just above the tie
        significand &= ~((std::uint64_t{1} << (24 - 1 - rng() % 8)) - 1);
        break;
      default:
        break;
    }
    // Mostly around the Real48 range (2^-129 .. 2^127 before rounding).
    unsigned exponent = n % 32 == 0 ? static_cast<unsigned>(rng() % 0x8000)
                                    : static_cast<unsigned>(16383 - 170 + rng() % 302);
    if (n % 50 == 0) exponent = 0;                               // denormals
    if (n % 500 == 1) exponent = 0x7FFF;                         // infinities, not-a-numbers
    if (n % 100 == 3) significand &= ~(std::uint64_t{1} << 63);  // unnormals
    if (rng() % 2 == 0) exponent |= 0x8000u;
    values.push_back(FromFields(significand, exponent));
  }
  const long double range[] = {0.0L,
                               -0.0L,
                               std::ldexp(1.0L, -128),
                               std::ldexp(1.0L, -129),
                               std::ldexp(2.0L - std::ldexp(1.0L, -41), -129),
                               std::ldexp(2.0L - std::ldexp(1.0L, -39), 126),
                               std::ldexp(2.0L - std::ldexp(1.0L, -41), 126),
                               std::ldexp(1.0L, 127),
                               std::ldexp(1.0L, 200),
                               std::ldexp(1.0L, -200),
                               std::nextafter(std::ldexp(1.0L, 200), 0.0L),
                               std::nextafter(std::ldexp(1.0L, -200), 0.0L)};
  for (const long double v : range) {
    values.push_back(v);
    values.push_back(-v);
  }
  return values;
}

TEST(EquivalenceTest, Real48RoundingGivesTheEarlierBytesAndFaults) {
  for (const long double x : ExtendedInputs()) {
    ASSERT_EQ(OutcomeOf([x] { return ToReal48(x); }),
              OutcomeOf([x] { return earlier::ToReal48(x); }))
        << BitsText(x);
    // The stored value, formed without reading the bytes back.
    ASSERT_EQ(OutcomeOf([x] { return detail::real48_parts::KeptValue(x); }),
              OutcomeOf([x] { return earlier::Value(earlier::ToReal48(x)); }))
        << BitsText(x);
  }
}

TEST(EquivalenceTest, Real48ValueGivesTheEarlierBits) {
  std::mt19937_64 rng(6);
  for (int n = 0; n < 200000; ++n) {
    std::array<std::uint8_t, 6> bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    if (n % 64 == 0) bytes[0] = 0;  // a zero exponent with other bytes set
    if (n % 64 == 1) bytes[0] = static_cast<std::uint8_t>(n % 128 < 64 ? 1 : 255);
    const Real48 r = Real48::FromBytes(bytes);
    ASSERT_EQ(OutcomeOf([r] { return r.Value(); }), OutcomeOf([r] { return earlier::Value(r); }))
        << BytesText(r);
  }
}

TEST(EquivalenceTest, CheckedOperationsGiveTheEarlierResultsAndFaults) {
  std::mt19937_64 rng(3);
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double denormal = std::numeric_limits<long double>::denorm_min();
  const long double pool[] = {0.0L,  -0.0L,    1.0L,      -1.0L,    inf,      -inf,      nan,
                              -nan,  LDBL_MAX, -LDBL_MAX, LDBL_MIN, denormal, -denormal, 0.001L,
                              60.0L, 100.0L,   0.5L,      1e4000L,  -1e-4000L};
  auto operand = [&]() -> long double {
    if (rng() % 4 == 0) return pool[rng() % std::size(pool)];
    // Moderate magnitudes, and now and then any, so that products and
    // quotients overflow and underflow.
    const int e = rng() % 3 == 0 ? static_cast<int>(rng() % 33000) - 16500
                                 : static_cast<int>(rng() % 400) - 200;
    const long double v =
        std::ldexp(static_cast<long double>(rng() | (std::uint64_t{1} << 63)), e - 63);
    return rng() % 2 == 0 ? -v : v;
  };
  for (int n = 0; n < 40000; ++n) {
    const long double a = operand();
    const long double b = operand();
    ASSERT_EQ(OutcomeOf([=] { return Quotient(a, b); }),
              OutcomeOf([=] { return earlier::Quotient(a, b); }))
        << BitsText(a) << " / " << BitsText(b);
    ASSERT_EQ(OutcomeOf([=] { return Product(a, b); }),
              OutcomeOf([=] { return earlier::Product(a, b); }))
        << BitsText(a) << " * " << BitsText(b);
    ASSERT_EQ(OutcomeOf([=] { return Difference(a, b); }),
              OutcomeOf([=] { return earlier::Difference(a, b); }))
        << BitsText(a) << " - " << BitsText(b);
  }
}

TEST(EquivalenceTest, GearArithmeticGivesTheEarlierValuesAndFaults) {
  std::mt19937_64 rng(52);
  for (int n = 0; n < 40000; ++n) {
    // Realistic gearing, then any whole numbers (zeros, negatives, extremes).
    const bool realistic = n % 2 == 0;
    auto any = [&rng]() {
      switch (rng() % 8) {
        case 0:
          return std::int32_t{0};
        case 1:
          return std::numeric_limits<std::int32_t>::max();
        case 2:
          return std::numeric_limits<std::int32_t>::min();
        case 3:
          return static_cast<std::int32_t>(rng() % 200) - 100;
        default:
          return static_cast<std::int32_t>(rng());
      }
    };
    const std::int32_t c = realistic ? static_cast<std::int32_t>(20 + rng() % 40) : any();
    const std::int32_t s = realistic ? static_cast<std::int32_t>(9 + rng() % 30) : any();
    const std::int32_t circumference =
        realistic ? static_cast<std::int32_t>(1000 + rng() % 1500) : any();
    const std::int32_t cadence = realistic ? static_cast<std::int32_t>(40 + rng() % 100) : any();
    ASSERT_EQ(OutcomeOf([=] { return ComputeGearValues(c, s, circumference, cadence); }),
              OutcomeOf([=] { return earlier::ComputeGearValues(c, s, circumference, cadence); }))
        << c << " " << s << " " << circumference << " " << cadence;
    ASSERT_EQ(OutcomeOf([=] { return ChainringStep(c, s); }),
              OutcomeOf([=] { return earlier::PercentStep(c, s); }))
        << c << " " << s;
    ASSERT_EQ(OutcomeOf([=] { return SprocketStep(s, c); }),
              OutcomeOf([=] { return earlier::PercentStep(c, s); }))
        << c << " " << s;
    ASSERT_EQ(OutcomeOf([=] { return TotalRange(c, s, circumference, cadence); }),
              OutcomeOf([=] { return earlier::TotalRange(c, s, circumference, cadence); }))
        << c << " " << s << " " << circumference << " " << cadence;
  }
}

}  // namespace
}  // namespace zapfel::test

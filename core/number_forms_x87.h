// The x87 engine of number_forms.h: long double on amd64 and i386. The
// checked operations, Real48's value and rounding are inline: a long double
// handed to a call that is not inlined goes through memory, which takes
// longer than the operation. Include number_forms.h, not this file.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/number_forms.h"

namespace zapfel::x87 {

namespace faults {

// A result that is not finite: a not-a-number is an invalid operation, an
// infinity formed from finite operands an overflow; other infinities pass.
[[gnu::cold]] long double CheckedNotFinite(long double result, long double a, long double b);

// The result of one extended operation, with the checks above. A finite
// result, the usual case, needs one comparison.
inline long double Checked(long double result, long double a, long double b) {
  if (std::fabs(result) <= LDBL_MAX) [[likely]]
    return result;
  return CheckedNotFinite(result, a, b);
}

}  // namespace faults

inline long double Whole(std::int32_t n) { return static_cast<long double>(n); }

// Every 64-bit whole number fits the 64-bit significand.
inline long double Whole64(std::int64_t n) { return static_cast<long double>(n); }

// 10^places for places <= 19, exactly.
constexpr long double PowerOfTen(int places) {
  long double p = 1;
  for (int i = 0; i < places; ++i) p *= 10;
  return p;
}

// Both operands are exact, so the one division rounds the decimal correctly.
constexpr long double Decimal(std::uint64_t digits, int places) {
  return static_cast<long double>(digits) / PowerOfTen(places);
}

inline long double FromFields(std::uint64_t significand, int biasedExponent, bool negative) {
  unsigned char raw[sizeof(long double)] = {};
  std::memcpy(raw, &significand, 8);
  const unsigned top = (static_cast<unsigned>(biasedExponent) & 0x7FFFu) | (negative ? 0x8000u : 0);
  raw[8] = static_cast<unsigned char>(top);
  raw[9] = static_cast<unsigned char>(top >> 8);
  long double x = 0;
  std::memcpy(&x, raw, sizeof raw);
  return x;
}

inline detail::real48_parts::ExtendedFields FieldsOf(long double x) {
  unsigned char raw[10];
  std::memcpy(raw, &x, sizeof raw);
  detail::real48_parts::ExtendedFields f;
  std::memcpy(&f.significand, raw, 8);
  const unsigned top = static_cast<unsigned>(raw[8]) | (static_cast<unsigned>(raw[9]) << 8);
  f.biasedExponent = static_cast<int>(top & 0x7FFFu);
  f.negative = (top & 0x8000u) != 0;
  return f;
}

inline long double Quotient(long double a, long double b) {
  if (b == 0 && a != 0 && !std::isnan(a)) detail::arithmetic_faults::DivisionByZero();
  return faults::Checked(a / b, a, b);
}

inline long double Product(long double a, long double b) { return faults::Checked(a * b, a, b); }

inline long double Difference(long double a, long double b) { return faults::Checked(a - b, a, b); }

namespace real48_parts {

// 2^(biased - 129 - 39) for every exponent byte of a Real48: the weight of the
// lowest of its 40 significant bits.
struct LowestBitWeights {
  long double weight[256];
  constexpr LowestBitWeights() : weight{} {
    // 2^-(129 + 39), exact: a power of two.
    long double w = 1.0L;
    for (int i = 0; i < detail::real48_parts::kReal48Bias + 39; ++i) w /= 2;
    for (int biased = 0; biased < 256; ++biased) {
      weight[biased] = w;
      w *= 2;
    }
  }
};
inline constexpr LowestBitWeights kLowestBitWeights;

// ToReal48 of the encodings that arithmetic does not form: infinities,
// not-a-numbers and the unnormal patterns.
Real48 ToReal48Unusual(long double x);

}  // namespace real48_parts

inline long double ValueOf(const Real48& r) {
  const detail::real48_parts::Real48Fields real = detail::real48_parts::Decode(r);
  if (real.biasedExponent == 0) return 0.0L;
  // The 40-bit significand as a whole number converts exactly, and scaling it
  // by a power of two is exact for every Real48 exponent (2^-128 .. 2^126 are
  // all normal in the extended format).
  const auto significand = static_cast<std::int64_t>(real.significand);
  return static_cast<long double>(real.negative ? -significand : significand) *
         real48_parts::kLowestBitWeights.weight[real.biasedExponent];
}

inline Real48 ToReal48(long double x) {
  const detail::real48_parts::ExtendedFields f = FieldsOf(x);
  // Zeros and denormals (below 2^-16381) are all below 2^-128.
  if (f.biasedExponent == 0) return Real48{};
  if (!detail::real48_parts::IsNormal(f)) return real48_parts::ToReal48Unusual(x);
  return detail::real48_parts::Round(
      f.significand, f.biasedExponent - detail::real48_parts::kExtendedBias, f.negative);
}

// ToReal48(x).Value(), formed on the arithmetic unit alone: a computation
// that goes on from a stored value need not wait for the bytes to be read
// back. Same results and faults as ToReal48(x).Value().
//
// Veltkamp's splitting, c = x * (2^k + 1), h = c - (c - x), gives x rounded
// to the nearest value of 64 - k significant bits, a tie going either way.
// A tie at 40 bits is an x of exactly 41 significant bits: x is its own
// rounding to 41 bits but not to 40. Then the neighbour of larger magnitude,
// h or 2x - h, is the one away from zero. No step overflows or meets a
// denormal for 2^-200 <= |x| < 2^200; everything else takes the bytes' way.
inline long double KeptValue(long double x) {
  const long double magnitude = std::fabs(x);
  if (!(magnitude >= 0x1p-200L && magnitude < 0x1p200L)) return ValueOf(ToReal48(x));
  const long double c40 = x * 16777217.0L;  // 2^24 + 1
  const long double h40 = c40 - (c40 - x);
  const long double c41 = x * 8388609.0L;  // 2^23 + 1
  const long double h41 = c41 - (c41 - x);
  long double kept = h40;
  if (h41 == x && h40 != x && std::fabs(h40) < magnitude) kept = (x + x) - h40;
  const long double keptMagnitude = std::fabs(kept);
  if (keptMagnitude < 0x1p-128L) return 0.0L;
  if (keptMagnitude >= 0x1p127L) detail::arithmetic_faults::Overflow();
  return kept;
}

std::int32_t RoundHalfEven(long double x);

std::string FormatFixed(long double x, int width, int decimals);

}  // namespace zapfel::x87

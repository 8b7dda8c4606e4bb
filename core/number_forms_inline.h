// The inline part of number_forms.h: the checked operations, Real48's value
// and rounding, and the internals they are built from (namespace detail).
// Include number_forms.h, not this file.
#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/number_forms.h"

namespace zapfel {

namespace detail::arithmetic_faults {

// Each throws ArithmeticError with its message.
[[noreturn, gnu::cold]] void DivisionByZero();
[[noreturn, gnu::cold]] void Overflow();
[[noreturn, gnu::cold]] void InvalidOperation();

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

}  // namespace detail::arithmetic_faults

inline long double Quotient(long double a, long double b) {
  if (b == 0 && a != 0 && !std::isnan(a)) detail::arithmetic_faults::DivisionByZero();
  return detail::arithmetic_faults::Checked(a / b, a, b);
}

inline long double Product(long double a, long double b) {
  return detail::arithmetic_faults::Checked(a * b, a, b);
}

inline long double Difference(long double a, long double b) {
  return detail::arithmetic_faults::Checked(a - b, a, b);
}

// The parts of Real48::Value, ToReal48 and KeptValue.
namespace detail::real48_parts {

// The fields of an extended value as the arithmetic unit stores it: the 64-bit
// significand with its explicit leading bit, the 15-bit biased exponent (0 for
// zeros and denormals, 0x7FFF for infinities and not-a-numbers), the sign.
struct ExtendedFields {
  std::uint64_t significand = 0;
  int biasedExponent = 0;
  bool negative = false;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedSpecial = 0x7FFF;

inline ExtendedFields FieldsOf(long double x) {
  unsigned char raw[10];
  std::memcpy(raw, &x, sizeof raw);
  ExtendedFields f;
  std::memcpy(&f.significand, raw, 8);
  const unsigned top = static_cast<unsigned>(raw[8]) | (static_cast<unsigned>(raw[9]) << 8);
  f.biasedExponent = static_cast<int>(top & 0x7FFFu);
  f.negative = (top & 0x8000u) != 0;
  return f;
}

// A normal extended value: a finite one with its leading significand bit
// set and a non-zero exponent. Arithmetic forms only these, zeros, denormals,
// infinities and not-a-numbers.
inline bool IsNormal(const ExtendedFields& f) {
  return f.biasedExponent != 0 && f.biasedExponent != kExtendedSpecial &&
         (f.significand >> 63) != 0;
}

// 2^(biased - 129 - 39) for every exponent byte of a Real48: the weight of the
// lowest of its 40 significant bits.
struct LowestBitWeights {
  long double weight[256];
  constexpr LowestBitWeights() : weight{} {
    long double w = 1.0L;
    for (int i = 0; i < 129 + 39; ++i) w /= 2;  // exact: a power of two
    for (int biased = 0; biased < 256; ++biased) {
      weight[biased] = w;
      w *= 2;
    }
  }
};
inline constexpr LowestBitWeights kLowestBitWeights;

// The Real48 of the magnitude significand * 2^(leadExponent - 63), where the
// significand has its top bit set, with the given sign: the upper 40 bits
// stay, and the highest dropped bit rounds away from zero.
inline Real48 Round(std::uint64_t significand, int leadExponent, bool negative) {
  std::uint64_t rounded = significand >> 24;
  if (((significand >> 23) & 1u) != 0) ++rounded;
  int e = leadExponent;  // binary exponent of the leading bit
  if (rounded == (std::uint64_t{1} << 40)) {
    rounded >>= 1;
    ++e;
  }
  const int biased = e + 129;
  if (biased <= 0) return Real48{};
  if (biased > 255) detail::arithmetic_faults::Overflow();

  const std::uint64_t fraction = rounded & ((std::uint64_t{1} << 39) - 1);
  std::array<std::uint8_t, 6> bytes{};
  bytes[0] = static_cast<std::uint8_t>(biased);
  for (int i = 1; i <= 5; ++i) {
    bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  }
  if (negative) bytes[5] |= 0x80u;
  return Real48::FromBytes(bytes);
}

// ToReal48 of the encodings that arithmetic does not form: infinities,
// not-a-numbers and the unnormal patterns.
Real48 ToReal48Unusual(long double x);

}  // namespace detail::real48_parts

inline long double Real48::Value() const {
  const int biased = bytes_[0];
  if (biased == 0) return 0.0L;
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes_[i];
  const bool negative = (fraction >> 39) != 0;
  fraction &= (std::uint64_t{1} << 39) - 1;
  // The 40-bit significand as a whole number converts exactly, and scaling it
  // by a power of two is exact for every Real48 exponent (2^-128 .. 2^126 are
  // all normal in the extended format).
  const auto significand = static_cast<std::int64_t>((std::uint64_t{1} << 39) | fraction);
  return static_cast<long double>(negative ? -significand : significand) *
         detail::real48_parts::kLowestBitWeights.weight[biased];
}

inline Real48 ToReal48(long double x) {
  const detail::real48_parts::ExtendedFields f = detail::real48_parts::FieldsOf(x);
  // Zeros and denormals (below 2^-16381) are all below 2^-128.
  if (f.biasedExponent == 0) return Real48{};
  if (!detail::real48_parts::IsNormal(f)) return detail::real48_parts::ToReal48Unusual(x);
  return detail::real48_parts::Round(
      f.significand, f.biasedExponent - detail::real48_parts::kExtendedBias, f.negative);
}

namespace detail::real48_parts {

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
  if (!(magnitude >= 0x1p-200L && magnitude < 0x1p200L)) return ToReal48(x).Value();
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

}  // namespace detail::real48_parts

}  // namespace zapfel

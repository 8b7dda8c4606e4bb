// The parts both engines of number_forms.h share: the faults, the fields of
// an extended value, the reading of a Real48's bytes, the rounding of a
// significand to Real48 and the integer path of FormatFixed. Include
// number_forms.h, not this file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/number_forms.h"

namespace zapfel::detail {

namespace arithmetic_faults {

// Each throws ArithmeticError with its message.
[[noreturn, gnu::cold]] void DivisionByZero();
[[noreturn, gnu::cold]] void Overflow();
[[noreturn, gnu::cold]] void InvalidOperation();

}  // namespace arithmetic_faults

namespace real48_parts {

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

// A normal extended value: a finite one with its leading significand bit
// set and a non-zero exponent. Arithmetic forms only these, zeros, denormals,
// infinities and not-a-numbers.
inline bool IsNormal(const ExtendedFields& f) {
  return f.biasedExponent != 0 && f.biasedExponent != kExtendedSpecial &&
         (f.significand >> 63) != 0;
}

// The fields of a Real48 (see the class): its value is
// significand * 2^(biasedExponent - kReal48Bias - 39), negated when negative.
// An exponent byte of 0 is zero, whatever the other fields say.
struct Real48Fields {
  std::uint64_t significand = 0;  // 40 bits, the leading one included
  int biasedExponent = 0;         // the exponent byte, 0 .. 255
  bool negative = false;
};

inline constexpr int kReal48Bias = 129;

// The one reading of a Real48's bytes; every conversion of its value starts
// here.
inline Real48Fields Decode(const Real48& r) {
  const std::array<std::uint8_t, 6>& bytes = r.Bytes();
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  Real48Fields f;
  f.negative = (fraction >> 39) != 0;
  f.significand = (std::uint64_t{1} << 39) | (fraction & ((std::uint64_t{1} << 39) - 1));
  f.biasedExponent = bytes[0];
  return f;
}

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
  const int biased = e + kReal48Bias;
  if (biased <= 0) return Real48{};
  if (biased > 255) arithmetic_faults::Overflow();

  const std::uint64_t fraction = rounded & ((std::uint64_t{1} << 39) - 1);
  std::array<std::uint8_t, 6> bytes{};
  bytes[0] = static_cast<std::uint8_t>(biased);
  for (int i = 1; i <= 5; ++i) {
    bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  }
  if (negative) bytes[5] |= 0x80u;
  return Real48::FromBytes(bytes);
}

// The fields of a Real48's value in the extended format (a non-zero Real48 is
// always a normal extended value; a zero gives +0).
inline ExtendedFields FieldsOfReal48(const Real48& r) {
  const Real48Fields real = Decode(r);
  if (real.biasedExponent == 0) return {};
  return {real.significand << 24, real.biasedExponent - kReal48Bias + kExtendedBias, real.negative};
}

}  // namespace real48_parts

namespace fixed_text {

// The integer path of FormatFixed takes up to this many places: 10^18 times a
// 64-bit significand stays below 2^124.
inline constexpr int kMaxIntegerPathDecimals = 18;

// 10^0 .. 10^18.
struct PowersOfTen {
  std::uint64_t value[kMaxIntegerPathDecimals + 1];
  constexpr PowersOfTen() : value{} {
    std::uint64_t power = 1;
    for (std::uint64_t& v : value) {
      v = power;
      power *= 10;
    }
  }
};
inline constexpr PowersOfTen kPowersOfTen;

// The text padded on the left with blanks to at least `width` characters.
inline std::string PadLeft(std::string_view text, int width) {
  const std::size_t size = width > 0 && text.size() < static_cast<std::size_t>(width)
                               ? static_cast<std::size_t>(width)
                               : text.size();
  std::string padded(size, ' ');
  text.copy(padded.data() + (size - text.size()), text.size());
  return padded;
}

// |x| * 10^decimals rounded half away from zero to a whole number of units of
// the last place kept, computed exactly on the significand. False when the
// result does not fit in 64 bits or x is not a zero, denormal or normal value
// below 2^63. decimals is at most kMaxIntegerPathDecimals. Inline, like the
// two below: the usual text of a table cell takes only these.
//
// With |x| = significand * 2^-s, the units are n / 2^s for the exact integer
// n = significand * 10^decimals. The dropped part of the exact value is at
// least half a unit exactly when its first decimal digit is 5 or more, so
// rounding up when the remainder of n / 2^s is at least 2^(s-1), that is when
// bit s-1 of n is set, is the rounding by the first dropped digit.
inline bool RoundToUnits(const real48_parts::ExtendedFields& f, int decimals,
                         std::uint64_t& units) {
  if (f.biasedExponent == 0) {
    // Zero or a denormal: below 2^-16381, far less than half of any unit here.
    units = 0;
    return true;
  }
  if (!real48_parts::IsNormal(f)) return false;
  const int exponent = f.biasedExponent - real48_parts::kExtendedBias - 63;  // of the lowest bit
  if (exponent >= 0) return false;
  const int shift = -exponent;
  const unsigned __int128 n =
      static_cast<unsigned __int128>(f.significand) * kPowersOfTen.value[decimals];  // < 2^124
  if (shift > 124) {
    units = 0;  // n < 2^124 <= 2^(shift-1): less than half a unit
    return true;
  }
  const unsigned __int128 rounded = (n >> shift) + ((n >> (shift - 1)) & 1u);
  if ((rounded >> 64) != 0) return false;
  units = static_cast<std::uint64_t>(rounded);
  return true;
}

// The text of `units` units of the last of `decimals` places, with "-" when
// negative, padded on the left with blanks to at least `width` characters.
inline std::string UnitsText(std::uint64_t units, int decimals, bool negative, int width) {
  // At most 20 digits, the point and the sign, written from the right.
  char buffer[24];
  char* const end = buffer + sizeof buffer;
  char* p = end;
  for (int i = 0; i < decimals; ++i) {
    *--p = static_cast<char>('0' + units % 10u);
    units /= 10u;
  }
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + units % 10u);
    units /= 10u;
  } while (units != 0);
  if (negative) *--p = '-';
  return PadLeft(std::string_view(p, static_cast<std::size_t>(end - p)), width);
}

// The digits of the finite magnitude significand * 2^exponent rounded half
// away from zero at `decimals` places, the sign when negative, padded to
// `width`; for any size of value and any number of places (slow).
std::string FromExpansion(std::uint64_t significand, int exponent, bool negative, int width,
                          int decimals);

}  // namespace fixed_text

}  // namespace zapfel::detail

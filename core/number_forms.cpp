// Number text forms and the extended-precision arithmetic of the program.
#include "core/number_forms.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace zapfel {

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

ParseWholeResult Result(std::uint32_t value, bool ok) {
  // The 32-bit pattern read so far, as a signed number (two's complement).
  return ParseWholeResult{static_cast<std::int32_t>(value), ok};
}

using detail::arithmetic_faults::InvalidOperation;
using detail::arithmetic_faults::Overflow;

using detail::real48_parts::ExtendedFields;
using detail::real48_parts::FieldsOf;
using detail::real48_parts::IsNormal;
using detail::real48_parts::kExtendedBias;

// Splits a finite non-zero x into its 64-bit significand (top bit set) and the
// power of two of its lowest bit: |x| = significand * 2^exponent.
void Decompose(long double x, std::uint64_t& significand, int& exponent) {
  int e = 0;
  const long double m = std::frexp(std::fabs(x), &e);  // 0.5 <= m < 1
  significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
  exponent = e - 64;
}

// The text padded on the left with blanks to at least `width` characters.
std::string PadLeft(std::string_view text, int width) {
  const std::size_t size = width > 0 && text.size() < static_cast<std::size_t>(width)
                               ? static_cast<std::size_t>(width)
                               : text.size();
  std::string padded(size, ' ');
  text.copy(padded.data() + (size - text.size()), text.size());
  return padded;
}

// The exact decimal expansion of the finite magnitude |x|: the integer digits
// (at least one), then "." and every fraction digit the value has, if any.
std::string ExactDecimal(long double x) {
  int places = 0;
  if (x != 0) {
    std::uint64_t significand = 0;
    int exponent = 0;
    Decompose(x, significand, exponent);
    while ((significand & 1u) == 0) {
      significand >>= 1;
      ++exponent;
    }
    // A binary fraction of n places has exactly n decimal places, so printing
    // with that precision gives the exact expansion without any rounding.
    places = exponent < 0 ? -exponent : 0;
  }
  const long double magnitude = std::fabs(x);
  const int size = std::snprintf(nullptr, 0, "%.*Lf", places, magnitude);
  if (size <= 0) return std::string(1, '0');
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*Lf", places, magnitude);
  text.pop_back();
  return text;
}

// Adds one to a string of decimal digits, growing it on carry.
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

// FormatFixed for any value and any number of places, on the full decimal
// expansion. Slow (the expansion of a small value has dozens of digits), so
// only the values the integer path below cannot take come here.
std::string FormatFixedFromExpansion(long double x, int width, int decimals) {
  if (std::isnan(x)) return PadLeft("NAN", width);
  if (std::isinf(x)) return PadLeft(x < 0 ? "-INF" : "INF", width);

  const std::string expansion = ExactDecimal(x);
  const std::size_t point = expansion.find('.');
  const std::string_view integerDigits = std::string_view(expansion).substr(0, point);
  const std::string_view fractionDigits = point == std::string::npos
                                              ? std::string_view()
                                              : std::string_view(expansion).substr(point + 1);

  // The digit after the last place kept decides: 5 to 9 round the magnitude up.
  const auto kept = static_cast<std::size_t>(decimals);
  const bool roundUp = fractionDigits.size() > kept && fractionDigits[kept] >= '5';
  std::string digits(integerDigits);
  digits.append(fractionDigits.substr(0, kept));
  if (fractionDigits.size() < kept) digits.append(kept - fractionDigits.size(), '0');
  if (roundUp) IncrementDigits(digits);

  const std::size_t integerCount = digits.size() - kept;
  std::string text;
  if (x < 0) text.push_back('-');
  text.append(digits, 0, integerCount);
  if (kept > 0) {
    text.push_back('.');
    text.append(digits, integerCount, kept);
  }
  return PadLeft(text, width);
}

// The integer path of FormatFixed takes up to this many places: 10^18 times a
// 64-bit significand stays below 2^124.
constexpr int kMaxIntegerPathDecimals = 18;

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
constexpr PowersOfTen kPowersOfTen;

// |x| * 10^decimals rounded half away from zero to a whole number of units of
// the last place kept, computed exactly on the significand. False when the
// result does not fit in 64 bits or x is not a zero, denormal or normal value
// below 2^63.
//
// With |x| = significand * 2^-s, the units are n / 2^s for the exact integer
// n = significand * 10^decimals. The dropped part of the exact value is at
// least half a unit exactly when its first decimal digit is 5 or more, so
// rounding up when the remainder of n / 2^s is at least 2^(s-1), that is when
// bit s-1 of n is set, is the rounding by the first dropped digit.
bool RoundToUnits(const ExtendedFields& f, int decimals, std::uint64_t& units) {
  if (f.biasedExponent == 0) {
    // Zero or a denormal: below 2^-16381, far less than half of any unit here.
    units = 0;
    return true;
  }
  if (!IsNormal(f)) return false;
  const int exponent = f.biasedExponent - kExtendedBias - 63;  // of the lowest bit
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

}  // namespace

ParseWholeResult ParseWhole(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i == n) return Result(0, false);

  // The value is kept as an unsigned 32-bit pattern: the digits wrap in
  // two's-complement arithmetic, and the stop tests compare the number read.
  std::uint32_t value = 0;

  if (text[i] == '$') {
    ++i;
    if (i == n) return Result(0, false);
    for (; i < n; ++i) {
      const int digit = HexDigitValue(text[i]);
      if (digit < 0 || value > 0x0FFFFFFFu) return Result(value, false);
      value = value * 16u + static_cast<std::uint32_t>(digit);
    }
    return Result(value, true);
  }

  bool negative = false;
  if (text[i] == '-') {
    negative = true;
    ++i;
  } else if (text[i] == '+') {
    ++i;
  }
  if (i == n) return Result(0, false);

  for (; i < n; ++i) {
    const char c = text[i];
    if (!IsDecimalDigit(c) || value > 214748364u) return Result(value, false);
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
  }
  const bool ok = value <= 2147483647u;
  if (negative) value = 0u - value;
  return Result(value, ok);
}

std::string FormatWhole(std::int32_t n) {
  // Work on the magnitude as unsigned so that the smallest number has one too.
  std::uint32_t magnitude =
      n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  char digits[16];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10u);
    magnitude /= 10u;
  } while (magnitude != 0);
  std::string text;
  if (n < 0) text.push_back('-');
  while (count > 0) text.push_back(digits[--count]);
  return text;
}

std::string FormatFixed(long double x, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  std::uint64_t units = 0;
  if (decimals > kMaxIntegerPathDecimals || !RoundToUnits(FieldsOf(x), decimals, units)) {
    return FormatFixedFromExpansion(x, width, decimals);
  }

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
  // A negative value keeps its sign when every digit shown is 0; a zero has none.
  if (x < 0) *--p = '-';
  return PadLeft(std::string_view(p, static_cast<std::size_t>(end - p)), width);
}

namespace detail::real48_parts {

Real48 ToReal48Unusual(long double x) {
  if (std::isnan(x)) InvalidOperation();
  if (std::isinf(x)) Overflow();
  if (x == 0) return Real48{};
  std::uint64_t significand = 0;
  int exponent = 0;
  Decompose(x, significand, exponent);
  return Round(significand, exponent + 63, x < 0);
}

}  // namespace detail::real48_parts

std::int32_t RoundHalfEven(long double x) {
  if (!std::isfinite(x)) InvalidOperation();
  // Independent of the rounding mode. Within one half of zero the answer is 0
  // (the halves go to the even 0). Beyond that x - floor(x) is exact: for
  // |x| >= 1 its bits are a subset of those of x, and for 0.5 < |x| < 1 it
  // is x or x + 1 with both operands within a factor of two.
  long double nearest = 0;
  if (std::fabs(x) > 0.5L) {
    const long double lower = std::floor(x);
    const long double rest = x - lower;
    nearest = lower;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(lower, 2.0L) != 0)) nearest = lower + 1;
  }
  if (nearest < -2147483648.0L || nearest > 2147483647.0L) InvalidOperation();
  return static_cast<std::int32_t>(nearest);
}

namespace detail::arithmetic_faults {

void DivisionByZero() { throw ArithmeticError(kDivisionByZeroMessage); }
void Overflow() { throw ArithmeticError(kOverflowMessage); }
void InvalidOperation() { throw ArithmeticError(kInvalidOperationMessage); }

long double CheckedNotFinite(long double result, long double a, long double b) {
  if (std::isnan(result)) InvalidOperation();
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) Overflow();
  return result;
}

}  // namespace detail::arithmetic_faults

}  // namespace zapfel

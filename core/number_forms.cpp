// Number text forms and the extended-precision arithmetic of the program.
#include "core/number_forms.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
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

[[noreturn]] void FailDivisionByZero() { throw ArithmeticError(kDivisionByZeroMessage); }
[[noreturn]] void FailOverflow() { throw ArithmeticError(kOverflowMessage); }
[[noreturn]] void FailInvalidOperation() { throw ArithmeticError(kInvalidOperationMessage); }

// The result of one extended operation: a not-a-number is an invalid
// operation, an infinity formed from finite operands an overflow.
long double Checked(long double result, long double a, long double b) {
  if (std::isnan(result)) FailInvalidOperation();
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) FailOverflow();
  return result;
}

// Splits a finite non-zero x into its 64-bit significand (top bit set) and the
// power of two of its lowest bit: |x| = significand * 2^exponent.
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

// The exact decimal expansion of the finite magnitude |x|: integer digits
// (at least one) and the fraction digits, as many as the value has.
void ExactDecimal(long double x, std::string& integerDigits, std::string& fractionDigits) {
  integerDigits = "0";
  fractionDigits.clear();
  if (x == 0) return;
  std::uint64_t significand = 0;
  int exponent = 0;
  Decompose(x, significand, exponent);
  while ((significand & 1u) == 0) {
    significand >>= 1;
    ++exponent;
  }
  // A binary fraction of n places has exactly n decimal places, so printing
  // with that precision gives the exact expansion without any rounding.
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
  if (std::isnan(x)) return PadLeft("NAN", width);
  if (std::isinf(x)) return PadLeft(x < 0 ? "-INF" : "INF", width);

  std::string integerDigits;
  std::string fractionDigits;
  ExactDecimal(x, integerDigits, fractionDigits);

  // The digit after the last place kept decides: 5 to 9 round the magnitude up.
  const auto kept = static_cast<std::size_t>(decimals);
  const bool roundUp = fractionDigits.size() > kept && fractionDigits[kept] >= '5';
  fractionDigits.resize(kept, '0');
  std::string digits = integerDigits + fractionDigits;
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

long double Real48::Value() const {
  const int biased = bytes_[0];
  if (biased == 0) return 0.0L;
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes_[i];
  fraction &= (std::uint64_t{1} << 39) - 1;
  const std::uint64_t significand = (std::uint64_t{1} << 39) | fraction;
  const long double magnitude =
      std::ldexp(static_cast<long double>(significand), biased - 129 - 39);
  return (bytes_[5] & 0x80u) != 0 ? -magnitude : magnitude;
}

Real48 ToReal48(long double x) {
  if (std::isnan(x)) FailInvalidOperation();
  if (std::isinf(x)) FailOverflow();
  if (x == 0) return Real48{};

  std::uint64_t significand = 0;
  int exponent = 0;
  Decompose(x, significand, exponent);

  // Keep the upper 40 bits; the highest dropped bit rounds away from zero.
  std::uint64_t rounded = significand >> 24;
  if (((significand >> 23) & 1u) != 0) ++rounded;
  int e = exponent + 24 + 39;  // binary exponent of the leading bit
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

std::int32_t RoundHalfEven(long double x) {
  if (!std::isfinite(x)) FailInvalidOperation();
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
  if (nearest < -2147483648.0L || nearest > 2147483647.0L) FailInvalidOperation();
  return static_cast<std::int32_t>(nearest);
}

long double Quotient(long double a, long double b) {
  if (b == 0 && a != 0 && !std::isnan(a)) FailDivisionByZero();
  return Checked(a / b, a, b);
}

long double Product(long double a, long double b) { return Checked(a * b, a, b); }

long double Difference(long double a, long double b) { return Checked(a - b, a, b); }

}  // namespace zapfel

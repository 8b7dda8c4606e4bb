// The x87 engine's functions that are not inline.
#include "core/number_forms.h"

#if ZAPFEL_HAVE_X87

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zapfel::x87 {

namespace {

using detail::arithmetic_faults::InvalidOperation;
using detail::arithmetic_faults::Overflow;
using detail::fixed_text::PadLeft;

// Splits a finite non-zero x into its 64-bit significand (top bit set) and the
// power of two of its lowest bit: |x| = significand * 2^exponent.
void Decompose(long double x, std::uint64_t& significand, int& exponent) {
  int e = 0;
  const long double m = std::frexp(std::fabs(x), &e);  // 0.5 <= m < 1
  significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
  exponent = e - 64;
}

}  // namespace

namespace faults {

long double CheckedNotFinite(long double result, long double a, long double b) {
  if (std::isnan(result)) InvalidOperation();
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) Overflow();
  return result;
}

}  // namespace faults

namespace real48_parts {

Real48 ToReal48Unusual(long double x) {
  if (std::isnan(x)) InvalidOperation();
  if (std::isinf(x)) Overflow();
  if (x == 0) return Real48{};
  std::uint64_t significand = 0;
  int exponent = 0;
  Decompose(x, significand, exponent);
  return detail::real48_parts::Round(significand, exponent + 63, x < 0);
}

}  // namespace real48_parts

std::string FormatFixed(long double x, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  std::uint64_t units = 0;
  if (decimals <= detail::fixed_text::kMaxIntegerPathDecimals &&
      detail::fixed_text::RoundToUnits(FieldsOf(x), decimals, units)) {
    // A negative value keeps its sign when every digit shown is 0; a zero has none.
    return detail::fixed_text::UnitsText(units, decimals, x < 0, width);
  }
  // The values the integer path cannot take: not finite, too large, too many
  // places, or an encoding arithmetic does not form (the C library reads
  // those as not-a-numbers).
  if (std::isnan(x)) return PadLeft("NAN", width);
  if (std::isinf(x)) return PadLeft(x < 0 ? "-INF" : "INF", width);
  std::uint64_t significand = 0;
  int exponent = 0;
  if (x != 0) Decompose(x, significand, exponent);
  return detail::fixed_text::FromExpansion(significand, exponent, x < 0, width, decimals);
}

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

}  // namespace zapfel::x87

#endif

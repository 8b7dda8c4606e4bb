// The software engine's functions that are not inline.
#include "core/number_forms.h"

#if ZAPFEL_HAVE_SOFT_EXTENDED

#include <cstdint>
#include <string>

namespace zapfel::soft {

namespace {

using detail::arithmetic_faults::InvalidOperation;
using detail::arithmetic_faults::Overflow;
using detail::real48_parts::kExtendedBias;

}  // namespace

Real48 ToReal48(SoftExtended x) {
  // Zeros and denormals (below 2^-16381) are all below 2^-128.
  if (x.BiasedExponent() == 0) return Real48{};
  if (x.IsNaN()) InvalidOperation();
  if (x.IsInfinity()) Overflow();
  return detail::real48_parts::Round(x.Significand(), x.BiasedExponent() - kExtendedBias,
                                     x.Negative());
}

std::int32_t RoundHalfEven(SoftExtended x) {
  if (!x.IsFinite()) InvalidOperation();
  if (x.BiasedExponent() == 0) return 0;  // zeros and denormals
  const SoftExtended::Unpacked m = x.Unpack();
  if (m.exponent >= 63) InvalidOperation();  // at least 2^63
  if (m.exponent < -1) return 0;             // below one half
  // The whole part and the rest below it, then the halves to even.
  const int fractionBits = 63 - m.exponent;  // 1 .. 64
  std::uint64_t whole = fractionBits == 64 ? 0 : m.significand >> fractionBits;
  const std::uint64_t rest =
      fractionBits == 64 ? m.significand : m.significand & ((std::uint64_t{1} << fractionBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
  if (rest > half || (rest == half && (whole & 1u) != 0)) ++whole;
  if (x.Negative()) {
    if (whole > std::uint64_t{1} << 31) InvalidOperation();
    return static_cast<std::int32_t>(0 - static_cast<std::int64_t>(whole));
  }
  if (whole > 0x7FFFFFFFu) InvalidOperation();
  return static_cast<std::int32_t>(whole);
}

std::string FormatFixed(SoftExtended x, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  // A negative value keeps its sign when every digit shown is 0; a zero has none.
  const bool negative = x.Negative() && !x.IsZero();
  std::uint64_t units = 0;
  if (decimals <= detail::fixed_text::kMaxIntegerPathDecimals &&
      detail::fixed_text::RoundToUnits(FieldsOf(x), decimals, units)) {
    return detail::fixed_text::UnitsText(units, decimals, negative, width);
  }
  if (x.IsNaN()) return detail::fixed_text::PadLeft("NAN", width);
  if (x.IsInfinity()) return detail::fixed_text::PadLeft(negative ? "-INF" : "INF", width);
  if (x.IsZero()) return detail::fixed_text::FromExpansion(0, 0, false, width, decimals);
  const SoftExtended::Unpacked m = x.Unpack();
  return detail::fixed_text::FromExpansion(m.significand, m.exponent - 63, negative, width,
                                           decimals);
}

}  // namespace zapfel::soft

#endif

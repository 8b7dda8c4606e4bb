// The software engine of number_forms.h: the same functions as the x87
// engine, on SoftExtended. Include number_forms.h, not this file.
#pragma once

#include <cstdint>
#include <string>

#include "core/number_forms.h"
#include "core/soft_extended.h"

namespace zapfel::soft {

inline SoftExtended Whole(std::int32_t n) { return SoftExtended::FromWhole(n); }
inline SoftExtended Whole64(std::int64_t n) { return SoftExtended::FromWhole(n); }

// 10^places for places <= 19, exactly.
constexpr SoftExtended PowerOfTen(int places) {
  std::uint64_t p = 1;
  for (int i = 0; i < places; ++i) p *= 10;
  return SoftExtended::FromMagnitude(p, false);
}

// Both operands are exact, so the one division rounds the decimal correctly.
constexpr SoftExtended Decimal(std::uint64_t digits, int places) {
  return SoftExtended::FromMagnitude(digits, false) / PowerOfTen(places);
}

inline SoftExtended FromFields(std::uint64_t significand, int biasedExponent, bool negative) {
  return SoftExtended::FromFields(significand, biasedExponent, negative);
}

inline detail::real48_parts::ExtendedFields FieldsOf(SoftExtended x) {
  return {x.Significand(), x.BiasedExponent(), x.Negative()};
}

// A result that is not finite: a not-a-number is an invalid operation, an
// infinity formed from finite operands an overflow; other infinities pass.
inline SoftExtended Checked(SoftExtended result, SoftExtended a, SoftExtended b) {
  if (result.IsFinite()) [[likely]]
    return result;
  if (result.IsNaN()) detail::arithmetic_faults::InvalidOperation();
  if (a.IsFinite() && b.IsFinite()) detail::arithmetic_faults::Overflow();
  return result;
}

inline SoftExtended Quotient(SoftExtended a, SoftExtended b) {
  if (b.IsZero() && !a.IsZero() && !a.IsNaN()) detail::arithmetic_faults::DivisionByZero();
  return Checked(a / b, a, b);
}

inline SoftExtended Product(SoftExtended a, SoftExtended b) { return Checked(a * b, a, b); }

inline SoftExtended Difference(SoftExtended a, SoftExtended b) { return Checked(a - b, a, b); }

inline SoftExtended ValueOf(const Real48& r) {
  const detail::real48_parts::ExtendedFields f = detail::real48_parts::FieldsOfReal48(r);
  return SoftExtended::FromFields(f.significand, f.biasedExponent, f.negative);
}

Real48 ToReal48(SoftExtended x);

inline SoftExtended KeptValue(SoftExtended x) { return ValueOf(ToReal48(x)); }

std::int32_t RoundHalfEven(SoftExtended x);

std::string FormatFixed(SoftExtended x, int width, int decimals);

}  // namespace zapfel::soft

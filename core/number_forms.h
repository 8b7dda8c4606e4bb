// Number text forms and the extended-precision arithmetic of the program.
//
// Every computed value is formed in the 80-bit extended format (64-bit
// significand, round to nearest, ties to even) and has the type Extended.
// Values kept by the data set are rounded to Real48, a 6-byte real with 40
// significant bits. These functions are the only ways numbers pass between
// texts, whole numbers and computed values.
//
// Two engines give the same results bit for bit: the x87's long double on
// amd64 and i386 (the default there), and SoftExtended (soft_extended.h)
// everywhere else, or on amd64 too when built with ZAPFEL_SOFT_EXTENDED=ON.
// Code outside this folder uses Extended and the functions below and never
// knows which one runs.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// ZAPFEL_HAVE_X87: long double is the x87 extended format.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define ZAPFEL_HAVE_X87 1
#else
#define ZAPFEL_HAVE_X87 0
#endif

// The engine: the build sets ZAPFEL_SOFT_EXTENDED; without it the hardware
// runs where there is one.
#ifndef ZAPFEL_SOFT_EXTENDED
#define ZAPFEL_SOFT_EXTENDED (!ZAPFEL_HAVE_X87)
#endif
#if !ZAPFEL_SOFT_EXTENDED && !ZAPFEL_HAVE_X87
#error "long double is not the x87 extended format here: build with ZAPFEL_SOFT_EXTENDED=ON"
#endif

#if defined(__SIZEOF_INT128__)
#include "core/soft_extended.h"
#define ZAPFEL_HAVE_SOFT_EXTENDED 1
#else
#define ZAPFEL_HAVE_SOFT_EXTENDED 0
#endif

namespace zapfel {

#if ZAPFEL_SOFT_EXTENDED
using Extended = SoftExtended;
#else
using Extended = long double;
#endif

// The engine's name, for reports such as the benchmarks'.
inline constexpr const char* kExtendedEngineName =
    ZAPFEL_SOFT_EXTENDED ? "software extended format" : "x87 long double";

struct ParseWholeResult {
  std::int32_t value = 0;
  bool ok = false;
};

// Lenient whole-number reading: leading blanks, one sign, or "$" and hex digits.
// Never fails; the value read so far is returned with ok cleared on bad text.
ParseWholeResult ParseWhole(std::string_view text);

// Plain decimal digits, "-" for negative values.
std::string FormatWhole(std::int32_t n);

// Strict whole-number reading, for values a rider writes into a set-up: only
// decimal digits, blanks (space, tab) around them allowed, no sign; nothing
// for any other text or a value beyond the 32-bit range. FormatWhole of a
// value from 0 up reads back.
std::optional<std::int32_t> ParsePlainWhole(std::string_view text);

// A 6-byte real: exponent byte biased by 129 (0 means zero), 39 fraction bits,
// sign in the top bit of byte 5. The bytes are the file's and the same on
// every host.
class Real48 {
 public:
  Real48() = default;
  static Real48 FromBytes(const std::array<std::uint8_t, 6>& bytes) {
    Real48 r;
    r.bytes_ = bytes;
    return r;
  }
  const std::array<std::uint8_t, 6>& Bytes() const { return bytes_; }
  // The exact value, converted to the extended format (always exact).
  inline Extended Value() const;

  friend bool operator==(const Real48&, const Real48&) = default;

 private:
  std::array<std::uint8_t, 6> bytes_{};
};

// The exact value of a Real48 as a double: its 40 significant bits and its
// exponents (2^-128 .. 2^126) fit. For ordering and placing values, not for
// arithmetic, which takes Value().
double ToDouble(const Real48& value);

// The functions of the arithmetic, one set per engine (same names, in
// namespaces x87 and soft); the program's engine provides them here:
//
// Extended Whole(std::int32_t n): n, exactly.
// Extended Whole64(std::int64_t n): n, exactly (every 64-bit whole number fits
//   the 64-bit significand).
// constexpr Extended Decimal(std::uint64_t digits, int places): the extended
//   value nearest to digits / 10^places (places <= 19), as a constant.
// Extended FromFields(std::uint64_t significand, int biasedExponent, bool negative):
//   the value with these fields.
//
// Quotient(a, b), Product(a, b), Difference(a, b): extended operations with
//   the faults of the arithmetic unit: a non-zero value divided by zero,
//   overflow, and invalid operations (0/0, NaN) throw ArithmeticError with
//   the matching message (errors.h). Underflow is silent.
//
// ToReal48(x): rounds to 40 significant bits, ties away from zero; values
//   below 2^-128 in magnitude become zero. Throws ArithmeticError (overflow)
//   beyond the range, (invalid operation) for a not-a-number.
//
// RoundHalfEven(x): nearest whole number, halves to even. Throws
//   ArithmeticError (invalid operation) when the result lies outside the
//   32-bit range.
//
// FormatFixed(x, width, decimals): fixed-point text, rounded half away from
//   zero at `decimals` places, padded on the left with blanks to at least
//   `width` characters.
//
// KeptValue(x): ToReal48(x).Value() with the same faults, possibly faster: the
//   value a computation goes on from after storing x.

}  // namespace zapfel

#include "core/number_forms_parts.h"  // IWYU pragma: export
#if ZAPFEL_HAVE_X87
#include "core/number_forms_x87.h"  // IWYU pragma: export
#endif
#if ZAPFEL_HAVE_SOFT_EXTENDED
#include "core/number_forms_soft.h"  // IWYU pragma: export
#endif

namespace zapfel {

#if ZAPFEL_SOFT_EXTENDED
namespace engine = soft;
#else
namespace engine = x87;
#endif

using engine::Decimal;
using engine::Difference;
using engine::FormatFixed;
using engine::FromFields;
using engine::KeptValue;
using engine::Product;
using engine::Quotient;
using engine::RoundHalfEven;
using engine::ToReal48;
using engine::Whole;
using engine::Whole64;

inline Extended Real48::Value() const { return engine::ValueOf(*this); }

}  // namespace zapfel

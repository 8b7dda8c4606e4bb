// Number text forms and the extended-precision arithmetic of the program.
//
// Every computed value is formed in the x87 80-bit extended format (64-bit
// significand, round to nearest, ties to even). Values kept by the data set are
// rounded to Real48, a 6-byte real with 40 significant bits. These functions are
// the only ways numbers pass between texts, whole numbers and computed values.
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>

static_assert(LDBL_MANT_DIG == 64, "Zapfel needs the 80-bit extended long double of x86-64");

namespace zapfel {

// Messages of the three arithmetic faults (UTF-8).
inline constexpr const char* kDivisionByZeroMessage = "Fließkommadivision durch Null";
inline constexpr const char* kOverflowMessage = "Überlauf bei Fließkommaoperation";
inline constexpr const char* kInvalidOperationMessage = "Fehler bei Fließkommaoperation";

struct ParseWholeResult {
  std::int32_t value = 0;
  bool ok = false;
};

// Lenient whole-number reading: leading blanks, one sign, or "$" and hex digits.
// Never fails; the value read so far is returned with ok cleared on bad text.
ParseWholeResult ParseWhole(std::string_view text);

// Plain decimal digits, "-" for negative values.
std::string FormatWhole(std::int32_t n);

// Fixed-point text: rounded half away from zero at `decimals` places, padded on
// the left with blanks to at least `width` characters.
std::string FormatFixed(long double x, int width, int decimals);

// A 6-byte real: exponent byte biased by 129 (0 means zero), 39 fraction bits,
// sign in the top bit of byte 5.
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
  inline long double Value() const;

  friend bool operator==(const Real48&, const Real48&) = default;

 private:
  std::array<std::uint8_t, 6> bytes_{};
};

// Rounds to 40 significant bits, ties away from zero; values below 2^-128 in
// magnitude become zero. Throws ArithmeticError (overflow) beyond the range.
inline Real48 ToReal48(long double x);

// Nearest whole number, halves to even. Throws ArithmeticError (invalid
// operation) when the result lies outside the 32-bit range.
std::int32_t RoundHalfEven(long double x);

// Extended-precision operations with the faults of the arithmetic unit:
// a non-zero value divided by zero, overflow, and invalid operations (0/0, NaN)
// throw ArithmeticError with the matching message. Underflow is silent.
// They are inline (number_forms_inline.h): a long double handed to a call
// that is not inlined goes through memory, which takes longer than the
// operation.
inline long double Quotient(long double a, long double b);
inline long double Product(long double a, long double b);
inline long double Difference(long double a, long double b);

}  // namespace zapfel

// The inline definitions and their internals.
#include "core/number_forms_inline.h"  // IWYU pragma: export

// The software extended engine against the x87's long double (amd64 and
// i386 only): operands weighted towards the places where rounding and faults
// can go wrong, and the comparison of every function of the arithmetic on
// them. Shared by the unit test and the fuzz target; needs no GoogleTest.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/errors.h"
#include "core/number_forms.h"

#if !ZAPFEL_HAVE_X87 || !ZAPFEL_HAVE_SOFT_EXTENDED
#error "The engine comparison needs both engines (amd64)"
#endif

namespace zapfel::test::engines {

inline long double ToHard(SoftExtended x) {
  return x87::FromFields(x.Significand(), x.BiasedExponent(), x.Negative());
}
inline SoftExtended ToSoft(long double x) {
  const detail::real48_parts::ExtendedFields f = x87::FieldsOf(x);
  return SoftExtended::FromFields(f.significand, f.biasedExponent, f.negative);
}

// ------------------------------------------------------------------ results

inline std::string Describe(SoftExtended x) {
  if (x.IsNaN()) return "NaN";  // the payload is not part of the arithmetic
  char text[40];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", x.Negative() ? '-' : '+',
                static_cast<unsigned>(x.BiasedExponent()),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}
inline std::string Describe(long double x) { return Describe(ToSoft(x)); }
inline std::string Describe(const Real48& r) {
  char text[16];
  const auto& b = r.Bytes();
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", b[5], b[4], b[3], b[2], b[1], b[0]);
  return text;
}
inline std::string Describe(std::int32_t n) { return std::to_string(n); }
inline std::string Describe(bool b) { return b ? "true" : "false"; }
inline std::string Describe(const std::string& s) { return '"' + s + '"'; }

// The result, or the message of the fault it throws.
template <class F>
std::string OutcomeOf(F f) {
  try {
    return Describe(f());
  } catch (const ArithmeticError& e) {
    return std::string("fault: ") + e.what();
  }
}

// "" when both engines give the same outcome, else what differs.
template <class Hard, class Soft>
std::string Disagreement(const char* what, const std::string& operands, Hard hard, Soft soft) {
  const std::string h = OutcomeOf(hard);
  const std::string s = OutcomeOf(soft);
  if (h == s) return {};
  return std::string(what) + "(" + operands + "): x87 " + h + ", software " + s;
}

// --------------------------------------------------------------- comparisons

// +, -, *, / and the comparisons as the types give them, and the checked
// operations with their faults.
inline std::string CompareOperations(SoftExtended a, SoftExtended b) {
  const long double ha = ToHard(a);
  const long double hb = ToHard(b);
  const std::string operands = Describe(a) + ", " + Describe(b);
  std::string d;
  auto check = [&](const char* what, auto hard, auto soft) {
    if (d.empty()) d = Disagreement(what, operands, hard, soft);
  };
  check(
      "+", [&] { return ha + hb; }, [&] { return a + b; });
  check(
      "-", [&] { return ha - hb; }, [&] { return a - b; });
  check(
      "*", [&] { return ha * hb; }, [&] { return a * b; });
  check(
      "/", [&] { return ha / hb; }, [&] { return a / b; });
  check(
      "==", [&] { return ha == hb; }, [&] { return a == b; });
  check(
      "<", [&] { return ha < hb; }, [&] { return a < b; });
  check(
      "<=", [&] { return ha <= hb; }, [&] { return a <= b; });
  check(
      ">", [&] { return ha > hb; }, [&] { return a > b; });
  check(
      ">=", [&] { return ha >= hb; }, [&] { return a >= b; });
  check(
      "Quotient", [&] { return x87::Quotient(ha, hb); }, [&] { return soft::Quotient(a, b); });
  check(
      "Product", [&] { return x87::Product(ha, hb); }, [&] { return soft::Product(a, b); });
  check(
      "Difference", [&] { return x87::Difference(ha, hb); },
      [&] { return soft::Difference(a, b); });
  return d;
}

// The conversions of one value: to Real48 (and its kept value), to a whole
// number, to text.
inline std::string CompareConversions(SoftExtended x, int width, int decimals) {
  const long double h = ToHard(x);
  const std::string operand = Describe(x);
  std::string d;
  auto check = [&](const char* what, const std::string& operands, auto hard, auto soft) {
    if (d.empty()) d = Disagreement(what, operands, hard, soft);
  };
  check(
      "ToReal48", operand, [&] { return x87::ToReal48(h); }, [&] { return soft::ToReal48(x); });
  check(
      "KeptValue", operand, [&] { return x87::KeptValue(h); }, [&] { return soft::KeptValue(x); });
  check(
      "RoundHalfEven", operand, [&] { return x87::RoundHalfEven(h); },
      [&] { return soft::RoundHalfEven(x); });
  check(
      "FormatFixed", operand + ", " + std::to_string(width) + ", " + std::to_string(decimals),
      [&] { return x87::FormatFixed(h, width, decimals); },
      [&] { return soft::FormatFixed(x, width, decimals); });
  return d;
}

// The value of a Real48, whole numbers and the decimal constants.
inline std::string CompareConstructions(const std::array<std::uint8_t, 6>& bytes,
                                        std::int32_t whole, std::uint64_t digits, int places) {
  const Real48 r = Real48::FromBytes(bytes);
  std::string d = Disagreement(
      "Real48 value", Describe(r), [&] { return x87::ValueOf(r); },
      [&] { return soft::ValueOf(r); });
  if (d.empty()) {
    d = Disagreement(
        "Whole", std::to_string(whole), [&] { return x87::Whole(whole); },
        [&] { return soft::Whole(whole); });
  }
  if (d.empty()) {
    d = Disagreement(
        "Decimal", std::to_string(digits) + ", " + std::to_string(places),
        [&] { return x87::Decimal(digits, places); },
        [&] { return soft::Decimal(digits, places); });
  }
  return d;
}

// ------------------------------------------------------------------ operands

// Random words to boundary-weighted values: the shapes of significand and
// exponent where rounding has ties and carries, the ends of the exponent's
// range, denormals, zeros, infinities and not-a-numbers.
class Shaper {
 public:
  static constexpr int kBias = 16383;
  static constexpr int kTop = 0x7FFE;  // the largest finite exponent field

  static std::uint64_t Significand(std::uint64_t r, unsigned shape) {
    constexpr std::uint64_t kLead = std::uint64_t{1} << 63;
    switch (shape % 8) {
      case 0:
        return kLead | r;
      case 1:
        return kLead;  // a power of two
      case 2:
        return ~std::uint64_t{0};  // all ones: rounding carries out
      case 3: {
        // Few significant bits: products and quotients of these are exact
        // or fall on ties.
        const unsigned bits = 1 + static_cast<unsigned>(r % 24);
        return kLead | ((r >> 8) << (64 - bits) >> 1);
      }
      case 4:
        return kLead | (r & 0xFFFF);  // just above a power of two
      case 5:
        // 41 significant bits: a tie for Real48's 40.
        return ((kLead | r) & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23);
      case 6:
        return (kLead | r) & ~((std::uint64_t{1} << 24) - 1);  // a Real48 value
      default:
        return kLead | (r << (r % 60));  // a run of zeros at the end
    }
  }

  // A value from two random words.
  static SoftExtended Value(std::uint64_t r, std::uint64_t s) {
    const bool negative = (s & 1) != 0;
    const unsigned kind = static_cast<unsigned>((s >> 1) % 16);
    const std::uint64_t significand = Significand(r, static_cast<unsigned>(s >> 5));
    const int small = static_cast<int>((s >> 8) % 70);
    switch (kind) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
        return SoftExtended::FromFields(significand, kBias - 35 + small, negative);
      case 5:
        return SoftExtended::FromFields(significand, 1 + small, negative);
      case 6:
        return SoftExtended::FromFields(significand, kTop - small, negative);
      case 7:  // a denormal
        return SoftExtended::FromFields((significand >> 1) >> (s >> 16) % 64, 0, negative);
      case 8:
        return SoftExtended::FromFields(significand, 1 + static_cast<int>((s >> 16) % kTop),
                                        negative);
      case 9:
        return SoftExtended::FromFields(0, 0, negative);
      case 10:
        return SoftExtended::Infinity(negative);
      case 11:
        return (s >> 20) % 4 == 0 ? SoftExtended::NotANumber()
                                  : SoftExtended::FromWhole(static_cast<std::int32_t>(r));
      case 12:  // near the Real48 range's ends
        return SoftExtended::FromFields(
            significand, kBias + ((s >> 16) % 2 ? 127 : -129) + small % 5 - 2, negative);
      case 13:  // near the 32-bit range and halves
        return SoftExtended::FromFields(significand, kBias + small % 34 - 2, negative);
      default:
        return SoftExtended::FromFields(significand, kBias - 8192 + small, negative);
    }
  }

  // A second operand for `a`: independent, or with an exponent that puts the
  // sum, product or quotient at an interesting distance or range end.
  static SoftExtended Partner(SoftExtended a, std::uint64_t r, std::uint64_t s) {
    const SoftExtended b = Value(r, s);
    const int ea = a.BiasedExponent();
    if (!a.IsFinite() || !b.IsFinite() || ea == 0 || b.BiasedExponent() == 0) return b;
    const int near = static_cast<int>((s >> 24) % 140) - 70;
    int eb = 0;
    switch ((s >> 32) % 6) {
      case 0:
        return b;
      case 1:
        eb = ea + near;  // sums with carries, cancellations and far-off bits
        break;
      case 2:
        eb = kTop + 1 + kBias - ea + near;  // product at the overflow
        break;
      case 3:
        eb = kBias - ea + near;  // product at the underflow
        break;
      case 4:
        eb = ea + kBias - (kTop + 1) + near;  // quotient at the overflow
        break;
      default:
        eb = ea + kBias + near;  // quotient at the underflow
        break;
    }
    if (eb < 1) eb = 1;
    if (eb > kTop) eb = kTop;
    return SoftExtended::FromFields(b.Significand(), eb, b.Negative());
  }
};

}  // namespace zapfel::test::engines

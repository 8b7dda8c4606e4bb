// The software extended engine on every host: results whose fields were
// worked out with exact rational arithmetic (rounded to 64 bits, ties to
// even, on the denormal grid below 2^-16382), the faults of the checked
// operations, and the Real48 bytes, which are the same on a big-endian host.
#include "core/soft_extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/number_forms.h"
#include "fault_of.h"

namespace zapfel::test {
namespace {

// Holds the software extended engine to exact results: arithmetic, comparisons, checked
// operations, conversion to Real48 and text. F builds a number from raw fields and W from a whole
// number; Text turns a result back into its fields, so that the arithmetic is compared bit for
// bit. The plain operators deliver infinity or NaN where the functions in soft raise a fault, and
// separate tests pin the two behaviours. kLead is the significand's top bit, which this format
// stores and does not imply, so a normal number has it set.
constexpr std::uint64_t kLead = std::uint64_t{1} << 63;
// An exponent field of 16383 with kLead alone is 1; each step of the field doubles or halves the
// value, so kBias - 64 gives 2^-64.
constexpr int kBias = 16383;

// The value is significand × 2^(field - 16383 - 63), except that field 0 uses the scale of field
// 1. The exponent comes first here, while FromFields takes the significand first.
SoftExtended F(int exponentField, std::uint64_t significand, bool negative = false) {
  return SoftExtended::FromFields(significand, exponentField, negative);
}
SoftExtended W(std::int64_t n) { return SoftExtended::FromWhole(n); }

// Comparing this text tells -0 from 0 and a pseudo-denormal from a normal number, which == on the
// values could not do for the zeros.
std::string Text(SoftExtended x) {
  char text[40];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", x.Negative() ? '-' : '+',
                static_cast<unsigned>(x.BiasedExponent()),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}

TEST(SoftExtendedTest, OperationsRoundToNearestEven) {
  const SoftExtended one = W(1);
  // The last place of 1 is 2^-63, so this is half of it. Adding it once is a tie and falls back to
  // the even 1; adding it three times makes one and a half places and goes up to two.
  const SoftExtended ulpHalf = F(kBias - 64, kLead);  // 2^-64
  const SoftExtended smallestNormal = F(1, kLead);
  const SoftExtended smallestDenormal = F(0, 1);
  // Adding half of its last place is again a tie. Its significand is all ones and thus odd, so it
  // rounds up, carries out of the top and becomes infinity.
  const SoftExtended largest = F(0x7FFE, ~std::uint64_t{0});
  const struct {
    const char* what;
    SoftExtended result;
    SoftExtended expected;
  } cases[] = {
      {"1/3", one / W(3), F(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
      {"2/3", W(2) / W(3), F(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
      {"-7/10", W(-7) / W(10), F(0x3FFE, 0xB333333333333333, true)},
      {"1/1000", one / W(1000), F(0x3FF5, 0x83126E978D4FDF3B)},
      {"62831852/10^7", W(62831852) / W(10000000), F(0x4001, 0xC90FDA6896C24EC5)},
      {"13/10", W(13) / W(10), F(0x3FFF, 0xA666666666666666)},
      {"1 + 2^-64 (tie to even, down)", one + ulpHalf, one},
      {"1 + 3*2^-64 (tie to even, up)", one + W(3) * ulpHalf, F(0x3FFF, kLead | 2)},
      {"1 - 2^-65", one - F(kBias - 65, kLead), one},
      {"1 - 2^-66", one - F(kBias - 66, kLead), one},
      {"(2^64-1)^2", W(-1) * W(-1) * F(0x403E, ~std::uint64_t{0}) * F(0x403E, ~std::uint64_t{0}),
       F(0x407E, 0xFFFFFFFFFFFFFFFE)},
      {"(2^64-1)/(2^63+1)", F(0x403E, ~std::uint64_t{0}) / F(0x403E, kLead | 1),
       F(0x3FFF, 0xFFFFFFFFFFFFFFFD)},
      {"smallest normal / 3", smallestNormal / W(3), F(0, 0x2AAAAAAAAAAAAAAB)},
      {"3/2 of the smallest denormal", smallestDenormal * W(3) / W(2), F(0, 2)},
      {"5/2 of the smallest denormal", smallestDenormal * W(5) / W(2), F(0, 2)},
      {"half the smallest denormal", smallestDenormal / W(2), F(0, 0)},
      {"smallest normal - smallest denormal", smallestNormal - smallestDenormal, F(0, kLead - 1)},
      {"largest denormal + smallest denormal", F(0, kLead - 1) + smallestDenormal, smallestNormal},
      {"largest * 1", largest * one, largest},
      {"largest + half its last place", largest + F(0x7FFE - 64, kLead),
       SoftExtended::Infinity(false)},
      {"largest * 2", largest * W(2), SoftExtended::Infinity(false)},
      {"x - x", W(5) - W(5), F(0, 0)},
      {"-0 + -0", F(0, 0, true) + F(0, 0, true), F(0, 0, true)},
      {"-0 - 0", F(0, 0, true) - F(0, 0), F(0, 0, true)},
      {"1 + 2^-16445", one + smallestDenormal, one},
      {"a pseudo-denormal", F(0, kLead) + F(0, 0), smallestNormal},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.result), Text(c.expected)) << c.what;

  // Asked by predicate, since the test does not fix which bit pattern a NaN has.
  EXPECT_TRUE((W(0) / W(0)).IsNaN());
  EXPECT_TRUE((SoftExtended::Infinity(false) - SoftExtended::Infinity(false)).IsNaN());
  EXPECT_TRUE((SoftExtended::Infinity(true) * W(0)).IsNaN());
  // The exponent field is not 0 but the leading bit is clear; such an encoding counts as no
  // number.
  EXPECT_TRUE(F(0x3FFF, 0x4000000000000000).IsNaN());  // an unnormal
  EXPECT_TRUE((W(1) / W(0)).IsInfinity());
}

TEST(SoftExtendedTest, Comparisons) {
  EXPECT_TRUE(F(0, 0, true) == F(0, 0));
  EXPECT_TRUE(W(-2) < W(-1));
  EXPECT_TRUE(F(0, 1, true) < F(0, 0));
  // Direct neighbours across the border from denormal to normal, where both the exponent field and
  // the leading bit change.
  EXPECT_TRUE(F(0, kLead - 1) < F(1, kLead));
  EXPECT_TRUE(W(3) >= W(3));
  // A NaN is unequal even to itself, and an ordered comparison with one is false.
  EXPECT_FALSE(SoftExtended::NotANumber() == SoftExtended::NotANumber());
  EXPECT_FALSE(SoftExtended::NotANumber() <= W(1));
  EXPECT_TRUE(SoftExtended::Infinity(true) < F(0x7FFE, ~std::uint64_t{0}, true));
}

TEST(SoftExtendedTest, CheckedOperationsRaiseTheFaults) {
  const std::string divisionByZero = "Fließkommadivision durch Null";
  const std::string overflow = "Überlauf bei Fließkommaoperation";
  const std::string invalid = "Fehler bei Fließkommaoperation";
  const SoftExtended largest = F(0x7FFE, ~std::uint64_t{0});
  EXPECT_EQ(FaultOf([] { soft::Quotient(W(1), W(0)); }), divisionByZero);
  EXPECT_EQ(FaultOf([] { soft::Quotient(W(-1), F(0, 0, true)); }), divisionByZero);
  // Zero over zero is an invalid operation, though the divisor is zero here too; the NaN case has
  // to be told apart before the division fault.
  EXPECT_EQ(FaultOf([] { soft::Quotient(W(0), W(0)); }), invalid);
  EXPECT_EQ(FaultOf([&] { soft::Product(largest, W(2)); }), overflow);
  EXPECT_EQ(FaultOf([&] { soft::Difference(-largest, largest); }), overflow);
  // About 2^16384 over 2^-16382 is near 2^32766, far beyond the largest exponent.
  EXPECT_EQ(FaultOf([&] { soft::Quotient(largest, F(1, kLead)); }), overflow);
  EXPECT_EQ(FaultOf([] { soft::Product(SoftExtended::NotANumber(), W(1)); }), invalid);
  EXPECT_EQ(FaultOf([] { soft::Product(SoftExtended::Infinity(false), W(0)); }), invalid);
  EXPECT_EQ(FaultOf([] { soft::Product(F(1, kLead), F(1, kLead)); }), "");  // underflow is silent
  // 2^31 is one more than a 32-bit integer holds; this raises the invalid fault, not the overflow
  // one.
  EXPECT_EQ(FaultOf([] { soft::RoundHalfEven(W(1) * F(kBias + 31, kLead)); }), invalid);
  // A Real48 keeps its exponent in one byte with 129 standing for 2^0, so 255 reaches 2^126 and
  // 2^127 no longer fits.
  EXPECT_EQ(FaultOf([] { soft::ToReal48(F(kBias + 127, kLead)); }), overflow);
  EXPECT_EQ(FaultOf([] { soft::ToReal48(SoftExtended::NotANumber()); }), invalid);
}

TEST(SoftExtendedTest, Real48BytesDoNotDependOnTheHost) {
  // 0.1 and 52/12 as stored, and back: the bytes are the file's.
  const Real48 tenth = soft::ToReal48(W(1) / W(10));
  // 0.1 is 1.6 × 2^-4, so the first byte is 129 - 4 = 0x7D. The significand follows from its low
  // byte up, and the top bit of the last byte holds the sign: clear here, set in the 0x8A of the
  // negative ratio below.
  EXPECT_EQ(tenth.Bytes(), (std::array<std::uint8_t, 6>{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
  const Real48 ratio = soft::ToReal48(W(-52) / W(12));
  EXPECT_EQ(ratio.Bytes(), (std::array<std::uint8_t, 6>{0x83, 0xAB, 0xAA, 0xAA, 0xAA, 0x8A}));
  // Of the 64 significand bits 40 survive the storing, so the last 24 come back as zeros.
  EXPECT_EQ(Text(soft::ValueOf(ratio)), Text(F(0x4001, 0x8AAAAAAAAB000000, true)));
  EXPECT_EQ(soft::ToReal48(soft::ValueOf(ratio)), ratio);
  // Ties at 40 bits go away from zero.
  EXPECT_EQ(soft::ToReal48(F(kBias, kLead | (std::uint64_t{1} << 23))).Bytes(),
            (std::array<std::uint8_t, 6>{0x81, 0x01, 0, 0, 0, 0}));
}

TEST(SoftExtendedTest, TextsAndWholeNumbers) {
  // Halves at the last decimal go away from zero: 9/8 = 1.125 gives 1.13, where rounding to even
  // would give 1.12. A tiny negative number keeps its sign as "-0.00", but a negative zero prints
  // without one. The 43 decimals write the stored 0.1 out in full, as its last bit is worth 2^-43.
  const struct {
    SoftExtended x;
    int width;
    int decimals;
    const char* text;
  } cases[] = {
      {W(1) / W(8) * W(9), 8, 2, "    1.13"},
      {W(-9) / W(8), 8, 2, "   -1.13"},
      {F(0, 1, true), 0, 2, "-0.00"},
      {F(0, 0, true), 0, 2, "0.00"},
      {soft::ValueOf(soft::ToReal48(W(1) / W(10))), 0, 43,
       "0.1000000000000227373675443232059478759765625"},
      {F(kBias + 70, kLead), 0, 0, "1180591620717411303424"},
      {SoftExtended::Infinity(true), 5, 0, " -INF"},
      {SoftExtended::NotANumber(), 0, 1, "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(soft::FormatFixed(c.x, c.width, c.decimals), c.text);
  EXPECT_EQ(soft::FormatFixed(F(1, kLead), 0, 30), "0.000000000000000000000000000000");

  // Unlike the texts, whole numbers take halves to the even neighbour: 2.5 gives 2 and 3.5 gives
  // 4, while the smallest step above 0.5 gives 1. -4294967297 / 2 is -2147483648.5, which lies
  // below the 32-bit range until it is rounded, so the range must be judged on the rounded value.
  const std::pair<SoftExtended, std::int32_t> rounded[] = {
      {W(5) / W(2), 2},
      {W(7) / W(2), 4},
      {W(-5) / W(2), -2},
      {W(1) / W(2), 0},
      {W(-1) / W(2), 0},
      {F(kBias - 1, kLead | 1), 1},
      {W(2147483647), 2147483647},
      {W(-4294967297) / W(2), INT32_MIN},
      {F(0, 1), 0},
  };
  for (const auto& [x, n] : rounded) EXPECT_EQ(soft::RoundHalfEven(x), n) << Text(x);
}

}  // namespace
}  // namespace zapfel::test

// The number forms and the gear arithmetic against the slow reference of
// number_reference.h, which shares no code with them: every fast path must
// give the reference's text, bytes, bits or fault on cases weighted towards
// ties, range ends and format borders.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/gear_math.h"
#include "core/number_forms.h"
#include "number_reference.h"

namespace zapfel::test {
namespace {

namespace ref = reference;

// ---------------------------------------------------------------------------
// Results in a comparable form.

// The bytes as hexadecimal digits, last byte first.
std::string Hex(const unsigned char* bytes, int count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Counts down from count - 1 to 0, so little-endian bytes read like an ordinary number. A count
  // of 0 gives an empty text.
  for (int i = count; i-- > 0;) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 15]);
  }
  return text;
}

// An x87 long double has 10 bytes of value, and the rest of its storage is padding with no fixed
// content, so no more than 10 are copied. 1.0 reads 3FFF8000000000000000, sign and exponent first.
std::string BitsText(long double x) {
  unsigned char raw[10];
  std::memcpy(raw, &x, sizeof raw);
  return Hex(raw, 10);
}

// The exponent is byte 0 and so comes last in the text: 1.0 reads 000000000081.
std::string BytesText(const Real48& r) { return Hex(r.Bytes().data(), 6); }

// The bytes of a result, or the message of its fault.
struct Outcome {
  // Room for the largest result, the three 6-byte values of GearValues. The zero start matters
  // because comparison covers the whole array, including the bytes behind size.
  std::array<unsigned char, 18> bytes{};
  int size = 0;
  std::string fault;

  // Compares bytes and not numbers, so 0 and -0 differ while two NaNs with the same bits are
  // equal. A fault must match in its message.
  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << (o.fault.empty() ? Hex(o.bytes.data(), o.size) : "fault: " + o.fault);
  }
};

// Adds behind what is already there. The sum of all counts must stay within the 18 bytes, which
// three Real48 values fill exactly.
void Append(Outcome& o, const void* bytes, int count) {
  std::memcpy(o.bytes.data() + o.size, bytes, static_cast<std::size_t>(count));
  o.size += count;
}
// 10 and not sizeof, because differing padding bytes would make equal numbers look different.
void Append(Outcome& o, long double x) { Append(o, &x, 10); }
void Append(Outcome& o, const Real48& r) { Append(o, r.Bytes().data(), 6); }
void Append(Outcome& o, const GearValues& v) {
  Append(o, v.Ratio);
  Append(o, v.Development);
  Append(o, v.Speed);
}

// Runs one calculation and keeps its bytes or its fault, so both sides can be compared in one
// assertion. The result type of f selects the Append overload. An exception other than
// ArithmeticError is not caught here and fails the test.
template <class F>
Outcome OutcomeOf(F f) {
  Outcome o;
  try {
    // f runs before Append is entered, so a fault leaves size at 0 and the bytes at zero.
    Append(o, f());
  } catch (const ArithmeticError& e) {
    o.fault = e.what();
  }
  return o;
}

// ---------------------------------------------------------------------------
// The reference itself, on values whose results are known by hand.

TEST(NumberReferenceTest, GivesTheWorkedExamples) {
  // A tie goes away from zero on both sides, and the width is a minimum: 1000000 in 5 places is
  // printed in full.
  EXPECT_EQ(ref::FormatFixed(12.5L, 5, 0), "   13");
  EXPECT_EQ(ref::FormatFixed(-12.5L, 5, 0), "  -13");
  EXPECT_EQ(ref::FormatFixed(0.0L, 8, 2), "    0.00");
  EXPECT_EQ(ref::FormatFixed(1000000.0L, 5, 0), "1000000");
  EXPECT_EQ(ref::FormatFixed(1.125L, 8, 2), "    1.13");
  EXPECT_EQ(ref::FormatFixed(-3.0L, 8, 1), "    -3.0");
  EXPECT_EQ(ref::FormatFixed(123456789.0L, 8, 2), "123456789.00");
  // It is the kept value that is rounded, not the decimal written here. Keeping 1.05 lands just
  // below the tie and gives 1.0, while keeping 36.45 lands just above it and gives 36.5. A
  // negative number that rounds to zero keeps its sign, as -0.00 shows.
  EXPECT_EQ(ref::FormatFixed(ref::KeptValue(1.005L), 8, 2), "    1.00");
  EXPECT_EQ(ref::FormatFixed(ref::KeptValue(9.999L), 8, 2), "   10.00");
  EXPECT_EQ(ref::FormatFixed(ref::KeptValue(-0.004L), 8, 2), "   -0.00");
  EXPECT_EQ(ref::FormatFixed(ref::KeptValue(36.45L), 8, 1), "    36.5");
  EXPECT_EQ(ref::FormatFixed(ref::KeptValue(1.05L), 8, 1), "     1.0");
  EXPECT_EQ(ref::FormatFixed(0x1p-3L, 0, 3), "0.125");
  EXPECT_EQ(ref::FormatFixed(0x1p-10L, 0, 12), "0.000976562500");
  EXPECT_EQ(ref::FormatFixed(0x1p-11L, 0, 7), "0.0004883");  // 0.00048828125
  EXPECT_EQ(ref::FormatFixed(0x1p70L, 0, 1), "1180591620717411303424.0");

  struct Bytes {
    long double x;
    std::array<std::uint8_t, 6> bytes;
  };
  // Byte 0 is the exponent plus 129, and 0 there means zero. The fraction follows, lowest byte
  // first, without its leading 1, and the top bit of byte 5 is the sign. 100 is 1.5625 * 2^6, so
  // byte 0 is 135 = 0x87 and byte 5 is 0.5625 * 128 = 0x48. 1 + 2^-40 is a tie behind the 39
  // fraction bits and goes up, and 2^-129 is too small and becomes zero without a sign.
  const Bytes cases[] = {
      {1.0L, {0x81, 0, 0, 0, 0, 0}},
      {-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5L, {0x80, 0, 0, 0, 0, 0}},
      {100.0L, {0x87, 0, 0, 0, 0, 0x48}},
      {0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {52.0L / 12.0L, {0x83, 0xAB, 0xAA, 0xAA, 0xAA, 0x0A}},
      {1.0L + 0x1p-40L, {0x81, 0x01, 0, 0, 0, 0}},
      {0x1p-128L, {0x01, 0, 0, 0, 0, 0}},
      {0x1p-129L, {0, 0, 0, 0, 0, 0}},
      {-0x1p-129L, {0, 0, 0, 0, 0, 0}},
  };
  for (const Bytes& c : cases) {
    EXPECT_EQ(ref::ToReal48(c.x), Real48::FromBytes(c.bytes)) << BitsText(c.x);
    if (c.bytes[0] != 0) {
      EXPECT_EQ(ref::Value(Real48::FromBytes(c.bytes)), ref::KeptValue(c.x));
    }
  }
  EXPECT_EQ(ref::Value(ref::ToReal48(0.1L)), 0.1000000000000227373675443232059478759765625L);
  // 2^127 would need the exponent byte 127 + 129 = 256, one more than a byte holds.
  EXPECT_EQ(OutcomeOf([] { return ref::ToReal48(0x1p127L); }).fault, ref::kOverflow);

  // Here ties go to the even neighbour, unlike in the formatted texts: 0.5 gives 0, 1.5 gives 2
  // and 2.5 gives 2 again.
  EXPECT_EQ(ref::RoundHalfEven(0.5L), 0);
  EXPECT_EQ(ref::RoundHalfEven(1.5L), 2);
  EXPECT_EQ(ref::RoundHalfEven(2.5L), 2);
  EXPECT_EQ(ref::RoundHalfEven(-2.5L), -2);
  EXPECT_EQ(ref::RoundHalfEven(58.5L), 58);
  // The tie goes to the even -2147483648, which still fits 32 bits. At the upper end 2147483647.5
  // goes to 2147483648, which does not fit and is a fault.
  EXPECT_EQ(ref::RoundHalfEven(-2147483648.5L), INT32_MIN);
  EXPECT_EQ(
      OutcomeOf([] { return static_cast<long double>(ref::RoundHalfEven(2147483647.5L)); }).fault,
      ref::kInvalid);
}

// ---------------------------------------------------------------------------
// The fast paths against the reference.

TEST(EquivalenceTest, FormatFixedGivesTheExactlyRoundedText) {
  // The fixed seed gives the same draws in each run, so a failing case can be repeated. An added
  // or removed draw shifts all the later ones.
  std::mt19937_64 rng(4);
  const std::vector<long double> values = ref::FormatCases(1);
  for (const long double x : values) {
    // The places the window uses, now and then any place of the integer path
    // and beyond it, and widths from none to wider than the text.
    int decimals = static_cast<int>(rng() % 3);
    if (rng() % 8 == 0) decimals = static_cast<int>(rng() % 24);
    const int width = static_cast<int>(rng() % 11);
    ASSERT_EQ(FormatFixed(x, width, decimals), ref::FormatFixed(x, width, decimals))
        << BitsText(x) << " width " << width << " decimals " << decimals;
  }
  // Every number of places, and odd widths, for a few values of each kind.
  for (std::size_t i = 0; i < values.size(); i += 97) {
    // Goes below 0 places and through to 25, with a negative width among the widths, so both sides
    // must also agree on arguments outside ordinary use.
    for (int decimals = -1; decimals <= 25; ++decimals) {
      for (const int width : {-2, 0, 30}) {
        ASSERT_EQ(FormatFixed(values[i], width, decimals),
                  ref::FormatFixed(values[i], width, decimals))
            << BitsText(values[i]) << " width " << width << " decimals " << decimals;
      }
    }
  }
}

// Faults are compared as well as bytes, so a value too large to store must fail on both sides with
// the same message.
TEST(EquivalenceTest, Real48RoundingGivesTheReferenceBytesAndFaults) {
  for (const long double x : ref::ExtendedCases(48)) {
    ASSERT_EQ(OutcomeOf([x] { return ToReal48(x); }), OutcomeOf([x] { return ref::ToReal48(x); }))
        << BitsText(x);
    // The stored value, formed without reading the bytes back.
    ASSERT_EQ(OutcomeOf([x] { return x87::KeptValue(x); }),
              OutcomeOf([x] { return ref::KeptValue(x); }))
        << BitsText(x);
  }
}

TEST(EquivalenceTest, Real48ValueGivesTheExactBits) {
  std::mt19937_64 rng(6);
  for (int n = 0; n < 100000; ++n) {
    std::array<std::uint8_t, 6> bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    if (n % 64 == 0) bytes[0] = 0;  // a zero exponent with other bytes set
    // n = 1 takes the smallest exponent that is not zero and n = 65 the largest, and so on in
    // turn, because random bytes meet the two ends of the range rarely.
    if (n % 64 == 1) bytes[0] = static_cast<std::uint8_t>(n % 128 < 64 ? 1 : 255);
    if (n % 64 == 2) bytes[5] &= 0x80;  // no fraction bits: a power of two
    const Real48 r = Real48::FromBytes(bytes);
    ASSERT_EQ(OutcomeOf([r] { return r.Value(); }), OutcomeOf([r] { return ref::Value(r); }))
        << BytesText(r);
  }
}

TEST(EquivalenceTest, RoundHalfEvenGivesTheReferenceWholeNumbersAndFaults) {
  for (const long double x : ref::RoundingCases(7)) {
    // The whole number is widened because Append has no overload for integers. A long double holds
    // each 32-bit integer exactly, so nothing is lost in the comparison.
    ASSERT_EQ(OutcomeOf([x] { return static_cast<long double>(RoundHalfEven(x)); }),
              OutcomeOf([x] { return static_cast<long double>(ref::RoundHalfEven(x)); }))
        << BitsText(x);
  }
}

TEST(EquivalenceTest, CheckedOperationsGiveTheReferenceResultsAndFaults) {
  std::mt19937_64 rng(3);
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double denormal = std::numeric_limits<long double>::denorm_min();
  // Special operands, drawn one time in four, so pairs such as 0 / 0, infinity - infinity and 0 *
  // infinity really occur. 1e4000 times itself goes beyond the largest long double.
  const long double pool[] = {0.0L,  -0.0L,    1.0L,      -1.0L,    inf,      -inf,      nan,
                              -nan,  LDBL_MAX, -LDBL_MAX, LDBL_MIN, denormal, -denormal, 0.001L,
                              60.0L, 100.0L,   0.5L,      1e4000L,  -1e-4000L};
  auto operand = [&]() -> long double {
    if (rng() % 4 == 0) return pool[rng() % std::size(pool)];
    // Moderate magnitudes, and now and then any, so that products and
    // quotients overflow and underflow.
    const int e = rng() % 3 == 0 ? static_cast<int>(rng() % 32760) - 16380
                                 : static_cast<int>(rng() % 400) - 200;
    // Setting bit 63, the explicit leading bit of an x87 significand, keeps the number normal
    // whatever the other 63 random bits are.
    const long double v =
        ref::FromEncoding(rng() | (std::uint64_t{1} << 63), e + ref::kBias, rng() % 2 == 0);
    return v;
  };
  for (int n = 0; n < 40000; ++n) {
    const long double a = operand();
    const long double b = operand();
    // The same pair goes through all three operations, and a or b may be zero, infinite or NaN, so
    // results and fault messages are both put to the test.
    ASSERT_EQ(OutcomeOf([=] { return Quotient(a, b); }),
              OutcomeOf([=] { return ref::Quotient(a, b); }))
        << BitsText(a) << " / " << BitsText(b);
    ASSERT_EQ(OutcomeOf([=] { return Product(a, b); }),
              OutcomeOf([=] { return ref::Product(a, b); }))
        << BitsText(a) << " * " << BitsText(b);
    ASSERT_EQ(OutcomeOf([=] { return Difference(a, b); }),
              OutcomeOf([=] { return ref::Difference(a, b); }))
        << BitsText(a) << " - " << BitsText(b);
  }
}

TEST(EquivalenceTest, GearArithmeticGivesTheReferenceValuesAndFaults) {
  std::mt19937_64 rng(52);
  for (int n = 0; n < 20000; ++n) {
    // Realistic gearing, then any whole numbers (zeros, negatives, extremes).
    const bool realistic = n % 2 == 0;
    // Half of the draws are special: zero, the two ends of the 32-bit range, or a number from -100
    // to 99. The small numbers make equal and negative teeth likely, and the zeros lead to the
    // division faults.
    auto any = [&rng]() {
      switch (rng() % 8) {
        case 0:
          return std::int32_t{0};
        case 1:
          return std::numeric_limits<std::int32_t>::max();
        case 2:
          return std::numeric_limits<std::int32_t>::min();
        case 3:
          return static_cast<std::int32_t>(rng() % 200) - 100;
        default:
          return static_cast<std::int32_t>(rng());
      }
    };
    // Chainrings from 20 to 59 and sprockets from 9 to 38, with circumferences from 1000 to 2499
    // and cadences from 40 to 139 below.
    const std::int32_t c = realistic ? static_cast<std::int32_t>(20 + rng() % 40) : any();
    const std::int32_t s = realistic ? static_cast<std::int32_t>(9 + rng() % 30) : any();
    const std::int32_t circumference =
        realistic ? static_cast<std::int32_t>(1000 + rng() % 1500) : any();
    const std::int32_t cadence = realistic ? static_cast<std::int32_t>(40 + rng() % 100) : any();
    ASSERT_EQ(OutcomeOf([=] { return ComputeGearValues(c, s, circumference, cadence); }),
              OutcomeOf([=] { return ref::ComputeGearValues(c, s, circumference, cadence); }))
        << c << " " << s << " " << circumference << " " << cadence;
    ASSERT_EQ(OutcomeOf([=] { return ChainringStep(c, s); }),
              OutcomeOf([=] { return ref::PercentStep(c, s); }))
        << c << " " << s;
    // The arguments are swapped on purpose. A chainring step divides the first by the second and a
    // sprocket step the second by the first, so that both come out positive for lists in order: 13
    // after 12 is 13/12 - 1, about 8 percent.
    ASSERT_EQ(OutcomeOf([=] { return SprocketStep(s, c); }),
              OutcomeOf([=] { return ref::PercentStep(c, s); }))
        << c << " " << s;
    // Circumference and cadence merely serve as two more whole numbers for the four arguments, and
    // both sides get them in the same order.
    ASSERT_EQ(OutcomeOf([=] { return TotalRange(c, s, circumference, cadence); }),
              OutcomeOf([=] { return ref::TotalRange(c, s, circumference, cadence); }))
        << c << " " << s << " " << circumference << " " << cadence;
  }
}

}  // namespace
}  // namespace zapfel::test

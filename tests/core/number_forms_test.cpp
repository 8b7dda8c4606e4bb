// Number text forms and the extended arithmetic with its faults.
#include "core/number_forms.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "core/errors.h"
#include "fault_of.h"

namespace zapfel::test {
namespace {

// The expected value is given for rejected texts too, because callers may read the number gathered
// up to the point where reading stopped.
struct ParseCase {
  // Held with its length, so the case of a 5 followed by a zero byte stays two characters long;
  // built from a plain literal it would end at that byte and wrongly count as readable.
  std::string text;
  std::int32_t value;
  bool ok;
};

// The rejected texts pin what is left in value at the stop. "-12a" gives 12, as the sign is
// applied only once all characters are read. "21474836480" takes ten digits to 2147483648, whose
// 32-bit pattern is INT32_MIN, and stops at the last 0. "2147483650" stops one digit earlier,
// since 214748365 is already too large to take another digit, whatever that digit is.
TEST(ParseWholeTest, ReadsLenientlyAndReportsTheValueReadSoFar) {
  const ParseCase cases[] = {
      {"52", 52, true},
      {"  52", 52, true},
      {" 12", 12, true},
      {"+52", 52, true},
      {"-7", -7, true},
      {"-0", 0, true},
      {"007", 7, true},
      {"$1F", 31, true},
      {"  $ff", 255, true},
      {"$FFFFFFFF", -1, true},
      {"$7FFFFFFF", 2147483647, true},
      {"$80000000", INT32_MIN, true},
      {"$00000000000A", 10, true},  // leading zeros are not digits that count
      {"2147483647", 2147483647, true},
      {"-2147483647", -2147483647, true},
      {"", 0, false},
      {" ", 0, false},
      {"-", 0, false},
      {"+", 0, false},
      {"$", 0, false},
      {"  $", 0, false},
      {"12a", 12, false},
      {"-12a", 12, false},
      {"12 ", 12, false},
      {"3.5", 3, false},
      {"1e3", 1, false},
      {"- 5", 0, false},
      {"-$10", 0, false},
      {"+$1", 0, false},
      {"--5", 0, false},
      {"+-5", 0, false},
      {"0x10", 0, false},
      {"\t5", 0, false},
      {"$1G", 1, false},
      {"$-1", 0, false},
      {"2147483648", INT32_MIN, false},
      {"2147483649", -2147483647, false},
      {"-2147483648", INT32_MIN, false},
      {"-2147483649", 2147483647, false},
      {"99999999999", 999999999, false},
      {"2147483650", 214748365, false},  // stops before the last digit
      {"21474836480", INT32_MIN, false},
      {"$100000000", 268435456, false},
      {"$FFFFFFFFF", -1, false},
      {std::string("5\0", 2), 5, false},
  };
  for (const ParseCase& c : cases) {
    const ParseWholeResult r = ParseWhole(c.text);
    EXPECT_EQ(r.value, c.value) << "text \"" << c.text << "\"";
    EXPECT_EQ(r.ok, c.ok) << "text \"" << c.text << "\"";
  }
}

// A straightforward model of the reading rules, with the number kept exactly
// in 64 bits and turned into its 32-bit pattern only at the end.
ParseWholeResult ModelParseWhole(const std::string& s) {
  // Blanks alone are skipped. A tab stays in place and fails as a non-digit, so "\t5" gives 0 and
  // false.
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return {0, false};
  // Keeps the low 32 bits and reads them as two's complement: 2147483648 becomes INT32_MIN, and
  // -2147483649 becomes 2147483647.
  auto pattern = [](std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xFFFFFFFF));
  };
  // The limits tested before a digit is added keep this at 0xFFFFFFFF or less in hexadecimal and
  // 2147483649 or less in decimal, so the 64-bit number cannot overflow.
  std::int64_t v = 0;
  // Tested before the sign, so a "$" after a sign reaches the decimal loop and fails there as a
  // non-digit: "-$10" gives 0 and false.
  if (s[i] == '$') {
    const std::string hex = "0123456789ABCDEF";
    if (i + 1 == s.size()) return {0, false};
    for (std::size_t k = i + 1; k < s.size(); ++k) {
      const char up = static_cast<char>(s[k] >= 'a' && s[k] <= 'f' ? s[k] - 32 : s[k]);
      const std::size_t d = hex.find(up);
      // The limit looks at the value and not at the count of digits, so leading zeros cost
      // nothing. From 0x10000000 on, another digit would need more than 32 bits: "$100000000"
      // stops at 268435456.
      if (d == std::string::npos || v >= 0x10000000) return {pattern(v), false};
      v = v * 16 + static_cast<std::int64_t>(d);
    }
    return {pattern(v), true};
  }
  // One sign at most is consumed. A second one, or a blank after it, meets the digit test and ends
  // the reading with 0.
  bool neg = false;
  if (s[i] == '-' || s[i] == '+') {
    neg = s[i] == '-';
    ++i;
  }
  if (i == s.size()) return {0, false};
  for (std::size_t k = i; k < s.size(); ++k) {
    // Returns v without its sign, for a bad character as well as for a number grown too long. The
    // limit lets 214748364 take one more digit, even an 8 or 9 that leaves the 32-bit range; the
    // final return then judges the result.
    if (s[k] < '0' || s[k] > '9' || v >= 214748365) return {pattern(v), false};
    v = v * 10 + (s[k] - '0');
  }
  // The range test is on the magnitude, so "-2147483648" is reported as not ok although its value,
  // INT32_MIN, comes out right.
  return {pattern(neg ? -v : v), v <= 2147483647};
}

TEST(ParseWholeTest, AgreesWithModelOnRandomTexts) {
  const std::string alphabet = " -+$0123456789aFfgx.\t";
  // Most of these end one or two digits before a limit, so that the few random characters added
  // cross it often. "$0000" does the same for leading zeros, and the empty one leaves the text
  // wholly random.
  const std::string prefixes[] = {"",         "21474836",   "-21474836", "$7FFFFFF",
                                  "$FFFFFFF", "  99999999", "$0000"};
  // The standard fixes the sequence of this generator for a given seed, so a failing text comes up
  // again in the next run.
  std::mt19937 rng(20240611);
  for (int n = 0; n < 200000; ++n) {
    std::string s = prefixes[rng() % std::size(prefixes)];
    const int length = static_cast<int>(rng() % 8);
    for (int k = 0; k < length; ++k) {
      // Mostly digits, so that long numbers occur often.
      s += (rng() % 3 != 0) ? static_cast<char>('0' + rng() % 10)
                            : alphabet[rng() % alphabet.size()];
    }
    const ParseWholeResult got = ParseWhole(s);
    const ParseWholeResult want = ModelParseWhole(s);
    // Stops at the first mismatch, where an EXPECT could print a message for a great many of the
    // random texts.
    ASSERT_EQ(got.value, want.value) << "text \"" << s << "\"";
    ASSERT_EQ(got.ok, want.ok) << "text \"" << s << "\"";
  }
}

// INT32_MIN is the case to keep: its magnitude does not fit in 32 signed bits, so a formatter that
// simply negates the number would overflow on it.
TEST(FormatWholeTest, PlainDigitsWithMinusSign) {
  const std::pair<std::int32_t, std::string> cases[] = {{0, "0"},
                                                        {7, "7"},
                                                        {2105, "2105"},
                                                        {-335, "-335"},
                                                        {1000000, "1000000"},
                                                        {2147483647, "2147483647"},
                                                        {INT32_MIN, "-2147483648"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(FormatWhole(n), text) << n;
}

TEST(FormatWholeTest, ReadsBackThroughParseWhole) {
  std::mt19937 rng(7);
  for (int n = 0; n < 100000; ++n) {
    // The generator yields full 32-bit numbers, so the conversion reaches negative values as well
    // as positive ones.
    const auto v = static_cast<std::int32_t>(rng());
    const ParseWholeResult r = ParseWhole(FormatWhole(v));
    ASSERT_EQ(r.value, v);
    // INT32_MIN is the one number whose own text is not accepted on reading back, because
    // ParseWhole limits the magnitude to 2147483647. The value still returns unchanged, as the
    // line above checks.
    ASSERT_EQ(r.ok, v != INT32_MIN);
    ASSERT_EQ(FormatWhole(v), std::to_string(v));
  }
}

// The value kept for a decimal constant: the nearest extended value, then Real48.
long double Kept(long double x) { return ToReal48(x).Value(); }

struct FixedCase {
  long double x;
  // A minimum: longer text is not cut, so 1000000 at width 5 keeps its seven digits.
  int width;
  int decimals;
  std::string text;
};

// Rounding looks at the binary value held, not at the decimal constant in the source. 1.125 is
// exact and a true half, so two places give 1.13. 1.005 is stored as 1.00499999999919964, below
// the half, and gives 1.00. A negative number that rounds to zero keeps its minus sign, while a
// negative zero shows none.
TEST(FormatFixedTest, RoundsTheExactValueHalfAwayFromZeroAndPads) {
  const FixedCase cases[] = {
      {Kept((52.0L / 39.0L - 1.0L) * 100.0L), 7, 0, "     33"},
      {12.5L, 5, 0, "   13"},
      {2.5L, 5, 0, "    3"},
      {-12.5L, 5, 0, "  -13"},
      {0.5L, 5, 0, "    1"},
      {1.5L, 5, 0, "    2"},
      {-0.5L, 5, 0, "   -1"},
      {0.49L, 5, 0, "    0"},
      {0, 7, 0, "      0"},
      {100000, 5, 0, "100000"},
      {1000000, 5, 0, "1000000"},
      {1.125L, 8, 2, "    1.13"},
      {-1.125L, 8, 2, "   -1.13"},
      {Kept(52.0L / 12.0L), 8, 2, "    4.33"},
      {Kept(1.005L), 8, 2, "    1.00"},
      {Kept(9.999L), 8, 2, "   10.00"},
      {Kept(99.995L), 8, 2, "   99.99"},                         // stored just below the half
      {Kept(0.125L - std::ldexp(1.0L, -42)), 8, 2, "    0.12"},  // just below a half
      {Kept(-0.004L), 8, 2, "   -0.00"},
      {-0.0L, 8, 2, "    0.00"},  // a zero has no sign
      {0, 8, 2, "    0.00"},
      {123456789, 8, 2, "123456789.00"},
      {Kept(36.45L), 8, 1, "    36.5"},
      {Kept(1.05L), 8, 1, "     1.0"},
      {-3, 8, 1, "    -3.0"},
      {0.25L, 0, 1, "0.3"},
      {7, 0, 0, "7"},
      {Kept(-0.06L), 8, 1, "    -0.1"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(FormatFixed(c.x, c.width, c.decimals), c.text)
        << "x " << static_cast<double>(c.x) << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(FormatFixedTest, ShowsTheExactValueWithEnoughDecimals) {
  // The stored value is 0xCCCCCCCCCD * 2^-43. The integer is odd, so the exact decimal expansion
  // has 43 places, and all of them must appear.
  EXPECT_EQ(FormatFixed(Kept(0.1L), 0, 43), "0.1000000000000227373675443232059478759765625");
  EXPECT_EQ(FormatFixed(Kept(1.005L), 0, 17), "1.00499999999919964");
  // 2^70 does not fit in 64 bits, so this needs whole-number digits beyond what a 64-bit integer
  // can hold.
  EXPECT_EQ(FormatFixed(std::ldexp(1.0L, 70), 0, 0), "1180591620717411303424");
}

TEST(FormatFixedTest, GivesSomeTextForAnyExtendedValue) {
  const long double values[] = {std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity(),
                                std::numeric_limits<long double>::quiet_NaN(),
                                LDBL_MAX,
                                -LDBL_MAX,
                                std::numeric_limits<long double>::denorm_min(),
                                -std::numeric_limits<long double>::denorm_min(),
                                LDBL_MIN};
  for (const long double x : values) {
    // For infinities and the not-a-number just the padding to the width is checked; the words
    // shown for them are left open here.
    const std::string text = FormatFixed(x, 8, 2);
    EXPECT_GE(text.size(), 8u);
  }
  // LDBL_MAX is about 1.19 * 10^4932, hence 4933 digits before the point.
  EXPECT_EQ(FormatFixed(LDBL_MAX, 0, 0).size(), 4933u);
  EXPECT_EQ(FormatFixed(-std::numeric_limits<long double>::denorm_min(), 0, 2), "-0.00");
  EXPECT_EQ(FormatFixed(2.5L, -3, -1), "3");  // negative width and places count as 0
}

// Reference for Real48 values of moderate size: the value is m * 2^e with a
// 40-bit m; the rounding is done on the exact integer numerator.
std::string ReferenceFixed(std::uint64_t m, int e, bool negative, int decimals) {
  // The caller passes m below 2^40, at most 3 decimals and e up to 9, so the scaled and shifted
  // number stays below 2^59 and cannot overflow 128 bits.
  unsigned __int128 n = m;
  for (int i = 0; i < decimals; ++i) n *= 10;
  unsigned __int128 q = n;
  if (e >= 0) {
    q = n << e;
  } else {
    q = n >> -e;
    const unsigned __int128 rest = n - (q << -e);
    // Compares twice the dropped part with one whole unit, so an exact half goes up in magnitude;
    // with the sign added afterwards that is away from zero. For 1.125 at two places, m is 9 *
    // 2^36 and e is -39: n is 112.5 * 2^39, q is 112, the rest is exactly half, and 113 becomes
    // "1.13".
    if (rest * 2 >= (static_cast<unsigned __int128>(1) << -e)) ++q;
  }
  std::string digits;
  // Runs at least once, so a q of 0 still yields the digit "0".
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(q % 10)));
    q /= 10;
  } while (q != 0);
  // Guarantees one digit before the point: a q of 4 at two decimals is padded from "4" to "004"
  // and shown as 0.04.
  if (static_cast<int>(digits.size()) <= decimals) {
    digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
  }
  std::string text = negative ? "-" : "";
  text += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) {
    text.push_back('.');
    text += digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  }
  return text;
}

TEST(FormatFixedTest, AgreesWithIntegerReferenceOnRandomStoredValues) {
  std::mt19937_64 rng(1995);
  for (int n = 0; n < 200000; ++n) {
    // The top bit is forced, so m always uses all 40 bits and is never zero. The reference can
    // therefore put a minus sign before any negative value without a special case for zero.
    const std::uint64_t m = (rng() >> 24) | (std::uint64_t{1} << 39);  // 40 bits
    const int e = static_cast<int>(rng() % 80) - 70;                   // 2^-31 .. 2^49
    const bool negative = rng() % 2 == 0;
    const int decimals = static_cast<int>(rng() % 4);
    // Exact, since 40 bits fit in the 64-bit significand and scaling by a power of two changes
    // only the exponent. Both sides thus round the same number.
    const long double x = std::ldexp(static_cast<long double>(m), e) * (negative ? -1 : 1);
    ASSERT_EQ(FormatFixed(x, 0, decimals), ReferenceFixed(m, e, negative, decimals))
        << "m " << m << " e " << e << " decimals " << decimals;
  }
}

struct Real48Case {
  long double x;
  // The exponent byte comes first, biased by 129, then 39 fraction bits from the low byte up, with
  // the sign in the top bit of the last byte. 100 is 1.5625 * 2^6: 6 + 129 is 0x87, and 0.5625 *
  // 128 is 0x48. A first byte of 0 stands for zero.
  std::array<std::uint8_t, 6> bytes;
  long double value;
};

// With 40 bits kept, the step above 1 is 2^-39, so 1 + 2^-40 is a tie and goes up. The lower range
// end is judged after rounding: a value just under 2^-128 that carries up to it is kept, while
// 2^-129 becomes zero.
TEST(ToReal48Test, RoundsToFortyBitsTiesAwayFromZero) {
  const long double tiny = std::ldexp(1.0L, -128);
  const Real48Case cases[] = {
      {1, {0x81, 0, 0, 0, 0, 0}, 1},
      {-1, {0x81, 0, 0, 0, 0, 0x80}, -1},
      {0.5L, {0x80, 0, 0, 0, 0, 0}, 0.5L},
      {100, {0x87, 0, 0, 0, 0, 0x48}, 100},
      {0.1L,
       {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C},
       std::ldexp(static_cast<long double>(0xCCCCCCCCCDULL), -43)},
      {52.0L / 12.0L,
       {0x83, 0xAB, 0xAA, 0xAA, 0xAA, 0x0A},
       std::ldexp(static_cast<long double>(0x8AAAAAAAABULL), -37)},
      {1 + std::ldexp(1.0L, -40), {0x81, 0x01, 0, 0, 0, 0}, 1 + std::ldexp(1.0L, -39)},
      {-1 - std::ldexp(1.0L, -40), {0x81, 0x01, 0, 0, 0, 0x80}, -1 - std::ldexp(1.0L, -39)},
      {1 + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -63),
       {0x81, 0, 0, 0, 0, 0},
       1},                                                    // just below the tie
      {2 - std::ldexp(1.0L, -41), {0x82, 0, 0, 0, 0, 0}, 2},  // the carry raises the exponent
      {tiny, {0x01, 0, 0, 0, 0, 0}, tiny},
      {std::ldexp(1.0L, -129), {0, 0, 0, 0, 0, 0}, 0},
      {-std::ldexp(1.0L, -129), {0, 0, 0, 0, 0, 0}, 0},  // no negative zero
      {std::ldexp(2.0L - std::ldexp(1.0L, -41), -129),
       {0x01, 0, 0, 0, 0, 0},
       tiny},  // rounds up into range
      {std::numeric_limits<long double>::denorm_min(), {0, 0, 0, 0, 0, 0}, 0},
      {0, {0, 0, 0, 0, 0, 0}, 0},
      {-0.0L, {0, 0, 0, 0, 0, 0}, 0},
      {std::ldexp(2.0L - std::ldexp(1.0L, -39), 126),
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
       std::ldexp(2.0L - std::ldexp(1.0L, -39), 126)},
  };
  for (const Real48Case& c : cases) {
    const Real48 r = ToReal48(c.x);
    EXPECT_EQ(r.Bytes(), c.bytes) << "x " << static_cast<double>(c.x);
    EXPECT_EQ(r.Value(), c.value) << "x " << static_cast<double>(c.x);
    // Needed beside the comparison above, because -0.0 == 0.0 holds and a negative zero would pass
    // unnoticed.
    EXPECT_EQ(std::signbit(r.Value()), std::signbit(c.value)) << "x " << static_cast<double>(c.x);
    // Decodes the expected bytes on their own, so an error in encoding cannot be hidden by a
    // matching one in decoding.
    EXPECT_EQ(Real48::FromBytes(c.bytes).Value(), c.value);
  }
}

using test::FaultOf;

// An empty text from FaultOf means that no fault was raised. The last case adds a quarter of a
// step to the largest Real48, 2^-41 against a step of 2^-39, and so must round down without a
// fault.
TEST(ToReal48Test, FailsBeyondTheRange) {
  const std::string overflow = "Überlauf bei Fließkommaoperation";
  EXPECT_EQ(FaultOf([] { ToReal48(std::ldexp(1.0L, 127)); }), overflow);
  EXPECT_EQ(FaultOf([] { ToReal48(-std::ldexp(1.0L, 127)); }), overflow);
  EXPECT_EQ(FaultOf([] { ToReal48(LDBL_MAX); }), overflow);
  // Rounds up past the largest Real48.
  EXPECT_EQ(FaultOf([] { ToReal48(std::ldexp(2.0L - std::ldexp(1.0L, -41), 126)); }), overflow);
  // Infinity counts as an overflow here, whereas RoundHalfEven reports it as an invalid operation.
  EXPECT_EQ(FaultOf([] { ToReal48(std::numeric_limits<long double>::infinity()); }), overflow);
  // Rounds down to the largest Real48.
  EXPECT_EQ(FaultOf([] {
              ToReal48(std::ldexp(2.0L - std::ldexp(1.0L, -39) + std::ldexp(1.0L, -41), 126));
            }),
            "");
}

// Reference: the significand scaled to 40 integer bits, rounded half away from
// zero by comparing the dropped part with one half.
long double ReferenceReal48(long double x) {
  // Taken first so that a negative zero also returns a plain zero.
  if (x == 0) return 0;
  int e = 0;
  const long double m = std::frexp(std::fabs(x), &e);
  // frexp gives m in [0.5, 1), so this lies in [2^39, 2^40) with at most 24 bits after the point.
  // The floor and the subtraction below are therefore exact.
  const long double scaled = std::ldexp(m, 40);
  long double kept = std::floor(scaled);
  if (scaled - kept >= 0.5L) kept += 1;
  // A carry that makes kept 2^40 needs no special step, since scaling it gives the next power of
  // two.
  const long double magnitude = std::ldexp(kept, e - 40);
  // Compared after rounding, so a magnitude that rounds up to 2^-128 survives.
  if (magnitude < std::ldexp(1.0L, -128)) return 0;
  return x < 0 ? -magnitude : magnitude;
}

TEST(ToReal48Test, AgreesWithReferenceOnRandomValues) {
  std::mt19937_64 rng(48);
  for (int n = 0; n < 300000; ++n) {
    // Random significands, often with a tie or near-tie in the dropped bits.
    std::uint64_t significand = rng() | (std::uint64_t{1} << 63);
    // Clears the 24 bits that do not fit and sets the highest of them, which is an exact tie.
    if (n % 3 == 0)
      significand = (significand & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23);
    // Fills the dropped bits with ones, which must round up. It comes second, so where n is a
    // multiple of 15 it replaces the tie.
    if (n % 5 == 0) significand |= (std::uint64_t{1} << 24) - 1;
    const int e = static_cast<int>(rng() % 280) - 200;  // around both range ends
    long double x = std::ldexp(static_cast<long double>(significand), e - 63);
    if (rng() % 2 == 0) x = -x;
    const long double want = ReferenceReal48(x);
    if (std::fabs(want) >= std::ldexp(1.0L, 127)) {
      ASSERT_EQ(FaultOf([x] { ToReal48(x); }), "Überlauf bei Fließkommaoperation");
      continue;
    }
    const Real48 r = ToReal48(x);
    ASSERT_EQ(r.Value(), want) << "significand " << significand << " e " << e;
    ASSERT_EQ(ToReal48(r.Value()), r);  // stored values are kept unchanged
  }
}

TEST(RoundHalfEvenTest, RoundsToNearestWithHalvesToEven) {
  // The range ends depend on the tie rule: -2147483648.5 goes to the even -2147483648 and still
  // fits. The nextafter cases lie one representable step from a half, where adding 0.5 and
  // truncating could go wrong.
  const std::pair<long double, std::int32_t> cases[] = {
      {0.5L, 0},
      {1.5L, 2},
      {2.5L, 2},
      {3.5L, 4},
      {4.5L, 4},
      {-2.5L, -2},
      {-0.5L, 0},
      {-1.5L, -2},
      {58.5L, 58},
      {0.49L, 0},
      {-0.51L, -1},
      {2.51L, 3},
      {-7.2L, -7},
      {0, 0},
      {-0.0L, 0},
      {std::nextafter(0.5L, 1.0L), 1},
      {std::nextafter(-0.5L, 0.0L), 0},
      {std::nextafter(-0.5L, -1.0L), -1},
      {std::numeric_limits<long double>::denorm_min(), 0},
      {335.0L * 6.2831852L, 2105},
      {2147483647.0L, 2147483647},
      {2147483647.4L, 2147483647},
      {-2147483648.5L, INT32_MIN},
      {-2147483648.0L, INT32_MIN},
  };
  for (const auto& [x, want] : cases) EXPECT_EQ(RoundHalfEven(x), want) << static_cast<double>(x);
}

TEST(RoundHalfEvenTest, FailsOutsideTheWholeNumberRange) {
  const std::string invalid = "Fehler bei Fließkommaoperation";
  // 2147483647.5 is a tie whose even neighbour is 2147483648, one past the largest result, so it
  // must fail although 2147483647.4 does not.
  const long double values[] = {2147483647.5L,
                                2147483648.0L,
                                -2147483649.0L,
                                -2147483648.5000001L,
                                1e30L,
                                -LDBL_MAX,
                                std::numeric_limits<long double>::infinity(),
                                std::numeric_limits<long double>::quiet_NaN()};
  for (const long double x : values) {
    EXPECT_EQ(FaultOf([x] { RoundHalfEven(x); }), invalid) << static_cast<double>(x);
  }
}

TEST(RoundHalfEvenTest, AgreesWithTheLibraryRoundingOnRandomValues) {
  // nearbyint follows the current rounding mode and sends halves to even only in this one, so the
  // comparison is meaningless under another.
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  std::mt19937_64 rng(2105);
  // Reaches a little past 2^31 on both sides, about 2.147e9, so that some draws have to fail.
  std::uniform_real_distribution<double> wide(-2.2e9, 2.2e9);
  for (int n = 0; n < 300000; ++n) {
    long double x = wide(rng);
    // The sum is exact in extended precision at this size, which makes it a true tie; random draws
    // alone would seldom hit one.
    if (n % 4 == 0) x = std::floor(x) + 0.5L;                        // halves
    if (n % 4 == 1) x = static_cast<long double>(wide(rng)) / 1e9L;  // small values
    const long double want = std::nearbyint(x);
    // The range is tested on the rounded number, because a value such as 2147483647.4 lies above
    // the limit and still rounds into it.
    if (want < -2147483648.0L || want > 2147483647.0L) {
      ASSERT_EQ(FaultOf([x] { RoundHalfEven(x); }), "Fehler bei Fließkommaoperation");
    } else {
      ASSERT_EQ(RoundHalfEven(x), static_cast<std::int32_t>(want)) << static_cast<double>(x);
    }
  }
}

TEST(ArithmeticTest, ReportsTheFaultsOfTheArithmeticUnit) {
  const std::string division = "Fließkommadivision durch Null";
  const std::string overflow = "Überlauf bei Fließkommaoperation";
  const std::string invalid = "Fehler bei Fließkommaoperation";
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double denormal = std::numeric_limits<long double>::denorm_min();
  // A std::function lets lambdas with and without captures share one table; their results are
  // dropped, as only the fault counts. A not-a-number operand or 0 / 0 is invalid even over a zero
  // divisor, and only a non-zero number over zero is a division by zero. An empty message expects
  // no fault.
  const struct {
    std::function<void()> operation;
    std::string message;
  } cases[] = {
      {[] { Quotient(52, 0); }, division},
      {[] { Quotient(-5, 0); }, division},
      {[] { Quotient(0, 0); }, invalid},
      {[nan] { Quotient(nan, 2); }, invalid},
      {[nan] { Quotient(nan, 0); }, invalid},
      {[] { Quotient(LDBL_MAX, 0.5L); }, overflow},
      {[] { Product(LDBL_MAX, 2); }, overflow},
      {[] { Product(-LDBL_MAX, LDBL_MAX); }, overflow},
      {[nan] { Product(nan, 1); }, invalid},
      {[] { Difference(-LDBL_MAX, LDBL_MAX); }, overflow},
      {[nan] { Difference(1, nan); }, invalid},
      {[denormal] { Product(denormal, 0.5L); }, ""},  // underflow is silent
      {[] { Quotient(LDBL_MIN, 1e30L); }, ""},
      {[] { Quotient(0, 7); }, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf(c.operation), c.message);
}

TEST(ArithmeticTest, RoundsEachStepToTheExtendedFormat) {
  EXPECT_EQ(Quotient(52, 12), 52.0L / 12.0L);
  // The stored third is (2^65 + 1) / 3 * 2^-65, slightly too large. Three times that is 1 + 2^-65,
  // which rounds back to 1 because the next value up is 1 + 2^-63.
  EXPECT_EQ(Product(Quotient(1, 3), 3), 1.0L);
  // Just below 1 neighbouring values are 2^-64 apart, so this difference is exact.
  EXPECT_EQ(Difference(1, std::ldexp(1.0L, -64)), 1.0L - std::ldexp(1.0L, -64));
  EXPECT_EQ(Difference(1, std::ldexp(1.0L, -66)), 1.0L);  // below half an ulp
  EXPECT_EQ(Product(std::numeric_limits<long double>::denorm_min(), 0.25L),
            0.0L);  // underflow to zero
}

// The printout's line step: a = RoundHalfEven(h * 1.3), with the product
// rounded to the extended format first.
TEST(ArithmeticTest, LineStepFromMeasuredHeight) {
  // 15 gives the tie 19.5, which goes to the even 20, and 66 gives 85.8, an ordinary 86.
  const std::pair<int, std::int32_t> cases[] = {{15, 20}, {25, 32}, {45, 58},
                                                {50, 65}, {66, 86}, {75, 98}};
  for (const auto& [h, a] : cases) EXPECT_EQ(RoundHalfEven(Product(h, 1.3L)), a) << "h " << h;
  EXPECT_EQ(Product(15, 1.3L), 19.5L);  // a tie only in extended precision
  // The result 58 would come from an exact 58.5 as well, so the table cannot tell the two apart;
  // this line pins the product itself.
  EXPECT_LT(Product(45, 1.3L), 58.5L);
}

}  // namespace
}  // namespace zapfel::test

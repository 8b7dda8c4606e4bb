// The software extended engine gives the x87's results bit for bit: every
// operation and conversion of the arithmetic on operands weighted towards
// ties, carries, the ends of the exponent's range, denormals and the fault
// cases, and on the program's own numbers.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "engine_comparison.h"

namespace zapfel::test {
namespace {

using engines::Shaper;

// Operations are cheap; a conversion of a value far from 1 to text takes the
// exact decimal expansion with thousands of digits.
// Under the sanitizers (about 30 times slower) a sample an eighth the size
// looks for memory and undefined-behaviour faults; the plain build compares
// the full one.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSampleDivisor = 8;
#else
constexpr int kSampleDivisor = 1;
#endif
constexpr int kOperationCases = 500000 / kSampleDivisor;
constexpr int kConversionCases = 25000 / kSampleDivisor;

TEST(ExtendedEnginesTest, OperationsAgree) {
  std::mt19937_64 rng(19);
  for (int i = 0; i < kOperationCases; ++i) {
    const SoftExtended a = Shaper::Value(rng(), rng());
    const SoftExtended b = Shaper::Partner(a, rng(), rng());
    const std::string d = engines::CompareOperations(a, b);
    ASSERT_EQ(d, "");
  }
}

TEST(ExtendedEnginesTest, ConversionsAgree) {
  std::mt19937_64 rng(20);
  for (int i = 0; i < kConversionCases; ++i) {
    const SoftExtended x = Shaper::Value(rng(), rng());
    const std::uint64_t r = rng();
    // Mostly the places the program shows, sometimes many more (the slow
    // exact expansion, also of the largest and smallest values).
    const int decimals =
        r % 16 == 0 ? static_cast<int>(r >> 8) % 60 - 2 : static_cast<int>(r >> 8) % 4;
    ASSERT_EQ(engines::CompareConversions(x, static_cast<int>(r >> 16) % 12, decimals), "");
  }
}

TEST(ExtendedEnginesTest, ResultsOfOperationsConvertAlike) {
  // Conversions of values that arithmetic formed, rounded the same way.
  std::mt19937_64 rng(21);
  for (int i = 0; i < kConversionCases / 6; ++i) {
    const SoftExtended a = Shaper::Value(rng(), rng());
    const SoftExtended b = Shaper::Partner(a, rng(), rng());
    for (const SoftExtended x : {a * b, a / b, a - b}) {
      ASSERT_EQ(engines::CompareConversions(x, 8, static_cast<int>(rng() % 3)), "");
    }
  }
}

TEST(ExtendedEnginesTest, ConstructionsAgree) {
  std::mt19937_64 rng(22);
  for (int i = 0; i < kOperationCases / 10; ++i) {
    const std::uint64_t r = rng();
    std::array<std::uint8_t, 6> bytes{};
    for (int k = 0; k < 6; ++k) bytes[k] = static_cast<std::uint8_t>(r >> (8 * k));
    const std::uint64_t s = rng();
    const int places = static_cast<int>(s % 20);
    const std::uint64_t digits = s % 3 == 0 ? rng() % 10000000000000000000u : rng() % 100000;
    ASSERT_EQ(
        engines::CompareConstructions(bytes, static_cast<std::int32_t>(s >> 32), digits, places),
        "");
  }
}

TEST(ExtendedEnginesTest, EdgeOperandsAgree) {
  // Every pair of a list of edge values, with both signs.
  const std::uint64_t lead = std::uint64_t{1} << 63;
  const SoftExtended edges[] = {
      SoftExtended::FromFields(0, 0, false),
      SoftExtended::FromFields(1, 0, false),         // smallest denormal
      SoftExtended::FromFields(lead - 1, 0, false),  // largest denormal
      SoftExtended::FromFields(lead, 0, false),      // a pseudo-denormal
      SoftExtended::FromFields(lead, 1, false),      // smallest normal
      SoftExtended::FromFields(lead | 1, 1, false),
      SoftExtended::FromFields(~std::uint64_t{0}, 0x7FFE, false),  // largest
      SoftExtended::FromFields(lead, 0x7FFE, false),
      SoftExtended::FromFields(lead, 16383, false),  // 1
      SoftExtended::FromFields(lead | 1, 16383, false),
      SoftExtended::FromFields(~std::uint64_t{0}, 16382, false),  // just below 1
      SoftExtended::FromFields(lead, 16383 - 64, false),          // half an ulp of 1
      SoftExtended::FromFields(lead | (lead >> 1), 16383 - 65, false),
      SoftExtended::FromFields(lead, 16383 + 31, false),  // 2^31
      SoftExtended::FromFields(lead | (lead >> 32), 16383 + 31, false),
      SoftExtended::FromFields(lead, 16383 - 1, false),    // one half
      SoftExtended::FromFields(lead, 16383 + 127, false),  // Real48's end
      SoftExtended::FromFields(lead, 16383 - 129, false),
      SoftExtended::FromFields(0x4000000000000000, 16383, false),  // an unnormal
      SoftExtended::Infinity(false),
      SoftExtended::NotANumber(),
  };
  for (const SoftExtended a : edges) {
    for (const SoftExtended b : edges) {
      for (const SoftExtended sa : {a, -a}) {
        for (const SoftExtended sb : {b, -b}) {
          EXPECT_EQ(engines::CompareOperations(sa, sb), "");
        }
      }
    }
    for (const SoftExtended x : {a, -a}) {
      for (const int decimals : {0, 1, 2, 20})
        EXPECT_EQ(engines::CompareConversions(x, 8, decimals), "");
    }
  }
}

TEST(ExtendedEnginesTest, TheProgramsNumbersAgree) {
  // Every step between tooth counts 1..60, and the constants.
  for (std::int32_t a = 1; a <= 60; ++a) {
    for (std::int32_t b = 1; b <= 60; ++b) {
      const Real48 hard = x87::ToReal48(x87::Product(
          x87::Difference(x87::Quotient(x87::Whole(a), x87::Whole(b)), x87::Decimal(1, 0)),
          x87::Decimal(100, 0)));
      const Real48 soft = soft::ToReal48(soft::Product(
          soft::Difference(soft::Quotient(soft::Whole(a), soft::Whole(b)), soft::Decimal(1, 0)),
          soft::Decimal(100, 0)));
      ASSERT_EQ(hard, soft) << a << "/" << b;
      ASSERT_EQ(x87::FormatFixed(x87::ValueOf(hard), 7, 0),
                soft::FormatFixed(soft::ValueOf(soft), 7, 0));
    }
  }
  const std::uint64_t constants[][2] = {{62831852, 7}, {1, 3}, {5, 1}, {13, 1}, {60, 0}};
  for (const auto& c : constants) {
    EXPECT_EQ(engines::CompareConstructions({}, 0, c[0], static_cast<int>(c[1])), "");
  }
  EXPECT_EQ(engines::Describe(x87::Decimal(62831852, 7)), engines::Describe(6.2831852L));
  EXPECT_EQ(engines::Describe(x87::Decimal(1, 3)), engines::Describe(0.001L));
  EXPECT_EQ(engines::Describe(x87::Decimal(13, 1)), engines::Describe(1.3L));
}

}  // namespace
}  // namespace zapfel::test

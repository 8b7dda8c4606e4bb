// A 6-byte real's value as a double, on either engine: exact for every
// exponent byte, both signs and the whole significand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "core/number_forms.h"

namespace zapfel::test {
namespace {

TEST(Real48Test, ToDoubleIsExact) {
  struct Case {
    std::array<std::uint8_t, 6> bytes;
    double value;
  };
  const Case cases[] = {
      {{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0.0},  // exponent 0: zero, whatever follows
      {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}, 1.0},
      {{0x81, 0x00, 0x00, 0x00, 0x00, 0x80}, -1.0},
      {{0x80, 0x00, 0x00, 0x00, 0x00, 0x40}, 0.75},
      {{0x82, 0x00, 0x00, 0x00, 0x00, 0xC0}, -3.0},
      {{0x81, 0x01, 0x00, 0x00, 0x00, 0x00}, 1.0 + std::ldexp(1.0, -39)},
      {{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 2.0 - std::ldexp(1.0, -39)},
      {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, std::ldexp(1.0, -128)},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, std::ldexp(2.0 - std::ldexp(1.0, -39), 126)},
      // 52 / 12 as the data set keeps it.
      {{0x83, 0xAB, 0xAA, 0xAA, 0xAA, 0x0A}, std::ldexp(0x8AAAAAAAABull, -37)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToDouble(Real48::FromBytes(c.bytes)), c.value) << c.value;
  }
  EXPECT_EQ(ToReal48(Quotient(Whole(52), Whole(12))), Real48::FromBytes(cases[9].bytes));
}

}  // namespace
}  // namespace zapfel::test

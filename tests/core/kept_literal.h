// Test helper: a kept value (Real48) written as a double literal.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "core/number_forms.h"

namespace zapfel::test {

// The Real48 of a value of at most 40 significant bits written as a double
// literal (exact on every host).
inline Real48 Kept(double x) {
  int e = 0;
  const double m = std::frexp(std::fabs(x), &e);  // 0.5 <= m < 1
  const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 40));
  EXPECT_EQ(std::ldexp(static_cast<double>(significand), e - 40), std::fabs(x)) << "not 40 bits";
  const std::uint64_t fraction = significand & ((std::uint64_t{1} << 39) - 1);
  std::array<std::uint8_t, 6> bytes{};
  bytes[0] = static_cast<std::uint8_t>(e - 1 + 129);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  if (x < 0) bytes[5] |= 0x80u;
  return Real48::FromBytes(bytes);
}

}  // namespace zapfel::test

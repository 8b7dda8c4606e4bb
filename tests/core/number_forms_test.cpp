// Number text forms: lenient whole-number reading and the plain whole-number text.
#include "core/number_forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace zapfel {
namespace {

struct ParseCase {
  std::string text;
  std::int32_t value;
  bool ok;
};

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
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return {0, false};
  auto pattern = [](std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xFFFFFFFF));
  };
  std::int64_t v = 0;
  if (s[i] == '$') {
    const std::string hex = "0123456789ABCDEF";
    if (i + 1 == s.size()) return {0, false};
    for (std::size_t k = i + 1; k < s.size(); ++k) {
      const char up = static_cast<char>(s[k] >= 'a' && s[k] <= 'f' ? s[k] - 32 : s[k]);
      const std::size_t d = hex.find(up);
      if (d == std::string::npos || v >= 0x10000000) return {pattern(v), false};
      v = v * 16 + static_cast<std::int64_t>(d);
    }
    return {pattern(v), true};
  }
  bool neg = false;
  if (s[i] == '-' || s[i] == '+') {
    neg = s[i] == '-';
    ++i;
  }
  if (i == s.size()) return {0, false};
  for (std::size_t k = i; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9' || v >= 214748365) return {pattern(v), false};
    v = v * 10 + (s[k] - '0');
  }
  return {pattern(neg ? -v : v), v <= 2147483647};
}

TEST(ParseWholeTest, AgreesWithModelOnRandomTexts) {
  const std::string alphabet = " -+$0123456789aFfgx.\t";
  const std::string prefixes[] = {"", "21474836", "-21474836", "$7FFFFFF", "$FFFFFFF",
                                  "  99999999", "$0000"};
  std::mt19937 rng(20240611);
  for (int n = 0; n < 200000; ++n) {
    std::string s = prefixes[rng() % std::size(prefixes)];
    const int length = static_cast<int>(rng() % 8);
    for (int k = 0; k < length; ++k) {
      // Mostly digits, so that long numbers occur often.
      s += (rng() % 3 != 0) ? static_cast<char>('0' + rng() % 10) : alphabet[rng() % alphabet.size()];
    }
    const ParseWholeResult got = ParseWhole(s);
    const ParseWholeResult want = ModelParseWhole(s);
    ASSERT_EQ(got.value, want.value) << "text \"" << s << "\"";
    ASSERT_EQ(got.ok, want.ok) << "text \"" << s << "\"";
  }
}

TEST(FormatWholeTest, PlainDigitsWithMinusSign) {
  const std::pair<std::int32_t, std::string> cases[] = {
      {0, "0"}, {7, "7"}, {2105, "2105"}, {-335, "-335"}, {1000000, "1000000"},
      {2147483647, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(FormatWhole(n), text) << n;
}

TEST(FormatWholeTest, ReadsBackThroughParseWhole) {
  std::mt19937 rng(7);
  for (int n = 0; n < 100000; ++n) {
    const auto v = static_cast<std::int32_t>(rng());
    const ParseWholeResult r = ParseWhole(FormatWhole(v));
    ASSERT_EQ(r.value, v);
    ASSERT_EQ(r.ok, v != INT32_MIN);
    ASSERT_EQ(FormatWhole(v), std::to_string(v));
  }
}

}  // namespace
}  // namespace zapfel

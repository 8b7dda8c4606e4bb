// The exact ratio: reduced fractions, their texts both ways, and the two list
// grammars (ratios, tooth counts) with the place of every entry and the one
// message of a text that is not a list.
#include "core/exact_ratio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zapfel {

// Ratios in failure messages as their text.
void PrintTo(const ExactRatio& ratio, std::ostream* out) { *out << FormatRatio(ratio); }

namespace test {
namespace {

ExactRatio R(std::int64_t numerator, std::int64_t denominator = 1) {
  return {numerator, denominator};
}

TEST(ExactRatioTest, TextsReadExactlyOrNotAtAll) {
  struct Case {
    const char* text;
    std::optional<ExactRatio> ratio;
  };
  const Case cases[] = {
      {"15/22", R(15, 22)},
      {"1", R(1)},
      {"0.527", R(527, 1000)},  // the exact decimal, not the nearest binary value
      {"2,5", R(5, 2)},         // a decimal comma too
      {" 1.65 ", R(33, 20)},    // blanks around
      {"30/20", R(3, 2)},       // reduced
      {"0.5268", R(1317, 2500)},
      {"1234567/2469134", R(1, 2)},  // the limit counts once reduced
      {"0", R(0)},                   // read; the checker refuses it in a unit
      {"999999/1", R(999999)},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"1/0", std::nullopt},
      {".5", std::nullopt},
      {"5.", std::nullopt},
      {"1/2/3", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1.5/2", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1e3", std::nullopt},
      {"1 /2", std::nullopt},
      {"1000000", std::nullopt},    // above kMaxRatioTerm
      {"0.0000001", std::nullopt},  // 1/10000000
      {"1/1000000", std::nullopt},
      {"0000000000000000001", std::nullopt},  // 19 digits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRatio(c.text), c.ratio) << '"' << c.text << '"';
  }
}

TEST(ExactRatioTest, FormattedTextsReadBackToTheSameRatio) {
  struct Case {
    ExactRatio ratio;
    const char* text;
  };
  const Case cases[] = {
      {R(15, 22), "15/22"},
      {R(1), "1"},
      {R(527, 1000), "0.527"},
      {R(5, 2), "2.5"},
      {R(2, 5), "0.4"},
      {R(1, 3), "1/3"},
      {R(0), "0"},
      {R(1, 1000000), "0.000001"},
      {R(1, 1048576), "1/1048576"},  // ends as a decimal only after 20 places
      {R(3315, 11902), "3315/11902"},
      {R(999999, 1000), "999.999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRatio(c.ratio), c.text);
    if (c.ratio.denominator <= kMaxRatioTerm) {
      EXPECT_EQ(ParseRatio(c.text), c.ratio) << c.text;
    }
  }
  EXPECT_EQ(FormatRatio(MakeRatio(-3, 6)), "-0.5");
  EXPECT_EQ(FormatRatio(MakeRatio(6, -9)), "-2/3");
}

TEST(ExactRatioTest, ListsOfRatiosAndTeeth) {
  EXPECT_EQ(ParseRatioList(" 15/22\t24/31  1 "), (std::vector{R(15, 22), R(24, 31), R(1)}));
  EXPECT_EQ(FormatRatioList({R(2, 5), R(1), R(33, 20)}), "0.4 1 1.65");
  for (const char* bad : {"", "   ", "1 x", "1 2/0", "1,5,"}) {
    EXPECT_EQ(ParseRatioList(bad), std::nullopt) << bad;
  }

  using Teeth = std::vector<std::int32_t>;
  EXPECT_EQ(ParseTeethList("11-12-13-14-15-17-19-21-24-27-30-34"),
            (Teeth{11, 12, 13, 14, 15, 17, 19, 21, 24, 27, 30, 34}));
  EXPECT_EQ(ParseTeethList("50 34"), (Teeth{50, 34}));
  EXPECT_EQ(ParseTeethList(" 11 - 12 -13  14 "), (Teeth{11, 12, 13, 14}));
  EXPECT_EQ(ParseTeethList("13 12"), (Teeth{13, 12}));  // the order is the checker's
  for (const char* bad : {"", "  ", "11--12", "11-", "-11", "11,12", "11 x", "1234567890"}) {
    EXPECT_EQ(ParseTeethList(bad), std::nullopt) << bad;
  }
}

// Each entry's place and the first problem with its place, as the editor
// selects it; the entries before a problem are kept.
TEST(ExactRatioTest, ScansGiveEveryPlaceAndTheOneMessage) {
  const std::string notARatio =
      " ist keine Übersetzung; möglich sind ganze Zahlen, Dezimalzahlen wie 0.527 und Brüche "
      "wie 15/22, Zähler und Nenner bis 999999.";
  struct RatioCase {
    const char* text;
    std::vector<ExactRatio> entries;
    std::vector<TextPlace> places;
    std::optional<TextPlace> problemAt;
    std::string message;
  };
  const RatioCase ratioCases[] = {
      {" 15/22\t1  0,5", {R(15, 22), R(1), R(1, 2)}, {{1, 5}, {7, 1}, {10, 3}}, {}, ""},
      {"", {}, {}, {}, ""},
      {" \t ", {}, {}, {}, ""},
      {"2/5 1/0 3", {R(2, 5)}, {{0, 3}}, TextPlace{4, 3}, "„1/0“" + notARatio},
      {"x", {}, {}, TextPlace{0, 1}, "„x“" + notARatio},
  };
  for (const RatioCase& c : ratioCases) {
    const ListScan<ExactRatio> scan = ScanRatios(c.text);
    EXPECT_EQ(scan.entries, c.entries) << c.text;
    EXPECT_EQ(scan.places, c.places) << c.text;
    ASSERT_EQ(scan.problem.has_value(), c.problemAt.has_value()) << c.text;
    if (!scan.problem) continue;
    EXPECT_EQ(scan.problem->place, *c.problemAt) << c.text;
    EXPECT_EQ(scan.problem->message, c.message) << c.text;
  }

  struct TeethCase {
    const char* text;
    std::vector<std::int32_t> entries;
    std::vector<TextPlace> places;
    std::optional<TextPlace> problemAt;
    std::string message;
  };
  const std::string dash = "„-“ steht nicht zwischen zwei Zähnezahlen.";
  const TeethCase teethCases[] = {
      {"11-12 - 13", {11, 12, 13}, {{0, 2}, {3, 2}, {8, 2}}, {}, ""},
      {" 50 34 ", {50, 34}, {{1, 2}, {4, 2}}, {}, ""},
      {"11-1x", {11}, {{0, 2}}, TextPlace{3, 2}, "„1x“ ist keine Zähnezahl."},
      {"11--12", {11}, {{0, 2}}, TextPlace{3, 1}, dash},
      {"11 -", {11}, {{0, 2}}, TextPlace{3, 1}, dash},
      {"-11", {}, {}, TextPlace{0, 1}, dash},
      {"1234567890", {}, {}, TextPlace{0, 10}, "„1234567890“ ist keine Zähnezahl."},
  };
  for (const TeethCase& c : teethCases) {
    const ListScan<std::int32_t> scan = ScanTeeth(c.text);
    EXPECT_EQ(scan.entries, c.entries) << c.text;
    EXPECT_EQ(scan.places, c.places) << c.text;
    ASSERT_EQ(scan.problem.has_value(), c.problemAt.has_value()) << c.text;
    if (!scan.problem) continue;
    EXPECT_EQ(scan.problem->place, *c.problemAt) << c.text;
    EXPECT_EQ(scan.problem->message, c.message) << c.text;
  }
}

TEST(ExactRatioTest, ProductsCompareAndValuesAreExact) {
  EXPECT_EQ(Times(R(15, 22), R(11, 5)), R(3, 2));
  EXPECT_TRUE(Below(R(1, 3), R(34, 100)));
  EXPECT_FALSE(Below(R(2, 4), R(1, 2)));
  EXPECT_FALSE(Below(R(1, 2), R(1, 2)));
  // Terms beyond 32 bits enter the division exactly, as 64-bit whole numbers.
  const std::int64_t big = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(Whole64(big), Decimal(static_cast<std::uint64_t>(big), 0));
  EXPECT_EQ(Whole64(-5), Difference(Whole(0), Whole(5)));
  EXPECT_EQ(RatioValue(R(big, 1)), Whole64(big));
  EXPECT_EQ(RatioValue(R(53, 19)), Quotient(Whole(53), Whole(19)));
}

}  // namespace
}  // namespace test
}  // namespace zapfel

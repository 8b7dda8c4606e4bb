// The small vocabulary of the German texts.
#include "core/german_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zapfel {
namespace test {
namespace {

TEST(GermanTextTest, QuotesListsAndCounts) {
  EXPECT_EQ(InGermanQuotes("über"), "„über“");
  EXPECT_EQ(Quoted("\xFC"
                   "ber"),
            "„über“");  // Windows-1252 in, UTF-8 out
  using Items = std::vector<std::string>;
  EXPECT_EQ(GermanList(Items{}), "");
  EXPECT_EQ(GermanList(Items{"a"}), "a");
  EXPECT_EQ(GermanList(Items{"a", "b"}), "a oder b");
  EXPECT_EQ(GermanList(Items{"a", "b", "c"}), "a, b oder c");
  EXPECT_EQ(GermanCountWord(5), "fünf");
  EXPECT_EQ(GermanCountWord(13), "13");
  EXPECT_EQ(WithoutBlanks(" \t11 12\t "), "11 12");
  EXPECT_EQ(WithoutBlanks("\n11"), "\n11");  // a line end is no blank
}

}  // namespace
}  // namespace test
}  // namespace zapfel

// The table of the quantities: names, words, the window's display modes and
// the places after the point.
#include "core/quantities.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/drive_setup.h"
#include "core/gear_rules.h"

namespace zapfel {
namespace test {
namespace {

TEST(QuantityTest, OneTableOfNamesWordsAndDisplayModes) {
  struct Case {
    Quantity quantity;
    const char* name;
    const char* word;
    DisplayMode mode;
  };
  const Case cases[] = {
      {Quantity::Ratio, "Übersetzung", "übersetzung", DisplayMode::Ratio},
      {Quantity::Development, "Entfaltung in m", "entfaltung", DisplayMode::Development},
      {Quantity::Speed, "Tempo in km/h", "tempo", DisplayMode::Speed},
      {Quantity::GearInches, "Zoll", "zoll", DisplayMode::None},
      {Quantity::GainRatio, "Gain Ratio", "gainratio", DisplayMode::None},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(QuantityInfo(c.quantity).name, c.name);
    EXPECT_EQ(QuantityOfWord(c.word), c.quantity) << c.word;
    if (c.mode != DisplayMode::None) {
      EXPECT_EQ(QuantityOf(c.mode), c.quantity);
      EXPECT_EQ(DisplayModeName(c.mode), c.name);
    }
  }
  EXPECT_EQ(QuantityOf(DisplayMode::None), std::nullopt);
  EXPECT_EQ(DisplayModeName(DisplayMode::None), "");
  for (const char* word : {"", "Zoll", "gain", "gain ratio", "uebersetzung"}) {
    EXPECT_EQ(QuantityOfWord(word), std::nullopt) << word;
  }
}

// The places of a quantity are its column in the table: the window's cells,
// trimmed, are the set-up's texts of the same value.
TEST(QuantityTest, PlacesAreOneColumnOfTheTable) {
  const Real48 value = ToReal48(Decimal(123456789, 7));  // 12.3456789
  const char* expected[] = {"12.35", "12.35", "12.3", "12.3", "12.35"};
  for (std::size_t k = 0; k < kQuantities.size(); ++k) {
    const QuantityEntry& entry = kQuantities[k];
    EXPECT_EQ(QuantityText(entry.quantity, value), expected[k]) << entry.word;
    if (entry.displayMode == DisplayMode::None) continue;
    const GearValues values{value, value, value};
    const std::string cell = GearCellText(values, entry.displayMode);
    EXPECT_EQ(cell.substr(cell.find_first_not_of(' ')), expected[k]) << entry.word;
    EXPECT_EQ(cell.size(), 8u) << entry.word;
  }
}

}  // namespace
}  // namespace test
}  // namespace zapfel

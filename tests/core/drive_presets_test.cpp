// The preset cassettes, hubs and gearboxes: every entry readable, in order,
// within its source's published range, exact where the source has fractions.
#include "core/drive_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive_setup.h"

namespace zapfel::test {
namespace {

bool Ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : std::string(text) + ' ') {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// Half a unit of the last place a decimal text is written with; 0 for a
// whole number or a fraction, which are exact. A whole range in percent ("526")
// is rounded to whole percent, so `wholeIsRounded` gives it 0.5.
long double HalfUnit(std::string_view text, bool wholeIsRounded) {
  const std::size_t point = text.find_first_of(".,");
  if (point == std::string_view::npos) {
    return wholeIsRounded && text.find('/') == std::string_view::npos ? 0.5L : 0.0L;
  }
  return 0.5L * std::pow(10.0L, -static_cast<long double>(text.size() - point - 1));
}

long double Value(const ExactRatio& r) {
  return static_cast<long double>(r.numerator) / static_cast<long double>(r.denominator);
}

TEST(DrivePresetsTest, EveryCassetteReadsAscendingWithItsNamedRangeAndSpeeds) {
  std::set<std::string_view> names;
  for (const CassettePreset& preset : CassettePresets()) {
    SCOPED_TRACE(std::string(preset.name));
    EXPECT_TRUE(names.insert(preset.name).second) << "named twice";
    EXPECT_TRUE(Ascii(preset.name) && Ascii(preset.teeth) && Ascii(preset.source));
    EXPECT_FALSE(preset.source.empty());
    const std::vector<std::int32_t> teeth = PresetTeeth(preset);
    ASSERT_FALSE(teeth.empty()) << "unreadable: " << preset.teeth;
    // "SRAM Eagle 10-52, 12-fach": the first and last sprocket and the count.
    const std::string range =
        std::to_string(teeth.front()) + "-" + std::to_string(teeth.back()) + ", ";
    const std::string speeds = std::to_string(teeth.size()) + "-fach";
    EXPECT_NE(preset.name.find(range + speeds), std::string_view::npos) << preset.teeth;
    // The set-up's check: ascending, above 0, below 1000, at most 15.
    DriveSetup setup;
    setup.chainrings = {40};
    setup.sprockets = teeth;
    for (const SetupProblem& problem : CheckSetup(setup)) ADD_FAILURE() << problem.message;
  }
  // The cassettes riders ask for by name.
  for (const char* wanted : {"Shimano 10-51, 12-fach", "SRAM Eagle 10-52, 12-fach",
                             "Shimano Rennrad 11-34, 12-fach", "Campagnolo Ekar 9-42, 13-fach"}) {
    EXPECT_EQ(names.count(wanted), 1u) << wanted;
  }
}

TEST(DrivePresetsTest, EveryUnitIsAValidUnitWithinItsPublishedRange) {
  std::set<std::string_view> names;
  for (const UnitPreset& preset : UnitPresets()) {
    SCOPED_TRACE(std::string(preset.name));
    EXPECT_TRUE(names.insert(preset.name).second) << "named twice";
    EXPECT_TRUE(Ascii(preset.name) && Ascii(preset.ratios) && Ascii(preset.range) &&
                Ascii(preset.minimum) && Ascii(preset.minimumSource) && Ascii(preset.source));
    EXPECT_FALSE(preset.source.empty());
    ASSERT_TRUE(ParseRatioList(preset.ratios).has_value()) << "unreadable: " << preset.ratios;
    const GearUnit unit = PresetUnit(preset);
    const SetupPart part = preset.kind == UnitKind::Gearbox ? SetupPart::Gearbox : SetupPart::Hub;
    // Ascending, above 0, at most kMaxUnitRatios, a stepless hub two ends.
    for (const SetupProblem& problem : CheckGearUnit(unit, part)) ADD_FAILURE() << problem.message;
    EXPECT_EQ(unit.stepless, preset.kind == UnitKind::SteplessHub);

    // The least drive ratio: only a hub has one, always with its source.
    EXPECT_EQ(preset.minimum.empty(), preset.minimumSource.empty());
    if (!preset.minimum.empty()) {
      EXPECT_NE(preset.kind, UnitKind::Gearbox);
      ASSERT_TRUE(unit.minimumDriveRatio.has_value()) << "unreadable: " << preset.minimum;
      EXPECT_EQ(unit.minimumSource, preset.minimumSource);
    }

    // The range the source gives, within the rounding of both it and the
    // two ratios it spans.
    if (preset.range.empty()) continue;
    const std::vector<std::string> words = Words(preset.ratios);
    const std::optional<ExactRatio> published = ParseRatio(preset.range);
    ASSERT_TRUE(published.has_value()) << preset.range;
    const long double low = Value(unit.ratios.front());
    const long double high = Value(unit.ratios.back());
    const long double lowUnit = HalfUnit(words.front(), false);
    const long double highUnit = HalfUnit(words.back(), false);
    const long double rangeUnit = HalfUnit(preset.range, true);
    const long double least = (high - highUnit) / (low + lowUnit) * 100;
    const long double most = (high + highUnit) / (low - lowUnit) * 100;
    EXPECT_LE(least, Value(*published) + rangeUnit) << preset.range;
    EXPECT_GE(most, Value(*published) - rangeUnit) << preset.range;
  }
}

TEST(DrivePresetsTest, HubsFromGearToothCountsAreExactFractions) {
  // Allen's fractions: no entry taken from them may hold a rounded decimal
  // (his decimals, where only those were at hand, say so in the source).
  for (const UnitPreset& preset : UnitPresets()) {
    if (!preset.source.starts_with("Allen") || preset.source.find("Dezimal") != std::string::npos) {
      continue;
    }
    EXPECT_EQ(preset.ratios.find_first_of(".,"), std::string_view::npos) << preset.name;
  }

  // The Rohloff Speedhub: gears 8-14, and gears 1-7 the same times 221/541.
  const std::vector<ExactRatio> high = {{15, 22},   {24, 31}, {155, 176}, {1, 1},
                                        {176, 155}, {31, 24}, {22, 15}};
  // Looked up by its whole name only.
  EXPECT_EQ(UnitPresetNamed("Rohloff Speedhub 500/14").value().ratios.size(), 14u);
  EXPECT_FALSE(UnitPresetNamed("Rohloff").has_value());
  int rohloffs = 0;
  for (const UnitPreset& preset : UnitPresets()) {
    if (!preset.name.starts_with("Rohloff")) continue;
    ++rohloffs;
    const GearUnit unit = PresetUnit(preset);
    ASSERT_EQ(unit.ratios.size(), 14u) << preset.name;
    for (std::size_t k = 0; k < 7; ++k) {
      EXPECT_EQ(unit.ratios[k + 7], high[k]) << preset.name << " gear " << k + 8;
      EXPECT_EQ(unit.ratios[k], MakeRatio(high[k].numerator * 221, high[k].denominator * 541))
          << preset.name << " gear " << k + 1;
    }
    // The range (22/15) / (3315/11902) = 261844/49725 = 5.2658...
    EXPECT_EQ(MakeRatio(unit.ratios.back().numerator * unit.ratios.front().denominator,
                        unit.ratios.back().denominator * unit.ratios.front().numerator),
              (ExactRatio{261844, 49725}));
    EXPECT_EQ(preset.range, "526.58");
  }
  EXPECT_EQ(rohloffs, 2);  // solo, and tandem or cargo with its own limit
}

}  // namespace
}  // namespace zapfel::test

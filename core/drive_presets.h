// The cassettes, hubs and gearboxes a rider can pick instead of typing them:
// one line each in drive_presets.cpp, with its source beside it, so that
// adding or correcting one is a one-line change. Teeth and ratios are texts in
// the forms the set-up's readers take (ParseTeethList, ParseRatioList), exact
// fractions where the hub's gear-tooth counts give them, and the published
// decimals otherwise (a decimal is that exact decimal).
//
// Every text here is plain ASCII, so it is the same in UTF-8 and in
// Windows-1252, the code page of the set-up's texts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/drive_setup.h"

namespace zapfel {

struct CassettePreset {
  std::string_view name;    // "SRAM Eagle 10-52, 12-fach": maker, range, speeds
  std::string_view teeth;   // smallest first, "10-12-14-..."
  std::string_view source;  // where the teeth come from; a disagreement in short
};

enum class UnitKind { Hub, SteplessHub, Gearbox };

struct UnitPreset {
  std::string_view name;
  UnitKind kind;
  std::string_view ratios;  // lowest first; a stepless hub's two ends
  // The range from the lowest to the highest ratio in percent, as the source
  // gives it: for exact fractions Allen's range of them ("526.58"), else the
  // published one ("409"); "" where none is given. Its digits say how it was
  // rounded.
  std::string_view range;
  // A hub's least ratio of chainring to sprocket ("1.9") and the rule's
  // source; "" for none.
  std::string_view minimum;
  std::string_view minimumSource;
  std::string_view source;  // where the ratios come from; a disagreement in short
};

std::span<const CassettePreset> CassettePresets();
std::span<const UnitPreset> UnitPresets();

// The teeth of a cassette; the unit as a set-up holds it (name, ratios,
// stepless, least drive ratio with its source). The texts are read by the
// set-up's readers; the preset table's test holds every entry readable.
std::vector<std::int32_t> PresetTeeth(const CassettePreset& preset);
GearUnit PresetUnit(const UnitPreset& preset);
// The unit of the preset named exactly `name`; nothing when there is none.
std::optional<GearUnit> UnitPresetNamed(std::string_view name);

}  // namespace zapfel

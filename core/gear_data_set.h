// The one data set of a gearing calculation: its inputs and computed values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/number_forms.h"

namespace zapfel {

inline constexpr int kMaxChainrings = 4;
inline constexpr int kMaxSprockets = 9;

// Teeth lie below this: the main window takes a first chainring only below
// it, and a set-up holds no chainring or sprocket of as many teeth.
inline constexpr std::int32_t kTeethBound = 1000;

// The description is typed at most this many characters long, in the main
// window and in the set-up editor; a longer one, loaded, stays as it is.
inline constexpr int kDescriptionTypingLimit = 80;

// Ratio, development (metres per crank turn) and speed (km/h) of one gear.
struct GearValues {
  Real48 Ratio;
  Real48 Development;
  Real48 Speed;
};

// What the result grid shows: nothing yet, or one of the three quantities.
enum class DisplayMode { None, Ratio, Development, Speed };

// What the wheel-size field holds.
enum class WheelSizeKind { Radius, Circumference };

struct GearDataSet {
  // Full path of the file last loaded or saved, as the file system names it
  // (native bytes, UTF-8 on Linux); empty when the data set has no file.
  std::string FileName;
  // Free description, Windows-1252 bytes; typed at most
  // kDescriptionTypingLimit characters long.
  std::string Description;
  std::int32_t ChainringCount = 0;      // valid entries of Chainrings, 0..4
  std::int32_t SprocketCount = 0;       // valid entries of Sprockets, 0..9
  std::int32_t WheelRadius = 0;         // mm
  std::int32_t WheelCircumference = 0;  // mm
  std::int32_t Cadence = 0;             // crank turns per minute
  // Chainring n is Chainrings[n - 1], largest first; sprocket n is
  // Sprockets[n - 1], smallest first. Entries past the counts keep old values.
  std::array<std::int32_t, kMaxChainrings> Chainrings{};
  std::array<std::int32_t, kMaxSprockets> Sprockets{};
  // GearTable[i - 1][j - 1]: chainring i with sprocket j.
  std::array<std::array<GearValues, kMaxSprockets>, kMaxChainrings> GearTable{};
  // Which quantity the result grid shows. A recomputation sets exactly one
  // (SetShownMode); the reset sets ShowRatio and ShowDevelopment only, so
  // ShowSpeed may stay set beside ShowDevelopment, and the first flag set
  // counts (ShownMode).
  bool ShowRatio = false;
  bool ShowDevelopment = false;
  bool ShowSpeed = false;

  // The quantity the flags name: the first set in the order ratio,
  // development, speed.
  DisplayMode ShownMode() const {
    if (ShowRatio) return DisplayMode::Ratio;
    if (ShowDevelopment) return DisplayMode::Development;
    if (ShowSpeed) return DisplayMode::Speed;
    return DisplayMode::None;
  }
  void SetShownMode(DisplayMode mode) {
    ShowRatio = mode == DisplayMode::Ratio;
    ShowDevelopment = mode == DisplayMode::Development;
    ShowSpeed = mode == DisplayMode::Speed;
  }
};

// What the result grid shows after a reset, and so after every load, which
// starts with the reset. The command line shows the same when not told.
inline constexpr DisplayMode kDisplayModeAfterLoad = DisplayMode::Development;

// Default values that the reset gives the data set.
inline constexpr std::int32_t kDefaultWheelRadius = 335;
inline constexpr std::int32_t kDefaultCadence = 90;

// The cadence field's range and step: a load or a reset writes the cadence
// into it and takes back the value limited to this range.
inline constexpr std::int32_t kMinCadence = 30;
inline constexpr std::int32_t kMaxCadence = 200;
inline constexpr std::int32_t kCadenceStep = 10;

}  // namespace zapfel

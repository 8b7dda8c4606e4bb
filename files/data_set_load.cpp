/*
 * Collects a load's fields in plain members. Opened has to come first, because it overwrites
 * radius, circumference and cadence; later calls replace single values. Radius and circumference
 * change only together.
 */
#include "files/data_set_load.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/gear_data_set.h"
#include "core/gear_math.h"
#include "core/number_forms.h"

namespace zapfel::files {

LoadedLayout::LoadedLayout(ToothListLimits limits)
    : chainringCells(static_cast<std::size_t>(limits.chainrings)),
      sprocketCells(static_cast<std::size_t>(limits.sprockets)) {}

void LoadedLayout::Opened() {
  radius = kDefaultWheelRadius;
  circumference = CircumferenceFromRadius(kDefaultWheelRadius);
  cadence = kDefaultCadence;
}

void LoadedLayout::Description(const std::string& text) { description = text; }

void LoadedLayout::Radius(std::int32_t value) {
  radius = value;
  circumference = CircumferenceFromRadius(value);
}

// A value out of range becomes the nearer bound, without an error.
void LoadedLayout::Cadence(std::int32_t value) {
  cadence = std::clamp(value, kMinCadence, kMaxCadence);
}

// `n` counts from 1 and must stay within the constructor's limit: chainring 3 fills index 2.
void LoadedLayout::Chainring(int n, std::int32_t teeth) {
  chainringCells[static_cast<std::size_t>(n - 1)] = FormatWhole(teeth);
}

void LoadedLayout::Sprocket(int n, std::int32_t teeth) {
  sprocketCells[static_cast<std::size_t>(n - 1)] = FormatWhole(teeth);
}

}  // namespace zapfel::files

#include "files/data_set_load.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"
#include "files/zpf_reader.h"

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

void LoadedLayout::Cadence(std::int32_t value) {
  cadence = std::clamp(value, kMinCadence, kMaxCadence);
}

void LoadedLayout::Chainring(int n, std::int32_t teeth) {
  chainringCells[static_cast<std::size_t>(n - 1)] = FormatWhole(teeth);
}

void LoadedLayout::Sprocket(int n, std::int32_t teeth) {
  sprocketCells[static_cast<std::size_t>(n - 1)] = FormatWhole(teeth);
}

GearDataSet LoadDataSet(const std::string& path) {
  LoadedLayout layout(ToothListLimits{});  // the window's 4 and 9 cells
  ReadDataSetFile(path, layout);
  GearDataSet data;
  data.Description = layout.description;
  data.WheelRadius = layout.radius;
  data.WheelCircumference = layout.circumference;
  data.Cadence = layout.cadence;
  const std::vector<std::int32_t> chainrings = ChainringsOfCells(layout.chainringCells);
  const std::vector<std::int32_t> sprockets = SprocketsOfCells(layout.sprocketCells);
  std::copy(chainrings.begin(), chainrings.end(), data.Chainrings.begin());
  std::copy(sprockets.begin(), sprockets.end(), data.Sprockets.begin());
  data.ChainringCount = static_cast<std::int32_t>(chainrings.size());
  data.SprocketCount = static_cast<std::int32_t>(sprockets.size());
  data.FileName = path;
  return data;
}

}  // namespace zapfel::files

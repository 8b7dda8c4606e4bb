// Chart models made by hand for the painter's tests: gears placed on a
// logarithmic axis of the ratio, flags set by simple rules, so that the
// drawing is tested apart from the model's arithmetic.
#pragma once

#include <QFont>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/drive_presets.h"
#include "core/drive_setup.h"
#include "core/gear_chart.h"

namespace zapfel::test {

// The face the program draws with, at the window's 13 pixels unless said
// otherwise (the chart's tests link no controls).
inline QFont ChartFont(int pixels = 13) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  return font;
}

struct HandSetup {
  std::string name;
  std::vector<std::int32_t> chainrings;
  std::vector<std::int32_t> sprockets;
  std::string missing;  // incomplete when not empty
};

// The model of `setups` with ticks at the whole ratios 1 .. 6; every gear
// whose sprocket is the third of its row is a near-duplicate, the largest
// chainring's largest sprocket is crossed.
inline ChartModel HandModel(const std::vector<HandSetup>& setups, bool speedBand = false) {
  ChartModel model;
  model.quantity = Quantity::Ratio;
  model.axisTitle = "Übersetzung";
  model.low = 0.8;
  model.high = 6.5;
  model.speedBand = speedBand;
  model.bandLowCadence = 60;
  model.bandHighCadence = 120;
  const auto at = [&](double value) {
    return std::log(value / model.low) / std::log(model.high / model.low);
  };
  for (int t = 1; t <= 6; ++t) model.ticks.push_back({double(t), at(t), std::to_string(t)});
  for (const HandSetup& hand : setups) {
    ChartSetup setup;
    setup.name = hand.name;
    setup.complete = hand.missing.empty();
    setup.missing = hand.missing;
    if (setup.complete) {
      setup.chainrings = hand.chainrings;
      setup.sprockets = hand.sprockets;
      for (std::size_t i = 0; i < hand.chainrings.size(); ++i) {
        ChartRow row;
        row.label = std::to_string(hand.chainrings[i]);
        row.chainring = int(i) + 1;
        setup.rows.push_back(row);
        for (std::size_t j = 0; j < hand.sprockets.size(); ++j) {
          ChartGear gear;
          gear.chainring = int(i) + 1;
          gear.sprocket = int(j) + 1;
          gear.chainringTeeth = hand.chainrings[i];
          gear.sprocketTeeth = hand.sprockets[j];
          gear.row = int(i);
          gear.markLabel = std::to_string(hand.sprockets[j]);
          const double ratio = double(hand.chainrings[i]) / hand.sprockets[j];
          gear.position = gear.highPosition = at(ratio);
          gear.nearDuplicate = j == 2;
          gear.crossed = i == 0 && j + 1 == hand.sprockets.size();
          if (speedBand) {
            gear.hasBand = true;
            gear.bandLowPosition = std::max(at(ratio) - 0.05, 0.0);
            gear.bandHighPosition = std::min(at(ratio) + 0.05, 1.0);
          }
          setup.gears.push_back(gear);
        }
      }
    }
    model.setups.push_back(setup);
  }
  return model;
}

inline const HandSetup kRoad = {"rennrad.zpf", {52, 39}, {12, 13, 14, 15, 17, 19, 21, 23, 25}, ""};
inline const HandSetup kTrekking = {
    "trekking.zpf", {48, 36, 26}, {11, 13, 15, 18, 21, 24, 28, 32}, ""};
inline const HandSetup kOld = {"alt.zpf", {50, 34}, {12, 14, 16, 18, 21}, ""};
inline const HandSetup kFourRings = {
    "vierfach.zpf", {50, 40, 30, 22}, {11, 12, 13, 15, 17, 19, 21, 24, 28}, ""};

// A set-up of the tooth lists on a wheel of radius 335 mm (2105 mm around)
// at 90 per minute, for charts computed by the model itself.
inline DriveSetup Drive(const std::vector<std::int32_t>& chainrings,
                        const std::vector<std::int32_t>& sprockets) {
  DriveSetup setup;
  setup.chainrings = chainrings;
  setup.sprockets = sprockets;
  setup.wheel = WheelFromRadius(335);
  setup.cadence = 90;
  return setup;
}

// 40 × 16 with a Rohloff Speedhub on a wheel of 2150 mm, typed.
inline DriveSetup RohloffSetup() {
  DriveSetup setup = Drive({40}, {16});
  setup.wheel = WheelFromCircumference(2150);
  for (const UnitPreset& preset : UnitPresets()) {
    if (preset.name == "Rohloff Speedhub 500/14") setup.hub = PresetUnit(preset);
  }
  return setup;
}

// The largest chart: four set-ups of four chainrings and nine sprockets.
inline std::vector<ChartInput> FullInputs() {
  return {
      {Drive({52, 42, 32, 24}, {11, 12, 13, 14, 16, 18, 21, 24, 28}), "vierfach-rennrad.zpf"},
      {Drive({48, 38, 28, 22}, {11, 13, 15, 17, 20, 23, 26, 30, 34}), "vierfach-trekking.zpf"},
      {Drive({46, 36, 26, 20}, {12, 14, 16, 18, 21, 24, 28, 32, 36}), "vierfach-gelände.zpf"},
      {Drive({53, 50, 39, 30}, {12, 13, 14, 15, 16, 17, 19, 21, 23}), "vierfach-alt.zpf"},
  };
}

}  // namespace zapfel::test

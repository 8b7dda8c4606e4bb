// The whole gear table of a data set, as texts.
#include "core/gear_table.h"

#include "core/errors.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"

namespace zapfel {

GearStepTexts ComputeGearSteps(const GearDataSet& data) {
  GearStepTexts steps;
  try {
    for (int k = 1; k < kMaxChainrings; ++k) steps.chainring[k - 1] = ChainringStepText(data, k);
    for (int k = 1; k < kMaxSprockets; ++k) steps.sprocket[k - 1] = SprocketStepText(data, k);
    steps.total = TotalRangeText(data);
  } catch (const ArithmeticError&) {
    // Texts stored before the fault stay, the later ones remain nullopt. A chainring list ending
    // in 0 can lead here, as its last step divides by 0. Exceptions of other types pass through.
    steps.fault = std::current_exception();
  }
  return steps;
}

GearCells ComputeGearCells(const GearDataSet& data, DisplayMode mode) {
  GearCells cells;
  for (int i = 1; i <= kMaxChainrings; ++i) {
    for (int j = 1; j <= kMaxSprockets; ++j) {
      // Skipped cells keep their initial state, no value and an empty text, so a caller can write
      // all texts and thereby clear old cells.
      if (i > data.ChainringCount || j > data.SprocketCount) continue;
      const GearValues gear = ComputeGearValues(data.Chainrings[i - 1], data.Sprockets[j - 1],
                                                data.WheelCircumference, data.Cadence);
      cells.values[i - 1][j - 1] = gear;
      cells.texts[i - 1][j - 1] = GearCellText(gear, mode);
    }
  }
  return cells;
}

GearTableTexts ComputeGearTable(const GearDataSet& data, DisplayMode mode) {
  GearTableTexts table;
  table.steps = ComputeGearSteps(data);
  // The steps do not depend on the mode, so they are filled in even when the table is not ready.
  table.ready = !table.steps.fault && TableReady(data, mode);
  if (table.ready) table.cells = ComputeGearCells(data, mode);
  return table;
}

}  // namespace zapfel

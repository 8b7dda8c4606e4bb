// The command line's gear table: the window's table for the set-ups it holds
// whole, the set-up model's widened table for every other.
#include "core/gear_grid.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/errors.h"
#include "core/gear_data_set.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/gear_table.h"
#include "core/number_forms.h"

namespace zapfel {

namespace {

// "Nabe: Rohloff Speedhub 500/14", "Getriebe: NuVinci (stufenlos)".
void AddUnitLine(std::vector<std::string>& heading, const char* kind,
                 const std::optional<GearUnit>& unit) {
  if (!unit) return;
  heading.push_back(std::string(kind) + ": " + Cp1252ToUtf8(unit->name) +
                    (unit->stepless ? " (stufenlos)" : ""));
}

std::vector<std::string> Heading(const DriveSetup& setup, Quantity quantity) {
  std::vector<std::string> heading;
  if (!setup.name.empty()) heading.push_back(Cp1252ToUtf8(setup.name));
  heading.push_back("Anzeige von: " + std::string(QuantityInfo(quantity).name));
  AddUnitLine(heading, kGearboxWord, setup.gearbox);
  AddUnitLine(heading, kHubWord, setup.hub);
  if (quantity == Quantity::GainRatio) {
    heading.push_back("Kurbel: " + FormatWhole(setup.crankLength) + " mm");
  }
  return heading;
}

// The step cells that are written; a cell left empty is not.
std::vector<std::string> Written(const auto& texts) {
  std::vector<std::string> cells;
  for (const std::optional<std::string>& text : texts) {
    if (text && !text->empty()) cells.push_back(*text);
  }
  return cells;
}

// ------------------------------------------------------------------ the window's table

// The table the window shows after loading the set-up's file, in `mode`.
GearGrid WindowGrid(const DriveSetup& setup, Quantity quantity, DisplayMode mode) {
  const GearDataSet data = WindowDataSet(setup);
  const GearTableTexts table = ComputeGearTable(data, mode);
  GearGrid grid;
  if (table.steps.fault) {
    try {
      std::rethrow_exception(table.steps.fault);
    } catch (const Error& e) {
      grid.missing = ErrorBoxText(e.what());
      grid.fault = true;
      return grid;
    }
  }
  if (!table.ready) {
    grid.missing = MissingForTable(data, mode);
    return grid;
  }
  grid.heading = Heading(setup, quantity);
  grid.fixedWidth = true;
  for (int i = 0; i < data.ChainringCount; ++i) {
    grid.chainringHeader.push_back(FormatWhole(data.Chainrings[i]));
  }
  for (int j = 0; j < data.SprocketCount; ++j) {
    grid.sprocketLabels.push_back(FormatWhole(data.Sprockets[j]));
    std::vector<std::string>& row = grid.cells.emplace_back();
    for (int i = 0; i < data.ChainringCount; ++i) row.push_back(table.cells->texts[i][j]);
  }
  grid.lines = {{"Sprünge Kettenblätter:", Written(table.steps.chainring)},
                {"Sprünge Zapfel:", Written(table.steps.sprocket)},
                {"gesamt:", {table.steps.total.value_or("")}}};
  return grid;
}

// ------------------------------------------------------------------ every set-up's table

// Columns: chainring by chainring, each with its gearbox gears; rows: hub
// gear by hub gear, each with its sprockets. Each gear's cell is found by its
// chainring, gearbox gear, hub gear and sprocket (a stepless unit's range is
// its gear 1).
void PlaceGears(GearGrid& grid, const DriveSetup& setup, const std::vector<ChartGear>& gears) {
  const std::size_t boxGears = UnitGearCount(setup.gearbox);
  const std::size_t hubGears = UnitGearCount(setup.hub);
  const std::size_t sprockets = setup.sprockets.size();
  const std::size_t columns = setup.chainrings.size() * boxGears;
  const std::size_t rows = hubGears * sprockets;
  grid.cells.assign(rows, std::vector<std::string>(columns));
  for (std::size_t column = 0; column < columns; ++column) {
    grid.chainringHeader.push_back(FormatWhole(setup.chainrings[column / boxGears]));
    if (SteppedUnit(setup.gearbox))
      grid.gearboxHeader.push_back(std::to_string(column % boxGears + 1));
  }
  for (std::size_t row = 0; row < rows; ++row) {
    if (SteppedUnit(setup.hub)) grid.hubLabels.push_back(std::to_string(row / sprockets + 1));
    grid.sprocketLabels.push_back(FormatWhole(setup.sprockets[row % sprockets]));
  }
  const auto place = [](int number) { return static_cast<std::size_t>(std::max(number, 1) - 1); };
  for (const ChartGear& gear : gears) {
    const std::size_t column = place(gear.chainring) * boxGears + place(gear.gearboxGear);
    const std::size_t row = place(gear.hubGear) * sprockets + place(gear.sprocket);
    if (row >= rows || column >= columns) continue;  // not reached: the model has these gears
    grid.cells[row][column] = gear.range ? gear.text + kRangeJoint + gear.highText : gear.text;
  }
}

std::vector<std::string> ChainringSteps(const std::vector<std::int32_t>& chainrings) {
  std::vector<std::string> cells;
  for (std::size_t k = 1; k < chainrings.size(); ++k) {
    cells.push_back(
        StepCellText(ChainringStep(chainrings[k - 1], chainrings[k]), kChainringStepDigits));
  }
  return cells;
}

std::vector<std::string> SprocketSteps(const std::vector<std::int32_t>& sprockets) {
  std::vector<std::string> cells;
  for (std::size_t k = 1; k < sprockets.size(); ++k) {
    cells.push_back(
        StepCellText(SprocketStep(sprockets[k - 1], sprockets[k]), kSprocketStepDigits));
  }
  return cells;
}

// The steps between neighbouring ratios of a unit, in the form of the
// sprocket steps.
std::vector<std::string> UnitSteps(const GearUnit& unit) {
  std::vector<std::string> cells;
  for (std::size_t k = 1; k < unit.ratios.size(); ++k) {
    const Real48 step = PercentStep(RatioValue(unit.ratios[k]), RatioValue(unit.ratios[k - 1]));
    cells.push_back(StepCellText(step, kSprocketStepDigits));
  }
  return cells;
}

// The unit's steps (when stepped) and its own range (see ChartSummary).
void AddUnitLines(std::vector<GearGridLine>& lines, const char* kind,
                  const std::optional<GearUnit>& unit, const std::string& range) {
  if (!unit) return;
  if (SteppedUnit(unit)) lines.push_back({"Sprünge " + std::string(kind) + ":", UnitSteps(*unit)});
  lines.push_back({"Bereich " + std::string(kind) + ":", {RangeCellText(range)}});
}

// The lines below the table: the steps, the units' own ranges and the total
// range, as the summary of the gear overview gives them.
std::vector<GearGridLine> StepLines(const DriveSetup& setup, const ChartSummary& summary) {
  std::vector<GearGridLine> lines = {{"Sprünge Kettenblätter:", ChainringSteps(setup.chainrings)}};
  AddUnitLines(lines, kGearboxWord, setup.gearbox, summary.gearboxRange);
  lines.push_back({"Sprünge Zapfel:", SprocketSteps(setup.sprockets)});
  AddUnitLines(lines, kHubWord, setup.hub, summary.hubRange);
  lines.push_back({"gesamt:", {RangeCellText(summary.totalRange)}});
  return lines;
}

// The set-up model's table: the values and digits of the gear overview.
GearGrid SetupGrid(const ChartInput& input, Quantity quantity) {
  ChartOptions options;
  options.quantity = quantity;
  const ChartModel model = ComputeGearChart({input}, options);
  const ChartSetup& charted = model.setups.front();
  GearGrid grid;
  if (!charted.complete) {
    grid.missing = charted.missing;
    return grid;
  }
  grid.warning = charted.warning;
  grid.heading = Heading(input.setup, quantity);
  PlaceGears(grid, input.setup, charted.gears);
  try {
    grid.lines = StepLines(input.setup, charted.summary);
  } catch (const ArithmeticError& fault) {
    // Not reached: the model computed the gears of the same teeth and ratios.
    GearGrid failed;
    failed.missing = fault.what();
    return failed;
  }
  return grid;
}

}  // namespace

GearGrid GearGridOf(const ChartInput& input, Quantity quantity) {
  const DisplayMode mode = QuantityInfo(quantity).displayMode;
  if (input.mainWindow && mode != DisplayMode::None) return WindowGrid(input.setup, quantity, mode);
  return SetupGrid(input, quantity);
}

TableRows GearGridRows(const GearGrid& grid) {
  TableRows rows(1);
  if (!grid.hubLabels.empty()) rows[0].push_back(kHubWord);
  rows[0].push_back(kTeethHead);
  for (std::size_t column = 0; column < grid.chainringHeader.size(); ++column) {
    rows[0].push_back(grid.gearboxHeader.empty()
                          ? grid.chainringHeader[column]
                          : std::string(kGearboxWord) + " " + grid.gearboxHeader[column] +
                                kLabelJoint + grid.chainringHeader[column]);
  }
  for (std::size_t row = 0; row < grid.cells.size(); ++row) {
    std::vector<std::string> fields;
    if (!grid.hubLabels.empty()) fields.push_back(grid.hubLabels[row]);
    fields.push_back(grid.sprocketLabels[row]);
    for (const std::string& cell : grid.cells[row]) fields.push_back(Trimmed(cell));
    rows.push_back(std::move(fields));
  }
  return rows;
}

}  // namespace zapfel

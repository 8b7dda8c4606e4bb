// The gear table of one set-up for the page.
//
// Replaced by core's table model: until then this is the command line's
// table (GridOf, StepsText), built from the chart model's gears.
#include "web/gear_table.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/gear_data_set.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"
#include "core/table_export.h"

namespace zapfel::web {

namespace {

// The gears a unit adds to each gear of the rest: its ratios, or one range
// for a stepless unit, or one gear without a unit.
std::size_t GearsOf(const std::optional<GearUnit>& unit) {
  return unit && !unit->stepless ? unit->ratios.size() : 1;
}

// A unit whose gears the table numbers in a header line or a column.
bool Numbered(const std::optional<GearUnit>& unit) { return unit && !unit->stepless; }

// The step cell between two neighbouring sprockets, for any place in a list
// of up to 15, as the main window writes it.
std::string SprocketStepCell(std::int32_t smaller, std::int32_t larger) {
  GearDataSet pair;
  pair.Sprockets[0] = smaller;
  pair.Sprockets[1] = larger;
  pair.SprocketCount = 2;
  return Trimmed(SprocketStepText(pair, 1));
}

// The steps between neighbouring ratios of a stepped unit, in the form of
// the sprocket steps.
std::vector<std::string> UnitStepCells(const GearUnit& unit) {
  std::vector<std::string> cells;
  for (std::size_t k = 1; k < unit.ratios.size(); ++k) {
    const Real48 step = PercentStep(RatioValue(unit.ratios[k]), RatioValue(unit.ratios[k - 1]));
    cells.push_back(Trimmed(FormatFixed(step.Value(), 5, 0)) + " %");
  }
  return cells;
}

// Columns chainring by chainring, each with its gearbox gears; rows hub gear
// by hub gear, each with its sprockets. Each gear's cell is found by its
// chainring, gearbox gear, hub gear and sprocket (a stepless unit's range is
// its gear 1).
void FillGrid(GearTable& table, const DriveSetup& setup, const std::vector<ChartGear>& gears) {
  const std::size_t boxGears = GearsOf(setup.gearbox);
  const std::size_t sprockets = setup.sprockets.size();
  const std::size_t columns = setup.chainrings.size() * boxGears;
  const std::size_t rows = GearsOf(setup.hub) * sprockets;
  table.cells.assign(rows, std::vector<std::string>(columns));
  for (std::size_t column = 0; column < columns; ++column) {
    table.chainringHeader.push_back(FormatWhole(setup.chainrings[column / boxGears]));
    if (Numbered(setup.gearbox)) {
      table.gearboxHeader.push_back(std::to_string(column % boxGears + 1));
    }
  }
  for (std::size_t row = 0; row < rows; ++row) {
    if (Numbered(setup.hub)) table.hubLabels.push_back(std::to_string(row / sprockets + 1));
    table.sprocketLabels.push_back(FormatWhole(setup.sprockets[row % sprockets]));
  }
  const auto place = [](int number) { return static_cast<std::size_t>(std::max(number, 1) - 1); };
  for (const ChartGear& gear : gears) {
    const std::size_t column = place(gear.chainring) * boxGears + place(gear.gearboxGear);
    const std::size_t row = place(gear.hubGear) * sprockets + place(gear.sprocket);
    if (row >= rows || column >= columns) continue;  // not reached: the model has these gears
    table.cells[row][column] = gear.range ? gear.text + "–" + gear.highText : gear.text;
  }
}

// A header row of "Nabe" (with a hub's gears), "Zähne" and each column's
// chainring ("Getriebe 2 · 52" with a gearbox's gears), then a row per hub
// gear and sprocket.
std::string CsvOf(const GearTable& table) {
  TableRows rows(1);
  if (!table.hubLabels.empty()) rows[0].push_back("Nabe");
  rows[0].push_back("Zähne");
  for (std::size_t column = 0; column < table.chainringHeader.size(); ++column) {
    rows[0].push_back(table.gearboxHeader.empty() ? table.chainringHeader[column]
                                                  : "Getriebe " + table.gearboxHeader[column] +
                                                        " · " + table.chainringHeader[column]);
  }
  for (std::size_t row = 0; row < table.cells.size(); ++row) {
    std::vector<std::string> fields;
    if (!table.hubLabels.empty()) fields.push_back(table.hubLabels[row]);
    fields.push_back(table.sprocketLabels[row]);
    fields.insert(fields.end(), table.cells[row].begin(), table.cells[row].end());
    rows.push_back(std::move(fields));
  }
  return CommaSeparated(rows);
}

// Texts left empty are not shown, as in the main window's step cells.
std::vector<std::string> Written(std::vector<std::string> texts) {
  std::erase(texts, std::string());
  return texts;
}

// The lines below the table: the steps, the units' own ranges and the total
// range, as the summary of the gear overview gives them.
std::vector<StepLine> StepsOf(const DriveSetup& setup, const ChartSummary& summary) {
  const GearDataSet data = WindowDataSet(setup);  // every chainring: at most 4
  std::vector<std::string> chainringSteps, sprocketSteps;
  for (int k = 1; k < data.ChainringCount; ++k) {
    chainringSteps.push_back(Trimmed(ChainringStepText(data, k)));
  }
  for (std::size_t k = 1; k < setup.sprockets.size(); ++k) {
    sprocketSteps.push_back(SprocketStepCell(setup.sprockets[k - 1], setup.sprockets[k]));
  }
  std::vector<StepLine> lines;
  lines.push_back({"Sprünge Kettenblätter", Written(chainringSteps)});
  if (Numbered(setup.gearbox)) {
    lines.push_back({"Sprünge Getriebe", Written(UnitStepCells(*setup.gearbox))});
  }
  if (setup.gearbox) lines.push_back({"Bereich Getriebe", {summary.gearboxRange + " %"}});
  lines.push_back({"Sprünge Zapfel", Written(sprocketSteps)});
  if (Numbered(setup.hub)) lines.push_back({"Sprünge Nabe", Written(UnitStepCells(*setup.hub))});
  if (setup.hub) lines.push_back({"Bereich Nabe", {summary.hubRange + " %"}});
  lines.push_back({"gesamt", {summary.totalRange + " %"}});
  return lines;
}

// "Nabe: Rohloff Speedhub 500/14", "Getriebe: NuVinci (stufenlos)".
void AddUnitLine(std::vector<std::string>& lines, const char* kind,
                 const std::optional<GearUnit>& unit) {
  if (!unit) return;
  lines.push_back(std::string(kind) + ": " + Cp1252ToUtf8(unit->name) +
                  (unit->stepless ? " (stufenlos)" : ""));
}

}  // namespace

GearTable TableOf(const DriveSetup& setup, const ChartSetup& charted, Quantity quantity) {
  GearTable table;
  table.complete = charted.complete;
  table.missing = charted.missing;
  table.warning = charted.warning;
  table.lines.push_back("Anzeige von: " + std::string(QuantityInfo(quantity).name));
  AddUnitLine(table.lines, "Getriebe", setup.gearbox);
  AddUnitLine(table.lines, "Nabe", setup.hub);
  if (quantity == Quantity::GainRatio) {
    table.lines.push_back("Kurbel: " + FormatWhole(setup.crankLength) + " mm");
  }
  if (!charted.complete) return table;
  FillGrid(table, setup, charted.gears);
  table.steps = StepsOf(setup, charted.summary);
  table.csv = CsvOf(table);
  return table;
}

}  // namespace zapfel::web

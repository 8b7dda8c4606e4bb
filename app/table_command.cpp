// zapfel --tabelle: a data set file's table without a window.
#include "app/table_command.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_layout.h"
#include "core/cp1252.h"
#include "core/drive_setup.h"
#include "core/errors.h"
#include "core/gear_chart.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"
#include "core/table_export.h"
#include "files/data_set_load.h"

namespace zapfel::app {

namespace {

// Columns of the text table: the teeth of a row under "Zähne" and two
// spaces, and a chainring's teeth above its column of cells, which are as
// wide as the window's cell texts ("    9.12", GearCellText).
constexpr std::size_t kTeethColumns = 7;
constexpr std::size_t kCellColumns = 8;

// "Sprünge Zapfel:     8 %    12 %": the step texts as their cells show
// them, each after a blank; texts left empty are not written.
std::string StepLine(const std::string& label, const std::vector<std::string>& texts) {
  std::string line = label;
  for (const std::string& text : texts) {
    if (!text.empty()) line += " " + text;
  }
  return line + "\n";
}

// ------------------------------------------------------------------ the window's table

std::string WindowTextTable(const LoadedTable& loaded, DisplayMode mode) {
  const GearDataSet& data = loaded.data;
  const GearCells& cells = *loaded.table.cells;
  std::string out;
  if (!data.Description.empty()) out += Cp1252ToUtf8(data.Description) + "\n";
  out += "Anzeige von: " + DisplayModeName(mode) + "\n\n";
  std::string header = "Zähne  ";
  for (int i = 0; i < data.ChainringCount; ++i) {
    header += RightAligned(FormatWhole(data.Chainrings[i]), kCellColumns);
  }
  out += header + "\n";
  for (int j = 0; j < data.SprocketCount; ++j) {
    std::string row = RightAligned(FormatWhole(data.Sprockets[j]), kTeethColumns);
    for (int i = 0; i < data.ChainringCount; ++i) row += cells.texts[i][j];
    out += row + "\n";
  }
  const GearStepTexts& steps = loaded.table.steps;
  std::vector<std::string> chainringSteps, sprocketSteps;
  for (const auto& text : steps.chainring) chainringSteps.push_back(text.value_or(""));
  for (const auto& text : steps.sprocket) sprocketSteps.push_back(text.value_or(""));
  out += "\n" + StepLine("Sprünge Kettenblätter:", chainringSteps);
  out += StepLine("Sprünge Zapfel:", sprocketSteps);
  out += "gesamt: " + steps.total.value_or("") + "\n";
  return out;
}

std::string WindowCsvTable(const LoadedTable& loaded) {
  const GearDataSet& data = loaded.data;
  std::vector<std::string> chainrings, sprockets;
  for (int i = 0; i < data.ChainringCount; ++i) {
    chainrings.push_back(FormatWhole(data.Chainrings[i]));
  }
  for (int j = 0; j < data.SprocketCount; ++j) sprockets.push_back(FormatWhole(data.Sprockets[j]));
  std::vector<std::vector<std::string>> texts;
  for (const auto& column : loaded.table.cells->texts) {
    texts.emplace_back(column.begin(), column.end());
  }
  return CommaSeparated(GearTableRows(chainrings, sprockets, texts));
}

// The table of a set-up the window holds whole, in one of its display modes:
// computed as the window computes it after loading the file.
TableReply WindowTable(const std::string& path, const DriveSetup& setup, DisplayMode mode,
                       bool csv) {
  LoadedTable loaded;
  loaded.data = WindowDataSet(setup);
  loaded.table = ComputeGearTable(loaded.data, mode);
  if (loaded.table.steps.fault) {
    try {
      std::rethrow_exception(loaded.table.steps.fault);
    } catch (const Error& e) {
      return {"", MessagePrefix(path) + ErrorBoxText(e.what()) + "\n", 1};
    }
  }
  if (!loaded.table.ready) {
    return {"",
            MessagePrefix(path) +
                "unvollständiger Datensatz: " + MissingForTable(loaded.data, mode) + "\n",
            1};
  }
  loaded.data.SetShownMode(mode);
  return {csv ? WindowCsvTable(loaded) : WindowTextTable(loaded, mode), "", 0};
}

// ------------------------------------------------------------------ every set-up's table

// The number of gears a unit adds to each gear of the rest: its ratios, or
// one range for a stepless unit, or one gear without a unit.
std::size_t GearsOf(const std::optional<GearUnit>& unit) {
  return unit && !unit->stepless ? unit->ratios.size() : 1;
}

// A unit whose gears the table numbers in a header line or a column.
bool Numbered(const std::optional<GearUnit>& unit) { return unit && !unit->stepless; }

// The window's step cell text between two neighbouring sprockets, for any
// place in a list of up to 15.
std::string SprocketStepCell(std::int32_t smaller, std::int32_t larger) {
  GearDataSet pair;
  pair.Sprockets[0] = smaller;
  pair.Sprockets[1] = larger;
  pair.SprocketCount = 2;
  return SprocketStepText(pair, 1);
}

// The steps between neighbouring ratios of a stepped unit, in the form of the
// sprocket steps.
std::vector<std::string> UnitStepCells(const GearUnit& unit) {
  std::vector<std::string> cells;
  for (std::size_t k = 1; k < unit.ratios.size(); ++k) {
    const ExactRatio& low = unit.ratios[k - 1];
    const ExactRatio& high = unit.ratios[k];
    const Real48 step = PercentStep(RatioValue(high), RatioValue(low));
    cells.push_back(FormatFixed(step.Value(), 5, 0) + " %");
  }
  return cells;
}

// "  527 %": a range's digits as the window's total-range cell shows them.
std::string RangeCell(const std::string& digits) { return RightAligned(digits, 5) + " %"; }

// The gear table's fields: header rows and, per row, its labels and cells.
struct SetupGrid {
  std::vector<std::string> chainringHeader;     // the teeth of each column's chainring
  std::vector<std::string> gearboxHeader;       // each column's gearbox gear; empty without
  std::vector<std::string> hubLabels;           // each row's hub gear; empty without
  std::vector<std::string> sprocketLabels;      // each row's sprocket teeth
  std::vector<std::vector<std::string>> cells;  // [row][column], without padding
};

// Columns: chainring by chainring, each with its gearbox gears; rows: hub
// gear by hub gear, each with its sprockets. Each gear's cell is found by its
// chainring, gearbox gear, hub gear and sprocket (a stepless unit's range is
// its gear 1).
SetupGrid GridOf(const DriveSetup& setup, const std::vector<ChartGear>& gears) {
  const std::size_t boxGears = GearsOf(setup.gearbox);
  const std::size_t hubGears = GearsOf(setup.hub);
  const std::size_t sprockets = setup.sprockets.size();
  const std::size_t columns = setup.chainrings.size() * boxGears;
  const std::size_t rows = hubGears * sprockets;
  SetupGrid grid;
  grid.cells.assign(rows, std::vector<std::string>(columns));
  for (std::size_t column = 0; column < columns; ++column) {
    grid.chainringHeader.push_back(FormatWhole(setup.chainrings[column / boxGears]));
    if (Numbered(setup.gearbox))
      grid.gearboxHeader.push_back(std::to_string(column % boxGears + 1));
  }
  for (std::size_t row = 0; row < rows; ++row) {
    if (Numbered(setup.hub)) grid.hubLabels.push_back(std::to_string(row / sprockets + 1));
    grid.sprocketLabels.push_back(FormatWhole(setup.sprockets[row % sprockets]));
  }
  const auto place = [](int number) { return static_cast<std::size_t>(std::max(number, 1) - 1); };
  for (const ChartGear& gear : gears) {
    const std::size_t column = place(gear.chainring) * boxGears + place(gear.gearboxGear);
    const std::size_t row = place(gear.hubGear) * sprockets + place(gear.sprocket);
    if (row >= rows || column >= columns) continue;  // not reached: the model has these gears
    grid.cells[row][column] = gear.range ? gear.text + "–" + gear.highText : gear.text;
  }
  return grid;
}

std::string GridText(const SetupGrid& grid) {
  // The labels: the hub gear under "Nabe", the sprocket under "Zähne" as in
  // the window's table; "Getriebe" heads the gearbox gears' line.
  const std::string hubHead = grid.hubLabels.empty() ? "" : "Nabe  ";
  std::size_t labels = TextColumns(hubHead) + kTeethColumns;
  if (!grid.gearboxHeader.empty()) labels = std::max(labels, TextColumns("Getriebe  "));
  std::size_t width = kCellColumns;
  for (const auto& row : grid.cells) {
    for (const std::string& cell : row) width = std::max(width, TextColumns(cell) + 2);
  }
  std::string out;
  if (!grid.gearboxHeader.empty()) {
    std::string line = LeftAligned("Getriebe", labels);
    for (const std::string& gear : grid.gearboxHeader) line += RightAligned(gear, width);
    out += line + "\n";
  }
  std::string header = LeftAligned(hubHead + "Zähne", labels);
  for (const std::string& teeth : grid.chainringHeader) header += RightAligned(teeth, width);
  out += header + "\n";
  for (std::size_t row = 0; row < grid.cells.size(); ++row) {
    std::string line;
    if (!grid.hubLabels.empty()) line += RightAligned(grid.hubLabels[row], 4) + "  ";
    line += RightAligned(grid.sprocketLabels[row], labels - TextColumns(line));
    for (const std::string& cell : grid.cells[row]) line += RightAligned(cell, width);
    out += line + "\n";
  }
  return out;
}

// The CSV: a header row of "Nabe" (with a hub's gears), "Zähne" and each
// column's chainring ("Getriebe 2 · 52" with a gearbox's gears), then a row
// per hub gear and sprocket.
std::string GridCsv(const SetupGrid& grid) {
  TableRows rows(1);
  if (!grid.hubLabels.empty()) rows[0].push_back("Nabe");
  rows[0].push_back("Zähne");
  for (std::size_t column = 0; column < grid.chainringHeader.size(); ++column) {
    rows[0].push_back(grid.gearboxHeader.empty() ? grid.chainringHeader[column]
                                                 : "Getriebe " + grid.gearboxHeader[column] +
                                                       " · " + grid.chainringHeader[column]);
  }
  for (std::size_t row = 0; row < grid.cells.size(); ++row) {
    std::vector<std::string> fields;
    if (!grid.hubLabels.empty()) fields.push_back(grid.hubLabels[row]);
    fields.push_back(grid.sprocketLabels[row]);
    fields.insert(fields.end(), grid.cells[row].begin(), grid.cells[row].end());
    rows.push_back(std::move(fields));
  }
  return CommaSeparated(rows);
}

// "Nabe: Rohloff Speedhub 500/14", "Getriebe: NuVinci (stufenlos)".
std::string UnitLine(const char* kind, const std::optional<GearUnit>& unit) {
  if (!unit) return {};
  return std::string(kind) + ": " + Cp1252ToUtf8(unit->name) +
         (unit->stepless ? " (stufenlos)" : "") + "\n";
}

// The lines below the table: the steps, the units' own ranges and the
// total range, as the summary of the gear overview gives them.
std::string StepsText(const DriveSetup& setup, const ChartSummary& summary) {
  const GearDataSet data = WindowDataSet(setup);  // every chainring: at most 4
  std::vector<std::string> chainringSteps, sprocketSteps;
  for (int k = 1; k < data.ChainringCount; ++k)
    chainringSteps.push_back(ChainringStepText(data, k));
  for (std::size_t k = 1; k < setup.sprockets.size(); ++k) {
    sprocketSteps.push_back(SprocketStepCell(setup.sprockets[k - 1], setup.sprockets[k]));
  }
  std::string out = StepLine("Sprünge Kettenblätter:", chainringSteps);
  if (Numbered(setup.gearbox)) out += StepLine("Sprünge Getriebe:", UnitStepCells(*setup.gearbox));
  if (setup.gearbox) out += "Bereich Getriebe: " + RangeCell(summary.gearboxRange) + "\n";
  out += StepLine("Sprünge Zapfel:", sprocketSteps);
  if (Numbered(setup.hub)) out += StepLine("Sprünge Nabe:", UnitStepCells(*setup.hub));
  if (setup.hub) out += "Bereich Nabe: " + RangeCell(summary.hubRange) + "\n";
  return out + "gesamt: " + RangeCell(summary.totalRange) + "\n";
}

TableReply SetupTable(const std::string& path, const files::LoadedSetup& loaded, Quantity quantity,
                      bool csv) {
  ChartOptions options;
  options.quantity = quantity;
  const ChartModel model = ComputeGearChart({CommandInput(loaded, quantity, path)}, options);
  const ChartSetup& charted = model.setups.front();
  if (!charted.complete) return {"", IncompleteLine(path, charted.missing), 1};
  const DriveSetup& setup = loaded.setup;
  // The model's gears: the values and digits of the overview, in the set-up
  // model's order.
  const SetupGrid grid = GridOf(setup, charted.gears);
  const std::string warning =
      charted.warning.empty() ? "" : MessagePrefix(path) + charted.warning + "\n";
  if (csv) return {GridCsv(grid), warning, 0};
  std::string out;
  if (!setup.name.empty()) out += Cp1252ToUtf8(setup.name) + "\n";
  out += "Anzeige von: " + std::string(QuantityInfo(quantity).name) + "\n";
  out += UnitLine("Getriebe", setup.gearbox) + UnitLine("Nabe", setup.hub);
  if (quantity == Quantity::GainRatio) {
    out += "Kurbel: " + FormatWhole(setup.crankLength) + " mm\n";
  }
  out += "\n" + GridText(grid) + "\n" + StepsText(setup, charted.summary);
  return {out, warning, 0};
}

}  // namespace

LoadedTable LoadTable(const std::string& path, DisplayMode mode) {
  LoadedTable loaded;
  loaded.data = files::LoadDataSet(path);
  loaded.table = ComputeGearTable(loaded.data, mode);
  if (loaded.table.ready) loaded.data.SetShownMode(mode);
  return loaded;
}

TableReply PrintTable(const std::string& path, const OutputOptions& options) {
  const CommandFile file = LoadCommandFile(path, options.crankLength);
  if (!file.loaded) return {"", file.failure, 1};
  const Quantity quantity = ShownQuantity(options);
  const DisplayMode mode = QuantityInfo(quantity).displayMode;
  if (!file.loaded->WindowHoldsPart() && mode != DisplayMode::None) {
    return WindowTable(path, file.loaded->setup, mode, options.csv);
  }
  return SetupTable(path, *file.loaded, quantity, options.csv);
}

}  // namespace zapfel::app

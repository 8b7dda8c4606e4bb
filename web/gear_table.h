// The gear table of one set-up as the page shows it: a column per chainring
// (and gearbox gear), a row per sprocket (and hub gear), each cell the gear's
// digits; the lines above it, the steps and ranges below it, and the table
// as CSV. The same fields as the command line's table.
#pragma once

#include <string>
#include <vector>

#include "core/drive_setup.h"
#include "core/gear_chart.h"

namespace zapfel::web {

// One line below the table: its label and its cells ("Sprünge Zapfel",
// {"8 %", "12 %"}); a range or the total has one cell.
struct StepLine {
  std::string label;
  std::vector<std::string> cells;
};

struct GearTable {
  // Whether the set-up gives gears; `missing` says why not.
  bool complete = false;
  std::string missing;
  std::string warning;  // the hub's limit warning, "" for none
  // "Anzeige von: Entfaltung in m", "Getriebe: …", "Nabe: …", "Kurbel: 170 mm".
  std::vector<std::string> lines;
  std::vector<std::string> chainringHeader;     // each column's chainring teeth
  std::vector<std::string> gearboxHeader;       // each column's gearbox gear; empty without
  std::vector<std::string> hubLabels;           // each row's hub gear; empty without
  std::vector<std::string> sprocketLabels;      // each row's sprocket teeth
  std::vector<std::vector<std::string>> cells;  // [row][column]
  std::vector<StepLine> steps;
  std::string csv;  // RFC 4180, CR LF: the header row, then a row per hub gear and sprocket
};

// The table of `setup` as `charted` (its set-up in a model of
// ComputeGearChart in `quantity`) gives its gears.
//
// Replaced by core's table model once it is there: built from the chart
// model's gears the way the command line builds its table.
GearTable TableOf(const DriveSetup& setup, const ChartSetup& charted, Quantity quantity);

}  // namespace zapfel::web

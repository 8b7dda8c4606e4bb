// The gear table of a set-up as the command line prints it, without a
// window: the lines above it, a column per chainring (and gearbox gear), a
// row per sprocket (and hub gear), each gear's cell, and the lines below it
// with the steps and ranges. Beside the shift sequence and the summary
// (gear_chart.h) it is the third model of the commands without a window;
// they only lay it out as text or CSV.
//
// A set-up the main window holds whole, in one of the window's three
// quantities, gives the window's table as the window computes it after
// loading its file (WindowDataSet, ComputeGearTable): its cells as the window
// writes them ("    9.12"), its step and total-range cells. Any other set-up
// (more than 9 sprockets, a hub, a gearbox, a wheel or crank of its own, gear
// inches or gain ratio) gives the set-up model's table (ComputeGearChart),
// widened by the hub's and the gearbox's gears. Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "core/drive_setup.h"
#include "core/gear_chart.h"
#include "core/table_export.h"

namespace zapfel {

// A line below the table: its label, then each cell after a blank
// ("Sprünge Zapfel:     8 %    12 %", "gesamt:   332 %").
struct GearGridLine {
  std::string label;
  std::vector<std::string> cells;
};

struct GearGrid {
  // Why there is no table: what the set-up lacks for the quantity ("keine
  // Zapfel"; written after kIncompleteText), or the message of the
  // arithmetic fault that stopped the window's steps (`fault`); "" when the
  // table is there.
  std::string missing;
  bool fault = false;
  // The hub's limit warning (HubLimitWarning), "" for none; the table is
  // still there.
  std::string warning;

  // The lines above the table: the set-up's name (when it has one),
  // "Anzeige von: " and the quantity, a line for a gearbox and a hub, and for
  // gain ratio the crank length.
  std::vector<std::string> heading;
  // The window's table: each cell as wide as the window's (8 characters, or
  // wider where its digits are), side by side. Otherwise the columns are
  // laid out as wide as the widest cell needs.
  bool fixedWidth = false;
  std::vector<std::string> gearboxHeader;    // per column its gearbox gear; empty without
  std::vector<std::string> chainringHeader;  // per column its chainring's teeth
  std::vector<std::string> hubLabels;        // per row its hub gear; empty without
  std::vector<std::string> sprocketLabels;   // per row its sprocket's teeth
  // [row][column]: the gear's digits, a stepless unit's range "2.49–9.47";
  // padded as the window pads them in the window's table.
  std::vector<std::vector<std::string>> cells;
  // The steps between neighbouring chainrings, gearbox gears, sprockets and
  // hub gears, the units' own ranges and the total range, in that order:
  // "Sprünge Kettenblätter:", "Sprünge Getriebe:", "Bereich Getriebe:",
  // "Sprünge Zapfel:", "Sprünge Nabe:", "Bereich Nabe:", "gesamt:". The
  // unit lines only with the unit (its steps only when stepped).
  std::vector<GearGridLine> lines;
};

// The table of the set-up `input` (a set-up the window holds whole is one
// with `mainWindow`, see WindowHeldInput) in `quantity`. Never throws: a
// set-up without a table says why in `missing`.
GearGrid GearGridOf(const ChartInput& input, Quantity quantity);

// The table for CSV: a header row ("Nabe" with a hub's gears, "Zähne", each
// column's chainring, "Getriebe 2 · 52" with a gearbox's gears), then a row
// per hub gear and sprocket with its labels and cells, without padding.
TableRows GearGridRows(const GearGrid& grid);

}  // namespace zapfel

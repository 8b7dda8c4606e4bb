// zapfel --tabelle: a data set file's gear table with its steps and total
// range, without a window. A file whose set-up the main window holds whole,
// shown in one of the window's three quantities, prints the digits the
// window shows after loading it; every other set-up (more than 9 sprockets,
// a hub, a gearbox, a wheel or crank of its own, gear inches or gain ratio)
// prints the same table, widened by the hub's and the gearbox's gears.
// Plain C++, no Qt.
#pragma once

#include <string>

#include "app/setup_inputs.h"

namespace zapfel::app {

// What --tabelle prints: standard output, standard error, exit status.
using TableReply = CommandReply;

// The table of the file at `path` in the quantity of `options` (the window's
// after a load when none), as text, or the gear table alone as CSV.
//
// The text: the set-up's name, "Anzeige von: " and the quantity, a line for
// a gearbox and a hub, and for gain ratio the crank length; the gear table
// with a column per chainring (per chainring and gearbox gear: a second
// header line "Getriebe" numbers them) and a row per sprocket (per hub gear
// and sprocket: a column "Nabe" numbers them; a stepless unit's gears are
// ranges "low–high"); then the steps between neighbouring chainrings,
// sprockets, hub and gearbox gears, the hub's and the gearbox's own range,
// and the total range from the lowest to the highest gear.
//
// The table is GearGridOf the file's set-up (gear_grid.h), laid out here. A
// file that cannot be read or is beyond a set-up (LoadCommandFile), or an
// arithmetic fault, gives its German message on standard error and status 1;
// so does a set-up that lacks what the table needs, saying what
// (CommandInput: for the window's set-ups the window's words, else the first
// problem CheckSetup finds). The hub's limit warning goes to standard error;
// the table is printed.
TableReply PrintTable(const std::string& path, const OutputOptions& options);

}  // namespace zapfel::app

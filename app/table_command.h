// zapfel --tabelle: a data set file's steps, total range and gear table,
// without a window, with the digits the window shows after loading it.
// Plain C++, no Qt.
#pragma once

#include <optional>
#include <string>

#include "core/gear_data_set.h"
#include "core/gear_table.h"

namespace zapfel::app {

// A data set file as the window holds it after loading it: the values the
// load writes into the controls read back through them (the radius with its
// circumference, the cadence limited to the cadence field's range), and the
// tooth lists read from the cells the load fills.
struct LoadedTable {
  GearDataSet data;
  GearTableTexts table;
};

// Loads the file and computes its table in `mode`. Throws the load's
// FileError or the arithmetic fault of the circumference; a fault of the
// steps is left in table.steps.fault.
LoadedTable LoadTable(const std::string& path, DisplayMode mode);

// What --tabelle prints: standard output, standard error, exit status.
struct TableReply {
  std::string out;
  std::string err;
  int exitStatus = 0;
};

// The table of the file at `path` in `mode` (the window's after a load when
// none): as text, or the gear table alone as CSV. A file that cannot be read,
// or an arithmetic fault, gives the window's message on standard error and
// status 1; so does a data set that lacks what the table needs, saying what.
TableReply PrintTable(const std::string& path, std::optional<DisplayMode> mode, bool csv);

}  // namespace zapfel::app

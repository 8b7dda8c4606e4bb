// A data set file as the window holds it after loading it, without a window:
// for the command line and for the set-ups the overview compares.
#pragma once

#include <string>

#include "core/gear_data_set.h"

namespace zapfel::files {

// Reads the data set file at `path` (native path bytes) and gives the data
// set the window holds after loading it: the values the load writes into the
// controls read back through them (the radius with its circumference, the
// cadence limited to the cadence field's range) and the tooth lists read from
// the cells the load fills. FileName is `path`; the display flags stay clear.
// Throws the load's FileError, or the arithmetic fault of the circumference.
GearDataSet LoadDataSet(const std::string& path);

}  // namespace zapfel::files

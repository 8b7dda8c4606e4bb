// ZPF data set files: the writer.
#pragma once

#include <string>

#include "core/gear_data_set.h"
#include "files/file_errors.h"

namespace zapfel::files {

// Writes the data set in the ZPF layout to `path` (native path bytes): the
// description, the radius, the cadence, the chainring count and chainrings,
// the sprocket count and sprockets, one per CR LF line. The previous file is
// replaced only once the new one is completely on disk; where the folder lets
// no new file be made beside it, the file is written in place and its old
// content put back when the writing fails. Throws FileError.
void WriteDataSetFile(const std::string& path, const GearDataSet& data);

}  // namespace zapfel::files

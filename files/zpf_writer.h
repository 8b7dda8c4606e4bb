// ZPF data set files: the writer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// One tooth list of the layout: its count line says `count`, and `entries`
// follow it, one a line (none for a count of 0 or less).
struct LayoutToothList {
  std::int32_t count = 0;
  std::span<const std::int32_t> entries;
};

// The bytes of the layout, in the order above, each line ended by CR LF; the
// one home of that order for every writer of data set files.
std::string LayoutBytes(std::string_view description, std::int32_t radius, std::int32_t cadence,
                        LayoutToothList chainrings, LayoutToothList sprockets);

// Appends `text` and CR LF.
void AppendLine(std::string& out, std::string_view text);

}  // namespace zapfel::files

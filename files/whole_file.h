// Writing a whole file safely: what the data set files do, for any bytes
// (the overview's images, PDF and CSV).
#pragma once

#include <string>
#include <string_view>

#include "files/file_errors.h"

namespace zapfel::files {

// Writes `bytes` to `path` (native path bytes) as the data set writer does:
// the previous file is replaced only once the new one is completely on disk,
// and a failed write leaves no partial file. Throws FileError.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace zapfel::files

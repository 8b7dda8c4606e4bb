// Writing a whole file safely: what the data set files do, for any bytes
// (the overview's images, PDF and CSV).
#pragma once

#include <string>
#include <string_view>

#include "files/file_errors.h"

namespace zapfel::files {

// Writes `bytes` to `path` (native path bytes), the way every file of the
// program is saved: a symbolic link is written through to the file it names;
// the new content goes into a temporary file beside the target and replaces
// the previous file (keeping its permission bits) only once it is completely
// on disk, so a failed write leaves no partial file and the old one intact.
// Where the folder lets no new file be made but the file may be written, the
// file is written in place and its old content put back when that fails; a
// device or a pipe is written directly. A write-protected file, a folder or a
// missing folder is refused. Throws FileError with the system's number.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace zapfel::files

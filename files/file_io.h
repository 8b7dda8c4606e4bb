// What the readers and writers of files share: the bytes of a ZPF line end,
// the size of one read, and a failed system call as a FileError.
#pragma once

#include <cstddef>
#include <string>

#include "files/file_errors.h"

namespace zapfel::files {

// A line of a ZPF file ends in CR LF.
inline constexpr char kCr = 13;
inline constexpr char kLf = 10;

// Files are read in blocks of this size.
inline constexpr std::size_t kReadBlockSize = 64 * 1024;

// Throws the FileError of the system error `err` (an errno value) that arose
// on `path` (see FileErrorCodeFromErrno).
[[noreturn]] inline void ThrowErrno(int err, const std::string& path) {
  throw FileError(FileErrorCodeFromErrno(err, path));
}

}  // namespace zapfel::files

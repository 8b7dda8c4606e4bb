// Failures of the data set files: their numbers, their messages, and the
// turning of the operating system's error numbers into those numbers.
#pragma once

#include <cstdint>
#include <string>

#include "core/errors.h"

namespace zapfel::files {

// Failure numbers of the file table.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidNumericInput = 106;

// The German message of a failure number (UTF-8), e.g. "Datei nicht gefunden"
// or "I/O-Fehler 28".
std::string FileErrorMessage(int code);

// A failure of a data set file; Code() is the number of the failure table
// (2, 3, 4, 5, 106, or the operating system's own error number).
class FileError : public Error {
 public:
  explicit FileError(int code);
  int Code() const { return code_; }

 private:
  int code_;
};

// A data set file whose content a whole drivetrain set-up cannot take (more
// chainrings or sprockets than a set-up holds, a malformed extension; see
// setup_file.h). The message names the line: "Zeile 14: " and what is wrong.
class SetupFileError : public Error {
 public:
  // `what`: German, UTF-8, ending with a full stop.
  SetupFileError(std::uint64_t line, const std::string& what);
  // The line of the file, counted from 1.
  std::uint64_t Line() const { return line_; }

 private:
  std::uint64_t line_;
};

// The failure number for the system error `err` (an errno value) that arose
// on `path`:
//   ENOENT                       2 when the path's folder exists, else 3
//   ENOTDIR                      3
//   EMFILE, ENFILE               4
//   EACCES, EPERM, EROFS, EISDIR 5
//   anything else                the error number itself, shown as
//                                "I/O-Fehler n"; a number that coincides with
//                                one of the program's own (2, 3, 4, 5, 106 -
//                                in practice EIO, 5) becomes 1000 + n so that
//                                it cannot be mistaken for them.
// An `err` of 0 counts as EIO.
int FileErrorCodeFromErrno(int err, const std::string& path);

// True when the folder that holds `path` (its text up to the last "/", the
// current folder for a bare name) exists and is a folder.
bool FolderOfPathExists(const std::string& path);

}  // namespace zapfel::files

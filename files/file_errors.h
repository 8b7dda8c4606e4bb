// Turning the operating system's error numbers into the failure numbers that
// the file messages are chosen by.
#pragma once

#include <string>

namespace zapfel {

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

}  // namespace zapfel

// Failure numbers and messages of the data set files.
#include "files/file_errors.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace zapfel::files {

std::string FileErrorMessage(int code) {
  switch (code) {
    case kFileNotFound:
      return "Datei nicht gefunden";
    case kPathNotFound:
      return "Ungültiger Dateiname";
    case kTooManyOpenFiles:
      return "Zu viele Dateien geöffnet";
    case kAccessDenied:
      return "Dateizugriff verweigert";
    case kInvalidNumericInput:
      return "Ungültige numerische Eingabe";
    default:
      return "I/O-Fehler " + std::to_string(code);
  }
}

FileError::FileError(int code) : Error(FileErrorMessage(code)), code_(code) {}

SetupFileError::SetupFileError(std::uint64_t line, const std::string& what)
    : Error("Zeile " + std::to_string(line) + ": " + what), line_(line) {}

// Works on the text alone until the final stat: "a/b//" is cut to "a/b" and gives "a", while a
// lone "/" is its own folder.
bool FolderOfPathExists(const std::string& path) {
  std::string folder = path;
  // A trailing slash names the same entry as the path without it.
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const auto slash = folder.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
  } else if (slash == 0) {
    // Cutting at index 0 would leave an empty path, which stat rejects.
    folder = "/";
  } else {
    folder.resize(slash);
  }
  struct stat st {};
  // stat follows links, so a link to a folder counts. Failure for whatever reason, even a lack of
  // rights, gives false.
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int FileErrorCodeFromErrno(int err, const std::string& path) {
  switch (err) {
    case ENOENT:
      // ENOENT alone does not tell a missing file from a missing folder, so the folder is looked
      // up now, after the failure.
      return FolderOfPathExists(path) ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kAccessDenied;
    case 0:
      // Joins the test below, where EIO (5 on Linux) becomes 1005.
      err = EIO;
      break;
    default:
      break;
  }
  // Errors with a counterpart have already returned, so a match here is mere coincidence of
  // numbers; unshifted, EIO would read as denied access.
  if (err == kFileNotFound || err == kPathNotFound || err == kTooManyOpenFiles ||
      err == kAccessDenied || err == kInvalidNumericInput) {
    return 1000 + err;
  }
  return err;
}

}  // namespace zapfel::files

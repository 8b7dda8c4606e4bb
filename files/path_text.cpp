// Path texts for the window: the file's name and a path shortened to a width.
//
// Folders are separated by "\" or "/": paths of both kinds come out the same
// way, each keeping its own separator in the "..." marker that replaces the
// folders cut away.
#include "files/path_text.h"

#include <string>
#include <string_view>

namespace zapfel::files {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Removes the first folder of a non-empty folder part, leaving a "..."
// marker in its place ("\a\b\" becomes "\...\b\", "...\b\" becomes "").
void CutFirstFolder(std::string& folder) {
  if (folder.size() == 1 && IsSeparator(folder[0])) {
    folder.clear();
    return;
  }
  char leading = 0;
  if (!folder.empty() && IsSeparator(folder[0])) {
    leading = folder[0];
    folder.erase(0, 1);
  }
  // The marker an earlier cut left (any folder starting with "." loses its
  // first four characters the same way).
  if (!folder.empty() && folder[0] == '.') folder.erase(0, 4);
  std::size_t sep = 0;
  while (sep < folder.size() && !IsSeparator(folder[sep])) ++sep;
  if (sep < folder.size()) {
    folder = std::string("...") + folder[sep] + folder.substr(sep + 1);
  } else {
    folder.clear();
  }
  if (leading != 0) folder.insert(folder.begin(), leading);
}

// "\...\" with either separator at either end.
bool IsRootMarker(const std::string& folder) {
  return folder.size() == 5 && IsSeparator(folder[0]) && folder.compare(1, 3, "...") == 0 &&
         IsSeparator(folder[4]);
}

}  // namespace

std::string FileNameOnly(std::string_view path) {
  std::size_t i = path.size();
  while (i > 0 && !IsSeparator(path[i - 1])) --i;
  return std::string(path.substr(i));
}

std::string ShortenPath(std::string_view path, int width,
                        const std::function<int(std::string_view)>& textWidth) {
  std::string result(path);
  std::size_t split = path.size();
  while (split > 0 && !IsSeparator(path[split - 1]) && path[split - 1] != ':') --split;
  std::string folder(path.substr(0, split));
  const std::string name(path.substr(split));
  std::string drive;
  if (folder.size() >= 2 && folder[1] == ':') {
    drive = folder.substr(0, 2);
    folder.erase(0, 2);
  }
  while ((!folder.empty() || !drive.empty()) && textWidth(result) > width) {
    if (IsRootMarker(folder)) {
      drive.clear();
      folder.erase(0, 1);
    } else if (folder.empty()) {
      drive.clear();
    } else {
      CutFirstFolder(folder);
    }
    result = drive + folder + name;
  }
  return result;
}

}  // namespace zapfel::files

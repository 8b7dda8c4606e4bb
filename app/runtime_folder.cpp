#include "app/runtime_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zapfel::app {

PrivateRuntimeFolder::PrivateRuntimeFolder() {
  const char* session = std::getenv("XDG_RUNTIME_DIR");
  if (session && *session) return;
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern =
      std::string(temporary && *temporary ? temporary : "/tmp") + "/zapfel-run-XXXXXX";
  // Without a folder Qt falls back to its own and says so; the command goes
  // on all the same.
  if (!::mkdtemp(pattern.data())) return;
  folder_ = pattern;
  ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
  if (folder_.empty()) return;
  ::unsetenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace zapfel::app

// A runtime folder for a run of Qt outside a desktop session.
//
// Qt asks for the session's runtime folder (XDG_RUNTIME_DIR) while the
// application object starts, whatever the platform. A login without a desktop
// (ssh or su as root, a cron job) has none; Qt then warns on standard error
// and makes /tmp/runtime-USER, which stays after the run. A command that
// writes a file without a window needs no session, so while a
// PrivateRuntimeFolder lives such a run has a folder of its own: made empty
// and private (0700) under TMPDIR or /tmp, and removed with its contents when
// the object goes. A session's own folder is used as it is and left alone.
#pragma once

#include <string>

namespace zapfel::app {

class PrivateRuntimeFolder {
 public:
  PrivateRuntimeFolder();
  ~PrivateRuntimeFolder();
  PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
  PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

 private:
  std::string folder_;  // the folder made here; empty when the session has one
};

}  // namespace zapfel::app

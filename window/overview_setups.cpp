// The gear overview's compared set-ups: read from data set files whole, made
// or changed in the set-up editor, handed over by the main window's load, and
// removed again.
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "files/setup_file.h"
#include "window/drive_editor.h"
#include "window/file_dialogs.h"
#include "window/gear_overview.h"

namespace zapfel::window {

namespace {

// The note of a file of which the main window holds only part.
std::string WindowHoldsPartNote(const files::LoadedSetup& loaded) {
  return "Das Hauptfenster zeigt nur einen Teil dieser Datei; ihm fehlen " + loaded.WindowLacks() +
         ".";
}

}  // namespace

void GearOverview::PutCompared(Compared compared, std::optional<std::size_t> replace) {
  std::size_t row = compared_.size();
  if (replace && *replace < compared_.size()) {
    row = *replace;
    compared_[row] = std::move(compared);
  } else {
    compared_.push_back(std::move(compared));
  }
  FillFileList();
  parts_.fileList->setCurrentRow(static_cast<int>(row));
  Refresh();
}

void GearOverview::CompareWith() {
  if (compared_.size() >= static_cast<std::size_t>(kMaxComparedSetups) || !dialogs_) return;
  const std::optional<std::string> path = dialogs_->ExecOpen(this);
  if (!path) return;
  // The whole set-up: every sprocket, hub and gearbox. A file that cannot be
  // read changes nothing; its error names the line where it can.
  files::LoadedSetup loaded = files::LoadSetup(*path);
  const bool windowHeld = !loaded.WindowHoldsPart();
  PutCompared({*path, std::move(loaded.setup), false, {}, windowHeld}, std::nullopt);
}

void GearOverview::NewDrive() {
  if (compared_.size() >= static_cast<std::size_t>(kMaxComparedSetups)) return;
  std::optional<EditedSetup> edited = EditDriveSetup(this, DriveSetup{}, dialogs_);
  if (!edited) return;
  const bool saved = edited->saved && *edited->saved == edited->setup;
  PutCompared({saved ? edited->fileName : std::string(), std::move(edited->setup), false, {}},
              std::nullopt);
}

// The set-up comes back in place; it keeps its file while it is what the
// file holds, and its note while it is still the file the note speaks of.
void GearOverview::ChangeDrive() {
  const int row = parts_.fileList->currentRow();
  if (row < 0 || row >= static_cast<int>(compared_.size())) return;
  // A copy: the editor runs its own event loop.
  const Compared before = compared_[static_cast<std::size_t>(row)];
  std::optional<EditedSetup> edited = EditDriveSetup(this, before.setup, dialogs_, {}, before.path);
  if (!edited) return;
  Compared after{before.path, std::move(edited->setup), before.changed, before.note,
                 before.windowHeld};
  if (edited->saved) {
    after.path = edited->fileName;
    after.changed = !(*edited->saved == after.setup);
  } else if (!(after.setup == before.setup)) {
    after.changed = true;
  }
  // The note and the window's judgement speak of the file as it was read.
  if (after.changed || after.path != before.path || !(after.setup == before.setup)) {
    after.note.clear();
    after.windowHeld = false;
  }
  PutCompared(std::move(after), static_cast<std::size_t>(row));
}

void GearOverview::RemoveCompared() {
  const int row = parts_.fileList->currentRow();
  if (row < 0 || row >= static_cast<int>(compared_.size())) return;
  compared_.erase(compared_.begin() + row);
  FillFileList();
  Refresh();
  if (compared_.empty() && parts_.removeButton->hasFocus()) parts_.compareButton->setFocus();
}

void GearOverview::ShowWholeFile(const std::string& path,
                                 const files::LoadedSetup& whole) noexcept {
  try {
    std::optional<std::size_t> replace;
    const auto same = std::find_if(compared_.begin(), compared_.end(),
                                   [&](const Compared& c) { return c.path == path && !c.changed; });
    if (same != compared_.end()) {
      replace = static_cast<std::size_t>(same - compared_.begin());
    } else if (compared_.size() >= static_cast<std::size_t>(kMaxComparedSetups)) {
      replace = compared_.size() - 1;
    }
    PutCompared({path, whole.setup, false, WindowHoldsPartNote(whole)}, replace);
    if (!isVisible()) {
      // The main window keeps the keyboard: its user has just loaded a file.
      setAttribute(Qt::WA_ShowWithoutActivating);
      ShowPlaced();
      setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
  } catch (...) {
    // Only a lack of memory gets here; the overview keeps what it showed.
  }
}

}  // namespace zapfel::window

// The open and save dialogs of the data set files, and the save dialog of the
// gear overview's exports, behind a small interface so that tests can answer
// them.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace zapfel::window {

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // The chosen path (native bytes), or nothing when the user cancels.
  virtual std::optional<std::string> ExecOpen(QWidget* parent) = 0;
  // `fileName` is the name the dialog proposes (empty for none).
  virtual std::optional<std::string> ExecSave(QWidget* parent, const std::string& fileName) = 0;
  // The file to write an export of the gear overview to: a PNG, SVG or PDF
  // picture of the chart, or the shift sequence as CSV. The answer ends in
  // one of those extensions (any letter case). `fileName` is the name the
  // dialog proposes; its extension chooses the filter shown first.
  virtual std::optional<std::string> ExecExport(QWidget* parent, const std::string& fileName) = 0;
};

}  // namespace zapfel::window

// The open and save dialogs of the data set files, behind a small interface so
// that tests can answer them.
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
};

}  // namespace zapfel::window

// The open and save dialogs of the data set files on Qt's own file dialog, so
// that they behave the same on every desktop. Each dialog object lives as long
// as the window and keeps its folder and last chosen name between uses.
#pragma once

#include <memory>

#include "ui/file_dialogs.h"

class QFileDialog;

namespace zapfel::ui {

class QtFileDialogs : public FileDialogService {
 public:
  QtFileDialogs();
  ~QtFileDialogs() override;

  std::optional<std::string> ExecOpen(QWidget* parent) override;
  std::optional<std::string> ExecSave(QWidget* parent, const std::string& fileName) override;

  // The dialogs themselves, created on first use (tests drive them).
  QFileDialog* OpenDialog(QWidget* parent);
  QFileDialog* SaveDialog(QWidget* parent);

 private:
  std::unique_ptr<QFileDialog> open_;
  std::unique_ptr<QFileDialog> save_;
};

// The filter of both dialogs: the text shown, then the pattern.
inline constexpr const char* kZpfFilter = "Zapfel-Datensätze (*.ZPF)";

}  // namespace zapfel::ui

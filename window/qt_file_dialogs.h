// The open and save dialogs of the data set files: the desktop's own file
// dialog where there is one, Qt's own otherwise. Each dialog object lives as
// long as the window and keeps its folder and last chosen name between uses.
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "window/file_dialogs.h"

class QAbstractFileIconProvider;
class QFileDialog;

namespace zapfel::window {

class QtFileDialogs : public FileDialogService {
 public:
  QtFileDialogs();
  ~QtFileDialogs() override;
  QtFileDialogs(const QtFileDialogs&) = delete;
  QtFileDialogs& operator=(const QtFileDialogs&) = delete;

  std::optional<std::string> ExecOpen(QWidget* parent) override;
  std::optional<std::string> ExecSave(QWidget* parent, const std::string& fileName) override;

  // The dialogs themselves, created on first use (tests drive them).
  QFileDialog* OpenDialog(QWidget* parent);
  QFileDialog* SaveDialog(QWidget* parent);

 private:
  // The icons and type names of Qt's own dialog; it outlives both dialogs.
  std::unique_ptr<QAbstractFileIconProvider> icons_;
  // The dialogs are children of the window they were made for and go with
  // it; whichever of the two goes first takes them along.
  QPointer<QFileDialog> open_;
  QPointer<QFileDialog> save_;
  // The path last chosen in the open dialog, shown again the next time.
  QString lastOpened_;
};

// The filter of both dialogs as it is shown; the pattern is the part in
// parentheses. Files ending in ".zpf" in any case match it.
inline constexpr const char* kZpfFilter = "Zapfel-Datensätze (*.ZPF)";

}  // namespace zapfel::window

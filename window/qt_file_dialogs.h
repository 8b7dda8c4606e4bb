// The open and save dialogs of the data set files and the export dialog of the
// gear overview: the desktop's own file dialog where there is one, Qt's own
// otherwise. Each dialog object lives as long as the window it was made for
// and keeps its folder and last chosen name between uses.
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "chart/file_kinds.h"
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
  std::optional<std::string> ExecExport(QWidget* parent, const std::string& fileName) override;

 private:
  // The dialogs themselves, created on first use.
  QFileDialog* OpenDialog(QWidget* parent);
  QFileDialog* SaveDialog(QWidget* parent);
  QFileDialog* ExportDialog(QWidget* parent);

  // The icons and type names of Qt's own dialog; it outlives both dialogs.
  std::unique_ptr<QAbstractFileIconProvider> icons_;
  // The dialogs are children of the window they were made for and go with
  // it; whichever of the two goes first takes them along.
  QPointer<QFileDialog> open_;
  QPointer<QFileDialog> save_;
  QPointer<QFileDialog> export_;
  // The path last chosen in the open dialog, shown again the next time.
  QString lastOpened_;
};

// The filter of both dialogs as Qt's own dialog shows it. Files ending in
// ".zpf" in any letter case match it, in every dialog.
inline constexpr const char* kZpfFilter = "Zapfel-Datensätze (*.ZPF)";

// The extension a name without one gets when it is saved or opened.
inline constexpr const char* kZpfSuffix = "zpf";

// `path` with ".zpf" added when its file name has no extension (no dot at
// all), as the dialogs add it; unchanged otherwise, and for a folder.
QString WithDefaultSuffix(const QString& path);

// The kinds of file the export dialog offers, in its order: the chart's
// file kinds, each with the filter's name and the extension a name gets when
// it has none of them.
using ExportFilter = chart::ChartFileType;
inline constexpr const auto& kExportFilters = chart::kChartFileTypes;

// `path` unchanged when its file name ends in the extension of one of the
// export filters (any letter case), else with "." and `suffix` added; a
// folder or an empty name stays as it is.
QString WithExportSuffix(const QString& path, const QString& suffix);

}  // namespace zapfel::window

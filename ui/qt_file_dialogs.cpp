/*
 * Asks the user for a file to open or save, using Qt's own dialog instead of the platform's. Each
 * of the two dialogs is built at its first use and then kept, so its state carries over to the
 * next call. Both end in the same step, which turns the choice into an encoded path, or into no
 * value.
 */
#include "ui/qt_file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace zapfel::ui {

namespace {

std::unique_ptr<QFileDialog> MakeDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setAcceptMode(mode);
  // Opening demands an existing file; saving also accepts a new name.
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  // Qt's own dialog matches the pattern without regard to case, so files
  // ending in ".zpf" are listed as well.
  dialog->setNameFilter(QString::fromUtf8(kZpfFilter));
  // Added to names typed without a suffix: "rad" becomes "rad.zpf".
  dialog->setDefaultSuffix(QStringLiteral("zpf"));
  dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog->setOption(QFileDialog::ReadOnly, false);
  dialog->setWindowModality(Qt::ApplicationModal);
  return dialog;
}

// Cancelling gives nullopt. The path is in the file system's encoding, the one ExecSave decodes.
std::optional<std::string> Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFile::encodeName(files.first()).toStdString();
}

}  // namespace

QtFileDialogs::QtFileDialogs() = default;
QtFileDialogs::~QtFileDialogs() = default;

// The parent counts only in the call that creates the dialog.
QFileDialog* QtFileDialogs::OpenDialog(QWidget* parent) {
  if (!open_) open_ = MakeDialog(parent, QFileDialog::AcceptOpen);
  return open_.get();
}

QFileDialog* QtFileDialogs::SaveDialog(QWidget* parent) {
  if (!save_) save_ = MakeDialog(parent, QFileDialog::AcceptSave);
  return save_.get();
}

std::optional<std::string> QtFileDialogs::ExecOpen(QWidget* parent) {
  return Run(*OpenDialog(parent));
}

std::optional<std::string> QtFileDialogs::ExecSave(QWidget* parent, const std::string& fileName) {
  QFileDialog* dialog = SaveDialog(parent);
  const QString name = QFile::decodeName(QByteArray::fromStdString(fileName));
  if (name.isEmpty()) {
    dialog->selectFile(QString());
  } else {
    const QFileInfo info(name);
    // For "/home/rad.zpf" the dialog moves to "/home" and proposes "rad.zpf". The directory is set
    // first because selectFile resolves a bare name against it.
    if (info.isAbsolute()) dialog->setDirectory(info.absolutePath());
    dialog->selectFile(info.fileName());
  }
  return Run(*dialog);
}

}  // namespace zapfel::ui

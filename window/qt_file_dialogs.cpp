#include "window/qt_file_dialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHideEvent>
#include <QMessageBox>
#include <QSet>
#include <QTimer>

#include "controls/control.h"

namespace zapfel::window {

namespace {

// Qt's own file dialog, which for saving also insists on an existing folder:
// a name typed into a folder that does not exist is refused in the dialog
// instead of failing the save afterwards.
class ZpfFileDialog : public QFileDialog {
 public:
  ZpfFileDialog(QWidget* parent, AcceptMode mode) : QFileDialog(parent) {
    setOption(DontUseNativeDialog, true);
    setAcceptMode(mode);
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    // The dialog matches the pattern without regard to case (its filter has
    // no QDir::CaseSensitive), so files ending in ".zpf" are listed as well.
    setNameFilter(QString::fromUtf8(kZpfFilter));
    setDefaultSuffix(QStringLiteral("zpf"));
    setOption(DontConfirmOverwrite, false);
    setOption(ReadOnly, false);
    setWindowModality(Qt::ApplicationModal);
  }

  // The name field's completion list fills in the background; one that
  // arrives after the dialog has closed must not stay on the screen.
  void hideEvent(QHideEvent* event) override {
    QFileDialog::hideEvent(event);
    for (QCompleter* completer : findChildren<QCompleter*>()) {
      if (QAbstractItemView* popup = completer->popup()) {
        popup->hide();
        if (!popupGuards_.contains(popup)) {
          popup->installEventFilter(this);
          popupGuards_.insert(popup);
        }
      }
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !isVisible()) {
      auto* popup = static_cast<QWidget*>(watched);
      QTimer::singleShot(0, popup, [popup] { popup->hide(); });
    }
    return QFileDialog::eventFilter(watched, event);
  }

  void accept() override {
    if (acceptMode() == AcceptSave) {
      const QStringList files = selectedFiles();
      if (!files.isEmpty()) {
        const QFileInfo chosen(files.first());
        if (!chosen.isDir() && !QFileInfo(chosen.absolutePath()).isDir()) {
          QMessageBox::warning(this, windowTitle(),
                               QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                               "correct directory name was given.")
                                   .arg(QDir::toNativeSeparators(chosen.absolutePath())));
          return;
        }
      }
    }
    QFileDialog::accept();
  }

 private:
  QSet<QObject*> popupGuards_;
};

std::optional<std::string> Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return controls::ToFileName(files.first());
}

}  // namespace

QtFileDialogs::QtFileDialogs() = default;

QtFileDialogs::~QtFileDialogs() {
  delete open_.data();
  delete save_.data();
}

QFileDialog* QtFileDialogs::OpenDialog(QWidget* parent) {
  if (!open_) open_ = new ZpfFileDialog(parent, QFileDialog::AcceptOpen);
  return open_.data();
}

QFileDialog* QtFileDialogs::SaveDialog(QWidget* parent) {
  if (!save_) save_ = new ZpfFileDialog(parent, QFileDialog::AcceptSave);
  return save_.data();
}

std::optional<std::string> QtFileDialogs::ExecOpen(QWidget* parent) {
  QFileDialog* dialog = OpenDialog(parent);
  // Nothing is preset: the dialog shows the file chosen last time, in its folder.
  if (!lastOpened_.isEmpty()) dialog->selectFile(lastOpened_);
  std::optional<std::string> chosen = Run(*dialog);
  if (chosen) lastOpened_ = controls::FromFileName(*chosen);
  return chosen;
}

std::optional<std::string> QtFileDialogs::ExecSave(QWidget* parent, const std::string& fileName) {
  QFileDialog* dialog = SaveDialog(parent);
  const QString name = controls::FromFileName(fileName);
  if (name.isEmpty()) {
    // No file yet: an empty name in the folder the dialog was last in.
    dialog->selectFile(QString());
  } else {
    const QFileInfo info(name);
    if (info.isAbsolute()) dialog->setDirectory(info.absolutePath());
    dialog->selectFile(info.fileName());
  }
  return Run(*dialog);
}

}  // namespace zapfel::window

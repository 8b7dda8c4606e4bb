#include "window/qt_file_dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>
#include <QTimer>

#include "controls/control.h"

namespace zapfel::window {

namespace {

// Icons and type names for the dialog's lists, from what kind of entry a name
// is (drive, folder, anything else) and from the name alone. Qt's own provider
// guesses a file's type from its first bytes, on the window's thread, for
// every entry of a folder the dialog or its completion looks at and for every
// path the user types; a pipe nobody writes to, a slow device or /proc/kmsg
// never answer, and the window would wait for them for good. Only the file
// the user chooses is read, by the load, which opens it without waiting.
class NameOnlyIconProvider : public QFileIconProvider {
 public:
  NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override {
    if (info.isRoot()) return icon(Drive);
    if (info.isDir()) return icon(Folder);
    return icon(File);
  }

  // The texts are Qt's own for these kinds, so that its translations apply.
  QString type(const QFileInfo& info) const override {
    const char* const context = "QAbstractFileIconProvider";
    if (info.isRoot()) return QGuiApplication::translate(context, "Drive");
    if (info.isFile()) {
      const QMimeType mime =
          mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
      return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
    if (info.isDir()) return QGuiApplication::translate(context, "Folder", "All other platforms");
    if (info.isSymLink()) {
      return QGuiApplication::translate(context, "Shortcut", "All other platforms");
    }
    return QGuiApplication::translate(context, "Unknown");
  }

 private:
  QMimeDatabase mimeTypes_;
};

// Tells that the folder of a name to save under does not exist (the text is
// Qt's own, translated with its dialogs).
void WarnMissingFolder(QWidget* parent, const QString& title, const QString& folder) {
  QMessageBox::warning(parent, title,
                       QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                       "correct directory name was given.")
                           .arg(QDir::toNativeSeparators(folder)));
}

// The filter as the dialogs get it: the pattern in every letter case, for the
// desktops' dialogs (GTK's, and the portal's) compare patterns case by case
// and would otherwise hide files ending in ".zpf" (the ones this program
// saves). Qt's own dialog compares without regard to case and shows the
// filter as kZpfFilter; the desktops' dialogs show only its name.
QString FilterOfEveryCase() {
  const QString filter = QString::fromUtf8(kZpfFilter);
  const QString name = filter.left(filter.indexOf(u'(')).trimmed();
  const QString suffix = QString::fromUtf8(kZpfSuffix);
  QStringList patterns;
  for (int mask = (1 << suffix.size()) - 1; mask >= 0; --mask) {
    QString pattern = QStringLiteral("*.");
    for (int i = 0; i < suffix.size(); ++i) {
      pattern += (mask & (1 << (suffix.size() - 1 - i))) ? suffix[i].toUpper() : suffix[i];
    }
    patterns << pattern;
  }
  return name + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

// Asks before a file is replaced, in the words of Qt's own dialog (translated
// with it): true for "Ja".
bool ConfirmReplace(QWidget* parent, const QString& title, const QString& path) {
  return QMessageBox::warning(parent, title,
                              QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                  .arg(QFileInfo(path).fileName()),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

// The open or save dialog of the data set files. Qt chooses which dialog is
// shown: the desktop's own where its platform theme or portal offers one,
// Qt's own dialog otherwise (as under a bare X server). The class has no
// Q_OBJECT of its own on purpose: Qt offers the desktop's dialog only to
// dialogs whose class name is QFileDialog's.
class ZpfFileDialog : public QFileDialog {
 public:
  ZpfFileDialog(QWidget* parent, AcceptMode mode, QAbstractFileIconProvider* icons)
      : QFileDialog(parent) {
    setAcceptMode(mode);
    // Qt's own titles, translated with its dialogs; the desktop's dialog
    // shows them too.
    setWindowTitle(mode == AcceptOpen ? tr("Open") : tr("Save As"));
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    setNameFilter(FilterOfEveryCase());
    setDefaultSuffix(QString::fromUtf8(kZpfSuffix));
    setOption(DontConfirmOverwrite, false);
    setOption(ReadOnly, false);
    setWindowModality(Qt::ApplicationModal);
    // Before anything is listed; Qt's own dialog only (a desktop's dialog
    // lists folders in its own way).
    setIconProvider(icons);
  }

  // True once the desktop's own dialog has been shown in place of Qt's.
  bool ShownByDesktop() const { return shownByDesktop_; }

  void showEvent(QShowEvent* event) override {
    // Qt shows the desktop's dialog in place of its own and then keeps this
    // window off the screen.
    if (testAttribute(Qt::WA_DontShowOnScreen)) {
      shownByDesktop_ = true;
      // Qt would add the default extension to the name the desktop's dialog
      // hands back, after that dialog asked only about the name without
      // it; ExecSave adds it instead, and asks itself.
      if (acceptMode() == AcceptSave) setDefaultSuffix(QString());
    } else if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
      // Qt's own dialog shows the filter as it is written.
      if (types->count() > 0) types->setItemText(0, QString::fromUtf8(kZpfFilter));
    }
    QFileDialog::showEvent(event);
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

  // Qt's own dialog refuses a name in a folder that does not exist while it
  // is open, keeping what the user typed; a desktop's dialog hands such a
  // name back, and ExecSave refuses it then.
  void accept() override {
    if (acceptMode() == AcceptSave) {
      const QStringList files = selectedFiles();
      if (!files.isEmpty()) {
        const QFileInfo chosen(files.first());
        if (!chosen.isDir() && !QFileInfo(chosen.absolutePath()).isDir()) {
          WarnMissingFolder(this, windowTitle(), chosen.absolutePath());
          return;
        }
      }
    }
    QFileDialog::accept();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !isVisible()) {
      auto* popup = static_cast<QWidget*>(watched);
      QTimer::singleShot(0, popup, [popup] { popup->hide(); });
    }
    return QFileDialog::eventFilter(watched, event);
  }

 private:
  QSet<QObject*> popupGuards_;
  bool shownByDesktop_ = false;
};

// Shows the dialog; the chosen path, or nothing when the user cancels.
std::optional<QString> Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

}  // namespace

QString WithDefaultSuffix(const QString& path) {
  const QFileInfo info(path);
  if (info.fileName().isEmpty() || info.fileName().contains(u'.') || info.isDir()) return path;
  return path + u'.' + QString::fromUtf8(kZpfSuffix);
}

QtFileDialogs::QtFileDialogs() : icons_(std::make_unique<NameOnlyIconProvider>()) {}

QtFileDialogs::~QtFileDialogs() {
  delete open_.data();
  delete save_.data();
}

QFileDialog* QtFileDialogs::OpenDialog(QWidget* parent) {
  if (!open_) open_ = new ZpfFileDialog(parent, QFileDialog::AcceptOpen, icons_.get());
  return open_.data();
}

QFileDialog* QtFileDialogs::SaveDialog(QWidget* parent) {
  if (!save_) save_ = new ZpfFileDialog(parent, QFileDialog::AcceptSave, icons_.get());
  return save_.data();
}

std::optional<std::string> QtFileDialogs::ExecOpen(QWidget* parent) {
  QFileDialog* dialog = OpenDialog(parent);
  // Nothing is preset: the dialog shows the file chosen last time, in its
  // folder, or the folder it is in. The folder is handed to it each time:
  // the portal's dialog starts in the folder it is given, and otherwise in
  // the desktop's list of recent files.
  if (lastOpened_.isEmpty()) {
    dialog->setDirectory(dialog->directory().absolutePath());
  } else {
    dialog->setDirectory(QFileInfo(lastOpened_).absolutePath());
    dialog->selectFile(lastOpened_);
  }
  const std::optional<QString> chosen = Run(*dialog);
  if (!chosen) return std::nullopt;
  lastOpened_ = *chosen;
  return controls::ToFileName(*chosen);
}

std::optional<std::string> QtFileDialogs::ExecSave(QWidget* parent, const std::string& fileName) {
  QFileDialog* dialog = SaveDialog(parent);
  const QString name = controls::FromFileName(fileName);
  if (name.isEmpty()) {
    // No file yet: an empty name in the folder the dialog was last in.
    dialog->setDirectory(dialog->directory().absolutePath());
    dialog->selectFile(QString());
  } else {
    const QFileInfo info(name);
    if (info.isAbsolute()) dialog->setDirectory(info.absolutePath());
    dialog->selectFile(info.fileName());
  }
  // A name in a folder that does not exist is refused, and the dialog comes
  // back: Qt's own dialog refuses it itself (accept above); the desktop's
  // dialog hands it back, and it is refused here.
  for (;;) {
    const std::optional<QString> chosen = Run(*dialog);
    if (!chosen) return std::nullopt;
    const QFileInfo info(*chosen);
    if (!QFileInfo(info.absolutePath()).isDir()) {
      WarnMissingFolder(parent, dialog->windowTitle(), info.absolutePath());
      dialog->selectFile(info.fileName());
      continue;
    }
    // The desktop's dialog asked only about the name as it was typed. With
    // the default extension added it may name a file that exists: asked
    // here, and "Nein" cancels the save. Qt's own dialog added the
    // extension itself and has asked about the whole name.
    const QString path = static_cast<ZpfFileDialog*>(dialog)->ShownByDesktop()
                             ? WithDefaultSuffix(*chosen)
                             : *chosen;
    if (path != *chosen && QFileInfo::exists(path)) {
      if (!ConfirmReplace(parent, dialog->windowTitle(), path)) return std::nullopt;
    }
    return controls::ToFileName(path);
  }
}

}  // namespace zapfel::window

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
#include <functional>
#include <utility>
#include <vector>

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

// One filter of a dialog: the text Qt's own dialog shows, its name, and the
// extension its files end in.
struct DialogFilter {
  QString shown;
  QString name;
  QString suffix;
  // The patterns start with the lower-case one: Qt's own dialog puts the
  // first pattern's extension on the typed name when the filter changes.
  bool lowerFirst = false;
};

DialogFilter ZpfFilter() {
  const QString shown = QString::fromUtf8(kZpfFilter);
  return {shown, shown.left(shown.indexOf(u'(')).trimmed(), QString::fromUtf8(kZpfSuffix)};
}

std::vector<DialogFilter> ExportFilters() {
  std::vector<DialogFilter> filters;
  for (const ExportFilter& filter : kExportFilters) {
    const QString name = QString::fromUtf8(filter.name);
    const QString suffix = QString::fromUtf8(filter.suffix);
    filters.push_back({name + QStringLiteral(" (*.") + suffix + u')', name, suffix, true});
  }
  return filters;
}

// A filter as the dialogs get it: the pattern in every letter case, for the
// desktops' dialogs (GTK's, and the portal's) compare patterns case by case
// and would otherwise hide files ending in ".zpf" (the ones this program
// saves) or ".PNG". Qt's own dialog compares without regard to case and
// shows the filter as `shown`; the desktops' dialogs show only its name.
QString FilterOfEveryCase(const DialogFilter& filter) {
  const QString& suffix = filter.suffix;
  QStringList patterns;
  const int masks = 1 << suffix.size();
  for (int n = 0; n < masks; ++n) {
    const int mask = filter.lowerFirst ? n : masks - 1 - n;
    QString pattern = QStringLiteral("*.");
    for (int i = 0; i < suffix.size(); ++i) {
      pattern += (mask & (1 << (suffix.size() - 1 - i))) ? suffix[i].toUpper() : suffix[i];
    }
    patterns << pattern;
  }
  return filter.name + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

// The filter of `filters` that a dialog's selected filter text (in any of
// its forms) names; the first when none.
const DialogFilter& FilterNamed(const std::vector<DialogFilter>& filters, const QString& text) {
  const QString name = text.left(text.indexOf(u'(')).trimmed();
  for (const DialogFilter& filter : filters) {
    if (filter.name == name) return filter;
  }
  return filters.front();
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

// A file dialog of the program: the data set files' open or save dialog, or
// the export dialog. Qt chooses which dialog is shown: the desktop's own where
// its platform theme or portal offers one, Qt's own dialog otherwise (as under
// a bare X server). The class has no Q_OBJECT of its own on purpose: Qt offers
// the desktop's dialog only to dialogs whose class name is QFileDialog's.
class ProgramFileDialog : public QFileDialog {
 public:
  ProgramFileDialog(QWidget* parent, AcceptMode mode, QAbstractFileIconProvider* icons,
                    std::vector<DialogFilter> filters = {ZpfFilter()})
      : QFileDialog(parent), filters_(std::move(filters)) {
    setAcceptMode(mode);
    // Qt's own titles, translated with its dialogs; the desktop's dialog
    // shows them too.
    setWindowTitle(mode == AcceptOpen ? tr("Open") : tr("Save As"));
    setFileMode(mode == AcceptOpen ? ExistingFile : AnyFile);
    QStringList nameFilters;
    for (const DialogFilter& filter : filters_) nameFilters << FilterOfEveryCase(filter);
    setNameFilters(nameFilters);
    setDefaultSuffix(filters_.front().suffix);
    // With several filters the extension follows the chosen one (Qt's own
    // dialog; a desktop's dialog gets none, see showEvent).
    if (filters_.size() > 1) {
      QObject::connect(this, &QFileDialog::filterSelected, this, [this](const QString& text) {
        if (!shownByDesktop_) setDefaultSuffix(FilterNamed(filters_, text).suffix);
      });
    }
    setOption(DontConfirmOverwrite, false);
    setOption(ReadOnly, false);
    setWindowModality(Qt::ApplicationModal);
    // Before anything is listed; Qt's own dialog only (a desktop's dialog
    // lists folders in its own way).
    setIconProvider(icons);
  }

  // The filter the user chose last.
  const DialogFilter& ChosenFilter() const { return FilterNamed(filters_, selectedNameFilter()); }

  // Shows the filter whose extension `suffix` is (any letter case) first;
  // nothing changes for another.
  void ChooseFilterOf(const QString& suffix) {
    for (const DialogFilter& filter : filters_) {
      if (filter.suffix.compare(suffix, Qt::CaseInsensitive) != 0) continue;
      // Qt's own dialog finds the filter by the text its list shows: the
      // written form once it has been shown (showEvent), every case before.
      selectNameFilter(filter.shown);
      selectNameFilter(FilterOfEveryCase(filter));
      if (!shownByDesktop_) setDefaultSuffix(filter.suffix);
    }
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
      // Qt's own dialog shows the filters as they are written.
      for (int i = 0; i < types->count() && i < static_cast<int>(filters_.size()); ++i) {
        types->setItemText(i, filters_[static_cast<std::size_t>(i)].shown);
      }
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
  std::vector<DialogFilter> filters_;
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

// Shows a save dialog until it names a file in a folder that exists: a name
// in a missing folder is refused and the dialog comes back (Qt's own dialog
// refuses it itself; the desktop's dialog hands it back, and it is refused
// here). `finalPath` is the name to write for the chosen one, with the
// extension the program adds. The desktop's dialog asked only about the name
// as it was typed: when the extension makes it a file that exists, it is
// asked about here, and "Nein" cancels.
std::optional<std::string> RunSave(QWidget* parent, QFileDialog& dialog,
                                   const std::function<QString(const QString&)>& finalPath) {
  for (;;) {
    const std::optional<QString> chosen = Run(dialog);
    if (!chosen) return std::nullopt;
    const QFileInfo info(*chosen);
    if (!QFileInfo(info.absolutePath()).isDir()) {
      WarnMissingFolder(parent, dialog.windowTitle(), info.absolutePath());
      dialog.selectFile(info.fileName());
      continue;
    }
    const QString path = finalPath(*chosen);
    if (path != *chosen && QFileInfo::exists(path)) {
      if (!ConfirmReplace(parent, dialog.windowTitle(), path)) return std::nullopt;
    }
    return controls::ToFileName(path);
  }
}

}  // namespace

QString WithDefaultSuffix(const QString& path) {
  const QFileInfo info(path);
  if (info.fileName().isEmpty() || info.fileName().contains(u'.') || info.isDir()) return path;
  return path + u'.' + QString::fromUtf8(kZpfSuffix);
}

QString WithExportSuffix(const QString& path, const QString& suffix) {
  const QFileInfo info(path);
  if (info.fileName().isEmpty() || info.isDir()) return path;
  const QString extension = info.fileName().section(u'.', -1);
  if (info.fileName().contains(u'.')) {
    for (const ExportFilter& filter : kExportFilters) {
      if (extension.compare(QString::fromUtf8(filter.suffix), Qt::CaseInsensitive) == 0) {
        return path;
      }
    }
  }
  return path + u'.' + suffix;
}

QtFileDialogs::QtFileDialogs() : icons_(std::make_unique<NameOnlyIconProvider>()) {}

QtFileDialogs::~QtFileDialogs() {
  delete open_.data();
  delete save_.data();
  delete export_.data();
}

QFileDialog* QtFileDialogs::OpenDialog(QWidget* parent) {
  if (!open_) open_ = new ProgramFileDialog(parent, QFileDialog::AcceptOpen, icons_.get());
  return open_.data();
}

QFileDialog* QtFileDialogs::SaveDialog(QWidget* parent) {
  if (!save_) save_ = new ProgramFileDialog(parent, QFileDialog::AcceptSave, icons_.get());
  return save_.data();
}

QFileDialog* QtFileDialogs::ExportDialog(QWidget* parent) {
  if (!export_) {
    export_ = new ProgramFileDialog(parent, QFileDialog::AcceptSave, icons_.get(), ExportFilters());
  }
  return export_.data();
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
  // Qt's own dialog added the extension itself and has asked about the
  // whole name.
  auto* program = static_cast<ProgramFileDialog*>(dialog);
  return RunSave(parent, *dialog, [program](const QString& chosen) {
    return program->ShownByDesktop() ? WithDefaultSuffix(chosen) : chosen;
  });
}

std::optional<std::string> QtFileDialogs::ExecExport(QWidget* parent, const std::string& fileName) {
  auto* dialog = static_cast<ProgramFileDialog*>(ExportDialog(parent));
  const QFileInfo proposed(controls::FromFileName(fileName));
  // The portal's dialog starts in the folder it is handed each time.
  dialog->setDirectory(proposed.isAbsolute() ? proposed.absolutePath()
                                             : dialog->directory().absolutePath());
  if (proposed.fileName().contains(u'.')) dialog->ChooseFilterOf(proposed.suffix());
  dialog->selectFile(proposed.fileName());
  // The same rules as the data set's save.
  return RunSave(parent, *dialog, [dialog](const QString& chosen) {
    return WithExportSuffix(chosen, dialog->ChosenFilter().suffix);
  });
}

}  // namespace zapfel::window

/*
 * Runs event handlers so that their exceptions end in an error box or on standard error, and
 * commands so that they do not overlap. RunCommand asks MayRunCommand, then raises busy_ around
 * RunUserEvent, which hands exceptions to ShowError; that raises busy_ again while its box is
 * open. ExecCommandDialog records the current busy_, above which the dialog's own commands are
 * counted.
 */
#include "controls/application.h"

#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "core/errors.h"

namespace zapfel::controls {

void MessageErrorBox::Show(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, parent);
  box.exec();
}

Application& Application::Instance() {
  static Application app;
  return app;
}

QString Application::TitleFromProgramPath(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName();
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}

QString Application::ErrorBoxText(const std::exception& error) {
  return QString::fromStdString(zapfel::ErrorBoxText(error.what()));
}

namespace {

// Counts a command or an error box as running while it lives.
class BusyWhile {
 public:
  explicit BusyWhile(int& busy) : busy_(busy) { ++busy_; }
  ~BusyWhile() { --busy_; }
  BusyWhile(const BusyWhile&) = delete;
  BusyWhile& operator=(const BusyWhile&) = delete;

 private:
  int& busy_;
};

}  // namespace

void Application::ShowError(const std::exception& error, QWidget* parent) {
  if (errorBox_) {
    const BusyWhile boxOpen(busy_);
    errorBox_->Show(parent ? parent : mainWindow_, title_, ErrorBoxText(error));
  } else {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title_), qUtf8Printable(ErrorBoxText(error)));
  }
}

void Application::RunUserEvent(const std::function<void()>& handler, QWidget* parent) noexcept {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& error) {
    ShowError(error, parent);
  } catch (...) {
    ShowError(Error(kUnknownErrorMessage), parent);
  }
}

bool Application::MayRunCommand(const QWidget* window) const {
  if (commandDialogs_.empty()) return busy_ == 0;
  const CommandDialog& innermost = commandDialogs_.back();
  // The command that opened the dialog still counts, so the dialog's baseline is then 1, not 0:
  // its own command runs at busy_ 1 and is dropped at 2, while those of other windows are dropped
  // at either.
  return busy_ == innermost.busyBelow && window == innermost.dialog;
}

void Application::RunCommand(const std::function<void()>& handler, QWidget* parent) noexcept {
  if (!MayRunCommand(parent ? parent->window() : mainWindow_)) return;
  const BusyWhile running(busy_);
  RunUserEvent(handler, parent);
}

int Application::ExecCommandDialog(QDialog& dialog) {
  commandDialogs_.push_back({&dialog, busy_});
  // Popping in a destructor removes the entry even when exec throws. An entry left behind would
  // keep pointing to the closed dialog and go on blocking the commands of the other windows.
  struct Closed {
    std::vector<CommandDialog>& dialogs;
    ~Closed() { dialogs.pop_back(); }
  } const closed{commandDialogs_};
  return dialog.exec();
}

}  // namespace zapfel::controls

// The application object: its title, the error box, and the guarded entry
// points for user events and for the user's commands.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace zapfel::controls {

// Shows one error message.
class ErrorBox {
 public:
  virtual ~ErrorBox() = default;
  virtual void Show(QWidget* parent, const QString& title, const QString& message) = 0;
};

// The error box of the program: a modal message box with an error icon and
// one OK button.
class MessageErrorBox : public ErrorBox {
 public:
  void Show(QWidget* parent, const QString& title, const QString& message) override;
};

class Application {
 public:
  static Application& Instance();

  // "zapfel" for the program file /usr/bin/zapfel: the file's name without
  // its folders, cut at the first full stop, every character after the first
  // in lower case.
  static QString TitleFromProgramPath(const QString& programPath);

  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }

  // The box that ShowError uses; not owned. The program's entry hands in the
  // message box, tests their own. Without one, errors go to standard error.
  void SetErrorBox(ErrorBox* box) { errorBox_ = box; }

  // The error's message, with "." appended when its last character sorts
  // after ".", under the application's title, over `parent` (the main window
  // when null).
  void ShowError(const std::exception& error, QWidget* parent = nullptr);
  static QString ErrorBoxText(const std::exception& error);

  // Runs a handler for one user event. An error ends the handler here and is
  // shown in the error box (over `parent`, see ShowError); nothing passes on
  // into Qt.
  void RunUserEvent(const std::function<void()>& handler, QWidget* parent = nullptr) noexcept;

  // Runs a user's command (a button, a shortcut, a menu entry) as one user
  // event, as RunUserEvent does, but drops it while another command is
  // running or an error box is open, so that the program's dialogs come one
  // at a time. A command's dialogs are open while it runs, each running an
  // event loop of its own, and an Alt letter clicks its button about 100 ms
  // after the key: a command whose letter came just after another's would
  // otherwise run inside the other's dialog and open a second one over it.
  // It counts commands, not dialogs, so it holds for whichever dialog runs:
  // Qt's own, the desktop's (GTK's) or the portal's.
  // A command's window is `parent`'s (the main window's when null).
  void RunCommand(const std::function<void()>& handler, QWidget* parent = nullptr) noexcept;

  // Runs `dialog` modally (QDialog::exec) as a window with commands of its
  // own, such as the set-up editor that a command of the overview opens:
  // while it is open, its commands run, one at a time as the windows' do,
  // and every other window's are dropped. Gives exec's result.
  int ExecCommandDialog(QDialog& dialog);

  // The window that error boxes belong to.
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  QWidget* MainWindow() const { return mainWindow_; }

 private:
  Application() = default;
  // Whether a command of `window` may run now (see RunCommand).
  bool MayRunCommand(const QWidget* window) const;

  QString title_;
  ErrorBox* errorBox_ = nullptr;
  QWidget* mainWindow_ = nullptr;
  // Commands running and error boxes open, one inside the other.
  int busy_ = 0;
  // The dialogs with commands of their own (ExecCommandDialog), the
  // innermost last, each with the count of busy_ it was opened at.
  struct CommandDialog {
    const QWidget* dialog;
    int busyBelow;
  };
  std::vector<CommandDialog> commandDialogs_;
};

}  // namespace zapfel::controls

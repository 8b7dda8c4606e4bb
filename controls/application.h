// The application object: its title, the error box, the guarded entry point
// for user events, and the hint line's current hint.
#pragma once

#include <QString>
#include <exception>
#include <functional>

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

  // The window that error boxes belong to.
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  QWidget* MainWindow() const { return mainWindow_; }

 private:
  Application() = default;
  QString title_;
  ErrorBox* errorBox_ = nullptr;
  QWidget* mainWindow_ = nullptr;
};

}  // namespace zapfel::controls

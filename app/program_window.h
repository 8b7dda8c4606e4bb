// The program's window as the program starts it: the application object's
// set-up, the real services, and the main window they are handed to. The
// services are made here and nowhere else; tests hand the window stand-ins.
// The program's entry and the start-up benchmark both start the window
// through these, so the benchmark measures the start the user sees.
#pragma once

#include <memory>

#include "controls/application.h"
#include "print/qt_printer_service.h"
#include "window/form1.h"
#include "window/qt_file_dialogs.h"
#include "window/questions.h"

class QApplication;

namespace zapfel::app {

// What Qt must be told before the application object exists.
void PrepareApplication();

// The application object as the program runs it: no settings read or
// written, Qt's own texts in German, the same look on every desktop, and the
// window tied to the desktop entry. The window's title and icon are the
// window's own (TForm1 sets them).
void SetUpApplication(QApplication& application);

// The main window with the real services: the error box, the file dialogs,
// one printer for the run, and the questions. Lives as long as the window is shown.
class ProgramWindow {
 public:
  ProgramWindow();
  ~ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  window::TForm1& Form() { return *form_; }

 private:
  controls::MessageErrorBox errorBox_;
  window::QtFileDialogs dialogs_;
  print::QtPrinterService printer_;
  window::MessageBoxQuestions questions_;
  // Made once the error box is in place; goes before the services.
  std::unique_ptr<window::TForm1> form_;
};

}  // namespace zapfel::app

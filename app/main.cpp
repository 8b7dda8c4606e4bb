// Program entry: the application object, the real services, the one main
// window and the event loop. The services are made here and handed to the
// window; nothing else makes them.
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "controls/application.h"
#include "controls/fonts.h"
#include "print/qt_printer_service.h"
#include "window/form1.h"
#include "window/qt_file_dialogs.h"

int main(int argc, char** argv) {
  // The window is laid out in plain pixels; on a high-resolution screen Qt
  // draws it at the screen's device pixel ratio, whole or fractional (1.5
  // stays 1.5 and is not rounded to 2).
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(argc, argv);
  // The same look on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/zapfel/zapfel.svg")));
  QApplication::setApplicationDisplayName(QString());

  zapfel::controls::Application& zapfelApp = zapfel::controls::Application::Instance();
  zapfelApp.SetTitle(
      zapfel::controls::Application::TitleFromProgramPath(QCoreApplication::applicationFilePath()));

  zapfel::controls::MessageErrorBox errorBox;
  zapfelApp.SetErrorBox(&errorBox);
  zapfel::window::QtFileDialogs dialogs;
  // One printer object for the whole run: it keeps the chosen printer and its
  // font from one summary to the next.
  zapfel::print::QtPrinterService printer(zapfel::controls::SansSerifFont());

  zapfel::window::TForm1 form({&dialogs, &printer});
  printer.SetDialogParent(form.Window());
  form.Show();
  const int status = QApplication::exec();
  zapfelApp.SetErrorBox(nullptr);
  return status;
}

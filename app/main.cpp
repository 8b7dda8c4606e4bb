// Program entry: the application object, the one main window, the event loop.
// No command line, environment or settings are read.
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "ui/application.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
  // The window is laid out in plain pixels and is not scaled for the screen.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  // The same look on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/zapfel/zapfel.svg")));
  QApplication::setApplicationDisplayName(QString());

  zapfel::ui::Application& zapfelApp = zapfel::ui::Application::Instance();
  zapfelApp.SetTitle(
      zapfel::ui::Application::TitleFromProgramPath(QCoreApplication::applicationFilePath()));

  zapfel::ui::TForm1 form;
  form.Show();
  return QApplication::exec();
}

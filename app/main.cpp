// Program entry: the command line, the application object, the one main
// window, the event loop. No environment or settings are read.
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/load_file_stub.h"
#include "app/qt_german.h"
#include "ui/application.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
  // Answered before the application object exists, so without a display.
  const zapfel::app::CommandLine commandLine =
      zapfel::app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (commandLine.action != zapfel::app::CommandLine::Action::OpenWindow) {
    const zapfel::app::Reply reply = zapfel::app::ReplyWithoutWindow(commandLine);
    std::fputs(reply.text.c_str(), reply.toStandardError ? stderr : stdout);
    return reply.exitStatus;
  }
  std::string path;
  if (commandLine.file) {
    std::error_code error;
    path = zapfel::app::AbsoluteFilePath(*commandLine.file,
                                         std::filesystem::current_path(error).string());
  }

  // The window is laid out in plain pixels and is not scaled for the screen.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // Qt sees no argument but the program's name: a file named like one of its
  // options stays ours.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  zapfel::app::InstallQtGermanTexts(app);
  // The same look on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/zapfel/zapfel.svg")));
  QApplication::setApplicationDisplayName(QString());
  // Ties the window to its desktop entry (its name and icon in the desktop's lists).
  QGuiApplication::setDesktopFileName(QStringLiteral("de.zapfel.Zapfel"));

  zapfel::ui::Application& zapfelApp = zapfel::ui::Application::Instance();
  zapfelApp.SetTitle(
      zapfel::ui::Application::TitleFromProgramPath(QCoreApplication::applicationFilePath()));

  zapfel::ui::TForm1 form;
  form.Show();
  if (commandLine.file) {
    // The file named on the command line is loaded like the user's first
    // event: once the window is shown, through the same guarded entry.
    QTimer::singleShot(0, form.Window(), [&form, &path] {
      zapfel::ui::Application::Instance().RunUserEvent(
          [&form, &path] { zapfel::app::LoadFile(form, path); });
    });
  }
  return QApplication::exec();
}

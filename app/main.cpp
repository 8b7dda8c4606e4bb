// Program entry: the command line, the application object, the real services,
// the one main window and the event loop. The services are made here and
// handed to the window; nothing else makes them. No environment or settings
// are read, and no settings are written.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QSettings>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/chart_command.h"
#include "app/command_line.h"
#include "app/qt_german.h"
#include "app/table_command.h"
#include "controls/application.h"
#include "controls/fonts.h"
#include "print/qt_printer_service.h"
#include "window/form1.h"
#include "window/qt_file_dialogs.h"

int main(int argc, char** argv) {
  // Answered before the application object exists, so without a display.
  const zapfel::app::CommandLine commandLine =
      zapfel::app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (commandLine.action == zapfel::app::CommandLine::Action::PrintTable) {
    const zapfel::app::TableReply reply =
        zapfel::app::PrintTable(*commandLine.file, commandLine.display, commandLine.csv);
    std::fputs(reply.out.c_str(), stdout);
    std::fputs(reply.err.c_str(), stderr);
    return reply.exitStatus;
  }
  if (commandLine.action == zapfel::app::CommandLine::Action::WriteChart) {
    // As for a save: a file-size limit fails the write instead of ending
    // the program, so the old image stays.
    std::signal(SIGXFSZ, SIG_IGN);
    // The chart needs Qt's fonts and painting, not a display: the offscreen
    // platform, chosen before the application object exists, whatever the
    // environment asks for. No window is made.
    char platformOption[] = "-platform";
    char platformName[] = "offscreen";
    char* qtArgv[] = {argv[0], platformOption, platformName, nullptr};
    int qtArgc = 3;
    QGuiApplication app(qtArgc, qtArgv);
    const zapfel::app::ChartReply reply =
        zapfel::app::WriteChartFile(*commandLine.file, *commandLine.image, commandLine.compared);
    std::fputs(reply.err.c_str(), stderr);
    return reply.exitStatus;
  }
  if (commandLine.action != zapfel::app::CommandLine::Action::OpenWindow) {
    const zapfel::app::Reply reply = zapfel::app::ReplyWithoutWindow(commandLine);
    std::fputs(reply.text.c_str(), reply.toStandardError ? stderr : stdout);
    return reply.exitStatus;
  }
  // A file-size limit makes a write fail with its error instead of ending the
  // program half-way through a save, so the save can put the old file back
  // and say what went wrong.
  std::signal(SIGXFSZ, SIG_IGN);

  std::string path;
  if (commandLine.file) {
    std::error_code error;
    path = zapfel::app::AbsoluteFilePath(*commandLine.file,
                                         std::filesystem::current_path(error).string());
  }

  // The window is laid out in plain pixels; on a high-resolution screen Qt
  // draws it at the screen's device pixel ratio, whole or fractional (1.5
  // stays 1.5 and is not rounded to 2).
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  // Qt sees no argument but the program's name: a file named like one of its
  // options stays ours.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  // Nothing is kept between runs. Qt's own file dialog reads its history,
  // last folder and view from a settings file when it is made and writes
  // them back when it goes; settings are looked for where no file can be,
  // so none is read or written. The dialogs remember their folder and name
  // for the run all the same.
  for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
    QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, scope, QStringLiteral("/dev/null"));
  }
  zapfel::app::InstallQtGermanTexts(app);
  // The same look on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/zapfel/zapfel.svg")));
  QApplication::setApplicationDisplayName(QString());
  // Ties the window to its desktop entry (its name and icon in the desktop's lists).
  QGuiApplication::setDesktopFileName(QStringLiteral("de.zapfel.Zapfel"));

  zapfel::controls::Application& zapfelApp = zapfel::controls::Application::Instance();
  zapfelApp.SetTitle(
      zapfel::controls::Application::TitleFromProgramPath(QCoreApplication::applicationFilePath()));

  zapfel::controls::MessageErrorBox errorBox;
  zapfelApp.SetErrorBox(&errorBox);
  zapfel::window::QtFileDialogs dialogs;
  // One printer object for the whole run: it keeps the chosen printer and its
  // font from one summary to the next, and prints the gear overview's page.
  zapfel::print::QtPrinterService printer(zapfel::controls::SansSerifFont());

  zapfel::window::TForm1 form({&dialogs, &printer, &printer});
  printer.SetDialogParent(form.Window());
  form.Show();
  if (commandLine.file) {
    // The file named on the command line is loaded like the user's first
    // event: once the window is shown, through the same guarded entry.
    QTimer::singleShot(0, form.Window(), [&form, &path] {
      zapfel::controls::Application::Instance().RunUserEvent(
          [&form, &path] { form.LoadFile(path); });
    });
  }
  const int status = QApplication::exec();
  zapfelApp.SetErrorBox(nullptr);
  return status;
}

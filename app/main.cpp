// Program entry: reads the command line and does what it asks. The table,
// the shift sequence, the help, the version and a wrong call are answered
// without Qt; the chart
// is written with Qt's painting but without a display; otherwise the
// program's one window runs until it is closed. The window's services are
// made in program_window.cpp. Except for the chart's runtime folder
// (runtime_folder.h) no environment or settings are read, and no settings
// are written.
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/chart_command.h"
#include "app/command_line.h"
#include "app/program_window.h"
#include "app/runtime_folder.h"
#include "app/sequence_command.h"
#include "app/table_command.h"
#include "controls/application.h"

namespace {

using zapfel::app::CommandLine;

// A file-size limit makes a write fail with its error instead of ending the
// program half-way through it, so that a save can put the old file back and
// say what went wrong, and an image that cannot be written keeps the old one.
void LetWritesFailOverTheSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

// --help, --version and a wrong call.
int Answer(const CommandLine& commandLine) {
  const zapfel::app::Reply reply = zapfel::app::ReplyWithoutWindow(commandLine);
  std::fputs(reply.text.c_str(), reply.toStandardError ? stderr : stdout);
  return reply.exitStatus;
}

// What --anzeige, --kurbel and --csv said.
zapfel::app::OutputOptions OutputOptionsOf(const CommandLine& commandLine) {
  return {commandLine.quantity, commandLine.crankLength, commandLine.csv};
}

int Print(const zapfel::app::CommandReply& reply) {
  std::fputs(reply.out.c_str(), stdout);
  std::fputs(reply.err.c_str(), stderr);
  return reply.exitStatus;
}

// --diagramm. The chart needs Qt's fonts and painting, not a display: the
// offscreen platform, chosen before the application object exists, whatever
// the environment asks for. No window is made.
int WriteChart(char* programName, const CommandLine& commandLine) {
  // Asked before Qt starts, so that a wrong call neither waits for Qt nor
  // hears from it.
  if (const std::optional<zapfel::app::ChartReply> refused =
          zapfel::app::RefuseImageKind(*commandLine.image)) {
    std::fputs(refused->err.c_str(), stderr);
    return refused->exitStatus;
  }
  LetWritesFailOverTheSizeLimit();
  const zapfel::app::PrivateRuntimeFolder runtimeFolder;
  char platformOption[] = "-platform";
  char platformName[] = "offscreen";
  char* qtArgv[] = {programName, platformOption, platformName, nullptr};
  int qtArgc = 3;
  const QGuiApplication application(qtArgc, qtArgv);
  const zapfel::app::ChartReply reply = zapfel::app::WriteChartFile(
      *commandLine.file, *commandLine.image, commandLine.compared, OutputOptionsOf(commandLine));
  std::fputs(reply.err.c_str(), stderr);
  return reply.exitStatus;
}

// The file named on the command line is loaded like the user's first event:
// once the window is shown, through the same guarded entry.
void LoadOnceShown(zapfel::window::TForm1& form, const std::string& path) {
  QTimer::singleShot(0, form.Window(), [&form, path] {
    zapfel::controls::Application::Instance().RunUserEvent([&form, &path] { form.LoadFile(path); });
  });
}

// The window, until it is closed.
int RunWindow(char** argv, const std::optional<std::string>& file) {
  LetWritesFailOverTheSizeLimit();
  std::string path;
  if (file) {
    std::error_code error;
    path = zapfel::app::AbsoluteFilePath(*file, std::filesystem::current_path(error).string());
  }
  zapfel::app::PrepareApplication();
  // Qt sees no argument but the program's name: a file named like one of its
  // options stays ours.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  zapfel::app::SetUpApplication(application);
  zapfel::app::ProgramWindow program;
  program.Form().Show();
  if (file) LoadOnceShown(program.Form(), path);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Read before any Qt object exists, so that the answers need no display.
  const CommandLine commandLine =
      zapfel::app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (commandLine.action) {
    case CommandLine::Action::OpenWindow:
      return RunWindow(argv, commandLine.file);
    case CommandLine::Action::PrintTable:
      return Print(zapfel::app::PrintTable(*commandLine.file, OutputOptionsOf(commandLine)));
    case CommandLine::Action::PrintSequence:
      return Print(zapfel::app::PrintSequence(*commandLine.file, commandLine.compared,
                                              OutputOptionsOf(commandLine)));
    case CommandLine::Action::WriteChart:
      return WriteChart(argv[0], commandLine);
    case CommandLine::Action::PrintHelp:
    case CommandLine::Action::PrintVersion:
    case CommandLine::Action::Misuse:
      break;
  }
  return Answer(commandLine);
}

#include "app/command_line.h"

#include <string_view>

#ifndef ZAPFEL_VERSION
#error "ZAPFEL_VERSION comes from the project's version in CMake"
#endif

namespace zapfel::app {

namespace {

constexpr const char* kUsage = "Aufruf: zapfel [DATEI]\n";

constexpr const char* kHelp =
    "Aufruf: zapfel [DATEI]\n"
    "  oder: zapfel OPTION\n"
    "Das Zapfelprogramm berechnet Übersetzung, Entfaltung und Geschwindigkeit\n"
    "aller Gänge eines Fahrrads. Eine angegebene DATEI (ein Datensatz im\n"
    "ZPF-Format) wird nach dem Start geladen.\n"
    "\n"
    "      --help     diese Hilfe anzeigen und beenden\n"
    "      --version  Versionsinformation anzeigen und beenden\n"
    "\n"
    "Rückgabewert: 0 nach dem Schließen des Fensters und nach --help oder\n"
    "--version, 2 bei einem falschen Aufruf.\n";

// The licence, below the version.
constexpr const char* kLicence =
    "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
    "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
    "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";

CommandLine Misuse(std::string problem) {
  CommandLine result;
  result.action = CommandLine::Action::Misuse;
  result.problem = std::move(problem);
  return result;
}

std::string Quoted(const std::string& text) { return "„" + text + "“"; }

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    // "-" alone and everything after "--" are operands, never options.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const std::string name = argument.substr(0, argument.find('='));
    if (name == "--help" || name == "--version") {
      if (name.size() != argument.size()) {
        return Misuse("die Option " + Quoted(name) + " erlaubt kein Argument");
      }
      CommandLine result;
      result.action =
          name == "--help" ? CommandLine::Action::PrintHelp : CommandLine::Action::PrintVersion;
      return result;
    }
    return Misuse("unbekannte Option " + Quoted(argument));
  }
  if (files.size() > 1) {
    return Misuse("mehr als eine Datei angegeben: " + Quoted(files[1]));
  }
  CommandLine result;
  if (!files.empty()) {
    if (files[0] == "-") {
      return Misuse("die Standardeingabe (" + Quoted("-") +
                    ") kann nicht geladen werden; eine Datei dieses Namens als " + Quoted("./-") +
                    " angeben");
    }
    result.file = files[0];
  }
  return result;
}

Reply ReplyWithoutWindow(const CommandLine& commandLine) {
  switch (commandLine.action) {
    case CommandLine::Action::PrintHelp:
      return {kHelp, false, 0};
    case CommandLine::Action::PrintVersion:
      return {std::string("zapfel ") + ProgramVersion() + "\n" + kLicence, false, 0};
    case CommandLine::Action::Misuse:
      return {"zapfel: " + commandLine.problem + "\n" + kUsage + Quoted("zapfel --help") +
                  " gibt weitere Informationen.\n",
              true, 2};
    case CommandLine::Action::OpenWindow:
      break;
  }
  return {};
}

std::string AbsoluteFilePath(const std::string& path, const std::string& currentFolder) {
  // An empty name stays empty: the load reports it as a file not found.
  if (path.empty()) return path;
  // "." and empty parts go; ".." stays, since behind a symbolic link to a
  // folder it leads to the parent of the link's target, and the file loaded
  // must be the one the system opens for the name.
  const std::string joined = path.front() == '/' ? path : currentFolder + "/" + path;
  std::string result;
  std::size_t start = 0;
  while (start < joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string_view part(joined.data() + start, end - start);
    if (!part.empty() && part != ".") {
      result += '/';
      result += part;
    }
    start = end + 1;
  }
  if (result.empty() || joined.back() == '/') result += '/';
  return result;
}

const char* ProgramVersion() { return ZAPFEL_VERSION; }

}  // namespace zapfel::app

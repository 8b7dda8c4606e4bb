#include "app/command_line.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef ZAPFEL_VERSION
#error "ZAPFEL_VERSION comes from the project's version in CMake"
#endif

namespace zapfel::app {

namespace {

constexpr const char* kUsage =
    "Aufruf: zapfel [DATEI]\n"
    "  oder: zapfel --tabelle DATEI [--anzeige ANZEIGE] [--csv]\n"
    "  oder: zapfel --diagramm DATEI BILD [--vergleich DATEI]...\n";

constexpr const char* kHelp =
    "Aufruf: zapfel [DATEI]\n"
    "  oder: zapfel --tabelle DATEI [--anzeige ANZEIGE] [--csv]\n"
    "  oder: zapfel --diagramm DATEI BILD [--vergleich DATEI]...\n"
    "  oder: zapfel OPTION\n"
    "Das Zapfelprogramm berechnet Übersetzung, Entfaltung und Geschwindigkeit\n"
    "aller Gänge eines Fahrrads. Eine angegebene DATEI (ein Datensatz im\n"
    "ZPF-Format) wird nach dem Start geladen.\n"
    "\n"
    "      --tabelle DATEI    die Gangsprünge, die Gesamtübersetzung und die\n"
    "                         Gangtabelle des Datensatzes DATEI ohne Fenster\n"
    "                         ausgeben, mit den Ziffern des Fensters\n"
    "      --anzeige ANZEIGE  was die Tabelle zeigt: übersetzung, entfaltung oder\n"
    "                         tempo (sonst wie das Fenster nach dem Laden:\n"
    "                         entfaltung)\n"
    "      --csv              nur die Gangtabelle als CSV (RFC 4180): eine Zeile\n"
    "                         je Zapfel, eine Spalte je Kettenblatt\n"
    "      --diagramm DATEI   das Gangdiagramm des Datensatzes DATEI (die\n"
    "                         Entfaltung, wie das Fenster nach dem Laden) ohne\n"
    "                         Fenster in die Bilddatei BILD schreiben; ihre\n"
    "                         Endung wählt die Art: .svg, .png oder .pdf\n"
    "      --vergleich DATEI  einen weiteren Datensatz im Diagramm vergleichen\n"
    "                         (bis zu drei; nach BILD genannte Dateien auch)\n"
    "      --help             diese Hilfe anzeigen und beenden\n"
    "      --version          Versionsinformation anzeigen und beenden\n"
    "\n"
    "Rückgabewert: 0 nach dem Schließen des Fensters, nach --help oder\n"
    "--version und nach einer ausgegebenen Tabelle oder einem geschriebenen\n"
    "Diagramm; 1, wenn die Tabelle oder das Diagramm nicht ausgegeben werden\n"
    "kann (eine Datei ist nicht lesbar, der Datensatz unvollständig, die\n"
    "Bildart unbekannt oder das Bild nicht schreibbar); 2 bei einem falschen\n"
    "Aufruf.\n";

// The words of --anzeige.
std::optional<DisplayMode> DisplayModeOfWord(const std::string& word) {
  if (word == "übersetzung") return DisplayMode::Ratio;
  if (word == "entfaltung") return DisplayMode::Development;
  if (word == "tempo") return DisplayMode::Speed;
  return std::nullopt;
}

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
  std::optional<std::string> table;
  std::optional<std::string> chart;
  std::vector<std::string> compared;
  std::optional<DisplayMode> display;
  bool csv = false;
  std::string tableOnly;  // the first option that needs --tabelle
  bool optionsEnded = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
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
    if (name == "--tabelle" || name == "--anzeige" || name == "--diagramm" ||
        name == "--vergleich") {
      // The value follows after "=" or as the next argument.
      std::string value;
      if (name.size() != argument.size()) {
        value = argument.substr(name.size() + 1);
      } else if (at + 1 < arguments.size()) {
        value = arguments[++at];
      } else {
        return Misuse("die Option " + Quoted(name) + " braucht ein Argument");
      }
      if (name == "--tabelle" || name == "--diagramm") {
        if ((name == "--tabelle" && chart) || (name == "--diagramm" && table)) {
          return Misuse("die Optionen " + Quoted("--tabelle") + " und " + Quoted("--diagramm") +
                        " schließen einander aus");
        }
        if (table || chart) return Misuse("mehr als eine Datei angegeben: " + Quoted(value));
        (name == "--tabelle" ? table : chart) = value;
        continue;
      }
      if (name == "--vergleich") {
        compared.push_back(value);
        continue;
      }
      display = DisplayModeOfWord(value);
      if (!display) {
        return Misuse("ungültige Anzeige " + Quoted(value) + " (" + Quoted("übersetzung") + ", " +
                      Quoted("entfaltung") + " oder " + Quoted("tempo") + ")");
      }
      if (tableOnly.empty()) tableOnly = name;
      continue;
    }
    if (argument == "--csv") {
      csv = true;
      if (tableOnly.empty()) tableOnly = argument;
      continue;
    }
    return Misuse("unbekannte Option " + Quoted(argument));
  }
  if (!compared.empty() && !chart) {
    return Misuse("die Option " + Quoted("--vergleich") + " gilt nur mit " + Quoted("--diagramm"));
  }
  if (table) {
    if (!files.empty()) return Misuse("mehr als eine Datei angegeben: " + Quoted(files[0]));
    CommandLine result;
    result.action = CommandLine::Action::PrintTable;
    result.file = table;
    result.display = display;
    result.csv = csv;
    return result;
  }
  if (!tableOnly.empty()) {
    return Misuse("die Option " + Quoted(tableOnly) + " gilt nur mit " + Quoted("--tabelle"));
  }
  if (chart) {
    if (files.empty()) {
      return Misuse("die Option " + Quoted("--diagramm") + " braucht eine Bilddatei");
    }
    if (files.size() > 1 && compared.empty()) {
      return Misuse("mehr als eine Bilddatei angegeben: " + Quoted(files[1]));
    }
    compared.insert(compared.end(), files.begin() + 1, files.end());
    constexpr auto kMostCompared = static_cast<std::size_t>(kMaxComparedSetups);
    if (compared.size() > kMostCompared) {
      return Misuse("höchstens " + std::to_string(kMostCompared) +
                    " Dateien zum Vergleich: " + Quoted(compared[kMostCompared]));
    }
    CommandLine result;
    result.action = CommandLine::Action::WriteChart;
    result.file = chart;
    result.image = files[0];
    result.compared = compared;
    return result;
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
    case CommandLine::Action::PrintTable:
    case CommandLine::Action::WriteChart:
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

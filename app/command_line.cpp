#include "app/command_line.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/file_kinds.h"

#ifndef ZAPFEL_VERSION
#error "ZAPFEL_VERSION comes from the project's version in CMake"
#endif

namespace zapfel::app {

namespace {

using Action = CommandLine::Action;

constexpr std::string_view kUsage =
    "Aufruf: zapfel [DATEI]\n"
    "  oder: zapfel --tabelle DATEI [--anzeige ANZEIGE] [--csv]\n"
    "  oder: zapfel --diagramm DATEI BILD [--vergleich DATEI]...\n";

constexpr std::string_view kAbout =
    "Das Zapfelprogramm berechnet Übersetzung, Entfaltung und Geschwindigkeit\n"
    "aller Gänge eines Fahrrads. Eine angegebene DATEI (ein Datensatz im\n"
    "ZPF-Format) wird nach dem Start geladen.\n";

constexpr std::string_view kExitStatus =
    "Rückgabewert: 0 nach dem Schließen des Fensters, nach --help oder\n"
    "--version und nach einer ausgegebenen Tabelle oder einem geschriebenen\n"
    "Diagramm; 1, wenn die Tabelle oder das Diagramm nicht ausgegeben werden\n"
    "kann (eine Datei ist nicht lesbar, der Datensatz unvollständig, die\n"
    "Bildart unbekannt oder das Bild nicht schreibbar); 2 bei einem falschen\n"
    "Aufruf.\n";

// The licence, below the version.
constexpr const char* kLicence =
    "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
    "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
    "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";

std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

// The words of --anzeige, in the order the help names them.
struct DisplayWord {
  std::string_view word;
  DisplayMode mode;
};
constexpr DisplayWord kDisplayWords[] = {
    {"übersetzung", DisplayMode::Ratio},
    {"entfaltung", DisplayMode::Development},
    {"tempo", DisplayMode::Speed},
};

std::optional<DisplayMode> DisplayModeOfWord(std::string_view word) {
  for (const DisplayWord& entry : kDisplayWords) {
    if (entry.word == word) return entry.mode;
  }
  return std::nullopt;
}

std::string_view WordOfDisplayMode(DisplayMode mode) {
  for (const DisplayWord& entry : kDisplayWords) {
    if (entry.mode == mode) return entry.word;
  }
  return {};
}

// "übersetzung, entfaltung oder tempo", each word quoted when asked.
std::string DisplayWordChoice(bool quoted) {
  std::string text;
  const std::size_t count = std::size(kDisplayWords);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 < count ? ", " : " oder ";
    text += quoted ? Quoted(kDisplayWords[i].word) : std::string(kDisplayWords[i].word);
  }
  return text;
}

CommandLine Command(Action action) {
  CommandLine result;
  result.action = action;
  return result;
}

CommandLine Misuse(std::string problem) {
  CommandLine result = Command(Action::Misuse);
  result.problem = std::move(problem);
  return result;
}

// What the options have said so far.
struct Reading {
  std::vector<std::string> files;      // the arguments that are no options, in order
  std::optional<std::string> table;    // --tabelle's data set file
  std::optional<std::string> chart;    // --diagramm's data set file
  std::vector<std::string> compared;   // --vergleich
  std::optional<DisplayMode> display;  // --anzeige
  bool csv = false;                    // --csv
  std::string tableOnly;               // the first option given that needs --tabelle
};

// What an option does to the reading, given its value (empty for an option
// without one): nothing when the reading goes on, else the command line the
// reading ends with, an answer or a misuse.
using Apply = std::optional<CommandLine> (*)(Reading& reading, const std::string& value);

// How an option is written.
enum class Form {
  Answer,  // --help, --version: decides at once; a value after "=" is a misuse
  Switch,  // its name alone; "--csv=ja" is no option of the program
  Value,   // a value after "=" or as the next argument
};

struct Option {
  std::string_view name;
  std::string_view valueName;  // what the help calls its value; empty for none
  Form form;
  Apply apply;
  std::string help;  // one paragraph; the help wraps it
};

// --tabelle and --diagramm each name the data set file, and only one of them
// may be given, once.
std::optional<CommandLine> ReadDataSetFile(std::optional<std::string>& chosen,
                                           const std::optional<std::string>& other,
                                           const std::string& value) {
  if (other) {
    return Misuse("die Optionen " + Quoted("--tabelle") + " und " + Quoted("--diagramm") +
                  " schließen einander aus");
  }
  if (chosen) return Misuse("mehr als eine Datei angegeben: " + Quoted(value));
  chosen = value;
  return std::nullopt;
}

void NeedsTable(Reading& reading, std::string_view option) {
  if (reading.tableOnly.empty()) reading.tableOnly = option;
}

// The options, in the order the help lists them.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--tabelle", "DATEI", Form::Value,
       [](Reading& reading, const std::string& value) {
         return ReadDataSetFile(reading.table, reading.chart, value);
       },
       "die Gangsprünge, die Gesamtübersetzung und die Gangtabelle des Datensatzes DATEI "
       "ohne Fenster ausgeben, mit den Ziffern des Fensters"},
      {"--anzeige", "ANZEIGE", Form::Value,
       [](Reading& reading, const std::string& value) -> std::optional<CommandLine> {
         reading.display = DisplayModeOfWord(value);
         if (!reading.display) {
           return Misuse("ungültige Anzeige " + Quoted(value) + " (" + DisplayWordChoice(true) +
                         ")");
         }
         NeedsTable(reading, "--anzeige");
         return std::nullopt;
       },
       "was die Tabelle zeigt: " + DisplayWordChoice(false) +
           " (sonst wie das Fenster nach dem Laden: " +
           std::string(WordOfDisplayMode(kDisplayModeAfterLoad)) + ")"},
      {"--csv", "", Form::Switch,
       [](Reading& reading, const std::string&) -> std::optional<CommandLine> {
         reading.csv = true;
         NeedsTable(reading, "--csv");
         return std::nullopt;
       },
       "nur die Gangtabelle als CSV (RFC 4180): eine Zeile je Zapfel, eine Spalte je "
       "Kettenblatt"},
      {"--diagramm", "DATEI", Form::Value,
       [](Reading& reading, const std::string& value) {
         return ReadDataSetFile(reading.chart, reading.table, value);
       },
       "das Gangdiagramm des Datensatzes DATEI (die Entfaltung, wie das Fenster nach dem "
       "Laden) ohne Fenster in die Bilddatei BILD schreiben; ihre Endung wählt die Art: " +
           chart::CommandLineSuffixes()},
      {"--vergleich", "DATEI", Form::Value,
       [](Reading& reading, const std::string& value) -> std::optional<CommandLine> {
         reading.compared.push_back(value);
         return std::nullopt;
       },
       "einen weiteren Datensatz im Diagramm vergleichen (höchstens " +
           std::to_string(kMaxComparedSetups) + "; nach BILD genannte Dateien auch)"},
      {"--help", "", Form::Answer,
       [](Reading&, const std::string&) { return std::optional(Command(Action::PrintHelp)); },
       "diese Hilfe anzeigen und beenden"},
      {"--version", "", Form::Answer,
       [](Reading&, const std::string&) { return std::optional(Command(Action::PrintVersion)); },
       "Versionsinformation anzeigen und beenden"},
  };
  return options;
}

const Option* OptionNamed(std::string_view name) {
  for (const Option& option : Options()) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Reads the option at arguments[at] with its value; a value given as the
// next argument moves `at` on to it.
std::optional<CommandLine> ReadOption(const std::vector<std::string>& arguments, std::size_t& at,
                                      Reading& reading) {
  const std::string& argument = arguments[at];
  const std::size_t equals = argument.find('=');
  const bool joinedValue = equals != std::string::npos;
  const std::string name = argument.substr(0, equals);
  const Option* option = OptionNamed(name);
  if (!option || (option->form == Form::Switch && joinedValue)) {
    return Misuse("unbekannte Option " + Quoted(argument));
  }
  std::string value;
  if (option->form == Form::Value) {
    if (joinedValue) {
      value = argument.substr(equals + 1);
    } else if (at + 1 < arguments.size()) {
      value = arguments[++at];
    } else {
      return Misuse("die Option " + Quoted(name) + " braucht ein Argument");
    }
  } else if (joinedValue) {
    return Misuse("die Option " + Quoted(name) + " erlaubt kein Argument");
  }
  return option->apply(reading, value);
}

CommandLine TableCommand(const Reading& reading) {
  if (!reading.files.empty()) {
    return Misuse("mehr als eine Datei angegeben: " + Quoted(reading.files[0]));
  }
  CommandLine result = Command(Action::PrintTable);
  result.file = reading.table;
  result.display = reading.display;
  result.csv = reading.csv;
  return result;
}

// The first file named after --diagramm's is the image; the others are
// compared files once --vergleich has been given.
CommandLine ChartCommand(const Reading& reading) {
  const std::vector<std::string>& files = reading.files;
  if (files.empty()) {
    return Misuse("die Option " + Quoted("--diagramm") + " braucht eine Bilddatei");
  }
  if (files.size() > 1 && reading.compared.empty()) {
    return Misuse("mehr als eine Bilddatei angegeben: " + Quoted(files[1]));
  }
  std::vector<std::string> compared = reading.compared;
  compared.insert(compared.end(), files.begin() + 1, files.end());
  constexpr auto kMostCompared = static_cast<std::size_t>(kMaxComparedSetups);
  if (compared.size() > kMostCompared) {
    return Misuse("höchstens " + std::to_string(kMostCompared) +
                  " Dateien zum Vergleich: " + Quoted(compared[kMostCompared]));
  }
  CommandLine result = Command(Action::WriteChart);
  result.file = reading.chart;
  result.image = files[0];
  result.compared = std::move(compared);
  return result;
}

CommandLine WindowCommand(const Reading& reading) {
  const std::vector<std::string>& files = reading.files;
  if (files.size() > 1) return Misuse("mehr als eine Datei angegeben: " + Quoted(files[1]));
  CommandLine result = Command(Action::OpenWindow);
  if (files.empty()) return result;
  if (files[0] == "-") {
    return Misuse("die Standardeingabe (" + Quoted("-") +
                  ") kann nicht geladen werden; eine Datei dieses Namens als " + Quoted("./-") +
                  " angeben");
  }
  result.file = files[0];
  return result;
}

// What the whole command line asks for, once every option is read.
CommandLine Conclusion(const Reading& reading) {
  if (!reading.compared.empty() && !reading.chart) {
    return Misuse("die Option " + Quoted("--vergleich") + " gilt nur mit " + Quoted("--diagramm"));
  }
  if (reading.table) return TableCommand(reading);
  if (!reading.tableOnly.empty()) {
    return Misuse("die Option " + Quoted(reading.tableOnly) + " gilt nur mit " +
                  Quoted("--tabelle"));
  }
  if (reading.chart) return ChartCommand(reading);
  return WindowCommand(reading);
}

// Columns of the help: where an option's description starts, and the width
// no line goes beyond.
constexpr std::size_t kHelpIndent = 25;
constexpr std::size_t kHelpWidth = 76;

// Characters, not bytes: each UTF-8 sequence is one column here.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

// "      --tabelle DATEI    die Gangsprünge, ...": the option with its value
// name, then its description, filled word by word into the lines.
std::string OptionHelp(const Option& option) {
  std::string line = "      " + std::string(option.name);
  if (!option.valueName.empty()) line += " " + std::string(option.valueName);
  const std::size_t used = line.size();
  line += std::string(used + 2 <= kHelpIndent ? kHelpIndent - used : 2, ' ');
  std::string text;
  bool lineHasWord = false;
  std::size_t start = 0;
  while (start < option.help.size()) {
    std::size_t end = option.help.find(' ', start);
    if (end == std::string::npos) end = option.help.size();
    const std::string_view word(option.help.data() + start, end - start);
    if (lineHasWord && Columns(line) + 1 + Columns(word) > kHelpWidth) {
      text += line + "\n";
      line = std::string(kHelpIndent, ' ');
      lineHasWord = false;
    }
    line += (lineHasWord ? " " : "") + std::string(word);
    lineHasWord = true;
    start = end + 1;
  }
  return text + line + "\n";
}

std::string HelpText() {
  std::string text = std::string(kUsage) + "  oder: zapfel OPTION\n" + std::string(kAbout) + "\n";
  for (const Option& option : Options()) text += OptionHelp(option);
  return text + "\n" + std::string(kExitStatus);
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  Reading reading;
  bool optionsEnded = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    // "-" alone and everything after "--" are operands, never options.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      reading.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (std::optional<CommandLine> ended = ReadOption(arguments, at, reading)) {
      return *ended;
    }
  }
  return Conclusion(reading);
}

Reply ReplyWithoutWindow(const CommandLine& commandLine) {
  switch (commandLine.action) {
    case CommandLine::Action::PrintHelp:
      return {HelpText(), false, 0};
    case CommandLine::Action::PrintVersion:
      return {std::string("zapfel ") + ProgramVersion() + "\n" + kLicence, false, 0};
    case CommandLine::Action::Misuse:
      return {"zapfel: " + commandLine.problem + "\n" + std::string(kUsage) +
                  Quoted("zapfel --help") + " gibt weitere Informationen.\n",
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

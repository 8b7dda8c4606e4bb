#include "app/command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/text_layout.h"
#include "chart/file_kinds.h"
#include "core/drive_setup.h"
#include "core/gear_chart.h"
#include "core/german_text.h"
#include "core/number_forms.h"

#ifndef ZAPFEL_VERSION
#error "ZAPFEL_VERSION comes from the project's version in CMake"
#endif

namespace zapfel::app {

namespace {

using Action = CommandLine::Action;

constexpr std::string_view kUsage =
    "Aufruf: zapfel [DATEI]\n"
    "  oder: zapfel --tabelle DATEI [--anzeige ANZEIGE] [--kurbel MM] [--csv]\n"
    "  oder: zapfel --schaltfolge DATEI [--vergleich DATEI]... [--anzeige ANZEIGE]\n"
    "               [--kurbel MM] [--csv]\n"
    "  oder: zapfel --diagramm DATEI BILD [--vergleich DATEI]... [--anzeige ANZEIGE]\n"
    "               [--kurbel MM]\n";

constexpr std::string_view kAbout =
    "Das Zapfelprogramm berechnet Übersetzung, Entfaltung und Geschwindigkeit\n"
    "aller Gänge eines Fahrrads. Eine angegebene DATEI (ein Datensatz im\n"
    "ZPF-Format) wird nach dem Start geladen. Tabelle, Schaltfolge und Diagramm\n"
    "lesen den ganzen Antrieb der DATEI: bis zu 4 Kettenblätter und 15 Zapfel,\n"
    "Nabe, Getriebe, Rad und Kurbel.\n";

constexpr std::string_view kExitStatus =
    "Rückgabewert: 0 nach dem Schließen des Fensters, nach --help oder\n"
    "--version und nach einer ausgegebenen Tabelle oder Schaltfolge oder einem\n"
    "geschriebenen Diagramm; 1, wenn sie nicht ausgegeben werden können (eine\n"
    "Datei ist nicht lesbar, der Datensatz fehlerhaft oder unvollständig, die\n"
    "Bildart unbekannt oder das Bild nicht schreibbar); 2 bei einem falschen\n"
    "Aufruf.\n";

// The licence, below the version.
constexpr const char* kLicence =
    "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
    "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
    "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";

// The command line's texts are UTF-8 already.
std::string Quoted(std::string_view text) { return InGermanQuotes(text); }

// "übersetzung, entfaltung, tempo, zoll oder gainratio": the words of
// --anzeige from the table of the quantities, each quoted when asked.
std::string QuantityWordChoice(bool quoted) {
  std::vector<std::string> words;
  for (const QuantityEntry& entry : kQuantities) {
    words.push_back(quoted ? Quoted(entry.word) : std::string(entry.word));
  }
  return GermanList(words);
}

// "„--tabelle“ oder „--schaltfolge“", "„--tabelle“, „--schaltfolge“ oder
// „--diagramm“".
std::string OptionChoice(const std::vector<std::string_view>& names) {
  std::vector<std::string> quoted;
  for (const std::string_view name : names) quoted.push_back(Quoted(name));
  return GermanList(quoted);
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

// The three commands that read a data set file without the window, in the
// order the help lists them.
enum class FileCommand { Table, Sequence, Chart };

struct FileCommandInfo {
  FileCommand command;
  std::string_view option;
  Action action;
};
constexpr FileCommandInfo kFileCommands[] = {
    {FileCommand::Table, "--tabelle", Action::PrintTable},
    {FileCommand::Sequence, "--schaltfolge", Action::PrintSequence},
    {FileCommand::Chart, "--diagramm", Action::WriteChart},
};

const FileCommandInfo& InfoOf(FileCommand command) {
  for (const FileCommandInfo& info : kFileCommands) {
    if (info.command == command) return info;
  }
  return kFileCommands[0];  // not reached: the table names every command
}

// What the options have said so far.
struct Reading {
  std::vector<std::string> files;      // the arguments that are no options, in order
  std::optional<FileCommand> command;  // --tabelle, --schaltfolge or --diagramm
  std::string commandFile;             // its data set file
  std::vector<std::string> compared;   // --vergleich
  std::optional<Quantity> quantity;    // --anzeige
  std::optional<std::int32_t> crank;   // --kurbel
  bool csv = false;                    // --csv
  bool optionsEnded = false;           // "--" has been read
  // Each option given that only some commands take, with those commands;
  // checked once the command is known.
  struct Limited {
    std::string_view option;
    std::vector<FileCommand> commands;
  };
  std::vector<Limited> limited;
};

// What an option does to the reading, given its value (empty for an option
// without one): nothing when the reading goes on, else the command line the
// reading ends with, an answer or a misuse.
using Apply = std::optional<CommandLine> (*)(Reading& reading, const std::string& value);

// What the help calls the value of an option that names a data set file.
constexpr std::string_view kFileValue = "DATEI";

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

// --tabelle, --schaltfolge and --diagramm each name the data set file, and
// only one of them may be given, once.
std::optional<CommandLine> ReadCommand(Reading& reading, FileCommand command,
                                       const std::string& value) {
  if (reading.command && *reading.command != command) {
    const FileCommand first = std::min(*reading.command, command);
    const FileCommand second = std::max(*reading.command, command);
    return Misuse("die Optionen " + Quoted(InfoOf(first).option) + " und " +
                  Quoted(InfoOf(second).option) + " schließen einander aus");
  }
  if (reading.command) return Misuse("mehr als eine Datei angegeben: " + Quoted(value));
  reading.command = command;
  reading.commandFile = value;
  return std::nullopt;
}

void Limit(Reading& reading, std::string_view option, std::vector<FileCommand> commands) {
  for (const Reading::Limited& limited : reading.limited) {
    if (limited.option == option) return;
  }
  reading.limited.push_back({option, std::move(commands)});
}

const std::vector<FileCommand> kAllFileCommands = {FileCommand::Table, FileCommand::Sequence,
                                                   FileCommand::Chart};

// The options, in the order the help lists them. Long only because it is
// the table itself: one row of name, value, reading and help per option.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--tabelle", kFileValue, Form::Value,
       [](Reading& reading, const std::string& value) {
         return ReadCommand(reading, FileCommand::Table, value);
       },
       "die Gangtabelle des Datensatzes DATEI ohne Fenster ausgeben, eine Spalte je "
       "Kettenblatt (und Getriebegang), eine Zeile je Zapfel (und Nabengang), mit den "
       "Sprüngen und der Gesamtübersetzung; ein Datensatz, den das Fenster ganz zeigt, mit "
       "den Ziffern des Fensters"},
      {"--schaltfolge", kFileValue, Form::Value,
       [](Reading& reading, const std::string& value) {
         return ReadCommand(reading, FileCommand::Sequence, value);
       },
       "die Schaltfolge des Datensatzes DATEI (alle Gänge nach ihrem Wert, mit der Stufe zum "
       "nächsten und den Merkmalen) und die Zusammenfassung ohne Fenster ausgeben, mit den "
       "Ziffern der Gangübersicht"},
      {"--diagramm", kFileValue, Form::Value,
       [](Reading& reading, const std::string& value) {
         return ReadCommand(reading, FileCommand::Chart, value);
       },
       "das Gangdiagramm des Datensatzes DATEI ohne Fenster in die Bilddatei BILD schreiben; "
       "ihre Endung wählt die Art: " +
           chart::CommandLineSuffixes()},
      {"--vergleich", kFileValue, Form::Value,
       [](Reading& reading, const std::string& value) -> std::optional<CommandLine> {
         reading.compared.push_back(value);
         Limit(reading, "--vergleich", {FileCommand::Sequence, FileCommand::Chart});
         return std::nullopt;
       },
       "einen weiteren Datensatz in der Schaltfolge oder im Diagramm vergleichen (höchstens " +
           std::to_string(kMaxComparedSetups) + "; danach genannte Dateien auch)"},
      {"--anzeige", "ANZEIGE", Form::Value,
       [](Reading& reading, const std::string& value) -> std::optional<CommandLine> {
         reading.quantity = QuantityOfWord(value);
         if (!reading.quantity) {
           return Misuse("ungültige Anzeige " + Quoted(value) + " (" + QuantityWordChoice(true) +
                         ")");
         }
         Limit(reading, "--anzeige", kAllFileCommands);
         return std::nullopt;
       },
       "was Tabelle, Schaltfolge und Diagramm zeigen: " + QuantityWordChoice(false) +
           " (sonst wie das Fenster nach dem Laden: " +
           std::string(QuantityInfo(*QuantityOf(kDisplayModeAfterLoad)).word) + ")"},
      {"--kurbel", "MM", Form::Value,
       [](Reading& reading, const std::string& value) -> std::optional<CommandLine> {
         const ParseWholeResult mm = ParseWhole(value);
         if (!mm.ok || value.empty() ||
             value.find_first_not_of("0123456789") != std::string::npos ||
             mm.value < kMinCrankLength || mm.value > kMaxCrankLength) {
           return Misuse("ungültige Kurbellänge " + Quoted(value) + " (" +
                         std::to_string(kMinCrankLength) + " bis " +
                         std::to_string(kMaxCrankLength) + " mm)");
         }
         reading.crank = mm.value;
         Limit(reading, "--kurbel", kAllFileCommands);
         return std::nullopt;
       },
       "die Kurbellänge in mm (" + std::to_string(kMinCrankLength) + " bis " +
           std::to_string(kMaxCrankLength) +
           ") für die Gain Ratio jedes Datensatzes, der keine eigene nennt (sonst " +
           std::to_string(kDefaultCrankLength) +
           "); eine Zeile Kurbel= in der Datei gilt vor dieser Angabe"},
      {"--csv", "", Form::Switch,
       [](Reading& reading, const std::string&) -> std::optional<CommandLine> {
         reading.csv = true;
         Limit(reading, "--csv", {FileCommand::Table, FileCommand::Sequence});
         return std::nullopt;
       },
       "als CSV (RFC 4180) ausgeben: bei --tabelle nur die Gangtabelle, bei --schaltfolge die "
       "Schaltfolgen und die Zusammenfassung"},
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
// next argument moves `at` on to it. "--" is never a value: it ends the
// options, and an option naming a file takes the file named after it
// ("--tabelle -- -x.zpf"); the others lack their value.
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
    } else if (at + 1 < arguments.size() && arguments[at + 1] != "--") {
      value = arguments[++at];
    } else if (at + 2 < arguments.size() && option->valueName == kFileValue) {
      reading.optionsEnded = true;
      at += 2;
      value = arguments[at];
    } else {
      return Misuse("die Option " + Quoted(name) + " braucht ein Argument");
    }
  } else if (joinedValue) {
    return Misuse("die Option " + Quoted(name) + " erlaubt kein Argument");
  }
  return option->apply(reading, value);
}

// An option given without a command that takes it.
std::optional<CommandLine> RefuseLimitedOptions(const Reading& reading) {
  for (const Reading::Limited& limited : reading.limited) {
    if (reading.command && std::find(limited.commands.begin(), limited.commands.end(),
                                     *reading.command) != limited.commands.end()) {
      continue;
    }
    std::vector<std::string_view> names;
    for (const FileCommand command : limited.commands) names.push_back(InfoOf(command).option);
    return Misuse("die Option " + Quoted(limited.option) + " gilt nur mit " + OptionChoice(names));
  }
  return std::nullopt;
}

// The command with what the options said.
CommandLine FileCommandLine(const Reading& reading) {
  CommandLine result = Command(InfoOf(*reading.command).action);
  result.file = reading.commandFile;
  result.quantity = reading.quantity;
  result.crankLength = reading.crank;
  result.csv = reading.csv;
  return result;
}

// The files named besides the command's: for --diagramm first the image,
// then compared files once --vergleich has been given; for --schaltfolge
// compared files once --vergleich has been given; for --tabelle none.
CommandLine CommandWithFiles(const Reading& reading) {
  CommandLine result = FileCommandLine(reading);
  std::vector<std::string>::const_iterator rest = reading.files.begin();
  if (*reading.command == FileCommand::Chart) {
    if (reading.files.empty()) {
      return Misuse("die Option " + Quoted("--diagramm") + " braucht eine Bilddatei");
    }
    if (reading.files.size() > 1 && reading.compared.empty()) {
      return Misuse("mehr als eine Bilddatei angegeben: " + Quoted(reading.files[1]));
    }
    result.image = *rest++;
  }
  if (rest != reading.files.end() && reading.compared.empty()) {
    return Misuse("mehr als eine Datei angegeben: " + Quoted(*rest));
  }
  result.compared = reading.compared;
  result.compared.insert(result.compared.end(), rest, reading.files.end());
  constexpr auto kMostCompared = static_cast<std::size_t>(kMaxComparedSetups);
  if (result.compared.size() > kMostCompared) {
    return Misuse("höchstens " + std::to_string(kMostCompared) +
                  " Dateien zum Vergleich: " + Quoted(result.compared[kMostCompared]));
  }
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
  if (std::optional<CommandLine> refused = RefuseLimitedOptions(reading)) return *refused;
  if (reading.command) return CommandWithFiles(reading);
  return WindowCommand(reading);
}

// Columns of the help: where an option's description starts, and the width
// no line goes beyond.
constexpr std::size_t kHelpIndent = 28;
constexpr std::size_t kHelpWidth = 76;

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
    if (lineHasWord && TextColumns(line) + 1 + TextColumns(word) > kHelpWidth) {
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
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    // "-" alone and everything after "--" are operands, never options.
    if (reading.optionsEnded || argument.size() < 2 || argument[0] != '-') {
      reading.files.push_back(argument);
    } else if (argument == "--") {
      reading.optionsEnded = true;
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
    case CommandLine::Action::PrintSequence:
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

/*
 * Pins what the program makes of its command line: how arguments are read, what is answered
 * without a window, how the help is laid out and which absolute path a file name becomes. Small
 * builders put together the expected CommandLine, and ExpectReadAs parses a row's arguments and
 * compares both field by field, so a row also fails when a compared field it does not mention was
 * set. The replies and the help are tested through the parser too, its result going straight into
 * ReplyWithoutWindow.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zapfel::app {
namespace {

using Action = CommandLine::Action;

// What the command line is expected to read as, one kind each.
CommandLine Window(std::optional<std::string> file = std::nullopt) {
  // Leaves the action as a new CommandLine has it, so the rows built here also pin that default.
  // No file and an empty name stay apart: Window() expects nullopt, Window("") an empty string.
  CommandLine result;
  result.file = std::move(file);
  return result;
}

// Sets the action alone; the builders below start from it. The defaults it leaves are compared as
// well, so the row "a.zpf b.zpf --help" demands that neither file name remains in the result.
CommandLine Answer(Action action) {
  CommandLine result;
  result.action = action;
  return result;
}

// Takes the bare problem, without program name, usage lines or newline, which ReplyWithoutWindow
// puts around it. A misuse found after a file was read, as in "a.zpf b.zpf", must not carry that
// file along.
CommandLine Misuse(std::string problem) {
  CommandLine result = Answer(Action::Misuse);
  result.problem = std::move(problem);
  return result;
}

// An omitted quantity or crank length stands for an option that was not given. The parser has to
// leave it empty and not fill in a default itself.
CommandLine Table(std::string file, std::optional<Quantity> quantity = std::nullopt,
                  bool csv = false, std::optional<std::int32_t> crank = std::nullopt) {
  CommandLine result = Answer(Action::PrintTable);
  result.file = std::move(file);
  result.quantity = quantity;
  result.csv = csv;
  result.crankLength = crank;
  return result;
}

// The compared files count in their order, because ExpectReadAs matches whole vectors.
CommandLine Sequence(std::string file, std::vector<std::string> compared = {},
                     std::optional<Quantity> quantity = std::nullopt, bool csv = false,
                     std::optional<std::int32_t> crank = std::nullopt) {
  CommandLine result = Answer(Action::PrintSequence);
  result.file = std::move(file);
  result.compared = std::move(compared);
  result.quantity = quantity;
  result.csv = csv;
  result.crankLength = crank;
  return result;
}

// Takes no csv flag, since --csv with --diagramm is a misuse; the field is still compared, at its
// default.
CommandLine Chart(std::string file, std::string image, std::vector<std::string> compared = {},
                  std::optional<Quantity> quantity = std::nullopt,
                  std::optional<std::int32_t> crank = std::nullopt) {
  CommandLine result = Answer(Action::WriteChart);
  result.file = std::move(file);
  result.image = std::move(image);
  result.compared = std::move(compared);
  result.quantity = quantity;
  result.crankLength = crank;
  return result;
}

// Works with EXPECT and not ASSERT, so a single run shows each field that differs. The arguments
// go to the parser without a program name; the "zapfel" in front belongs to the trace only.
void ExpectReadAs(const std::vector<std::string>& arguments, const CommandLine& expected) {
  std::string call = "zapfel";
  // The brackets show where an argument begins and ends, so that an empty one or the leading blank
  // in " 170" can be seen in a failure.
  for (const std::string& argument : arguments) call += " [" + argument + "]";
  SCOPED_TRACE(call);
  const CommandLine result = ParseCommandLine(arguments);
  EXPECT_EQ(result.action, expected.action);
  EXPECT_EQ(result.file, expected.file);
  EXPECT_EQ(result.quantity, expected.quantity);
  EXPECT_EQ(result.crankLength, expected.crankLength);
  EXPECT_EQ(result.csv, expected.csv);
  EXPECT_EQ(result.image, expected.image);
  EXPECT_EQ(result.compared, expected.compared);
  EXPECT_EQ(result.problem, expected.problem);
}

// Many rows fix which of several findings wins. Options are judged from left to right: "--help
// --bunt" answers with the help, because reading stops there, while "--bunt --help" reports the
// unknown option. The same holds for a complete command followed by --help, which prints the help
// and drops the command.
TEST(CommandLine, ReadsArgumentsTheGnuWay) {
  struct Case {
    std::vector<std::string> arguments;
    CommandLine expected;
  };
  // Expected with and without "--" in front, so ending the options does not turn "-" into a file.
  // The way out that the message offers, "./-", has a row of its own.
  const std::string standardInput =
      "die Standardeingabe („-“) kann nicht geladen werden; eine Datei dieses Namens als „./-“ "
      "angeben";
  // Names the first file over the limit. Files count alike whether they follow one --vergleich or
  // each have their own, and the image of a chart does not count: with bild.svg, b, c and d it is
  // still e.zpf that is too many.
  const std::string tooMany = "höchstens 3 Dateien zum Vergleich: „e.zpf“";
  // One text for both orders of the two options. The row that starts with --diagramm names no
  // image either, so this conflict has to be reported before the missing image.
  const std::string exclusive = "die Optionen „--tabelle“ und „--diagramm“ schließen einander aus";
  // Where --vergleich and an image meet, the order of the free names decides. In "--diagramm a.zpf
  // --vergleich b.zpf c.zpf bild.svg" the options take a.zpf and b.zpf; of the names left over,
  // c.zpf comes first and becomes the image, and bild.svg joins b.zpf as a compared file. The
  // crank rows sit on both sides of each bound, 99 and 100, 250 and 251, and 99999999999 does not
  // fit into 32 bits, so it must be refused and not wrap into the range.
  const Case cases[] = {
      {{}, Window()},
      {{"tour.zpf"}, Window("tour.zpf")},
      {{"/home/rad/Touren/tour.ZPF"}, Window("/home/rad/Touren/tour.ZPF")},
      {{"Mein Rad.zpf"}, Window("Mein Rad.zpf")},
      {{"--help"}, Answer(Action::PrintHelp)},
      {{"--version"}, Answer(Action::PrintVersion)},
      // Options are read before the files, and the first of them decides.
      {{"a.zpf", "b.zpf", "--help"}, Answer(Action::PrintHelp)},
      {{"--version", "--help"}, Answer(Action::PrintVersion)},
      {{"--help", "--bunt"}, Answer(Action::PrintHelp)},
      {{"--bunt", "--help"}, Misuse("unbekannte Option „--bunt“")},
      // After "--" every argument is a file, also one named like an option.
      {{"--", "--help"}, Window("--help")},
      {{"--", "-x.zpf"}, Window("-x.zpf")},
      {{"--", "--"}, Window("--")},
      {{"tour.zpf", "--"}, Window("tour.zpf")},
      {{"./--help"}, Window("./--help")},
      {{"--", "a.zpf", "--help"}, Misuse("mehr als eine Datei angegeben: „--help“")},
      // An empty name is a file name; the load reports it as not found.
      {{""}, Window("")},
      {{"a.zpf", "b.zpf"}, Misuse("mehr als eine Datei angegeben: „b.zpf“")},
      {{"-x"}, Misuse("unbekannte Option „-x“")},
      {{"-h"}, Misuse("unbekannte Option „-h“")},
      {{"--hel"}, Misuse("unbekannte Option „--hel“")},
      {{"--helpme"}, Misuse("unbekannte Option „--helpme“")},
      {{"---help"}, Misuse("unbekannte Option „---help“")},
      {{"--farbe=rot"}, Misuse("unbekannte Option „--farbe=rot“")},
      {{"--help=ja"}, Misuse("die Option „--help“ erlaubt kein Argument")},
      {{"--version="}, Misuse("die Option „--version“ erlaubt kein Argument")},
      // Qt's own options are not the program's.
      {{"-platform", "offscreen"}, Misuse("unbekannte Option „-platform“")},
      // "-" names the standard input, which holds no file to load.
      {{"-"}, Misuse(standardInput)},
      {{"--", "-"}, Misuse(standardInput)},
      {{"./-"}, Window("./-")},

      // The table without the window: its file, display and form.
      {{"--tabelle", "tour.zpf"}, Table("tour.zpf")},
      {{"--tabelle=tour.zpf"}, Table("tour.zpf")},
      {{"--csv", "--tabelle", "--help.zpf"}, Table("--help.zpf", std::nullopt, true)},
      {{"--tabelle", "t.zpf", "--anzeige", "übersetzung"}, Table("t.zpf", Quantity::Ratio)},
      {{"--anzeige=entfaltung", "--tabelle", "t.zpf", "--csv"},
       Table("t.zpf", Quantity::Development, true)},
      {{"--tabelle", "t.zpf", "--anzeige", "tempo"}, Table("t.zpf", Quantity::Speed)},
      {{"--tabelle", "t.zpf", "--anzeige", "zoll"}, Table("t.zpf", Quantity::GearInches)},
      {{"--anzeige=gainratio", "--tabelle=t.zpf"}, Table("t.zpf", Quantity::GainRatio)},
      // The last --anzeige counts.
      {{"--tabelle", "t.zpf", "--anzeige", "zoll", "--anzeige", "tempo"},
       Table("t.zpf", Quantity::Speed)},
      {{"--tabelle", "t.zpf", "--help"}, Answer(Action::PrintHelp)},
      {{"--tabelle"}, Misuse("die Option „--tabelle“ braucht ein Argument")},
      {{"--tabelle", "t.zpf", "--anzeige"}, Misuse("die Option „--anzeige“ braucht ein Argument")},
      {{"--tabelle", "t.zpf", "--anzeige", "Tempo"},
       Misuse("ungültige Anzeige „Tempo“ („übersetzung“, „entfaltung“, „tempo“, „zoll“ oder "
              "„gainratio“)")},
      {{"--tabelle", "t.zpf", "--anzeige", "gain ratio"},
       Misuse("ungültige Anzeige „gain ratio“ („übersetzung“, „entfaltung“, „tempo“, „zoll“ oder "
              "„gainratio“)")},
      {{"--tabelle", "a.zpf", "b.zpf"}, Misuse("mehr als eine Datei angegeben: „b.zpf“")},
      {{"--tabelle", "a.zpf", "--tabelle", "b.zpf"},
       Misuse("mehr als eine Datei angegeben: „b.zpf“")},
      {{"a.zpf", "--csv"},
       Misuse("die Option „--csv“ gilt nur mit „--tabelle“ oder „--schaltfolge“")},
      {{"--anzeige", "tempo"},
       Misuse("die Option „--anzeige“ gilt nur mit „--tabelle“, „--schaltfolge“ oder "
              "„--diagramm“")},
      // A switch is its bare name.
      {{"--tabelle", "t.zpf", "--csv=ja"}, Misuse("unbekannte Option „--csv=ja“")},

      // The crank length of a set-up whose file names none: whole mm, 100 to 250.
      {{"--tabelle", "t.zpf", "--kurbel", "175"}, Table("t.zpf", std::nullopt, false, 175)},
      {{"--kurbel=100", "--anzeige", "gainratio", "--tabelle", "t.zpf"},
       Table("t.zpf", Quantity::GainRatio, false, 100)},
      {{"--tabelle", "t.zpf", "--kurbel", "250"}, Table("t.zpf", std::nullopt, false, 250)},
      {{"--tabelle", "t.zpf", "--kurbel", "99"},
       Misuse("ungültige Kurbellänge „99“ (100 bis 250 mm)")},
      {{"--tabelle", "t.zpf", "--kurbel", "251"},
       Misuse("ungültige Kurbellänge „251“ (100 bis 250 mm)")},
      {{"--tabelle", "t.zpf", "--kurbel", "172.5"},
       Misuse("ungültige Kurbellänge „172.5“ (100 bis 250 mm)")},
      {{"--tabelle", "t.zpf", "--kurbel", " 170"},
       Misuse("ungültige Kurbellänge „ 170“ (100 bis 250 mm)")},
      {{"--tabelle", "t.zpf", "--kurbel="}, Misuse("ungültige Kurbellänge „“ (100 bis 250 mm)")},
      {{"--tabelle", "t.zpf", "--kurbel", "99999999999"},
       Misuse("ungültige Kurbellänge „99999999999“ (100 bis 250 mm)")},
      {{"--tabelle", "t.zpf", "--kurbel"}, Misuse("die Option „--kurbel“ braucht ein Argument")},
      {{"a.zpf", "--kurbel", "175"},
       Misuse("die Option „--kurbel“ gilt nur mit „--tabelle“, „--schaltfolge“ oder "
              "„--diagramm“")},

      // The shift sequence: its file, compared files, display, crank and form.
      {{"--schaltfolge", "a.zpf"}, Sequence("a.zpf")},
      {{"--schaltfolge=a.zpf", "--csv"}, Sequence("a.zpf", {}, std::nullopt, true)},
      {{"--schaltfolge", "a.zpf", "--vergleich", "b.zpf", "c.zpf", "--anzeige", "zoll"},
       Sequence("a.zpf", {"b.zpf", "c.zpf"}, Quantity::GearInches)},
      {{"--vergleich=b.zpf", "c.zpf", "--schaltfolge", "a.zpf", "--kurbel", "165"},
       Sequence("a.zpf", {"b.zpf", "c.zpf"}, std::nullopt, false, 165)},
      {{"--schaltfolge", "a.zpf", "b.zpf"}, Misuse("mehr als eine Datei angegeben: „b.zpf“")},
      {{"--schaltfolge", "a.zpf", "--vergleich", "b.zpf", "c.zpf", "d.zpf", "e.zpf"},
       Misuse(tooMany)},
      {{"--schaltfolge"}, Misuse("die Option „--schaltfolge“ braucht ein Argument")},
      {{"--schaltfolge", "a.zpf", "--schaltfolge", "b.zpf"},
       Misuse("mehr als eine Datei angegeben: „b.zpf“")},
      {{"--schaltfolge", "a.zpf", "--tabelle", "b.zpf"},
       Misuse("die Optionen „--tabelle“ und „--schaltfolge“ schließen einander aus")},
      {{"--diagramm", "a.zpf", "bild.svg", "--schaltfolge", "b.zpf"},
       Misuse("die Optionen „--schaltfolge“ und „--diagramm“ schließen einander aus")},
      {{"--schaltfolge", "a.zpf", "--help"}, Answer(Action::PrintHelp)},

      // The chart without the window: its file, image and compared files.
      {{"--diagramm", "a.zpf", "bild.svg"}, Chart("a.zpf", "bild.svg")},
      {{"bild.png", "--diagramm=a.zpf"}, Chart("a.zpf", "bild.png")},
      {{"--diagramm", "a.zpf", "bild.pdf", "--vergleich", "b.zpf", "c.zpf"},
       Chart("a.zpf", "bild.pdf", {"b.zpf", "c.zpf"})},
      {{"--vergleich=b.zpf", "--diagramm", "a.zpf", "--vergleich", "c.zpf", "bild.svg"},
       Chart("a.zpf", "bild.svg", {"b.zpf", "c.zpf"})},
      // The image is the first file named, whatever its extension says.
      {{"--diagramm", "a.zpf", "--", "-bild.svg"}, Chart("a.zpf", "-bild.svg")},
      {{"--diagramm", "a.zpf", "--vergleich", "b.zpf", "c.zpf", "bild.svg"},
       Chart("a.zpf", "c.zpf", {"b.zpf", "bild.svg"})},
      {{"--diagramm", "a.zpf", "bild.svg", "--vergleich", "b.zpf", "c.zpf", "d.zpf"},
       Chart("a.zpf", "bild.svg", {"b.zpf", "c.zpf", "d.zpf"})},
      {{"--diagramm", "a.zpf", "bild.svg", "--vergleich", "b.zpf", "c.zpf", "d.zpf", "e.zpf"},
       Misuse(tooMany)},
      {{"--diagramm", "a.zpf", "bild.svg", "--vergleich", "b.zpf", "--vergleich", "c.zpf",
        "--vergleich", "d.zpf", "--vergleich", "e.zpf"},
       Misuse(tooMany)},
      {{"--diagramm", "a.zpf"}, Misuse("die Option „--diagramm“ braucht eine Bilddatei")},
      {{"--diagramm"}, Misuse("die Option „--diagramm“ braucht ein Argument")},
      {{"--diagramm", "a.zpf", "bild.svg", "--vergleich"},
       Misuse("die Option „--vergleich“ braucht ein Argument")},
      {{"--diagramm", "a.zpf", "bild.svg", "b.zpf"},
       Misuse("mehr als eine Bilddatei angegeben: „b.zpf“")},
      {{"--diagramm", "a.zpf", "--diagramm", "b.zpf", "bild.svg"},
       Misuse("mehr als eine Datei angegeben: „b.zpf“")},
      {{"--tabelle", "a.zpf", "--diagramm", "b.zpf", "bild.svg"}, Misuse(exclusive)},
      {{"--diagramm", "b.zpf", "--tabelle", "a.zpf"}, Misuse(exclusive)},
      {{"--diagramm", "a.zpf", "bild.svg", "--csv"},
       Misuse("die Option „--csv“ gilt nur mit „--tabelle“ oder „--schaltfolge“")},
      {{"a.zpf", "--vergleich", "b.zpf"},
       Misuse("die Option „--vergleich“ gilt nur mit „--schaltfolge“ oder „--diagramm“")},
      {{"--tabelle", "a.zpf", "--vergleich", "b.zpf"},
       Misuse("die Option „--vergleich“ gilt nur mit „--schaltfolge“ oder „--diagramm“")},
      {{"--diagramm", "a.zpf", "bild.png", "--anzeige", "gainratio", "--kurbel", "180"},
       Chart("a.zpf", "bild.png", {}, Quantity::GainRatio, 180)},
      {{"--diagramm", "a.zpf", "bild.svg", "--help"}, Answer(Action::PrintHelp)},
  };
  for (const Case& c : cases) ExpectReadAs(c.arguments, c.expected);
}

// "--" ends the options for every command: an option that names a file takes
// the one after it, and every later argument is a file, however it begins.
TEST(CommandLine, AfterTheEndOfOptionsEveryArgumentIsAFile) {
  struct Case {
    std::vector<std::string> arguments;
    CommandLine expected;
  };
  // The marker counts only as an argument of its own: in "--tabelle=--" it is the attached value
  // and names a file, and in "--tabelle -- --" the first ends the options and the second is the
  // file. In "--vergleich -- -b.zpf --schaltfolge a.zpf" the word --schaltfolge comes too late to
  // be an option, so --vergleich is left without a command and that is the misuse reported.
  const Case cases[] = {
      {{"--tabelle", "--", "-x.zpf"}, Table("-x.zpf")},
      {{"--csv", "--tabelle", "--", "--help"}, Table("--help", std::nullopt, true)},
      {{"--tabelle", "--", "-x.zpf", "--csv"}, Misuse("mehr als eine Datei angegeben: „--csv“")},
      {{"--tabelle", "--"}, Misuse("die Option „--tabelle“ braucht ein Argument")},
      {{"--tabelle", "--", "--"}, Table("--")},
      {{"--tabelle=--"}, Table("--")},
      {{"--schaltfolge", "--", "-a.zpf", "-b.zpf"},
       Misuse("mehr als eine Datei angegeben: „-b.zpf“")},
      {{"--schaltfolge", "a.zpf", "--vergleich", "--", "-b.zpf", "-c.zpf"},
       Sequence("a.zpf", {"-b.zpf", "-c.zpf"})},
      {{"--vergleich", "--", "-b.zpf", "--schaltfolge", "a.zpf"},
       Misuse("die Option „--vergleich“ gilt nur mit „--schaltfolge“ oder „--diagramm“")},
      {{"--diagramm", "--", "-a.zpf", "-bild.svg"}, Chart("-a.zpf", "-bild.svg")},
      {{"--diagramm", "a.zpf", "--vergleich", "--", "-b.zpf", "bild.svg"},
       Chart("a.zpf", "bild.svg", {"-b.zpf"})},
      // Values that are no file are not taken from behind "--".
      {{"--tabelle", "t.zpf", "--anzeige", "--", "tempo"},
       Misuse("die Option „--anzeige“ braucht ein Argument")},
      {{"--tabelle", "t.zpf", "--kurbel", "--", "175"},
       Misuse("die Option „--kurbel“ braucht ein Argument")},
      // The window's file.
      {{"--", "-x.zpf"}, Window("-x.zpf")},
      {{"--", "--tabelle", "a.zpf"}, Misuse("mehr als eine Datei angegeben: „a.zpf“")},
  };
  for (const Case& c : cases) ExpectReadAs(c.arguments, c.expected);
}

// Help and version go to standard output with status 0, a misuse to standard error with status 2.
// That status keeps a wrong call apart from a command that failed on its files, which ends with 1.
TEST(CommandLine, AnswersWithoutWindowOnTheRightStreamAndStatus) {
  const Reply help = ReplyWithoutWindow(ParseCommandLine({"--help"}));
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_FALSE(help.toStandardError);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with the usage line.
  EXPECT_EQ(help.text.rfind("Aufruf: zapfel [DATEI]\n", 0), 0u) << help.text;
  EXPECT_NE(help.text.find("--version"), std::string::npos) << help.text;
  EXPECT_EQ(help.text.back(), '\n');

  const Reply version = ReplyWithoutWindow(ParseCommandLine({"--version"}));
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_FALSE(version.toStandardError);
  // Cuts out the first line with its newline. If there were no newline, npos + 1 would be 0 and
  // the empty piece would fail the comparison. PROJECT_VERSION must be a string literal, as it is
  // joined to its neighbours at compile time.
  EXPECT_EQ(version.text.substr(0, version.text.find('\n') + 1), "zapfel " PROJECT_VERSION "\n");
  EXPECT_NE(version.text.find("Lizenz GPLv3+: GNU GPL Version 3 oder neuer"), std::string::npos)
      << version.text;
  // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(ProgramVersion(), PROJECT_VERSION);

  const Reply misuse = ReplyWithoutWindow(ParseCommandLine({"a.zpf", "b.zpf"}));
  EXPECT_EQ(misuse.exitStatus, 2);
  EXPECT_TRUE(misuse.toStandardError);
  // The whole text is fixed: the parser's problem behind the program name, the usage of each
  // command, then the pointer to the help. A new option of a command changes these lines as well.
  EXPECT_EQ(misuse.text,
            "zapfel: mehr als eine Datei angegeben: „b.zpf“\n"
            "Aufruf: zapfel [DATEI]\n"
            "  oder: zapfel --tabelle DATEI [--anzeige ANZEIGE] [--kurbel MM] [--csv]\n"
            "  oder: zapfel --schaltfolge DATEI [--vergleich DATEI]... [--anzeige ANZEIGE]\n"
            "               [--kurbel MM] [--csv]\n"
            "  oder: zapfel --diagramm DATEI BILD [--vergleich DATEI]... [--anzeige ANZEIGE]\n"
            "               [--kurbel MM]\n"
            "„zapfel --help“ gibt weitere Informationen.\n");
}

// The options' part of the help is laid out from the option table: each
// description starts in one column and is filled word by word within the
// lines, with the display words and the comparison limit the reading uses.
TEST(CommandLine, HelpListsTheOptionsInColumns) {
  const std::string help = ReplyWithoutWindow(ParseCommandLine({"--help"})).text;
  // Descriptions start after 28 columns: 6 of indent, 17 for "--anzeige ANZEIGE" and 5 blanks.
  // Continuation lines are indented by the same 28, so a changed column shows up in each of these
  // blocks.
  EXPECT_NE(
      help.find("      --anzeige ANZEIGE     was Tabelle, Schaltfolge und Diagramm zeigen:\n"
                "                            übersetzung, entfaltung, tempo, zoll oder\n"
                "                            gainratio (sonst wie das Fenster nach dem Laden:\n"
                "                            entfaltung)\n"),
      std::string::npos)
      << help;
  EXPECT_NE(
      help.find("      --vergleich DATEI     einen weiteren Datensatz in der Schaltfolge oder\n"
                "                            im Diagramm vergleichen (höchstens 3; danach\n"
                "                            genannte Dateien auch)\n"),
      std::string::npos)
      << help;
  // The longest option with its value still leaves room before the column.
  EXPECT_NE(help.find("      --schaltfolge DATEI   die Schaltfolge"), std::string::npos) << help;
  // A switch has no value word, so the gap grows to 16 blanks and the description still starts in
  // the common column.
  EXPECT_NE(help.find("      --help                diese Hilfe anzeigen und beenden\n"),
            std::string::npos)
      << help;
  // Within 80 columns on a terminal, counting characters rather than bytes.
  std::size_t start = 0;
  // Takes the text line by line and relies on its final newline, which the reply test above
  // checks: after the last line, start equals the size and the loop ends.
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    const std::string line = help.substr(start, end - start);
    std::size_t columns = 0;
    // Adds 1 for each byte that does not continue a UTF-8 character; continuation bytes have 10 as
    // their top bits. For "ü", the bytes C3 BC, the first gives C0 and counts, the second gives 80
    // and does not.
    for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(columns, 79u) << line;
    start = end + 1;
  }
}

TEST(CommandLine, FileIsLoadedUnderAnAbsolutePath) {
  struct Case {
    // All three are plain strings, so their order matters: the path as typed, then the folder it
    // is relative to, as in the call below.
    std::string path, currentFolder, expected;
  };
  // A relative path is put behind the folder with exactly one slash between, also when the folder
  // ends in one or is the root. "." and doubled slashes disappear, but a slash at the end stays.
  // An absolute path ignores the folder and is still tidied: "/srv/Touren/./tour.ZPF" loses its
  // "." and keeps the case of its letters. The empty name stays empty instead of turning into the
  // folder, so it cannot be taken for a path that exists.
  const Case cases[] = {
      {"tour.zpf", "/home/rad", "/home/rad/tour.zpf"},
      {"./tour.zpf", "/home/rad", "/home/rad/tour.zpf"},
      // ".." stays: past a link to a folder it is not the way back.
      {"Touren/../tour.zpf", "/home/rad", "/home/rad/Touren/../tour.zpf"},
      {"../tour.zpf", "/home/rad", "/home/rad/../tour.zpf"},
      {"Touren//tour.zpf", "/home/rad/", "/home/rad/Touren/tour.zpf"},
      {"Touren/", "/home/rad", "/home/rad/Touren/"},
      {"--help", "/home/rad", "/home/rad/--help"},
      {"/srv/Touren/./tour.ZPF", "/home/rad", "/srv/Touren/tour.ZPF"},
      {"tour.zpf", "/", "/tour.zpf"},
      {"", "/home/rad", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " in " + c.currentFolder);
    EXPECT_EQ(AbsoluteFilePath(c.path, c.currentFolder), c.expected);
  }
}

}  // namespace
}  // namespace zapfel::app

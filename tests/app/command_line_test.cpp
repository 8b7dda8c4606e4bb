#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zapfel::app {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ReadsArgumentsTheGnuWay) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> file;
    std::string problem;
    // Of a table only.
    std::optional<DisplayMode> display = std::nullopt;
    bool csv = false;
  };
  const Case cases[] = {
      {{}, Action::OpenWindow, std::nullopt, ""},
      {{"tour.zpf"}, Action::OpenWindow, "tour.zpf", ""},
      {{"/home/rad/Touren/tour.ZPF"}, Action::OpenWindow, "/home/rad/Touren/tour.ZPF", ""},
      {{"Mein Rad.zpf"}, Action::OpenWindow, "Mein Rad.zpf", ""},
      {{"--help"}, Action::PrintHelp, std::nullopt, ""},
      {{"--version"}, Action::PrintVersion, std::nullopt, ""},
      // Options are read before the files, and the first of them decides.
      {{"a.zpf", "b.zpf", "--help"}, Action::PrintHelp, std::nullopt, ""},
      {{"--version", "--help"}, Action::PrintVersion, std::nullopt, ""},
      {{"--help", "--bunt"}, Action::PrintHelp, std::nullopt, ""},
      {{"--bunt", "--help"}, Action::Misuse, std::nullopt, "unbekannte Option „--bunt“"},
      // After "--" every argument is a file, also one named like an option.
      {{"--", "--help"}, Action::OpenWindow, "--help", ""},
      {{"--", "-x.zpf"}, Action::OpenWindow, "-x.zpf", ""},
      {{"--", "--"}, Action::OpenWindow, "--", ""},
      {{"tour.zpf", "--"}, Action::OpenWindow, "tour.zpf", ""},
      {{"./--help"}, Action::OpenWindow, "./--help", ""},
      {{"--", "a.zpf", "--help"},
       Action::Misuse,
       std::nullopt,
       "mehr als eine Datei angegeben: „--help“"},
      // An empty name is a file name; the load reports it as not found.
      {{""}, Action::OpenWindow, "", ""},
      {{"a.zpf", "b.zpf"}, Action::Misuse, std::nullopt, "mehr als eine Datei angegeben: „b.zpf“"},
      {{"-x"}, Action::Misuse, std::nullopt, "unbekannte Option „-x“"},
      {{"-h"}, Action::Misuse, std::nullopt, "unbekannte Option „-h“"},
      {{"--hel"}, Action::Misuse, std::nullopt, "unbekannte Option „--hel“"},
      {{"--helpme"}, Action::Misuse, std::nullopt, "unbekannte Option „--helpme“"},
      {{"---help"}, Action::Misuse, std::nullopt, "unbekannte Option „---help“"},
      {{"--farbe=rot"}, Action::Misuse, std::nullopt, "unbekannte Option „--farbe=rot“"},
      {{"--help=ja"}, Action::Misuse, std::nullopt, "die Option „--help“ erlaubt kein Argument"},
      {{"--version="},
       Action::Misuse,
       std::nullopt,
       "die Option „--version“ erlaubt kein Argument"},
      // Qt's own options are not the program's.
      {{"-platform", "offscreen"}, Action::Misuse, std::nullopt, "unbekannte Option „-platform“"},
      // "-" names the standard input, which holds no file to load.
      {{"-"},
       Action::Misuse,
       std::nullopt,
       "die Standardeingabe („-“) kann nicht geladen werden; eine Datei dieses Namens als „./-“ "
       "angeben"},
      {{"--", "-"},
       Action::Misuse,
       std::nullopt,
       "die Standardeingabe („-“) kann nicht geladen werden; eine Datei dieses Namens als „./-“ "
       "angeben"},
      {{"./-"}, Action::OpenWindow, "./-", ""},
      // The table without the window: its file, display and form.
      {{"--tabelle", "tour.zpf"}, Action::PrintTable, "tour.zpf", ""},
      {{"--tabelle=tour.zpf"}, Action::PrintTable, "tour.zpf", ""},
      {{"--csv", "--tabelle", "--help.zpf"}, Action::PrintTable, "--help.zpf", "", {}, true},
      {{"--tabelle", "t.zpf", "--anzeige", "übersetzung"},
       Action::PrintTable,
       "t.zpf",
       "",
       DisplayMode::Ratio},
      {{"--anzeige=entfaltung", "--tabelle", "t.zpf", "--csv"},
       Action::PrintTable,
       "t.zpf",
       "",
       DisplayMode::Development,
       true},
      {{"--tabelle", "t.zpf", "--anzeige", "tempo"},
       Action::PrintTable,
       "t.zpf",
       "",
       DisplayMode::Speed},
      {{"--tabelle", "t.zpf", "--help"}, Action::PrintHelp, std::nullopt, ""},
      {{"--tabelle"}, Action::Misuse, std::nullopt, "die Option „--tabelle“ braucht ein Argument"},
      {{"--tabelle", "t.zpf", "--anzeige"},
       Action::Misuse,
       std::nullopt,
       "die Option „--anzeige“ braucht ein Argument"},
      {{"--tabelle", "t.zpf", "--anzeige", "Tempo"},
       Action::Misuse,
       std::nullopt,
       "ungültige Anzeige „Tempo“ („übersetzung“, „entfaltung“ oder „tempo“)"},
      {{"--tabelle", "a.zpf", "b.zpf"},
       Action::Misuse,
       std::nullopt,
       "mehr als eine Datei angegeben: „b.zpf“"},
      {{"--tabelle", "a.zpf", "--tabelle", "b.zpf"},
       Action::Misuse,
       std::nullopt,
       "mehr als eine Datei angegeben: „b.zpf“"},
      {{"a.zpf", "--csv"},
       Action::Misuse,
       std::nullopt,
       "die Option „--csv“ gilt nur mit „--tabelle“"},
      {{"--anzeige", "tempo"},
       Action::Misuse,
       std::nullopt,
       "die Option „--anzeige“ gilt nur mit „--tabelle“"},
  };
  for (const Case& c : cases) {
    std::string call = "zapfel";
    for (const std::string& argument : c.arguments) call += " [" + argument + "]";
    SCOPED_TRACE(call);
    const CommandLine result = ParseCommandLine(c.arguments);
    EXPECT_EQ(result.action, c.action);
    EXPECT_EQ(result.file, c.file);
    EXPECT_EQ(result.problem, c.problem);
    EXPECT_EQ(result.display, c.display);
    EXPECT_EQ(result.csv, c.csv);
  }
}

TEST(CommandLine, ReadsTheChartWithItsImageAndComparedFiles) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> file;
    std::optional<std::string> image;
    std::vector<std::string> compared;
    std::string problem;
  };
  const std::string tooMany = "höchstens 3 Dateien zum Vergleich: „e.zpf“";
  const Case cases[] = {
      {{"--diagramm", "a.zpf", "bild.svg"}, Action::WriteChart, "a.zpf", "bild.svg", {}, ""},
      {{"bild.png", "--diagramm=a.zpf"}, Action::WriteChart, "a.zpf", "bild.png", {}, ""},
      {{"--diagramm", "a.zpf", "bild.pdf", "--vergleich", "b.zpf", "c.zpf"},
       Action::WriteChart,
       "a.zpf",
       "bild.pdf",
       {"b.zpf", "c.zpf"},
       ""},
      {{"--vergleich=b.zpf", "--diagramm", "a.zpf", "--vergleich", "c.zpf", "bild.svg"},
       Action::WriteChart,
       "a.zpf",
       "bild.svg",
       {"b.zpf", "c.zpf"},
       ""},
      // The image is the first file named, whatever its extension says.
      {{"--diagramm", "a.zpf", "--", "-bild.svg"},
       Action::WriteChart,
       "a.zpf",
       "-bild.svg",
       {},
       ""},
      {{"--diagramm", "a.zpf", "--vergleich", "b.zpf", "c.zpf", "bild.svg"},
       Action::WriteChart,
       "a.zpf",
       "c.zpf",
       {"b.zpf", "bild.svg"},
       ""},
      {{"--diagramm", "a.zpf", "bild.svg", "--vergleich", "b.zpf", "c.zpf", "d.zpf"},
       Action::WriteChart,
       "a.zpf",
       "bild.svg",
       {"b.zpf", "c.zpf", "d.zpf"},
       ""},
      {{"--diagramm", "a.zpf", "bild.svg", "--vergleich", "b.zpf", "c.zpf", "d.zpf", "e.zpf"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       tooMany},
      {{"--diagramm", "a.zpf", "bild.svg", "--vergleich", "b.zpf", "--vergleich", "c.zpf",
        "--vergleich", "d.zpf", "--vergleich", "e.zpf"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       tooMany},
      {{"--diagramm", "a.zpf"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       "die Option „--diagramm“ braucht eine Bilddatei"},
      {{"--diagramm"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       "die Option „--diagramm“ braucht ein Argument"},
      {{"--diagramm", "a.zpf", "bild.svg", "--vergleich"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       "die Option „--vergleich“ braucht ein Argument"},
      {{"--diagramm", "a.zpf", "bild.svg", "b.zpf"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       "mehr als eine Bilddatei angegeben: „b.zpf“"},
      {{"--diagramm", "a.zpf", "--diagramm", "b.zpf", "bild.svg"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       "mehr als eine Datei angegeben: „b.zpf“"},
      {{"--tabelle", "a.zpf", "--diagramm", "b.zpf", "bild.svg"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       "die Optionen „--tabelle“ und „--diagramm“ schließen einander aus"},
      {{"--diagramm", "b.zpf", "--tabelle", "a.zpf"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       "die Optionen „--tabelle“ und „--diagramm“ schließen einander aus"},
      {{"--diagramm", "a.zpf", "bild.svg", "--csv"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       "die Option „--csv“ gilt nur mit „--tabelle“"},
      {{"a.zpf", "--vergleich", "b.zpf"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       "die Option „--vergleich“ gilt nur mit „--diagramm“"},
      {{"--tabelle", "a.zpf", "--vergleich", "b.zpf"},
       Action::Misuse,
       std::nullopt,
       std::nullopt,
       {},
       "die Option „--vergleich“ gilt nur mit „--diagramm“"},
      {{"--diagramm", "a.zpf", "bild.svg", "--help"},
       Action::PrintHelp,
       std::nullopt,
       std::nullopt,
       {},
       ""},
  };
  for (const Case& c : cases) {
    std::string call = "zapfel";
    for (const std::string& argument : c.arguments) call += " [" + argument + "]";
    SCOPED_TRACE(call);
    const CommandLine result = ParseCommandLine(c.arguments);
    EXPECT_EQ(result.action, c.action);
    EXPECT_EQ(result.file, c.file);
    EXPECT_EQ(result.image, c.image);
    EXPECT_EQ(result.compared, c.compared);
    EXPECT_EQ(result.problem, c.problem);
  }
}

TEST(CommandLine, AnswersWithoutWindowOnTheRightStreamAndStatus) {
  const Reply help = ReplyWithoutWindow(ParseCommandLine({"--help"}));
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_FALSE(help.toStandardError);
  EXPECT_EQ(help.text.rfind("Aufruf: zapfel [DATEI]\n", 0), 0u) << help.text;
  EXPECT_NE(help.text.find("--version"), std::string::npos) << help.text;
  EXPECT_EQ(help.text.back(), '\n');

  const Reply version = ReplyWithoutWindow(ParseCommandLine({"--version"}));
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_FALSE(version.toStandardError);
  EXPECT_EQ(version.text.substr(0, version.text.find('\n') + 1), "zapfel " PROJECT_VERSION "\n");
  EXPECT_NE(version.text.find("Lizenz GPLv3+: GNU GPL Version 3 oder neuer"), std::string::npos)
      << version.text;
  EXPECT_STREQ(ProgramVersion(), PROJECT_VERSION);

  const Reply misuse = ReplyWithoutWindow(ParseCommandLine({"a.zpf", "b.zpf"}));
  EXPECT_EQ(misuse.exitStatus, 2);
  EXPECT_TRUE(misuse.toStandardError);
  EXPECT_EQ(misuse.text,
            "zapfel: mehr als eine Datei angegeben: „b.zpf“\n"
            "Aufruf: zapfel [DATEI]\n"
            "  oder: zapfel --tabelle DATEI [--anzeige ANZEIGE] [--csv]\n"
            "  oder: zapfel --diagramm DATEI BILD [--vergleich DATEI]...\n"
            "„zapfel --help“ gibt weitere Informationen.\n");
}

TEST(CommandLine, FileIsLoadedUnderAnAbsolutePath) {
  struct Case {
    std::string path, currentFolder, expected;
  };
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

// zapfel --tabelle and --schaltfolge on real files: a data set the main
// window holds whole prints the table it has always printed; a set-up
// beyond the window (more sprockets, a hub, a gearbox, a stepless hub)
// prints the widened table; --kurbel, the hub's warning, and every failure
// with its German message and status. The digits of the quantities are
// checked against exact fractions by setup_digits.py on the real program.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/sequence_command.h"
#include "app/setup_inputs.h"
#include "app/table_command.h"
#include "core/drive_setup.h"
#include "test_files.h"

namespace zapfel::test {
namespace {

using app::CommandReply;
using app::OutputOptions;

// The list sizes stand before the lists: 3 chainrings, then 9 sprockets. The expected tables show
// how the numbers in front are used: 335 as the wheel's radius in mm gives a circumference of
// 2.105 m, times 52 / 12 is 9.12 m, and at 90 turns a minute that makes 49.3 km/h.
const std::string kRoad = Crlf({"Rennrad", "335", "90", "3", "52", "42", "30", "9", "12", "13",
                                "14", "15", "16", "17", "19", "21", "23"});

// A Rohloff hub behind one sprocket, on a wheel of 2150 mm.
const std::string kRohloff =
    Crlf({"Reiserad", "342", "90", "1", "40", "1", "16", "[Zapfel-Antrieb]",
          "Nabe=Rohloff Speedhub 500/14",
          "Nabe-Stufen=3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 "
          "4862/8115 15/22 24/31 155/176 1 176/155 31/24 22/15",
          "Nabe-Grenze=1.9", "Nabe-Quelle=Rohloff-Handbuch", "Rad=Umfang 2150"});

// Options as the parser would hand them over. An empty quantity leaves the choice to the command,
// which shows development in the cases below; an empty crank length leaves it to the file or the
// default.
OutputOptions Shown(std::optional<Quantity> quantity, bool csv = false,
                    std::optional<std::int32_t> crank = std::nullopt) {
  OutputOptions options;
  options.quantity = quantity;
  options.csv = csv;
  options.crankLength = crank;
  return options;
}

// The commands take paths and read real files. GoogleTest builds a new fixture object for each
// test, so tests may use the same file names without meeting each other's files.
class SetupCommands : public ::testing::Test {
 protected:
  // Returns the path as well, because the tests need it twice: as the command's argument and
  // inside the expected messages, which quote it in full.
  std::string Put(const std::string& name, const std::string& bytes) {
    WriteBytes(folder / name, bytes);
    return folder / name;
  }
  TempFolder folder;
};

// A data set the window holds whole prints, in the window's quantities,
// exactly what --tabelle has always printed: the window's cells, also where
// they run together.
TEST_F(SetupCommands, WindowsDataSetPrintsTheWindowsTable) {
  const std::string road = Put("rad.zpf", kRoad);
  // A wheel so large that a cell overflows: 9305762.46 has 10 characters where the column is 8
  // wide, so it follows the sprocket's 12 without a blank and reads 129305762.46. That is the
  // expected output, not a misprint.
  const std::string huge =
      Put("riesen.zpf", Crlf({"Riesenrad", "341782643", "90", "1", "52", "2", "12", "13"}));
  struct Case {
    std::string path;
    OutputOptions options;
    std::string out;
  };
  // Shared by development and speed, since wheel and cadence cancel out of the steps. 52 / 42 is
  // 1.238, a step of 24 %; the total compares the extreme gears, 52 / 12 against 30 / 23, which is
  // 3.32 or 332 %.
  const std::string steps =
      "\n"
      "Sprünge Kettenblätter:      24 %      40 %\n"
      "Sprünge Zapfel:     8 %     8 %     7 %     7 %     6 %    12 %    11 %    10 %\n"
      "gesamt:   332 %\n";
  // The CSV row has the table alone, without title, display line or steps, and its lines end in CR
  // LF where the text form has a bare newline.
  const Case cases[] = {
      {road, Shown(std::nullopt),
       "Rennrad\n"
       "Anzeige von: Entfaltung in m\n"
       "\n"
       "Zähne        52      42      30\n"
       "     12    9.12    7.37    5.26\n"
       "     13    8.42    6.80    4.86\n"
       "     14    7.82    6.32    4.51\n"
       "     15    7.30    5.89    4.21\n"
       "     16    6.84    5.53    3.95\n"
       "     17    6.44    5.20    3.71\n"
       "     19    5.76    4.65    3.32\n"
       "     21    5.21    4.21    3.01\n"
       "     23    4.76    3.84    2.75\n" +
           steps},
      {road, Shown(Quantity::Speed),
       "Rennrad\n"
       "Anzeige von: Tempo in km/h\n"
       "\n"
       "Zähne        52      42      30\n"
       "     12    49.3    39.8    28.4\n"
       "     13    45.5    36.7    26.2\n"
       "     14    42.2    34.1    24.4\n"
       "     15    39.4    31.8    22.7\n"
       "     16    36.9    29.8    21.3\n"
       "     17    34.8    28.1    20.1\n"
       "     19    31.1    25.1    17.9\n"
       "     21    28.1    22.7    16.2\n"
       "     23    25.7    20.8    14.8\n" +
           steps},
      {road, Shown(Quantity::Ratio, true),
       "Zähne,52,42,30\r\n12,4.33,3.50,2.50\r\n13,4.00,3.23,2.31\r\n14,3.71,3.00,2.14\r\n"
       "15,3.47,2.80,2.00\r\n16,3.25,2.63,1.88\r\n17,3.06,2.47,1.76\r\n19,2.74,2.21,1.58\r\n"
       "21,2.48,2.00,1.43\r\n23,2.26,1.83,1.30\r\n"},
      // --kurbel changes nothing the window shows.
      {huge, Shown(std::nullopt, false, 200),
       "Riesenrad\n"
       "Anzeige von: Entfaltung in m\n"
       "\n"
       "Zähne        52\n"
       "     129305762.46\n"
       "     138589934.58\n"
       "\n"
       "Sprünge Kettenblätter:\n"
       "Sprünge Zapfel:     8 %\n"
       "gesamt:   108 %\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const CommandReply reply = app::PrintTable(c.path, c.options);
    EXPECT_EQ(reply.out, c.out);
    EXPECT_EQ(reply.err, "");
    EXPECT_EQ(reply.exitStatus, 0);
  }
}

// A set-up beyond the window: the table widened by the hub's gears (a
// column numbers them), the gearbox's (a header line numbers them), or a
// stepless hub's ranges; below it the steps of every part, the units' own
// ranges and the total range.
TEST_F(SetupCommands, SetUpBeyondTheWindowPrintsTheWidenedTable) {
  // Gear 11 has the ratio 1 and shows which wheel counts: 2150 mm times 40 / 16 is 5.375 m,
  // printed as 5.38, whereas a radius of 342 would give 5.37, so the Rad line wins over the second
  // line of the file. The hub's range is 22/15 over 3315/11902, 5.27 or 527 %. With 40 / 16 = 2.5
  // the drive stays above the limit of 1.9, which is why no warning is expected.
  const std::string rohloff = Put("rohloff.zpf", kRohloff);
  // Each chainring gets one column for every gear of the gearbox, so 3 chainrings and 2 gears make
  // 6 columns. 48 / 11 is 4.36 and times 1.65 it is 7.20; the total sets that against 26 / 34 and
  // comes to 942 %.
  const std::string schlumpf =
      Put("schlumpf.zpf",
          Crlf({"Schlumpf", "340", "90", "3", "48", "36", "26", "2", "11", "34", "[Zapfel-Antrieb]",
                "Getriebe=Schlumpf Speed-Drive", "Getriebe-Stufen=1 1.65"}));
  // A stepless hub has two end ratios and no gears, so a cell holds a range and the line with the
  // hub's steps is missing. With a crank of 150 mm, 44 / 20 times 340 / 150 is 4.987; times 0.5
  // and 1.9 this gives 2.49–9.47.
  const std::string enviolo =
      Put("enviolo.zpf", Crlf({"Enviolo", "340", "90", "1", "44", "1", "20", "[Zapfel-Antrieb]",
                               "Nabe=Enviolo", "Nabe-Stufenlos=0.5 1.9"}));
  struct Case {
    std::string path;
    OutputOptions options;
    std::string out;
  };
  const Case cases[] = {
      {rohloff, Shown(std::nullopt),
       "Reiserad\n"
       "Anzeige von: Entfaltung in m\n"
       "Nabe: Rohloff Speedhub 500/14\n"
       "\n"
       "Nabe  Zähne        40\n"
       "   1       16    1.50\n"
       "   2       16    1.70\n"
       "   3       16    1.93\n"
       "   4       16    2.20\n"
       "   5       16    2.49\n"
       "   6       16    2.84\n"
       "   7       16    3.22\n"
       "   8       16    3.66\n"
       "   9       16    4.16\n"
       "  10       16    4.73\n"
       "  11       16    5.38\n"
       "  12       16    6.10\n"
       "  13       16    6.94\n"
       "  14       16    7.88\n"
       "\n"
       "Sprünge Kettenblätter:\n"
       "Sprünge Zapfel:\n"
       "Sprünge Nabe:    14 %    14 %    14 %    14 %    14 %    14 %    14 %    14 %    14 %"
       "    14 %    14 %    14 %    14 %\n"
       "Bereich Nabe:   527 %\n"
       "gesamt:   527 %\n"},
      {rohloff, Shown(Quantity::GainRatio, true, 175),
       "Nabe,Zähne,40\r\n1,16,1.36\r\n2,16,1.55\r\n3,16,1.76\r\n4,16,2.00\r\n5,16,2.27\r\n"
       "6,16,2.58\r\n7,16,2.93\r\n8,16,3.33\r\n9,16,3.78\r\n10,16,4.31\r\n11,16,4.89\r\n"
       "12,16,5.55\r\n13,16,6.31\r\n14,16,7.17\r\n"},
      {schlumpf, Shown(std::nullopt),
       "Schlumpf\n"
       "Anzeige von: Entfaltung in m\n"
       "Getriebe: Schlumpf Speed-Drive\n"
       "\n"
       "Getriebe         1       2       1       2       1       2\n"
       "Zähne           48      48      36      36      26      26\n"
       "        11    9.32   15.38    6.99   11.53    5.05    8.33\n"
       "        34    3.02    4.98    2.26    3.73    1.63    2.70\n"
       "\n"
       "Sprünge Kettenblätter:      33 %      38 %\n"
       "Sprünge Getriebe:    65 %\n"
       "Bereich Getriebe:   165 %\n"
       "Sprünge Zapfel:   209 %\n"
       "gesamt:   942 %\n"},
      {schlumpf, Shown(Quantity::Ratio, true),
       "Zähne,Getriebe 1 · 48,Getriebe 2 · 48,Getriebe 1 · 36,Getriebe 2 · 36,Getriebe 1 · 26,"
       "Getriebe 2 · 26\r\n11,4.36,7.20,3.27,5.40,2.36,3.90\r\n"
       "34,1.41,2.33,1.06,1.75,0.76,1.26\r\n"},
      // Ranges widen the columns; the crank line goes with gain ratio.
      {enviolo, Shown(Quantity::GainRatio, false, 150),
       "Enviolo\n"
       "Anzeige von: Gain Ratio\n"
       "Nabe: Enviolo (stufenlos)\n"
       "Kurbel: 150 mm\n"
       "\n"
       "Zähne           44\n"
       "     20  2.49–9.47\n"
       "\n"
       "Sprünge Kettenblätter:\n"
       "Sprünge Zapfel:\n"
       "Bereich Nabe:   380 %\n"
       "gesamt:   380 %\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const CommandReply reply = app::PrintTable(c.path, c.options);
    EXPECT_EQ(reply.out, c.out);
    EXPECT_EQ(reply.err, "");
    EXPECT_EQ(reply.exitStatus, 0);
  }
}

// --kurbel gives the crank length to a set-up whose file names none; a file
// with a Kurbel line keeps its own, also when it names the default.
TEST_F(SetupCommands, CrankLengthOfTheFileWinsOverTheOption) {
  struct Case {
    std::string kurbel;  // the file's Kurbel line, "" for none
    std::optional<std::int32_t> option;
    std::string crankLine;
  };
  // The last row is the telling one: the file says 170, the same as the default in the first row,
  // and the option says 150. Only a reader that remembers whether the line was there, and not just
  // its value, gets 170.
  const Case cases[] = {
      {"", std::nullopt, "Kurbel: 170 mm\n"},
      {"", 150, "Kurbel: 150 mm\n"},
      {"Kurbel=175", 150, "Kurbel: 175 mm\n"},
      {"Kurbel=170", 150, "Kurbel: 170 mm\n"},
  };
  for (const Case& c : cases) {
    // The 0 appears in the trace only and stands for no option.
    SCOPED_TRACE(c.kurbel + " " + std::to_string(c.option.value_or(0)));
    std::string bytes = Crlf({"Rad", "340", "90", "1", "44", "1", "20"});
    // The line is valid only inside its section, so both are added together, and a file without a
    // crank length has no section at all.
    if (!c.kurbel.empty()) bytes += Crlf({"[Zapfel-Antrieb]", c.kurbel});
    const std::string path = Put("kurbel.zpf", bytes);
    // Gain ratio is the display that prints the crank line. Only that line is looked for, as the
    // figures in the table change with the crank.
    const CommandReply reply = app::PrintTable(path, Shown(Quantity::GainRatio, false, c.option));
    EXPECT_NE(reply.out.find(c.crankLine), std::string::npos) << reply.out;
    EXPECT_EQ(reply.exitStatus, 0);
  }
}

// The shift sequence of each set-up and the summary side by side: numbers
// aligned on the right, texts on the left; as CSV the same tables,
// separated by an empty line.
TEST_F(SetupCommands, SequencePrintsEachSetUpAndTheSummary) {
  const std::string road = Put("kurz.zpf", Crlf({"Kurz", "335", "90", "1", "52", "2", "12", "13"}));
  const std::string enviolo =
      Put("enviolo.zpf", Crlf({"Enviolo", "340", "90", "1", "44", "1", "20", "[Zapfel-Antrieb]",
                               "Nabe=Enviolo", "Nabe-Stufenlos=0.5 1.9"}));
  const CommandReply text = app::PrintSequence(road, {enviolo}, Shown(std::nullopt));
  // Set-ups are headed by the file's name without its folder, not by the title inside, in the
  // order given. Gears rise from the easiest, and a step stands with the lower gear: 13 / 12 is
  // 8.3 % in the row of 52 × 13, and the highest gear has none. The stepless hub has no steps, so
  // its cells for mean and largest step stay empty, and lines end without padding.
  EXPECT_EQ(text.out,
            "Schaltfolge: kurz.zpf\n"
            "Rang  Gang     Entfaltung in m  Stufe in %  Merkmale\n"
            "   1  52 × 13             8.42         8.3\n"
            "   2  52 × 12             9.12\n"
            "\n"
            "Schaltfolge: enviolo.zpf\n"
            "Rang  Gang                     Entfaltung in m  Stufe in %  Merkmale\n"
            "   1  44 × 20, Nabe stufenlos        2.35–8.93\n"
            "\n"
            "Zusammenfassung\n"
            "                       kurz.zpf        enviolo.zpf\n"
            "Kleinster Gang         8.42 (52 × 13)  2.35 (44 × 20, Nabe stufenlos)\n"
            "Größter Gang           9.12 (52 × 12)  8.93 (44 × 20, Nabe stufenlos)\n"
            "Gesamtbereich in %     108             380\n"
            "Bereich der Nabe in %                  380\n"
            "Gänge                  2               stufenlos\n"
            "Verschiedene Gänge     2               stufenlos\n"
            "Mittlere Stufe in %    8.3\n"
            "Größte Stufe in %      8.3\n");
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.exitStatus, 0);

  const CommandReply csv = app::PrintSequence(road, {enviolo}, Shown(Quantity::Ratio, true));
  // The headings go away and each row keeps its full number of fields, empty ones included. Only a
  // field that contains a comma is quoted, so "44 × 20, Nabe stufenlos" is and 52 × 13 is not.
  EXPECT_EQ(csv.out,
            "Rang,Gang,Übersetzung,Stufe in %,Merkmale\r\n"
            "1,52 × 13,4.00,8.3,\r\n"
            "2,52 × 12,4.33,,\r\n"
            "\r\n"
            "Rang,Gang,Übersetzung,Stufe in %,Merkmale\r\n"
            "1,\"44 × 20, Nabe stufenlos\",1.10–4.18,,\r\n"
            "\r\n"
            ",kurz.zpf,enviolo.zpf\r\n"
            "Kleinster Gang,4.00 (52 × 13),\"1.10 (44 × 20, Nabe stufenlos)\"\r\n"
            "Größter Gang,4.33 (52 × 12),\"4.18 (44 × 20, Nabe stufenlos)\"\r\n"
            "Gesamtbereich in %,108,380\r\n"
            "Bereich der Nabe in %,,380\r\n"
            "Gänge,2,stufenlos\r\n"
            "Verschiedene Gänge,2,stufenlos\r\n"
            "Mittlere Stufe in %,8.3,\r\n"
            "Größte Stufe in %,8.3,\r\n");
  EXPECT_EQ(csv.exitStatus, 0);
}

// What cannot be printed: German messages on standard error, status 1 and
// nothing on standard output. A compared set-up without gears and a hub
// below its maker's limit are noted, and the output is printed.
TEST_F(SetupCommands, FailuresAndNotesGoToStandardError) {
  const std::string road = Put("kurz.zpf", Crlf({"Kurz", "335", "90", "1", "52", "2", "12", "13"}));
  const std::string five =
      Put("fuenf.zpf", Crlf({"F", "335", "90", "5", "52", "42", "32", "22", "12", "1", "12"}));
  const std::string crank =
      Put("kurbel.zpf",
          Crlf({"K", "335", "90", "1", "40", "1", "16", "[Zapfel-Antrieb]", "Kurbel=300"}));
  // Both lists are empty, and one message has to name both.
  const std::string empty = Put("leer.zpf", Crlf({"leer", "335", "90", "0", "0"}));
  const std::string noWheel = Put("null.zpf", Crlf({"N", "0", "90", "1", "52", "2", "12", "13"}));
  // Twelve sprockets put this set-up beyond the window, where the missing wheel is reported in
  // other words than for noWheel.
  const std::string noWheel12 =
      Put("null12.zpf", Crlf({"N", "0", "90", "1", "32", "12", "10", "12", "14", "16", "18", "21",
                              "24", "28", "32", "36", "42", "52"}));
  // 38 / 21 is 1.81 and lies below the 1.9 the file names as its limit. Such a set-up is still
  // printed, with a warning.
  const std::string limit =
      Put("grenze.zpf", Crlf({"G", "340", "90", "1", "38", "1", "21", "[Zapfel-Antrieb]",
                              "Nabe=Rohloff Speedhub 500/14",
                              "Nabe-Stufen=3315/11902 5304/16771 34255/95216 221/541 38896/83855 "
                              "6851/12984 4862/8115 15/22 24/31 155/176 1 176/155 31/24 22/15",
                              "Nabe-Grenze=1.9", "Nabe-Quelle=Rohloff-Handbuch"}));
  // Just a path; no file is written under it.
  const std::string missing = folder / "fehlt.zpf";
  // The same text is expected from the table and from a comparison, so it names the file it is
  // about.
  const std::string limitWarning =
      "zapfel: " + limit +
      ": Nabe „Rohloff Speedhub 500/14“: die kleinste Übersetzung in die Nabe, 38 / 21 = 1.81, "
      "liegt unter der kleinsten erlaubten 1.9 (Rohloff-Handbuch).\n";
  struct Case {
    const char* what;
    bool sequence;  // --schaltfolge, else --tabelle
    std::string file;
    std::vector<std::string> compared;
    std::optional<Quantity> quantity;
    std::string err;
    int status;
  };
  // The same defect weighs differently by its place: without a wheel the main file of a sequence
  // ends it with status 1, while a compared one is only noted and the status stays 0. A file that
  // cannot be read ends the run even as a compared one, and then its message stands alone: the
  // note on noWheel, named before it, is not expected.
  const Case cases[] = {
      {"a missing file",
       false,
       missing,
       {},
       {},
       "zapfel: " + missing + ": Datei nicht gefunden.\n",
       1},
      {"more chainrings than a set-up holds",
       false,
       five,
       {},
       {},
       "zapfel: " + five +
           ": Zeile 4: die Datei nennt 5 Kettenblätter, ein Antrieb hat höchstens "
           "4.\n",
       1},
      {"a malformed extension",
       true,
       crank,
       {},
       {},
       "zapfel: " + crank + ": Zeile 9: Kurbellänge 300 mm: möglich sind 100 bis 250 mm.\n",
       1},
      {"no lists",
       false,
       empty,
       {},
       Quantity::GainRatio,
       "zapfel: " + empty + ": unvollständiger Datensatz: keine Kettenblätter, keine Zapfel\n",
       1},
      // The window's set-up in the window's words: gear inches need a wheel
      // as development does, the ratio none.
      {"gear inches without a wheel",
       false,
       noWheel,
       {},
       Quantity::GearInches,
       "zapfel: " + noWheel + ": unvollständiger Datensatz: kein Radumfang über 0 mm\n",
       1},
      {"the ratio without a wheel", false, noWheel, {}, Quantity::Ratio, "", 0},
      // A ratio needs no wheel, beyond the window too; development does.
      {"a set-up beyond the window without a wheel, its ratios",
       false,
       noWheel12,
       {},
       Quantity::Ratio,
       "",
       0},
      {"a set-up beyond the window without a wheel, its development",
       false,
       noWheel12,
       {},
       Quantity::Development,
       "zapfel: " + noWheel12 +
           ": unvollständiger Datensatz: Radumfang 0 mm: er muss über 0 mm liegen.\n",
       1},
      {"a sequence without a wheel",
       true,
       noWheel,
       {},
       {},
       "zapfel: " + noWheel + ": unvollständiger Datensatz: kein Radumfang über 0 mm\n",
       1},
      {"a compared file that cannot be read, after an incomplete one",
       true,
       road,
       {noWheel, missing},
       {},
       "zapfel: " + missing + ": Datei nicht gefunden.\n",
       1},
      {"a compared set-up without gears",
       true,
       road,
       {noWheel},
       {},
       "zapfel: " + noWheel +
           ": unvollständiger Datensatz: kein Radumfang über 0 mm (in der Schaltfolge ohne "
           "Gänge)\n",
       0},
      {"a hub below its limit, in the table",
       false,
       limit,
       {},
       Quantity::GearInches,
       limitWarning,
       0},
      {"a hub below its limit, compared", true, road, {limit}, {}, limitWarning, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandReply reply = c.sequence
                                   ? app::PrintSequence(c.file, c.compared, Shown(c.quantity))
                                   : app::PrintTable(c.file, Shown(c.quantity));
    EXPECT_EQ(reply.err, c.err);
    EXPECT_EQ(reply.exitStatus, c.status);
    // Holds in both directions: a failed command leaves standard output empty, and a run with
    // status 0 must print something, also when it wrote a note or warning.
    EXPECT_EQ(reply.out.empty(), c.status != 0) << reply.out;
  }
}

}  // namespace
}  // namespace zapfel::test

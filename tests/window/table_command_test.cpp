// zapfel --tabelle agrees with the window: every example data set and a table
// of generated ones, loaded into the window and printed by the command line,
// in the display the window shows after the load and in each of the three.
// The command's whole output, text and CSV, is the window's table as its
// controls show it.
// A file the window holds only part of (more than 9 sprockets) is printed
// whole, with the window's cells among its own; one that names more than a
// set-up holds (5 chainrings, 16 sprockets) is refused, where the window
// loads what its grids hold.
#include "app/table_command.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/drive_setup.h"
#include "core/errors.h"
#include "core/gear_data_set.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"
#include "core/table_export.h"
#include "files/file_errors.h"
#include "files/setup_file.h"
#include "form_fixture.h"
#include "test_files.h"
#include "window/layout.h"

namespace zapfel::test {
namespace {

struct Example {
  std::string name;
  std::string bytes;
};

std::vector<Example> ExampleDataSets() {
  std::vector<Example> examples = {
      {"winter", kWinterrad},
      {"road", Crlf({"Rennrad", "335", "90", "3", "52", "42", "30", "9", "12", "13", "14", "15",
                     "16", "17", "19", "21", "23"})},
      {"summer 2x9", Crlf({"Sommerrad 2x9", "335", "90", "2", "52", "39", "9", "12", "13", "14",
                           "15", "16", "17", "19", "21", "23"})},
      {"zero after the first chainring", Crlf({"d", "335", "90", "2", "52", "0", "1", "12"})},
      {"a single chainring 0", Crlf({"d", "335", "90", "1", "0", "2", "12", "14"})},
      {"radius beyond the circumference's range", Crlf({"d", "341782644", "90", "1", "52"})},
      {"malformed cadence", Crlf({"d", "335", "9x"})},
      {"twelve sprockets", Crlf({"MTB", "371", "90", "1", "32", "12", "10", "12", "14", "16", "18",
                                 "21", "24", "28", "32", "36", "42", "52"})},
  };
  const std::size_t fixed = examples.size();
  // The seed files of the reader's fuzz target.
  for (const auto& entry : std::filesystem::directory_iterator(ZAPFEL_READER_CORPUS)) {
    examples.push_back({"corpus " + entry.path().filename().string(), ReadBytes(entry.path())});
  }
  std::sort(examples.begin() + static_cast<std::ptrdiff_t>(fixed), examples.end(),
            [](const Example& a, const Example& b) { return a.name < b.name; });
  return examples;
}

// Data sets as a user might have them, and as they might come from elsewhere:
// lists in and out of order, 0 and negative teeth, counts beyond the grids,
// wheels and cadences beyond the fields' ranges.
std::vector<Example> GeneratedDataSets() {
  std::mt19937 random(1998);
  auto pick = [&random](std::initializer_list<std::int32_t> values) {
    return *(values.begin() + random() % values.size());
  };
  std::vector<Example> examples;
  for (int n = 0; n < 60; ++n) {
    std::vector<std::string> lines = {"Satz " + std::to_string(n)};
    lines.push_back(FormatWhole(pick({335, 335, 340, 300, 0, -5, 1, 341782643, 341782644})));
    lines.push_back(FormatWhole(pick({90, 90, 95, 20, 250, 0, 30, 200})));
    const int chainrings = static_cast<int>(random() % 6);
    lines.push_back(FormatWhole(chainrings));
    std::int32_t teeth = pick({53, 52, 48, 999, 1000, 34, 20});
    for (int i = 0; i < chainrings; ++i) {
      lines.push_back(FormatWhole(teeth));
      teeth -= pick({10, 12, 14, 16, 0, -2, 50});
    }
    const int sprockets = static_cast<int>(random() % 11);
    lines.push_back(FormatWhole(sprockets));
    teeth = pick({11, 12, 13, 1, 0, 28});
    for (int j = 0; j < sprockets; ++j) {
      lines.push_back(FormatWhole(teeth));
      teeth += pick({1, 1, 2, 3, 0, -1});
    }
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    examples.push_back({"generated " + std::to_string(n), bytes});
  }
  return examples;
}

class TableCommandTest : public FormTest {
 protected:
  void Load(const std::string& path) {
    dialogs.openAnswers.push_back(path);
    QTest::mouseClick(form->BitBtn3->Button(), Qt::LeftButton);
  }

  // The window and the command line on one file in one display (none: as
  // the window shows it after the load).
  void Compare(const std::string& path, std::optional<DisplayMode> mode) {
    errors.messages.clear();
    Load(path);
    if (mode && form->ChosenDisplayMode() != *mode) {
      Choose(*form->RadioGroup2, window::ItemOfDisplayMode(*mode));
    }
    app::OutputOptions options;
    if (mode) options.quantity = QuantityOf(*mode);
    const app::TableReply reply = app::PrintTable(path, options);
    if (RefusedAsASetUp(path, reply)) return;
    if (whole && whole->WindowHoldsPart()) {
      CompareWhole(path, mode, reply);
      return;
    }
    if (!errors.messages.isEmpty()) {
      // The window's first message is the command line's.
      EXPECT_EQ(reply.exitStatus, 1);
      EXPECT_EQ(reply.err, "zapfel: " + path + ": " + errors.messages.front().toStdString() + "\n");
      EXPECT_EQ(reply.out, "");
      ++failed;
      return;
    }
    const DisplayMode shown = mode.value_or(DisplayMode::Development);
    // The command's view of the file: the whole set-up, read once, as the
    // window holds it.
    ASSERT_TRUE(whole.has_value());
    const GearDataSet held = WindowDataSet(whole->setup);
    EXPECT_EQ(Data().ChainringCount, held.ChainringCount);
    EXPECT_EQ(Data().SprocketCount, held.SprocketCount);
    EXPECT_EQ(Data().WheelCircumference, held.WheelCircumference);
    EXPECT_EQ(Data().Cadence, held.Cadence);
    if (!TableReady(Data(), shown)) {
      // The window computed no table: its result grid stays empty.
      EXPECT_EQ(reply.exitStatus, 1);
      EXPECT_EQ(reply.err, "zapfel: " + path + ": unvollständiger Datensatz: " +
                               MissingForTable(Data(), shown) + "\n");
      EXPECT_EQ(reply.out, "");
      for (int c = 0; c < kMaxChainrings; ++c) {
        for (int r = 0; r < kMaxSprockets; ++r) EXPECT_EQ(Cell(*form->ErgebnisGitter, c, r), "");
      }
      ++incomplete;
      return;
    }
    EXPECT_EQ(form->ChosenDisplayMode(), shown);
    EXPECT_EQ(reply.err, "");
    EXPECT_EQ(reply.exitStatus, 0);
    EXPECT_EQ(reply.out, WindowText());
    app::OutputOptions csv = options;
    csv.csv = true;
    const app::TableReply csvReply = app::PrintTable(path, csv);
    EXPECT_EQ(csvReply.out, CommaSeparated(WindowRows(Data().SprocketCount)));
    EXPECT_EQ(csvReply.exitStatus, 0);
    ++shownTables;
  }

  // The window's table as --tabelle prints it, read from the window's
  // controls: the description, the display, the chainrings above their
  // columns of result cells (8 characters each, as the window writes them),
  // the sprockets before their rows, the step cells and the total range.
  std::string WindowText() {
    const auto right = [](const std::string& text, std::size_t width) {
      return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    std::string out;
    if (!form->Edit1->Text().empty()) out += Cp1252ToUtf8(form->Edit1->Text()) + "\n";
    out += "Anzeige von: " + DisplayModeName(form->ChosenDisplayMode()) + "\n\nZähne  ";
    for (int c = 0; c < Data().ChainringCount; ++c) out += right(Cell(*form->StringGrid3, c, 0), 8);
    out += "\n";
    for (int r = 0; r < Data().SprocketCount; ++r) {
      out += right(Cell(*form->StringGrid2, 0, r), 7);
      for (int c = 0; c < Data().ChainringCount; ++c) out += Cell(*form->ErgebnisGitter, c, r);
      out += "\n";
    }
    out += "\nSprünge Kettenblätter:";
    for (int k = 0; k < kMaxChainrings - 1; ++k) {
      if (!Cell(*form->StringGrid5, k, 0).empty()) out += " " + Cell(*form->StringGrid5, k, 0);
    }
    out += "\nSprünge Zapfel:";
    for (int k = 0; k < kMaxSprockets - 1; ++k) {
      if (!Cell(*form->StringGrid4, 0, k).empty()) out += " " + Cell(*form->StringGrid4, 0, k);
    }
    return out + "\ngesamt: " + Cell(*form->StringGrid7, 0, 0) + "\n";
  }

  // The window's table as fields: "Zähne" and the chainrings, then per
  // sprocket (the first `sprockets`) its teeth and its cells, unpadded.
  TableRows WindowRows(int sprockets) {
    TableRows rows(1, {"Zähne"});
    for (int c = 0; c < Data().ChainringCount; ++c) {
      rows[0].push_back(Trimmed(Cell(*form->StringGrid3, c, 0)));
    }
    for (int r = 0; r < sprockets; ++r) {
      std::vector<std::string> row{Trimmed(Cell(*form->StringGrid2, 0, r))};
      for (int c = 0; c < Data().ChainringCount; ++c) {
        row.push_back(Trimmed(Cell(*form->ErgebnisGitter, c, r)));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

  // A file the window loads that names more chainrings or sprockets than a
  // set-up holds: the command line refuses it with the reader's message
  // naming the line. True for such a file; otherwise `whole` holds the
  // set-up read, when it could be read.
  bool RefusedAsASetUp(const std::string& path, const app::TableReply& reply) {
    whole.reset();
    try {
      whole = files::LoadSetup(path);
    } catch (const files::SetupFileError& e) {
      EXPECT_EQ(reply.exitStatus, 1);
      EXPECT_EQ(reply.err, "zapfel: " + path + ": " + e.what() + "\n");
      EXPECT_EQ(reply.out, "");
      ++refused;
      return true;
    } catch (const Error&) {
      // The window's failure, checked as such.
    }
    return false;
  }

  // A file the window holds only part of: the table of the whole set-up,
  // unless the set-up is not one (teeth of 0 or less, say, which the window
  // computes with). Without an extension (more sprockets than the window's
  // 9) the window's cells are among its own.
  void CompareWhole(const std::string& path, std::optional<DisplayMode> mode,
                    const app::TableReply& reply) {
    const std::vector<SetupProblem> problems = CheckSetup(whole->setup);
    if (!problems.empty()) {
      EXPECT_EQ(reply.exitStatus, 1);
      EXPECT_EQ(reply.err, "zapfel: " + path +
                               ": unvollständiger Datensatz: " + problems.front().message + "\n");
      ++refused;
      return;
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(u'|').toStdString();
    EXPECT_EQ(reply.exitStatus, 0) << reply.err;
    ++wholeTables;
    if (whole->extended || !mode) return;
    // The window's rows are the first rows of the whole set-up's table.
    app::OutputOptions csv;
    csv.quantity = QuantityOf(*mode);
    csv.csv = true;
    const app::TableReply csvReply = app::PrintTable(path, csv);
    EXPECT_EQ(csvReply.out.substr(0, CommaSeparated(WindowRows(kMaxSprockets)).size()),
              CommaSeparated(WindowRows(kMaxSprockets)));
    ++longerTables;
  }

  // How the comparisons ended: a table, one of a set-up the window holds
  // only part of, an incomplete data set, a failure, a file refused as a
  // set-up.
  int shownTables = 0;
  int wholeTables = 0;
  int longerTables = 0;  // of those, the ones with more sprockets and no extension
  int incomplete = 0;
  int failed = 0;
  int refused = 0;
  std::optional<files::LoadedSetup> whole;

  void CompareAll(const std::vector<Example>& examples) {
    const std::optional<DisplayMode> modes[] = {std::nullopt, DisplayMode::Ratio,
                                                DisplayMode::Development, DisplayMode::Speed};
    TempFolder folder;
    for (const Example& example : examples) {
      const std::string path = folder / "satz.zpf";
      WriteBytes(path, example.bytes);
      for (const auto& mode : modes) {
        SCOPED_TRACE(example.name + " in mode " +
                     std::to_string(mode ? static_cast<int>(*mode) : -1));
        Compare(path, mode);
      }
    }
  }
};

TEST_F(TableCommandTest, AgreesWithTheWindowOnTheExampleDataSets) {
  CompareAll(ExampleDataSets());
  EXPECT_GT(shownTables, 0);
  EXPECT_GT(wholeTables, longerTables);
  EXPECT_GT(longerTables, 0);
  EXPECT_GT(incomplete, 0);
  EXPECT_GT(failed, 0);
}

TEST_F(TableCommandTest, AgreesWithTheWindowOnGeneratedDataSets) {
  CompareAll(GeneratedDataSets());
  // The generated data sets reach every ending.
  EXPECT_GT(shownTables, 40);
  EXPECT_GT(incomplete, 0);
  EXPECT_GT(failed, 0);
  EXPECT_GT(refused, 0);
}

TEST_F(TableCommandTest, AFileThatCannotBeReadGivesTheWindowsMessage) {
  TempFolder folder;
  const app::TableReply missing = app::PrintTable(folder / "fehlt.zpf", {});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "zapfel: " + (folder / "fehlt.zpf") + ": Datei nicht gefunden.\n");
  Load(folder / "fehlt.zpf");
  EXPECT_EQ(errors.messages, QStringList{"Datei nicht gefunden."});
}

}  // namespace
}  // namespace zapfel::test

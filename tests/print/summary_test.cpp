// The printed summary on a recording printer: which texts go where, in which
// font, and what happens to the document when something goes wrong.
#include "print/summary.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <stdexcept>

#include "controls/application.h"
#include "core/errors.h"
#include "core/number_forms.h"
#include "recording_error_box.h"
#include "recording_printer.h"
#include "worked_example.h"

namespace zapfel::test {

using namespace zapfel::controls;
using namespace zapfel::print;

namespace {

using Document = RecordingPrinterService::Document;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QStringList AllLines() { return WorkedExample::HeadLines() + WorkedExample::TableLines(); }

TEST(PrintSummary, WorkedExamplePrintsEveryLineAtItsMultipleOfTheLineStep) {
  WorkedExample example;
  RecordingPrinterService printer;
  printer.SetHeight(50);  // a = 65
  int drawnBeforeReading = -1;
  auto source = example.Source();
  auto read = source.readGearInput;
  source.readGearInput = [&] {
    drawnBeforeReading = static_cast<int>(printer.drawn.size());
    return read();
  };

  print::PrintSummary(printer, source);

  const QStringList lines = AllLines();
  const int pixels[16] = {0,   130, 195, 260, 325, 390, 520,  585,
                          650, 715, 780, 845, 910, 975, 1040, 1105};
  ASSERT_EQ(printer.drawn.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(printer.drawn[i].text, lines[i]);
    EXPECT_EQ(printer.drawn[i].x, 1);
    EXPECT_EQ(printer.drawn[i].y, pixels[i]);
    EXPECT_EQ(printer.drawn[i].fixedPitch, i >= 6) << "head lines proportional, table fixed";
  }
  EXPECT_EQ(drawnBeforeReading, 6) << "the tooth grids are read after the head lines";
  EXPECT_EQ(example.readCalls, 1);

  QStringList expectedCalls = {"EnsurePrinter", "ExecPrintDialog", "BeginDocument", "TextHeight"};
  for (int i = 0; i < 6; ++i) expectedCalls << "DrawText";
  expectedCalls << "SetFixedPitch";
  for (int i = 0; i < 10; ++i) expectedCalls << "DrawText";
  expectedCalls << "EndDocument";
  EXPECT_EQ(printer.calls, expectedCalls);
  EXPECT_EQ(printer.document, Document::Ended);
  EXPECT_EQ(printer.documentName, QString());
}

// The line step is the measured height times 1.3 rounded half to even, and
// every line lies at a whole multiple of it.
TEST(PrintSummary, LineStepFollowsMeasuredHeight) {
  const struct {
    int h;
    int a;
  } cases[] = {{50, 65}, {15, 20}, {25, 32}, {45, 58}, {66, 86}, {75, 98}, {1, 1}, {0, 0}, {7, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    WorkedExample example;
    RecordingPrinterService printer;
    printer.SetHeight(c.h);
    print::PrintSummary(printer, example.Source());
    ASSERT_EQ(printer.drawn.size(), 16u);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(printer.drawn[i].y, WorkedExample::kLineSteps[i] * c.a) << "line " << i;
    }
  }
}

// Without a table the page holds the six head lines, the font stays
// proportional and the document is still ended.
TEST(PrintSummary, NotReadyPrintsOnlyTheHeadLines) {
  WorkedExample example;
  example.ready = false;
  bool cellRead = false;
  RecordingPrinterService printer;
  auto source = example.Source();
  source.chainringCell = [&](int) {
    cellRead = true;
    return std::string();
  };
  source.resultCell = [&](int, int) {
    cellRead = true;
    return std::string();
  };

  print::PrintSummary(printer, source);

  EXPECT_EQ(printer.Texts(), WorkedExample::HeadLines());
  EXPECT_FALSE(printer.fixedPitch);
  EXPECT_FALSE(cellRead);
  EXPECT_EQ(printer.document, Document::Ended);
  EXPECT_EQ(printer.calls.last(), "EndDocument");
}

// File name and description: empty ones leave their line bare; the description
// is Windows-1252, the file name is the file system's (UTF-8) name.
TEST(PrintSummary, FileNameAndDescriptionTexts) {
  const struct {
    const char* fileName;
    const char* description;
    const char* fileLine;
    const char* descriptionLine;
  } cases[] = {
      {"", "", "Datei: ", ""},
      {"/home/j\xC3\xBCrgen/R\xC3\xA4"
       "der.zpf",
       "Gr\xF6\xDF"
       "e \x80 \x96 Rad",
       "Datei: /home/jürgen/Räder.zpf", "Größe € – Rad"},
      {"/tmp/\xE6\x97\xA5.zpf", "  Leerzeichen  ", "Datei: /tmp/日.zpf", "  Leerzeichen  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileLine);
    WorkedExample example;
    example.data.FileName = c.fileName;
    example.data.Description = c.description;
    RecordingPrinterService printer;
    print::PrintSummary(printer, example.Source());
    ASSERT_GE(printer.drawn.size(), 3u);
    EXPECT_EQ(printer.drawn[1].text, U(c.fileLine));
    EXPECT_EQ(printer.drawn[2].text, U(c.descriptionLine));
    EXPECT_EQ(printer.drawn[2].y, 3 * 65);
  }
}

// The mode word names the first flag that is set, in the order ratio,
// development, speed, as the flags stand before the grids are read again.
TEST(PrintSummary, ModeWordFromFirstSetFlagBeforeReading) {
  const struct {
    bool ratio, development, speed;
    const char* line;
  } cases[] = {
      {true, false, false, "Anzeige von: Übersetzung"},
      {false, true, false, "Anzeige von: Entfaltung in m"},
      {false, false, true, "Anzeige von: Tempo in km/h"},
      {false, true, true, "Anzeige von: Entfaltung in m"},  // "Neu" after a speed table
      {true, true, true, "Anzeige von: Übersetzung"},
      {true, false, true, "Anzeige von: Übersetzung"},
      {false, false, false, "Anzeige von: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WorkedExample example;
    example.data.ShowRatio = c.ratio;
    example.data.ShowDevelopment = c.development;
    example.data.ShowSpeed = c.speed;
    auto source = example.Source();
    auto read = source.readGearInput;
    source.readGearInput = [&] {
      // The reading may leave other flags behind; the head line is already drawn.
      example.data.ShowRatio = !c.ratio;
      example.data.ShowDevelopment = !c.development;
      example.data.ShowSpeed = !c.speed;
      return read();
    };
    RecordingPrinterService printer;
    print::PrintSummary(printer, source);
    ASSERT_GE(printer.drawn.size(), 6u);
    EXPECT_EQ(printer.drawn[5].text, U(c.line));
  }
}

// The table follows the counts the reading leaves, the headings are the
// chainring cells as typed, the tooth counts come from the data set, and the
// cells are whatever the result grid holds, recomputed or not.
TEST(PrintSummary, TableFollowsCountsAfterReadingWithGridTextsAsTheyStand) {
  const struct {
    int chainrings;
    int sprockets;
    std::array<std::string, 4> headings;
    QStringList table;
  } cases[] = {
      // Grids edited without a recomputation: a third chainring typed with a
      // leading blank before the first, fewer sprockets; the third result
      // column was never filled.
      {3,
       3,
       {" 52", "39", "30", ""},
       {"          52      39      30      ", "1  12    9.12    6.84", "2  13    8.42    6.32",
        "3  14    7.82    5.86"}},
      {1,
       9,
       {"053", "", "", ""},
       {"         053      ", "1  12    9.12", "2  13    8.42", "3  14    7.82", "4  15    7.30",
        "5  16    6.84", "6  17    6.44", "7  19    5.76", "8  21    5.21", "9  23    4.76"}},
      {2, 0, {"52", "39", "", ""}, {"         52      39      "}},
      {0, 2, {"", "", "", ""}, {"         ", "1  12", "2  13"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table.first().toStdString());
    WorkedExample example;
    example.gridChainrings = c.chainrings;
    example.gridSprocketCount = c.sprockets;
    example.chainringCells = c.headings;
    RecordingPrinterService printer;
    print::PrintSummary(printer, example.Source());
    EXPECT_EQ(printer.Texts(), WorkedExample::HeadLines() + c.table);
    for (size_t i = 6; i < printer.drawn.size(); ++i) {
      EXPECT_EQ(printer.drawn[i].y, static_cast<int>(i + 2) * 65);
    }
  }
}

// Counts outside the grids' sizes never make the table read past its arrays.
TEST(PrintSummary, CountsBeyondTheGridsAreBounded) {
  WorkedExample example;
  example.gridChainrings = 7;
  example.gridSprocketCount = 12;
  RecordingPrinterService printer;
  print::PrintSummary(printer, example.Source());
  EXPECT_EQ(printer.drawn.size(), 6u + 1u + 9u);
}

// The printer keeps its font: once a table was printed, the next summary
// measures its line step in the fixed-pitch font and prints every line in it.
TEST(PrintSummary, SecondSummaryIsAllFixedPitchAndMeasuredInIt) {
  WorkedExample example;
  RecordingPrinterService printer;
  printer.proportionalHeight = 50;  // a = 65
  printer.fixedHeight = 40;         // a = 52
  print::PrintSummary(printer, example.Source());
  ASSERT_EQ(printer.drawn.size(), 16u);
  EXPECT_EQ(printer.drawn[15].y, 17 * 65);

  printer.ClearRecord();
  print::PrintSummary(printer, example.Source());
  ASSERT_EQ(printer.drawn.size(), 16u);
  EXPECT_EQ(printer.Texts(), AllLines());
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(printer.drawn[i].fixedPitch) << "line " << i;
    EXPECT_EQ(printer.drawn[i].y, WorkedExample::kLineSteps[i] * 52) << "line " << i;
  }
  EXPECT_EQ(printer.documentsEnded, 2);
}

// Cancelling prints nothing and reads nothing; without a printer the command
// fails before the dialog with the printer service's message.
TEST(PrintSummary, CancelOrNoPrinterPrintsNothing) {
  const struct {
    bool hasPrinter;
    bool confirm;
    const char* error;
    int dialogs;
  } cases[] = {
      {true, false, nullptr, 1},
      {false, true, "Zur Zeit ist kein Standard-Drucker gewählt", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialogs);
    WorkedExample example;
    example.data.ChainringCount = 0;
    example.data.SprocketCount = 0;
    RecordingPrinterService printer;
    printer.hasPrinter = c.hasPrinter;
    printer.confirmDialog = c.confirm;
    if (c.error) {
      try {
        print::PrintSummary(printer, example.Source());
        ADD_FAILURE() << "no error";
      } catch (const PrintError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), U(c.error));
      }
    } else {
      print::PrintSummary(printer, example.Source());
    }
    EXPECT_EQ(printer.dialogsShown, c.dialogs);
    EXPECT_TRUE(printer.drawn.empty());
    EXPECT_EQ(printer.documentsBegun, 0);
    EXPECT_EQ(example.readCalls, 0);
    EXPECT_EQ(example.data.ChainringCount, 0) << "the data set is untouched";
  }
}

// An error while the tooth grids are read ends the summary after the head
// lines: the begun document is abandoned (nothing of it printed), the error
// reaches the event's entry point, and the next summary prints normally.
TEST(PrintSummary, ReadingErrorAbandonsTheDocumentAndTheNextSummaryPrints) {
  RecordingErrorBox box;
  WorkedExample example;
  RecordingPrinterService printer;
  auto source = example.Source();
  auto read = source.readGearInput;
  source.readGearInput = [&]() -> bool {
    read();
    throw ArithmeticError(kDivisionByZeroMessage);
  };

  controls::Application::Instance().RunUserEvent([&] { print::PrintSummary(printer, source); });

  EXPECT_EQ(box.messages, QStringList{U("Fließkommadivision durch Null.")});
  EXPECT_EQ(printer.Texts(), WorkedExample::HeadLines());
  EXPECT_EQ(printer.document, Document::Abandoned);
  EXPECT_EQ(printer.documentsAbandoned, 1);
  EXPECT_EQ(printer.documentsEnded, 0);
  EXPECT_FALSE(printer.fixedPitch);
  EXPECT_FALSE(printer.calls.contains("EndDocument"));

  printer.ClearRecord();
  controls::Application::Instance().RunUserEvent(
      [&] { print::PrintSummary(printer, example.Source()); });
  EXPECT_EQ(box.messages.size(), 1) << box.messages.join('|').toStdString();
  EXPECT_EQ(printer.Texts(), AllLines());
  EXPECT_EQ(printer.document, Document::Ended);
}

// Errors of the grid reads behave the same way, and other kinds of errors pass
// on unchanged.
TEST(PrintSummary, AnyErrorAfterBeginAbandonsAndPassesOn) {
  WorkedExample example;
  RecordingPrinterService printer;
  auto source = example.Source();
  source.resultCell = [](int, int) -> std::string { throw std::runtime_error("Zelle"); };
  EXPECT_THROW(print::PrintSummary(printer, source), std::runtime_error);
  EXPECT_EQ(printer.document, Document::Abandoned);
  EXPECT_EQ(printer.drawn.size(), 7u) << "head lines and the heading";
}

}  // namespace
}  // namespace zapfel::test

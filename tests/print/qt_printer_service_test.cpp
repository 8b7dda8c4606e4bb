// The real printer service: the summary printed into a PDF file and read back
// with pdftotext, and the behaviour on a machine without printers.
#include "print/qt_printer_service.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/application.h"
#include "controls/fonts.h"
#include "core/errors.h"
#include "core/number_forms.h"
#include "print/summary.h"
#include "recording_error_box.h"
#include "worked_example.h"

namespace zapfel::test {

using namespace zapfel::controls;
using namespace zapfel::print;

namespace {

struct Word {
  double xMin;
  double yMin;
  QString text;
};

struct Line {
  double yMin;
  std::vector<Word> words;
  QString Text() const {
    QStringList texts;
    for (const Word& w : words) texts << w.text;
    return texts.join(' ');
  }
};

// The words of the PDF's first page in reading order, grouped into lines of
// equal top, or an empty list with a reason.
std::vector<Line> ReadLines(const QString& pdf, QString* failure) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) {
    *failure = QStringLiteral("pdftotext (poppler-utils) is not installed");
    return {};
  }
  QProcess process;
  process.start(tool, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    *failure = QStringLiteral("pdftotext failed: ") +
               QString::fromLocal8Bit(process.readAllStandardError());
    return {};
  }
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  static const QRegularExpression wordPattern(QString::fromLatin1(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re"));
  // pdftotext may read the table column by column: order the words by their
  // top, then from the left.
  std::vector<Word> words;
  for (auto it = wordPattern.globalMatch(html); it.hasNext();) {
    const auto match = it.next();
    words.push_back(
        {match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3)});
  }
  std::stable_sort(words.begin(), words.end(),
                   [](const Word& a, const Word& b) { return a.yMin < b.yMin; });
  std::vector<Line> lines;
  for (const Word& word : words) {
    if (lines.empty() || word.yMin - lines.back().yMin > 0.5) lines.push_back({word.yMin, {}});
    lines.back().words.push_back(word);
  }
  for (Line& line : lines) {
    std::stable_sort(line.words.begin(), line.words.end(),
                     [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
  }
  return lines;
}

QStringList Simplified(const QStringList& lines) {
  QStringList result;
  for (const QString& line : lines) result << line.simplified();
  return result;
}

// Fixed checks of one printed worked example: the texts in order, the head
// lines and the table lines each a whole number of equal steps apart, both
// with the same step, and the table really in a fixed-pitch face.
void ExpectWorkedExamplePage(const std::vector<Line>& lines) {
  QStringList texts;
  for (const Line& line : lines) texts << line.Text();
  ASSERT_EQ(texts, Simplified(WorkedExample::HeadLines() + WorkedExample::TableLines()));

  // Lines 0..5 lie at 0, 2a, 3a, 4a, 5a, 6a; lines 6..15 at 8a..17a. The two
  // fonts place the top of their words differently, so each font's lines are
  // compared among themselves.
  const double step = lines[2].yMin - lines[1].yMin;
  ASSERT_GT(step, 1.0);
  EXPECT_NEAR(lines[1].yMin - lines[0].yMin, 2 * step, 0.05);
  for (int i = 2; i < 6; ++i) EXPECT_NEAR(lines[i].yMin - lines[i - 1].yMin, step, 0.05) << i;
  for (int i = 7; i < 16; ++i) EXPECT_NEAR(lines[i].yMin - lines[i - 1].yMin, step, 0.05) << i;
  EXPECT_NEAR(lines[6].yMin - lines[5].yMin, 2 * step, 0.3 * step);

  // Every line begins at the same left edge (the heading begins with blanks).
  for (int i = 1; i < 16; ++i) {
    if (i == 6) continue;
    EXPECT_NEAR(lines[i].words.front().xMin, lines[0].words.front().xMin, 0.5) << i;
  }

  // "1  12    9.12    6.84": words at character columns 0, 3, 9 and 17, which
  // only a fixed-pitch face places in proportion (a blank is narrower than a
  // digit in a proportional face).
  const Line& row = lines[7];
  ASSERT_EQ(row.words.size(), 4u);
  const double x0 = row.words[0].xMin;
  const double advance = (row.words[3].xMin - x0) / 17;
  EXPECT_NEAR(row.words[1].xMin - x0, 3 * advance, 0.05);
  EXPECT_NEAR(row.words[2].xMin - x0, 9 * advance, 0.05);
}

TEST(QtPrinterService, WorkedExamplePrintsIntoPdfAtEqualSteps) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
  print::QtPrinterService printer(controls::SansSerifFont());
  printer.SetPdfOutput(pdf);
  EXPECT_FALSE(QFontInfo(printer.Font()).fixedPitch());
  EXPECT_EQ(printer.Font().pointSize(), 8);

  WorkedExample example;
  print::PrintSummary(printer, example.Source());
  ASSERT_TRUE(QFile::exists(pdf));

  QString failure;
  const std::vector<Line> lines = ReadLines(pdf, &failure);
  if (!failure.isEmpty()) GTEST_SKIP() << failure.toStdString();
  ExpectWorkedExamplePage(lines);

  // The font stays fixed pitch for the next summary, and really is so.
  EXPECT_TRUE(printer.Font().fixedPitch());
  EXPECT_TRUE(QFontInfo(printer.Font()).fixedPitch())
      << QFontInfo(printer.Font()).family().toStdString();
  EXPECT_EQ(printer.Font().pointSize(), 8);

  // A second summary is all in that font: every line at its multiple of one
  // step, the head lines in fixed pitch too.
  const QString second = dir.filePath(QStringLiteral("second.pdf"));
  printer.SetPdfOutput(second);
  print::PrintSummary(printer, example.Source());
  const std::vector<Line> again = ReadLines(second, &failure);
  ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
  ExpectWorkedExamplePage(again);
  const double step = (again[15].yMin - again[0].yMin) / 17;
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(again[i].yMin - again[0].yMin, WorkedExample::kLineSteps[i] * step, 0.05) << i;
  }
  // "Radius: 335mm; Umfang: 2105mm": words at columns 0, 8, 15 and 23.
  const Line& radius = again[3];
  ASSERT_EQ(radius.words.size(), 4u);
  const double advance = (radius.words[3].xMin - radius.words[0].xMin) / 23;
  EXPECT_NEAR(radius.words[1].xMin - radius.words[0].xMin, 8 * advance, 0.05);
  EXPECT_NEAR(radius.words[2].xMin - radius.words[0].xMin, 15 * advance, 0.05);
}

// An error while reading the grids leaves no page behind, and the printer
// takes the next summary.
TEST(QtPrinterService, AbandonedDocumentPrintsNothingAndNextSummaryPrints) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
  print::QtPrinterService printer(controls::SansSerifFont());
  printer.SetPdfOutput(pdf);

  WorkedExample example;
  auto failing = example.Source();
  failing.readGearInput = []() -> bool { throw ArithmeticError(kDivisionByZeroMessage); };
  EXPECT_THROW(print::PrintSummary(printer, failing), ArithmeticError);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_FALSE(printer.Font().fixedPitch());

  print::PrintSummary(printer, example.Source());
  ASSERT_TRUE(QFile::exists(pdf));
  QString failure;
  const std::vector<Line> lines = ReadLines(pdf, &failure);
  if (!failure.isEmpty()) GTEST_SKIP() << failure.toStdString();
  ExpectWorkedExamplePage(lines);
}

// The overview's page and the summary share the run's printer: a summary
// after a page is printed as one before it, the page's drawing in points
// leaving nothing behind.
TEST(QtPrinterService, SummaryAfterAPageIsPrintedAsBefore) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  WorkedExample example;
  QString failure;

  print::QtPrinterService fresh(controls::SansSerifFont());
  fresh.SetPdfOutput(dir.filePath(QStringLiteral("fresh.pdf")));
  print::PrintSummary(fresh, example.Source());
  const std::vector<Line> expected = ReadLines(dir.filePath(QStringLiteral("fresh.pdf")), &failure);
  if (!failure.isEmpty()) GTEST_SKIP() << failure.toStdString();

  print::QtPrinterService printer(controls::SansSerifFont());
  printer.SetPdfOutput(dir.filePath(QStringLiteral("page.pdf")));
  ASSERT_TRUE(printer.PrintPage(nullptr, QStringLiteral("Seite"),
                                [](QPainter& painter, const QRectF& page) {
                                  // As the overview's page: a clipped and
                                  // moved part, undone again at the end.
                                  painter.save();
                                  painter.setClipRect(QRectF(page.topLeft(), QSizeF(20, 20)));
                                  painter.translate(5, 5);
                                  painter.scale(2, 2);
                                  painter.drawText(QPointF(0, 8), QStringLiteral("Seite"));
                                  painter.restore();
                                }));
  printer.SetPdfOutput(dir.filePath(QStringLiteral("summary.pdf")));
  print::PrintSummary(printer, example.Source());
  const std::vector<Line> lines = ReadLines(dir.filePath(QStringLiteral("summary.pdf")), &failure);
  ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
  ExpectWorkedExamplePage(lines);
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NEAR(lines[i].yMin, expected[i].yMin, 0.05) << i;
    EXPECT_NEAR(lines[i].words.back().xMin, expected[i].words.back().xMin, 0.05) << i;
  }
}

// A document cannot begin while another one is open; an output that cannot be
// written is an invalid printer, and the printer is free again afterwards.
TEST(QtPrinterService, DocumentStateFailures) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  print::QtPrinterService printer(controls::SansSerifFont());
  printer.SetPdfOutput(dir.filePath(QStringLiteral("a.pdf")));
  printer.EnsurePrinter();
  printer.BeginDocument({});
  try {
    printer.BeginDocument({});
    ADD_FAILURE() << "second document began";
  } catch (const PrintError& e) {
    EXPECT_STREQ(e.what(), "Das Drucken ist im Gang");
  }
  printer.AbandonDocument();
  printer.AbandonDocument();  // nothing open: nothing happens

  printer.SetPdfOutput(dir.filePath(QStringLiteral("missing/folder/b.pdf")));
  printer.BeginDocument({});
  printer.DrawText(1, 0, "A");
  try {
    printer.EndDocument();
    ADD_FAILURE() << "unwritable output accepted";
  } catch (const PrintError& e) {
    EXPECT_STREQ(e.what(), "Ausgewählter Drucker ist ungültig");
  }
  printer.BeginDocument({});  // not left open by the failure
  printer.AbandonDocument();
}

// Without any printer the command fails with the service's message, before
// any dialog and without reading anything.
TEST(QtPrinterService, NoPrinterOnTheSystem) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) {
    GTEST_SKIP() << "this machine has printers";
  }
  RecordingErrorBox box;
  print::QtPrinterService printer(controls::SansSerifFont());
  WorkedExample example;
  controls::Application::Instance().RunUserEvent(
      [&] { print::PrintSummary(printer, example.Source()); });
  EXPECT_EQ(box.messages,
            QStringList{QString::fromUtf8("Zur Zeit ist kein Standard-Drucker gewählt.")});
  EXPECT_EQ(example.readCalls, 0);

  // The same for a page painted by the caller: the message, no dialog, no paint.
  box.messages.clear();
  bool painted = false;
  controls::Application::Instance().RunUserEvent([&] {
    printer.PrintPage(nullptr, QStringLiteral("Seite"),
                      [&](QPainter&, const QRectF&) { painted = true; });
  });
  EXPECT_EQ(box.messages,
            QStringList{QString::fromUtf8("Zur Zeit ist kein Standard-Drucker gewählt.")});
  EXPECT_FALSE(painted);
}

}  // namespace
}  // namespace zapfel::test

// zapfel --diagramm agrees with the overview's "Speichern unter…": the same
// data sets, loaded into the window and compared in the overview, and named
// on the command line, give the same chart files. The PNG and the SVG are
// equal byte for byte; the PDF (which carries its creation time) in its text,
// title and page size, read back by poppler.
#include "app/chart_command.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "poppler_tools.h"
#include "test_files.h"
#include "window/gear_overview.h"

namespace zapfel::test {
namespace {

// pdfinfo's fields that do not depend on when the file was made, and the
// text pdftotext reads, or why they could not be read.
std::string PdfFacts(const std::string& path) {
  const QString pdf = QString::fromStdString(path);
  QString failure;
  const std::optional<QString> info = RunTool(QStringLiteral("pdfinfo"), {pdf}, &failure);
  const std::optional<QString> text =
      RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &failure);
  if (!info || !text) return failure.toStdString();
  QString facts;
  for (const char* field : {"Title", "Pages", "Page size", "Page rot"}) {
    facts += QString::fromUtf8(field) + QStringLiteral(": ") +
             InfoField(*info, QString::fromUtf8(field)) + u'\n';
  }
  return (facts + *text).toStdString();
}

class ChartCommandTest : public FormTest {
 protected:
  std::string Put(const std::string& name, const std::string& bytes) {
    WriteBytes(folder / name, bytes);
    return folder / name;
  }

  // Loads `main` into the window, opens the overview by Ctrl+G and makes it
  // compare exactly the `compared` files.
  window::GearOverview* ShowInOverview(const std::string& main,
                                       const std::vector<std::string>& compared) {
    dialogs.openAnswers.push_back(main);
    QTest::mouseClick(form->BitBtn3->Button(), Qt::LeftButton);
    form->Window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    form->Edit1->LineEdit()->setFocus();
    QTest::keyClick(form->Edit1->LineEdit(), Qt::Key_G, Qt::ControlModifier);
    window::GearOverview* overview = form->Overview();
    if (overview == nullptr) return nullptr;
    while (overview->TestParts().fileList->count() > 0) {
      overview->TestParts().fileList->setCurrentRow(0);
      QTest::mouseClick(overview->TestParts().removeButton, Qt::LeftButton);
    }
    for (const std::string& path : compared) {
      dialogs.openAnswers.push_back(path);
      QTest::mouseClick(overview->TestParts().compareButton, Qt::LeftButton);
    }
    return overview;
  }

  TempFolder folder;
};

TEST_F(ChartCommandTest, TheOverviewAndTheCommandLineWriteTheSameFiles) {
  const std::string road = Put("rad.zpf", Crlf({"Rennrad", "335", "90", "2", "52", "39", "9", "12",
                                                "13", "14", "15", "16", "17", "19", "21", "23"}));
  const std::string trekking =
      Put("trekking.zpf", Crlf({"Trekking", "340", "80", "3", "48", "36", "26", "8", "11", "13",
                                "15", "17", "20", "23", "26", "30"}));
  const std::string winter = Put("winterrad.zpf", kWinterrad);
  const std::string empty = Put("leer.zpf", Crlf({"leer", "335", "90", "0", "0"}));
  const struct {
    const char* name;
    std::string main;
    std::vector<std::string> compared;
  } cases[] = {
      {"one data set", road, {}},
      {"three compared, one incomplete", trekking, {road, empty, winter}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.messages.clear();
    window::GearOverview* overview = ShowInOverview(c.main, c.compared);
    ASSERT_NE(overview, nullptr);
    ASSERT_EQ(overview->TestParts().fileList->count(), static_cast<int>(c.compared.size()));
    for (const char* extension : {"png", "svg", "pdf"}) {
      SCOPED_TRACE(extension);
      const std::string viaWindow = folder / (std::string("fenster.") + extension);
      const std::string viaCommand = folder / (std::string("befehl.") + extension);
      dialogs.exportAnswers = {viaWindow};
      QTest::mouseClick(overview->TestParts().saveButton, Qt::LeftButton);
      ASSERT_TRUE(errors.messages.isEmpty()) << errors.messages.front().toStdString();
      const app::ChartReply reply = app::WriteChartFile(c.main, viaCommand, c.compared, {});
      ASSERT_EQ(reply.exitStatus, 0) << reply.err;

      const std::string window = ReadBytes(viaWindow);
      const std::string command = ReadBytes(viaCommand);
      ASSERT_FALSE(window.empty());
      if (std::string(extension) != "pdf") {
        EXPECT_TRUE(window == command) << "the two files differ";
        continue;
      }
      const std::string facts = PdfFacts(viaWindow);
      EXPECT_NE(facts.find("Page size: 842 x 595 pts"), std::string::npos) << facts;
      EXPECT_NE(facts.find("Entfaltung in m"), std::string::npos) << facts;
      EXPECT_EQ(facts, PdfFacts(viaCommand));
    }
  }
}

}  // namespace
}  // namespace zapfel::test

// "Drucken" in the window: the summary reads the data set and the grids as they
// stand, rereads the tooth grids, and prints the table only when it can.
#include <QPushButton>

#include "form_fixture.h"
#include "test_files.h"
#include "worked_example.h"

namespace zapfel::test {

using namespace zapfel::controls;
using namespace zapfel::window;

namespace {

class PrintWindowTest : public FormTest {
 protected:
  void Print() { QTest::mouseClick(form->BitBtn5->Button(), Qt::LeftButton); }

  // The worked data set, saved into a folder of the test's own so that it has
  // a file.
  void EnterSommerrad() {
    TypeInto(form->Edit1->LineEdit(), "Sommerrad 2x9");
    form->StringGrid3->SetCell(0, 0, "52");
    form->StringGrid3->SetCell(1, 0, "39");
    const char* sprockets[] = {"12", "13", "14", "15", "16", "17", "19", "21", "23"};
    for (int r = 0; r < 9; ++r) form->StringGrid2->SetCell(0, r, sprockets[r]);
    ClickCell(*form->StringGrid2, 0, 0);
    dialogs.saveAnswers.push_back(savedPath);
    QTest::mouseClick(form->BitBtn4->Button(), Qt::LeftButton);
    ASSERT_EQ(form->DataSet().FileName, savedPath);
  }

  TempFolder folder;
  const std::string savedPath = folder / "Sommer.zpf";
};

TEST_F(PrintWindowTest, PrintsTheWindowsDataSetAndTable) {
  EnterSommerrad();
  printer.SetHeight(50);
  Print();
  // The worked page, with the file the data set was saved to.
  QStringList expected = WorkedExample::HeadLines() + WorkedExample::TableLines();
  expected[1] = "Datei: " + QString::fromStdString(savedPath);
  EXPECT_EQ(printer.Texts(), expected);
  ASSERT_EQ(printer.drawn.size(), WorkedExample::kLineSteps.size());
  for (size_t i = 0; i < printer.drawn.size(); ++i) {
    EXPECT_EQ(printer.drawn[i].x, 1);
    EXPECT_EQ(printer.drawn[i].y, WorkedExample::kLineSteps[i] * 65);
  }
  EXPECT_EQ(printer.documentName, "");
  EXPECT_EQ(printer.documentsEnded, 1);
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(PrintWindowTest, ModeWordAfterNeuFollowingASpeedTable) {
  EnterSommerrad();
  Choose(*form->RadioGroup2, 2);
  QTest::mouseClick(form->BitBtn7->Button(), Qt::LeftButton);
  Print();
  ASSERT_EQ(printer.drawn.size(), 6u);  // no table over the emptied grids
  EXPECT_EQ(printer.drawn[5].text, "Anzeige von: Entfaltung in m");
  EXPECT_EQ(printer.drawn[1].text, "Datei: ");
  EXPECT_EQ(printer.drawn[2].text, "");
}

TEST_F(PrintWindowTest, HeadingsAsTypedAndStaleCellsAfterAnEdit) {
  EnterSommerrad();
  // Typed without a recomputation: the heading shows the text as it stands,
  // the rows follow the counts that the print's own reading finds, and the
  // cells are the ones last computed.
  form->StringGrid3->SetCell(0, 0, " 53");
  form->StringGrid2->SetCell(0, 0, "012");
  form->StringGrid2->SetCell(0, 3, "");
  Print();
  ASSERT_EQ(printer.drawn.size(), 10u);
  EXPECT_EQ(printer.drawn[6].text, "          53      39      ");
  EXPECT_EQ(printer.drawn[7].text, "1  12    9.12    6.84");
  EXPECT_EQ(printer.drawn[9].text, "3  14    7.82    5.86");
  // The print's reading cleared the cells after the break in the list.
  EXPECT_EQ(form->StringGrid2->Cell(0, 4), "");
}

TEST_F(PrintWindowTest, CancelPrintsNothingAndChangesNothing) {
  EnterSommerrad();
  form->StringGrid3->SetCell(2, 0, "40");  // would be cleared by a reading
  printer.confirmDialog = false;
  Print();
  EXPECT_TRUE(printer.drawn.empty());
  EXPECT_EQ(form->StringGrid3->Cell(2, 0), "40");
}

TEST_F(PrintWindowTest, NoPrinterAndErrorsInTheReading) {
  printer.hasPrinter = false;
  Print();
  EXPECT_EQ(errors.messages, QStringList{"Zur Zeit ist kein Standard-Drucker gewählt."});

  printer.hasPrinter = true;
  errors.messages.clear();
  form->StringGrid3->SetCell(0, 0, "52");
  form->StringGrid3->SetCell(1, 0, "0");
  Print();
  EXPECT_EQ(errors.messages, QStringList{"Fließkommadivision durch Null."});
  EXPECT_EQ(printer.drawn.size(), 6u);
  EXPECT_EQ(printer.documentsAbandoned, 1);

  // The begun document was dropped, so the next summary prints.
  errors.messages.clear();
  form->StringGrid3->SetCell(1, 0, "39");
  Print();
  EXPECT_TRUE(errors.messages.isEmpty());
  EXPECT_EQ(printer.documentsEnded, 1);
}

}  // namespace
}  // namespace zapfel::test

// The gear overview beside the main window: opened by Ctrl+G or the result
// table's menu, following the main window live, comparing data set files,
// exporting, copying and printing.
#include "window/gear_overview.h"

#include <sys/stat.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "controls/fonts.h"
#include "form_fixture.h"
#include "print/page_printer.h"
#include "print/qt_printer_service.h"
#include "test_files.h"

namespace zapfel::test {

using namespace zapfel::window;

namespace {

// Runs the real form against a page printer that writes a PDF into a temporary folder. Dialog
// answers are queued in advance and error messages collected, so a test acts by keys and clicks,
// then reads the overview's parts and model.
class GearOverviewTest : public FormTest {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test types into a window that
  // never appeared.
  void SetUp() override {
    // The path is set before any test prints; PrintsOnePageThroughThePrinter later reads the page
    // back from this same file.
    pagePrinter.SetPdfOutput(QString::fromStdString(folder / "seite.pdf"));
    form = std::make_unique<TForm1>(TForm1::Services{&dialogs, &printer, &pagePrinter});
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
  }

  // Ctrl+G in the description field, the main window active as under a
  // user's hands.
  GearOverview* OpenByCtrlG() {
    // Activation comes before setFocus, because in an inactive window a widget is merely noted as
    // the one to get the focus later.
    form->Window()->activateWindow();
    // EXPECT and not ASSERT: the fatal macros need a function returning void, and this one returns
    // the overview. Callers check the result for null themselves.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    form->Edit1->LineEdit()->setFocus();
    QTest::keyClick(form->Edit1->LineEdit(), Qt::Key_G, Qt::ControlModifier);
    return form->Overview();
  }

  // Two chainrings across and three sprockets down make 2 x 3 = 6 gears, the row count the tests
  // expect. By ratio they run 39/14 = 2.79, 39/13 = 3.00, 39/12 = 3.25, 52/14 = 3.71, 52/13 =
  // 4.00, 52/12 = 4.33, so 39 × 14 is the lowest and no two are equal.
  void EnterRoad() {
    TypeIntoCell(*form->StringGrid3, 0, 0, "52");
    TypeIntoCell(*form->StringGrid3, 1, 0, "39");
    TypeIntoCell(*form->StringGrid2, 0, 0, "12");
    TypeIntoCell(*form->StringGrid2, 0, 1, "13");
    TypeIntoCell(*form->StringGrid2, 0, 2, "14");
    // Moves off the cell typed last, (0, 2), so that the helper does not end in the middle of an
    // edit.
    ClickCell(*form->StringGrid2, 0, 0);
  }

  // The sequence table's column of values, top to bottom.
  static QStringList Column(QTableWidget* table, int col) {
    // A cell without an item gives an empty text instead of being skipped, so the list keeps one
    // entry per row and compares position by position.
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r) {
      texts << (table->item(r, col) ? table->item(r, col)->text() : QString());
    }
    return texts;
  }

  // The result grid's texts of the gears, trimmed, sorted as numbers.
  QStringList ResultValuesSorted() {
    // The number serves for ordering, the text for comparing: the tests want the very digits of
    // the result grid, rounding included, and not just nearly equal values.
    std::vector<std::pair<double, QString>> values;
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 9; ++r) {
        // Cells are addressed column first, then row. Blank ones are left out, so six gears give
        // six entries although 4 x 9 = 36 cells are visited.
        const QString text = QString::fromStdString(Cell(*form->ErgebnisGitter, c, r)).trimmed();
        if (!text.isEmpty()) values.push_back({text.toDouble(), text});
      }
    }
    // Sorted by number, since as text "10.1" would come before "9.5". Equal values stay in the
    // order in which the grid was read.
    std::stable_sort(values.begin(), values.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& v : values) texts << v.second;
    return texts;
  }

  // A disabled button would swallow the click, so that is reported with the button's text. The
  // ASSERT leaves this helper alone and not the calling test, which is why callers go on to check
  // what the click did.
  void Click(QPushButton* button) {
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }

  static const GearOverview::Parts& PartsOf(const GearOverview* overview) {
    return overview->TestParts();
  }
  // A reference to the live model, fetched anew in each expectation, so it shows the state after
  // the latest action. Copy a value out first if it is to be compared across a change.
  static const ChartModel& ModelOf(const GearOverview* overview) {
    return *overview->TestParts().model;
  }
  // The compared files' paths, in the order added, as the list of files
  // shows them in its tool tips.
  static std::vector<std::string> ComparedFiles(const GearOverview* overview) {
    std::vector<std::string> paths;
    const QListWidget* list = overview->TestParts().fileList;
    for (int i = 0; i < list->count(); ++i) {
      // The item's own text is just the file name; the tool tip carries the whole path, which can
      // be compared with what PutFile returned.
      paths.push_back(controls::ToFileName(list->item(i)->toolTip()));
    }
    return paths;
  }

  // Returns the full path, ready to be queued as a dialog answer. The bytes are written as given;
  // a caller that wants CRLF line ends builds them with Crlf.
  std::string PutFile(const std::string& name, const std::string& bytes) {
    const std::string path = folder / name;
    WriteBytes(path, bytes);
    return path;
  }

  TempFolder folder;
  print::QtPrinterService pagePrinter{controls::SansSerifFont()};
};

// The pointer stays null until the first Ctrl+G and keeps its value from then on: closing hides
// the window and does not destroy it, so the form goes on handing out the same object.
TEST_F(GearOverviewTest, MadeOnFirstUseOnlyAndRaisedAgainByCtrlG) {
  EXPECT_EQ(form->Overview(), nullptr);
  // A null pointer alone would not show that nothing is on screen, so the visible top-level
  // windows are searched for the title as well.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(w->isVisible() && w != form->Window() &&
                 w->windowTitle() == QString::fromUtf8(kOverviewTitle));
  }
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(overview));
  EXPECT_EQ(overview->windowTitle(), QString::fromUtf8("Zapfel - Gangübersicht"));
  EXPECT_TRUE(overview->isWindow());
  EXPECT_LT(overview->minimumWidth(), overview->maximumWidth());  // resizable

  // Closed and opened again: the same window, shown and active again.
  overview->close();
  // Reading the pointer after close() relies on the window not deleting itself when closed.
  EXPECT_FALSE(overview->isVisible());
  EXPECT_EQ(OpenByCtrlG(), overview);
  EXPECT_TRUE(overview->isVisible());
  // Ctrl+G from a tooth grid, too.
  overview->close();
  form->Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
  ClickCell(*form->StringGrid2, 0, 0);
  // The key goes to whatever widget the click in the grid gave the focus, not to the description
  // field that OpenByCtrlG uses. There must be one, as keyClick needs a receiver.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(form->Overview(), overview);
  EXPECT_TRUE(overview->isVisible());
  EXPECT_TRUE(errors.messages.isEmpty());
}

// The overview is opened before any teeth are entered, so all it shows afterwards has to arrive by
// live updates and not by a fill at opening.
TEST_F(GearOverviewTest, FollowsTheMainWindowLiveWithItsDigits) {
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  EnterRoad();
  ASSERT_EQ(ModelOf(overview).setups.size(), 1u);
  ASSERT_TRUE(ModelOf(overview).setups[0].complete) << ModelOf(overview).setups[0].missing;
  EXPECT_FALSE(PartsOf(overview).missingLabel->isVisible());
  EXPECT_EQ(PartsOf(overview).sequenceTable->rowCount(), 6);
  // Column 2 holds the values. They are compared as text in ascending order, which checks the
  // sorting and the number format together.
  EXPECT_EQ(Column(PartsOf(overview).sequenceTable, 2), ResultValuesSorted());
  EXPECT_EQ(PartsOf(overview).sequenceTable->horizontalHeaderItem(2)->text(), "Entfaltung in m");

  // A keystroke in the wheel size recomputes the table and the overview.
  const QStringList before = Column(PartsOf(overview).sequenceTable, 2);
  TypeInto(form->Edit2->LineEdit(), "300");
  // The equality below would also hold if neither table had been recomputed; the difference from
  // the earlier values rules that out.
  EXPECT_NE(Column(PartsOf(overview).sequenceTable, 2), before);
  EXPECT_EQ(Column(PartsOf(overview).sequenceTable, 2), ResultValuesSorted());

  // The display mode chooses the quantity; the speed band only with speed.
  Choose(*form->RadioGroup2, 0);
  // Entry 0 of the display mode is the ratio and entry 2 the speed; the development expected at
  // the start of this test is the mode the form comes up with.
  EXPECT_EQ(ModelOf(overview).quantity, Quantity::Ratio);
  EXPECT_EQ(Column(PartsOf(overview).sequenceTable, 2), ResultValuesSorted());
  EXPECT_FALSE(PartsOf(overview).bandBox->isEnabled());
  Choose(*form->RadioGroup2, 2);
  EXPECT_EQ(ModelOf(overview).quantity, Quantity::Speed);
  EXPECT_EQ(PartsOf(overview).sequenceTable->horizontalHeaderItem(2)->text(), "Tempo in km/h");
  EXPECT_TRUE(PartsOf(overview).bandBox->isEnabled());
  // click() does nothing on a disabled box, so this step depends on speed having been chosen
  // first.
  PartsOf(overview).bandBox->click();
  EXPECT_TRUE(ModelOf(overview).speedBand);
  // The limits come with the band and are not set by this test: 60 below and 120 above, so the
  // upper edge lies at twice the speed of the lower one.
  EXPECT_EQ(ModelOf(overview).bandLowCadence, 60);
  EXPECT_EQ(ModelOf(overview).bandHighCadence, 120);

  // The threshold of near-duplicates is the overview's own option.
  PartsOf(overview).nearSpin->setValue(20);
  EXPECT_EQ(ModelOf(overview).nearPercent, 20);
  EXPECT_TRUE(errors.messages.isEmpty());
}

// Goes through three ways to an incomplete set-up: nothing entered yet, a fault in the
// calculation, and a reset. Each must leave an empty sequence and a reason in words.
TEST_F(GearOverviewTest, SaysWhatIsMissingAfterResetAndArithmeticFault) {
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  // A function and not a stored text, because the label changes during the test and must be read
  // afresh.
  const auto missing = [overview] { return PartsOf(overview).missingLabel->text(); };
  EXPECT_TRUE(PartsOf(overview).missingLabel->isVisible());
  EXPECT_EQ(missing(), "Unvollständige Eingabe: keine Kettenblätter, keine Zapfel");
  EXPECT_EQ(PartsOf(overview).sequenceTable->rowCount(), 0);
  // The empty sequence, where the keyboard is, says why to a screen reader.
  const auto sequenceDescription = [overview] {
    // Asked of the accessibility interface at each call, as a screen reader would do it. While the
    // input is incomplete the description equals the visible label; once gears exist it explains
    // the table's order instead.
    return QAccessible::queryAccessibleInterface(PartsOf(overview).sequenceTable)
        ->text(QAccessible::Description);
  };
  EXPECT_EQ(sequenceDescription(), missing());
  // Without gears there is nothing to copy, save or print, so these commands are off until the
  // input is complete.
  EXPECT_FALSE(PartsOf(overview).copyButton->isEnabled());
  EXPECT_FALSE(PartsOf(overview).saveButton->isEnabled());
  EXPECT_FALSE(PartsOf(overview).printButton->isEnabled());

  EnterRoad();
  EXPECT_FALSE(PartsOf(overview).missingLabel->isVisible());
  EXPECT_TRUE(PartsOf(overview).printButton->isEnabled());
  EXPECT_TRUE(sequenceDescription().startsWith("Alle Gänge nach ihrem Wert geordnet"));

  // A fault while the table is read still reaches the overview.
  TypeIntoCell(*form->StringGrid3, 1, 0, "0");
  // The second chainring now has 0 teeth in place of 39. Leaving the cell brings the division by
  // zero to light, and it is reported exactly once.
  ClickCell(*form->StringGrid2, 0, 0);
  EXPECT_EQ(errors.messages, QStringList{"Fließkommadivision durch Null."});
  // The main set-up stays in the model at index 0 even when it cannot be computed; it is marked
  // incomplete and not removed, so the index remains valid.
  EXPECT_FALSE(ModelOf(overview).setups[0].complete);
  EXPECT_TRUE(PartsOf(overview).missingLabel->isVisible());
  // The six rows from before the fault must go, or old values would stand beside the message that
  // input is missing.
  EXPECT_EQ(PartsOf(overview).sequenceTable->rowCount(), 0);
  EXPECT_EQ(sequenceDescription(), missing());

  // "Neu" empties the lists.
  QTest::mouseClick(form->BitBtn7->Button(), Qt::LeftButton);
  EXPECT_EQ(missing(), "Unvollständige Eingabe: keine Kettenblätter, keine Zapfel");
}

// The model keeps the main set-up at index 0 and the compared files after it in the order added,
// so file i of the list is set-up i + 1 and column i + 1 of the summary.
TEST_F(GearOverviewTest, ComparesFilesRemovesOneAndRefusesAFourth) {
  EnterRoad();
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  const GearDataSet mainBefore = Data();
  const std::string winter = PutFile("Winterrad.zpf", kWinterrad);
  const std::string track =
      PutFile("Bahn.zpf", Crlf({"Bahnrad", "335", "100", "1", "48", "1", "15"}));
  const std::string third = PutFile("Drittes.zpf", kWinterrad);
  const std::string fourth = PutFile("Viertes.zpf", kWinterrad);

  // One answer is used up per dialog, in order: the first click gets the winter file, the second
  // the track file.
  dialogs.openAnswers = {winter, track};
  Click(PartsOf(overview).compareButton);
  Click(PartsOf(overview).compareButton);
  EXPECT_EQ(ComparedFiles(overview), (std::vector<std::string>{winter, track}));
  ASSERT_EQ(ModelOf(overview).setups.size(), 3u);
  EXPECT_EQ(ModelOf(overview).setups[1].name, "Winterrad.zpf");
  EXPECT_EQ(ModelOf(overview).setups[2].name, "Bahn.zpf");
  EXPECT_TRUE(ModelOf(overview).setups[1].complete);
  EXPECT_TRUE(ModelOf(overview).setups[2].complete);
  ASSERT_EQ(PartsOf(overview).fileList->count(), 2);
  EXPECT_EQ(PartsOf(overview).fileList->item(0)->text(), "Winterrad.zpf");
  // The summary side by side: the main set-up and each file.
  ASSERT_EQ(PartsOf(overview).summaryTable->columnCount(), 3);
  // Column 0 is headed "Eingabe" because the teeth were typed in and the main window has no file
  // name yet.
  EXPECT_EQ(PartsOf(overview).summaryTable->horizontalHeaderItem(0)->text(), "Eingabe");
  EXPECT_EQ(PartsOf(overview).summaryTable->horizontalHeaderItem(2)->text(), "Bahn.zpf");
  EXPECT_EQ(PartsOf(overview).summaryTable->verticalHeaderItem(0)->text(), "Kleinster Gang");

  // "Entfernen" drops the selected file.
  PartsOf(overview).fileList->setCurrentRow(0);
  Click(PartsOf(overview).removeButton);
  // With row 0 gone, Bahn.zpf moves up from set-up 2 to set-up 1, and the summary shrinks from
  // three columns to two.
  EXPECT_EQ(ComparedFiles(overview), std::vector<std::string>{track});
  ASSERT_EQ(ModelOf(overview).setups.size(), 2u);
  EXPECT_EQ(ModelOf(overview).setups[1].name, "Bahn.zpf");
  EXPECT_EQ(PartsOf(overview).summaryTable->columnCount(), 2);

  // At most three files: then the button is off and the command asks nothing.
  dialogs.openAnswers = {winter, third, fourth};
  // One file is left, so two more clicks reach the limit: 1 + 2 = 3. The third answer stays queued
  // on purpose; if another dialog did open, the fourth file would be there to be added.
  Click(PartsOf(overview).compareButton);
  Click(PartsOf(overview).compareButton);
  EXPECT_EQ(ComparedFiles(overview).size(), 3u);
  EXPECT_FALSE(PartsOf(overview).compareButton->isEnabled());
  const int asked = dialogs.opened;
  // Called directly, since Click would fail on the disabled button. The limit therefore has to
  // hold in the command itself, and the unchanged dialog count shows that it returns before
  // asking.
  overview->CompareWith();
  EXPECT_EQ(dialogs.opened, asked);
  EXPECT_EQ(ComparedFiles(overview).size(), 3u);

  // The main window's data set never changed.
  EXPECT_EQ(Data().FileName, mainBefore.FileName);
  EXPECT_EQ(Data().ChainringCount, 2);
  EXPECT_EQ(Data().SprocketCount, 3);
  EXPECT_EQ(Data().Cadence, mainBefore.Cadence);
  EXPECT_EQ(form->Caption(), "Das Zapfelprogramm");
  EXPECT_TRUE(errors.messages.isEmpty());
}

// A good file is added first, so that "nothing changed" means something: after each failure the
// list must still hold that file and the model two set-ups.
TEST_F(GearOverviewTest, ABadCompareFileGivesTheLoadsMessageAndChangesNothing) {
  EnterRoad();
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  const std::string good = PutFile("Winterrad.zpf", kWinterrad);
  dialogs.openAnswers = {good};
  Click(PartsOf(overview).compareButton);

  struct Case {
    const char* what;
    std::string path;
  };
  // Three different failures: a path that does not exist, a file whose content does not parse, and
  // a path that exists but is a folder.
  const Case cases[] = {
      {"missing file", folder / "fehlt.zpf"},
      {"not a number", PutFile("kaputt.zpf", Crlf({"Rad", "abc", "90"}))},
      {"a folder", folder.Path()},
  };
  for (const Case& c : cases) {
    // Cleared per case, so that the count of one belongs to this file alone.
    errors.messages.clear();
    dialogs.openAnswers = {c.path};
    Click(PartsOf(overview).compareButton);
    ASSERT_EQ(errors.messages.size(), 1) << c.what;
    const QString compareMessage = errors.messages.front();
    EXPECT_EQ(ComparedFiles(overview), std::vector<std::string>{good}) << c.what;
    EXPECT_EQ(ModelOf(overview).setups.size(), 2u) << c.what;

    // The main window's load of the same file says the same.
    errors.messages.clear();
    // A second form does the loading, which keeps the data of the first one out of it; that data
    // is checked after the loop.
    std::unique_ptr<TForm1> other = ShownForm(dialogs, printer);
    ASSERT_NE(other, nullptr);
    // Queued again because the comparison has already used up the first answer.
    dialogs.openAnswers = {c.path};
    QTest::mouseClick(other->BitBtn3->Button(), Qt::LeftButton);
    EXPECT_EQ(errors.messages, QStringList{compareMessage}) << c.what;
  }
  EXPECT_EQ(Data().FileName, "");
  EXPECT_EQ(Data().ChainringCount, 2);
}

// The chosen name's extension decides the format, and each result is recognised by its first
// bytes.
TEST_F(GearOverviewTest, ExportsEachKindAndReportsAFailedWrite) {
  EnterRoad();
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  struct Case {
    std::string name;
    std::string start;  // the file's first bytes
  };
  // The upper-case SVG shows that the case of the extension does not matter. In the PNG entry the
  // hex escape ends before the P, which is no hex digit, so six bytes are compared.
  const Case cases[] = {
      {"Bild.png", "\x89PNG\r\n"},
      {"Bild.SVG", "<?xml"},
      {"Seite.pdf", "%PDF-"},
      {"Folge.csv", "Rang,Gang,Entfaltung in m"},
  };
  for (const Case& c : cases) {
    dialogs.exportAnswers = {folder / c.name};
    Click(PartsOf(overview).saveButton);
    const std::string bytes = ReadBytes(folder / c.name);
    // substr yields fewer characters for a file that is too short, so an empty or cut-off export
    // fails the comparison instead of throwing.
    EXPECT_EQ(bytes.substr(0, c.start.size()), c.start) << c.name;
  }
  const std::string svg = ReadBytes(folder / "Bild.SVG");
  // The XML declaration alone would fit any XML file, so the svg element is looked for too.
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_TRUE(errors.messages.isEmpty());
  // The next export is proposed under the last name.
  ASSERT_EQ(dialogs.proposedExportNames.size(), 4u);
  // Proposals are recorded before the dialog answers. The first is the default name, as the main
  // window has no file; the fourth is the target of the third export, with its folder.
  EXPECT_EQ(dialogs.proposedExportNames[0], "Gangübersicht.png");
  EXPECT_EQ(dialogs.proposedExportNames[3], folder / "Seite.pdf");

  // A target that cannot be replaced (a folder of that name): the file
  // error's message, and no partial file beside it.
  ASSERT_EQ(::mkdir((folder / "Ordner.png").c_str(), 0700), 0);
  // Listed after the folder is made, so that the comparison below would reveal any leftover of the
  // failed write.
  const std::vector<std::string> before = folder.Entries();
  dialogs.exportAnswers = {folder / "Ordner.png"};
  Click(PartsOf(overview).saveButton);
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_FALSE(errors.messages.front().isEmpty());
  EXPECT_EQ(folder.Entries(), before);
  // Cancelled: nothing written, nothing said.
  errors.messages.clear();
  const std::size_t entries = folder.Entries().size();
  // The queued answer was used by the failed export; with none left the dialog counts as
  // cancelled.
  Click(PartsOf(overview).saveButton);
  EXPECT_EQ(folder.Entries().size(), entries);
  EXPECT_TRUE(errors.messages.isEmpty());
}

// The file is loaded before the overview exists, so the name must be picked up at opening. The
// proposal keeps the file's folder and base name and takes the ending .png; here too no answer is
// queued, so nothing is written.
TEST_F(GearOverviewTest, ProposesTheMainFilesNameForAnExport) {
  const std::string winter = PutFile("Winterrad.zpf", kWinterrad);
  dialogs.openAnswers = {winter};
  QTest::mouseClick(form->BitBtn3->Button(), Qt::LeftButton);
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(ModelOf(overview).setups[0].name, "Winterrad.zpf");
  Click(PartsOf(overview).saveButton);
  EXPECT_EQ(dialogs.proposedExportNames, std::vector<std::string>{folder / "Winterrad.png"});
}

// The main window hands the overview its set-up: a save names the main
// set-up after its new file at once, and an overview out of sight catches up
// with the table when it is shown again.
TEST_F(GearOverviewTest, FollowsASaveAndCatchesUpWhenShownAgain) {
  EnterRoad();
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  const auto mainName = [overview] {
    return PartsOf(overview).summaryTable->horizontalHeaderItem(0)->text();
  };
  EXPECT_EQ(mainName(), "Eingabe");
  dialogs.saveAnswers = {folder / "Sommerrad.zpf"};
  QTest::mouseClick(form->BitBtn4->Button(), Qt::LeftButton);
  EXPECT_FALSE(ReadBytes(folder / "Sommerrad.zpf").empty());
  // No cell is touched between the save and this line, so the new name has to come from the save
  // itself and not from a recalculation.
  EXPECT_EQ(ModelOf(overview).setups[0].name, "Sommerrad.zpf");
  EXPECT_EQ(mainName(), "Sommerrad.zpf");
  Click(PartsOf(overview).saveButton);
  EXPECT_EQ(dialogs.proposedExportNames, std::vector<std::string>{folder / "Sommerrad.png"});

  overview->close();
  // A fourth sprocket: 2 x 4 = 8 gears in the main window, while the hidden overview still holds 2
  // x 3 = 6.
  TypeIntoCell(*form->StringGrid2, 0, 3, "15");
  ClickCell(*form->StringGrid2, 0, 0);
  EXPECT_EQ(ModelOf(overview).setups[0].gears.size(), 6u);  // out of sight: not yet
  // Showing the window again is what brings the model and the table up to date; the rows must
  // follow along with the gears.
  EXPECT_EQ(OpenByCtrlG(), overview);
  EXPECT_EQ(ModelOf(overview).setups[0].gears.size(), 8u);
  EXPECT_EQ(PartsOf(overview).sequenceTable->rowCount(), 8);
  EXPECT_TRUE(errors.messages.isEmpty());
}

// A single copy puts three forms on the clipboard at once, text, HTML and image, so the program
// that pastes can take the one it handles best.
TEST_F(GearOverviewTest, CopiesTheSequenceAsTextAndHtmlAndTheChartAsImage) {
  EnterRoad();
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  // A known old content, so that a copy which does nothing cannot pass on what was there before.
  QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
  Click(PartsOf(overview).copyButton);
  // The clipboard owns this object, and it may become invalid when the content changes, so nothing
  // is copied again while it is in use.
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  QStringList lines = mime->text().split(u'\n');
  // The text ends in a line break, so splitting leaves an empty last piece. Without it there are 7
  // lines: the header and six gears.
  ASSERT_EQ(lines.takeLast(), "");
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0], "Rang\tGang\tEntfaltung in m\tStufe in %\tMerkmale");
  // Rank 1 is the lowest gear, 39/14 = 2.79, ahead of 39/13 = 3.00.
  EXPECT_TRUE(lines[1].startsWith("1\t39 × 14\t")) << lines[1].toStdString();
  EXPECT_TRUE(mime->html().contains("<table")) << mime->html().toStdString();
  ASSERT_TRUE(mime->hasImage());
  const QImage image = qvariant_cast<QImage>(mime->imageData());
  EXPECT_GE(image.width(), 1000);
  EXPECT_GT(image.height(), 50);
}

// Needs the pdfinfo program on the path: the printed file is judged from outside, by its page
// count and page size.
TEST_F(GearOverviewTest, PrintsOnePageThroughThePrinter) {
  EnterRoad();
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  Click(PartsOf(overview).printButton);
  EXPECT_TRUE(errors.messages.isEmpty());
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(folder / "seite.pdf")});
  // Also false when the program could not be started, which ends the test here instead of at a
  // puzzling empty output.
  ASSERT_TRUE(info.waitForFinished(30000));
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_EQ(info.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
      << out.toStdString();
  // A4 upright.
  EXPECT_TRUE(
      out.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]"))))
      << out.toStdString();
}

// A page printer that answers as told and records what it was asked.
class StubPagePrinter : public print::PagePrinter {
 public:
  // The three outcomes of PrintPage: true for a printed page, false when the user cancels, and a
  // PrintError when printing fails.
  enum class Answer { Print, Cancel, Fail };
  Answer answer = Answer::Print;
  QWidget* parent = nullptr;
  QString documentName;
  // Set once and not reset, so it tells something about the first successful call only.
  bool painted = false;

  bool PrintPage(QWidget* dialogParent, const QString& name, const PaintPage& paint) override {
    // Recorded before the answer is looked at, so cancelled and failed calls leave their arguments
    // behind as well.
    parent = dialogParent;
    documentName = name;
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Fail) throw print::PrintError(print::kInvalidPrinterMessage);
    // A4 in points, one pixel each: 210 mm / 25.4 x 72 = 595.3 and 297 mm / 25.4 x 72 = 841.9,
    // rounded to 595 x 842.
    QImage page(595, 842, QImage::Format_RGB32);
    // Declared after the image and thus destroyed before it, as a painter must not outlive the
    // device it paints on.
    QPainter painter(&page);
    paint(painter, QRectF(0, 0, 595, 842));
    // Reached only if the callback returned without throwing.
    painted = true;
    return true;
  }
};

TEST_F(GearOverviewTest, APrinterFailureIsShownOverTheOverview) {
  StubPagePrinter stub;
  // Replaces the form made in SetUp, whose printer service was fixed when it was built. The new
  // window therefore has to be shown and waited for once more.
  form = std::make_unique<TForm1>(TForm1::Services{&dialogs, &printer, &stub});
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
  EnterRoad();
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);

  Click(PartsOf(overview).printButton);
  EXPECT_TRUE(stub.painted);
  // The print dialog belongs to the overview, from which the command was given, and not to the
  // main window.
  EXPECT_EQ(stub.parent, overview);
  EXPECT_EQ(stub.documentName, QString::fromUtf8(kOverviewTitle));

  stub.answer = StubPagePrinter::Answer::Cancel;
  Click(PartsOf(overview).printButton);
  // Cancelling is the user's choice and no error, so nothing is said.
  EXPECT_TRUE(errors.messages.isEmpty());

  stub.answer = StubPagePrinter::Answer::Fail;
  Click(PartsOf(overview).printButton);
  EXPECT_EQ(errors.messages, QStringList{"Ausgewählter Drucker ist ungültig."});
  // One message over all three clicks, and its parent is the overview, so it appears over the
  // window the user is working in.
  ASSERT_EQ(errors.parents.size(), 1);
  EXPECT_EQ(errors.parents.front(), overview);
  EXPECT_TRUE(overview->isVisible());
}

// Three ways of opening times two menu entries give six runs, each from a fresh state.
TEST_F(GearOverviewTest, TheResultTablesMenuOpensByMouseAndKeys) {
  EnterRoad();
  struct Case {
    const char* how;
    std::function<void(QWidget*)> open;
  };
  const Case cases[] = {
      {"right click",
       [this](QWidget* grid) {
         // A point 8 pixels into cell (1, 1). The event needs it twice, in the grid's coordinates
         // and in those of the screen.
         const QPoint at = form->ErgebnisGitter->CellPos(1, 1) + QPoint(8, 8);
         QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->mapToGlobal(at));
         QApplication::sendEvent(grid, &event);
       }},
      {"menu key", [](QWidget* grid) { QTest::keyClick(grid, Qt::Key_Menu); }},
      {"Shift+F10", [](QWidget* grid) { QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier); }},
  };
  for (const Case& c : cases) {
    for (const QString& choice :
         {QStringLiteral("Tabelle kopieren"), QStringLiteral("Gangübersicht…")}) {
      // Clipboard and overview are reset for each run; otherwise the effect of an earlier one
      // could pass for this one's.
      QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
      if (form->Overview()) form->Overview()->close();
      ClickCell(*form->ErgebnisGitter, 0, 0);
      QWidget* grid = form->ErgebnisGitter->Widget();
      QStringList items;
      bool shown = false;
      // Must be set before the menu opens. The call that opens it does not return until the menu
      // is closed, so the timer fires while it is up and works it from inside.
      QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        shown = true;
        for (QAction* action : menu->actions()) {
          items << action->text();
          // The & marks the key letter in the text: "Tabelle &kopieren" becomes "Tabelle
          // kopieren". remove() changes its string in place, hence the copy.
          if (QString(action->text()).remove(u'&') == choice) {
            menu->setActiveAction(action);
          }
        }
        // Return triggers the active entry and closes the menu, which lets the opening call come
        // back.
        QTest::keyClick(menu, Qt::Key_Return);
      });
      c.open(grid);
      // Stays false if no menu was up when the timer fired, so a way of opening that does nothing
      // is reported by its name.
      ASSERT_TRUE(shown) << c.how;
      EXPECT_EQ(items, (QStringList{"Tabelle &kopieren", "&Gangübersicht…"})) << c.how;
      if (choice == "Tabelle kopieren") {
        EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Zähne\t52\t39")) << c.how;
      } else {
        ASSERT_NE(form->Overview(), nullptr) << c.how;
        EXPECT_TRUE(form->Overview()->isVisible()) << c.how;
      }
    }
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

// In a small overview the chart stays whole, and the tables keep their
// columns and scroll: no column is squeezed so that its numbers are cut off.
TEST_F(GearOverviewTest, ASmallOverviewKeepsTheChartWholeAndScrollsItsTables) {
  EnterRoad();
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  overview->resize(560, 520);
  // The new size reaches the layout through queued events; until they are handled, scroll bars and
  // columns may still have their former measures.
  QCoreApplication::processEvents();
  // A maximum of 0 means there is nothing to scroll: the chart fits its area in full height.
  EXPECT_EQ(PartsOf(overview).chartArea->verticalScrollBar()->maximum(), 0);
  for (QTableWidget* table : {PartsOf(overview).sequenceTable, PartsOf(overview).summaryTable}) {
    const int last = table->columnCount() - 1;
    // A table without columns would pass the loops below without a single check.
    ASSERT_GE(last, 0);
    for (int c = 0; c <= last; ++c) {
      for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem* item = table->item(r, c);
        if (!item) continue;
        // Strictly wider than the text in the table's own font, since a cell needs some margin
        // around its number.
        EXPECT_GT(table->columnWidth(c), table->fontMetrics().horizontalAdvance(item->text()))
            << table->accessibleName().toStdString() << " row " << r << " column " << c;
      }
    }
  }
}

// Reads the window as assistive software does, through the accessibility interfaces and not
// through the widgets.
TEST_F(GearOverviewTest, TheSequenceIsATableWithHeadersForScreenReaders) {
  EnterRoad();
  GearOverview* overview = OpenByCtrlG();
  ASSERT_NE(overview, nullptr);
  QAccessibleInterface* table =
      QAccessible::queryAccessibleInterface(PartsOf(overview).sequenceTable);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(table->text(QAccessible::Name), "Schaltfolge");
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->columnCount(), 5);
  ASSERT_EQ(cells->rowCount(), 6);
  QStringList headers;
  for (int c = 0; c < 5; ++c) {
    QAccessibleInterface* cell = cells->cellAt(0, c);
    ASSERT_NE(cell, nullptr);
    // The headings are asked for from a cell in the first row, because a screen reader names the
    // column while moving from cell to cell. Exactly one heading must answer.
    const QList<QAccessibleInterface*> header = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(header.size(), 1);
    headers << header.front()->text(QAccessible::Name);
  }
  EXPECT_EQ(headers, (QStringList{"Rang", "Gang", "Entfaltung in m", "Stufe in %", "Merkmale"}));
  // Row by row: the first row is the lowest gear.
  EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name), "1");
  EXPECT_EQ(cells->cellAt(0, 1)->text(QAccessible::Name), "39 × 14");
  // The chart is told in words: its quantity and the gears' range, as the
  // summary gives them, and it follows the display mode.
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(PartsOf(overview).chartView);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->role(), QAccessible::Graphic);
  EXPECT_EQ(chart->text(QAccessible::Name), "Diagramm");
  // Summary rows 0 and 1 are the smallest and the largest gear, column 0 the main set-up. The
  // expected sentence is built from these texts, so chart and summary have to agree to the digit.
  const QString lowest = PartsOf(overview).summaryTable->item(0, 0)->text();
  const QString highest = PartsOf(overview).summaryTable->item(1, 0)->text();
  EXPECT_EQ(chart->text(QAccessible::Description),
            "Entfaltung in m auf einer logarithmischen Achse, eine Zeile je Kettenblatt. "
            "Eingabe: 6 Gänge von " +
                lowest + " bis " + highest + ". Die einzelnen Gänge stehen in der Schaltfolge.");
  // A summary cell is read with its row's label.
  QAccessibleInterface* summary =
      QAccessible::queryAccessibleInterface(PartsOf(overview).summaryTable);
  ASSERT_NE(summary, nullptr);
  ASSERT_NE(summary->tableInterface(), nullptr);
  // The number alone would not say what it measures, so the cell's accessible name puts the row
  // label before it.
  EXPECT_EQ(summary->tableInterface()->cellAt(1, 0)->text(QAccessible::Name),
            "Größter Gang: " + highest);
  Choose(*form->RadioGroup2, 0);
  // The same interface is asked again after the switch to ratio, so the description has to be made
  // from the current state.
  EXPECT_TRUE(chart->text(QAccessible::Description).startsWith("Übersetzung auf einer"))
      << chart->text(QAccessible::Description).toStdString();
  // Tab reaches the tables and every button from the keyboard.
  for (QWidget* w : std::initializer_list<QWidget*>{
           PartsOf(overview).chartView, PartsOf(overview).sequenceTable,
           PartsOf(overview).summaryTable, PartsOf(overview).compareButton,
           PartsOf(overview).saveButton, PartsOf(overview).printButton,
           PartsOf(overview).closeButton}) {
    // A test of the one bit: Qt::StrongFocus contains TabFocus and passes too, while a widget that
    // takes the focus by click alone does not.
    EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->accessibleName().toStdString();
  }
}

}  // namespace
}  // namespace zapfel::test

// The gear overview with every drivetrain: a quantity of its own (gear inches,
// gain ratio), whole set-up files compared, set-ups made and changed in the
// set-up editor, and the main window with a file it holds only part of.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <deque>
#include <functional>

#include "core/drive_presets.h"
#include "files/setup_file.h"
#include "files/zpf_writer.h"
#include "form_fixture.h"
#include "test_files.h"
#include "window/drive_editor.h"
#include "window/gear_overview.h"
#include "window/questions.h"

namespace zapfel::test {

using namespace zapfel::window;

namespace {

// Questions answered from a list ("Nein" when it runs out), each recorded.
class StubQuestions : public QuestionService {
 public:
  std::deque<bool> answers;
  QStringList asked;
  bool AskYesNo(QWidget*, const QString& question) override {
    asked << question;
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

const std::vector<std::int32_t> kTwelve = {10, 12, 14, 16, 18, 21, 24, 28, 32, 36, 42, 52};

// A preset's unit; a name the table lacks fails the test.
GearUnit Preset(std::string_view name) { return UnitPresetNamed(name).value(); }

// A 1 × 12 with a Rohloff behind it: more sprockets than the window's 9, and
// a hub.
DriveSetup TwelveWithRohloff() {
  DriveSetup setup;
  setup.name = "Reiserad";
  setup.chainrings = {32};
  setup.sprockets = kTwelve;
  setup.hub = Preset("Rohloff Speedhub 500/14");
  setup.wheel = WheelFromRadius(340);
  return setup;
}

class OverviewSetupsTest : public FormTest {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>(TForm1::Services{&dialogs, &printer, nullptr, &questions});
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
  }

  std::string Put(const std::string& name, const std::string& bytes) {
    const std::string path = folder / name;
    WriteBytes(path, bytes);
    return path;
  }
  std::string PutSetup(const std::string& name, const DriveSetup& setup) {
    const std::string path = folder / name;
    files::WriteSetupFile(path, setup);
    return path;
  }

  // The main window on a road bike's file, and the overview open.
  GearOverview* OpenOnRoadBike() {
    form->LoadFile(
        Put("Rennrad.zpf", Crlf({"Rennrad", "340", "90", "2", "52", "39", "3", "12", "13", "14"})));
    form->ShowGearOverview();
    return form->Overview();
  }

  // Runs `act` on the set-up editor as soon as it is open and modal; fails
  // when it never opens or stays open.
  void WhenEditorOpens(std::function<void(DriveEditor&)> act) {
    auto* timer = new QTimer(form->Window());
    auto acted = std::make_shared<bool>(false);
    const QDeadlineTimer deadline(10000);
    QObject::connect(timer, &QTimer::timeout, [=] {
      auto* editor = dynamic_cast<DriveEditor*>(QApplication::activeModalWidget());
      if (editor && editor->isVisible() && !*acted) {
        *acted = true;
        act(*editor);
      } else if (deadline.hasExpired()) {
        ADD_FAILURE() << (*acted ? "the editor stayed open" : "the editor never opened");
        if (editor) editor->reject();
        timer->deleteLater();
      } else if (*acted && !editor) {
        timer->deleteLater();
      }
    });
    timer->start(10);
  }

  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
  }
  static void Click(QPushButton* button) {
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static const GearOverview::Parts& P(const GearOverview* overview) {
    return overview->TestParts();
  }
  static const ChartModel& M(const GearOverview* overview) { return *P(overview).model; }
  static QString SequenceCell(const GearOverview* overview, int row, int col) {
    const QTableWidget* table = P(overview).sequenceTable;
    if (row < 0) row += table->rowCount();
    const QTableWidgetItem* item = table->item(row, col);
    return item ? item->text() : QString();
  }

  StubQuestions questions;
  TempFolder folder;
};

// 52/39 × 12–14 on a 340 mm radius: 52/12 × 680 mm / 25.4 is 116.01 inches,
// 39/14 × 680 / 25.4 is 74.58; gain ratio 340/170 × 52/12 = 8.67 and
// 2 × 39/14 = 5.57.
TEST_F(OverviewSetupsTest, TheQuantityChoiceShowsGearInchesAndGainRatioWithTheirHeaders) {
  GearOverview* overview = OpenOnRoadBike();
  ASSERT_NE(overview, nullptr);
  QComboBox* box = P(overview).quantityBox;
  ASSERT_EQ(box->count(), 6);
  // The choice takes no width the window lacks: it can still be made two
  // thirds of its first size (900 px), as on a small screen.
  EXPECT_LE(overview->minimumSizeHint().width(), 600);
  EXPECT_EQ(box->currentText(), "wie das Hauptfenster");
  EXPECT_EQ(M(overview).axisTitle, "Entfaltung in m");

  struct Case {
    const char* item;
    Quantity quantity;
    const char* lowest;
    const char* highest;
  };
  const Case cases[] = {
      {"Zoll", Quantity::GearInches, "74.6", "116.0"},
      {"Gain Ratio", Quantity::GainRatio, "5.57", "8.67"},
      {"Übersetzung", Quantity::Ratio, "2.79", "4.33"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    box->setFocus();
    box->setCurrentIndex(box->findText(QString::fromUtf8(c.item)));
    EXPECT_EQ(M(overview).quantity, c.quantity);
    EXPECT_EQ(P(overview).sequenceTable->horizontalHeaderItem(2)->text(),
              QString::fromUtf8(c.item));
    EXPECT_EQ(SequenceCell(overview, 0, 2), c.lowest);
    EXPECT_EQ(SequenceCell(overview, -1, 2), c.highest);
    EXPECT_NE(P(overview).chartView->accessibleDescription().indexOf(QString::fromUtf8(c.item)),
              -1);
    // A screen reader hears the box by its label and the quantity as its text.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), "Größe");
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QString::fromUtf8(c.item));
  }

  // Back to the main window's quantity: it follows the window's choice.
  box->setCurrentIndex(0);
  form->ChooseDisplayMode(DisplayMode::Speed);
  EXPECT_EQ(M(overview).quantity, Quantity::Speed);
  // A chosen quantity stays while the window changes its own.
  box->setCurrentIndex(box->findText(QStringLiteral("Zoll")));
  form->ChooseDisplayMode(DisplayMode::Ratio);
  EXPECT_EQ(M(overview).quantity, Quantity::GearInches);
  EXPECT_TRUE(errors.messages.isEmpty());
}

// At its first size the overview shows every value of the summary of four
// set-ups with hubs and gearboxes, the widest there are: no cell is cut and
// the table needs no scroll bar.
TEST_F(OverviewSetupsTest, AtItsFirstSizeTheSummaryOfFourHubSetupsShowsEveryValue) {
  GearOverview* overview = OpenOnRoadBike();
  ASSERT_NE(overview, nullptr);
  DriveSetup boxAndHub;  // a gearbox and a hub: the longest gear names
  boxAndHub.name = "Lastenrad";
  boxAndHub.chainrings = {34, 24};
  boxAndHub.sprockets = {11, 13, 15, 18, 21, 24, 28};
  boxAndHub.gearbox = Preset("Schlumpf Mountain Drive");
  boxAndHub.hub = Preset("Rohloff Speedhub 500/14");
  DriveSetup pinion;  // a gearbox of 18 gears
  pinion.chainrings = {32};
  pinion.sprockets = {24};
  pinion.gearbox = Preset("Pinion P1.18");
  DriveSetup singleSpeedHub = TwelveWithRohloff();  // a hub behind one sprocket
  singleSpeedHub.chainrings = {40};
  singleSpeedHub.sprockets = {16};
  dialogs.openAnswers = {PutSetup("Reiserad mit Rohloff.zpf", TwelveWithRohloff()),
                         PutSetup("Lastenrad mit Schlumpf.zpf", boxAndHub),
                         PutSetup("Pinion P1.18.zpf", pinion)};
  for (int i = 0; i < 3; ++i) Click(P(overview).compareButton);
  ASSERT_EQ(M(overview).setups.size(), 4u);

  const QTableWidget* summary = P(overview).summaryTable;
  ASSERT_EQ(summary->columnCount(), 4);
  EXPECT_EQ(summary->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(summary->verticalScrollBar()->maximum(), 0);
  for (int c = 0; c < summary->columnCount(); ++c) {
    const QRect column = summary->visualRect(summary->model()->index(0, c));
    EXPECT_GE(column.left(), 0) << c;
    EXPECT_LE(column.right(), summary->viewport()->width()) << c;
    for (int r = 0; r < summary->rowCount(); ++r) {
      const QTableWidgetItem* item = summary->item(r, c);
      if (!item || item->text().isEmpty()) continue;
      const QRect cell = summary->visualItemRect(item);
      const QRect needs = summary->fontMetrics().boundingRect(
          cell, static_cast<int>(item->textAlignment()) | Qt::TextWordWrap, item->text());
      EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(needs.adjusted(2, 0, -2, 0)))
          << "row " << r << " column " << c << ": " << item->text().toStdString();
    }
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

// "Schaltfolge" shows the sequence of the set-up selected in the list, the
// main set-up's when none is; its title, also for a screen reader, names it.
// "Kopieren" copies the sequence shown.
TEST_F(OverviewSetupsTest, TheSequenceIsTheSelectedSetupsAndItsTitleNamesIt) {
  GearOverview* overview = OpenOnRoadBike();
  ASSERT_NE(overview, nullptr);
  const auto title = [&] { return P(overview).sequenceLabel->text(); };
  const auto spoken = [&] {
    return QAccessible::queryAccessibleInterface(P(overview).sequenceTable)
        ->text(QAccessible::Name);
  };
  EXPECT_EQ(title(), "Schalt&folge");  // one set-up: nothing to tell apart

  DriveSetup hubOnly = TwelveWithRohloff();  // 40 × 16 and the hub: 14 gears
  hubOnly.chainrings = {40};
  hubOnly.sprockets = {16};
  dialogs.openAnswers = {PutSetup("Reiserad.zpf", TwelveWithRohloff()),
                         PutSetup("Stadtrad.zpf", hubOnly)};
  Click(P(overview).compareButton);
  Click(P(overview).compareButton);
  ASSERT_EQ(M(overview).setups.size(), 3u);
  QListWidget* list = P(overview).fileList;
  struct Case {
    const char* how;
    std::function<void()> choose;
    QString name;
    int rows;
    QString lowestGear;
  };
  const Case cases[] = {
      {"the one just compared", [] {}, "Stadtrad.zpf", 14, "40 × 16, Nabe 1"},
      {"Up in the list", [&] { QTest::keyClick(list, Qt::Key_Up); }, "Reiserad.zpf", 12 * 14,
       "32 × 52, Nabe 1"},
      {"none selected (Ctrl+Space)",
       [&] { QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier); }, "Rennrad.zpf", 6,
       "39 × 14"},
      {"Down in the list", [&] { QTest::keyClick(list, Qt::Key_Down); }, "Stadtrad.zpf", 14,
       "40 × 16, Nabe 1"},
  };
  list->setFocus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.choose();
    EXPECT_EQ(title(), "Schalt&folge: " + c.name);
    EXPECT_EQ(spoken(), "Schaltfolge: " + c.name);
    EXPECT_EQ(P(overview).sequenceTable->rowCount(), c.rows);
    EXPECT_EQ(SequenceCell(overview, 0, 1), c.lowestGear);
    Click(P(overview).copyButton);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("\n1\t" + c.lowestGear + "\t"))
        << QGuiApplication::clipboard()->text().left(80).toStdString();
  }
  // Alt+F still leads to it.
  QApplication::setActiveWindow(overview);
  QTest::keyClick(list, Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(P(overview).sequenceTable->hasFocus());
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(OverviewSetupsTest, ComparesWholeFilesAndSetupsMadeAndChangedInTheEditor) {
  GearOverview* overview = OpenOnRoadBike();
  ASSERT_NE(overview, nullptr);

  // A whole 1 × 12 with its hub: 12 × 14 gears, and the hub's limit warned
  // of under the chart (32/52 lies below Rohloff's 1.9).
  const std::string touring = PutSetup("Reiserad.zpf", TwelveWithRohloff());
  dialogs.openAnswers = {touring};
  Click(P(overview).compareButton);
  ASSERT_EQ(M(overview).setups.size(), 2u);
  EXPECT_EQ(M(overview).setups[1].name, "Reiserad.zpf");
  EXPECT_EQ(M(overview).setups[1].gears.size(), 12u * 14u);
  EXPECT_TRUE(M(overview).setups[1].hasHub);
  EXPECT_FALSE(P(overview).remarksLabel->isHidden());
  EXPECT_TRUE(P(overview).remarksLabel->text().startsWith("Reiserad.zpf: "));
  EXPECT_NE(P(overview).remarksLabel->text().indexOf("Rohloff-Handbuch"), -1);

  // "Antrieb…": a 1 × 12 typed into the editor, compared by its name.
  WhenEditorOpens([](DriveEditor& editor) {
    Type(editor.Widgets().name, QStringLiteral("Bergrad"));
    Type(editor.Widgets().chainrings, QStringLiteral("32"));
    Type(editor.Widgets().sprockets, QStringLiteral("10-12-14-16-18-21-24-28-32-36-42-52"));
    QTest::mouseClick(editor.Widgets().take, Qt::LeftButton);
  });
  Click(P(overview).newDriveButton);
  ASSERT_EQ(M(overview).setups.size(), 3u);
  EXPECT_EQ(M(overview).setups[2].name, "Bergrad");
  EXPECT_EQ(M(overview).setups[2].sprockets, kTwelve);
  EXPECT_EQ(P(overview).fileList->item(1)->text(), "Bergrad");
  EXPECT_EQ(P(overview).fileList->currentRow(), 1);

  // "Ändern…" on it: the change comes back in its place.
  WhenEditorOpens([](DriveEditor& editor) {
    EXPECT_EQ(editor.Widgets().name->text(), "Bergrad");
    Type(editor.Widgets().chainrings, QStringLiteral("34"));
    QTest::mouseClick(editor.Widgets().take, Qt::LeftButton);
  });
  Click(P(overview).changeDriveButton);
  ASSERT_EQ(M(overview).setups.size(), 3u);
  EXPECT_EQ(M(overview).setups[2].chainrings, std::vector<std::int32_t>{34});

  // Changed, the file's set-up is no longer the file's: it says so, and its
  // file stays as it was.
  const std::string bytes = ReadBytes(touring);
  P(overview).fileList->setCurrentRow(0);
  WhenEditorOpens([](DriveEditor& editor) {
    Type(editor.Widgets().chainrings, QStringLiteral("40"));
    QTest::mouseClick(editor.Widgets().take, Qt::LeftButton);
  });
  Click(P(overview).changeDriveButton);
  EXPECT_EQ(M(overview).setups[1].name, "Reiserad.zpf (geändert)");
  EXPECT_NE(P(overview).fileList->item(0)->toolTip().indexOf("nicht gespeichert"), -1);
  EXPECT_EQ(ReadBytes(touring), bytes);

  // "Abbrechen" changes nothing.
  WhenEditorOpens([](DriveEditor& editor) {
    Type(editor.Widgets().chainrings, QStringLiteral("20"));
    QTest::mouseClick(editor.Widgets().cancel, Qt::LeftButton);
  });
  Click(P(overview).changeDriveButton);
  EXPECT_EQ(M(overview).setups[1].chainrings, std::vector<std::int32_t>{40});

  // A third fills the comparison: then neither way to add one is offered.
  dialogs.openAnswers = {touring};
  Click(P(overview).compareButton);
  EXPECT_FALSE(P(overview).compareButton->isEnabled());
  EXPECT_FALSE(P(overview).newDriveButton->isEnabled());
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(OverviewSetupsTest, AMalformedExtensionIsNamedByItsLineAndAddsNothing) {
  GearOverview* overview = OpenOnRoadBike();
  ASSERT_NE(overview, nullptr);
  const std::string bad =
      Put("Kaputt.zpf",
          Crlf({"Kaputt", "340", "90", "1", "40", "1", "16", "[Zapfel-Antrieb]", "Kurbel=lang"}));
  dialogs.openAnswers = {bad};
  Click(P(overview).compareButton);
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages[0].startsWith("Zeile 9")) << errors.messages[0].toStdString();
  EXPECT_EQ(errors.parents[0], overview);
  EXPECT_EQ(M(overview).setups.size(), 1u);
  EXPECT_EQ(P(overview).fileList->count(), 0);
}

// The main window loads what its grids hold; the overview shows the whole
// file; a save over it asks before it drops the rest, and "Nein" leaves the
// file's bytes alone.
TEST_F(OverviewSetupsTest, AFileTheWindowHoldsOnlyPartOfIsShownWholeAndNeverShortenedUnasked) {
  const DriveSetup whole = TwelveWithRohloff();
  const std::string path = PutSetup("Reiserad.zpf", whole);
  const std::string bytes = ReadBytes(path);
  dialogs.openAnswers = {path};
  QTest::mouseClick(form->BitBtn3->Button(), Qt::LeftButton);

  // The window: the first 9 sprockets, its texts as for any file.
  EXPECT_EQ(Data().SprocketCount, 9);
  EXPECT_EQ(Data().Sprockets[8], 32);
  EXPECT_EQ(form->Caption(), "Das Zapfelprogramm - Reiserad.zpf");
  // The overview: opened, the window's part first, the whole file beside it.
  GearOverview* overview = form->Overview();
  ASSERT_NE(overview, nullptr);
  EXPECT_TRUE(overview->isVisible());
  ASSERT_EQ(M(overview).setups.size(), 2u);
  EXPECT_EQ(M(overview).setups[0].sprockets.size(), 9u);
  EXPECT_EQ(M(overview).setups[1].sprockets, kTwelve);
  EXPECT_TRUE(M(overview).setups[1].hasHub);
  EXPECT_EQ(M(overview).setups[0].name, "Reiserad.zpf");
  EXPECT_EQ(M(overview).setups[1].name, "Reiserad.zpf (ganze Datei)");
  EXPECT_EQ(M(overview).setups[1].note,
            "Das Hauptfenster zeigt nur einen Teil dieser Datei; ihm fehlen 12 Zapfel, Nabe "
            "Rohloff Speedhub 500/14.");
  EXPECT_NE(P(overview).remarksLabel->text().indexOf("ihm fehlen 12 Zapfel"), -1);
  // Loading it again puts it in place of itself.
  dialogs.openAnswers = {path};
  QTest::mouseClick(form->BitBtn3->Button(), Qt::LeftButton);
  EXPECT_EQ(M(overview).setups.size(), 2u);

  // A chainring edited, then saved over the file: the question, "Nein".
  TypeIntoCell(*form->StringGrid3, 0, 0, "34");
  ClickCell(*form->StringGrid2, 0, 0);
  dialogs.saveAnswers = {path};
  questions.answers = {false};
  QTest::mouseClick(form->BitBtn4->Button(), Qt::LeftButton);
  ASSERT_EQ(questions.asked.size(), 1);
  EXPECT_NE(questions.asked[0].indexOf("Reiserad.zpf enthält mehr"), -1);
  EXPECT_NE(questions.asked[0].indexOf("12 Zapfel, Nabe Rohloff Speedhub 500/14"), -1);
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(files::LoadSetup(path).setup, whole);

  // Saved elsewhere, no question; "Ja" over the file writes what the window
  // writes anywhere.
  const std::string elsewhere = folder / "Teil.zpf";
  dialogs.saveAnswers = {elsewhere, path};
  questions.answers = {true};
  QTest::mouseClick(form->BitBtn4->Button(), Qt::LeftButton);
  EXPECT_EQ(questions.asked.size(), 1);
  QTest::mouseClick(form->BitBtn4->Button(), Qt::LeftButton);
  EXPECT_EQ(questions.asked.size(), 2);
  EXPECT_EQ(ReadBytes(path), ReadBytes(elsewhere));
  EXPECT_EQ(Data().Chainrings[0], 34);
  // Now it holds what the window shows: no more questions.
  dialogs.saveAnswers = {path};
  QTest::mouseClick(form->BitBtn4->Button(), Qt::LeftButton);
  EXPECT_EQ(questions.asked.size(), 2);
  EXPECT_TRUE(errors.messages.isEmpty());
}

}  // namespace

}  // namespace zapfel::test

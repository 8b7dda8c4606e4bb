// The load and save commands driven through the window with real files: the
// order of the load with the handlers it sets off, what a failure at each step
// leaves behind, the path label and the title, and files of every shape.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>

#include "form_fixture.h"
#include "test_files.h"

namespace zapfel::test {

using namespace zapfel::controls;
using namespace zapfel::window;

namespace {

using Cells = std::vector<std::string>;

std::string Contents(const std::string& path) { return test::ReadBytes(path); }

// The stream is opened in binary mode so that CR, LF and Ctrl-Z bytes reach the disk exactly as a
// case spells them. The function returns void because ASSERT_TRUE leaves it with a plain return,
// which also means that a failed write ends this helper and not the test that called it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// Turns path bytes back into text with the platform's file name encoding, the reverse of the
// encodeName in PathOf, so that a path can be measured and compared as the label shows it.
QString Decoded(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

using test::AsOrdinaryUser;

// The fixture adds a temporary folder and the two file commands to FormTest. Load, Save and New
// work through real button clicks, while the dialogs are replaced by queued answers and error
// messages are collected in `errors.messages`. That list keeps growing until a test clears it, so
// loops over several cases clear it between rounds.
class FileCommandsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    ASSERT_TRUE(folder.isValid());
  }

  // Only builds the path and creates nothing, so it also serves for files that must be missing and
  // for targets of a save.
  std::string PathOf(const QString& name) const {
    return QFile::encodeName(folder.filePath(name)).toStdString();
  }
  // Writes a file into the test folder and answers its path.
  std::string Put(const QString& name, const std::string& bytes) {
    const std::string path = PathOf(name);
    WriteFile(path, bytes);
    return path;
  }

  // The commands as the user gives them: a click on the button, the dialog
  // answering `path` (nothing: cancelled).
  void Load(const std::optional<std::string>& path) {
    // The answer has to be queued before the click: the click runs the whole command, dialog
    // included, before it returns, and the tests look at the window straight afterwards.
    dialogs.openAnswers.push_back(path);
    QTest::mouseClick(form->BitBtn3->Button(), Qt::LeftButton);
  }
  void Save(const std::optional<std::string>& path) {
    dialogs.saveAnswers.push_back(path);
    QTest::mouseClick(form->BitBtn4->Button(), Qt::LeftButton);
  }
  void New() { QTest::mouseClick(form->BitBtn7->Button(), Qt::LeftButton); }

  QString Title() const { return form->Caption(); }
  QString PathLabel() const { return form->StaticText3->Caption(); }

  // Chainrings lie along the columns of row 0, sprockets down the rows of column 0. Both helpers
  // return the blank cells too, so an expected list needs its full 4 or 9 entries and a value left
  // over from an earlier load shows up.
  Cells Chainrings() const {
    Cells cells;
    for (int c = 0; c < 4; ++c) cells.push_back(form->StringGrid3->Cell(c, 0));
    return cells;
  }
  Cells Sprockets() const {
    Cells cells;
    for (int r = 0; r < 9; ++r) cells.push_back(form->StringGrid2->Cell(0, r));
    return cells;
  }
  bool ResultGridEmpty() const {
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 9; ++r) {
        if (!form->ErgebnisGitter->Cell(c, r).empty()) return false;
      }
    }
    return true;
  }

  // Everything the window shows of a data set, and the data set itself, one
  // entry per value so that a difference names what differs.
  Cells WindowState() {
    // The file name, the title and the path label are left out on purpose of the comparison: a
    // failed command changes the name while the rest stays, so the tests check those three on
    // their own. The values are copied into strings, so a state taken earlier is not altered by
    // later commands.
    const GearDataSet& d = Data();
    Cells state = {"Edit1=" + form->Edit1->Text(),
                   "Edit2=" + form->Edit2->Text(),
                   "SpinEdit1=" + form->SpinEdit1->Text(),
                   "ComboBox1=" + form->ComboBox1->Text(),
                   "RadioGroup1=" + std::to_string(form->RadioGroup1->ItemIndex()),
                   "RadioGroup2=" + std::to_string(form->RadioGroup2->ItemIndex()),
                   "Description=" + d.Description,
                   "WheelRadius=" + std::to_string(d.WheelRadius),
                   "WheelCircumference=" + std::to_string(d.WheelCircumference),
                   "Cadence=" + std::to_string(d.Cadence),
                   "ChainringCount=" + std::to_string(d.ChainringCount),
                   "SprocketCount=" + std::to_string(d.SprocketCount)};
    // The clamp keeps the index inside the 4 chainrings (and below, the 9 sprockets) even if a
    // count were out of range. Entries past the count are not listed, as they are not part of the
    // data set.
    for (int i = 0; i < std::clamp(d.ChainringCount, 0, 4); ++i) {
      state.push_back("Chainrings" + std::to_string(i) + "=" + std::to_string(d.Chainrings[i]));
    }
    for (int i = 0; i < std::clamp(d.SprocketCount, 0, 9); ++i) {
      state.push_back("Sprockets" + std::to_string(i) + "=" + std::to_string(d.Sprockets[i]));
    }
    struct Grid {
      const char* name;
      controls::StringGrid* grid;
      int cols, rows;
    };
    // Column and row counts are written out here, so a grid that changes its size needs its entry
    // changed too, or the new cells go uncompared.
    for (const Grid& g : {Grid{"StringGrid3", form->StringGrid3, 4, 1},
                          Grid{"StringGrid2", form->StringGrid2, 1, 9},
                          Grid{"StringGrid4", form->StringGrid4, 1, 8},
                          Grid{"StringGrid5", form->StringGrid5, 3, 1},
                          Grid{"StringGrid7", form->StringGrid7, 1, 1},
                          Grid{"ErgebnisGitter", form->ErgebnisGitter, 4, 9}}) {
      for (int c = 0; c < g.cols; ++c) {
        for (int r = 0; r < g.rows; ++r) {
          state.push_back(std::string(g.name) + "(" + std::to_string(c) + "," + std::to_string(r) +
                          ")=" + g.grid->Cell(c, r));
        }
      }
    }
    return state;
  }

  // The label shows the path itself when it fits 281 pixels in the window's
  // font; otherwise the first of its shortened forms that fits: leading
  // folders give way to "/.../" one by one, then ".../" and the name, then
  // the name alone (also when even that is too wide).
  void ExpectLabelShows(const std::string& path) {
    // Text widths depend on the fonts of the machine, so the expected label is worked out with the
    // window's own font instead of being written down as a fixed text.
    const QFontMetrics metrics(form->Window()->font());
    const QString full = Decoded(path);
    const QStringList parts = full.split(QLatin1Char('/'));
    // The candidates run from longest to shortest. For "/a/b/t.zpf" the parts are "", "a", "b" and
    // "t.zpf", which gives "/a/b/t.zpf", "/.../b/t.zpf", "/.../t.zpf", ".../t.zpf" and "t.zpf".
    QStringList candidates = {full};
    // parts[0] is the empty text before the leading "/".
    for (int first = 2; first < parts.size() - 1; ++first) {
      candidates << QStringLiteral("/.../") + parts.mid(first).join(QLatin1Char('/'));
    }
    candidates << QStringLiteral("/.../") + parts.last() << QStringLiteral(".../") + parts.last()
               << parts.last();
    // This start value stands when no candidate fits, the case of a name that is itself too wide.
    QString expected = parts.last();
    for (const QString& candidate : candidates) {
      if (metrics.horizontalAdvance(candidate) <= 281) {
        expected = candidate;
        break;
      }
    }
    EXPECT_EQ(PathLabel(), expected);
  }

  // Types a data set into the window as a user does.
  void TypeDataSet(const QString& description, const QString& wheel, const QString& cadence,
                   const std::vector<QString>& chainrings, const std::vector<QString>& sprockets) {
    // The wheel text is taken in whatever mode RadioGroup1 is in, so a test that means a
    // circumference has to choose that mode before calling this. Cells beyond the given lists are
    // not touched and keep what they held.
    TypeInto(form->Edit1->LineEdit(), description);
    TypeInto(form->Edit2->LineEdit(), wheel);
    TypeInto(form->SpinEdit1->LineEdit(), cadence);
    for (int c = 0; c < int(chainrings.size()); ++c)
      TypeIntoCell(*form->StringGrid3, c, 0, chainrings[c]);
    for (int r = 0; r < int(sprockets.size()); ++r)
      TypeIntoCell(*form->StringGrid2, 0, r, sprockets[r]);
    ClickCell(*form->StringGrid3, 0, 0);  // recomputes with everything typed
  }

  // The folder and what is in it are deleted when the fixture is destroyed, so each test starts
  // with an empty one and may reuse file names.
  QTemporaryDir folder;
};

// ------------------------------------------------------------------ dialogs

TEST_F(FileCommandsTest, CancelledDialogsChangeNothing) {
  const std::string tour = Put("tour.zpf", kWinterrad);
  Load(tour);
  ASSERT_TRUE(errors.messages.isEmpty());
  const Cells before = WindowState();
  const QString title = Title();
  const QString label = PathLabel();

  Load(std::nullopt);
  // The count is 2 because a cancelled dialog was still shown: one for the first load, one for
  // this.
  EXPECT_EQ(dialogs.opened, 2);
  EXPECT_EQ(WindowState(), before);
  EXPECT_EQ(Data().FileName, tour);
  EXPECT_EQ(Title(), title);
  EXPECT_EQ(PathLabel(), label);

  // A cancelled save keeps only what reading the input did: the chainring
  // that breaks the order is gone from its cell, nothing else changed.
  form->StringGrid3->SetCell(3, 0, "60");
  // The chainrings now read 48, 38, 28, 60, and 60 breaks the falling order. Reading the input
  // comes before the dialog, so the cell is already blanked when the user cancels.
  Save(std::nullopt);
  EXPECT_EQ(dialogs.saved, 1);
  EXPECT_EQ(form->StringGrid3->Cell(3, 0), "");
  EXPECT_EQ(WindowState(), before);
  EXPECT_EQ(Data().FileName, tour);
  EXPECT_EQ(Title(), title);
  EXPECT_EQ(PathLabel(), label);
  EXPECT_EQ(Contents(tour), kWinterrad);
  EXPECT_TRUE(errors.messages.isEmpty());
}

// The save reads the input first and asks for a name only if there is at least one chainring and
// one sprocket and the computation succeeds. The first two cases end without a message, the third
// reports the division of 52 by 0.
TEST_F(FileCommandsTest, SaveOfIncompleteInputShowsNoDialog) {
  struct Case {
    const char* what;
    Cells chainrings;
    Cells sprockets;
    QStringList messages;
  };
  const Case cases[] = {
      {"no sprocket", {"52", "42", "", ""}, {""}, {}},
      {"no chainring", {"", "", "", ""}, {"12", "14"}, {}},
      {"a step dividing by zero", {"52", "0", "", ""}, {"12"}, {"Fließkommadivision durch Null."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.messages.clear();
    // The form is shared by the cases, so each one writes all 4 chainring and 9 sprocket cells and
    // leaves nothing of the case before.
    for (int i = 0; i < 4; ++i) form->StringGrid3->SetCell(i, 0, c.chainrings[i]);
    for (int r = 0; r < 9; ++r)
      form->StringGrid2->SetCell(0, r, r < int(c.sprockets.size()) ? c.sprockets[r] : "");
    // An answer is queued although no dialog is expected: if one did appear, it would be counted
    // and the file written, and the checks below would fail.
    Save(PathOf("nie.zpf"));
    EXPECT_EQ(dialogs.saved, 0);
    EXPECT_EQ(errors.messages, c.messages);
    EXPECT_FALSE(QFile::exists(folder.filePath("nie.zpf")));
    EXPECT_EQ(Data().FileName, "");
    EXPECT_EQ(Title(), "Das Zapfelprogramm");
  }
}

// ------------------------------------------------------- title and label

TEST_F(FileCommandsTest, TitleLabelAndProposedNameFollowLoadAndSave) {
  // The title prefix tells which command ran last: "Das Zapfelprogramm - " after a load, "Zapfel -
  // " after a save. The steps below build on each other, since each successful command sets the
  // name that the next save proposes.
  const std::string tour = Put("tour.zpf", kWinterrad);
  Load(tour);
  EXPECT_EQ(Title(), "Das Zapfelprogramm - tour.zpf");
  ExpectLabelShows(tour);
  EXPECT_EQ(Data().FileName, tour);

  // Saving proposes the loaded file; the same data set gives the same bytes.
  // The save recomputes nothing: a text put into the result grid stays.
  form->ErgebnisGitter->SetCell(0, 0, "marker");
  // The copy is compared with the original bytes, so it also proves that reading and writing this
  // file are exact opposites.
  const std::string copy = PathOf("kopie.zpf");
  Save(copy);
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "marker");
  ASSERT_EQ(dialogs.proposedSaveNames, Cells{tour});
  EXPECT_EQ(Title(), "Zapfel - kopie.zpf");
  ExpectLabelShows(copy);
  EXPECT_EQ(Data().FileName, copy);
  EXPECT_EQ(Contents(copy), kWinterrad);

  // Saved over the loaded file: the other prefix, the same name.
  Save(tour);
  EXPECT_EQ(dialogs.proposedSaveNames.back(), copy);
  EXPECT_EQ(Title(), "Zapfel - tour.zpf");
  EXPECT_EQ(Contents(tour), kWinterrad);

  // "Neu" forgets the file: the next save proposes no name.
  New();
  EXPECT_EQ(Title(), "Das Zapfelprogramm");
  EXPECT_EQ(PathLabel(), "(keine)");
  // A save reaches its dialog only with complete input, so a small data set is typed first;
  // without it no name would be proposed at all.
  TypeDataSet("", "335", "90", {"52"}, {"12"});
  Save(std::nullopt);
  EXPECT_EQ(dialogs.proposedSaveNames.back(), "");
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(FileCommandsTest, LongPathLosesLeadingFoldersInTheLabel) {
  QString sub;
  // Twelve nested folders of some 26 characters each make the path more than 300 characters long.
  for (int i = 1; i <= 12; ++i) sub += QStringLiteral("Ordner-mit-langem-Namen-%1/").arg(i);
  ASSERT_TRUE(QDir(folder.path()).mkpath(sub));
  const std::string path = Put(sub + "tour.zpf", kWinterrad);
  const QFontMetrics metrics(form->Window()->font());
  // Guards the test itself: with a font so narrow that the whole path fitted, nothing would be
  // shortened and the checks below would prove nothing.
  ASSERT_GT(metrics.horizontalAdvance(Decoded(path)), 281);

  Load(path);
  ASSERT_TRUE(errors.messages.isEmpty());
  ExpectLabelShows(path);
  const QString label = PathLabel();
  EXPECT_TRUE(label.startsWith("/.../") || label.startsWith(".../")) << label.toStdString();
  // The folder next to the file must survive, which shows that folders are dropped from the front,
  // and one at a time, only as far as the width demands.
  EXPECT_TRUE(label.endsWith("/Ordner-mit-langem-Namen-12/tour.zpf")) << label.toStdString();
  EXPECT_LE(metrics.horizontalAdvance(label), 281);
  EXPECT_EQ(Title(), "Das Zapfelprogramm - tour.zpf");

  // A name alone too wide for the label is shown whole.
  const QString wide = QString(60, QLatin1Char('W')) + ".zpf";
  // Each shortened form contains the name, so once the name alone is too wide none of them fits
  // and the label falls back to the bare name. The title has no such limit and shows it whole as
  // well.
  const std::string widePath = Put(wide, kWinterrad);
  Save(widePath);
  EXPECT_EQ(PathLabel(), wide);
  EXPECT_EQ(Title(), "Zapfel - " + wide);
}

// ------------------------------------------------- the load and its chain

// Every case stops at a malformed chainring count, after the wheel size and
// the cadence are in place, so that what their handlers did is still to see:
// the recomputation they run clears the step cell, and Edit2Change shows
// "(---)" in the tyre list. Text markers are put in both before the load.
TEST_F(FileCommandsTest, WheelAndCadenceHandlersRunOnlyWhenTheShownTextChanges) {
  // `radius` and `cadence` are lines of the file; the other fields are what must be seen
  // afterwards. `edit2Change` says whether the tyre list marker was replaced, `recomputed` whether
  // the step cell marker was cleared.
  struct Case {
    std::string radius, cadence;
    std::string edit2;
    std::int32_t circumference;
    std::string spin;
    std::int32_t cadenceAfter;
    bool edit2Change, recomputed;
  };
  // The reset has put 335 and 90 in place, so the first two rows change no text and run no
  // handler: "+335 mm" reads as 335 and $5A is 90. The cadence is held to 30..200, so 250 becomes
  // 200 and 20 becomes 30. The circumference is the rounded product, for example 335 * 6.2831852 =
  // 2104.87, shown as 2105.
  const Case cases[] = {
      {"335", "90", "335", 2105, "90", 90, false, false},
      {"  +335 mm", "$5A", "335", 2105, "90", 90, false, false},
      {"340", "90", "340", 2136, "90", 90, true, true},
      {"335", "250", "335", 2105, "200", 200, false, true},
      {"335", "20", "335", 2105, "30", 30, false, true},
      {"335", "-90", "335", 2105, "30", 30, false, true},
      {"335", "2147483647", "335", 2105, "200", 200, false, true},
      {"335", "200", "335", 2105, "200", 200, false, true},
      {"-335", "0", "-335", -2105, "30", 30, true, true},
      // The largest radii whose circumference fits: 341782643 * 6.2831852 is
      // 2147483644.114... (worked out in exact rational arithmetic).
      {"341782643", "90", "341782643", 2147483644, "90", 90, true, true},
      {"-341782643", "90", "-341782643", -2147483644, "90", 90, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius + " / " + c.cadence);
    // Returns the window to 335 and 90 before the markers go in. Otherwise the reset inside the
    // load would change the 340 of an earlier case back to 335, and that change would overwrite
    // the markers before the file's own values are reached.
    New();
    errors.messages.clear();
    form->ComboBox1->SetText("marker");
    form->StringGrid4->SetCell(0, 0, "marker");
    // "zwei" stands where the chainring count belongs and stops the load there, before the final
    // recomputation could clear the step cell in every case.
    Load(Put("rad.zpf", Crlf({"Rad", c.radius, c.cadence, "zwei", "52"})));
    EXPECT_EQ(errors.messages, QStringList{"Ungültige numerische Eingabe."});
    EXPECT_EQ(form->Edit2->Text(), c.edit2);
    // The stored radius must be the number shown, not the text of the file, which may carry
    // blanks, a sign or a unit.
    EXPECT_EQ(Data().WheelRadius, std::stoi(c.edit2));
    EXPECT_EQ(Data().WheelCircumference, c.circumference);
    EXPECT_EQ(form->SpinEdit1->Text(), c.spin);
    EXPECT_EQ(Data().Cadence, c.cadenceAfter);
    EXPECT_EQ(form->ComboBox1->Text(), c.edit2Change ? "(---)" : "marker");
    EXPECT_EQ(form->StringGrid4->Cell(0, 0), c.recomputed ? "" : "marker");
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
  }
}

TEST_F(FileCommandsTest, LoadResetsTheWindowFirst) {
  // A window far from the defaults: circumference mode, speed shown, a tyre
  // picked, a third chainring and a cadence of 120.
  TypeDataSet("Vorher", "335", "120", {"52", "42", "30"}, {"12", "14", "16"});
  Choose(*form->RadioGroup1, 1);
  Choose(*form->RadioGroup2, 2);
  PickTire(8);  // 23-622: circumference 2099
  ASSERT_EQ(form->Edit2->Text(), "2099");

  // One chainring and two sprockets are fewer than were typed before, so what is left of the old
  // 42, 30 and 16 would be seen in the cells checked below.
  Load(Put("kurz.zpf", Crlf({"Kurz", "335", "90", "1", "44", "2", "11", "13"})));
  EXPECT_TRUE(errors.messages.isEmpty());
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(form->RadioGroup2->ItemIndex(), 1);
  EXPECT_EQ(form->Edit1->Text(), "Kurz");
  EXPECT_EQ(form->Edit2->Text(), "335");
  EXPECT_EQ(Data().WheelCircumference, 2105);
  EXPECT_EQ(form->SpinEdit1->Text(), "90");
  EXPECT_EQ(Data().Cadence, 90);
  EXPECT_EQ(Chainrings(), (Cells{"44", "", "", ""}));
  EXPECT_EQ(Sprockets(), (Cells{"11", "13", "", "", "", "", "", "", ""}));
  EXPECT_EQ(form->StringGrid5->Cell(0, 0), "");
  // 44 / 11 = 4, times the circumference of 2.105 m gives 8.42; the next row is 44 / 13 * 2.105 =
  // 7.12. The cells beyond the single chainring and the two sprockets stay blank.
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "    8.42");
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 1), "    7.12");
  EXPECT_EQ(form->ErgebnisGitter->Cell(1, 0), "");
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 2), "");
  EXPECT_TRUE(Data().ShowDevelopment);
}

// The reset at the start of a load may meet a tooth list that fails to
// compute (the wheel size changes back to 335 while 52, 0 stand in the
// grid): its error is shown once and the load goes on to the end.
TEST_F(FileCommandsTest, ErrorInsideTheResetDoesNotStopTheLoad) {
  // The wheel size is typed while the tooth cells are still empty, and the cells are then set
  // directly. The other way round, typing 340 would already compute with 52 and 0 and add an error
  // of its own, and the test could not count on exactly one.
  TypeInto(form->Edit2->LineEdit(), "340");
  form->StringGrid3->SetCell(0, 0, "52");
  form->StringGrid3->SetCell(1, 0, "0");
  form->StringGrid2->SetCell(0, 0, "12");
  const std::string path = Put("tour.zpf", kWinterrad);
  Load(path);
  EXPECT_EQ(errors.messages, QStringList{"Fließkommadivision durch Null."});
  EXPECT_EQ(Title(), "Das Zapfelprogramm - tour.zpf");
  EXPECT_EQ(Data().FileName, path);
  EXPECT_EQ(Chainrings(), (Cells{"48", "38", "28", ""}));
  // 48 / 12 * 2.105 = 8.42, computed from the loaded file, so the failed computation in the reset
  // has left nothing behind.
  EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "    8.42");
}

// ------------------------------------------------------- files of all shapes

TEST_F(FileCommandsTest, FilesOfEveryShapeLoad) {
  // The bytes are in the files' single-byte encoding, not UTF-8. The literal is split after the
  // second \xFC because the "b" that follows is a hex digit and would be taken into the escape.
  const std::string longText =
      "Ein Rad f\xFCr lange Touren mit einer Beschreibung, die weit \xFC"
      "ber achtzig Zeichen hinausgeht \x96 und trotzdem ganz bleibt.";
  ASSERT_GT(longText.size(), 80u);
  // A line feed alone does not end a line, so this whole text, line feeds included, is the
  // description. The numbers then read as 0, and the cadence of 0 is raised to 30.
  const std::string lfOnly = "Winterrad\n335\n90\n1\n48\n1\n12\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::string description;
    std::string edit2;
    std::string spin;
    Cells chainrings;
    Cells sprockets;
    std::int32_t chainringCount, sprocketCount;
  };
  const Cells none4(4, "");
  const Cells none9(9, "");
  const Cells winterSprockets = {"12", "14", "16", "18", "21", "24", "28", "", ""};
  // Some rows worked out: $14F is 1 * 256 + 4 * 16 + 15 = 335. In the row with 6 chainrings, 28
  // and 20 are read but dropped, so that the next line, 11, is rightly the sprocket count; of
  // those 11 sprockets the last two, 20 and 21, are dropped. With the huge count, 52, 42, 1 and 12
  // all become chainrings; the 12 breaks the falling order and goes, and no line remains for the
  // sprockets.
  const Case cases[] = {
      {"CR LF",
       kWinterrad,
       "Winterrad",
       "335",
       "90",
       {"48", "38", "28", ""},
       winterSprockets,
       3,
       7},
      {"CR only",
       "Winterrad\r335\r90\r3\r48\r38\r28\r7\r12\r14\r16\r18\r21\r24\r28\r",
       "Winterrad",
       "335",
       "90",
       {"48", "38", "28", ""},
       winterSprockets,
       3,
       7},
      {"LF only: one description line, every number 0", lfOnly, lfOnly, "0", "30", none4, none9, 0,
       0},
      {"Ctrl-Z in the middle",
       Crlf({"Winterrad", "340", "95"}) + "\x1a" + Crlf({"3", "48", "1", "12"}), "Winterrad", "340",
       "95", none4, none9, 0, 0},
      {"Ctrl-Z in the description", "Winter\x1arad\r\n340\r\n", "Winter", "0", "30", none4, none9,
       0, 0},
      {"Ctrl-Z after the last line",
       kWinterrad + "\x1a",
       "Winterrad",
       "335",
       "90",
       {"48", "38", "28", ""},
       winterSprockets,
       3,
       7},
      {"a description of more than 80 characters", Crlf({longText, "335", "90", "0", "0"}),
       longText, "335", "90", none4, none9, 0, 0},
      {"blanks around the description", Crlf({"  Rad  ", "335", "90"}), "  Rad  ", "335", "90",
       none4, none9, 0, 0},
      {"the order of 52, 42, 44 is broken by the 44",
       Crlf({"", "335", "90", "3", "52", "42", "44", "1", "12"}),
       "",
       "335",
       "90",
       {"52", "42", "", ""},
       {"12", "", "", "", "", "", "", "", ""},
       2,
       1},
      {"numbers with blanks, signs, hex digits, blank lines and words after them",
       "Rad\r\n  $14F mm\r\n\r\n  +95 U/min\r\n\t2 Bl\xE4tter\r\n52\r\n39 \r\n 1\r\n12 "
       "Z\xE4hne\r\n",
       "Rad",
       "335",
       "95",
       {"52", "39", "", ""},
       {"12", "", "", "", "", "", "", "", ""},
       2,
       1},
      {"more than 4 chainrings and 9 sprockets: read and dropped",
       Crlf({"Viel", "335", "90", "6",  "60", "52", "44", "36", "28", "20", "11", "11",
             "12",   "13",  "14", "15", "16", "17", "18", "19", "20", "21", "9",  "9"}),
       "Viel",
       "335",
       "90",
       {"60", "52", "44", "36"},
       {"11", "12", "13", "14", "15", "16", "17", "18", "19"},
       4,
       9},
      {"negative counts read no entries",
       Crlf({"", "335", "90", "-1", "1", "12", "13"}),
       "",
       "335",
       "90",
       none4,
       {"12", "", "", "", "", "", "", "", ""},
       0,
       1},
      {"lines after the last sprocket are ignored",
       Crlf({"", "335", "90", "1", "52", "1", "12", "x", "y"}),
       "",
       "335",
       "90",
       {"52", "", "", ""},
       {"12", "", "", "", "", "", "", "", ""},
       1,
       1},
      {"a short file", Crlf({"Kurz", "335"}), "Kurz", "335", "30", none4, none9, 0, 0},
      {"an empty file", "", "", "0", "30", none4, none9, 0, 0},
      // The grid's cells are read even past the end of the text, as 0; the
      // recomputation keeps the first of them as a chainring of 0 teeth.
      {"a huge count with nothing after it",
       Crlf({"", "335", "90", "2147483647"}),
       "",
       "335",
       "90",
       {"0", "", "", ""},
       none9,
       1,
       0},
      {"a huge count takes every line after it",
       Crlf({"", "335", "90", "2147483647", "52", "42", "1", "12"}),
       "",
       "335",
       "90",
       {"52", "42", "1", ""},
       none9,
       3,
       0},
      {"a huge sprocket count",
       Crlf({"", "335", "90", "1", "52", "2147483647", "12", "13"}),
       "",
       "335",
       "90",
       {"52", "", "", ""},
       {"12", "13", "", "", "", "", "", "", ""},
       1,
       2},
  };
  // The window is not cleared between the cases, so each also checks that the load removes the
  // values of the one before. The order of the rows matters for that: blank lists follow filled
  // ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.messages.clear();
    Load(Put("form.zpf", c.bytes));
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" ").toStdString();
    EXPECT_EQ(Data().Description, c.description);
    EXPECT_EQ(form->Edit1->Text(), c.description);
    EXPECT_EQ(form->Edit2->Text(), c.edit2);
    EXPECT_EQ(form->SpinEdit1->Text(), c.spin);
    EXPECT_EQ(std::to_string(Data().Cadence), c.spin);
    EXPECT_EQ(Chainrings(), c.chainrings);
    EXPECT_EQ(Sprockets(), c.sprockets);
    // The counts are those of the teeth kept, not the numbers in the file: 6 chainrings in the
    // file give 4, and 3 with one out of order give 2.
    EXPECT_EQ(Data().ChainringCount, c.chainringCount);
    EXPECT_EQ(Data().SprocketCount, c.sprocketCount);
    EXPECT_EQ(Title(), "Das Zapfelprogramm - form.zpf");
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 1);
  }
}

// A junk file of 10 MB without a line break is one long description with
// every number 0. The load takes over the first 32767 characters of a
// description: the field lays out its whole text at every repaint, and
// megabytes of it would leave the window unusable for seconds each time.
TEST_F(FileCommandsTest, OverlongDescriptionIsCutAndTheRestStillRead) {
  constexpr std::size_t kKept = 32767;
  std::string junk(10 * 1024 * 1024, ' ');
  // Running through the alphabet makes the position visible in the text, so a description cut or
  // continued at the wrong place differs from the expected one.
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>('A' + i % 26);
  Load(Put("gross.zpf", junk));
  EXPECT_TRUE(errors.messages.isEmpty());
  EXPECT_EQ(form->Edit1->Text(), junk.substr(0, kKept));
  EXPECT_EQ(Data().Description, junk.substr(0, kKept));
  EXPECT_EQ(form->Edit2->Text(), "0");
  EXPECT_EQ(form->SpinEdit1->Text(), "30");
  EXPECT_EQ(Chainrings(), Cells(4, ""));
  EXPECT_EQ(Title(), "Das Zapfelprogramm - gross.zpf");

  // The fields after a long first line are read as ever; a description of
  // the greatest length is kept whole.
  for (const std::size_t length : {kKept + 1, std::size_t{100000}, kKept}) {
    SCOPED_TRACE(length);
    // The 340 on the next line shows that the cut part of the first line is skipped; if reading
    // went on right after the cut, the leftover letters would be taken for the wheel size.
    Load(Put("lang.zpf", Crlf({junk.substr(0, length), "340", "95", "1", "48", "1", "12"})));
    EXPECT_TRUE(errors.messages.isEmpty());
    EXPECT_EQ(Data().Description, junk.substr(0, kKept));
    EXPECT_EQ(form->Edit1->Text(), junk.substr(0, kKept));
    EXPECT_EQ(form->Edit2->Text(), "340");
    EXPECT_EQ(form->SpinEdit1->Text(), "95");
    EXPECT_EQ(Chainrings(), (Cells{"48", "", "", ""}));
    // 48 / 12 = 4, times the 2.136 m that belong to a radius of 340, is 8.544, shown as 8.54.
    EXPECT_EQ(form->ErgebnisGitter->Cell(0, 0), "    8.54");
  }
}

// --------------------------------------------------------- failed loads

TEST_F(FileCommandsTest, FailedOpeningChangesOnlyTheFileName) {
  const std::string before = Put("vorher.zpf", kWinterrad);
  ASSERT_TRUE(QDir(folder.path()).mkdir("ordner"));
  struct Case {
    std::string path;
    QString message;
  };
  // A missing file in an existing folder is "not found", while a missing folder, or a file used as
  // one, makes the name invalid. Opening a folder itself counts as denied access.
  const Case cases[] = {
      {PathOf("fehlt.zpf"), "Datei nicht gefunden."},
      {PathOf("kein-ordner/fehlt.zpf"), "Ungültiger Dateiname."},
      {PathOf("vorher.zpf/fehlt.zpf"), "Ungültiger Dateiname."},
      {PathOf("ordner"), "Dateizugriff verweigert."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each case starts from a good load, which replaces the failed name of the case before and
    // gives the window contents that must survive.
    Load(before);
    ASSERT_TRUE(errors.messages.isEmpty());
    const Cells state = WindowState();
    const QString title = Title();
    const QString label = PathLabel();
    Load(c.path);
    EXPECT_EQ(errors.messages, QStringList{c.message});
    // The name is taken over before the file is opened, whereas the reset comes only after a
    // successful opening. That is why the name changes here and the window does not.
    EXPECT_EQ(Data().FileName, c.path);
    EXPECT_EQ(WindowState(), state);
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(PathLabel(), label);
    errors.messages.clear();
  }
}

// A failure after the opening leaves the reset and what was read before it;
// the label and the title stay as the reset left them and the table is not
// recomputed.
TEST_F(FileCommandsTest, FailedReadingLeavesWhatWasReadBeforeIt) {
  const std::string before = Put("vorher.zpf", kWinterrad);
  struct Case {
    const char* what;
    std::string bytes;
    QString message;
    std::string edit1, edit2;
    std::int32_t radius;
    std::string spin;
    Cells chainrings, sprockets;
  };
  const Cells none4(4, "");
  const Cells none9(9, "");
  // 340 and 120 differ from the 335 and 90 of the reset, so the window shows whether these lines
  // were taken over before the failure.
  const std::string head = "Rad\r\n340\r\n120\r\n";
  // 341782644 * 6.2831852 is about 2147483650.4, above the 32-bit limit of 2147483647. The radius
  // is stored before that product fails, so the data set holds it while Edit2 still shows 335. In
  // "4 2" the number ends at the blank and the rest of the line is skipped, so the third chainring
  // is "--", which fails. A fifth chainring has no cell but must still be a number.
  const Case cases[] = {
      {"radius", "Rad\r\n335mm\r\n90\r\n", "Ungültige numerische Eingabe.", "Rad", "335", 335, "90",
       none4, none9},
      {"radius beyond the circumference's range", Crlf({"Rad", "341782644", "90"}),
       "Fehler bei Fließkommaoperation.", "Rad", "335", 341782644, "90", none4, none9},
      {"negative radius beyond the range", Crlf({"Rad", "-341782644", "90"}),
       "Fehler bei Fließkommaoperation.", "Rad", "335", -341782644, "90", none4, none9},
      {"cadence", Crlf({"Rad", "340", "neunzig"}), "Ungültige numerische Eingabe.", "Rad", "340",
       340, "90", none4, none9},
      {"chainring count", head + Crlf({"3x", "52"}), "Ungültige numerische Eingabe.", "Rad", "340",
       340, "120", none4, none9},
      {"first chainring", head + Crlf({"3", "x52"}), "Ungültige numerische Eingabe.", "Rad", "340",
       340, "120", none4, none9},
      {"third chainring",
       head + Crlf({"3", "52", "4 2", "--"}),
       "Ungültige numerische Eingabe.",
       "Rad",
       "340",
       340,
       "120",
       {"52", "4", "", ""},
       none9},
      {"a chainring beyond the grid",
       head + Crlf({"5", "52", "42", "32", "22", "x1"}),
       "Ungültige numerische Eingabe.",
       "Rad",
       "340",
       340,
       "120",
       {"52", "42", "32", "22"},
       none9},
      {"sprocket count",
       head + Crlf({"2", "52", "42", "1.5", "12"}),
       "Ungültige numerische Eingabe.",
       "Rad",
       "340",
       340,
       "120",
       {"52", "42", "", ""},
       none9},
      {"third sprocket",
       head + Crlf({"2", "52", "42", "3", "12", "14", "16a"}),
       "Ungültige numerische Eingabe.",
       "Rad",
       "340",
       340,
       "120",
       {"52", "42", "", ""},
       {"12", "14", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(before);
    ASSERT_TRUE(errors.messages.isEmpty());
    // The table must be filled before the bad file is loaded, or finding it empty afterwards would
    // say nothing about the reset.
    ASSERT_FALSE(ResultGridEmpty());
    const std::string path = Put("kaputt.zpf", c.bytes);
    Load(path);
    EXPECT_EQ(errors.messages, QStringList{c.message});
    EXPECT_EQ(Data().FileName, path);
    // The label and the title are set after the last value has been read, so a load that breaks
    // off leaves the two texts of the reset, although the new file name is already in the data
    // set.
    EXPECT_EQ(PathLabel(), "(keine)");
    EXPECT_EQ(Title(), "Das Zapfelprogramm");
    EXPECT_EQ(form->Edit1->Text(), c.edit1);
    EXPECT_EQ(Data().Description, c.edit1);
    EXPECT_EQ(form->Edit2->Text(), c.edit2);
    EXPECT_EQ(Data().WheelRadius, c.radius);
    EXPECT_EQ(form->SpinEdit1->Text(), c.spin);
    EXPECT_EQ(std::to_string(Data().Cadence), c.spin);
    EXPECT_EQ(Chainrings(), c.chainrings);
    EXPECT_EQ(Sprockets(), c.sprockets);
    // Chainrings and sprockets may already stand in their grids here; the table is empty because
    // it is computed only at the end of a complete load.
    EXPECT_TRUE(ResultGridEmpty());
    errors.messages.clear();
  }
}

TEST_F(FileCommandsTest, ReadFailureOfTheSystemEndsTheLoadAfterTheReset) {
  // Reading this process's own memory from address 0 fails with an I/O error.
  const std::string path = "/proc/self/mem";
  // Gives the reset something to remove, so the empty description, grids and table below are its
  // doing.
  Load(Put("vorher.zpf", kWinterrad));
  // Opening this file succeeds and only the reading fails, so unlike a failed opening it leaves
  // the window reset.
  Load(path);
  ASSERT_EQ(errors.messages.size(), 1);
  // Only the beginning of the message is checked; the number after it comes from the system.
  EXPECT_TRUE(errors.messages[0].startsWith("I/O-Fehler ")) << errors.messages[0].toStdString();
  EXPECT_EQ(Data().FileName, path);
  EXPECT_EQ(PathLabel(), "(keine)");
  EXPECT_EQ(Title(), "Das Zapfelprogramm");
  EXPECT_EQ(form->Edit1->Text(), "");
  EXPECT_EQ(Chainrings(), Cells(4, ""));
  EXPECT_TRUE(ResultGridEmpty());
}

TEST_F(FileCommandsTest, FailingFinalRecomputationComesAfterLabelAndTitle) {
  // The file itself is well formed. The failure comes from computing with 52 and 0 as chainrings,
  // once every value, the label and the title are in place, so those stay and only the table is
  // empty.
  const std::string path = Put("null.zpf", Crlf({"Null", "335", "90", "2", "52", "0", "1", "12"}));
  Load(path);
  EXPECT_EQ(errors.messages, QStringList{"Fließkommadivision durch Null."});
  EXPECT_EQ(Title(), "Das Zapfelprogramm - null.zpf");
  ExpectLabelShows(path);
  EXPECT_EQ(Data().FileName, path);
  EXPECT_EQ(Chainrings(), (Cells{"52", "0", "", ""}));
  EXPECT_TRUE(ResultGridEmpty());
}

// ------------------------------------------------------------ saving

TEST_F(FileCommandsTest, DataSetTypedSavedAndLoadedGivesTheSameWindow) {
  // The umlauts and the dash are Unicode here and must be single bytes in the file: U+00FC becomes
  // FC, U+2013 becomes 96.
  TypeDataSet("Rennrad f\u00FCr K\u00F6ln \u2013 2x9", "340", "95", {"52", "39"},
              {"12", "13", "14", "15", "16", "17", "19", "21", "23"});
  ASSERT_TRUE(errors.messages.isEmpty());
  // 52 / 12 * 2.136 = 9.256, shown as 9.26; it makes sure that the state recorded next contains a
  // computed table.
  ASSERT_EQ(form->ErgebnisGitter->Cell(0, 0), "    9.26");
  const Cells typed = WindowState();

  const std::string path = PathOf("rennrad.zpf");
  Save(path);
  // One value per line: description, radius, cadence, then each list with its count in front.
  EXPECT_EQ(Contents(path), Crlf({"Rennrad f\xFCr K\xF6ln \x96 2x9", "340", "95", "2", "52", "39",
                                  "9", "12", "13", "14", "15", "16", "17", "19", "21", "23"}));
  EXPECT_EQ(WindowState(), typed);  // the save changes nothing but the file name

  New();
  // If New left the window as typed, the comparison after the load would hold without the load
  // having done anything.
  ASSERT_NE(WindowState(), typed);
  Load(path);
  EXPECT_TRUE(errors.messages.isEmpty());
  EXPECT_EQ(WindowState(), typed);
}

TEST_F(FileCommandsTest, CircumferenceModeDataSetIsSavedAsItsRadius) {
  // The mode is chosen first so that 2100 is taken as a circumference; the radius is 2100 /
  // 6.2831852 = 334.2, rounded to 334.
  Choose(*form->RadioGroup1, 1);
  TypeDataSet("Umfang", "2100", "90", {"50", "34"}, {"11", "28"});
  ASSERT_EQ(Data().WheelRadius, 334);
  ASSERT_EQ(Data().WheelCircumference, 2100);
  const std::string path = PathOf("umfang.zpf");
  Save(path);
  EXPECT_EQ(Contents(path), Crlf({"Umfang", "334", "90", "2", "50", "34", "2", "11", "28"}));

  New();
  // Circumference mode is switched on again so that the return to radius mode can be seen to come
  // from the load.
  Choose(*form->RadioGroup1, 1);
  Load(path);
  EXPECT_TRUE(errors.messages.isEmpty());
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(form->Edit2->Text(), "334");
  // The file holds only the rounded radius, so the circumference comes back as 334 * 6.2831852 =
  // 2098.6, that is 2099 and not the 2100 typed.
  EXPECT_EQ(Data().WheelCircumference, 2099);
}

TEST_F(FileCommandsTest, FailedSaveKeepsLabelAndTitleButTakesTheName) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("ordner"));
  struct Case {
    std::string path;
    QString message;
  };
  // /dev/full can be opened but refuses what is written with error 28, no space left, so this case
  // fails in the writing; the other two already fail at the opening.
  const Case cases[] = {
      {"/dev/full", "I/O-Fehler 28."},
      {PathOf("kein-ordner/neu.zpf"), "Ungültiger Dateiname."},
      {PathOf("ordner"), "Dateizugriff verweigert."},
  };
  const std::string tour = Put("tour.zpf", kWinterrad);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Loading again puts back the name, label and title of tour.zpf, which the failed save must
    // then leave alone except for the name.
    Load(tour);
    ASSERT_TRUE(errors.messages.isEmpty());
    const Cells state = WindowState();
    Save(c.path);
    EXPECT_EQ(errors.messages, QStringList{c.message});
    EXPECT_EQ(Data().FileName, c.path);
    EXPECT_EQ(Title(), "Das Zapfelprogramm - tour.zpf");
    ExpectLabelShows(tour);
    EXPECT_EQ(WindowState(), state);
    // The next save proposes the name that failed.
    Save(std::nullopt);
    EXPECT_EQ(dialogs.proposedSaveNames.back(), c.path);
    errors.messages.clear();
  }
  // The failed saves went to other names, so the loaded file must still have its first contents.
  EXPECT_EQ(Contents(tour), kWinterrad);
}

// Permission bits: root does not heed them, so there the commands run in a
// child process that has given up root.
TEST_F(FileCommandsTest, WriteProtectionIsReportedAndTheOldFileKept) {
  // A temporary folder is open to its owner only, and the child process may run as another user,
  // who could then reach none of the files.
  ASSERT_EQ(::chmod(folder.path().toLocal8Bit().constData(), 0755), 0);
  const std::string old = Crlf({"Alt", "335", "90", "1", "44", "1", "16"});
  const std::string locked = Put("gesperrt.zpf", old);
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  const std::string unreadable = Put("geheim.zpf", old);
  // Mode 0200 allows writing but not reading, so the load is refused at the opening.
  ASSERT_EQ(::chmod(unreadable.c_str(), 0200), 0);
  ASSERT_TRUE(QDir(folder.path()).mkdir("nurlesen"));
  const std::string closedFolder = PathOf("nurlesen");
  ASSERT_EQ(::chmod(closedFolder.c_str(), 0555), 0);
  const std::string tour = Put("tour.zpf", kWinterrad);
  // The mode is set explicitly so that the ordinary user can read this file whatever the umask of
  // the test run.
  ASSERT_EQ(::chmod(tour.c_str(), 0644), 0);

  // Each check's failure sets its own bit of the child's result.
  const std::optional<int> result = AsOrdinaryUser([&] {
    if (::access(folder.path().toLocal8Bit().constData(), X_OK) != 0) return 250;
    int failed = 0;
    Load(tour);
    if (!errors.messages.isEmpty()) return 249;
    const Cells state = WindowState();
    // Two ways of being refused: overwriting a read-only file, and creating a file in a read-only
    // folder. No new load is needed between them, since a failed save leaves the window as it was.
    for (const std::string& path : {locked, closedFolder + "/neu.zpf"}) {
      errors.messages.clear();
      Save(path);
      if (errors.messages != QStringList{"Dateizugriff verweigert."}) failed |= 1;
      if (Data().FileName != path) failed |= 2;
      if (Title() != "Das Zapfelprogramm - tour.zpf" || WindowState() != state) failed |= 4;
    }
    errors.messages.clear();
    Load(unreadable);
    if (errors.messages != QStringList{"Dateizugriff verweigert."}) failed |= 8;
    if (Data().FileName != unreadable || WindowState() != state) failed |= 16;
    return failed;
  });
  if (!result) GTEST_SKIP() << "cannot give up root here to check permission bits";
  if (*result == 250) GTEST_SKIP() << "the test folder is out of an ordinary user's reach";
  // The bits tell which checks failed: 9, for instance, means 1 + 8, a wrong message both for a
  // save and for the load. 249 means that the first load already reported an error.
  EXPECT_EQ(*result, 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0644), 0);
  // A refused save must not have emptied the old file on the way.
  EXPECT_EQ(Contents(locked), old);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(closedFolder + "/neu.zpf")));
  ASSERT_EQ(::chmod(closedFolder.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(unreadable.c_str(), 0644), 0);
}

}  // namespace
}  // namespace zapfel::test

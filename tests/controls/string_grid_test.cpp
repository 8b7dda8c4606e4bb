// The string grid: which user actions run its click handler and when, the cell
// editor, the cell texts and the look of the cells.
#include "controls/string_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "controls/control.h"
#include "controls/grid_widget.h"
#include "core/errors.h"
#include "recording_error_box.h"

namespace zapfel::test {

using namespace zapfel::controls;

namespace {

// Width of the border around the cells.
constexpr int kB = GridWidget::kBorder;

GridOptions Options(int columns, int rows, bool editable) {
  GridOptions options;
  options.columns = columns;
  options.rows = rows;
  options.editable = editable;
  options.rangeSelect = editable;
  options.tabStop = editable;
  options.background = editable ? QColor(Qt::white) : QColor(212, 208, 200);
  return options;
}

// A window with an edit field before the grid and one after it in the tab
// order; the grid has the focus and counts its clicks.
class GridTest : public ::testing::Test {
 protected:
  StringGrid& Make(const GridOptions& options, QSize size = QSize()) {
    onClick_ = nullptr;  // a handler of an earlier grid must not run here
    clicks_ = 0;
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 400);
    before_ = new QLineEdit(window_.get());
    before_->setGeometry(300, 10, 80, 20);
    grid_ = std::make_unique<StringGrid>(window_.get(), options);
    const QSize full = grid_->Widget()->size();
    const QSize s = size.isValid() ? size : full;
    grid_->SetBounds(20, 40, s.width(), s.height());
    after_ = new QLineEdit(window_.get());
    after_->setGeometry(300, 40, 80, 20);
    grid_->OnClick = [this] {
      ++clicks_;
      if (onClick_) onClick_();
    };
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    grid_->Widget()->setFocus();
    return *grid_;
  }

  QWidget* GridWidget() const { return grid_->Widget(); }
  QPoint Mid(int col, int row) const { return grid_->CellPos(col, row) + QPoint(10, 10); }

  void Press(int col, int row) {
    QTest::mousePress(GridWidget(), Qt::LeftButton, {}, Mid(col, row));
  }
  void Release(int col, int row) {
    QTest::mouseRelease(GridWidget(), Qt::LeftButton, {}, Mid(col, row));
  }
  void Click(int col, int row) {
    QTest::mouseClick(GridWidget(), Qt::LeftButton, {}, Mid(col, row));
  }

  // Keys go where the keyboard focus is, as on a real keyboard.
  static QWidget* Focus() { return QApplication::focusWidget(); }
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    ASSERT_NE(Focus(), nullptr);
    QTest::keyClick(Focus(), key, modifiers);
  }
  static void Type(const QString& text) {
    for (QChar c : text) {
      ASSERT_NE(Focus(), nullptr);
      QTest::sendKeyEvent(QTest::Click, Focus(), Qt::Key(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
    }
  }

  std::unique_ptr<QWidget> window_;
  std::unique_ptr<StringGrid> grid_;
  QLineEdit* before_ = nullptr;
  QLineEdit* after_ = nullptr;
  int clicks_ = 0;
  std::function<void()> onClick_;
};

TEST_F(GridTest, StartsAtTheTopLeftCellWithEmptyCells) {
  StringGrid& grid = Make(Options(4, 9, false));
  EXPECT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(grid.RowCount(), 9);
  EXPECT_EQ(grid.Col(), 0);
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(grid.Cell(3, 8), "");
  EXPECT_EQ(grid.CellPos(2, 3), QPoint(kB + 2 * 65, kB + 3 * 25));
}

// Editable grids run the click handler on the press, the others on the release.
TEST_F(GridTest, ClickRunsOnPressInEditableGridsAndOnReleaseInOthers) {
  struct Case {
    bool editable;
    int afterPress;
    int afterRelease;
  };
  for (const Case& c : std::vector<Case>{{true, 1, 1}, {false, 0, 1}}) {
    SCOPED_TRACE(c.editable ? "editable" : "not editable");
    StringGrid& grid = Make(Options(1, 9, c.editable));
    int rowSeen = -1;
    onClick_ = [&] { rowSeen = grid.Row(); };
    Press(0, 3);
    EXPECT_EQ(clicks_, c.afterPress);
    EXPECT_EQ(grid.Row(), 3);  // the press makes the cell current
    Release(0, 3);
    EXPECT_EQ(clicks_, c.afterRelease);
    EXPECT_EQ(rowSeen, 3);
    EXPECT_EQ(grid.Editor(), nullptr);
  }
}

// A press on the current cell of an editable grid opens its editor and runs the
// handler as well; a second press on it closes and reopens the editor.
TEST_F(GridTest, PressOnTheCurrentCellOpensTheEditorAndClicks) {
  StringGrid& grid = Make(Options(4, 1, true));
  grid.SetCell(0, 0, "52");
  bool editorOpenInHandler = false;
  onClick_ = [&] { editorOpenInHandler = grid.Editor() != nullptr; };
  Click(0, 0);
  EXPECT_EQ(clicks_, 1);
  ASSERT_NE(grid.Editor(), nullptr);
  EXPECT_TRUE(editorOpenInHandler);
  EXPECT_EQ(grid.Editor()->text(), "52");
  // The press lands on the editor, which lies over the cell.
  QTest::mouseClick(grid.Editor(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks_, 2);
  ASSERT_NE(grid.Editor(), nullptr);
  // A press on another cell closes the editor.
  Click(2, 0);
  EXPECT_EQ(clicks_, 3);
  EXPECT_EQ(grid.Editor(), nullptr);
  EXPECT_EQ(grid.Col(), 2);
}

TEST_F(GridTest, PressesThatAreNoCellClicksRunNothing) {
  for (bool editable : {true, false}) {
    SCOPED_TRACE(editable ? "editable" : "not editable");
    // Wider and taller than its cells: there is room outside them.
    StringGrid& grid = Make(Options(2, 2, editable), QSize(200, 80));
    QTest::mouseClick(GridWidget(), Qt::LeftButton, {}, QPoint(150, 10));  // right of the cells
    QTest::mouseClick(GridWidget(), Qt::LeftButton, {}, QPoint(10, 70));   // below the cells
    QTest::mouseClick(GridWidget(), Qt::LeftButton, {}, QPoint(0, 5));     // on the border
    QTest::mouseClick(GridWidget(), Qt::RightButton, {}, Mid(1, 1));
    QTest::mouseClick(GridWidget(), Qt::MiddleButton, {}, Mid(1, 1));
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(grid.Col(), 0);
    // The second press of a double click runs nothing.
    Click(1, 1);
    EXPECT_EQ(clicks_, 1);
    QTest::mouseDClick(GridWidget(), Qt::LeftButton, {}, Mid(1, 1));
    QTest::mouseRelease(GridWidget(), Qt::LeftButton, {}, Mid(1, 1));
    EXPECT_EQ(clicks_, 1);
    // A drag over the cells is no further click either.
    QTest::mousePress(GridWidget(), Qt::LeftButton, {}, Mid(0, 0));
    QTest::mouseMove(GridWidget(), Mid(1, 0));
    QTest::mouseMove(GridWidget(), Mid(1, 1));
    QTest::mouseRelease(GridWidget(), Qt::LeftButton, {}, Mid(1, 1));
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.Row(), 0);
  }
}

// How the editor opens: a typed key or Backspace replaces the cell's text,
// Enter selects the text, F2 puts the caret at its end. None of it clicks.
TEST_F(GridTest, KeysOpenTheEditor) {
  struct Case {
    const char* name;
    Qt::Key key;
    QString text;
    QString editorText;
    QString selected;
    int caret;
  };
  const std::vector<Case> cases = {
      {"digit", Qt::Key_3, "3", "3", "", 1},
      {"blank", Qt::Key_Space, " ", " ", "", 1},
      {"letter with umlaut", Qt::Key_Adiaeresis, QString::fromUtf8("ä"), QString::fromUtf8("ä"), "",
       1},
      {"backspace", Qt::Key_Backspace, "\b", "", "", 0},
      {"enter", Qt::Key_Return, "\r", "52", "52", 2},
      {"keypad enter", Qt::Key_Enter, "\r", "52", "52", 2},
      {"F2", Qt::Key_F2, "", "52", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringGrid& grid = Make(Options(4, 1, true));
    grid.SetCell(0, 0, "52");
    QTest::sendKeyEvent(QTest::Click, Focus(), c.key, c.text, Qt::NoModifier);
    ASSERT_NE(grid.Editor(), nullptr);
    EXPECT_EQ(Focus(), grid.Editor());
    EXPECT_EQ(grid.Editor()->text(), c.editorText);
    EXPECT_EQ(grid.Editor()->selectedText(), c.selected);
    EXPECT_EQ(grid.Editor()->cursorPosition(), c.caret);
    EXPECT_EQ(grid.Cell(0, 0), ToCp1252(c.editorText));
    EXPECT_EQ(clicks_, 0);
  }
}

TEST_F(GridTest, KeysDoNotOpenAnEditorInGridsWithoutEditing) {
  StringGrid& grid = Make(Options(1, 9, false));
  grid.SetCell(0, 0, "1");
  for (Qt::Key key : {Qt::Key_3, Qt::Key_Return, Qt::Key_F2, Qt::Key_Backspace}) Key(key);
  EXPECT_EQ(grid.Editor(), nullptr);
  EXPECT_EQ(grid.Cell(0, 0), "1");
  EXPECT_EQ(clicks_, 0);
}

// The cell holds what the user has typed at every moment, also when the click
// handler of a press on that very cell reads it.
TEST_F(GridTest, TypedTextIsInTheCellWhenTheHandlerRuns) {
  StringGrid& grid = Make(Options(4, 1, true));
  grid.SetCell(0, 0, "52");
  grid.SetCell(1, 0, "42");
  Click(1, 0);
  ASSERT_EQ(clicks_, 1);
  Type("39");
  EXPECT_EQ(clicks_, 1);  // typing runs nothing
  EXPECT_EQ(grid.Cell(1, 0), "39");
  std::string seen;
  onClick_ = [&] { seen = grid.Cell(1, 0); };
  Click(1, 0);
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(seen, "39");
  // Deleting and pasting are stored at once as well.
  ASSERT_NE(grid.Editor(), nullptr);
  Key(Qt::Key_End);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(grid.Cell(1, 0), "3");
  grid.Editor()->insert("5");
  EXPECT_EQ(grid.Cell(1, 0), "35");
}

TEST_F(GridTest, EnterClosesTheEditorAndEscapeRestoresTheText) {
  StringGrid& grid = Make(Options(4, 1, true));
  grid.SetCell(0, 0, "52");
  Type("4");
  Type("4");
  ASSERT_NE(grid.Editor(), nullptr);
  Key(Qt::Key_Return);
  EXPECT_EQ(grid.Editor(), nullptr);
  EXPECT_EQ(grid.Cell(0, 0), "44");
  EXPECT_EQ(Focus(), GridWidget());

  Type("7");
  EXPECT_EQ(grid.Cell(0, 0), "7");
  Key(Qt::Key_Escape);
  EXPECT_EQ(grid.Editor(), nullptr);
  EXPECT_EQ(grid.Cell(0, 0), "44");
  EXPECT_EQ(Focus(), GridWidget());
  EXPECT_EQ(clicks_, 0);
}

// Only characters that Windows-1252 can hold get into a cell.
TEST_F(GridTest, EditorTakesOnlyWindows1252Characters) {
  struct Case {
    QString typed;
    std::string cell;
  };
  const std::vector<Case> cases = {
      {QString::fromUtf8("€"), "\x80"},
      {QString::fromUtf8("ß"), "\xDF"},
      {QString::fromUtf8("1Ω2"), "12"},
      {QString::fromUtf8("a—b"),
       "a\x97"
       "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    StringGrid& grid = Make(Options(4, 1, true));
    Key(Qt::Key_F2);
    Type(c.typed);
    EXPECT_EQ(grid.Cell(0, 0), c.cell);
    // A paste with a foreign character is refused as a whole.
    ASSERT_NE(grid.Editor(), nullptr);
    grid.Editor()->insert(QString::fromUtf8("x\u4e00"));
    EXPECT_EQ(grid.Cell(0, 0), c.cell);
  }
  // A foreign character typed into the closed grid opens nothing.
  StringGrid& grid = Make(Options(4, 1, true));
  grid.SetCell(0, 0, "52");
  Type(QString::fromUtf8("Ω"));
  EXPECT_EQ(grid.Editor(), nullptr);
  EXPECT_EQ(grid.Cell(0, 0), "52");
}

// Every keyboard move of the current cell runs the handler once; a key that
// cannot move it runs nothing.
TEST_F(GridTest, KeyboardMovesClickOncePerMove) {
  struct Case {
    const char* name;
    int columns, rows;
    QPoint start;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QPoint end;
  };
  const Qt::KeyboardModifiers none;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const std::vector<Case> cases = {
      {"down", 1, 9, {0, 0}, Qt::Key_Down, none, {0, 1}},
      {"up", 1, 9, {0, 4}, Qt::Key_Up, none, {0, 3}},
      {"up at the top", 1, 9, {0, 0}, Qt::Key_Up, none, {0, 0}},
      {"down at the bottom", 1, 9, {0, 8}, Qt::Key_Down, none, {0, 8}},
      {"up in one row", 4, 1, {2, 0}, Qt::Key_Up, none, {2, 0}},
      {"right", 4, 1, {0, 0}, Qt::Key_Right, none, {1, 0}},
      {"left at column 0", 4, 1, {0, 0}, Qt::Key_Left, none, {0, 0}},
      {"right at the last column", 4, 1, {3, 0}, Qt::Key_Right, none, {3, 0}},
      {"right in one column", 1, 9, {0, 2}, Qt::Key_Right, none, {0, 2}},
      {"ctrl right", 4, 9, {1, 1}, Qt::Key_Right, ctrl, {2, 1}},
      {"ctrl down", 4, 9, {1, 1}, Qt::Key_Down, ctrl, {1, 2}},
      {"home", 4, 9, {3, 5}, Qt::Key_Home, none, {0, 5}},
      {"home at column 0", 1, 9, {0, 5}, Qt::Key_Home, none, {0, 5}},
      {"end", 4, 9, {1, 5}, Qt::Key_End, none, {3, 5}},
      {"ctrl home", 4, 9, {3, 5}, Qt::Key_Home, ctrl, {0, 0}},
      {"ctrl end", 4, 9, {1, 2}, Qt::Key_End, ctrl, {3, 8}},
      {"page down", 1, 9, {0, 1}, Qt::Key_PageDown, none, {0, 8}},
      {"page up", 1, 9, {0, 6}, Qt::Key_PageUp, none, {0, 0}},
      {"page up at the top", 1, 9, {0, 0}, Qt::Key_PageUp, none, {0, 0}},
      {"ctrl page down", 4, 9, {2, 3}, Qt::Key_PageDown, ctrl, {2, 8}},
      {"ctrl page up", 4, 9, {2, 3}, Qt::Key_PageUp, ctrl, {2, 0}},
      {"page down in one row", 4, 1, {1, 0}, Qt::Key_PageDown, none, {1, 0}},
  };
  for (bool editable : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (editable ? ", editable" : ", not editable"));
      StringGrid& grid = Make(Options(c.columns, c.rows, editable));
      if (c.start != QPoint(0, 0)) Click(c.start.x(), c.start.y());
      ASSERT_EQ(QPoint(grid.Col(), grid.Row()), c.start);
      clicks_ = 0;
      QPoint seen(-1, -1);
      onClick_ = [&] { seen = QPoint(grid.Col(), grid.Row()); };
      Key(c.key, c.modifiers);
      EXPECT_EQ(QPoint(grid.Col(), grid.Row()), c.end);
      const bool moved = c.end != c.start;
      EXPECT_EQ(clicks_, moved ? 1 : 0);
      if (moved) {
        EXPECT_EQ(seen, c.end);
      }
      EXPECT_EQ(grid.Editor(), nullptr);
    }
  }
}

// With the editor open, Up, Down, Page Up and Page Down still move the current
// cell (closing the editor); Left, Right, Home and End move the caret.
TEST_F(GridTest, KeysInTheOpenEditor) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int row;  // current row afterwards (start: row 1)
    int clicks;
    bool open;  // editor still open
    int caret;  // caret afterwards, if open (start: at the end of "123")
  };
  const std::vector<Case> cases = {
      {"left", Qt::Key_Left, {}, 1, 0, true, 2},
      {"right", Qt::Key_Right, {}, 1, 0, true, 3},
      {"home", Qt::Key_Home, {}, 1, 0, true, 0},
      {"end", Qt::Key_End, {}, 1, 0, true, 3},
      {"ctrl home", Qt::Key_Home, Qt::ControlModifier, 1, 0, true, 0},
      {"ctrl left", Qt::Key_Left, Qt::ControlModifier, 1, 0, true, 0},
      {"up", Qt::Key_Up, {}, 0, 1, false, 0},
      {"down", Qt::Key_Down, {}, 2, 1, false, 0},
      {"ctrl down", Qt::Key_Down, Qt::ControlModifier, 2, 1, false, 0},
      {"page up", Qt::Key_PageUp, {}, 0, 1, false, 0},
      {"page down", Qt::Key_PageDown, {}, 8, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringGrid& grid = Make(Options(1, 9, true));
    Click(0, 1);
    Type("123");
    ASSERT_NE(grid.Editor(), nullptr);
    clicks_ = 0;
    Key(c.key, c.modifiers);
    EXPECT_EQ(grid.Row(), c.row);
    EXPECT_EQ(clicks_, c.clicks);
    EXPECT_EQ(grid.Editor() != nullptr, c.open);
    if (c.open) {
      EXPECT_EQ(grid.Editor()->cursorPosition(), c.caret);
    } else {
      EXPECT_EQ(Focus(), GridWidget());
    }
    EXPECT_EQ(grid.Cell(0, 1), "123");
  }
  // Up in a grid of one row moves nothing: the editor stays and nothing runs.
  StringGrid& grid = Make(Options(4, 1, true));
  Type("5");
  clicks_ = 0;
  Key(Qt::Key_Up);
  EXPECT_NE(grid.Editor(), nullptr);
  EXPECT_EQ(clicks_, 0);
}

// Tab is not taken by an editable grid: the focus goes on to the next control
// (back to the previous one with Shift+Tab), the editor closes with its text
// kept, and nothing runs.
TEST_F(GridTest, TabLeavesTheEditableGrid) {
  struct Case {
    const char* name;
    bool editorOpen;
    Qt::Key key;
    bool forward;
  };
  const std::vector<Case> cases = {
      {"tab from the grid", false, Qt::Key_Tab, true},
      {"tab from the editor", true, Qt::Key_Tab, true},
      {"shift tab from the grid", false, Qt::Key_Backtab, false},
      {"shift tab from the editor", true, Qt::Key_Backtab, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringGrid& grid = Make(Options(4, 1, true));
    if (c.editorOpen) Type("39");
    Key(c.key, c.forward ? Qt::NoModifier : Qt::ShiftModifier);
    EXPECT_EQ(Focus(), c.forward ? static_cast<QWidget*>(after_) : before_);
    EXPECT_EQ(grid.Editor(), nullptr);
    EXPECT_EQ(grid.Cell(0, 0), c.editorOpen ? "39" : "");
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(clicks_, 0);
    // Tab comes back into the grid without running anything.
    if (c.forward) {
      Key(Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
      Key(Qt::Key_Tab);
    }
    EXPECT_EQ(Focus(), GridWidget());
    EXPECT_EQ(clicks_, 0);
  }
}

TEST_F(GridTest, EditorClosesWhenAnotherControlTakesTheFocus) {
  StringGrid& grid = Make(Options(4, 1, true));
  Type("5");
  ASSERT_NE(grid.Editor(), nullptr);
  QTest::mouseClick(after_, Qt::LeftButton);
  EXPECT_EQ(Focus(), after_);
  EXPECT_EQ(grid.Editor(), nullptr);
  EXPECT_EQ(grid.Cell(0, 0), "5");
  EXPECT_EQ(clicks_, 0);
}

// Grids whose Tab moves between cells are reached by mouse only; Tab walks
// through the cells like a keyboard move and leaves after the last one.
TEST_F(GridTest, TabMovesBetweenCellsWhereAsked) {
  GridOptions options = Options(3, 1, false);
  options.tabMovesCells = true;
  StringGrid& grid = Make(options);
  EXPECT_EQ(GridWidget()->focusPolicy(), Qt::ClickFocus);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(clicks_, 2);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(clicks_, 3);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), after_);
  EXPECT_EQ(clicks_, 4);
}

TEST_F(GridTest, TabStopDecidesWhetherTabReachesTheGrid) {
  for (bool tabStop : {true, false}) {
    SCOPED_TRACE(tabStop ? "tab stop" : "no tab stop");
    GridOptions options = Options(1, 9, false);
    options.tabStop = tabStop;
    Make(options);
    before_->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), tabStop ? GridWidget() : static_cast<QWidget*>(after_));
    // The mouse focuses it either way.
    Click(0, 2);
    EXPECT_EQ(Focus(), GridWidget());
  }
}

// A failing handler ends at the grid's event: the error box shows it once and
// the grid goes on working.
TEST_F(GridTest, FailingClickHandlerShowsOneErrorBoxAndTheGridStaysUsable) {
  struct Case {
    const char* name;
    bool editable;
  };
  for (const Case& c : std::vector<Case>{{"editable", true}, {"not editable", false}}) {
    SCOPED_TRACE(c.name);
    test::RecordingErrorBox box;
    StringGrid& grid = Make(Options(1, 9, c.editable));
    onClick_ = [] { throw Error("Fließkommadivision durch Null"); };
    Click(0, 2);
    ASSERT_EQ(box.messages.size(), 1);
    EXPECT_EQ(box.messages[0], QString::fromUtf8("Fließkommadivision durch Null."));
    Key(Qt::Key_Down);
    EXPECT_EQ(box.messages.size(), 2);
    onClick_ = nullptr;
    Click(0, 5);
    Key(Qt::Key_Up);
    EXPECT_EQ(box.messages.size(), 2);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(clicks_, 4);
    if (c.editable) {
      Type("17");
      EXPECT_EQ(grid.Cell(0, 4), "17");
    }
  }
}

// Code writes run nothing; the open editor shows a new text of its own cell.
TEST_F(GridTest, CodeWritesRunNothingAndReachTheOpenEditor) {
  StringGrid& grid = Make(Options(4, 1, true));
  Click(1, 0);
  clicks_ = 0;
  Type("3");
  grid.SetCell(1, 0, "");
  ASSERT_NE(grid.Editor(), nullptr);
  EXPECT_EQ(grid.Editor()->text(), "");
  grid.SetCell(1, 0, "4\xE4");
  EXPECT_EQ(grid.Editor()->text(), QString::fromUtf8("4ä"));
  grid.SetCell(2, 0, "99");
  EXPECT_EQ(grid.Editor()->text(), QString::fromUtf8("4ä"));
  EXPECT_EQ(grid.Cell(2, 0), "99");
  Type("0");
  EXPECT_EQ(grid.Cell(1, 0),
            "4\xE4"
            "0");
  EXPECT_EQ(clicks_, 0);
  // Every byte survives a write and a read, also those without a character.
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  grid.SetCell(3, 0, all);
  EXPECT_EQ(grid.Cell(3, 0), all);
}

// A code write inside the click handler of a press on the current cell shows
// in the editor that the press opened.
TEST_F(GridTest, HandlerWriteToTheCurrentCellShowsInTheEditor) {
  StringGrid& grid = Make(Options(4, 1, true));
  grid.SetCell(0, 0, "x");
  onClick_ = [&] { grid.SetCell(0, 0, ""); };
  Click(0, 0);
  ASSERT_NE(grid.Editor(), nullptr);
  EXPECT_EQ(grid.Editor()->text(), "");
  EXPECT_EQ(grid.Cell(0, 0), "");
}

// The editor is part of the grid: it shows the grid's hint and font and lies
// over the current cell, inside the grid's border.
TEST_F(GridTest, TheEditorBelongsToTheGrid) {
  StringGrid& grid = Make(Options(4, 1, true), QSize(263, 25));
  grid.SetHint("Kettenblätter");
  QFont font("Liberation Sans");
  font.setPixelSize(13);
  grid.SetFont(font);
  Click(2, 0);
  Type("5");
  QLineEdit* editor = grid.Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Control::HintAt(editor), "Kettenblätter");
  EXPECT_EQ(Control::HintAt(GridWidget()), "Kettenblätter");
  EXPECT_EQ(editor->font(), font);
  EXPECT_FALSE(editor->hasFrame());
  // The editor covers the cell as far as the grid shows it.
  EXPECT_EQ(editor->geometry(), QRect(grid.CellPos(2, 0), QSize(64, 25 - 2 * kB)));
}

// --- the look ----------------------------------------------------------------

bool IsDark(QRgb pixel) { return qGray(pixel) < 100; }

// The first column (and row) with a dark pixel inside a rectangle, or -1.
int FirstDarkColumn(const QImage& image, const QRect& area) {
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if (IsDark(image.pixel(x, y))) return x;
  return -1;
}
int FirstDarkRow(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (IsDark(image.pixel(x, y))) return y;
  return -1;
}

TEST_F(GridTest, CellsAreDrawnWithLinesTextOffsetAndClipping) {
  StringGrid& grid = Make(Options(2, 2, false));
  after_->setFocus();  // no focus rectangle in the picture
  const QColor background(212, 208, 200);
  grid.SetCell(0, 0, "W");
  grid.SetCell(1, 0, "   W");
  grid.SetCell(0, 1, std::string(40, 'W'));  // far wider than its cell
  const QImage image = GridWidget()->grab().toImage();

  // Background inside a cell, lines between cells, a dark border.
  EXPECT_EQ(QColor(image.pixel(40, 20)), background);
  EXPECT_NE(QColor(image.pixel(kB + 64, 10)), background);  // between columns 0 and 1
  EXPECT_NE(QColor(image.pixel(10, kB + 24)), background);  // between rows 0 and 1
  EXPECT_LT(qGray(image.pixel(0, 10)), qGray(background.rgb()));

  // The text starts 2 pixels right of and below the cell's corner (the glyph
  // itself may stand a pixel further in).
  const QRect cell00(kB, kB, 64, 24);
  const int left = FirstDarkColumn(image, cell00);
  const int top = FirstDarkRow(image, cell00);
  ASSERT_GE(left, 0) << "no text drawn";
  EXPECT_GE(left, kB + 2);
  EXPECT_LE(left, kB + 4);
  EXPECT_GE(top, kB + 2);
  EXPECT_LE(top, kB + 2 + 8);

  // Leading blanks move the text to the right.
  const QRect cell10(kB + 65, kB, 64, 24);
  EXPECT_GT(FirstDarkColumn(image, cell10) - cell10.left(), left - cell00.left() + 4);

  // A long text stays inside its cell.
  const QRect cell11(kB + 65, kB + 25, 64, 24);
  EXPECT_EQ(FirstDarkColumn(image, cell11), -1);
  EXPECT_GE(FirstDarkColumn(image, QRect(kB, kB + 25, 64, 24)), 0);
}

// A grid narrower than its cell shows the left part of the cell and keeps its
// right border.
TEST_F(GridTest, NarrowGridClipsItsCells) {
  StringGrid& grid = Make(Options(1, 9, true), QSize(41, 228));
  after_->setFocus();
  grid.SetCell(0, 0, std::string(20, 'W'));
  const QImage image = GridWidget()->grab().toImage();
  ASSERT_EQ(image.width(), 41);
  EXPECT_GE(FirstDarkColumn(image, QRect(kB, kB, 41 - 2 * kB, 24)), 0);
  // The right border, not the text or the cell: a white outer and a
  // button-face inner pixel.
  EXPECT_EQ(QColor(image.pixel(40, 10)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(image.pixel(39, 10)), QColor(212, 208, 200));
  // A press on the visible part of the cell is a press on the cell.
  QTest::mouseClick(GridWidget(), Qt::LeftButton, {}, QPoint(30, kB + 25 + 5));
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace zapfel::test

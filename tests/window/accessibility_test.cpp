// What a screen reader learns of the window through Qt's accessibility layer:
// every control's role, name and description, the grids as tables with their
// cells, and the status bar. (The change events reach only a listening
// screen reader; the end-to-end test listens on the accessibility bus.)
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "form_fixture.h"
#include "window/layout.h"

namespace zapfel::test {

using namespace zapfel::controls;
using namespace zapfel::window;

namespace {

// Checks what the window tells Qt's accessibility layer, seen as a client of that layer would see
// it. Iface turns a widget or control into its accessible interface, and the tests compare roles,
// texts and parent-child links read from it with tables of expected values. AccessibilityTest
// mostly sets cells and reads the result; ScreenReaderTest builds on it and sends key presses to
// the widget that holds the focus, so each press depends on where the one before left it. Cell
// positions come in two orders: the form's helpers take column then row, the accessible tables row
// then column. Interfaces are compared by pointer, so repeated queries must return the same
// object.
QAccessibleInterface* Iface(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

// Goes through the control's own widget, so the control must already have one.
QAccessibleInterface* Iface(Control* control) { return Iface(control->Widget()); }

}  // namespace

// Adds nothing to FormTest but a suite name of its own, and serves as the base for the keyboard
// tests below.
class AccessibilityTest : public FormTest {};

// Looks up each expected control by name and compares three properties exactly, then checks a
// combo box and a path label whose name and value differ.
TEST_F(AccessibilityTest, EveryControlHasItsRoleNameAndDescription) {
  struct Expected {
    const char* control;
    QAccessible::Role role;
    const char* name;
    const char* description;
  };
  // These four texts are shared because a heading label and the grid it belongs to must give the
  // same description; Label2 and StringGrid6, for example, both use this one.
  const char* numbering = "Numerierung der Zapfel (nur zur Orientierung)";
  const char* total = "Gesamtübersetzung (gößte durch kleinste Übersetzung mal 100 %).";
  const char* chainringSteps =
      "Gangsprünge zwischen den Kettenblättern in Prozent vom jeweils kleineren.";
  const char* sprocketSteps = "Gangsprünge zwischen den Zapfeln in Prozent vom jeweils kleineren.";
  // The order of the rows does not matter, since the controls are looked up by name. The texts are
  // compared character by character, so a changed hint or caption in the window needs the same
  // change here, down to spelling and punctuation.
  const Expected expected[] = {
      {"Label2", QAccessible::StaticText, "Nr.", numbering},
      {"Label4", QAccessible::StaticText, "Zähne", "Zähnezahlen von Kettenblättern und Zapfeln"},
      {"Label5", QAccessible::StaticText, "gesamt", total},
      {"Label7", QAccessible::StaticText, "Sprünge", chainringSteps},
      {"Label8", QAccessible::StaticText, "Sprünge", sprocketSteps},
      {"Image1", QAccessible::Graphic, "Radler", "(Das is'n Radler, sieht man doch!)"},
      {"Image2", QAccessible::Graphic, "Kettenblatt", ""},
      {"Image3", QAccessible::Graphic, "Zapfel", ""},
      {"Image4", QAccessible::Graphic, "kleiner Zapfel", ""},
      {"Panel5", QAccessible::Pane, "Radgröße", ""},
      {"Panel4", QAccessible::Pane, "Datei", ""},
      {"Panel3", QAccessible::Pane, "Memo", ""},
      {"Panel2", QAccessible::Pane, "Trittfrequenz", ""},
      {"Panel1", QAccessible::Pane, "Befehle", ""},
      {"Edit1", QAccessible::EditableText, "Memo",
       "Geben Sie hier eine Beschreibung mit max. 80 Zeichen ein."},
      {"Edit2", QAccessible::EditableText, "Radgröße in mm",
       "Geben Sie hier die Radgröße ein: Radius oder Umfang."},
      {"BitBtn2", QAccessible::Button, "Ende", "Beenden des Programmes"},
      {"BitBtn3", QAccessible::Button, "Laden",
       "Laden eines Datensatzes. Das Format ist mit der DOS-Version kompatibel"},
      {"BitBtn4", QAccessible::Button, "Speichern", "Schreiben des Datensatzes in eine Datei"},
      {"BitBtn5", QAccessible::Button, "Drucken", "Drucken der wichtigsten Daten"},
      {"BitBtn7", QAccessible::Button, "Neu", "Reset des Datensatzes"},
      {"SpinEdit1", QAccessible::SpinBox, "Trittfrequenz in 1/min",
       "Geben Sie hier die Trittfrequenz ein. Diese wird nur zur Berechnung von "
       "Geschwindigkeiten benötigt."},
      {"ErgebnisGitter", QAccessible::Table, "Ergebnis", "Die Ergebnisse aller Mühen"},
      {"StringGrid2", QAccessible::Table, "Zapfel",
       "Geben Sie hier die Zähnezahlen der Zapfel in aufsteigender Rehenfolge ein."},
      {"StringGrid3", QAccessible::Table, "Kettenblätter",
       "Geben Sie hier die Zähnezahlen der Kettenblätter in absteigender Reihenfolge ein."},
      {"StringGrid4", QAccessible::Table, "Sprünge", sprocketSteps},
      {"StringGrid5", QAccessible::Table, "Sprünge", chainringSteps},
      {"RadioGroup2", QAccessible::Grouping, "Anzeige von",
       "Wählen Sie, welche der drei Angaben Sie berechnet haben möchten."},
      {"RadioGroup1", QAccessible::Grouping, "Radgröße in mm",
       "Wählen Sie, ob Sie Radius oder Umfang des Laufrades eingeben wollen."},
      {"StringGrid6", QAccessible::Table, "Nr.", numbering},
      {"StringGrid7", QAccessible::Table, "gesamt", total},
      {"StatusBar1", QAccessible::StatusBar, "Jetzt geht's los", ""},
      {"StaticText1", QAccessible::StaticText, "Datei", "Dateiname mit Pfad"},
      {"StaticText2", QAccessible::StaticText, "Memo", "Beschreibung des Datensatzes"},
      {"StaticText3", QAccessible::StaticText, "Datei", "Dateiname mit Pfad"},
      {"StaticText4", QAccessible::StaticText, "Trittfrequenz in 1/min", ""},
      {"ComboBox1", QAccessible::ComboBox, "Reifengröße",
       "Sie können auch eine Reifengröße aus dieser Liste auswählen."},
      {"StaticText5", QAccessible::StaticText, "Zapfel-Team", ""},
      {"StaticText6", QAccessible::StaticText, "8/1998", ""},
  };
  // Ties the table to the layout: a control added to the layout without a row here fails at once
  // instead of going unchecked.
  ASSERT_EQ(std::size(expected), WindowLayout().size());
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.control);
    Control* control = form->ControlNamed(e.control);
    // The ASSERTs guard the pointers used next and end the whole test; the EXPECTs below let the
    // loop go on, so one run can report several wrong texts.
    ASSERT_NE(control, nullptr);
    QWidget* widget = control->Widget();
    ASSERT_NE(widget, nullptr);
    QAccessibleInterface* iface = Iface(widget);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), e.role);
    // The expected strings are UTF-8 bytes; decoding them explicitly keeps the umlauts intact in
    // the comparison.
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(e.name));
    EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(e.description));
  }

  // Where the name is a label, the value is what the control shows.
  EXPECT_EQ(Iface(form->ComboBox1)->text(QAccessible::Value), "(---)");
  // The interface is fetched once and kept across the caption change below, so the later checks
  // also show that it reads the label live rather than from a copy.
  QAccessibleInterface* path = Iface(form->StaticText3);
  EXPECT_EQ(path->text(QAccessible::Value), "(keine)");
  ASSERT_NE(path->textInterface(), nullptr);
  // The range from 0 to -1 is expected to give the whole text, so the text interface and the value
  // must agree.
  EXPECT_EQ(path->textInterface()->text(0, -1), "(keine)");
  // A new caption must change the value alone: the name stays "Datei", which says what the path
  // is.
  form->StaticText3->SetCaption("/home/rad/tour.zpf");
  EXPECT_EQ(path->text(QAccessible::Name), "Datei");
  EXPECT_EQ(path->text(QAccessible::Value), "/home/rad/tour.zpf");
}

// Reads the groups' radio buttons and the combo box's list through their parents' child lists, the
// way a screen reader walks down to them.
TEST_F(AccessibilityTest, RadioGroupsHoldRadioButtonsAndTheTireListItsEntries) {
  struct Group {
    RadioGroup* group;
    // Exact captions in order, including the trailing blank of "Übersetzung ".
    QStringList items;
  };
  const Group groups[] = {
      {form->RadioGroup2, {"Übersetzung ", "Entfaltung [m]", "Tempo [km/h]"}},
      {form->RadioGroup1, {"Radius", "Umfang"}},
  };
  for (const Group& g : groups) {
    QAccessibleInterface* group = Iface(g.group);
    QStringList names;
    for (int i = 0; i < group->childCount(); ++i) {
      QAccessibleInterface* button = group->child(i);
      // Children of another role are passed over, so they do not end up in the list of names.
      if (button->role() != QAccessible::RadioButton) continue;
      names << button->text(QAccessible::Name);
      // i counts the group's children, not just its buttons, so this also requires the buttons to
      // come first and in item order. With ItemIndex() 1, the child at index 1 must be checked and
      // the others not.
      EXPECT_EQ(button->state().checked, g.group->ItemIndex() == i) << i;
      EXPECT_EQ(button->text(QAccessible::Description), group->text(QAccessible::Description));
    }
    // Comparing the whole list catches a missing, additional or misplaced button.
    EXPECT_EQ(names, g.items);
  }

  EXPECT_EQ(form->ComboBox1->AccessibleName(), "Reifengröße");
  QAccessibleInterface* box = Iface(form->ComboBox1);
  QAccessibleInterface* list = nullptr;
  for (int i = 0; i < box->childCount(); ++i) {
    // The list is found by its role, so its position among the box's children is left open.
    if (box->child(i)->role() == QAccessible::List) list = box->child(i);
  }
  ASSERT_NE(list, nullptr);
  // An ASSERT, because the reads of entries 0 and 23, the first and the last, rely on this count.
  ASSERT_EQ(list->childCount(), 24);
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), "47-622 (28x1.75)");
  EXPECT_EQ(list->child(23)->text(QAccessible::Name), "47-305 (16x1.75)");
}

// Fills two chainrings and two sprockets, then checks size, text, position, parent and hit testing
// for sample cells of the seven grids.
TEST_F(AccessibilityTest, GridsAreTablesOfTheirCellTexts) {
  // Column first, then row: the chainrings lie side by side in row 0, the sprockets below each
  // other in column 0.
  TypeIntoCell(*form->StringGrid3, 0, 0, "52");
  TypeIntoCell(*form->StringGrid3, 1, 0, "39");
  TypeIntoCell(*form->StringGrid2, 0, 0, "12");
  TypeIntoCell(*form->StringGrid2, 0, 1, "16");
  // Moves the focus on to the third sprocket cell, still empty; the checks of the focused child at
  // the end of the test expect row 2.
  ClickCell(*form->StringGrid2, 0, 2);

  struct Case {
    StringGrid* grid;
    // The full size of the grid, followed by the place of the cell to look at, here row before
    // column.
    int rows, columns;
    int row, column;
    const char* name;  // the cell's place, or its text in grids without names
    const char* text;
  };
  // The numbers follow from the typed teeth. 52/12 times a circumference of about 2.105 m gives
  // 9.12, and 39/16 gives 5.13. Both steps are 33 %: 13/39 between the chainrings, 4/12 between
  // the sprockets. The total is 4.333/2.4375, about 178 %. The leading blanks are part of the cell
  // texts. Row 2 has no sprocket, so its result is empty.
  const Case cases[] = {
      {form->ErgebnisGitter, 9, 4, 0, 0, "    9.12", "    9.12"},
      {form->ErgebnisGitter, 9, 4, 1, 1, "    5.13", "    5.13"},
      {form->ErgebnisGitter, 9, 4, 2, 0, "", ""},
      {form->StringGrid3, 1, 4, 0, 1, "Kettenblatt 2", "39"},
      {form->StringGrid3, 1, 4, 0, 3, "Kettenblatt 4", ""},
      {form->StringGrid2, 9, 1, 1, 0, "Ritzel 2", "16"},
      {form->StringGrid2, 9, 1, 4, 0, "Ritzel 5", ""},
      {form->StringGrid4, 8, 1, 0, 0, "Sprung Ritzel 1 zu 2", "   33 %"},
      {form->StringGrid5, 1, 3, 0, 0, "Sprung Kettenblatt 1 zu 2", "     33 %"},
      {form->StringGrid6, 9, 1, 8, 0, "9", "9"},
      {form->StringGrid7, 1, 1, 0, 0, "gesamt", "  178 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid->AccessibleName().toStdString() + " " + std::to_string(c.row) + "," +
                 std::to_string(c.column));
    QAccessibleInterface* iface = Iface(c.grid);
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), c.rows);
    EXPECT_EQ(table->columnCount(), c.columns);
    // The cells are the grid's only children as long as no editor is open; an open editor counts
    // as one more.
    EXPECT_EQ(iface->childCount(), c.rows * c.columns);
    QAccessibleInterface* cell = table->cellAt(c.row, c.column);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(cell->text(QAccessible::Value), QString::fromUtf8(c.text));
    // A screen reader reads the cell's text as its content.
    ASSERT_NE(cell->textInterface(), nullptr);
    EXPECT_EQ(cell->textInterface()->text(0, -1), QString::fromUtf8(c.text));
    // The cell must know its own place, so that a client that starts from the cell can get back to
    // row and column.
    QAccessibleTableCellInterface* where = cell->tableCellInterface();
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(where->rowIndex(), c.row);
    EXPECT_EQ(where->columnIndex(), c.column);
    EXPECT_EQ(cell->parent(), iface);
    // Children are numbered row by row: in the result grid with 4 columns, row 1, column 1 is
    // child 1 * 4 + 1 = 5.
    EXPECT_EQ(iface->indexOfChild(cell), c.row * c.columns + c.column);
    const QPoint centre = cell->rect().center();
    // Both rect() and childAt() work in screen coordinates, so the centre of a cell must lead back
    // to that same cell.
    EXPECT_EQ(iface->childAt(centre.x(), centre.y()), cell);
  }

  // The current cell of the focused grid is its focused child.
  QAccessibleInterface* sprockets = Iface(form->StringGrid2);
  // focusChild() has a cell to give only while the grid holds the focus, so this condition is
  // settled first.
  ASSERT_TRUE(form->StringGrid2->Widget()->hasFocus());
  QAccessibleInterface* focused = sprockets->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->tableCellInterface()->rowIndex(), 2);
  EXPECT_TRUE(focused->state().focused);
  // The result grid does not have the focus, so it must report no focused child.
  EXPECT_EQ(Iface(form->ErgebnisGitter)->focusChild(), nullptr);
}

// Checks the headings a screen reader speaks with a cell, both as header objects and as the
// table's row and column descriptions.
TEST_F(AccessibilityTest, ResultCellsAreHeadedByTheirChainringAndSprocket) {
  TypeIntoCell(*form->StringGrid3, 0, 0, "52");
  TypeIntoCell(*form->StringGrid3, 1, 0, "39");
  TypeIntoCell(*form->StringGrid2, 0, 0, "12");
  TypeIntoCell(*form->StringGrid2, 0, 1, "16");
  ClickCell(*form->StringGrid2, 0, 2);

  struct Case {
    StringGrid* grid;
    int row, column;
    const char* columnHeader;  // "" for none
    const char* rowHeader;
  };
  // Rows and columns count from 0 but the headings from 1, so row 8, column 3 belongs to "Ritzel
  // 9" and "Kettenblatt 4". Result cells have both headings, with the tooth count or "leer"; a
  // grid of a single row or column has at most one, and the numbering grid has none.
  const Case cases[] = {
      {form->ErgebnisGitter, 1, 1, "Kettenblatt mit 39 Zähnen", "Ritzel mit 16 Zähnen"},
      {form->ErgebnisGitter, 0, 0, "Kettenblatt mit 52 Zähnen", "Ritzel mit 12 Zähnen"},
      {form->ErgebnisGitter, 8, 3, "Kettenblatt 4 leer", "Ritzel 9 leer"},
      {form->StringGrid3, 0, 2, "Kettenblatt 3", ""},
      {form->StringGrid2, 6, 0, "", "Ritzel 7"},
      {form->StringGrid5, 0, 1, "Sprung Kettenblatt 2 zu 3", ""},
      {form->StringGrid4, 7, 0, "", "Sprung Ritzel 8 zu 9"},
      {form->StringGrid7, 0, 0, "gesamt", ""},
      {form->StringGrid6, 3, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid->AccessibleName().toStdString() + " " + std::to_string(c.row) + "," +
                 std::to_string(c.column));
    QAccessibleInterface* iface = Iface(c.grid);
    QAccessibleTableInterface* table = iface->tableInterface();
    QAccessibleTableCellInterface* cell = table->cellAt(c.row, c.column)->tableCellInterface();
    // Pairs the header cells with the table's description for the same direction, so that one loop
    // can hold both to one expected text.
    struct Header {
      QList<QAccessibleInterface*> cells;
      QString description;
      QAccessible::Role role;
      const char* expected;
    };
    const Header headers[] = {
        {cell->columnHeaderCells(), table->columnDescription(c.column), QAccessible::ColumnHeader,
         c.columnHeader},
        {cell->rowHeaderCells(), table->rowDescription(c.row), QAccessible::RowHeader, c.rowHeader},
    };
    for (const Header& h : headers) {
      EXPECT_EQ(h.description, QString::fromUtf8(h.expected));
      // No heading means an empty description, checked just above, and also no header object at
      // all.
      if (*h.expected == '\0') {
        EXPECT_TRUE(h.cells.isEmpty());
        continue;
      }
      // The checks below index element 0, so the count must hold before they run.
      ASSERT_EQ(h.cells.size(), 1);
      EXPECT_EQ(h.cells[0]->role(), h.role);
      EXPECT_EQ(h.cells[0]->text(QAccessible::Name), QString::fromUtf8(h.expected));
      EXPECT_EQ(h.cells[0]->parent(), iface);
      // The header is one object, which a screen reader can hold on to.
      EXPECT_EQ(QAccessible::uniqueId(h.cells[0]),
                QAccessible::uniqueId(
                    c.row == 0 && h.role == QAccessible::ColumnHeader
                        ? table->cellAt(0, c.column)->tableCellInterface()->columnHeaderCells()[0]
                        : h.cells[0]));
    }
  }

  // The headers follow the tooth cells they are made of.
  TypeIntoCell(*form->StringGrid3, 1, 0, "");
  // With the 39 gone, the second column must fall back to "leer" instead of keeping its old tooth
  // count.
  EXPECT_EQ(Iface(form->ErgebnisGitter)->tableInterface()->columnDescription(1),
            "Kettenblatt 2 leer");
}

// What a screen reader finds where the keyboard focus is. (The focus events
// themselves reach only a listening screen reader: the end-to-end test
// listens for them on the accessibility bus.)
class ScreenReaderTest : public AccessibilityTest {
 protected:
  // Asked anew for each key, because a key press may itself move the focus, for instance into an
  // editor it opens.
  static QWidget* Focused() { return QApplication::focusWidget(); }

  // Events are processed after the key, so that focus changes and other queued work are done
  // before the test looks at the result.
  static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
  }

  // The focused child of a grid, which must have one.
  static QAccessibleInterface* FocusedChild(StringGrid* grid) {
    QAccessibleInterface* child = Iface(grid)->focusChild();
    // An EXPECT, since a gtest ASSERT cannot be used in a function that returns a value. A missing
    // child therefore comes back as null, and callers that go on using it check it again.
    EXPECT_NE(child, nullptr);
    if (child) {
      EXPECT_TRUE(child->state().focused);
    }
    return child;
  }
};

TEST_F(ScreenReaderTest, TheFocusLandsOnTheCurrentCellAndOnItsEditor) {
  // Tab into the chainring grid: the focus is on its current cell.
  form->StringGrid3->Widget()->setFocus(Qt::TabFocusReason);
  // Before any typing the focused child is the cell itself; once the editor is open, the editor
  // takes that place.
  QAccessibleInterface* focused = FocusedChild(form->StringGrid3);
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->role(), QAccessible::Cell);
  EXPECT_EQ(focused->text(QAccessible::Name), "Kettenblatt 1");

  // Typing opens the editor, named like its cell, and the typed text is its.
  Key(Qt::Key_5);
  // The 5 went to the grid and opened the editor; this key goes to the editor, and the value "52"
  // below shows that neither digit was lost.
  Key(Qt::Key_2);
  QLineEdit* editor = form->StringGrid3->Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Focused(), editor);
  QAccessibleInterface* editorIface = Iface(editor);
  EXPECT_EQ(FocusedChild(form->StringGrid3), editorIface);
  EXPECT_EQ(editorIface->text(QAccessible::Name), "Kettenblatt 1");
  EXPECT_EQ(editorIface->text(QAccessible::Value), "52");
  QAccessibleInterface* grid = Iface(form->StringGrid3);
  // Four cells and the open editor. The editor comes last, at index 4, so the cells keep their
  // indexes 0 to 3.
  EXPECT_EQ(grid->childCount(), 5);
  EXPECT_EQ(grid->indexOfChild(editorIface), 4);
  EXPECT_EQ(grid->child(4), editorIface);
  EXPECT_EQ(editorIface->parent(), grid);

  // Enter closes the editor (the focus is on its cell again), and Right moves
  // on to the next cell.
  Key(Qt::Key_Return);
  // Enter must remove the editor but leave the current cell where it is; the move comes from the
  // Right key alone.
  EXPECT_EQ(form->StringGrid3->Editor(), nullptr);
  EXPECT_EQ(FocusedChild(form->StringGrid3)->text(QAccessible::Name), "Kettenblatt 1");
  Key(Qt::Key_Right);
  focused = FocusedChild(form->StringGrid3);
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->text(QAccessible::Name), "Kettenblatt 2");
  // The editor is gone from the child list as well, not just from the screen.
  EXPECT_EQ(grid->childCount(), 4);

  // The sprocket grid: the next editor is named by its own cell.
  form->StringGrid2->Widget()->setFocus(Qt::TabFocusReason);
  // Goes from the first sprocket to the second, so that the editor's name shows it belongs to the
  // current cell and is not a fixed text.
  Key(Qt::Key_Down);
  Key(Qt::Key_1);
  ASSERT_NE(form->StringGrid2->Editor(), nullptr);
  EXPECT_EQ(FocusedChild(form->StringGrid2)->text(QAccessible::Name), "Ritzel 2");
}

// Walks the ring of result grids in both directions, then tries the way back by Escape from an
// edit field and from a cell editor.
TEST_F(ScreenReaderTest, F6LeadsThroughTheResultsAndBack) {
  TypeIntoCell(*form->StringGrid3, 0, 0, "52");
  TypeIntoCell(*form->StringGrid2, 0, 0, "13");
  ClickCell(*form->StringGrid2, 0, 1);
  // The starting point is the inner line edit, the widget that really holds the focus.
  QWidget* start = form->Edit2->LineEdit();
  QWidget* results = form->ErgebnisGitter->Widget();
  QWidget* chainringSteps = form->StringGrid5->Widget();
  QWidget* sprocketSteps = form->StringGrid4->Widget();
  QWidget* total = form->StringGrid7->Widget();

  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    QWidget* focus;
  };
  // F6 runs from the start through results, chainring steps, sprocket steps and total, then back
  // to the start; Shift+F6 runs the other way. Escape returns to the start from the middle of the
  // ring, and the next Shift+F6 begins at the total again rather than where Escape left off. The
  // order of the steps is therefore part of the test.
  const Step steps[] = {
      {Qt::Key_F6, Qt::NoModifier, results},
      {Qt::Key_F6, Qt::NoModifier, chainringSteps},
      {Qt::Key_F6, Qt::NoModifier, sprocketSteps},
      {Qt::Key_F6, Qt::NoModifier, total},
      {Qt::Key_F6, Qt::NoModifier, start},
      {Qt::Key_F6, Qt::ShiftModifier, total},
      {Qt::Key_F6, Qt::ShiftModifier, sprocketSteps},
      {Qt::Key_Escape, Qt::NoModifier, start},
      {Qt::Key_F6, Qt::ShiftModifier, total},
      {Qt::Key_F6, Qt::ShiftModifier, sprocketSteps},
      {Qt::Key_F6, Qt::ShiftModifier, chainringSteps},
      {Qt::Key_F6, Qt::ShiftModifier, results},
      {Qt::Key_F6, Qt::ShiftModifier, start},
  };
  // The ring remembers where it was entered, so the focus must be set before the first F6.
  start->setFocus();
  int i = 0;
  for (const Step& step : steps) {
    // Puts the step's index into a failure message, since the same key occurs many times.
    SCOPED_TRACE(i++);
    Key(step.key, step.modifiers);
    EXPECT_EQ(Focused(), step.focus);
  }

  // In the result table the arrow keys move between the cells, and the focus
  // is on the cell, whose headers say its chainring and sprocket.
  Key(Qt::Key_F6);
  ASSERT_EQ(Focused(), results);
  QAccessibleInterface* focused = FocusedChild(form->ErgebnisGitter);
  ASSERT_NE(focused, nullptr);
  // 52/13 is 4, times about 2.105 m gives 8.42, so the focus is on the top left cell.
  EXPECT_EQ(focused->text(QAccessible::Value), "    8.42");
  EXPECT_EQ(focused->tableCellInterface()->columnHeaderCells()[0]->text(QAccessible::Name),
            "Kettenblatt mit 52 Zähnen");
  EXPECT_EQ(focused->tableCellInterface()->rowHeaderCells()[0]->text(QAccessible::Name),
            "Ritzel mit 13 Zähnen");
  Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  // Down and Right lead from row 0, column 0 to row 1, column 1, although just one chainring and
  // one sprocket were typed: empty result cells can be reached too.
  EXPECT_EQ(form->ErgebnisGitter->Row(), 1);
  EXPECT_EQ(form->ErgebnisGitter->Col(), 1);
  EXPECT_EQ(FocusedChild(form->ErgebnisGitter)->tableCellInterface()->rowIndex(), 1);
  // Escape goes back to where F6 began.
  Key(Qt::Key_Escape);
  EXPECT_EQ(Focused(), start);

  // F6 from a tooth cell's editor: the way back leads to its grid, the cell
  // still current (the editor closed when the focus left).
  form->StringGrid3->Widget()->setFocus(Qt::TabFocusReason);
  // Moves off the first chainring, so that the checks after Escape can tell a kept column from one
  // reset to 0.
  Key(Qt::Key_Right);
  Key(Qt::Key_3);
  ASSERT_NE(form->StringGrid3->Editor(), nullptr);
  Key(Qt::Key_F6);
  EXPECT_EQ(Focused(), results);
  Key(Qt::Key_Escape);
  // The editor that had the focus no longer exists, so the grid takes its place as the target of
  // the way back.
  EXPECT_EQ(Focused(), form->StringGrid3->Widget());
  EXPECT_EQ(form->StringGrid3->Col(), 1);
  // Leaving the editor by F6 keeps the typed text, unlike Escape inside the editor, tested next.
  EXPECT_EQ(form->StringGrid3->Cell(1, 0), "3");

  // Escape elsewhere is not taken: in a tooth cell's editor it still undoes
  // the typing.
  TypeIntoCell(*form->StringGrid3, 0, 0, "53");
  // The typed 53 is still in the open editor, so this Escape goes to the editor, which restores
  // the 52 from before.
  Key(Qt::Key_Escape);
  EXPECT_EQ(form->StringGrid3->Cell(0, 0), "52");
}

TEST_F(ScreenReaderTest, WithoutAListeningScreenReaderAPickChangesNoDescription) {
  // (With one listening, the end-to-end test hears the wheel size.)
  ASSERT_FALSE(QAccessible::isActive());
  PickTire(3);
  // The same hint as in the table of the first test, so picking a tire must leave it untouched.
  EXPECT_EQ(form->ComboBox1->AccessibleDescription(),
            "Sie können auch eine Reifengröße aus dieser Liste auswählen.");
}

// The status bar has no fixed name: name and value both give the text it shows, and both must
// follow when a hint replaces it.
TEST_F(AccessibilityTest, TheStatusBarReadsItsCurrentText) {
  QAccessibleInterface* bar = Iface(form->StatusBar1);
  EXPECT_EQ(bar->text(QAccessible::Value), "Jetzt geht's los");
  // The hint is chosen by a position on the screen, so a point inside the picture is converted to
  // global coordinates; no real mouse movement is needed.
  form->UpdateHint(form->Image1->Widget()->mapToGlobal(QPoint(10, 10)));
  EXPECT_EQ(bar->text(QAccessible::Name), "(Das is'n Radler, sieht man doch!)");
  EXPECT_EQ(bar->text(QAccessible::Value), "(Das is'n Radler, sieht man doch!)");
  // The text belongs to the bar itself, so there must be no child that would be read a second
  // time.
  EXPECT_EQ(bar->childCount(), 0);
}

}  // namespace zapfel::test

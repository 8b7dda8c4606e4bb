// What a screen reader learns of the window through Qt's accessibility layer:
// every control's role, name and description, the grids as tables with their
// cells, and the status bar. (The change events reach only a listening
// screen reader; the end-to-end test listens on the accessibility bus.)
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>

#include "form_fixture.h"
#include "window/layout.h"

namespace zapfel::test {

using namespace zapfel::controls;
using namespace zapfel::window;

namespace {

QAccessibleInterface* Iface(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

QAccessibleInterface* Iface(Control* control) { return Iface(control->Widget()); }

}  // namespace

class AccessibilityTest : public FormTest {};

TEST_F(AccessibilityTest, EveryControlHasItsRoleNameAndDescription) {
  struct Expected {
    const char* control;
    QAccessible::Role role;
    const char* name;
    const char* description;
  };
  const char* numbering = "Numerierung der Zapfel (nur zur Orientierung)";
  const char* total = "Gesamtübersetzung (gößte durch kleinste Übersetzung mal 100 %).";
  const char* chainringSteps =
      "Gangsprünge zwischen den Kettenblättern in Prozent vom jeweils kleineren.";
  const char* sprocketSteps = "Gangsprünge zwischen den Zapfeln in Prozent vom jeweils kleineren.";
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
      // On Linux a combo box's name is its text (what a screen reader says
      // first); its own name and its hint follow.
      {"ComboBox1", QAccessible::ComboBox, "(---)",
       "Sie können auch eine Reifengröße aus dieser Liste auswählen."},
      {"StaticText5", QAccessible::StaticText, "Zapfel-Team", ""},
      {"StaticText6", QAccessible::StaticText, "8/1998", ""},
  };
  ASSERT_EQ(std::size(expected), WindowLayout().size());
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.control);
    Control* control = form->ControlNamed(e.control);
    ASSERT_NE(control, nullptr);
    QWidget* widget = control->Widget();
    ASSERT_NE(widget, nullptr);
    QAccessibleInterface* iface = Iface(widget);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), e.role);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(e.name));
    EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(e.description));
  }
}

TEST_F(AccessibilityTest, RadioGroupsHoldRadioButtonsAndTheTyreListItsEntries) {
  struct Group {
    RadioGroup* group;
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
      if (button->role() != QAccessible::RadioButton) continue;
      names << button->text(QAccessible::Name);
      EXPECT_EQ(button->state().checked, g.group->ItemIndex() == i) << i;
      EXPECT_EQ(button->text(QAccessible::Description), group->text(QAccessible::Description));
    }
    EXPECT_EQ(names, g.items);
  }

  EXPECT_EQ(form->ComboBox1->AccessibleName(), "Reifengröße");
  QAccessibleInterface* box = Iface(form->ComboBox1);
  QAccessibleInterface* list = nullptr;
  for (int i = 0; i < box->childCount(); ++i) {
    if (box->child(i)->role() == QAccessible::List) list = box->child(i);
  }
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), 24);
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), "47-622 (28x1.75)");
  EXPECT_EQ(list->child(23)->text(QAccessible::Name), "47-305 (16x1.75)");
}

TEST_F(AccessibilityTest, GridsAreTablesOfTheirCellTexts) {
  TypeIntoCell(*form->StringGrid3, 0, 0, "52");
  TypeIntoCell(*form->StringGrid3, 1, 0, "39");
  TypeIntoCell(*form->StringGrid2, 0, 0, "12");
  TypeIntoCell(*form->StringGrid2, 0, 1, "16");
  ClickCell(*form->StringGrid2, 0, 2);

  struct Case {
    StringGrid* grid;
    int rows, columns;
    int row, column;
    const char* text;
  };
  const Case cases[] = {
      {form->ErgebnisGitter, 9, 4, 0, 0, "    9.12"},
      {form->ErgebnisGitter, 9, 4, 1, 1, "    5.13"},
      {form->ErgebnisGitter, 9, 4, 2, 0, ""},
      {form->StringGrid3, 1, 4, 0, 1, "39"},
      {form->StringGrid2, 9, 1, 1, 0, "16"},
      {form->StringGrid4, 8, 1, 0, 0, "   33 %"},
      {form->StringGrid5, 1, 3, 0, 0, "     33 %"},
      {form->StringGrid6, 9, 1, 8, 0, "9"},
      {form->StringGrid7, 1, 1, 0, 0, "  178 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid->AccessibleName().toStdString() + " " + std::to_string(c.row) + "," +
                 std::to_string(c.column));
    QAccessibleInterface* iface = Iface(c.grid);
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), c.rows);
    EXPECT_EQ(table->columnCount(), c.columns);
    EXPECT_EQ(iface->childCount(), c.rows * c.columns);
    QAccessibleInterface* cell = table->cellAt(c.row, c.column);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(c.text));
    EXPECT_EQ(cell->text(QAccessible::Value), QString::fromUtf8(c.text));
    QAccessibleTableCellInterface* where = cell->tableCellInterface();
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(where->rowIndex(), c.row);
    EXPECT_EQ(where->columnIndex(), c.column);
    EXPECT_EQ(cell->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(cell), c.row * c.columns + c.column);
    const QPoint centre = cell->rect().center();
    EXPECT_EQ(iface->childAt(centre.x(), centre.y()), cell);
  }

  // The current cell of the focused grid is its focused child.
  QAccessibleInterface* sprockets = Iface(form->StringGrid2);
  ASSERT_TRUE(form->StringGrid2->Widget()->hasFocus());
  QAccessibleInterface* focused = sprockets->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->tableCellInterface()->rowIndex(), 2);
  EXPECT_TRUE(focused->state().focused);
  EXPECT_EQ(Iface(form->ErgebnisGitter)->focusChild(), nullptr);
}

TEST_F(AccessibilityTest, TheStatusBarReadsItsCurrentText) {
  QAccessibleInterface* bar = Iface(form->StatusBar1);
  EXPECT_EQ(bar->text(QAccessible::Value), "Jetzt geht's los");
  form->UpdateHint(form->Image1->Widget()->mapToGlobal(QPoint(10, 10)));
  EXPECT_EQ(bar->text(QAccessible::Name), "(Das is'n Radler, sieht man doch!)");
  EXPECT_EQ(bar->text(QAccessible::Value), "(Das is'n Radler, sieht man doch!)");
  EXPECT_EQ(bar->childCount(), 0);
}

}  // namespace zapfel::test

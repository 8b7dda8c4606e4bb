// The gear overview's tables: read-only, moved through row by row, written
// cell by cell with numbers right-aligned, fitted to their texts.
#include "window/overview_tables.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>

namespace zapfel::test {
namespace {

TEST(OverviewTables, MadeReadOnlyRowByRowAndLeftByTab) {
  QWidget parent;
  QTableWidget* table =
      window::MakeTable(&parent, QStringLiteral("Schaltfolge"), QStringLiteral("Alle Gänge"));
  EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(table->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_FALSE(table->tabKeyNavigation());
  // The last column keeps its width: a stretched one would be squeezed
  // where the table is narrow, cutting off its numbers.
  EXPECT_FALSE(table->horizontalHeader()->stretchLastSection());
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(table);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->text(QAccessible::Name), "Schaltfolge");
  EXPECT_EQ(reader->text(QAccessible::Description), QString::fromUtf8("Alle Gänge"));
}

TEST(OverviewTables, NumbersStandRightWordsLeft) {
  QTableWidget table(1, 1);
  struct Case {
    const char* text;
    Qt::Alignment horizontal;
  };
  const Case cases[] = {
      {"5.86", Qt::AlignRight},   {"-3", Qt::AlignRight},      {"156", Qt::AlignRight},
      {"39 × 14", Qt::AlignLeft}, {"gekreuzt", Qt::AlignLeft}, {"9.3 %", Qt::AlignLeft},
      {"", Qt::AlignLeft},
  };
  for (const Case& c : cases) {
    window::SetCell(&table, 0, 0, c.text);
    QTableWidgetItem* item = table.item(0, 0);
    ASSERT_NE(item, nullptr) << c.text;
    EXPECT_EQ(item->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(item->textAlignment(), static_cast<int>(c.horizontal | Qt::AlignVCenter)) << c.text;
  }
}

TEST(OverviewTables, ACellKeepsItsItemAndItsScreenReaderText) {
  QTableWidget table(1, 1);
  window::SetCell(&table, 0, 0, "5.86");
  QTableWidgetItem* item = table.item(0, 0);
  item->setData(Qt::AccessibleTextRole, QStringLiteral("Kleinster Gang: 5.86"));
  window::SetCell(&table, 0, 0, "6.32");
  EXPECT_EQ(table.item(0, 0), item);
  EXPECT_EQ(item->text(), "6.32");
  EXPECT_EQ(item->data(Qt::AccessibleTextRole).toString(), "Kleinster Gang: 5.86");
}

TEST(OverviewTables, HeaderLabelsTellWhetherAnyChanged) {
  QTableWidget table(2, 2);
  for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    const auto label = [&](int i) {
      QTableWidgetItem* item = orientation == Qt::Horizontal ? table.horizontalHeaderItem(i)
                                                             : table.verticalHeaderItem(i);
      return item ? item->text() : QString();
    };
    EXPECT_TRUE(window::SetHeaderLabels(&table, orientation, {"Rang", "Gang"}));
    EXPECT_EQ(label(0), "Rang");
    EXPECT_EQ(label(1), "Gang");
    EXPECT_FALSE(window::SetHeaderLabels(&table, orientation, {"Rang", "Gang"}));
    EXPECT_TRUE(window::SetHeaderLabels(&table, orientation, {"Rang", "Tempo in km/h"}));
    EXPECT_EQ(label(1), "Tempo in km/h");
  }
}

TEST(OverviewTables, ColumnsFitTheirTextsWithRoomForTwoMoreDigits) {
  QTableWidget table(2, 2);
  window::SetHeaderLabels(&table, Qt::Horizontal, {"Rang", "Entfaltung in m"});
  window::SetCell(&table, 0, 0, "1");
  window::SetCell(&table, 1, 0, "12345678");
  window::SetCell(&table, 0, 1, "5.86");
  window::FitColumns(&table);
  const QFontMetrics metrics = table.fontMetrics();
  const int room = metrics.horizontalAdvance(QStringLiteral("00"));
  EXPECT_GE(table.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("12345678")) + room);
  EXPECT_GE(table.columnWidth(1), table.horizontalHeader()->fontMetrics().horizontalAdvance(
                                      QStringLiteral("Entfaltung in m")) +
                                      room);
}

// The main window's every keystroke refits the summary: a column whose texts
// keep their width is left alone, and one that changes is resized once, to
// the width Qt fits it to, with the room. A column resized back and forth
// draws the whole table with its scroll bars anew.
TEST(OverviewTables, RefittingResizesOnlyTheColumnsThatChangeAndEachOnce) {
  const auto fill = [](QTableWidget& table, const char* wide) {
    window::SetHeaderLabels(&table, Qt::Horizontal, {"Gang", "Zoll"});
    window::SetCell(&table, 0, 0, "28 × 28");
    window::SetCell(&table, 1, 0, wide);
    window::SetCell(&table, 0, 1, "26.4");
    window::SetCell(&table, 1, 1, "105.5");
  };
  QTableWidget table(2, 2);
  fill(table, "48 × 12");
  window::FitColumns(&table);
  QSignalSpy resized(table.horizontalHeader(), &QHeaderView::sectionResized);
  window::FitColumns(&table);
  EXPECT_EQ(resized.count(), 0);

  fill(table, "Rohloff 14 · 48 × 12");
  window::FitColumns(&table);
  ASSERT_EQ(resized.count(), 1);
  EXPECT_EQ(resized[0][0].toInt(), 0);

  QTableWidget qtFitted(2, 2);
  fill(qtFitted, "Rohloff 14 · 48 × 12");
  qtFitted.resizeColumnsToContents();
  const int room = table.fontMetrics().horizontalAdvance(QStringLiteral("00"));
  for (int c = 0; c < 2; ++c) EXPECT_EQ(table.columnWidth(c), qtFitted.columnWidth(c) + room) << c;
}

}  // namespace
}  // namespace zapfel::test

#include "window/overview_tables.h"

#include <QAccessible>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "controls/control.h"

namespace zapfel::window {

namespace {

// Tells a screen reader the current cell of a table that gets the keyboard.
class CurrentCellOnFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      auto* table = static_cast<QTableWidget*>(watched);
      QTimer::singleShot(0, table, [table] { AnnounceCurrentCell(table); });
    }
    return false;
  }

 private:
  static void AnnounceCurrentCell(QTableWidget* table) {
    if (!QAccessible::isActive() || !table->hasFocus()) return;
    const QModelIndex current = table->currentIndex();
    if (!current.isValid()) return;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface* cells = view ? view->tableInterface() : nullptr;
    QAccessibleInterface* cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    const int child = cell ? view->indexOfChild(cell) : -1;
    if (child < 0) return;
    QAccessibleEvent focus(table, QAccessible::Focus);
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
  }
};

// A number's text: digits, points and minus signs only.
bool LooksNumeric(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  }
  return true;
}

}  // namespace

QTableWidget* MakeTable(QWidget* parent, const QString& name, const QString& description) {
  auto* table = new QTableWidget(parent);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setTabKeyNavigation(false);
  table->setWordWrap(false);
  table->setAlternatingRowColors(true);
  // Fitted to the texts when the table's shape changes (FitColumns), not on
  // every cell: that would measure every row again for each cell written.
  // The last column is not stretched to the table's width: where the table
  // is narrower than its columns it would be squeezed, cutting off its
  // right-aligned numbers without a scroll bar.
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Rows as tall as the text needs.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->horizontalHeader()->setHighlightSections(false);
  table->verticalHeader()->setHighlightSections(false);
  table->setAccessibleName(name);
  table->setAccessibleDescription(description);
  table->installEventFilter(new CurrentCellOnFocus(table));
  return table;
}

bool SetCell(QTableWidget* table, int row, int col, const std::string& text) {
  QTableWidgetItem* item = table->item(row, col);
  if (!item) {
    item = new QTableWidgetItem;
    table->setItem(row, col, item);
  }
  const QString shown = controls::FromUtf8(text);
  const bool changed = item->text() != shown;
  if (changed) item->setText(shown);
  const Qt::Alignment align =
      (LooksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  if (item->textAlignment() != static_cast<int>(align)) item->setTextAlignment(align);
  return changed;
}

// Each column's width is measured as the header fits a column to its
// contents, and set only where it differs: a column fitted to its texts and
// then widened would change twice, and the table with its header and scroll
// bars would be drawn anew on every keystroke of the main window.
bool FitColumns(QTableWidget* table) {
  bool changed = false;
  for (int c = 0; c < table->columnCount(); ++c) changed = FitColumn(table, c) || changed;
  return changed;
}

bool FitColumn(QTableWidget* table, int column) {
  QHeaderView* header = table->horizontalHeader();
  if (header->isSectionHidden(column)) return false;
  const QAbstractItemView* view = table;  // the table's measure, public here
  const int room = table->fontMetrics().horizontalAdvance(QStringLiteral("00"));
  const int contents = std::max(view->sizeHintForColumn(column), header->sectionSizeHint(column));
  const int width =
      std::clamp(contents, header->minimumSectionSize(), header->maximumSectionSize()) + room;
  if (table->columnWidth(column) == width) return false;
  table->setColumnWidth(column, width);
  return true;
}

int WidthOfAllColumns(const QTableWidget* table) {
  int width = table->horizontalHeader()->length() + 2 * table->frameWidth();
  const QHeaderView* rowLabels = table->verticalHeader();
  if (!rowLabels->isHidden()) width += rowLabels->sizeHint().width();
  if (rowLabels->length() > table->viewport()->height()) {
    width += table->verticalScrollBar()->sizeHint().width();
  }
  return width;
}

int HeightOfAllRows(const QTableWidget* table) {
  const QHeaderView* header = table->horizontalHeader();
  return (header->isHidden() ? 0 : header->sizeHint().height()) +
         table->verticalHeader()->length() + 2 * table->frameWidth();
}

bool SetHeaderLabels(QTableWidget* table, Qt::Orientation orientation, const QStringList& labels) {
  bool changed = false;
  for (int i = 0; i < labels.size(); ++i) {
    QTableWidgetItem* item = orientation == Qt::Horizontal ? table->horizontalHeaderItem(i)
                                                           : table->verticalHeaderItem(i);
    if (!item) {
      item = new QTableWidgetItem;
      if (orientation == Qt::Horizontal) {
        table->setHorizontalHeaderItem(i, item);
      } else {
        table->setVerticalHeaderItem(i, item);
      }
    }
    if (item->text() != labels[i]) {
      item->setText(labels[i]);
      changed = true;
    }
  }
  return changed;
}

}  // namespace zapfel::window

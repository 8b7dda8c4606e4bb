/*
 * Presents a grid to Qt's accessibility layer as a table, with interfaces for its cells, its
 * headers and the open editor. The table makes cell and header interfaces on first request,
 * registers them with Qt and keeps just their ids, through which its destructor deletes them. A
 * cell or header stores its position and goes through the table to the grid whenever its text or
 * rectangle is asked for, so nothing has to be updated when the grid changes a text or scrolls.
 * Child indices run through the cells first, and the index after the last cell stands for the
 * editor.
 */
#include "controls/grid_accessible.h"

#include <QAccessible>
#include <QLineEdit>

#include "controls/accessible_factory.h"
#include "controls/accessible_text.h"
#include "controls/control.h"
#include "controls/grid_widget.h"

namespace zapfel::controls {

namespace {

QRect GlobalCellRect(GridWidget* grid, int col, int row) {
  // Clipping to the widget's own area makes a partly hidden cell report the part in view; a cell
  // wholly outside gets an empty rectangle.
  const QRect cell = grid->CellRect(col, row).intersected(grid->rect());
  return QRect(grid->mapToGlobal(cell.topLeft()), cell.size());
}

// A part of a grid's table without an object of its own (a cell or a
// header): valid while the table is, in the table's window, with no children.
class TablePartAccessible : public QAccessibleInterface {
 public:
  explicit TablePartAccessible(GridAccessible* table) : table_(table) {}

  bool isValid() const override { return table_->isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_->window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return table_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

 protected:
  // Not owned. The table's destructor deletes its registered parts, so a part does not outlive the
  // table it points to.
  GridAccessible* table_;
};

// One cell of a grid: named by its place (or by its text, in grids without
// cell names), its text is its value and its text content; it knows its row,
// its column and their headers. It has no object of its own: it reads the
// grid each time.
class CellAccessible : public TablePartAccessible,
                       public QAccessibleTableCellInterface,
                       public ReadOnlyAccessibleText {
 public:
  CellAccessible(GridAccessible* table, int col, int row)
      : TablePartAccessible(table), col_(col), row_(row) {}

  using ReadOnlyAccessibleText::text;
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return table_->Grid()->CellName(col_, row_);
      case QAccessible::Value:
        return Content();
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override { return GlobalCellRect(table_->Grid(), col_, row_); }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    GridWidget* grid = table_->Grid();
    // The current cell is also the selected one, whether or not the grid has the focus; being
    // focused needs both.
    const bool current = grid->Col() == col_ && grid->Row() == row_;
    s.focusable = true;
    s.selectable = true;
    s.selected = current;
    s.focused = current && grid->HasGridFocus();
    s.readOnly = !grid->Editable();
    s.editable = grid->Editable();
    // A cell scrolled out of view stays a child with its index and is only marked invisible.
    if (grid->CellRect(col_, row_).intersected(grid->rect()).isEmpty()) s.invisible = true;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      // The caller gets an untyped pointer, so the cast must pick the base class asked for: with
      // several bases, a plain `this` could be the wrong address.
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override {
    GridWidget* grid = table_->Grid();
    return grid->Col() == col_ && grid->Row() == row_;
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    // The table returns null where the grid has no such headers, and the list is then empty rather
    // than holding a null.
    if (QAccessibleInterface* header = table_->ColumnHeaderCell(col_)) return {header};
    return {};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    if (QAccessibleInterface* header = table_->RowHeaderCell(row_)) return {header};
    return {};
  }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return table_; }

  // ReadOnlyAccessibleText
  QString Content() const override { return FromCp1252(table_->Grid()->Cell(col_, row_)); }
  QRect ContentRect() const override { return rect(); }

 private:
  int col_;
  int row_;
};

// The header of a column or row: a grid has no header cells to show, so a
// header stands where the first cell of its column or row stands. It reads its
// text from the grid each time.
class HeaderAccessible : public TablePartAccessible {
 public:
  HeaderAccessible(GridAccessible* table, Qt::Orientation orientation, int index)
      : TablePartAccessible(table), orientation_(orientation), index_(index) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return {};
    GridWidget* grid = table_->Grid();
    return orientation_ == Qt::Horizontal ? grid->ColumnHeader(index_) : grid->RowHeader(index_);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    // Column header 2 takes the place of cell column 2, row 0; row header 3 that of column 0, row
    // 3. When that first cell is out of view, the rectangle is empty.
    return orientation_ == Qt::Horizontal ? GlobalCellRect(table_->Grid(), index_, 0)
                                          : GlobalCellRect(table_->Grid(), 0, index_);
  }
  QAccessible::Role role() const override {
    return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    return s;
  }

 private:
  Qt::Orientation orientation_;
  int index_;
};

QAccessibleInterface* GridFactory(const QString&, QObject* object) {
  // The object's real type decides, not the class name Qt passes along; null tells Qt that this
  // factory does not serve the object.
  if (auto* grid = dynamic_cast<GridWidget*>(object)) return new GridAccessible(grid);
  return nullptr;
}

// The interface of the id in `ids` at `index`, made by `make` the first time.
template <typename Make>
QAccessibleInterface* Registered(std::vector<QAccessible::Id>& ids, size_t count, int index,
                                 Make make) {
  if (ids.size() != count) ids.assign(count, 0);
  // Callers check the range of `index` beforehand; nothing here does.
  QAccessible::Id& id = ids[static_cast<size_t>(index)];
  // An id of 0 marks an entry not made yet. Registering hands the new interface to Qt, and later
  // requests for the index get the same one back by its id.
  if (id == 0) id = QAccessible::registerAccessibleInterface(make());
  return QAccessible::accessibleInterface(id);
}

}  // namespace

GridAccessible::GridAccessible(GridWidget* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

GridAccessible::~GridAccessible() {
  // Cells and headers have no QObject whose end would make Qt drop them, so they are deleted here,
  // while the table they point to still exists.
  for (const auto* ids : {&cellIds_, &columnHeaderIds_, &rowHeaderIds_}) {
    for (QAccessible::Id id : *ids) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }
}

void GridAccessible::Install() { InstallAccessibleFactoryOnce(GridFactory); }

// The cast holds because the constructor takes nothing but a GridWidget as its widget.
GridWidget* GridAccessible::Grid() const { return static_cast<GridWidget*>(widget()); }

void* GridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

int GridAccessible::columnCount() const { return Grid()->Columns(); }
int GridAccessible::rowCount() const { return Grid()->Rows(); }

// A grid of 3 columns and 4 rows has 12 children, or 13 while an editor is open.
int GridAccessible::childCount() const { return CellCount() + (EditorInterface() ? 1 : 0); }

QAccessibleInterface* GridAccessible::EditorInterface() const {
  QLineEdit* editor = Grid()->OpenEditor();
  return editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
}

QAccessibleInterface* GridAccessible::child(int index) const {
  // In a grid of 12 cells, index 12 is the editor, or null while none is open.
  if (index == CellCount()) return EditorInterface();
  if (index < 0 || index > CellCount()) return nullptr;
  auto* self = const_cast<GridAccessible*>(this);
  return Registered(cellIds_, static_cast<size_t>(CellCount()), index, [&] {
    // With 3 columns, index 7 is column 7 % 3 = 1 in row 7 / 3 = 2; indexOfChild reverses this as
    // 2 * 3 + 1.
    return new CellAccessible(self, index % columnCount(), index / columnCount());
  });
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  // The first test matters: a cell's object is null, and so is OpenEditor() without an editor, so
  // comparing the two alone would take a cell for the editor.
  if (child->object() && child->object() == Grid()->OpenEditor()) return CellCount();
  // Headers name this table as their parent too but are not among its children; the role test
  // gives them -1.
  if (child->parent() != this || child->role() != QAccessible::Cell) return -1;
  auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  if (!cell) return -1;
  return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
  // Both bounds are needed before the index is computed: in a grid of 3 columns, row 0 with column
  // 3 would otherwise yield index 3, the first cell of row 1.
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
  return child(row * columnCount() + column);
}

QAccessibleInterface* GridAccessible::ColumnHeaderCell(int column) const {
  if (!Grid()->HasColumnHeaders() || column < 0 || column >= columnCount()) return nullptr;
  auto* self = const_cast<GridAccessible*>(this);
  return Registered(columnHeaderIds_, static_cast<size_t>(columnCount()), column,
                    [&] { return new HeaderAccessible(self, Qt::Horizontal, column); });
}

QAccessibleInterface* GridAccessible::RowHeaderCell(int row) const {
  if (!Grid()->HasRowHeaders() || row < 0 || row >= rowCount()) return nullptr;
  auto* self = const_cast<GridAccessible*>(this);
  return Registered(rowHeaderIds_, static_cast<size_t>(rowCount()), row,
                    [&] { return new HeaderAccessible(self, Qt::Vertical, row); });
}

QString GridAccessible::columnDescription(int column) const { return Grid()->ColumnHeader(column); }

QString GridAccessible::rowDescription(int row) const { return Grid()->RowHeader(row); }

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
  GridWidget* grid = Grid();
  const QPoint pos = grid->mapFromGlobal(QPoint(x, y));
  // The editor lies over a cell, so it is tested before the cells; otherwise the cell beneath
  // would answer for it.
  if (QLineEdit* editor = grid->OpenEditor(); editor && editor->geometry().contains(pos)) {
    return EditorInterface();
  }
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      // The same clipping as in GlobalCellRect keeps hidden parts of cells from being hit. A point
      // in no visible cell ends in null.
      if (grid->CellRect(c, r).intersected(grid->rect()).contains(pos)) return cellAt(r, c);
    }
  }
  return nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const {
  GridWidget* grid = Grid();
  if (!grid->HasGridFocus()) return nullptr;
  // An open editor without the focus is passed over, and the current cell is reported instead.
  if (QLineEdit* editor = grid->OpenEditor(); editor && editor->hasFocus()) {
    return EditorInterface();
  }
  return cellAt(grid->Row(), grid->Col());
}

// The one selected cell is the grid's current cell, in agreement with CellAccessible::isSelected.
int GridAccessible::selectedCellCount() const { return 1; }

QList<QAccessibleInterface*> GridAccessible::selectedCells() const {
  return {cellAt(Grid()->Row(), Grid()->Col())};
}

}  // namespace zapfel::controls

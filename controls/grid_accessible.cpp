#include "controls/grid_accessible.h"

#include <QAccessible>

#include "controls/control.h"
#include "controls/grid_widget.h"

namespace zapfel::controls {

namespace {

// One cell of a grid: its text is its name and value; it knows its row and
// column. It has no object of its own: it reads the grid each time.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(GridAccessible* table, int col, int row) : table_(table), col_(col), row_(row) {}

  bool isValid() const override { return table_->isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_->window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return table_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name && t != QAccessible::Value) return {};
    return FromCp1252(table_->Grid()->Cell(col_, row_));
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    GridWidget* grid = table_->Grid();
    const QRect cell = grid->CellRect(col_, row_).intersected(grid->rect());
    return QRect(grid->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    GridWidget* grid = table_->Grid();
    const bool current = grid->Col() == col_ && grid->Row() == row_;
    s.focusable = true;
    s.selectable = true;
    s.selected = current;
    s.focused = current && grid->HasGridFocus();
    s.readOnly = !grid->Editable();
    s.editable = grid->Editable();
    if (grid->CellRect(col_, row_).intersected(grid->rect()).isEmpty()) s.invisible = true;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override {
    GridWidget* grid = table_->Grid();
    return grid->Col() == col_ && grid->Row() == row_;
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return table_; }

 private:
  GridAccessible* table_;
  int col_;
  int row_;
};

QAccessibleInterface* GridFactory(const QString&, QObject* object) {
  if (auto* grid = dynamic_cast<GridWidget*>(object)) return new GridAccessible(grid);
  return nullptr;
}

}  // namespace

GridAccessible::GridAccessible(GridWidget* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

GridAccessible::~GridAccessible() {
  for (QAccessible::Id id : cellIds_) {
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
}

void GridAccessible::Install() {
  static const bool installed = [] {
    QAccessible::installFactory(GridFactory);
    return true;
  }();
  (void)installed;
}

GridWidget* GridAccessible::Grid() const { return static_cast<GridWidget*>(widget()); }

void* GridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

int GridAccessible::columnCount() const { return Grid()->Columns(); }
int GridAccessible::rowCount() const { return Grid()->Rows(); }
int GridAccessible::childCount() const { return columnCount() * rowCount(); }

QAccessibleInterface* GridAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  if (cellIds_.size() != static_cast<size_t>(childCount())) {
    cellIds_.assign(static_cast<size_t>(childCount()), 0);
  }
  QAccessible::Id& id = cellIds_[static_cast<size_t>(index)];
  if (id == 0) {
    auto* self = const_cast<GridAccessible*>(this);
    id = QAccessible::registerAccessibleInterface(
        new CellAccessible(self, index % columnCount(), index / columnCount()));
  }
  return QAccessible::accessibleInterface(id);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child || child->parent() != this || child->role() != QAccessible::Cell) return -1;
  auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  if (!cell) return -1;
  return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
  return child(row * columnCount() + column);
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
  GridWidget* grid = Grid();
  const QPoint pos = grid->mapFromGlobal(QPoint(x, y));
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      if (grid->CellRect(c, r).intersected(grid->rect()).contains(pos)) return cellAt(r, c);
    }
  }
  return nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const {
  GridWidget* grid = Grid();
  if (!grid->HasGridFocus()) return nullptr;
  return cellAt(grid->Row(), grid->Col());
}

int GridAccessible::selectedCellCount() const { return 1; }

QList<QAccessibleInterface*> GridAccessible::selectedCells() const {
  return {cellAt(Grid()->Row(), Grid()->Col())};
}

}  // namespace zapfel::controls

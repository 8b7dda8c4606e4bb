// What assistive technology (a screen reader) learns of a string grid: a table
// of rows and columns whose cells carry their names and texts, with the
// headers of its columns and rows where the grid has them, and the current
// cell (or the editor open on it) as the focused child. Qt asks for it only
// while assistive technology listens.
#pragma once

#include <QAccessibleWidget>
#include <vector>

namespace zapfel::controls {

class GridWidget;

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(GridWidget* grid);

  // Makes Qt ask this class for every grid (once per program).
  static void Install();

  void* interface_cast(QAccessible::InterfaceType type) override;

  // The children are the cells, row by row, and the open cell editor after
  // them.
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  GridWidget* Grid() const;

  // The header of a column or row; null when the grid has no such headers.
  QAccessibleInterface* ColumnHeaderCell(int column) const;
  QAccessibleInterface* RowHeaderCell(int row) const;

 protected:
  ~GridAccessible() override;

 private:
  int CellCount() const { return columnCount() * rowCount(); }
  // The open cell editor's interface, or null.
  QAccessibleInterface* EditorInterface() const;

  // The cells and headers are made when first asked for and live as long as
  // this table.
  mutable std::vector<QAccessible::Id> cellIds_;
  mutable std::vector<QAccessible::Id> columnHeaderIds_;
  mutable std::vector<QAccessible::Id> rowHeaderIds_;
};

}  // namespace zapfel::controls

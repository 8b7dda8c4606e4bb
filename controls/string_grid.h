// String grid: a table of texts in cells of fixed size, no fixed rows or
// columns, optionally editable in place.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "controls/control.h"

class QLineEdit;

namespace zapfel::controls {

class GridWidget;

struct GridOptions {
  int columns = 1;
  int rows = 1;
  bool editable = false;       // cells accept typing (cell editor)
  bool rangeSelect = false;    // a drag selects a range of cells
  bool tabMovesCells = false;  // Tab moves between cells instead of leaving
  bool tabStop = false;        // reached with Tab
  QColor background;           // the cells' background
};

class StringGrid : public Control {
 public:
  StringGrid(QWidget* parent, const GridOptions& options);
  ~StringGrid() override;

  int ColCount() const;
  int RowCount() const;

  // Cell texts are Windows-1252 bytes. Writing a cell runs no handler; when the
  // cell is the current one and its editor is open, the editor shows the text.
  std::string Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);

  // The current cell.
  int Col() const;
  int Row() const;

  // Runs on a press on a cell (editable grids), on the release after a press
  // (other grids), and on every keyboard move of the current cell.
  Handler OnClick;

  // What a screen reader says of the cells: a cell's name (its place, such as
  // "Kettenblatt 2"; without names a cell is named by its text) and the
  // headers of the columns and rows (without them the table has none). They
  // are asked afresh each time, so they follow the texts they are made of.
  using CellNamer = std::function<QString(int col, int row)>;
  using HeaderNamer = std::function<QString(int index)>;
  void SetCellNames(CellNamer names);
  void SetColumnHeaders(HeaderNamer headers);
  void SetRowHeaders(HeaderNamer headers);

  // The open cell editor, or null.
  QLineEdit* Editor() const;
  // Top-left corner of a cell in the grid widget's coordinates.
  QPoint CellPos(int col, int row) const;

 private:
  friend class GridWidget;
  GridWidget* grid_;  // null once the widget is gone
};

}  // namespace zapfel::controls

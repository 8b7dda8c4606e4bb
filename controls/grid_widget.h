// The widget behind StringGrid: paints the cells itself and turns mouse and
// key events into the grid's moves, its cell editor and its click handler.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "controls/string_grid.h"

class QLineEdit;
class QPainter;

namespace zapfel::controls {

class GridWidget : public QWidget {
 public:
  // Cell size and the width of the border and of the lines between cells.
  static constexpr int kCellWidth = 64;
  static constexpr int kCellHeight = 24;
  static constexpr int kBorder = 2;
  static constexpr int kLine = 1;
  // Where a cell's text starts, from the cell's top-left corner.
  static constexpr int kTextOffset = 2;

  GridWidget(QWidget* parent, const GridOptions& options);
  ~GridWidget() override;

  void SetOwner(StringGrid* owner) { owner_ = owner; }

  int Columns() const { return options_.columns; }
  int Rows() const { return options_.rows; }
  int Col() const { return col_; }
  int Row() const { return row_; }

  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);

  QLineEdit* OpenEditor() const;
  QRect CellRect(int col, int row) const;
  bool Editable() const { return options_.editable; }
  // The grid or its open cell editor has the focus.
  bool HasGridFocus() const;

  // A screen reader's names of the cells and headers (see StringGrid).
  void SetCellNames(StringGrid::CellNamer names) { cellNames_ = std::move(names); }
  void SetColumnHeaders(StringGrid::HeaderNamer headers) { columnHeaders_ = std::move(headers); }
  void SetRowHeaders(StringGrid::HeaderNamer headers) { rowHeaders_ = std::move(headers); }
  // The cell's name: its place, or its text when the cells have no names.
  QString CellName(int col, int row) const;
  bool HasColumnHeaders() const { return static_cast<bool>(columnHeaders_); }
  bool HasRowHeaders() const { return static_cast<bool>(rowHeaders_); }
  QString ColumnHeader(int col) const { return columnHeaders_ ? columnHeaders_(col) : QString(); }
  QString RowHeader(int row) const { return rowHeaders_ ? rowHeaders_(row) : QString(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Caret { AtEnd, SelectAll, At };

  bool ValidCell(int col, int row) const;
  int Index(int col, int row) const { return row * options_.columns + col; }
  // The cell under a point of the widget; false outside the cells.
  bool CellAt(const QPoint& pos, int* col, int* row) const;
  // The area inside the border.
  QRect Inner() const;
  // Rows that fit completely inside the border (at least one).
  int PageRows() const;

  // The painting, in its order: the cells with their texts, the current
  // cell and the selection; the lines between the cells; the border.
  void PaintCells(QPainter& painter);
  void PaintLines(QPainter& painter);
  void PaintBorder(QPainter& painter);

  // A press of the left button at pos (widget coordinates). Returns true when
  // the press landed on a cell.
  bool LeftPress(const QPoint& pos);
  // The cell a movement key leads to; false when the key is no movement key.
  bool MoveTarget(int key, Qt::KeyboardModifiers modifiers, int* col, int* row) const;
  // Moves the current cell by keyboard; runs the click handler when it moved.
  void KeyboardMove(int col, int row);
  // Makes a cell current (no handler).
  void SetCurrent(int col, int row);
  // Tab in a grid whose Tab moves between cells.
  void TabMove(bool forward);

  void ShowEditor(const QString& text, Caret caret, int caretPos = 0);
  void CloseEditor();
  bool EditorKey(QKeyEvent* event);
  void EditorTextChanged(const QString& text);
  void EditorFocusLost();

  // Tell listening assistive technology that a cell's text changed, or that
  // the current cell has the focus. Nothing is done while none listens.
  void AnnounceCellText(int col, int row, const std::string& old);
  void AnnounceCurrentCell();
  // The same once Qt has told of the grid's own focus (which would otherwise
  // be the last word).
  void AnnounceCurrentCellLater();

  void RunClick();

  GridOptions options_;
  StringGrid* owner_ = nullptr;
  std::vector<std::string> cells_;
  int col_ = 0;
  int row_ = 0;

  QLineEdit* editor_ = nullptr;  // editable grids only; a child of this widget
  bool editorOpen_ = false;
  std::string editorOriginal_;  // the cell's text when the editor opened
  bool writingEditor_ = false;  // the editor's text is being set from code

  bool releaseClicks_ = false;  // a press on a cell waits for its release
  bool selecting_ = false;      // a drag selects a range of cells
  QPoint anchor_;               // the cell where the range starts
  QRect selection_;             // selected cells (columns x, rows y); empty for none

  StringGrid::CellNamer cellNames_;
  StringGrid::HeaderNamer columnHeaders_;
  StringGrid::HeaderNamer rowHeaders_;
};

}  // namespace zapfel::controls

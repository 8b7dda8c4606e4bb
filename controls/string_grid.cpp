/*
 * Keeps a table of short texts, paints it cell by cell and lets the user edit one cell at a time
 * in a line edit laid over it. The texts sit row by row in one vector, and an open editor writes
 * its changes straight into it, so closing the editor has nothing left to store. Presses and keys
 * are first resolved to a cell, then the editor is closed, the current cell is set, and the click
 * handler runs. StringGrid only forwards to the widget; each destructor clears the pointer the
 * other side holds, so neither calls into a dead object.
 */
#include "controls/string_grid.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "controls/application.h"
#include "controls/bevel.h"
#include "controls/cp1252_validator.h"
#include "controls/grid_accessible.h"
#include "controls/grid_widget.h"

namespace zapfel::controls {

namespace {

// Distance between the left edges of neighbouring columns, 64 + 1 = 65 pixels; for rows it is 24 +
// 1 = 25. Placing cells and finding them from a point must use the same steps.
constexpr int kColumnStep = GridWidget::kCellWidth + GridWidget::kLine;
constexpr int kRowStep = GridWidget::kCellHeight + GridWidget::kLine;

// Blends channel by channel: a share of 1 gives a, 0 gives b. With 0.3, a channel of 0 in a and 1
// in b becomes 0.7. Alpha is not carried over, so the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double shareOfA) {
  const double s = shareOfA;
  return QColor::fromRgbF(static_cast<float>(a.redF() * s + b.redF() * (1 - s)),
                          static_cast<float>(a.greenF() * s + b.greenF() * (1 - s)),
                          static_cast<float>(a.blueF() * s + b.blueF() * (1 - s)));
}

// Light grey lines, or a darker grey where the cells themselves are light grey.
QColor LineColour(const QColor& background) {
  const QColor silver(192, 192, 192);
  // Silver has a lightness of 192, so backgrounds from 169 to 215 get the darker line. White, at
  // 255, is 63 away and keeps silver.
  return std::abs(background.lightness() - silver.lightness()) < 24 ? QColor(128, 128, 128)
                                                                    : silver;
}

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Shift is left out on purpose of the test: a shifted key still counts as typing, and Shift+Tab
// still as Tab.
constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A key that types text into a cell: printable characters only, without
// Ctrl, Alt or Meta (those belong to shortcuts and mnemonics).
bool IsTypedText(const QKeyEvent* event) {
  if (event->modifiers() & kCommandModifiers) return false;
  const QString text = event->text();
  // all_of is true for an empty text, so without this test a key that types nothing would open the
  // editor.
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace

// ---------------------------------------------------------------------------
// GridWidget

GridWidget::GridWidget(QWidget* parent, const GridOptions& options)
    : QWidget(parent), options_(options) {
  // At least one column and one row must exist: the current cell starts at (0, 0), and the clamps
  // to the last column and row need a valid range.
  options_.columns = std::max(1, options_.columns);
  options_.rows = std::max(1, options_.rows);
  if (!options_.background.isValid()) options_.background = palette().color(QPalette::Base);
  // Widened before multiplying, so the product is not formed in int. In a grid of 5 columns, cell
  // (2, 1) is at index 1 * 5 + 2 = 7.
  cells_.resize(static_cast<size_t>(options_.columns) * static_cast<size_t>(options_.rows));

  // Mouse focus always; Tab only for grids that are tab stops.
  setFocusPolicy(options_.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // Qt does not clear the background any more, so paintEvent has to fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  GridAccessible::Install();
  // Each step includes a line, but none follows the last cell, so one is taken off: 5 columns need
  // 4 + 5 * 65 - 1 = 328 pixels.
  resize(2 * kBorder + options_.columns * kColumnStep - kLine,
         2 * kBorder + options_.rows * kRowStep - kLine);

  // Without this option editor_ stays null, and code that can run in such a grid has to test for
  // it.
  if (options_.editable) {
    editor_ = new QLineEdit(this);
    editor_->setFrame(false);
    editor_->setFocusPolicy(Qt::ClickFocus);
    editor_->setValidator(new Cp1252Validator(editor_, Cp1252Validator::Controls::Allowed));
    // Top-aligned, one pixel down: the editor's text stands where the cell's
    // own text is drawn, 2 pixels in from the cell's corner.
    editor_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    editor_->setTextMargins(0, 1, 0, 0);
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, options_.background);
    editor_->setPalette(pal);
    editor_->hide();
    // The filter sees the editor's events before the line edit does, so EditorKey can take keys
    // away from it.
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this,
            [this](const QString& text) { EditorTextChanged(text); });
  }
}

GridWidget::~GridWidget() {
  // As a child, the editor is deleted only in the QWidget destructor, after this class's members
  // are gone. Cut off here, it can no longer reach them through a late focus or text event.
  if (editor_) {
    editor_->removeEventFilter(this);
    QObject::disconnect(editor_, nullptr, this, nullptr);
  }
  if (owner_) owner_->grid_ = nullptr;
}

// Guards the cell numbers that callers pass to Cell and SetCell. The current cell needs no such
// test, as it is only set from numbers already in range.
bool GridWidget::ValidCell(int col, int row) const {
  return col >= 0 && col < options_.columns && row >= 0 && row < options_.rows;
}

const std::string& GridWidget::Cell(int col, int row) const {
  // A reference is returned, so the empty text for a cell outside the grid must outlive the call.
  static const std::string kNone;
  if (!ValidCell(col, row)) return kNone;
  return cells_[static_cast<size_t>(Index(col, row))];
}

void GridWidget::SetCell(int col, int row, const std::string& text) {
  if (!ValidCell(col, row)) return;
  std::string& cell = cells_[static_cast<size_t>(Index(col, row))];
  const bool changed = cell != text;
  // Taken before the cell is overwritten, and only when assistive technology listens, to save the
  // copy otherwise.
  const std::string old = changed && QAccessible::isActive() ? cell : std::string();
  cell = text;
  if (changed && QAccessible::isActive()) AnnounceCellText(col, row, old);
  if (editorOpen_ && col == col_ && row == row_) {
    // The open editor shows the new text at once; this is no user change.
    const QSignalBlocker block(editor_);
    writingEditor_ = true;
    editor_->setText(FromCp1252(text));
    writingEditor_ = false;
  }
  update();
}

QLineEdit* GridWidget::OpenEditor() const { return editorOpen_ ? editor_ : nullptr; }

// Pure arithmetic without a range test: cell (1, 2) starts at x = 2 + 65 = 67 and y = 2 + 2 * 25 =
// 52. The rectangle may reach past a widget that was made smaller, so users of it cut it to
// Inner().
QRect GridWidget::CellRect(int col, int row) const {
  return QRect(kBorder + col * kColumnStep, kBorder + row * kRowStep, kCellWidth, kCellHeight);
}

QRect GridWidget::Inner() const { return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder); }

bool GridWidget::CellAt(const QPoint& pos, int* col, int* row) const {
  // Also keeps x and y from being negative below, where division would round towards zero and find
  // cell 0.
  if (!Inner().contains(pos)) return false;
  const int x = pos.x() - kBorder;
  const int y = pos.y() - kBorder;
  // With 5 columns, x = 64 lies on the line after column 0 and gives 64 / 65 = 0. In column 4, x =
  // 324 leaves a remainder of 64, which is past the cell and counts as a miss.
  const int c = x / kColumnStep;
  const int r = y / kRowStep;
  if (c >= options_.columns || r >= options_.rows) return false;
  // The line right of (below) a cell counts to that cell, but there is no
  // line after the last column (row).
  if (c == options_.columns - 1 && x % kColumnStep >= kCellWidth) return false;
  if (r == options_.rows - 1 && y % kRowStep >= kCellHeight) return false;
  *col = c;
  *row = r;
  return true;
}

int GridWidget::PageRows() const {
  const QRect inner = Inner();
  int n = 0;
  while (n < options_.rows && CellRect(0, n).bottom() <= inner.bottom()) ++n;
  // At a widget height of 104 the inner bottom is 101; rows end at 25, 50, 75 and 100, so four
  // fit. The minimum of one keeps the page keys moving in a very low grid.
  return std::max(1, n);
}

QString GridWidget::CellName(int col, int row) const {
  if (cellNames_) return cellNames_(col, row);
  return FromCp1252(Cell(col, row));
}

bool GridWidget::HasGridFocus() const {
  // The open editor takes the focus away from this widget, so both are asked; otherwise the
  // current cell would lose its tint during editing.
  return hasFocus() || (editor_ && editorOpen_ && editor_->hasFocus());
}

void GridWidget::RunClick() {
  // Callers settle the current cell, selection and editor before coming here, so the handler sees
  // the new state.
  if (!owner_) return;
  const Handler handler = owner_->OnClick;  // a copy: the handler may reassign OnClick
  Application::Instance().RunUserEvent(handler);
}

// Does not check the range and does not touch the editor. An open editor must be closed first,
// because its text changes go to whichever cell is current.
void GridWidget::SetCurrent(int col, int row) {
  // Compared before the members are overwritten. Setting the same cell again still clears the
  // selection but is not announced.
  const bool moved = col != col_ || row != row_;
  col_ = col;
  row_ = row;
  selection_ = QRect();
  update();
  if (moved && QAccessible::isActive() && HasGridFocus()) AnnounceCurrentCell();
}

// The cell must already hold its new text, which is read from there; only the old one is passed
// in. The child number is the cell's index in row order.
void GridWidget::AnnounceCellText(int col, int row, const std::string& old) {
  if (!cellNames_) {
    // The cell is named by its text.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    event.setChild(Index(col, row));
    QAccessible::updateAccessibility(&event);
  }
  QAccessibleTextUpdateEvent event(this, 0, FromCp1252(old), FromCp1252(Cell(col, row)));
  event.setChild(Index(col, row));
  QAccessible::updateAccessibility(&event);
}

void GridWidget::AnnounceCurrentCell() {
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(Index(col_, row_));
  QAccessible::updateAccessibility(&event);
}

void GridWidget::AnnounceCurrentCellLater() {
  // A zero timer fires after the current event is finished. By then the focus may have moved or
  // the editor opened, so both are tested again; with this as context, the call is dropped if the
  // widget is destroyed first.
  QTimer::singleShot(0, this, [this] {
    if (QAccessible::isActive() && hasFocus() && !editorOpen_) AnnounceCurrentCell();
  });
}

// --- painting ---------------------------------------------------------------

void GridWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), options_.background);
  PaintCells(painter);
  PaintLines(painter);
  PaintBorder(painter);
}

void GridWidget::PaintCells(QPainter& painter) {
  const QRect inner = Inner();
  const bool focused = HasGridFocus();
  const QColor tint = Mix(palette().color(QPalette::Highlight), options_.background, 0.3);
  const QColor textColour = palette().color(QPalette::Text);
  const QFontMetrics metrics(font());
  painter.setFont(font());

  for (int r = 0; r < options_.rows; ++r) {
    for (int c = 0; c < options_.columns; ++c) {
      const QRect cell = CellRect(c, r);
      const QRect visible = cell.intersected(inner);
      // In a widget smaller than its cells, those wholly outside are skipped and those partly
      // outside are clipped.
      if (visible.isEmpty()) continue;
      const bool current = c == col_ && r == row_;
      // The selection is counted in cells, not pixels: from (1, 1) to (3, 2) it covers six. An
      // empty QRect is not valid and selects nothing.
      const bool selected = selection_.isValid() && selection_.contains(c, r);
      // Where cells cannot be edited, the current cell gets no tint, only the dotted frame below.
      if (selected || (current && focused && options_.editable)) painter.fillRect(visible, tint);
      if (current && editorOpen_) continue;  // the editor shows this cell
      // Undone for each cell, or its clip would also cut off the cells, lines and border painted
      // later.
      painter.save();
      painter.setClipRect(visible);
      const std::string& text = cells_[static_cast<size_t>(Index(c, r))];
      if (!text.empty()) {
        painter.setPen(textColour);
        // Drawn as it is: leading blanks move the text to the right.
        painter.drawText(QPoint(cell.x() + kTextOffset, cell.y() + kTextOffset + metrics.ascent()),
                         FromCp1252(text));
      }
      if (current && focused) {
        QPen pen(textColour);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // An outline drawn with a one-pixel pen is one pixel wider and higher than its rectangle,
        // so it is shrunk to stay inside the cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
      }
      painter.restore();
    }
  }
}

void GridWidget::PaintLines(QPainter& painter) {
  const QRect inner = Inner();
  const QColor line = LineColour(options_.background);
  // Lines end with the last cell, even where the widget is larger than its cells.
  const int cellsRight = CellRect(options_.columns - 1, 0).right();
  const int cellsBottom = CellRect(0, options_.rows - 1).bottom();
  for (int c = 0; c + 1 < options_.columns; ++c) {
    const int x = CellRect(c, 0).right() + 1;
    painter.fillRect(QRect(QPoint(x, kBorder), QPoint(x, cellsBottom)).intersected(inner), line);
  }
  for (int r = 0; r + 1 < options_.rows; ++r) {
    const int y = CellRect(0, r).bottom() + 1;
    painter.fillRect(QRect(QPoint(kBorder, y), QPoint(cellsRight, y)).intersected(inner), line);
  }
}

void GridWidget::PaintBorder(QPainter& painter) {
  // A single sunken border, two pixels deep as on a classic desktop: the
  // outer ring shaded, the inner ring darker, lit from the top left; the top
  // edges run to the right end.
  const QRect outer = rect();
  // Two rings of one pixel each fill the kBorder of 2 that the cells leave free.
  Bevel(painter, outer, QColor(128, 128, 128), QColor(255, 255, 255), TopRightPixel::OfTopEdge);
  Bevel(painter, outer.adjusted(1, 1, -1, -1), QColor(64, 64, 64), QColor(212, 208, 200),
        TopRightPixel::OfTopEdge);
}

// --- mouse ------------------------------------------------------------------

bool GridWidget::LeftPress(const QPoint& pos) {
  int c = 0;
  int r = 0;
  // A press on the border or beyond the cells returns before any state changes.
  if (!CellAt(pos, &c, &r)) return false;
  selecting_ = false;
  selection_ = QRect();
  if (options_.editable) {
    // An open editor closes first; its text is already in the cell.
    CloseEditor();
    if (c == col_ && r == row_) {
      // The editor must first have its text and geometry, since the next line asks it which
      // character lies under the press. The caret position 0 given here is only provisional.
      ShowEditor(FromCp1252(Cell(c, r)), Caret::At, 0);
      editor_->setCursorPosition(editor_->cursorPositionAt(pos - editor_->pos()));
    } else {
      SetCurrent(c, r);
      if (options_.rangeSelect) {
        selecting_ = true;
        anchor_ = QPoint(c, r);
      }
    }
    // Editable grids run the handler on the press; the others only note it, and mouseReleaseEvent
    // runs it.
    RunClick();
  } else {
    SetCurrent(c, r);
    releaseClicks_ = true;
  }
  return true;
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  // Forgets an unfinished press, so that one on the border cannot cause a click on its release.
  releaseClicks_ = false;
  LeftPress(event->position().toPoint());
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint pos = event->position().toPoint();
  // A drag beyond the edge selects up to the outermost cell: with 5 columns, x = 400 gives 398 /
  // 65 = 6, clamped to 4.
  const int c = std::clamp((pos.x() - kBorder) / kColumnStep, 0, options_.columns - 1);
  const int r = std::clamp((pos.y() - kBorder) / kRowStep, 0, options_.rows - 1);
  const QRect range = QRect(anchor_, QPoint(c, r)).normalized();
  // A single cell is no range, so dragging back to the anchor clears the selection.
  const QRect next = range.width() * range.height() > 1 ? range : QRect();
  if (next != selection_) {
    selection_ = next;
    update();
  }
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  selecting_ = false;
  if (releaseClicks_) {
    // Cleared before the handler runs, so events handled during it do not find the click still
    // pending.
    releaseClicks_ = false;
    RunClick();
  }
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click does nothing.
  event->accept();
}

// --- keyboard ---------------------------------------------------------------

bool GridWidget::MoveTarget(int key, Qt::KeyboardModifiers modifiers, int* col, int* row) const {
  // Shift is not looked at, so Shift+Down moves like Down; Ctrl matters only for Home, End and the
  // page keys.
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return false;
  const bool ctrl = modifiers & Qt::ControlModifier;
  const int lastCol = options_.columns - 1;
  const int lastRow = options_.rows - 1;
  int c = col_;
  int r = row_;
  switch (key) {
    case Qt::Key_Up:
      --r;
      break;
    case Qt::Key_Down:
      ++r;
      break;
    case Qt::Key_Left:
      --c;
      break;
    case Qt::Key_Right:
      ++c;
      break;
    case Qt::Key_Home:
      c = 0;
      if (ctrl) r = 0;
      break;
    case Qt::Key_End:
      c = lastCol;
      if (ctrl) r = lastRow;
      break;
    case Qt::Key_PageUp:
      // May go below zero, as from row 2 with a page of 4, which gives -2; the clamp at the end
      // makes it 0.
      r = ctrl ? 0 : r - PageRows();
      break;
    case Qt::Key_PageDown:
      r = ctrl ? lastRow : r + PageRows();
      break;
    default:
      return false;
  }
  *col = std::clamp(c, 0, lastCol);
  *row = std::clamp(r, 0, lastRow);
  // True even when the clamp led back to the current cell: the key is used up, and KeyboardMove
  // then does nothing.
  return true;
}

void GridWidget::KeyboardMove(int col, int row) {
  if (col == col_ && row == row_) return;  // nothing moves, nothing runs
  CloseEditor();
  SetCurrent(col, row);
  RunClick();
}

void GridWidget::TabMove(bool forward) {
  // Steps in row order, so Tab wraps to the next row: with 5 columns, cell (4, 0) is index 4, and
  // 5 becomes column 0, row 1.
  const int index = Index(col_, row_) + (forward ? 1 : -1);
  if (index < 0 || index >= options_.columns * options_.rows) {
    // Past the first or last cell Tab leaves the grid.
    focusNextPrevChild(forward);
    return;
  }
  KeyboardMove(index % options_.columns, index / options_.columns);
}

bool GridWidget::event(QEvent* event) {
  // Caught here because QWidget::event would use Tab to move the focus before keyPressEvent saw
  // it.
  if (event->type() == QEvent::KeyPress && options_.tabMovesCells) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & kCommandModifiers)) {
      // Going back can arrive as Backtab or as Tab with Shift; both count.
      TabMove(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QWidget::event(event);
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
  if (editorOpen_) {
    // A key the editor left alone goes on to the window.
    event->ignore();
    return;
  }
  int c = 0;
  int r = 0;
  if (MoveTarget(event->key(), event->modifiers(), &c, &r)) {
    event->accept();
    KeyboardMove(c, r);
    return;
  }
  // Without editing only the movement keys have a meaning; the rest go to the base class.
  if (!options_.editable) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int key = event->key();
  const bool plain = !(event->modifiers() & kCommandModifiers);
  const QString cellText = FromCp1252(Cell(col_, row_));
  if (plain && IsEnterKey(key)) {
    ShowEditor(cellText, Caret::SelectAll);
  } else if (plain && key == Qt::Key_F2) {
    ShowEditor(cellText, Caret::AtEnd);
  } else if (plain && key == Qt::Key_Backspace) {
    // ShowEditor stores the text it is given, so this empties the cell at once; Escape brings the
    // old text back.
    ShowEditor(QString(), Caret::AtEnd);
  } else if (IsTypedText(event)) {
    // The typed key replaces the cell's whole text.
    if (!FitsCp1252(event->text())) {
      // A character the cell cannot store is used up here, leaving the cell unchanged and the
      // editor closed.
      event->accept();
      return;
    }
    ShowEditor(event->text(), Caret::AtEnd);
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void GridWidget::focusInEvent(QFocusEvent* event) {
  // While the editor is open, the grid's focus belongs to it.
  if (editorOpen_ && editor_ && editor_->isVisible()) {
    editor_->setFocus(event->reason());
  } else if (QAccessible::isActive()) {
    // Qt tells of the grid's focus after this; the cell's focus comes last.
    AnnounceCurrentCellLater();
  }
  // The tint and the dotted frame depend on the focus, so a change of it needs a repaint.
  update();
}

void GridWidget::focusOutEvent(QFocusEvent*) { update(); }

// --- the cell editor --------------------------------------------------------

void GridWidget::ShowEditor(const QString& text, Caret caret, int caretPos) {
  if (!editor_) return;
  const size_t index = static_cast<size_t>(Index(col_, row_));
  // A closed editor takes its text, caret and name in silence: a screen
  // reader is told of the editor once it has the focus, with all in place.
  QAccessible::UpdateHandler told = nullptr;
  if (!editorOpen_) {
    // Saved before the cell is overwritten below: if typing 7 replaces 12, Escape can still
    // restore 12.
    editorOriginal_ = cells_[index];
    // Returns the handler that was installed before, which must be put back on the way out, or
    // every later announcement in the program would be lost.
    told = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
  }
  {
    const QSignalBlocker block(editor_);
    writingEditor_ = true;
    editor_->setText(text);
    writingEditor_ = false;
  }
  // With signals blocked, EditorTextChanged does not store this text, so it is written here.
  cells_[index] = ToCp1252(text);
  // Cut to the inner area, so the editor of a partly visible cell does not cover the border.
  editor_->setGeometry(CellRect(col_, row_).intersected(Inner()));
  switch (caret) {
    case Caret::AtEnd:
      editor_->end(false);
      break;
    case Caret::SelectAll:
      editor_->selectAll();
      break;
    case Caret::At:
      editor_->setCursorPosition(caretPos);
      break;
  }
  // The editor is named like the cell it edits.
  const QString name = cellNames_ ? CellName(col_, row_) : accessibleName();
  if (editor_->accessibleName() != name) editor_->setAccessibleName(name);
  // Has to stay ahead of the next line, which changes the flag tested here, and ahead of setFocus,
  // whose announcement should be heard.
  if (!editorOpen_) QAccessible::installUpdateHandler(told);
  // Set before the focus moves, because the event filter and HasGridFocus depend on it while the
  // focus events arrive.
  editorOpen_ = true;
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
  update();
}

void GridWidget::CloseEditor() {
  if (!editorOpen_) return;
  // Cleared before the focus moves: otherwise focusInEvent would hand the focus straight back to
  // the editor.
  editorOpen_ = false;
  // Done before hiding, as Qt would pass the focus of a hidden widget to another control. If the
  // editor has already lost it, the focus is not pulled back.
  if (editor_->hasFocus()) setFocus(Qt::OtherFocusReason);
  editor_->hide();
  update();
}

void GridWidget::EditorTextChanged(const QString& text) {
  if (writingEditor_ || !editorOpen_) return;
  // Every change is in the cell at once.
  std::string& cell = cells_[static_cast<size_t>(Index(col_, row_))];
  const std::string old = cell;
  cell = ToCp1252(text);
  if (QAccessible::isActive()) AnnounceCellText(col_, row_, old);
}

void GridWidget::EditorFocusLost() {
  if (!editorOpen_) return;
  // Qt sets the new focus widget before it sends FocusOut, so this is where the focus has gone.
  QWidget* now = QApplication::focusWidget();
  // Focus going to the grid itself, or away from the window (a dialog, another
  // program), keeps the editor; focus going to another control closes it.
  if (!now || now == this || now == editor_ || now->window() != window()) return;
  CloseEditor();
}

// True keeps the key from the line edit, false lets it through.
bool GridWidget::EditorKey(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      int c = 0;
      int r = 0;
      if (!MoveTarget(key, modifiers, &c, &r)) return false;
      // At the first or last row nothing moves, so the editor stays open although the key is used
      // up.
      KeyboardMove(c, r);
      return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
      // With or without Ctrl, Home and End move the caret in the editor.
      if (!(modifiers & Qt::ControlModifier)) return false;
      if (key == Qt::Key_Home) {
        editor_->home(modifiers & Qt::ShiftModifier);
      } else {
        editor_->end(modifiers & Qt::ShiftModifier);
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (modifiers & kCommandModifiers) return false;
      CloseEditor();
      return true;
    case Qt::Key_Escape:
      if (modifiers & kCommandModifiers) return false;
      // Back to the text the cell had when the editor opened.
      cells_[static_cast<size_t>(Index(col_, row_))] = editorOriginal_;
      CloseEditor();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (modifiers & kCommandModifiers) return false;
      // Gives the focus back to the grid first, so that leaving by Tab starts from the grid and
      // not from its editor.
      CloseEditor();
      if (options_.tabMovesCells) {
        TabMove(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
      } else {
        focusNextPrevChild(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
      }
      return true;
    default:
      return false;
  }
}

bool GridWidget::eventFilter(QObject* watched, QEvent* event) {
  // Events of a closed editor, such as those of being hidden, pass without any action here.
  if (watched != editor_ || !editorOpen_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      return EditorKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      // The editor lies over the current cell: a press on it is a press on
      // that cell of the grid.
      const QPoint pos = editor_->mapTo(this, mouse->position().toPoint());
      // This press never reaches mousePressEvent, so its reset is repeated here.
      releaseClicks_ = false;
      if (!LeftPress(pos)) return false;
      return true;
    }
    case QEvent::FocusOut:
      EditorFocusLost();
      // The line edit must still see the event to end its own focus state.
      return false;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// StringGrid

StringGrid::StringGrid(QWidget* parent, const GridOptions& options)
    : Control(new GridWidget(parent, options)), grid_(static_cast<GridWidget*>(widget_)) {
  // Lets the widget clear grid_ when its Qt parent destroys it before this object.
  grid_->SetOwner(this);
}

StringGrid::~StringGrid() {
  if (grid_) grid_->SetOwner(nullptr);
}

// Once the widget is gone, reads here and below give zero or empty values and writes do nothing.
int StringGrid::ColCount() const { return grid_ ? grid_->Columns() : 0; }

int StringGrid::RowCount() const { return grid_ ? grid_->Rows() : 0; }

std::string StringGrid::Cell(int col, int row) const {
  return grid_ ? grid_->Cell(col, row) : std::string();
}

void StringGrid::SetCell(int col, int row, const std::string& text) {
  if (grid_) grid_->SetCell(col, row, text);
}

int StringGrid::Col() const { return grid_ ? grid_->Col() : 0; }

int StringGrid::Row() const { return grid_ ? grid_->Row() : 0; }

void StringGrid::SetCellNames(CellNamer names) {
  if (grid_) grid_->SetCellNames(std::move(names));
}

void StringGrid::SetColumnHeaders(HeaderNamer headers) {
  if (grid_) grid_->SetColumnHeaders(std::move(headers));
}

void StringGrid::SetRowHeaders(HeaderNamer headers) {
  if (grid_) grid_->SetRowHeaders(std::move(headers));
}

QLineEdit* StringGrid::Editor() const { return grid_ ? grid_->OpenEditor() : nullptr; }

QPoint StringGrid::CellPos(int col, int row) const {
  return grid_ ? grid_->CellRect(col, row).topLeft() : QPoint();
}

}  // namespace zapfel::controls

// The text interface of a piece of text that a screen reader may read but not
// change: a grid cell, a label. It reads the text afresh on every call.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

namespace zapfel::controls {

class ReadOnlyAccessibleText : public QAccessibleTextInterface {
 public:
  // The text, and where it stands on the screen (global coordinates).
  virtual QString Content() const = 0;
  virtual QRect ContentRect() const = 0;

  void selection(int, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;
};

}  // namespace zapfel::controls

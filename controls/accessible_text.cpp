/*
 * Answers a screen reader's questions about one piece of text from Content and ContentRect, which
 * a subclass supplies, without a caret, selection or per-character geometry.
 */
#include "controls/accessible_text.h"

#include <algorithm>

namespace zapfel::controls {

void ReadOnlyAccessibleText::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

QString ReadOnlyAccessibleText::text(int startOffset, int endOffset) const {
  const QString content = Content();
  const int size = static_cast<int>(content.size());
  const int start = std::clamp(startOffset, 0, size);
  // A negative end means the end of the text, and an end before the start gives an empty string.
  // Of five characters, (3, 9) gives the last two and (4, 2) none.
  const int end = endOffset < 0 ? size : std::clamp(endOffset, start, size);
  return content.mid(start, end - start);
}

int ReadOnlyAccessibleText::characterCount() const { return static_cast<int>(Content().size()); }

QRect ReadOnlyAccessibleText::characterRect(int) const { return ContentRect(); }

int ReadOnlyAccessibleText::offsetAtPoint(const QPoint& point) const {
  return ContentRect().contains(point) ? 0 : -1;
}

QString ReadOnlyAccessibleText::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = offset;
  *endOffset = offset;
  return {};
}

}  // namespace zapfel::controls

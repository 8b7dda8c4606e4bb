// Plain text in columns.
#include "app/text_layout.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zapfel::app {

std::size_t TextColumns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "ä" is C3 A4, so
    // C3 counts, A4 does not, and the result is 1.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  const std::size_t columns = TextColumns(text);
  // Comparing first keeps the unsigned difference from wrapping round to a huge count of blanks.
  return columns >= width ? text : std::string(width - columns, ' ') + text;
}

std::string LeftAligned(const std::string& text, std::size_t width) {
  const std::size_t columns = TextColumns(text);
  return columns >= width ? text : text + std::string(width - columns, ' ');
}

std::string AlignedText(const TableRows& rows) {
  std::size_t count = 0;
  for (const auto& row : rows) count = std::max(count, row.size());
  std::vector<std::size_t> widths(count, 0);
  // Each column counts as numbers until a field disproves it, so one with nothing below its header
  // is aligned right.
  std::vector<bool> numbers(count, true);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      widths[c] = std::max(widths[c], TextColumns(rows[r][c]));
      if (r > 0 && !rows[r][c].empty() && !IsNumberField(rows[r][c])) numbers[c] = false;
    }
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < count; ++c) {
      // A row shorter than the widest one is filled up with empty fields.
      const std::string field = c < row.size() ? row[c] : std::string();
      if (c > 0) line += "  ";
      line += numbers[c] ? RightAligned(field, widths[c]) : LeftAligned(field, widths[c]);
    }
    // For a line of blanks alone the search gives npos, and npos + 1 is 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

}  // namespace zapfel::app

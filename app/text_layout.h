// Plain text laid out in columns for a terminal: the help, the table and the
// shift sequence of the command line. Texts are UTF-8; a column is a
// character, whatever its bytes ("ä", "×", "–"). Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/table_export.h"

namespace zapfel::app {

// The characters of a UTF-8 text.
std::size_t TextColumns(std::string_view text);

// The text with blanks before (RightAligned) or after (LeftAligned) it to
// `width` characters; a longer text stays as it is.
std::string RightAligned(const std::string& text, std::size_t width);
std::string LeftAligned(const std::string& text, std::size_t width);

// The rows as lines of columns two blanks apart, each as wide as its widest
// field: a column whose fields below the first row are all numbers
// (IsNumberField: "12", "4.8", "2.71–8.38", or empty) on the right, any other
// on the left. No blanks end a line.
std::string AlignedText(const TableRows& rows);

}  // namespace zapfel::app

// A gear table as rows of fields, and the plain text forms it is handed on
// in: comma-separated values (RFC 4180), tab-separated text and an HTML
// table, each UTF-8. Spreadsheets read the values as numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zapfel {

// Row 0: "Zähne", then the teeth of each chainring; then one row per
// sprocket: its teeth, then the value of each chainring with it. Every field
// as the window shows it, without the blanks that pad it to its cell.
using TableRows = std::vector<std::vector<std::string>>;

// The head of the sprockets' column, above the chainrings' header.
inline constexpr const char* kTeethHead = "Zähne";

// Between the two ends of a range's digits ("2.71–8.38") and between the
// parts of a label ("50 · Nabe 3", "Getriebe 2 · 52").
inline constexpr const char* kRangeJoint = "–";
inline constexpr const char* kLabelJoint = " · ";

// A plain decimal number: an optional minus, digits, at most one point
// between digits ("12", "-3", "4.85").
bool IsDecimal(std::string_view text);

// A field that stands for a number: a decimal (IsDecimal), or a range of two
// joined by kRangeJoint ("2.71–8.38").
bool IsNumberField(std::string_view text);

// The text without the blanks that pad it on either side ("  9.12" gives
// "9.12"): a field as the export forms take it from a padded cell text.
std::string Trimmed(std::string_view text);

// The rows of `texts` (texts[column][row] of a gear table) for the chainrings
// and sprockets given as their teeth texts.
TableRows GearTableRows(const std::vector<std::string>& chainrings,
                        const std::vector<std::string>& sprockets,
                        const std::vector<std::vector<std::string>>& texts);

// RFC 4180: fields separated by commas, records ended by CR LF, a field that
// holds a comma, a quote or a line break quoted with its quotes doubled.
std::string CommaSeparated(const TableRows& rows);

// Fields separated by tabs, rows ended by LF: what spreadsheets paste as
// cells.
std::string TabSeparated(const TableRows& rows);

// A <table> of the rows, the first as header cells; each number cell also
// carries its value for spreadsheets that read the text by their own
// locale (LibreOffice's sdval, Excel's x:num).
std::string HtmlTable(const TableRows& rows);

}  // namespace zapfel

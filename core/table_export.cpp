// A gear table as rows of fields, and its text forms.
#include "core/table_export.h"

#include <cstddef>
#include <string_view>

namespace zapfel {

namespace {

// Replaces in a single pass over the input, so the "&" of an entity just written is not escaped
// again: "a<b" gives "a&lt;b".
std::string HtmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The loop shared by the comma and tab forms. The separator stands between fields, while rowEnd
// follows the last row too. `field` must deal with separators inside a field, as nothing here
// looks for them; being a plain function pointer, it takes only lambdas without captures.
std::string Joined(const TableRows& rows, char separator, std::string_view rowEnd,
                   std::string (*field)(const std::string&)) {
  std::string out;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += separator;
      out += field(row[i]);
    }
    out += rowEnd;
  }
  return out;
}

}  // namespace

bool IsDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  // With the minus gone, this refuses "" and "-" as well as ".5" and "5."; the test for empty must
  // come first, because front() and back() need a character.
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  bool point = false;
  for (const char c : text) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// Splits at the first joint, so a second one lands in the right half, where IsDecimal refuses it.
// The joint is an en dash, several bytes long in UTF-8, hence the step of joint.size() and not 1.
bool IsNumberField(std::string_view text) {
  const std::string_view joint = kRangeJoint;
  const std::size_t at = text.find(joint);
  if (at == std::string_view::npos) return IsDecimal(text);
  return IsDecimal(text.substr(0, at)) && IsDecimal(text.substr(at + joint.size()));
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of blanks alone must leave here, before the positions are used for the length.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Turns the table round: texts is held by column, the rows go by sprocket. 2 chainrings and 12
// sprockets give 13 rows of 3 fields.
TableRows GearTableRows(const std::vector<std::string>& chainrings,
                        const std::vector<std::string>& sprockets,
                        const std::vector<std::vector<std::string>>& texts) {
  TableRows rows;
  std::vector<std::string> header{kTeethHead};
  for (const std::string& teeth : chainrings) header.push_back(Trimmed(teeth));
  rows.push_back(std::move(header));
  for (std::size_t j = 0; j < sprockets.size(); ++j) {
    std::vector<std::string> row{Trimmed(sprockets[j])};
    for (std::size_t i = 0; i < chainrings.size(); ++i) {
      // A missing column or one too short gives an empty field, so that the rows keep the same
      // length and the values stay under their chainring.
      row.push_back(i < texts.size() && j < texts[i].size() ? Trimmed(texts[i][j]) : "");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string CommaSeparated(const TableRows& rows) {
  return Joined(rows, ',', "\r\n", [](const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
      // A quote inside is written twice, and the pair around the field is added besides: 2,5"x
      // becomes "2,5""x".
      if (c == '"') quoted += '"';
      quoted += c;
    }
    return quoted + '"';
  });
}

std::string TabSeparated(const TableRows& rows) {
  // A tab or a line break inside a field would split it; the fields of a gear
  // table hold neither, and any that came in become blanks.
  return Joined(rows, '\t', "\n", [](const std::string& field) {
    std::string out = field;
    for (char& c : out) {
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return out;
  });
}

std::string HtmlTable(const TableRows& rows) {
  std::string out = "<html><head><meta charset=\"utf-8\"></head><body>\n<table>\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out += "<tr>";
    for (const std::string& field : rows[r]) {
      // Tests IsDecimal and not IsNumberField: a range such as "2.71–8.38" has no single value to
      // put into the attributes and stays plain text.
      const bool number = IsDecimal(field);
      out += r == 0 ? "<th" : "<td";
      if (number) {
        // The second string begins with the quote that closes the first attribute, and the line
        // after the loop closes the second: 4.85 gives sdval="4.85" x:num="4.85" align="right".
        // The field goes in unescaped, since IsDecimal lets through just digits, a minus and a
        // point.
        for (const char* attribute : {" sdval=\"", "\" x:num=\""}) {
          out += attribute;
          out += field;
        }
        out += "\" align=\"right\"";
      }
      out += '>';
      out += HtmlEscaped(field);
      out += r == 0 ? "</th>" : "</td>";
    }
    out += "</tr>\n";
  }
  return out + "</table>\n</body></html>\n";
}

}  // namespace zapfel

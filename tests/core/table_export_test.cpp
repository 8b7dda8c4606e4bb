// The text forms of a gear table: rows with the teeth as headers and the
// cell texts without their padding; CSV by RFC 4180, tab-separated text and
// an HTML table.
#include "core/table_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zapfel::test {
namespace {

TEST(TableExportTest, RowsHaveTheTeethAsHeadersAndTheCellsUnpadded) {
  const TableRows rows = GearTableRows({"52", "39"}, {"12", "13"},
                                       {{"    9.12", "    8.42"}, {"    6.84", "   -0.42"}});
  const TableRows expected = {
      {"Zähne", "52", "39"}, {"12", "9.12", "6.84"}, {"13", "8.42", "-0.42"}};
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(CommaSeparated(rows), "Zähne,52,39\r\n12,9.12,6.84\r\n13,8.42,-0.42\r\n");
  EXPECT_EQ(TabSeparated(rows), "Zähne\t52\t39\n12\t9.12\t6.84\n13\t8.42\t-0.42\n");
  // No chainrings: the header alone, a row per sprocket of its teeth only.
  EXPECT_EQ(CommaSeparated(GearTableRows({}, {"12"}, {})), "Zähne\r\n12\r\n");
}

TEST(TableExportTest, TrimmingDropsThePaddingOnlyAtTheEnds) {
  EXPECT_EQ(Trimmed("    9.12"), "9.12");
  EXPECT_EQ(Trimmed(" 34 × 28  "), "34 × 28");
  EXPECT_EQ(Trimmed("        "), "");
  EXPECT_EQ(Trimmed(""), "");
}

TEST(TableExportTest, FieldsThatWouldBreakTheFormAreQuotedOrEscaped) {
  const TableRows rows = {{"a,b", "say \"x\"", "line\nbreak", "<&>"}, {"1.5", "-2", "1.", "."}};
  EXPECT_EQ(CommaSeparated(rows),
            "\"a,b\",\"say \"\"x\"\"\",\"line\nbreak\",<&>\r\n1.5,-2,1.,.\r\n");
  EXPECT_EQ(TabSeparated({{"a\tb", "c\rd"}}), "a b\tc d\n");
  const std::string html = HtmlTable(rows);
  EXPECT_NE(html.find("<th>a,b</th><th>say &quot;x&quot;</th>"), std::string::npos) << html;
  EXPECT_NE(html.find("<th>&lt;&amp;&gt;</th>"), std::string::npos) << html;
  // Only plain decimal numbers carry a value.
  EXPECT_NE(html.find("<td sdval=\"1.5\" x:num=\"1.5\" align=\"right\">1.5</td>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<td sdval=\"-2\" x:num=\"-2\" align=\"right\">-2</td>"), std::string::npos);
  EXPECT_NE(html.find("<td>1.</td><td>.</td>"), std::string::npos) << html;
}

}  // namespace
}  // namespace zapfel::test

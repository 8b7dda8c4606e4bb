// Ctrl+C in the result grid: the gear table on the clipboard as tab-separated
// text and as an HTML table, both read back as a spreadsheet would read them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "form_fixture.h"

namespace zapfel::test {
namespace {

class CopyTableTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    QGuiApplication::clipboard()->clear();
    // A marker that shows whether a copy replaced the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
  }

  void EnterGearing(const QStringList& chainrings, const QStringList& sprockets) {
    for (int c = 0; c < chainrings.size(); ++c)
      TypeIntoCell(*form->StringGrid3, c, 0, chainrings[c]);
    for (int r = 0; r < sprockets.size(); ++r) TypeIntoCell(*form->StringGrid2, 0, r, sprockets[r]);
    ClickCell(*form->StringGrid2, 0, 0);
  }

  void CopyFromResultGrid() {
    ClickCell(*form->ErgebnisGitter, 0, 0);
    QTest::keyClick(form->ErgebnisGitter->Widget(), Qt::Key_C, Qt::ControlModifier);
  }

  static const QMimeData* Clipboard() { return QGuiApplication::clipboard()->mimeData(); }
};

// The rows of the road gearing 52/39 with 12, 13, 14 in development.
const QList<QStringList> kRows = {
    {"Zähne", "52", "39"},
    {"12", "9.12", "6.84"},
    {"13", "8.42", "6.32"},
    {"14", "7.82", "5.86"},
};

TEST_F(CopyTableTest, CtrlCPutsTheTableAsTabSeparatedTextAndHtml) {
  EnterGearing({"52", "39"}, {"12", "13", "14"});
  ASSERT_EQ(Cell(*form->ErgebnisGitter, 0, 0), "    9.12");
  CopyFromResultGrid();
  ASSERT_TRUE(errors.messages.isEmpty());
  const QMimeData* mime = Clipboard();
  ASSERT_NE(mime, nullptr);
  ASSERT_TRUE(mime->hasText());
  ASSERT_TRUE(mime->hasHtml());

  // The text: one line per row, tabs between the fields; every field but the
  // corner reads as a number in the C locale, as spreadsheets read pasted
  // text with a point.
  QStringList lines = mime->text().split(u'\n');
  ASSERT_EQ(lines.takeLast(), "");
  ASSERT_EQ(lines.size(), kRows.size());
  for (int r = 0; r < lines.size(); ++r) {
    const QStringList fields = lines[r].split(u'\t');
    EXPECT_EQ(fields, kRows[r]) << r;
    for (int c = 0; c < fields.size(); ++c) {
      if (r == 0 && c == 0) continue;
      bool number = false;
      fields[c].toDouble(&number);
      EXPECT_TRUE(number) << fields[c].toStdString();
    }
  }

  // The HTML: a table of the same cells, each number also carrying its value
  // for spreadsheets that read the cell text by their own locale.
  const QString html = mime->html();
  QTextDocument document;
  document.setHtml(html);
  QTextTable* table = nullptr;
  for (QTextBlock block = document.begin(); block.isValid() && !table; block = block.next()) {
    table = QTextCursor(block).currentTable();
  }
  ASSERT_NE(table, nullptr) << html.toStdString();
  ASSERT_EQ(table->rows(), kRows.size());
  ASSERT_EQ(table->columns(), 3);
  for (int r = 0; r < table->rows(); ++r) {
    for (int c = 0; c < table->columns(); ++c) {
      const QTextTableCell cell = table->cellAt(r, c);
      QTextCursor from = cell.firstCursorPosition();
      from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
      EXPECT_EQ(from.selectedText(), kRows[r][c]) << r << " " << c;
    }
  }
  const QRegularExpression value(QStringLiteral("sdval=\"([^\"]*)\"[^>]*>([^<]*)<"));
  int values = 0;
  for (auto match = value.globalMatch(html); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    EXPECT_EQ(m.captured(1), m.captured(2));
    ++values;
  }
  EXPECT_EQ(values, 4 * 3 - 1);
}

TEST_F(CopyTableTest, NothingIsCopiedWithoutATableOrOutsideTheResultGrid) {
  // An empty table copies nothing.
  CopyFromResultGrid();
  EXPECT_EQ(Clipboard()->text(), "vorher");
  EXPECT_FALSE(Clipboard()->hasHtml());

  // With the focus in the description field Ctrl+C copies its selection.
  EnterGearing({"52"}, {"12"});
  form->Edit1->SetText("Rennrad");
  form->Edit1->LineEdit()->setFocus();
  form->Edit1->LineEdit()->selectAll();
  QTest::keyClick(form->Edit1->LineEdit(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard()->text(), "Rennrad");
  EXPECT_FALSE(Clipboard()->hasHtml());
}

}  // namespace
}  // namespace zapfel::test

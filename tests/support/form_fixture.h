// A main window with stand-in services, shown offscreen, and helpers that drive
// it as a user would.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "qstring_print.h"
#include "recording_error_box.h"
#include "recording_printer.h"
#include "window/file_dialogs.h"
#include "window/form1.h"

namespace zapfel::test {

// Types any text, one key event per character (QTest's own typing knows
// only ASCII).
inline void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// Dialogs that answer preset paths (nothing = cancel) and record what the save
// dialog proposed.
class StubDialogs : public window::FileDialogService {
 public:
  std::deque<std::optional<std::string>> openAnswers;
  std::deque<std::optional<std::string>> saveAnswers;
  std::deque<std::optional<std::string>> exportAnswers;
  std::vector<std::string> proposedSaveNames;
  std::vector<std::string> proposedExportNames;
  int opened = 0;
  int saved = 0;
  int exported = 0;

  std::optional<std::string> ExecOpen(QWidget*) override {
    ++opened;
    if (openAnswers.empty()) return std::nullopt;
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
  }
  std::optional<std::string> ExecSave(QWidget*, const std::string& fileName) override {
    ++saved;
    proposedSaveNames.push_back(fileName);
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }
  std::optional<std::string> ExecExport(QWidget*, const std::string& fileName) override {
    ++exported;
    proposedExportNames.push_back(fileName);
    if (exportAnswers.empty()) return std::nullopt;
    auto answer = exportAnswers.front();
    exportAnswers.pop_front();
    return answer;
  }
};

// A main window on the given services, shown and exposed (null when it was
// not exposed in time).
inline std::unique_ptr<window::TForm1> ShownForm(window::FileDialogService& dialogs,
                                                 print::PrinterService& printer) {
  auto form = std::make_unique<window::TForm1>(window::TForm1::Services{&dialogs, &printer});
  form->Show();
  if (!QTest::qWaitForWindowExposed(form->Window())) return nullptr;
  return form;
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = ShownForm(dialogs, printer);
    ASSERT_NE(form, nullptr);
  }
  void TearDown() override { form.reset(); }

  const GearDataSet& Data() const { return form->DataSet(); }

  // Clicks a cell of a grid with the left button (press and release).
  static void ClickCell(controls::StringGrid& grid, int col, int row) {
    QTest::mouseClick(grid.Widget(), Qt::LeftButton, {}, grid.CellPos(col, row) + QPoint(8, 8));
  }

  // Selects a cell and types a text over it, as a user does: a click makes the
  // cell current, typing opens the editor with the first key replacing the text.
  // Runs the grid's click handler once (the click), as a user's click would.
  static void TypeIntoCell(controls::StringGrid& grid, int col, int row, const QString& text) {
    if (grid.Col() != col || grid.Row() != row || grid.Editor()) {
      ClickCell(grid, col, row);
    }
    if (QLineEdit* editor = grid.Editor()) {
      // The click opened the editor on the current cell: replace its text.
      editor->selectAll();
      if (text.isEmpty()) {
        QTest::keyClick(editor, Qt::Key_Backspace);
      } else {
        QTest::keyClicks(editor, text);
      }
      return;
    }
    if (text.isEmpty()) {
      QTest::keyClick(grid.Widget(), Qt::Key_Backspace);
    } else {
      QTest::keyClicks(grid.Widget(), text.left(1));
      if (text.size() > 1) QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }
  }

  // Replaces the text of an edit field by typing.
  static void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      TypeText(edit, text);
    }
  }

  // Chooses an item of a radio group with the mouse.
  static void Choose(controls::RadioGroup& group, int index) {
    QTest::mouseClick(group.Button(index), Qt::LeftButton);
  }

  // Picks an entry from the tyre list as a user does with the open list.
  void PickTire(int index) {
    QComboBox* box = form->ComboBox1->Box();
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    const QRect rect = view->visualRect(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
  }

  std::string Cell(controls::StringGrid& grid, int col, int row) { return grid.Cell(col, row); }

  StubDialogs dialogs;
  RecordingPrinterService printer;
  RecordingErrorBox errors;
  std::unique_ptr<window::TForm1> form;
};

}  // namespace zapfel::test

// The wait cursor of the load and save commands: up while the file is read
// or written, gone again while a dialog or the error box is shown and after
// the command, however it ended.
#include <QAbstractButton>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <optional>
#include <vector>

#include "form_fixture.h"

namespace zapfel::test {

namespace {

using Shape = std::optional<Qt::CursorShape>;

// The cursor over the whole application, if one is set.
Shape OverrideShape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  if (!cursor) return std::nullopt;
  return cursor->shape();
}

// Dialogs that note the cursor when they are shown.
class CursorNotingDialogs : public StubDialogs {
 public:
  std::vector<Shape> seen;
  std::optional<std::string> ExecOpen(QWidget* parent) override {
    seen.push_back(OverrideShape());
    return StubDialogs::ExecOpen(parent);
  }
  std::optional<std::string> ExecSave(QWidget* parent, const std::string& fileName) override {
    seen.push_back(OverrideShape());
    return StubDialogs::ExecSave(parent, fileName);
  }
};

// An error box that notes the cursor when it is shown.
class CursorNotingErrorBox : public RecordingErrorBox {
 public:
  std::vector<Shape> seen;
  void Show(QWidget* parent, const QString& title, const QString& message) override {
    seen.push_back(OverrideShape());
    RecordingErrorBox::Show(parent, title, message);
  }
};

// Notes the cursor whenever the window's title changes: the load changes it
// in its reset and after reading the file, the save after writing it.
class TitleWatch : public QObject {
 public:
  std::vector<Shape> seen;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowTitleChange) seen.push_back(OverrideShape());
    return QObject::eventFilter(watched, event);
  }
};

TEST(BusyCursorTest, WaitCursorDuringTheFileWorkOnly) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const std::string good = QFile::encodeName(QDir(temp.path()).filePath("rad.zpf")).toStdString();
  const std::string bad = QFile::encodeName(QDir(temp.path()).filePath("kaputt.zpf")).toStdString();
  std::ofstream(good, std::ios::binary) << "Rad\r\n335\r\n90\r\n1\r\n44\r\n1\r\n16\r\n";
  std::ofstream(bad, std::ios::binary) << "Rad\r\n340\r\nneunzig\r\n";
  const std::string missing =
      QFile::encodeName(QDir(temp.path()).filePath("fehlt.zpf")).toStdString();
  const std::string saved = QFile::encodeName(QDir(temp.path()).filePath("neu.zpf")).toStdString();
  const std::string noFolder =
      QFile::encodeName(QDir(temp.path()).filePath("fehlt/neu.zpf")).toStdString();

  struct Case {
    const char* what;
    bool save;  // load `path`, or load the good file and save to `path`
    std::string path;
    bool fails;         // the command ends with a message
    bool changesTitle;  // the command changes the title on its way
  };
  const Case cases[] = {
      {"a load", false, good, false, true},
      {"a load that fails after the reset", false, bad, true, true},
      {"a load whose file cannot be opened", false, missing, true, false},
      {"a save", true, saved, false, true},
      {"a save that cannot create its file", true, noFolder, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CursorNotingDialogs dialogs;
    RecordingPrinterService printer;
    auto form = ShownForm(dialogs, printer);
    ASSERT_NE(form, nullptr);
    if (c.save) {
      dialogs.openAnswers.push_back(good);
      QTest::mouseClick(form->BitBtn3->Button(), Qt::LeftButton);
      ASSERT_EQ(form->Caption(), "Das Zapfelprogramm - rad.zpf");
      dialogs.saveAnswers.push_back(c.path);
    } else {
      dialogs.openAnswers.push_back(c.path);
    }
    // A title that the reset of a load changes as well.
    form->SetCaption("vorher");

    CursorNotingErrorBox errors;
    TitleWatch titles;
    form->Window()->installEventFilter(&titles);
    QTest::mouseClick((c.save ? form->BitBtn4 : form->BitBtn3)->Button(), Qt::LeftButton);
    form->Window()->removeEventFilter(&titles);

    EXPECT_EQ(errors.messages.size(), c.fails ? 1 : 0) << errors.messages.join(" ").toStdString();
    for (const Shape& shape : errors.seen) EXPECT_EQ(shape, std::nullopt) << "at the error box";
    for (const Shape& shape : dialogs.seen) EXPECT_EQ(shape, std::nullopt) << "at a dialog";
    EXPECT_EQ(titles.seen.empty(), !c.changesTitle);
    for (const Shape& shape : titles.seen) EXPECT_EQ(shape, Qt::WaitCursor) << "inside the command";
    EXPECT_EQ(OverrideShape(), std::nullopt) << "after the command";
    form.reset();
  }
}

}  // namespace
}  // namespace zapfel::test

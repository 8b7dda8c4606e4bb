// The load and save commands with Qt's real file dialogs: the window made
// with its standard dialogs, a user typing names into them.
#include <QAbstractItemModel>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>

#include "form_fixture.h"
#include "window/qt_file_dialogs.h"

namespace zapfel::test {

using namespace zapfel::controls;
using namespace zapfel::window;

namespace {

// Plays the user's part in the modal windows a command opens. Each step waits
// until the active modal window is of its kind and ready, then acts on it by
// typing and by posting keys and clicks, so that the window handles them in
// its own loop. A step that waits too long fails the test, and every modal
// window still open is then closed, so that the command returns instead of
// hanging the test.
QLineEdit* NameEdit(QWidget* dialog);
class ModalScript {
 public:
  struct Step {
    std::string what;
    std::function<bool(QWidget*)> ready;
    std::function<void(QWidget*)> act;
  };

  ModalScript& Then(std::string what, std::function<bool(QWidget*)> ready,
                    std::function<void(QWidget*)> act) {
    steps_.push_back({std::move(what), std::move(ready), std::move(act)});
    return *this;
  }

  // Runs `command`, which opens the modal windows, with the steps.
  void Run(const std::function<void()>& command) {
    QTimer timer;
    timer.setInterval(20);
    std::size_t next = 0;
    bool giveUp = false;
    QDeadlineTimer deadline(kStepTimeoutMs);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (giveUp) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
          dialog->reject();
        else if (modal)
          modal->close();
        return;
      }
      if (next < steps_.size() && modal && modal->isVisible() && steps_[next].ready(modal)) {
        steps_[next].act(modal);
        ++next;
        deadline.setRemainingTime(kStepTimeoutMs);
        return;
      }
      if (deadline.hasExpired()) {
        ADD_FAILURE() << (next < steps_.size() ? "still waiting for: " + steps_[next].what
                                               : std::string("a modal window stayed open"));
        giveUp = true;
      }
    });
    timer.start();
    command();
    timer.stop();
    EXPECT_EQ(next, steps_.size())
        << "the command ended before: " << (next < steps_.size() ? steps_[next].what : "");
    steps_.clear();
  }

 private:
  static constexpr int kStepTimeoutMs = 10000;
  std::vector<Step> steps_;
};

void PostKey(QWidget* target, int key) {
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

QLineEdit* NameEdit(QWidget* dialog) { return dialog->findChild<QLineEdit*>("fileNameEdit"); }

// True once the dialog is the active window with the focus in its file
// name, where a user types; asks for that otherwise. (The dialog reads a
// typed name differently while the focus is elsewhere.)
bool NameHasFocus(QWidget* dialog) {
  QLineEdit* edit = NameEdit(dialog);
  if (!edit) return false;
  if (edit->hasFocus()) return true;
  dialog->activateWindow();
  edit->setFocus(Qt::OtherFocusReason);
  return false;
}

// Types a name over the dialog's file name and presses Enter.
void TypeNameAndEnter(QWidget* dialog, const QString& name) {
  QLineEdit* edit = NameEdit(dialog);
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, name);
  // The completer's list may have opened on what was typed; Enter belongs
  // to the dialog.
  if (QCompleter* completer = edit->completer(); completer && completer->popup()) {
    completer->popup()->hide();
  }
  PostKey(edit, Qt::Key_Return);
}

// The names the dialog lists in the folder it shows.
QStringList Listed(QWidget* dialog) {
  QStringList names;
  auto* view = dialog->findChild<QListView*>("listView");
  if (!view || !view->model()) return names;
  const QModelIndex root = view->rootIndex();
  for (int r = 0; r < view->model()->rowCount(root); ++r) {
    names << view->model()->index(r, 0, root).data().toString();
  }
  names.sort();
  return names;
}

bool IsFileDialog(QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; }
bool IsMessageBox(QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }

// A file dialog ready for typing: it lists its folder as expected (what it
// finds there must not arrive after the typing) and has the focus in its
// file name.
std::function<bool(QWidget*)> ReadyToType(const QStringList& listing) {
  return
      [listing](QWidget* w) { return IsFileDialog(w) && Listed(w) == listing && NameHasFocus(w); };
}

void ClickQueued(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

std::string Contents(const QString& path) {
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileDialogTest, LoadAndSaveThroughQtsOwnFileDialog) {
  RecordingErrorBox errors;
  RecordingPrinterService printer;
  window::QtFileDialogs dialogs;  // the real file dialogs
  window::TForm1::Services services;
  services.dialogs = &dialogs;
  services.printer = &printer;
  auto form = std::make_unique<window::TForm1>(services);
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));

  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QDir dir(temp.path());
  const QString folder = dir.absolutePath();
  const std::string data = "Aus dem Dialog\r\n335\r\n90\r\n1\r\n44\r\n1\r\n16\r\n";
  for (const char* name : {"rad.zpf", "GROSS.ZPF", "notiz.txt"}) {
    std::ofstream(QFile::encodeName(dir.filePath(name)).toStdString(), std::ios::binary) << data;
  }
  ASSERT_TRUE(dir.mkdir("unter"));
  auto click = [](controls::BitButton& button) {
    QTest::mouseClick(button.Button(), Qt::LeftButton);
  };
  const QStringList listing = {"GROSS.ZPF", "rad.zpf", "unter"};
  ModalScript script;

  // Open: the dialog's settings. The user goes to the folder, where the data
  // set files are listed whatever the case of their extension, and folders
  // too; the name typed without extension gets ".zpf".
  script
      .Then("the open dialog", IsFileDialog,
            [&](QWidget* w) {
              auto* dialog = static_cast<QFileDialog*>(w);
              EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
              EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
              EXPECT_EQ(dialog->nameFilters(), QStringList{"Zapfel-Datensätze (*.ZPF)"});
              EXPECT_EQ(dialog->defaultSuffix(), "zpf");
              EXPECT_FALSE(dialog->windowTitle().isEmpty());
              dialog->setDirectory(folder);
            })
      .Then("the open dialog listing the folder", ReadyToType(listing),
            [](QWidget* w) { TypeNameAndEnter(w, "rad"); });
  script.Run([&] { click(*form->BitBtn3); });
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" ").toStdString();
  EXPECT_EQ(form->Caption(), "Das Zapfelprogramm - rad.zpf");
  EXPECT_EQ(form->DataSet().FileName, QFile::encodeName(dir.filePath("rad.zpf")).toStdString());
  EXPECT_EQ(form->Edit1->Text(), "Aus dem Dialog");

  // Open again: the dialog is still in that folder with that name. A name
  // that does not exist is refused in the dialog; Escape cancels.
  script
      .Then("the open dialog listing its folder", ReadyToType(listing),
            [&](QWidget* w) {
              auto* dialog = static_cast<QFileDialog*>(w);
              EXPECT_EQ(QDir(dialog->directory()).absolutePath(), folder);
              EXPECT_EQ(NameEdit(dialog)->text(), "rad.zpf");
              TypeNameAndEnter(dialog, "fehlt");
            })
      .Then("the message about the missing file", IsMessageBox,
            [](QWidget* w) { ClickQueued(static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)); })
      .Then("the open dialog once more", IsFileDialog,
            [](QWidget* w) { PostKey(w, Qt::Key_Escape); });
  script.Run([&] { click(*form->BitBtn3); });
  EXPECT_EQ(form->Caption(), "Das Zapfelprogramm - rad.zpf");
  EXPECT_TRUE(errors.messages.isEmpty());

  // Save: the dialog proposes the loaded file; a name without extension gets
  // ".zpf".
  script.Then("the save dialog listing the folder", ReadyToType(listing), [&](QWidget* w) {
    auto* dialog = static_cast<QFileDialog*>(w);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Zapfel-Datensätze (*.ZPF)"});
    EXPECT_EQ(dialog->defaultSuffix(), "zpf");
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), folder);
    EXPECT_EQ(NameEdit(dialog)->text(), "rad.zpf");
    TypeNameAndEnter(dialog, "neu");
  });
  script.Run([&] { click(*form->BitBtn4); });
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" ").toStdString();
  EXPECT_EQ(form->Caption(), "Zapfel - neu.zpf");
  EXPECT_EQ(Contents(dir.filePath("neu.zpf")), data);

  // Saving over an existing file asks first; a folder that does not exist is
  // refused in the dialog.
  std::ofstream(QFile::encodeName(dir.filePath("alt.zpf")).toStdString(), std::ios::binary)
      << "alt";
  const QStringList more = {"GROSS.ZPF", "alt.zpf", "neu.zpf", "rad.zpf", "unter"};
  script
      .Then("the save dialog proposing the saved file", ReadyToType(more),
            [](QWidget* w) {
              EXPECT_EQ(NameEdit(w)->text(), "neu.zpf");
              TypeNameAndEnter(w, "fehlt/neu");
            })
      .Then("the message about the missing folder", IsMessageBox,
            [](QWidget* w) { ClickQueued(static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)); })
      .Then("the save dialog again", ReadyToType(more),
            [](QWidget* w) { TypeNameAndEnter(w, "alt"); })
      .Then("the question before replacing", IsMessageBox, [](QWidget* w) {
        ClickQueued(static_cast<QMessageBox*>(w)->button(QMessageBox::Yes));
      });
  script.Run([&] { click(*form->BitBtn4); });
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" ").toStdString();
  EXPECT_EQ(form->Caption(), "Zapfel - alt.zpf");
  EXPECT_EQ(Contents(dir.filePath("alt.zpf")), data);
  EXPECT_FALSE(QFile::exists(dir.filePath("fehlt")));

  // The window goes first and takes its dialogs along.
  form.reset();
}

}  // namespace
}  // namespace zapfel::test

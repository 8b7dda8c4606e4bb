// The load and save commands with Qt's real file dialogs: the window made
// with its standard dialogs, a user typing names into them.
#include <sys/stat.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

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

// Closes the completion list that typing into the file name may have opened.
void HideCompletions(QWidget* dialog) {
  if (QCompleter* completer = NameEdit(dialog)->completer(); completer && completer->popup()) {
    completer->popup()->hide();
  }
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

// The filter: shown as written in Qt's own dialog; its patterns cover every
// letter case of ".zpf", for the desktops' dialogs compare case by case.
void ExpectZpfFilter(QFileDialog* dialog) {
  auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 1);
  EXPECT_EQ(types->itemText(0), "Zapfel-Datensätze (*.ZPF)");
  ASSERT_EQ(dialog->nameFilters().size(), 1);
  const QString filter = dialog->nameFilters()[0];
  const qsizetype open = filter.indexOf('(');
  const QStringList patterns =
      filter.mid(open + 1, filter.lastIndexOf(')') - open - 1).split(' ', Qt::SkipEmptyParts);
  EXPECT_EQ(patterns.size(), 8) << patterns.join(' ').toStdString();
  for (const char* name : {"tour.zpf", "TOUR.ZPF", "Mixed.Zpf", "a.zPf", "b.zpF"}) {
    const bool matched = std::any_of(patterns.begin(), patterns.end(), [&](const QString& p) {
      return QRegularExpression::fromWildcard(p, Qt::CaseSensitive).match(name).hasMatch();
    });
    EXPECT_TRUE(matched) << name << " matched by no pattern, case by case";
  }
  EXPECT_EQ(dialog->nameFilters()[0].left(dialog->nameFilters()[0].indexOf('(')),
            "Zapfel-Datensätze ");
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
  auto form = ShownForm(dialogs, printer);
  ASSERT_NE(form, nullptr);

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
              ExpectZpfFilter(dialog);
              EXPECT_EQ(dialog->defaultSuffix(), "zpf");
              EXPECT_FALSE(dialog->windowTitle().isEmpty());
              // Qt chooses the dialog (the desktop's own where there is one);
              // here, without a desktop, it is Qt's own.
              EXPECT_FALSE(dialog->testOption(QFileDialog::DontUseNativeDialog));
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
    ExpectZpfFilter(dialog);
    EXPECT_EQ(dialog->defaultSuffix(), "zpf");
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontUseNativeDialog));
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
      .Then("the message about the missing folder, over the open dialog", IsMessageBox,
            [](QWidget* w) {
              EXPECT_NE(qobject_cast<QFileDialog*>(w->parentWidget()), nullptr);
              ClickQueued(static_cast<QMessageBox*>(w)->button(QMessageBox::Ok));
            })
      .Then("the save dialog again, with what was typed", ReadyToType(more),
            [](QWidget* w) {
              EXPECT_EQ(NameEdit(w)->text(), "fehlt/neu");
              TypeNameAndEnter(w, "alt");
            })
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

// Counts the turns of the window's event loop and ends the test program when
// the loop stops turning for long: a window that no longer answers would
// otherwise hang the test for good.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : limit_(limit) {
    beat_.setInterval(10);
    QObject::connect(&beat_, &QTimer::timeout, [this] { ++beats_; });
    beat_.start();
    thread_ = std::thread([this] { Watch(); });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  int Beats() const { return beats_; }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    int last = beats_;
    auto since = std::chrono::steady_clock::now();
    while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; })) {
      const auto now = std::chrono::steady_clock::now();
      if (beats_ != last) {
        last = beats_;
        since = now;
      } else if (now - since > limit_) {
        std::fputs("the window stopped answering\n", stderr);
        std::abort();
      }
    }
  }

  std::chrono::seconds limit_;
  QTimer beat_;
  std::atomic<int> beats_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// Files whose contents cannot be read without waiting: a pipe that nobody
// writes to, and the kernel's message queue. Typing their names, or a folder
// holding them, into the open dialog must not make the window wait for them.
TEST(FileDialogTest, TypingPathsOfFilesThatBlockKeepsTheWindowAnswering) {
  RecordingErrorBox errors;
  RecordingPrinterService printer;
  window::QtFileDialogs dialogs;
  auto form = ShownForm(dialogs, printer);
  ASSERT_NE(form, nullptr);

  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QDir dir(temp.path());
  const QString fifo = dir.absoluteFilePath("rohr.zpf");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

  Watchdog watchdog(std::chrono::seconds(10));
  // The folders whose entries the dialog has looked at, each complete.
  QStringList loaded;
  QObject context;
  auto watchLoading = [&](QWidget* w) {
    auto* model = w->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &context,
                     [&](const QString& path) { loaded << QDir(path).absolutePath(); });
  };
  int beatsThen = 0;
  auto answering = [&] { return watchdog.Beats() >= beatsThen + 20; };
  ModalScript script;
  script
      .Then("the open dialog", IsFileDialog,
            [&](QWidget* w) {
              watchLoading(w);
              static_cast<QFileDialog*>(w)->setDirectory(dir.absolutePath());
            })
      // The dialog does not list the pipe (it lists only plain files and
      // folders), but the user may type its name all the same.
      .Then(
          "the open dialog in the pipe's folder",
          [&](QWidget* w) {
            return IsFileDialog(w) && loaded.contains(dir.absolutePath()) && NameHasFocus(w);
          },
          [&](QWidget* w) {
            NameEdit(w)->selectAll();
            QTest::keyClicks(NameEdit(w), fifo);
            beatsThen = watchdog.Beats();
          })
      .Then(
          "the window answering after the pipe's name",
          [&](QWidget* w) { return answering() && NameHasFocus(w); },
          [&](QWidget* w) {
            NameEdit(w)->selectAll();
            QTest::keyClicks(NameEdit(w), "/proc/");
            beatsThen = watchdog.Beats();
          })
      .Then(
          "the window answering with /proc looked at",
          [&](QWidget* w) {
            // The completion list offers the names in /proc; the user goes
            // on typing in the name field.
            HideCompletions(w);
            return loaded.contains("/proc") && answering() && NameHasFocus(w);
          },
          [&](QWidget* w) {
            QTest::keyClicks(NameEdit(w), "kmsg");
            beatsThen = watchdog.Beats();
          })
      .Then(
          "the window answering after /proc/kmsg", [&](QWidget* w) { return answering() && w; },
          [&](QWidget* w) {
            // The user leaves the dialog.
            HideCompletions(w);
            PostKey(w, Qt::Key_Escape);
          });
  script.Run([&] { QTest::mouseClick(form->BitBtn3->Button(), Qt::LeftButton); });
  EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" ").toStdString();
  EXPECT_EQ(form->Caption(), "Das Zapfelprogramm");
  EXPECT_EQ(form->DataSet().FileName, "");
  form.reset();
}

// The extension the save adds to a name that the desktop's dialog hands back:
// only to a file name without a dot, whatever the case of an extension typed.
TEST(FileDialogTest, DefaultExtensionOnlyForNamesWithoutOne) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  ASSERT_TRUE(QDir(temp.path()).mkdir("ordner"));
  const QString dir = temp.path() + "/";
  const struct {
    QString typed, saved;
  } cases[] = {
      {dir + "tour", dir + "tour.zpf"},     {dir + "tour.zpf", dir + "tour.zpf"},
      {dir + "tour.ZPF", dir + "tour.ZPF"}, {dir + "tour.Zpf", dir + "tour.Zpf"},
      {dir + "tour.txt", dir + "tour.txt"}, {dir + "ordner.v2/tour", dir + "ordner.v2/tour.zpf"},
      {dir + "ordner", dir + "ordner"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithDefaultSuffix(c.typed), c.saved) << c.typed.toStdString();
  }
}

// The export dialog, Qt's own: the four kinds as filters shown as written,
// the first one chosen by the proposed name's extension; a name typed without
// extension gets the chosen filter's, and one of another kind keeps its own.
TEST(FileDialogTest, ExportThroughQtsOwnFileDialog) {
  RecordingErrorBox errors;
  window::QtFileDialogs dialogs;
  QWidget parent;
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QDir dir(temp.path());
  const QString folder = dir.absolutePath();
  for (const char* name : {"alt.svg", "bild.PNG", "notiz.txt"}) {
    std::ofstream(QFile::encodeName(dir.filePath(name)).toStdString(), std::ios::binary) << "x";
  }
  const auto path = [&](const char* name) {
    return std::optional<std::string>(QFile::encodeName(dir.filePath(name)).toStdString());
  };
  std::optional<std::string> answer;
  ModalScript script;

  script.Then("the export dialog listing the pictures", ReadyToType({"alt.svg"}), [](QWidget* w) {
    auto* dialog = static_cast<QFileDialog*>(w);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    EXPECT_EQ(shown, (QStringList{"PNG-Bild (*.png)", "SVG-Grafik (*.svg)", "PDF-Dokument (*.pdf)",
                                  "CSV-Tabelle (*.csv)"}));
    EXPECT_EQ(types->currentIndex(), 1);
    EXPECT_EQ(dialog->defaultSuffix(), "svg");
    EXPECT_EQ(NameEdit(w)->text(), "vorschlag.svg");
    TypeNameAndEnter(w, "neu");
  });
  script.Run([&] { answer = dialogs.ExecExport(&parent, *path("vorschlag.svg")); });
  EXPECT_EQ(answer, path("neu.svg"));

  // The user picks the PNG filter: the name's extension follows it, and so
  // does the extension added to a name without one; the list shows the
  // pictures of that kind in any letter case.
  script.Then("the export dialog", ReadyToType({"alt.svg"}), [](QWidget* w) {
    auto* types = w->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(0);
    emit types->activated(0);
    emit types->textActivated(types->itemText(0));
  });
  script.Then("the export dialog listing PNG pictures", ReadyToType({"bild.PNG"}), [](QWidget* w) {
    EXPECT_EQ(static_cast<QFileDialog*>(w)->defaultSuffix(), "png");
    TypeNameAndEnter(w, "diagramm");
  });
  script.Run([&] { answer = dialogs.ExecExport(&parent, *path("neu.svg")); });
  EXPECT_EQ(answer, path("diagramm.png"));

  // A name of another export kind keeps its extension.
  script.Then("the export dialog", ReadyToType({"bild.PNG"}),
              [](QWidget* w) { TypeNameAndEnter(w, "folge.CSV"); });
  script.Run([&] { answer = dialogs.ExecExport(&parent, *path("diagramm.png")); });
  EXPECT_EQ(answer, path("folge.CSV"));

  // A name whose file exists, typed without extension: asked first, and
  // "Nein" keeps the dialog open.
  script
      .Then("the export dialog listing SVG pictures", ReadyToType({"alt.svg"}),
            [](QWidget* w) { TypeNameAndEnter(w, "alt"); })
      .Then("the question about alt.svg", IsMessageBox,
            [](QWidget* w) {
              EXPECT_TRUE(static_cast<QMessageBox*>(w)->text().contains("alt.svg"));
              ClickQueued(static_cast<QMessageBox*>(w)->button(QMessageBox::No));
            })
      .Then("the export dialog again", IsFileDialog,
            [](QWidget* w) { PostKey(w, Qt::Key_Escape); });
  script.Run([&] { answer = dialogs.ExecExport(&parent, *path("bild.svg")); });
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_TRUE(errors.messages.isEmpty());
}

// The extension an export gets after a desktop's dialog: the chosen filter's,
// unless the name already ends in one of the four kinds.
TEST(FileDialogTest, ExportExtensionOnlyForNamesWithoutAnExportOne) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  ASSERT_TRUE(QDir(temp.path()).mkdir("ordner.png"));
  const QString dir = temp.path() + "/";
  const struct {
    QString typed, suffix, saved;
  } cases[] = {
      {dir + "bild", "png", dir + "bild.png"},
      {dir + "bild.SVG", "png", dir + "bild.SVG"},
      {dir + "bild.Pdf", "csv", dir + "bild.Pdf"},
      {dir + "folge.csv", "svg", dir + "folge.csv"},
      {dir + "bild.v2", "pdf", dir + "bild.v2.pdf"},
      {dir + "bild.zpf", "png", dir + "bild.zpf.png"},
      {dir + "ordner.png", "png", dir + "ordner.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithExportSuffix(c.typed, c.suffix), c.saved) << c.typed.toStdString();
  }
}

}  // namespace
}  // namespace zapfel::test

// Dialogs come one at a time. Qt clicks a button about 100 ms after its Alt
// letter: a second command whose letter was pressed just after the first
// one's would run inside the first command's dialog, opening a second modal
// dialog over it (or, with Qt's own file dialog, which "Laden" and
// "Vergleichen mit…" share, asking the open dialog again). Both windows, and
// the set-up editor over them, drop a command that comes while another one's
// dialog is open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "form_fixture.h"
#include "window/drive_editor.h"
#include "window/gear_overview.h"

namespace zapfel::test {

using window::DriveEditor;
using window::GearOverview;

namespace {

// Dialogs that stay open a while, as a user's do: each a real modal dialog
// over the window that asked, cancelled after kOpenFor. Records which were
// asked for and how many were open at once. With `blocksWindows` false they
// are like the desktop's dialog (GTK's, the portal's): a window the program
// does not own, whose event loop runs while the program's windows still take
// the keys pressed in them.
class DialogsThatStayOpen : public window::FileDialogService {
 public:
  static constexpr int kOpenFor = 400;  // ms; the delayed click comes after 100

  std::vector<std::string> asked;
  int open = 0;
  int mostOpen = 0;
  bool blocksWindows = true;
  // Run once, a while after the next dialog has opened and while it is open
  // (a key pressed over it).
  std::function<void()> whileOpen;

  std::optional<std::string> ExecOpen(QWidget* parent) override { return Show(parent, "open"); }
  std::optional<std::string> ExecSave(QWidget* parent, const std::string&) override {
    return Show(parent, "save");
  }
  std::optional<std::string> ExecExport(QWidget* parent, const std::string&) override {
    return Show(parent, "export");
  }

 private:
  std::optional<std::string> Show(QWidget* parent, const std::string& what) {
    asked.push_back(what + " over " + parent->windowTitle().toStdString());
    ++open;
    mostOpen = std::max(mostOpen, open);
    if (blocksWindows) {
      QDialog dialog(parent);
      dialog.setWindowModality(Qt::ApplicationModal);
      QTimer::singleShot(kOpenFor, &dialog, &QDialog::reject);
      if (whileOpen) QTimer::singleShot(kOpenFor / 4, &dialog, std::exchange(whileOpen, nullptr));
      dialog.exec();
    } else {
      QEventLoop loop;
      QTimer::singleShot(kOpenFor, &loop, &QEventLoop::quit);
      if (whileOpen) QTimer::singleShot(kOpenFor / 4, &loop, std::exchange(whileOpen, nullptr));
      loop.exec();
    }
    --open;
    return std::nullopt;
  }
};

class OneDialogAtATimeTest : public FormTest {
 protected:
  void SetUp() override {
    form = std::make_unique<window::TForm1>(window::TForm1::Services{&stayOpen, &printer});
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
    TypeIntoCell(*form->StringGrid3, 0, 0, "52");
    TypeIntoCell(*form->StringGrid2, 0, 0, "12");
    TypeIntoCell(*form->StringGrid2, 0, 1, "14");
    ClickCell(*form->StringGrid2, 0, 0);
    form->ShowGearOverview();
    overview = form->Overview();
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(overview));
  }

  // Alt and a letter in a window, as a user presses them: the window is the
  // active one, and the key goes to its focus.
  static void PressAlt(QWidget* window, Qt::Key letter) {
    QApplication::setActiveWindow(window);
    QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focus, letter, Qt::AltModifier);
  }

  // Runs `act` in the set-up editor's own event loop once it is open and
  // modal, then closes it; true when that happened.
  bool InEditor(const std::function<void(DriveEditor&)>& act) {
    auto done = std::make_shared<bool>(false);
    auto* timer = new QTimer(overview);
    QObject::connect(timer, &QTimer::timeout, [timer, act, done] {
      auto* editor = dynamic_cast<DriveEditor*>(QApplication::activeModalWidget());
      if (!editor || !editor->isVisible()) return;
      timer->stop();
      act(*editor);
      editor->reject();
      *done = true;
      timer->deleteLater();
    });
    timer->start(10);
    const bool closed = QTest::qWaitFor([done] { return *done; }, 10000);
    if (!closed) delete timer;
    return closed;
  }

  // Every dialog asked for has closed again.
  bool ClosedAfter(std::size_t asked) {
    return QTest::qWaitFor([&] { return stayOpen.asked.size() == asked && stayOpen.open == 0; },
                           5000);
  }

  DialogsThatStayOpen stayOpen;
  GearOverview* overview = nullptr;
};

TEST_F(OneDialogAtATimeTest, ACommandPressedJustAfterAnotherOpensNoSecondDialog) {
  QWidget* main = form->Window();
  const std::string overMain = " over " + form->Caption().toStdString();
  const std::string overOverview = " over " + overview->windowTitle().toStdString();
  struct Case {
    const char* what;
    std::function<void()> press;
    std::string asked;  // the one dialog that opens
  };
  const Case cases[] = {
      {"Laden, then Vergleichen mit…",
       [&] {
         PressAlt(main, Qt::Key_L);
         PressAlt(overview, Qt::Key_V);
       },
       "open" + overMain},
      {"Vergleichen mit…, then Laden",
       [&] {
         PressAlt(overview, Qt::Key_V);
         PressAlt(main, Qt::Key_L);
       },
       "open" + overOverview},
      {"Speichern unter…, then Laden",
       [&] {
         PressAlt(overview, Qt::Key_S);
         PressAlt(main, Qt::Key_L);
       },
       "export" + overOverview},
      {"Laden, then Speichern",
       [&] {
         PressAlt(main, Qt::Key_L);
         PressAlt(main, Qt::Key_S);
       },
       "open" + overMain},
      {"Vergleichen mit…, then Speichern unter…",
       [&] {
         PressAlt(overview, Qt::Key_V);
         PressAlt(overview, Qt::Key_S);
       },
       "open" + overOverview},
  };
  for (const Case& c : cases) {
    stayOpen.asked.clear();
    stayOpen.mostOpen = 0;
    c.press();
    // Both delayed clicks have come, and the dialogs have closed again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !stayOpen.asked.empty(); }, 2000)) << c.what;
    ASSERT_TRUE(QTest::qWaitFor([this] { return stayOpen.open == 0; }, 5000)) << c.what;
    QTest::qWait(200);
    EXPECT_EQ(stayOpen.asked, std::vector<std::string>{c.asked}) << c.what;
    EXPECT_EQ(stayOpen.mostOpen, 1) << c.what;
  }
  EXPECT_TRUE(errors.messages.isEmpty());

  // One at a time, each command still opens its dialog.
  stayOpen.asked.clear();
  const auto closedAfter = [this](std::size_t asked) {
    return QTest::qWaitFor([&] { return stayOpen.asked.size() == asked && stayOpen.open == 0; },
                           5000);
  };
  PressAlt(overview, Qt::Key_V);
  ASSERT_TRUE(closedAfter(1));
  PressAlt(main, Qt::Key_L);
  ASSERT_TRUE(closedAfter(2));
  EXPECT_EQ(stayOpen.asked, (std::vector<std::string>{"open" + overOverview, "open" + overMain}));
}

// The editor opens over the overview from one of its commands; its
// "Speichern…" opens the save dialog. Its commands are the only ones that run
// while it is open, and they too come one at a time, also under the desktop's
// dialog, which leaves the program's windows taking keys.
TEST_F(OneDialogAtATimeTest, TheEditorsCommandsComeOneAtATimeToo) {
  stayOpen.blocksWindows = false;
  QWidget* main = form->Window();
  const std::string overEditor = "save over Zapfel - Antrieb";
  std::vector<std::string> askedAtOnce;  // by one Alt+P and the keys pressed during its dialog
  int mostOpen = 0;
  std::vector<std::string> askedAfter;  // then by one more Alt+P
  PressAlt(overview, Qt::Key_A);        // "Antrieb…"
  PressAlt(main, Qt::Key_L);            // "Laden", whose click lands in the editor
  const bool ran = InEditor([&](DriveEditor& editor) {
    const DriveEditor::Parts& p = editor.Widgets();
    p.name->setText(QStringLiteral("Stadtrad"));
    p.chainrings->setText(QStringLiteral("38"));
    p.sprockets->setText(QStringLiteral("16"));
    QTest::qWait(200);  // the click of "Laden" has come
    // "Speichern…" again, Escape, and the overview's and the main window's
    // commands, pressed while its save dialog is open.
    stayOpen.whileOpen = [&] {
      PressAlt(&editor, Qt::Key_P);
      QTest::keyClick(editor.focusWidget(), Qt::Key_Escape);
      PressAlt(overview, Qt::Key_V);
      PressAlt(main, Qt::Key_S);
    };
    PressAlt(&editor, Qt::Key_P);
    const auto settled = [this] {
      return QTest::qWaitFor([this] { return !stayOpen.asked.empty() && stayOpen.open == 0; },
                             5000) &&
             (QTest::qWait(300), QTest::qWaitFor([this] { return stayOpen.open == 0; }, 5000));
    };
    ASSERT_TRUE(settled());
    askedAtOnce = std::exchange(stayOpen.asked, {});
    mostOpen = stayOpen.mostOpen;
    // One at a time, "Speichern…" still opens its dialog.
    PressAlt(&editor, Qt::Key_P);
    ASSERT_TRUE(settled());
    askedAfter = stayOpen.asked;
    EXPECT_TRUE(editor.isVisible());
  });
  ASSERT_TRUE(ran) << "the editor never opened";
  EXPECT_EQ(askedAtOnce, std::vector<std::string>{overEditor});
  EXPECT_EQ(mostOpen, 1);
  EXPECT_EQ(askedAfter, std::vector<std::string>{overEditor});
  EXPECT_TRUE(errors.messages.isEmpty());

  // With the editor closed, the windows' commands run again.
  stayOpen.asked.clear();
  PressAlt(main, Qt::Key_L);
  ASSERT_TRUE(ClosedAfter(1));
  EXPECT_EQ(stayOpen.asked, std::vector<std::string>{"open over " + form->Caption().toStdString()});
}

}  // namespace
}  // namespace zapfel::test

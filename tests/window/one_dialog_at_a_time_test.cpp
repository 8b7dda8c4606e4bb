// Dialogs come one at a time. Qt clicks a button about 100 ms after its Alt
// letter: a second command whose letter was pressed just after the first
// one's would run inside the first command's dialog, opening a second modal
// dialog over it (or, with Qt's own file dialog, which "Laden" and
// "Vergleichen mit…" share, asking the open dialog again). Both windows drop
// a command that comes while another one's dialog is open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "form_fixture.h"
#include "window/gear_overview.h"

namespace zapfel::test {

using window::GearOverview;

namespace {

// Dialogs that stay open a while, as a user's do: each a real modal dialog
// over the window that asked, cancelled after kOpenFor. Records which were
// asked for and how many were open at once.
class DialogsThatStayOpen : public window::FileDialogService {
 public:
  static constexpr int kOpenFor = 400;  // ms; the delayed click comes after 100

  std::vector<std::string> asked;
  int open = 0;
  int mostOpen = 0;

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
    QDialog dialog(parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    QTimer::singleShot(kOpenFor, &dialog, &QDialog::reject);
    dialog.exec();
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

}  // namespace
}  // namespace zapfel::test

// The user's commands run one at a time: a command that comes while another
// command runs (its dialogs open) or while an error box is open is dropped;
// the user events inside a command still run.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "controls/application.h"
#include "core/errors.h"
#include "qstring_print.h"

namespace zapfel::test {
namespace {

using controls::Application;

// Runs `inside` from an event loop of its own, as it runs while a dialog or
// an error box is open.
void InANestedLoop(const std::function<void()>& inside) {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    inside();
    loop.quit();
  });
  loop.exec();
}

// An error box that stays open while `whileOpen` runs, and records what it
// was shown.
class BoxThatStaysOpen : public controls::ErrorBox {
 public:
  BoxThatStaysOpen() { Application::Instance().SetErrorBox(this); }
  ~BoxThatStaysOpen() override { Application::Instance().SetErrorBox(nullptr); }

  void Show(QWidget*, const QString&, const QString& message) override {
    messages << message;
    if (whileOpen) InANestedLoop(whileOpen);
  }

  std::function<void()> whileOpen;
  QStringList messages;
};

TEST(Commands, OneThatComesWhileAnotherRunsOrAnErrorBoxIsOpenIsDropped) {
  Application& app = Application::Instance();
  BoxThatStaysOpen box;
  struct Case {
    const char* what;
    // Keeps something open and runs the given step meanwhile.
    std::function<void(const std::function<void()>&)> whileOpen;
  };
  const Case cases[] = {
      {"a command with its dialog",
       [&](const std::function<void()>& step) { app.RunCommand([&] { InANestedLoop(step); }); }},
      {"the error box of a user event",
       [&](const std::function<void()>& step) {
         box.whileOpen = step;
         app.RunUserEvent([] { throw Error("Datei nicht gefunden"); });
       }},
      {"the error box of a command",
       [&](const std::function<void()>& step) {
         box.whileOpen = step;
         app.RunCommand([] { throw Error("Datei nicht gefunden"); });
       }},
  };
  for (const Case& c : cases) {
    int commands = 0;
    int events = 0;
    c.whileOpen([&] {
      app.RunCommand([&] { ++commands; });
      app.RunUserEvent([&] { ++events; });
    });
    box.whileOpen = nullptr;
    EXPECT_EQ(commands, 0) << c.what;
    // The events of the window's own writes still run (a user event can only
    // come from code here: Qt keeps the user's input from the window).
    EXPECT_EQ(events, 1) << c.what;
    // Once it is closed, the next command runs.
    app.RunCommand([&] { ++commands; });
    EXPECT_EQ(commands, 1) << c.what;
  }
  EXPECT_EQ(box.messages, QStringList({"Datei nicht gefunden.", "Datei nicht gefunden."}));
}

// A command's error ends the command and is shown in the error box, as a
// user event's is; the next command runs.
TEST(Commands, AnErrorEndsTheCommandInTheErrorBoxAndTheNextOneRuns) {
  Application& app = Application::Instance();
  BoxThatStaysOpen box;
  app.RunCommand([] { throw Error("Fließkommadivision durch Null"); });
  EXPECT_EQ(box.messages, QStringList{QString::fromUtf8("Fließkommadivision durch Null.")});
  bool ran = false;
  app.RunCommand([&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace zapfel::test

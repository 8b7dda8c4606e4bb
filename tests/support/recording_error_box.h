// An error box for tests: records each message instead of showing it, and
// installs itself as the application's box for its lifetime.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "controls/application.h"

namespace zapfel::test {

class RecordingErrorBox : public controls::ErrorBox {
 public:
  RecordingErrorBox() { controls::Application::Instance().SetErrorBox(this); }
  ~RecordingErrorBox() override { controls::Application::Instance().SetErrorBox(nullptr); }

  void Show(QWidget* parent, const QString& title, const QString& message) override {
    parents << parent;
    titles << title;
    messages << message;
  }

  QList<QWidget*> parents;  // the window each box belongs to
  QStringList titles;
  QStringList messages;
};

}  // namespace zapfel::test

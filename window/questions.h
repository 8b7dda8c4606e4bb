// A yes-or-no question to the user, behind a small interface so that tests
// can answer it.
#pragma once

#include <QString>

class QWidget;

namespace zapfel::window {

class QuestionService {
 public:
  virtual ~QuestionService() = default;
  // Asks `question` over `parent`; true for "Ja". "Nein" is the default and
  // the safe answer: Enter, Escape and closing the box give it.
  virtual bool AskYesNo(QWidget* parent, const QString& question) = 0;
};

// The program's question: a modal message box under the program's title,
// with "Ja" and "Nein".
class MessageBoxQuestions final : public QuestionService {
 public:
  bool AskYesNo(QWidget* parent, const QString& question) override;
};

}  // namespace zapfel::window

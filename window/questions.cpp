/*
 * Builds a new message box for each question, blocks until it closes and reduces the outcome to
 * whether the yes button was clicked.
 */
#include "window/questions.h"

#include <QMessageBox>
#include <QPushButton>

#include "controls/application.h"

namespace zapfel::window {

bool MessageBoxQuestions::AskYesNo(QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, controls::Application::Instance().Title(), question,
                  QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  // The buttons are compared by pointer because exec() returns only an opaque value for custom
  // buttons.
  return box.clickedButton() == yes;
}

}  // namespace zapfel::window

#include "app/program_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QString>
#include <QStyleFactory>

#include "app/qt_german.h"
#include "controls/fonts.h"

namespace zapfel::app {

void PrepareApplication() {
  // The window is laid out in plain pixels; on a high-resolution screen Qt
  // draws it at the screen's device pixel ratio, whole or fractional (1.5
  // stays 1.5 and is not rounded to 2).
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void SetUpApplication(QApplication& application) {
  // Nothing is kept between runs. Qt's own file dialog reads its history,
  // last folder and view from a settings file when it is made and writes
  // them back when it goes; settings are looked for where no file can be,
  // so none is read or written. The dialogs remember their folder and name
  // for the run all the same.
  for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
    QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, scope, QStringLiteral("/dev/null"));
  }
  InstallQtGermanTexts(application);
  // The same look on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The window titles are the program's own, without Qt's " — zapfel" after them.
  QApplication::setApplicationDisplayName(QString());
  // Ties the window to its desktop entry (its name and icon in the desktop's lists).
  QGuiApplication::setDesktopFileName(QStringLiteral("de.zapfel.Zapfel"));
}

ProgramWindow::ProgramWindow() : printer_(controls::SansSerifFont()) {
  // Before the window is built, so that every error of its handlers is shown
  // in the box.
  controls::Application::Instance().SetErrorBox(&errorBox_);
  // One printer object for the whole run: it keeps the chosen printer and
  // its font from one summary to the next, and prints the gear overview's
  // page.
  form_ = std::make_unique<window::TForm1>(
      window::TForm1::Services{&dialogs_, &printer_, &printer_, &questions_});
  // The print dialog stands over the window, which exists only now.
  printer_.SetDialogParent(form_->Window());
}

ProgramWindow::~ProgramWindow() {
  controls::Application::Instance().SetErrorBox(nullptr);
  form_.reset();
}

}  // namespace zapfel::app

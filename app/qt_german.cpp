/*
 * Loads Qt's German catalogue into a translator and installs it, reporting failure through the
 * return value alone.
 */
#include "app/qt_german.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zapfel::app {

bool InstallQtGermanTexts(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_de"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // Otherwise the unused translator would stay with its parent, the application.
    delete translator;
    return false;
  }
  return true;
}

}  // namespace zapfel::app

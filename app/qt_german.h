// Qt's own texts in German: the file and print dialogs, the buttons of message
// boxes, the context menus of edit fields. The program's own texts are German
// already and do not go through a translation.
#pragma once

class QCoreApplication;

namespace zapfel::app {

// Installs Qt's German translation (qtbase_de from Qt's translations folder)
// on the application. Without the file the dialogs stay English and nothing
// is said. Returns whether the translation was installed.
bool InstallQtGermanTexts(QCoreApplication& application);

}  // namespace zapfel::app

#include "controls/accessible_factory.h"

#include <algorithm>
#include <vector>

namespace zapfel::controls {

void InstallAccessibleFactoryOnce(QAccessible::InterfaceFactory factory) {
  // Qt keeps every factory it is handed and asks each for every widget, so
  // one installed twice would be asked twice. Widgets are made on the
  // window's thread only.
  static std::vector<QAccessible::InterfaceFactory> installed;
  if (std::find(installed.begin(), installed.end(), factory) != installed.end()) return;
  installed.push_back(factory);
  QAccessible::installFactory(factory);
}

}  // namespace zapfel::controls

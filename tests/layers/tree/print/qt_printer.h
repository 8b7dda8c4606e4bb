// Fixture of the layer check: the Qt printer of print/, which may include Qt.
#pragma once

#include <QString>

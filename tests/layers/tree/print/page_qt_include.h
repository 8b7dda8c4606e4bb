// Fixture of the layer check: the printed page, pure beside the Qt printer of
// its folder, includes Qt.
#pragma once

#include <QString>

// Fixture of the layer check: a pure file that includes Qt.
#pragma once

#include <QString>

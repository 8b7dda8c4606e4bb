// Fixture of the layer check: a core file that includes the window.
#pragma once

#include "window/form1.h"

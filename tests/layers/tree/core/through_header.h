// Fixture of the layer check: a core header that reaches the window through
// another header of core.
#pragma once

#include "core/upward_include.h"

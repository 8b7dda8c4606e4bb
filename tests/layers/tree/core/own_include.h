// Fixture of the layer check: a core header that includes only core, through
// a path with "./" and "..".
#pragma once

#include "./core/../core/dot_free.h"

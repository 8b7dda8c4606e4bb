// Fixture of the layer check: an include continued on the next line.
#pragma once

// clang-format off
#include \
"window/form1.h"
// clang-format on

// Fixture of the layer check: a core file that includes a fuzz target's header.
#pragma once

#include "fuzz/fuzz_model.h"

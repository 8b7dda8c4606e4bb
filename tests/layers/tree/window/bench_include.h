// Fixture of the layer check: a window file that includes a benchmark's header.
#pragma once

#include "bench/bench_data.h"

// Fixture of the layer check: the program's entry, which builds on every
// folder, includes the test data.
#pragma once

#include "tests/support/test_files.h"

// Fixture of the layer check: a header in controls/ that no file list names.
#pragma once

#include "window/form1.h"

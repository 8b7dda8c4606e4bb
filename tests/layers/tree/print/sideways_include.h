// Fixture of the layer check: the page includes the file reader beside it.
#pragma once

#include "files/zpf_reader.h"

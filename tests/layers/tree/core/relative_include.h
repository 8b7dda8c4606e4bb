// Fixture of the layer check: a path that climbs out of its folder.
#pragma once

#include "../window/form1.h"

// Fixture of the layer check: "./" in front of a path of the window.
#pragma once

#include "./window/form1.h"

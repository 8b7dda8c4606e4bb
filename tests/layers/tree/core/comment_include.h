// Fixture of the layer check: an include behind a comment on its line.
#pragma once

/* the window */ #include "window/form1.h"

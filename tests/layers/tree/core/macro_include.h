// Fixture of the layer check: an include whose path is a macro.
#pragma once

#define ZAPFEL_FORM_HEADER "window/form1.h"
#include ZAPFEL_FORM_HEADER

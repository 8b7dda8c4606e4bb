// The drivetrain set-up: exact ratios, units, wheel, checks and gears.
#include "core/drive_setup.h"

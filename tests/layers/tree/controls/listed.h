// Fixture of the layer check: a header in its target's file list.
#pragma once

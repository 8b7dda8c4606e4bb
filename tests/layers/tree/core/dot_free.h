// Fixture of the layer check: a core header without includes.
#pragma once

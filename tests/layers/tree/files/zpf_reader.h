// Stand-in of the layer check fixtures.
#pragma once

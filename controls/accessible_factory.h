// How the widgets of ours that Qt does not know (grids, spin edits, painted
// frames, the overview's chart) are described to screen readers: each kind has
// a factory that Qt asks for every widget it meets.
#pragma once

#include <QAccessible>

namespace zapfel::controls {

// Makes Qt ask `factory` for every widget from now on; a factory already
// installed is not installed again. Called where the first widget of a kind
// is made, before a screen reader can meet it.
void InstallAccessibleFactoryOnce(QAccessible::InterfaceFactory factory);

}  // namespace zapfel::controls

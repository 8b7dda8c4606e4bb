// A top-level window of one fixed size that stays at that size whatever the
// desktop asks of it.
#pragma once

#include <QSize>

class QWidget;

namespace zapfel::controls {

// Gives `window` the fixed `size` and keeps it there. A request to maximize
// the window or show it full screen, from its title bar or from the desktop,
// is undone: the window goes back to its normal state at its size. While the
// desktop has it maximized, the window takes the size it is given (a Wayland
// compositor ends a program whose maximized window keeps another size) and
// its contents stay where they are; full screen, it keeps its size. A desktop
// that keeps it full screen all the same (a kiosk) shows it at its size.
void HoldFixedSize(QWidget* window, QSize size);

}  // namespace zapfel::controls

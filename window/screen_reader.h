// What a screen reader needs of the window beyond the names and descriptions
// of the layout: the places of the grid cells, the chainrings and sprockets as
// the result table's headers, F6 as the keyboard's way to the results, and the
// wheel size after a tyre is picked. Nothing of it shows on the screen.
#pragma once

namespace zapfel::window {

class TForm1;

// Called once, when the window's handlers are wired.
void MakeReadableByScreenReaders(TForm1& form);

}  // namespace zapfel::window

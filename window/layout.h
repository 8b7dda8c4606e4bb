// The window's layout as data: every control in the order it is created (a
// later one lies above an earlier one where they overlap), with its place and
// size in pixels, its caption or first text, its hint and its tab stop.
// The rows come from window_controls.h, where each control is declared once.
// TForm1 builds its controls from this table; the start-up benchmark builds
// its bare window of plain Qt widgets from it too.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/gear_data_set.h"

namespace zapfel::window {

enum class ControlKind {
  Label,       // a caption on the window's background
  Picture,     // a picture from the resources
  Panel,       // a bevelled frame
  EditField,   // a one-line edit field
  BitButton,   // a push button with a glyph
  SpinEdit,    // an edit field with up and down arrows
  StringGrid,  // a table of texts
  RadioGroup,  // a framed group of radio buttons
  StatusBar,   // the hint line
  StaticText,  // a text of fixed size
  ComboBox,    // the tyre list
};

struct GridShape {
  int columns = 0;
  int rows = 0;
  bool editable = false;       // typed into (white cells); else button-face cells
  bool tabMovesCells = false;  // Tab moves between cells instead of leaving
};

struct ControlLayout {
  std::string_view name;
  ControlKind kind;
  int left, top, width, height;
  // UTF-8: the caption ("&" marks the accelerator), the first text of an edit
  // field, the resource of a picture or the glyph of a button (":/zapfel/"
  // NAME ".svg", and NAME "_disabled.svg" for a disabled button).
  std::string_view caption;
  std::string_view hint;
  // UTF-8: the name a screen reader says for the control: its caption, or the
  // caption of the label beside it, or what it holds. The hint is its
  // description.
  std::string_view accessibleName;
  int tabOrder = -1;  // 0 first, -1 no tab stop
  GridShape grid{};
  std::array<std::string_view, 3> items{};  // the buttons of a radio group
  std::string_view glyph{};                 // a button's glyph
  int maxLength = 0;   // an edit field: the most characters typing gives (0: no limit)
  int itemHeight = 0;  // a combo box: the height of its open list's rows in pixels
};

// Every control of the window, in creation order.
std::span<const ControlLayout> WindowLayout();

// The entry of a control; the name must be in the table.
const ControlLayout& LayoutOf(std::string_view name);

// The radio items by what they choose: "Anzeige von" (RadioGroup2) lists
// ratio, development, speed; "Radgröße in mm" (RadioGroup1) radius and
// circumference. No chosen item (-1) is no display mode, and the wheel-size
// field then holds the circumference.
DisplayMode DisplayModeOfItem(int itemIndex);
int ItemOfDisplayMode(DisplayMode mode);
WheelSizeKind WheelSizeKindOfItem(int itemIndex);
int ItemOfWheelSizeKind(WheelSizeKind kind);

// The window's client size, title, and the pixel height of its buttons' font
// (the text font is controls::kWindowFontPixels).
inline constexpr int kWindowWidth = 515;
inline constexpr int kWindowHeight = 520;
inline constexpr std::string_view kWindowTitle = "Das Zapfelprogramm";
inline constexpr int kButtonFontPixels = 15;

}  // namespace zapfel::window

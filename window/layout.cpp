/*
 * Builds the window's control table at compile time and answers lookups on it, as a whole or by
 * control name. Two small arrays tie radio button positions to enum values, and one pair of
 * templates searches them in both directions.
 */
#include "window/layout.h"

#include <stdexcept>
#include <string>

#include "window/window_controls.h"

namespace zapfel::window {

namespace {

// Texts that several rows of window_controls.h share.
constexpr std::string_view kNumbering = "Numerierung der Zapfel (nur zur Orientierung)";
constexpr std::string_view kTotal =
    "Gesamtübersetzung (gößte durch kleinste Übersetzung mal 100 %).";
constexpr std::string_view kChainringSteps =
    "Gangsprünge zwischen den Kettenblättern in Prozent vom jeweils kleineren.";
constexpr std::string_view kSprocketSteps =
    "Gangsprünge zwischen den Zapfeln in Prozent vom jeweils kleineren.";
constexpr std::string_view kFileName = "Dateiname mit Pfad";

// The rows of every control, in creation order.
#define ZAPFEL_LAYOUT_ROW(kind, name, ...) ControlLayout{#name, ControlKind::kind, __VA_ARGS__},
// Each entry's name is its identifier turned into text, so LayoutOf matches it exactly, case
// included; the arguments after the kind fill ControlLayout's members in declaration order.
constexpr ControlLayout kLayout[] = {ZAPFEL_WINDOW_CONTROLS(ZAPFEL_LAYOUT_ROW)};
#undef ZAPFEL_LAYOUT_ROW

// The items of the two radio groups, in the order of their buttons.
constexpr DisplayMode kDisplayItems[] = {DisplayMode::Ratio, DisplayMode::Development,
                                         DisplayMode::Speed};
constexpr WheelSizeKind kWheelSizeItems[] = {WheelSizeKind::Radius, WheelSizeKind::Circumference};

}  // namespace

namespace {

template <typename T, std::size_t N>
T ItemAt(const T (&items)[N], int itemIndex, T none) {
  // With three items, 0 to 2 pick one; -1 and 3 give `none`.
  return itemIndex >= 0 && itemIndex < static_cast<int>(N) ? items[itemIndex] : none;
}

template <typename T, std::size_t N>
int ItemOf(const T (&items)[N], T value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (items[i] == value) return static_cast<int>(i);
  }
  // DisplayMode::None is in no list, so it becomes -1, which ItemAt turns back into None.
  return -1;
}

}  // namespace

DisplayMode DisplayModeOfItem(int itemIndex) {
  return ItemAt(kDisplayItems, itemIndex, DisplayMode::None);
}

int ItemOfDisplayMode(DisplayMode mode) { return ItemOf(kDisplayItems, mode); }

WheelSizeKind WheelSizeKindOfItem(int itemIndex) {
  // Both -1 and 1 give Circumference, so the way back yields 1, not -1.
  return ItemAt(kWheelSizeItems, itemIndex, WheelSizeKind::Circumference);
}

int ItemOfWheelSizeKind(WheelSizeKind kind) { return ItemOf(kWheelSizeItems, kind); }

std::span<const ControlLayout> WindowLayout() { return kLayout; }

const ControlLayout& LayoutOf(std::string_view name) {
  for (const ControlLayout& c : kLayout) {
    if (c.name == name) return c;
  }
  throw std::logic_error("no control " + std::string(name) + " in the window's layout");
}

}  // namespace zapfel::window

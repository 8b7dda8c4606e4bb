// The texts of the set-up editor's form, wherever the form is shown (the
// editor window, the web page): each row's label with its Alt letter and
// what a screen reader says of the field besides the label, and the ways to
// give the wheel with theirs. UTF-8.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/setup_form.h"
#include "core/wheel.h"

namespace zapfel {

struct FormRowText {
  const char* label;        // "&Kettenblätter:": "&" before the Alt letter
  const char* description;  // "" for none
};

// The row of a field of the set-up.
const FormRowText& FieldText(SetupField field);

// The two rows that hold no field of the set-up: the cassette that fills the
// sprockets, and the way the wheel is given.
inline constexpr FormRowText kCassetteRowText = {
    "K&assette:",
    "Füllt die Zapfel mit einer Kassette aus der Liste; eigene, wenn sie getippt sind."};
inline constexpr FormRowText kWheelWayRowText = {
    "&Rad:",
    "Wie das Rad angegeben wird: als Reifen, als ETRTO-Größe, als Umfang oder als Radius."};

// The entries of the pick lists besides the presets: the cassette list's
// first, for sprockets typed; the unit lists' first (none) and last (ratios
// typed).
inline constexpr const char* kOwnCassetteItem = "eigene";
inline constexpr const char* kNoHubItem = "keine";
inline constexpr const char* kNoGearboxItem = "keins";
inline constexpr const char* kOwnRatiosItem = "eigene Übersetzungen";

// A label's text without its Alt mark and colon: the row's name, in the
// messages too ("Kettenblätter: …").
std::string LabelName(std::string_view label);

// The name of a field of the set-up (LabelName of its label).
std::string FieldName(SetupField field);

// The ways to give the wheel, in the order of the wheel's list: the list
// entry, the name of the size field while it is shown, and what a screen
// reader says of that field.
struct WheelWayText {
  WheelGiven given;
  const char* item;
  const char* name;
  std::string description;
};
const std::array<WheelWayText, 4>& WheelWays();

// The index of a way into WheelWays().
int WheelWayIndex(WheelGiven given);

}  // namespace zapfel

// A set-up and the editor's form as JSON, the way the page holds them.
//
// A set-up travels whole and exactly: its texts as bytes (one character per
// Windows-1252 byte), its ratios as numerator and denominator. The form
// travels as the rider typed it (UTF-8 texts), so that reading it gives the
// editor's messages about the very characters typed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/drive_setup.h"
#include "core/setup_form.h"
#include "web/json.h"

namespace zapfel::web {

// {"name", "chainrings", "sprockets", "hub", "gearbox", "wheel", "cadence",
// "crank"}; a unit {"name", "ratios": [[n, d], …], "stepless", "minimum":
// [n, d] or null, "source"} or null.
void WriteSetup(JsonWriter& out, const DriveSetup& setup);
// Throws JsonError for another shape, or numbers beyond a set-up's types.
DriveSetup ReadSetup(const JsonValue& value);

void WriteUnit(JsonWriter& out, const GearUnit& unit);
GearUnit ReadUnit(const JsonValue& value);

// The form: {"name", "chainrings", "sprockets", "hub", "gearbox", "wheel",
// "cadence", "crank"}; a unit {"pick": "none" | "preset" | "own", "preset":
// index, "ratios": text, "own": unit}; the wheel {"given": "tire" | "etrto" |
// "circumference" | "radius", "tire": index, "etrto", "circumference",
// "radius"}; cadence and crank length as typed texts.
void WriteForm(JsonWriter& out, const SetupForm& form);

// The field's key in the form and on the page ("sprockets", "hubRatios").
const char* FieldKey(SetupField field);

// The form's texts, the editor's own: {"fields": {key: {"name",
// "description"}}, "cassette", "wheelKind" (each {"name", "description"}),
// "wheelWays": [{"key", "item", "name", "description"}], "items"
// {"ownCassette", "noHub", "noGearbox", "ownRatios"}, "nameLimit"}.
void WriteFormTexts(JsonWriter& out);

// A form read: the set-up when nothing is wrong, else every problem in the
// order of the fields, each as the editor's message line writes it
// ("Zapfel: „1x“ ist keine Zähnezahl.").
struct FormResult {
  std::optional<DriveSetup> setup;
  std::vector<FormProblem> problems;  // message with the field's name before it
};

// Reads the form as the editor does (ReadSetupForm). Besides, a text the
// data set's code page cannot hold, a control character, and cadence or
// crank length that is no whole number are problems of their field.
// Throws JsonError for another shape.
FormResult ReadForm(const JsonValue& value);

}  // namespace zapfel::web

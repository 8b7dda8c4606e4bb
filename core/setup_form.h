// A drivetrain set-up as its editor holds it: the texts a rider types and the
// entries picked from lists, and the way between those and a DriveSetup.
//
// Reading a form checks it as the main window checks its input (CheckSetup),
// and before that each typed text on its own: every problem names the field
// it lies in and the part of the field's text it concerns, so that the
// editor can put the keyboard there. Texts are Windows-1252 bytes, like the
// set-up's texts; messages are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive_setup.h"

namespace zapfel {

// The fields of the editor, in the order it shows and checks them.
enum class SetupField {
  Name,
  Chainrings,
  Sprockets,
  Hub,
  HubRatios,
  Gearbox,
  GearboxRatios,
  WheelSize,
  Cadence,
  CrankLength,
};

// A hub or a gearbox as the editor holds it: none, one of the presets, or
// ratios typed.
struct UnitForm {
  enum class Pick { None, Preset, Own };
  Pick pick = Pick::None;
  std::size_t preset = 0;  // Preset: the index into UnitPresets()
  std::string ratios;      // Own: the ratios as typed ("0.527 0.681", "15/22 1")
  // Own: what the unit keeps besides the typed ratios, its name, whether it
  // is stepless and its least drive ratio with source; so a unit of a
  // set-up that is not a preset comes back as it was. A unit the rider
  // starts anew is called kOwnHubName or kOwnGearboxName.
  GearUnit own;
};

inline constexpr const char* kOwnHubName = "Eigene Nabe";
inline constexpr const char* kOwnGearboxName = "Eigenes Getriebe";

// The wheel as the editor holds it: how it is given, and the text or entry
// of each way, so that switching between them loses nothing.
struct WheelForm {
  WheelGiven given = WheelGiven::Radius;
  int tire = 0;               // Tire: the index into kTireList
  std::string etrto;          // Etrto: "37-622"
  std::string circumference;  // Circumference: whole mm, "2150"
  std::string radius;         // Radius: whole mm, "335"
};

struct SetupForm {
  std::string name;        // Windows-1252
  std::string chainrings;  // largest first, "50 34"
  std::string sprockets;   // smallest first, "11-12-13" or "11 12 13"
  UnitForm hub;            // presets of kind Hub or SteplessHub
  UnitForm gearbox;        // presets of kind Gearbox
  WheelForm wheel;
  std::int32_t cadence = kDefaultCadence;
  std::int32_t crankLength = kDefaultCrankLength;
};

// The form that shows a set-up. A unit equal to a preset of its place (the
// hub list holds hubs, the gearbox list gearboxes) is that preset, any
// other unit its own ratios; the chainrings are written with blanks, the
// sprockets with "-". Every way of the wheel gets the text of the same
// wheel where it has one (the tyre's ETRTO size, both sizes in mm).
// ReadSetupForm of it gives the set-up back, for every set-up whose wheel
// was made by the Wheel... functions and whose units hold ratios ParseRatio
// reads.
SetupForm FormOfSetup(const DriveSetup& setup);

// A problem of a form: the field, the part of its text (bytes from `from`,
// `length` of them; length 0 for the whole field) and what is wrong, in
// German, without the field's name (the editor puts its label before it).
struct FormProblem {
  SetupField field = SetupField::Name;
  std::size_t from = 0;
  std::size_t length = 0;
  std::string message;

  friend bool operator==(const FormProblem&, const FormProblem&) = default;
};

struct FormReading {
  DriveSetup setup;  // what the form holds; meaningful when no problem
  // Every problem, in the order of the fields; within a field a text that
  // cannot be read before what CheckSetup finds.
  std::vector<FormProblem> problems;
};

// Reads the form: each text, then the set-up as a whole with CheckSetup,
// whose problems are placed in the field the rider wrote them in (a typed
// unit's problem in its ratios, a sprocket's in the sprocket text, at the
// entry it names).
FormReading ReadSetupForm(const SetupForm& form);

// The cassette preset (index into CassettePresets()) with exactly these
// teeth, the first one when several have; nothing for none.
std::optional<std::size_t> CassetteWithTeeth(const std::vector<std::int32_t>& teeth);

// The unit presets that belong in the hub's list or the gearbox's, as indices
// into UnitPresets(), in the table's order.
std::vector<std::size_t> UnitPresetsFor(SetupPart part);

}  // namespace zapfel

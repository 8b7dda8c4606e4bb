// Set-ups and forms as JSON.
#include "web/setup_json.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "core/cp1252.h"
#include "core/drive_presets.h"
#include "core/gear_data_set.h"
#include "core/gear_rules.h"
#include "core/setup_form_texts.h"

namespace zapfel::web {

namespace {

// The bounds are held in 64 bits because Whole takes and returns that type; Int32 narrows after
// the check.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
// Whole numbers a JSON number holds exactly.
constexpr std::int64_t kExactWhole = std::int64_t{1} << 53;

// The JSON keys of the form's fields.
struct FieldKeyOf {
  SetupField field;
  const char* key;
};
// FieldKey searches this table, and WriteFormTexts writes the fields in its order. A new
// SetupField needs a row here, or FieldKey would answer with the first key.
constexpr FieldKeyOf kFieldKeys[] = {
    {SetupField::Name, "name"},
    {SetupField::Chainrings, "chainrings"},
    {SetupField::Sprockets, "sprockets"},
    {SetupField::Hub, "hub"},
    {SetupField::HubRatios, "hubRatios"},
    {SetupField::Gearbox, "gearbox"},
    {SetupField::GearboxRatios, "gearboxRatios"},
    {SetupField::WheelSize, "wheelSize"},
    {SetupField::Cadence, "cadence"},
    {SetupField::CrankLength, "crank"},
};

struct WheelWayName {
  WheelGiven given;
  const char* key;
};
// WheelKey and WheelOfKey both search this table, so a key that is written is also one that can be
// read.
constexpr WheelWayName kWheelWays[] = {
    {WheelGiven::Tire, "tire"},
    {WheelGiven::Etrto, "etrto"},
    {WheelGiven::Circumference, "circumference"},
    {WheelGiven::Radius, "radius"},
};

const char* WheelKey(WheelGiven given) {
  for (const WheelWayName& way : kWheelWays) {
    if (way.given == given) return way.key;
  }
  return "radius";  // not reached: every way is listed
}

// The comparison is by text and exact, including case; a key outside the table makes the request
// unreadable rather than picking a default.
WheelGiven WheelOfKey(const std::string& key) {
  for (const WheelWayName& way : kWheelWays) {
    if (key == way.key) return way.given;
  }
  throw JsonError("JSON: unbekannte Radangabe");
}

// Whole throws for a fraction or a value beyond 32 bits, so the narrowing cast cannot change the
// number.
std::int32_t Int32(const JsonValue& value) {
  return static_cast<std::int32_t>(value.Whole(kInt32Min, kInt32Max));
}

// An empty array gives an empty list. Apart from the 32-bit range, the counts are not judged here.
std::vector<std::int32_t> Teeth(const JsonValue& value) {
  std::vector<std::int32_t> teeth;
  for (const JsonValue& count : value.Array()) teeth.push_back(Int32(count));
  return teeth;
}

void WriteTeeth(JsonWriter& out, const std::vector<std::int32_t>& teeth) {
  out.BeginArray();
  for (const std::int32_t count : teeth) out.Value(static_cast<std::int64_t>(count));
  out.EndArray();
}

void WriteRatio(JsonWriter& out, const ExactRatio& ratio) {
  out.BeginArray().Value(ratio.numerator).Value(ratio.denominator).EndArray();
}

// The denominator starts at 1, which keeps out zero and leaves the sign to the numerator. Both
// terms stay within 2^53, beyond which a double no longer tells neighbouring whole numbers apart.
ExactRatio ReadRatio(const JsonValue& value) {
  const std::vector<JsonValue>& terms = value.Array();
  if (terms.size() != 2) throw JsonError("JSON: Verhältnis aus zwei Zahlen erwartet");
  const std::int64_t numerator = terms[0].Whole(-kExactWhole, kExactWhole);
  const std::int64_t denominator = terms[1].Whole(1, kExactWhole);
  return MakeRatio(numerator, denominator);
}

// The measures are written whichever way is given, because ReadWheel demands each of them.
void WriteWheel(JsonWriter& out, const Wheel& wheel) {
  out.BeginObject();
  out.Key("given").Value(WheelKey(wheel.given));
  out.Key("radius").Value(static_cast<std::int64_t>(wheel.radius));
  out.Key("circumference").Value(static_cast<std::int64_t>(wheel.circumference));
  out.Key("tire").Value(wheel.tire);
  out.Key("etrtoWidth").Value(static_cast<std::int64_t>(wheel.etrtoWidth));
  out.Key("etrtoBead").Value(static_cast<std::int64_t>(wheel.etrtoBead));
  out.EndObject();
}

// A missing key reads as null, and String or Whole then throws, so an incomplete wheel is refused
// instead of being filled with defaults.
Wheel ReadWheel(const JsonValue& value) {
  Wheel wheel;
  wheel.given = WheelOfKey(value["given"].String());
  wheel.radius = Int32(value["radius"]);
  wheel.circumference = Int32(value["circumference"]);
  wheel.tire = Int32(value["tire"]);
  wheel.etrtoWidth = Int32(value["etrtoWidth"]);
  wheel.etrtoBead = Int32(value["etrtoBead"]);
  return wheel;
}

// ------------------------------------------------------------------ typed texts

// A typed text (UTF-8) as Windows-1252 bytes. A character the code page has
// no byte for, or a control character, is a problem of the field at its
// place; it stands as "?" in the bytes.
std::string TypedBytes(const std::string& text, SetupField field,
                       std::vector<FormProblem>& problems) {
  std::string bytes;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // The lead byte alone tells the length, which relies on the text being UTF-8, as ParseJson
    // demands of its strings.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The clamp keeps the loop below inside the text should a sequence be cut short.
    at = std::min(text.size(), start + length);
    const std::string character = text.substr(start, at - start);
    char32_t point = lead;
    if (length > 1) {
      // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for two, three or four
      // bytes. For the euro sign, E2 82 AC, that is 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 =
      // 8364, which is U+20AC.
      point = lead & (0x3F >> (length - 1));
      for (std::size_t k = start + 1; k < at; ++k) point = point << 6 | (text[k] & 0x3F);
    }
    // A point above U+FFFF must not reach the cast, which would cut U+1F600 down to U+F600 and
    // look up another character.
    const int byte = point <= 0xFFFF ? Cp1252Byte(static_cast<char16_t>(point)) : -1;
    // The test is on the code point, not on the byte: the euro sign has the byte 0x80 in
    // Windows-1252 and is allowed, while the character U+0080 is a control character and is not.
    const bool control = point < 0x20 || point == 0x7F || (point >= 0x80 && point <= 0x9F);
    if (byte < 0 || control) {
      // The place is counted in the bytes written so far, one per typed character. In "é→" the
      // arrow is therefore at 1, although it starts at byte 2 of the UTF-8 text.
      problems.push_back({field, bytes.size(), 1,
                          control ? std::string("Steuerzeichen sind hier nicht möglich.")
                                  : "„" + character +
                                        "“ kann ein Datensatz nicht speichern; möglich sind die "
                                        "Zeichen von Windows-1252."});
      bytes += '?';
    } else {
      bytes += static_cast<char>(byte);
    }
  }
  return bytes;
}

// A whole number typed for cadence or crank length; `fallback` (a valid
// value) stands in for a text that is none, and the problem says so.
std::int32_t TypedWhole(const std::string& text, SetupField field, std::int32_t low,
                        std::int32_t high, std::int32_t fallback,
                        std::vector<FormProblem>& problems) {
  // Only blanks are trimmed, and a text of nothing but blanks counts as empty. A tab stays and
  // makes the text no number.
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  const std::string digits = first == std::string::npos ? "" : text.substr(first, last - first + 1);
  // Nine digits reach 999999999 at most, which fits 32 bits, so std::stol below cannot overflow. A
  // sign or a decimal point fails the digit test.
  const bool whole =
      !digits.empty() && digits.size() <= 9 &&
      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  // The number is returned even outside `low` .. `high`; here the bounds serve just to word the
  // message.
  if (whole) return static_cast<std::int32_t>(std::stol(digits));
  const std::string range =
      "möglich sind " + std::to_string(low) + " bis " + std::to_string(high) + ".";
  // A length of 0 marks no particular character. The fallback lets the reading go on, and the
  // problem added here keeps ReadForm from handing out a set-up built with it.
  problems.push_back({field, 0, 0,
                      digits.empty() ? "Keine Zahl angegeben; " + range
                                     : "„" + digits + "“ ist keine ganze Zahl; " + range});
  return fallback;
}

// The pick decides which member is read: "preset" needs an index, "own" needs a ratio text, and
// "none" needs neither. What was not read keeps its default.
UnitForm ReadUnitForm(const JsonValue& value, SetupField ratiosField,
                      std::vector<FormProblem>& problems) {
  UnitForm form;
  const std::string& pick = value["pick"].String();
  if (pick == "preset") {
    form.pick = UnitForm::Pick::Preset;
    form.preset = static_cast<std::size_t>(value["preset"].Whole(0, kExactWhole));
  } else if (pick == "own") {
    form.pick = UnitForm::Pick::Own;
    form.ratios = TypedBytes(value["ratios"].String(), ratiosField, problems);
  } else if (pick != "none") {
    throw JsonError("JSON: unbekannte Auswahl");
  }
  // The own unit is read whatever the pick is, so it survives while a preset or nothing is chosen.
  // A missing key and null both leave the default unit.
  if (!value["own"].IsNull()) form.own = ReadUnit(value["own"]);
  return form;
}

// The members are written regardless of the pick, but ReadUnitForm takes the preset or the ratio
// text back only when the pick names it.
void WriteUnitForm(JsonWriter& out, const UnitForm& form) {
  out.BeginObject();
  out.Key("pick").Value(form.pick == UnitForm::Pick::None     ? "none"
                        : form.pick == UnitForm::Pick::Preset ? "preset"
                                                              : "own");
  out.Key("preset").Value(static_cast<std::int64_t>(form.preset));
  out.Key("ratios").Value(Cp1252ToUtf8(form.ratios));
  out.Key("own");
  WriteUnit(out, form.own);
  out.EndObject();
}

// Typing problems are gathered and the reading goes on, so one pass finds them in several fields.
// A wrong JSON shape is no typing problem and throws.
SetupForm ReadTypedForm(const JsonValue& value, std::vector<FormProblem>& problems) {
  SetupForm form;
  form.name = TypedBytes(value["name"].String(), SetupField::Name, problems);
  form.chainrings = TypedBytes(value["chainrings"].String(), SetupField::Chainrings, problems);
  form.sprockets = TypedBytes(value["sprockets"].String(), SetupField::Sprockets, problems);
  form.hub = ReadUnitForm(value["hub"], SetupField::HubRatios, problems);
  form.gearbox = ReadUnitForm(value["gearbox"], SetupField::GearboxRatios, problems);
  const JsonValue& wheel = value["wheel"];
  form.wheel.given = WheelOfKey(wheel["given"].String());
  // Besides the indices of the tire list, -1 is accepted; kTireCount itself is already out of
  // range.
  form.wheel.tire = static_cast<int>(wheel["tire"].Whole(-1, kTireCount - 1));
  // The three wheel texts are converted whichever way is given, and their problems all belong to
  // WheelSize.
  form.wheel.etrto = TypedBytes(wheel["etrto"].String(), SetupField::WheelSize, problems);
  form.wheel.circumference =
      TypedBytes(wheel["circumference"].String(), SetupField::WheelSize, problems);
  form.wheel.radius = TypedBytes(wheel["radius"].String(), SetupField::WheelSize, problems);
  form.cadence = TypedWhole(value["cadence"].String(), SetupField::Cadence, kMinCadence,
                            kMaxCadence, kDefaultCadence, problems);
  form.crankLength = TypedWhole(value["crank"].String(), SetupField::CrankLength, kMinCrankLength,
                                kMaxCrankLength, kDefaultCrankLength, problems);
  return form;
}

}  // namespace

// Name and source go out with Bytes, one character per byte, so that ReadUnit gets the same bytes
// back: 0x80 travels as U+0080, not as the euro sign. The form's texts are converted to real
// characters instead.
void WriteUnit(JsonWriter& out, const GearUnit& unit) {
  out.BeginObject();
  out.Key("name").Bytes(unit.name);
  out.Key("ratios").BeginArray();
  for (const ExactRatio& ratio : unit.ratios) WriteRatio(out, ratio);
  out.EndArray();
  out.Key("stepless").Value(unit.stepless);
  out.Key("minimum");
  // An absent minimum is written as null, so the key is present either way.
  if (unit.minimumDriveRatio) {
    WriteRatio(out, *unit.minimumDriveRatio);
  } else {
    out.Null();
  }
  out.Key("source").Bytes(unit.minimumSource);
  out.EndObject();
}

// Only the minimum may be null or missing; any other absent member throws. The ratios may be an
// empty array.
GearUnit ReadUnit(const JsonValue& value) {
  GearUnit unit;
  unit.name = value["name"].Bytes();
  for (const JsonValue& ratio : value["ratios"].Array()) unit.ratios.push_back(ReadRatio(ratio));
  unit.stepless = value["stepless"].Bool();
  if (!value["minimum"].IsNull()) unit.minimumDriveRatio = ReadRatio(value["minimum"]);
  unit.minimumSource = value["source"].Bytes();
  return unit;
}

void WriteSetup(JsonWriter& out, const DriveSetup& setup) {
  out.BeginObject();
  out.Key("name").Bytes(setup.name);
  out.Key("chainrings");
  WriteTeeth(out, setup.chainrings);
  out.Key("sprockets");
  WriteTeeth(out, setup.sprockets);
  // The pairs hold pointers to the optionals, so no unit is copied: `*unit` is the optional and
  // `**unit` the unit in it.
  for (const auto& [key, unit] : {std::pair{"hub", &setup.hub}, {"gearbox", &setup.gearbox}}) {
    out.Key(key);
    if (*unit) {
      WriteUnit(out, **unit);
    } else {
      out.Null();
    }
  }
  out.Key("wheel");
  WriteWheel(out, setup.wheel);
  out.Key("cadence").Value(static_cast<std::int64_t>(setup.cadence));
  out.Key("crank").Value(static_cast<std::int64_t>(setup.crankLength));
  out.EndObject();
}

// A null or missing hub or gearbox means the set-up has none. The other members are required, and
// the values are checked for type and range, not for whether they make a sensible drive.
DriveSetup ReadSetup(const JsonValue& value) {
  DriveSetup setup;
  setup.name = value["name"].Bytes();
  setup.chainrings = Teeth(value["chainrings"]);
  setup.sprockets = Teeth(value["sprockets"]);
  if (!value["hub"].IsNull()) setup.hub = ReadUnit(value["hub"]);
  if (!value["gearbox"].IsNull()) setup.gearbox = ReadUnit(value["gearbox"]);
  setup.wheel = ReadWheel(value["wheel"]);
  setup.cadence = Int32(value["cadence"]);
  setup.crankLength = Int32(value["crank"]);
  return setup;
}

// The texts go out as UTF-8 characters for editing, the counterpart of TypedBytes, which turns
// them back into bytes.
void WriteForm(JsonWriter& out, const SetupForm& form) {
  out.BeginObject();
  out.Key("name").Value(Cp1252ToUtf8(form.name));
  out.Key("chainrings").Value(Cp1252ToUtf8(form.chainrings));
  out.Key("sprockets").Value(Cp1252ToUtf8(form.sprockets));
  out.Key("hub");
  WriteUnitForm(out, form.hub);
  out.Key("gearbox");
  WriteUnitForm(out, form.gearbox);
  out.Key("wheel").BeginObject();
  out.Key("given").Value(WheelKey(form.wheel.given));
  out.Key("tire").Value(form.wheel.tire);
  out.Key("etrto").Value(Cp1252ToUtf8(form.wheel.etrto));
  out.Key("circumference").Value(Cp1252ToUtf8(form.wheel.circumference));
  out.Key("radius").Value(Cp1252ToUtf8(form.wheel.radius));
  out.EndObject();
  // Cadence and crank length are written as strings because ReadTypedForm expects typed texts
  // there, and a JSON number would be refused.
  out.Key("cadence").Value(std::to_string(form.cadence));
  out.Key("crank").Value(std::to_string(form.crankLength));
  out.EndObject();
}

const char* FieldKey(SetupField field) {
  for (const FieldKeyOf& entry : kFieldKeys) {
    if (entry.field == field) return entry.key;
  }
  return kFieldKeys[0].key;  // not reached: every field is listed
}

void WriteFormTexts(JsonWriter& out) {
  // Writes one name and description object. The caller must already have written the key it
  // belongs to.
  const auto row = [&out](const FormRowText& text) {
    out.BeginObject().Key("name").Value(LabelName(text.label));
    out.Key("description").Value(text.description).EndObject();
  };
  out.BeginObject().Key("fields").BeginObject();
  // The keys are the ones FieldKey gives for a problem, so a reported field can be looked up in
  // these texts.
  for (const FieldKeyOf& entry : kFieldKeys) {
    out.Key(entry.key);
    row(FieldText(entry.field));
  }
  out.EndObject();
  out.Key("cassette");
  row(kCassetteRowText);
  out.Key("wheelKind");
  row(kWheelWayRowText);
  out.Key("wheelWays").BeginArray();
  for (const WheelWayText& way : WheelWays()) {
    out.BeginObject().Key("key").Value(WheelKey(way.given)).Key("item").Value(way.item);
    out.Key("name").Value(way.name).Key("description").Value(way.description).EndObject();
  }
  out.EndArray();
  out.Key("items").BeginObject().Key("ownCassette").Value(kOwnCassetteItem);
  out.Key("noHub").Value(kNoHubItem).Key("noGearbox").Value(kNoGearboxItem);
  out.Key("ownRatios").Value(kOwnRatiosItem).EndObject();
  out.Key("nameLimit").Value(static_cast<std::int64_t>(kDescriptionTypingLimit));
  out.EndObject();
}

FormResult ReadForm(const JsonValue& value) {
  std::vector<FormProblem> typed;
  const SetupForm form = ReadTypedForm(value, typed);
  // The form is read even when typing problems exist, with "?" and fallback values in it, so that
  // the other fields are judged in the same pass.
  FormReading reading = ReadSetupForm(form);
  // A field with a character that was replaced keeps that problem alone:
  // what the reading says of the "?" would only repeat it.
  const auto typedIn = [&](SetupField field) {
    return std::any_of(typed.begin(), typed.end(),
                       [&](const FormProblem& p) { return p.field == field; });
  };
  // A copy, because typedIn goes on searching `typed` while this list grows.
  std::vector<FormProblem> problems = typed;
  for (FormProblem& problem : reading.problems) {
    if (!typedIn(problem.field)) problems.push_back(std::move(problem));
  }
  // The order is that of the SetupField numbers. The stable sort keeps several problems of one
  // field as they were found, so two bad characters stay in the order typed.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FormProblem& a, const FormProblem& b) {
                     return static_cast<int>(a.field) < static_cast<int>(b.field);
                   });
  FormResult result;
  for (FormProblem& problem : problems) {
    problem.message = FieldName(problem.field) + ": " + problem.message;
  }
  result.problems = std::move(problems);
  // The list includes the typing problems, so a set-up that was read from a "?" or a fallback
  // value is never handed out.
  if (result.problems.empty()) result.setup = std::move(reading.setup);
  return result;
}

}  // namespace zapfel::web

#include "core/setup_form.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <utility>
#include <variant>

#include "core/cp1252.h"
#include "core/drive_presets.h"
#include "core/gear_rules.h"

namespace zapfel {

namespace {

// A part of a field's text, in bytes.
struct Span {
  std::size_t from = 0;
  std::size_t length = 0;
};

// The blanks the set-up's list readers skip (ParseTeethList, ParseRatioList).
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
}

// A text of the rider inside a message, in German quotes.
std::string Quoted(std::string_view text) { return "„" + Cp1252ToUtf8(text) + "“"; }

FormProblem ProblemAt(SetupField field, Span span, std::string message) {
  return {field, span.from, span.length, std::move(message)};
}

// A list of tooth counts split as ParseTeethList reads it: the place of each
// count, or the first part that is not one.
struct TeethScan {
  std::vector<Span> counts;
  std::optional<FormProblem> problem;
};

TeethScan ScanTeeth(std::string_view text, SetupField field) {
  TeethScan scan;
  const auto misplacedDash = [&](std::size_t at) {
    scan.problem = ProblemAt(field, {at, 1}, "„-“ steht nicht zwischen zwei Zähnezahlen.");
    return scan;
  };
  std::size_t at = 0;
  SkipBlanks(text, at);
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != '-') ++end;
    if (end == at) return misplacedDash(at);
    const Span count{at, end - at};
    // One count alone is a list of one when it is a count at all.
    if (!ParseTeethList(text.substr(at, end - at))) {
      scan.problem =
          ProblemAt(field, count, Quoted(text.substr(at, end - at)) + " ist keine Zähnezahl.");
      return scan;
    }
    scan.counts.push_back(count);
    at = end;
    SkipBlanks(text, at);
    if (at < text.size() && text[at] == '-') {
      const std::size_t dash = at++;
      SkipBlanks(text, at);
      if (at == text.size()) return misplacedDash(dash);
    }
  }
  return scan;
}

// The teeth of a list and where each stands; a problem for a text that is
// not a list of counts. An empty text is an empty list (CheckSetup says so).
struct TeethReading {
  std::vector<std::int32_t> teeth;
  std::vector<Span> places;
  std::optional<FormProblem> problem;
};

TeethReading ReadTeeth(std::string_view text, SetupField field) {
  TeethScan scan = ScanTeeth(text, field);
  if (scan.problem) return {{}, {}, std::move(scan.problem)};
  if (scan.counts.empty()) return {};
  return {ParseTeethList(text).value_or(std::vector<std::int32_t>{}), std::move(scan.counts),
          std::nullopt};
}

struct RatioReading {
  std::vector<ExactRatio> ratios;
  std::vector<Span> places;
  std::optional<FormProblem> problem;
};

// Ratios separated by blanks, each as ParseRatio reads it.
RatioReading ReadRatios(std::string_view text, SetupField field) {
  RatioReading reading;
  std::size_t at = 0;
  for (SkipBlanks(text, at); at < text.size(); SkipBlanks(text, at)) {
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::string_view part = text.substr(at, end - at);
    const std::optional<ExactRatio> ratio = ParseRatio(part);
    if (!ratio) {
      reading.problem =
          ProblemAt(field, {at, end - at},
                    Quoted(part) +
                        " ist keine Übersetzung; möglich sind ganze Zahlen, Dezimalzahlen wie "
                        "0.527 und Brüche wie 15/22, Zähler und Nenner bis " +
                        std::to_string(kMaxRatioTerm) + ".");
      return reading;
    }
    reading.ratios.push_back(*ratio);
    reading.places.push_back({at, end - at});
    at = end;
  }
  return reading;
}

// A whole number of mm from 1 to kMaxWheelSizeField, blanks around it
// allowed.
std::optional<std::int32_t> ReadWheelSize(std::string_view text) {
  std::size_t at = 0;
  SkipBlanks(text, at);
  std::size_t end = text.size();
  while (end > at && IsBlank(text[end - 1])) --end;
  const std::string_view digits = text.substr(at, end - at);
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [rest, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (failure != std::errc() || value < 1 || value > kMaxWheelSizeField) return std::nullopt;
  return value;
}

bool IsBlankText(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

// The wheel of the form, or the problem of its field.
std::variant<Wheel, FormProblem> ReadWheel(const WheelForm& form) {
  const auto problem = [](std::string message) {
    return FormProblem{SetupField::WheelSize, 0, 0, std::move(message)};
  };
  switch (form.given) {
    case WheelGiven::Tire:
      if (form.tire < 0 || form.tire >= kTireCount) return problem("Kein Reifen gewählt.");
      return WheelFromTire(form.tire);
    case WheelGiven::Etrto: {
      const std::string rule =
          "; sie wird als Reifenbreite-Felgendurchmesser in mm geschrieben, etwa 37-622.";
      if (IsBlankText(form.etrto)) return problem("Keine ETRTO-Größe angegeben" + rule);
      const std::optional<EtrtoSize> size = ParseEtrto(form.etrto);
      if (!size) return problem(Quoted(form.etrto) + " ist keine ETRTO-Größe" + rule);
      return WheelFromEtrto(size->width, size->bead);
    }
    case WheelGiven::Circumference:
    case WheelGiven::Radius: {
      const bool circumference = form.given == WheelGiven::Circumference;
      const std::string& text = circumference ? form.circumference : form.radius;
      const std::string what = circumference ? "Radumfang" : "Radius";
      if (IsBlankText(text)) return problem("Kein " + what + " angegeben.");
      const std::optional<std::int32_t> size = ReadWheelSize(text);
      if (!size) {
        return problem(Quoted(text) + " ist kein " + what + " in mm; möglich sind 1 bis " +
                       std::to_string(kMaxWheelSizeField) + ".");
      }
      return circumference ? WheelFromCircumference(*size) : WheelFromRadius(*size);
    }
  }
  return problem("Kein Rad angegeben.");  // not reached: every way is listed
}

// A unit of the form and where its typed ratios stand.
struct UnitReading {
  std::optional<GearUnit> unit;
  std::vector<Span> places;
  std::optional<FormProblem> problem;
};

UnitReading ReadUnit(const UnitForm& form, SetupField pickField, SetupField ratiosField) {
  switch (form.pick) {
    case UnitForm::Pick::None:
      return {};
    case UnitForm::Pick::Preset:
      if (form.preset >= UnitPresets().size()) {
        return {std::nullopt, {}, FormProblem{pickField, 0, 0, "Diese Auswahl gibt es nicht."}};
      }
      return {PresetUnit(UnitPresets()[form.preset]), {}, std::nullopt};
    case UnitForm::Pick::Own: {
      RatioReading ratios = ReadRatios(form.ratios, ratiosField);
      GearUnit unit = form.own;
      unit.ratios = std::move(ratios.ratios);
      return {std::move(unit), std::move(ratios.places), std::move(ratios.problem)};
    }
  }
  return {};
}

// The field a problem of CheckSetup was written in: a unit's in its typed
// ratios, or in its pick list when it is a preset.
SetupField FieldOf(SetupPart part, const SetupForm& form) {
  switch (part) {
    case SetupPart::Chainrings:
      return SetupField::Chainrings;
    case SetupPart::Sprockets:
      return SetupField::Sprockets;
    case SetupPart::Hub:
      return form.hub.pick == UnitForm::Pick::Own ? SetupField::HubRatios : SetupField::Hub;
    case SetupPart::Gearbox:
      return form.gearbox.pick == UnitForm::Pick::Own ? SetupField::GearboxRatios
                                                      : SetupField::Gearbox;
    case SetupPart::Wheel:
      return SetupField::WheelSize;
    case SetupPart::Cadence:
      return SetupField::Cadence;
    case SetupPart::CrankLength:
      return SetupField::CrankLength;
  }
  return SetupField::Name;  // not reached: every part is listed
}

// Where each entry of the typed lists stands, for the entries that
// CheckSetup's problems name (counted from 1).
struct EntryPlaces {
  const std::vector<Span>& chainrings;
  const std::vector<Span>& sprockets;
  const std::vector<Span>& hubRatios;
  const std::vector<Span>& gearboxRatios;

  // The entry's text; the whole field (length 0) for entry 0, a field
  // without entries or an entry not typed.
  Span Of(SetupField field, int entry) const {
    const std::vector<Span>* places = field == SetupField::Chainrings      ? &chainrings
                                      : field == SetupField::Sprockets     ? &sprockets
                                      : field == SetupField::HubRatios     ? &hubRatios
                                      : field == SetupField::GearboxRatios ? &gearboxRatios
                                                                           : nullptr;
    if (places == nullptr || entry < 1 || entry > static_cast<int>(places->size())) return {};
    return (*places)[static_cast<std::size_t>(entry - 1)];
  }
};

// The text of a tooth list: the counts joined by `separator`.
std::string TeethText(const std::vector<std::int32_t>& teeth, const char* separator) {
  std::string text;
  for (const std::int32_t count : teeth) {
    if (!text.empty()) text += separator;
    text += std::to_string(count);
  }
  return text;
}

UnitForm UnitFormOf(const std::optional<GearUnit>& unit, SetupPart part) {
  UnitForm form;
  form.own.name = part == SetupPart::Hub ? kOwnHubName : kOwnGearboxName;
  if (!unit) return form;
  for (const std::size_t index : UnitPresetsFor(part)) {
    if (PresetUnit(UnitPresets()[index]) == *unit) {
      form.pick = UnitForm::Pick::Preset;
      form.preset = index;
      return form;
    }
  }
  form.pick = UnitForm::Pick::Own;
  form.ratios = FormatRatioList(unit->ratios);
  const std::string name = std::move(form.own.name);
  form.own = *unit;
  form.own.ratios.clear();
  if (form.own.name.empty()) form.own.name = name;
  return form;
}

// The ETRTO size at the start of a tyre's entry ("37-622 (28\")").
std::string_view TireEtrto(int index) {
  const std::string_view entry = kTireList.at(static_cast<std::size_t>(index));
  return entry.substr(0, entry.find(' '));
}

WheelForm WheelFormOf(const Wheel& wheel) {
  WheelForm form;
  form.given = wheel.given;
  if (wheel.given == WheelGiven::Tire && wheel.tire >= 0 && wheel.tire < kTireCount) {
    form.tire = wheel.tire;
    form.etrto = std::string(TireEtrto(wheel.tire));
  } else if (wheel.given == WheelGiven::Etrto) {
    form.etrto = FormatEtrto(wheel.etrtoWidth, wheel.etrtoBead);
    for (int index = 0; index < kTireCount; ++index) {
      if (TireEtrto(index) == form.etrto) form.tire = index;
    }
  }
  if (wheel.circumference > 0) form.circumference = std::to_string(wheel.circumference);
  if (wheel.radius > 0) form.radius = std::to_string(wheel.radius);
  return form;
}

}  // namespace

std::vector<std::size_t> UnitPresetsFor(SetupPart part) {
  std::vector<std::size_t> indices;
  const std::span<const UnitPreset> presets = UnitPresets();
  for (std::size_t index = 0; index < presets.size(); ++index) {
    const bool gearbox = presets[index].kind == UnitKind::Gearbox;
    if (gearbox == (part == SetupPart::Gearbox)) indices.push_back(index);
  }
  return indices;
}

std::optional<std::size_t> CassetteWithTeeth(const std::vector<std::int32_t>& teeth) {
  const std::span<const CassettePreset> cassettes = CassettePresets();
  for (std::size_t index = 0; index < cassettes.size(); ++index) {
    if (PresetTeeth(cassettes[index]) == teeth) return index;
  }
  return std::nullopt;
}

SetupForm FormOfSetup(const DriveSetup& setup) {
  SetupForm form;
  form.name = setup.name;
  form.chainrings = TeethText(setup.chainrings, " ");
  form.sprockets = TeethText(setup.sprockets, "-");
  form.hub = UnitFormOf(setup.hub, SetupPart::Hub);
  form.gearbox = UnitFormOf(setup.gearbox, SetupPart::Gearbox);
  form.wheel = WheelFormOf(setup.wheel);
  form.cadence = setup.cadence;
  form.crankLength = setup.crankLength;
  return form;
}

FormReading ReadSetupForm(const SetupForm& form) {
  FormReading reading;
  DriveSetup& setup = reading.setup;
  std::vector<FormProblem>& problems = reading.problems;
  const auto keep = [&problems](std::optional<FormProblem>& problem) {
    if (problem) problems.push_back(std::move(*problem));
  };

  setup.name = form.name;
  TeethReading chainrings = ReadTeeth(form.chainrings, SetupField::Chainrings);
  keep(chainrings.problem);
  setup.chainrings = chainrings.teeth;
  TeethReading sprockets = ReadTeeth(form.sprockets, SetupField::Sprockets);
  keep(sprockets.problem);
  setup.sprockets = sprockets.teeth;
  UnitReading hub = ReadUnit(form.hub, SetupField::Hub, SetupField::HubRatios);
  keep(hub.problem);
  setup.hub = hub.unit;
  UnitReading gearbox = ReadUnit(form.gearbox, SetupField::Gearbox, SetupField::GearboxRatios);
  keep(gearbox.problem);
  setup.gearbox = gearbox.unit;
  std::variant<Wheel, FormProblem> wheel = ReadWheel(form.wheel);
  if (auto* problem = std::get_if<FormProblem>(&wheel)) {
    problems.push_back(std::move(*problem));
  } else {
    setup.wheel = std::get<Wheel>(wheel);
  }
  setup.cadence = form.cadence;
  setup.crankLength = form.crankLength;

  // What the whole set-up lacks, in the field it was written in; a field
  // whose text could not be read says only that.
  const EntryPlaces places{chainrings.places, sprockets.places, hub.places, gearbox.places};
  const std::size_t unreadable = problems.size();
  for (SetupProblem& found : CheckSetup(setup)) {
    const SetupField field = FieldOf(found.part, form);
    const auto read = problems.begin() + static_cast<std::ptrdiff_t>(unreadable);
    if (std::any_of(problems.begin(), read,
                    [field](const FormProblem& p) { return p.field == field; })) {
      continue;
    }
    problems.push_back(ProblemAt(field, places.Of(field, found.entry), std::move(found.message)));
  }
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FormProblem& a, const FormProblem& b) { return a.field < b.field; });
  return reading;
}

}  // namespace zapfel

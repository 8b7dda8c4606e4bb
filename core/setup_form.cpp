/*
 * Translates between a DriveSetup and the texts and picks of an editor's form. FormOfSetup writes
 * the form; ReadSetupForm parses it field by field, hands the assembled set-up to CheckSetup and
 * maps each finding back to a field and a stretch of its text. For that, the parsed lists carry
 * the place of each entry beside its value. The problems come out sorted by the enumerators of
 * SetupField, so their order there is part of the behaviour.
 */
#include "core/setup_form.h"

#include <algorithm>
#include <span>
#include <utility>
#include <variant>

#include "core/drive_presets.h"
#include "core/gear_rules.h"
#include "core/german_text.h"

namespace zapfel {

namespace {

// A part of a field's text, in bytes.
using Span = TextPlace;

FormProblem ProblemAt(SetupField field, Span span, std::string message) {
  return {field, span.from, span.length, std::move(message)};
}

// The problem of a scanned list, in its field.
template <typename Entry>
std::optional<FormProblem> ProblemOf(const ListScan<Entry>& scan, SetupField field) {
  if (!scan.problem) return std::nullopt;
  return ProblemAt(field, scan.problem->place, scan.problem->message);
}

// The teeth of a list and where each stands; a text that is not a list of
// counts gives its problem and no teeth. An empty text is an empty list
// (CheckSetup says so).
ListScan<std::int32_t> ReadTeeth(std::string_view text, SetupField field,
                                 std::vector<FormProblem>& problems) {
  ListScan<std::int32_t> scan = ScanTeeth(text);
  if (std::optional<FormProblem> problem = ProblemOf(scan, field)) {
    problems.push_back(std::move(*problem));
    // No partial list is passed on. CheckSetup will then call the list empty, and ReadSetupForm
    // drops that message because the field already has this problem.
    return {};
  }
  return scan;
}

// The wheel of the form, or the problem of its field.
std::variant<Wheel, FormProblem> ReadWheel(const WheelForm& form) {
  const auto problem = [](std::string message) {
    // Place 0 with length 0 stands for the whole field; no problem of the wheel marks a part of
    // its text.
    return FormProblem{SetupField::WheelSize, 0, 0, std::move(message)};
  };
  switch (form.given) {
    case WheelGiven::Tire:
      if (form.tire < 0 || form.tire >= kTireCount) return problem("Kein Reifen gewählt.");
      return WheelFromTire(form.tire);
    case WheelGiven::Etrto: {
      // Blank text is caught before parsing, so that it is reported as missing and not as a
      // malformed size.
      if (WithoutBlanks(form.etrto).empty()) {
        return problem("Keine ETRTO-Größe angegeben" + std::string(kEtrtoRule));
      }
      // Parsing does not settle whether the size suits a wheel; CheckSetup judges the finished
      // wheel later.
      const std::optional<EtrtoSize> size = ParseEtrto(form.etrto);
      if (!size) return problem(NotAnEtrtoSize(form.etrto));
      return WheelFromEtrto(size->width, size->bead);
    }
    // The two ways differ only in their text, their word and their limits, so they share one
    // branch.
    case WheelGiven::Circumference:
    case WheelGiven::Radius: {
      const bool circumference = form.given == WheelGiven::Circumference;
      const std::string& text = circumference ? form.circumference : form.radius;
      const std::string what = circumference ? "Radumfang" : "Radius";
      if (WithoutBlanks(text).empty()) return problem("Kein " + what + " angegeben.");
      const std::int32_t least = circumference ? kMinWheelCircumference : kMinWheelRadius;
      const std::int32_t most = circumference ? kMaxWheelCircumference : kMaxWheelRadius;
      const std::optional<std::int32_t> size = ParseWheelSize(text);
      // The range is tested here although CheckSetup has it too, because here the message can
      // quote the text just as it was typed.
      if (!size || *size < least || *size > most) {
        return problem(Quoted(text) + " ist kein " + what + " in mm; möglich sind " +
                       std::to_string(least) + " bis " + std::to_string(most) + ".");
      }
      return circumference ? WheelFromCircumference(*size) : WheelFromRadius(*size);
    }
  }
  return problem("Kein Rad angegeben.");  // not reached: every way is listed
}

// A unit of the form and where its typed ratios stand.
struct UnitReading {
  // Empty when no unit is picked, and also when the preset index is out of range; only the second
  // sets a problem.
  std::optional<GearUnit> unit;
  // Runs parallel to the unit's ratios when they were typed; empty for a preset, which has no text
  // to point into.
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
      ListScan<ExactRatio> ratios = ScanRatios(form.ratios);
      std::optional<FormProblem> problem = ProblemOf(ratios, ratiosField);
      // The form's own unit supplies everything but the ratios; whatever ratios it holds are
      // replaced by the typed ones. Unlike ReadTeeth, this hands on the scanned entries even
      // beside a problem, and ReadSetupForm then reports nothing further for that ratios field.
      GearUnit unit = form.own;
      unit.ratios = std::move(ratios.entries);
      return {std::move(unit), std::move(ratios.places), std::move(problem)};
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
  // References into the readings of ReadSetupForm, so an EntryPlaces must not outlive them.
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
    // Entries count from 1 and places from 0, so sprocket 3 is found at index 2. A problem in the
    // third ratio of a preset hub lies in the field Hub, which has no places, and so concerns the
    // whole field.
    if (places == nullptr || entry < 1 || entry > static_cast<int>(places->size())) return {};
    return (*places)[static_cast<std::size_t>(entry - 1)];
  }
};

UnitForm UnitFormOf(const std::optional<GearUnit>& unit, SetupPart part) {
  UnitForm form;
  // Set before anything is known about the unit, so that a form with no unit or with a preset
  // already has a name ready if the rider switches to typed ratios.
  form.own.name = part == SetupPart::Hub ? kOwnHubName : kOwnGearboxName;
  if (!unit) return form;
  for (const std::size_t index : UnitPresetsFor(part)) {
    // The first equal preset in the table's order is taken.
    if (PresetUnit(UnitPresets()[index]) == *unit) {
      form.pick = UnitForm::Pick::Preset;
      form.preset = index;
      return form;
    }
  }
  form.pick = UnitForm::Pick::Own;
  form.ratios = FormatRatioList(unit->ratios);
  // The default name must be saved here because the next line overwrites the whole unit. It is put
  // back only for a unit without a name, which therefore returns from the form with the default
  // one.
  const std::string name = std::move(form.own.name);
  form.own = *unit;
  // The ratios now live in the text alone; ReadUnit fills them in again from there.
  form.own.ratios.clear();
  if (form.own.name.empty()) form.own.name = name;
  return form;
}

// The ETRTO size of a tyre's entry as the ETRTO field writes it.
std::string TireEtrto(int index) {
  const EtrtoSize size = TireSize(index);
  return FormatEtrto(size.width, size.bead);
}

WheelForm WheelFormOf(const Wheel& wheel) {
  WheelForm form;
  form.given = wheel.given;
  // The index is checked before it is used to look up the tyre. A tyre out of range leaves the
  // form at index 0 with an empty ETRTO text.
  if (wheel.given == WheelGiven::Tire && wheel.tire >= 0 && wheel.tire < kTireCount) {
    form.tire = wheel.tire;
    form.etrto = TireEtrto(wheel.tire);
  } else if (wheel.given == WheelGiven::Etrto) {
    form.etrto = FormatEtrto(wheel.etrtoWidth, wheel.etrtoBead);
    // Preselects the tyre of the same size, should the rider switch to the list. The loop runs to
    // the end, so of several equal sizes the last is chosen: with matches at 3 and 7 the index is
    // 7. Without a match it stays 0.
    for (int index = 0; index < kTireCount; ++index) {
      if (TireEtrto(index) == form.etrto) form.tire = index;
    }
  }
  // Both sizes are written whichever way the wheel was given. One that is not above 0 leaves its
  // text empty rather than showing a number.
  if (wheel.circumference > 0) form.circumference = std::to_string(wheel.circumference);
  if (wheel.radius > 0) form.radius = std::to_string(wheel.radius);
  return form;
}

}  // namespace

std::vector<std::size_t> UnitPresetsFor(SetupPart part) {
  std::vector<std::size_t> indices;
  const std::span<const UnitPreset> presets = UnitPresets();
  for (std::size_t index = 0; index < presets.size(); ++index) {
    // A two-way split: each kind other than Gearbox belongs to the hub's list, and each part other
    // than Gearbox asks for that list.
    const bool gearbox = presets[index].kind == UnitKind::Gearbox;
    if (gearbox == (part == SetupPart::Gearbox)) indices.push_back(index);
  }
  return indices;
}

std::optional<std::size_t> CassetteWithTeeth(const std::vector<std::int32_t>& teeth) {
  const std::span<const CassettePreset> cassettes = CassettePresets();
  for (std::size_t index = 0; index < cassettes.size(); ++index) {
    // Order and number must agree as well as the teeth: 13-12-11 does not match a cassette stored
    // as 11-12-13.
    if (PresetTeeth(cassettes[index]) == teeth) return index;
  }
  return std::nullopt;
}

SetupForm FormOfSetup(const DriveSetup& setup) {
  SetupForm form;
  form.name = setup.name;
  form.chainrings = FormatTeethList(setup.chainrings, " ");
  form.sprockets = FormatTeethList(setup.sprockets, "-");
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
  ListScan<std::int32_t> chainrings = ReadTeeth(form.chainrings, SetupField::Chainrings, problems);
  setup.chainrings = chainrings.entries;
  ListScan<std::int32_t> sprockets = ReadTeeth(form.sprockets, SetupField::Sprockets, problems);
  setup.sprockets = sprockets.entries;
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
    // After a problem the set-up keeps its default wheel. Whatever CheckSetup says about that one
    // falls on the same field and is dropped below.
    setup.wheel = std::get<Wheel>(wheel);
  }
  setup.cadence = form.cadence;
  setup.crankLength = form.crankLength;

  // What the whole set-up lacks, in the field it was written in; a field
  // whose text could not be read says only that.
  const EntryPlaces places{chainrings.places, sprockets.places, hub.places, gearbox.places};
  // The number of problems found while reading the texts; those added later stand behind this
  // mark. It is a count and not an iterator because the vector can reallocate as it grows.
  const std::size_t unreadable = problems.size();
  for (SetupProblem& found : CheckSetup(setup)) {
    const SetupField field = FieldOf(found.part, form);
    // Formed anew in each round, since the push_back below may invalidate iterators. Only the
    // reading problems are searched, so one field can still collect several findings: if just the
    // chainring text is unreadable, the mark is 1, the finding about missing chainrings is
    // skipped, and two findings about sprockets both stay.
    const auto read = problems.begin() + static_cast<std::ptrdiff_t>(unreadable);
    if (std::any_of(problems.begin(), read,
                    [field](const FormProblem& p) { return p.field == field; })) {
      continue;
    }
    problems.push_back(ProblemAt(field, places.Of(field, found.entry), std::move(found.message)));
  }
  // Needed because the reading problems of all fields come first: an unreadable wheel text stands
  // before a finding about sprockets until this sort. It must be stable to keep the entries of one
  // field in the order CheckSetup named them.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FormProblem& a, const FormProblem& b) { return a.field < b.field; });
  return reading;
}

}  // namespace zapfel

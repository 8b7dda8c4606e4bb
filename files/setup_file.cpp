// A whole drivetrain set-up as a data set file: the layout with the set-up's
// counts, and the extension after the last sprocket (see setup_file.h).
#include "files/setup_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1252.h"
#include "core/drive_setup.h"
#include "core/errors.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"
#include "files/data_set_load.h"
#include "files/file_errors.h"
#include "files/whole_file.h"
#include "files/zpf_reader.h"
#include "files/zpf_writer.h"

namespace zapfel::files {

namespace {

constexpr ToothListLimits kSetupLimits{kMaxSetupChainrings, kMaxSetupSprockets};

// What a key of the extension holds.
enum class Field { Crank, UnitName, UnitSteps, UnitStepless, UnitLimit, UnitSource, Wheel };

struct Key {
  std::string_view text;
  Field field;
  SetupPart part;  // Hub or Gearbox for a unit's fields
};

// Every key, in the order the writer writes them: the crank, the gearbox at
// it, the hub, the wheel.
constexpr std::array<Key, 12> kKeys = {{
    {"Kurbel", Field::Crank, SetupPart::CrankLength},
    {"Getriebe", Field::UnitName, SetupPart::Gearbox},
    {"Getriebe-Stufen", Field::UnitSteps, SetupPart::Gearbox},
    {"Getriebe-Stufenlos", Field::UnitStepless, SetupPart::Gearbox},
    {"Getriebe-Grenze", Field::UnitLimit, SetupPart::Gearbox},
    {"Getriebe-Quelle", Field::UnitSource, SetupPart::Gearbox},
    {"Nabe", Field::UnitName, SetupPart::Hub},
    {"Nabe-Stufen", Field::UnitSteps, SetupPart::Hub},
    {"Nabe-Stufenlos", Field::UnitStepless, SetupPart::Hub},
    {"Nabe-Grenze", Field::UnitLimit, SetupPart::Hub},
    {"Nabe-Quelle", Field::UnitSource, SetupPart::Hub},
    {"Rad", Field::Wheel, SetupPart::Wheel},
}};

// The index of the key of `field` and `part` in kKeys.
std::size_t KeyIndex(Field field, SetupPart part) {
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    if (kKeys[k].field == field && kKeys[k].part == part) return k;
  }
  return 0;  // not reached: every unit field has a key for both units
}

// The words of the Rad line.
constexpr std::string_view kEtrtoWord = "ETRTO";
constexpr std::string_view kCircumferenceWord = "Umfang";
constexpr std::string_view kTireWord = "Reifen";
// Each tyre entry begins with its size, "37-622".
constexpr std::size_t kTireSizeLength = 6;

std::string Quoted(std::string_view text) { return "„" + Cp1252ToUtf8(text) + "“"; }

// The text without the blanks and control characters around it (the bytes
// the reader passes over before a number).
std::string_view Stripped(std::string_view text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<GearUnit>& UnitOf(DriveSetup& setup, SetupPart part) {
  return part == SetupPart::Hub ? setup.hub : setup.gearbox;
}

const std::optional<GearUnit>& UnitOf(const DriveSetup& setup, SetupPart part) {
  return part == SetupPart::Hub ? setup.hub : setup.gearbox;
}

// ------------------------------------------------------------------ the wheel

// The Rad value of a wheel not given by its radius.
std::string WheelText(const Wheel& wheel) {
  switch (wheel.given) {
    case WheelGiven::Etrto:
      return std::string(kEtrtoWord) + " " + FormatEtrto(wheel.etrtoWidth, wheel.etrtoBead);
    case WheelGiven::Circumference:
      return std::string(kCircumferenceWord) + " " + FormatWhole(wheel.circumference);
    case WheelGiven::Tire:
      return std::string(kTireWord) + " " + std::string(kTireList.at(wheel.tire));
    case WheelGiven::Radius:
      break;
  }
  return {};
}

// The wheel of a Rad value; nothing, with the message in `problem`, for a
// malformed one.
std::optional<Wheel> ParseWheel(std::string_view value, std::string& problem) {
  const std::size_t blank = value.find_first_of(" \t");
  const std::string_view word = value.substr(0, blank);
  const std::string_view rest =
      blank == std::string_view::npos ? std::string_view() : Stripped(value.substr(blank));
  if (word == kEtrtoWord) {
    if (const std::optional<EtrtoSize> size = ParseEtrto(rest)) {
      return WheelFromEtrto(size->width, size->bead);
    }
    problem = "ETRTO-Größe " + Quoted(rest) +
              ": geschrieben wird sie wie 37-622, Reifenbreite und Felgendurchmesser in mm, "
              "je 1 bis 999.";
    return std::nullopt;
  }
  if (word == kCircumferenceWord) {
    const ParseWholeResult mm = ParseWhole(rest);
    if (mm.ok) return WheelFromCircumference(mm.value);
    problem = "Radumfang " + Quoted(rest) + " ist keine ganze Zahl von Millimetern.";
    return std::nullopt;
  }
  if (word == kTireWord) {
    for (int i = 0; i < kTireCount; ++i) {
      const std::string_view entry = kTireList[static_cast<std::size_t>(i)];
      if (rest == entry || rest == entry.substr(0, kTireSizeLength)) return WheelFromTire(i);
    }
    problem = "Reifen " + Quoted(rest) + " steht nicht in der Reifenliste.";
    return std::nullopt;
  }
  problem = "Rad " + Quoted(value) +
            ": möglich sind „ETRTO 37-622“, „Umfang 2150“ und „Reifen“ mit einem Eintrag der "
            "Reifenliste.";
  return std::nullopt;
}

// ------------------------------------------------------------------ writing

// The value of a key for the set-up; nothing when the key is not written.
std::optional<std::string> ValueOf(const DriveSetup& setup, const Key& key) {
  switch (key.field) {
    case Field::Crank:
      if (setup.crankLength == kDefaultCrankLength) return std::nullopt;
      return FormatWhole(setup.crankLength);
    case Field::Wheel:
      if (setup.wheel.given == WheelGiven::Radius) return std::nullopt;
      return WheelText(setup.wheel);
    default:
      break;
  }
  const std::optional<GearUnit>& unit = UnitOf(setup, key.part);
  if (!unit) return std::nullopt;
  switch (key.field) {
    case Field::UnitName:
      return unit->name;
    case Field::UnitSteps:
    case Field::UnitStepless:
      if (unit->stepless != (key.field == Field::UnitStepless)) return std::nullopt;
      return FormatRatioList(unit->ratios);
    case Field::UnitLimit:
      if (!unit->minimumDriveRatio) return std::nullopt;
      return FormatRatio(*unit->minimumDriveRatio);
    case Field::UnitSource:
      if (unit->minimumSource.empty()) return std::nullopt;
      return unit->minimumSource;
    default:
      return std::nullopt;
  }
}

// Refuses what would not read back as written: a name that the first line
// cannot hold whole, a wheel whose sizes are not those of how it was given.
void CheckWritable(const DriveSetup& setup) {
  if (setup.name.find_first_of("\r\x1a") != std::string::npos ||
      setup.name.size() > kMaxLoadedDescription) {
    throw Error("Der Name " + Quoted(setup.name.substr(0, 80)) +
                " lässt sich nicht als erste Zeile der Datei schreiben: er darf kein "
                "Zeilenende und kein Strg+Z enthalten und höchstens " +
                std::to_string(kMaxLoadedDescription) + " Zeichen lang sein.");
  }
  const Wheel& wheel = setup.wheel;
  std::string problem;
  const std::optional<Wheel> written = wheel.given == WheelGiven::Radius
                                           ? WheelFromRadius(wheel.radius)
                                           : ParseWheel(WheelText(wheel), problem);
  if (written != wheel) {
    throw Error("Radius " + FormatWhole(wheel.radius) + " mm und Umfang " +
                FormatWhole(wheel.circumference) +
                " mm des Rades passen nicht zueinander; so lässt es sich nicht speichern.");
  }
}

// The line of a key, refusing a unit's text that the line cannot hold as it
// is: a line end or a Ctrl-Z in it, blanks at an end, too long a line.
std::string ExtensionLine(const Key& key, const std::string& value) {
  std::string line = std::string(key.text) + "=" + value;
  const bool text = key.field == Field::UnitName || key.field == Field::UnitSource;
  if (text && (value.find_first_of("\r\n\x1a") != std::string::npos || Stripped(value) != value ||
               line.size() > kMaxExtensionLine)) {
    throw Error(std::string(key.part == SetupPart::Hub ? "Nabe" : "Getriebe") + ": " +
                Quoted(value.substr(0, 80)) +
                " lässt sich nicht in eine Zeile der Datei schreiben: ohne Zeilenende und "
                "Strg+Z, ohne Leerzeichen am Anfang und Ende, höchstens " +
                std::to_string(kMaxExtensionLine - key.text.size() - 1) + " Zeichen.");
  }
  return line;
}

// ------------------------------------------------------------------ reading

// The layout's fields in the set-up's room; a count beyond it ends the
// reading.
class SetupLayout final : public LoadedLayout {
 public:
  explicit SetupLayout(const ZpfReader& reader) : LoadedLayout(kSetupLimits), reader_(reader) {}

  void ChainringCount(std::int32_t count) override {
    Refuse(count, kMaxSetupChainrings, "Kettenblätter");
  }
  void SprocketCount(std::int32_t count) override { Refuse(count, kMaxSetupSprockets, "Zapfel"); }

 private:
  void Refuse(std::int32_t count, int most, const char* what) const {
    if (count <= most) return;
    throw SetupFileError(reader_.LineOfLastRead(), "die Datei nennt " + FormatWhole(count) + " " +
                                                       what + ", ein Antrieb hat höchstens " +
                                                       std::to_string(most) + ".");
  }

  const ZpfReader& reader_;
};

// The extension's lines, taken one by one into the set-up.
class Extension {
 public:
  explicit Extension(DriveSetup& setup) : setup_(setup) {}

  // Line `at` of the file, which holds more than blanks.
  void Take(std::uint64_t at, std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      throw SetupFileError(at,
                           Quoted(Stripped(line)) + " ist keine Angabe der Form Schlüssel=Wert.");
    }
    const std::string_view name = Stripped(line.substr(0, equals));
    const std::string_view value = Stripped(line.substr(equals + 1));
    const auto key =
        std::find_if(kKeys.begin(), kKeys.end(), [name](const Key& k) { return k.text == name; });
    if (key == kKeys.end()) {
      std::string known;
      for (const Key& k : kKeys) known += (known.empty() ? "" : ", ") + std::string(k.text);
      throw SetupFileError(
          at, "unbekannter Schlüssel " + Quoted(name) + "; bekannt sind " + known + ".");
    }
    std::uint64_t& seen = lines_[static_cast<std::size_t>(key - kKeys.begin())];
    if (seen != 0) {
      throw SetupFileError(at,
                           Quoted(name) + " steht schon in Zeile " + std::to_string(seen) + ".");
    }
    if (value.empty()) throw SetupFileError(at, Quoted(name) + " ohne Wert.");
    seen = at;
    Apply(*key, value, at);
  }

  // Whether a Kurbel line was taken.
  bool CrankGiven() const { return lines_[KeyIndex(Field::Crank, SetupPart::CrankLength)] != 0; }

  // After the last line; `marker` is the marker's line.
  void Finish(std::uint64_t marker) {
    if (std::all_of(lines_.begin(), lines_.end(), [](std::uint64_t at) { return at == 0; })) {
      throw SetupFileError(marker, "nach " + Quoted(kSetupMarker) + " folgt keine Angabe.");
    }
    // What the checker finds in a part the extension gave is the extension's
    // fault; the rest is the layout's, which loads as the main window loads it.
    for (const SetupProblem& problem : CheckSetup(setup_)) {
      const std::uint64_t at = LineOf(problem);
      if (at != 0) throw SetupFileError(at, problem.message);
    }
  }

 private:
  void Apply(const Key& key, std::string_view value, std::uint64_t at) {
    if (key.field == Field::Crank) {
      const ParseWholeResult mm = ParseWhole(value);
      if (!mm.ok) {
        throw SetupFileError(
            at, "Kurbellänge " + Quoted(value) + " ist keine ganze Zahl von Millimetern.");
      }
      setup_.crankLength = mm.value;
      return;
    }
    if (key.field == Field::Wheel) {
      std::string problem;
      const std::optional<Wheel> wheel = ParseWheel(value, problem);
      if (!wheel) throw SetupFileError(at, problem);
      setup_.wheel = *wheel;
      return;
    }
    std::optional<GearUnit>& unit = UnitOf(setup_, key.part);
    if (!unit) unit.emplace();
    switch (key.field) {
      case Field::UnitName:
        unit->name = value;
        break;
      case Field::UnitSteps:
      case Field::UnitStepless: {
        const Field other = key.field == Field::UnitSteps ? Field::UnitStepless : Field::UnitSteps;
        const std::size_t k = KeyIndex(other, key.part);
        if (lines_[k] != 0) {
          throw SetupFileError(at, Quoted(key.text) + " und " + Quoted(kKeys[k].text) + " (Zeile " +
                                       std::to_string(lines_[k]) + ") schließen einander aus.");
        }
        unit->ratios = Ratios(value, at);
        unit->stepless = key.field == Field::UnitStepless;
        break;
      }
      case Field::UnitLimit: {
        const std::optional<ExactRatio> limit = ParseRatio(value);
        if (!limit) throw SetupFileError(at, NotARatio(value));
        if (limit->numerator == 0) {
          throw SetupFileError(at, "die kleinste erlaubte Übersetzung von Kettenblatt zu Zapfel " +
                                       Quoted(value) + " muss über 0 liegen.");
        }
        unit->minimumDriveRatio = limit;
        break;
      }
      case Field::UnitSource:
        unit->minimumSource = value;
        break;
      default:
        break;
    }
  }

  static std::string NotARatio(std::string_view text) {
    return Quoted(text) +
           " ist keine Übersetzung: möglich sind eine ganze Zahl, eine Dezimalzahl (0.527) oder "
           "ein Bruch (15/22), Zähler und Nenner höchstens " +
           std::to_string(kMaxRatioTerm) + ".";
  }

  // The ratios of a list separated by blanks, naming the first that is none.
  static std::vector<ExactRatio> Ratios(std::string_view value, std::uint64_t at) {
    std::vector<ExactRatio> ratios;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    for (auto begin = value.begin(); begin != value.end();) {
      const auto end = std::find_if(begin, value.end(), blank);
      const std::string_view text = value.substr(static_cast<std::size_t>(begin - value.begin()),
                                                 static_cast<std::size_t>(end - begin));
      const std::optional<ExactRatio> ratio = ParseRatio(text);
      if (!ratio) throw SetupFileError(at, NotARatio(text));
      ratios.push_back(*ratio);
      begin = std::find_if_not(end, value.end(), blank);
    }
    return ratios;
  }

  // The line the problem of a part lies on, 0 when the extension did not
  // give that part.
  std::uint64_t LineOf(const SetupProblem& problem) const {
    switch (problem.part) {
      case SetupPart::CrankLength:
        return lines_[KeyIndex(Field::Crank, SetupPart::CrankLength)];
      case SetupPart::Wheel:
        return lines_[KeyIndex(Field::Wheel, SetupPart::Wheel)];
      case SetupPart::Hub:
      case SetupPart::Gearbox:
        break;
      default:
        return 0;
    }
    const std::uint64_t name = lines_[KeyIndex(Field::UnitName, problem.part)];
    const std::uint64_t steps = std::max(lines_[KeyIndex(Field::UnitSteps, problem.part)],
                                         lines_[KeyIndex(Field::UnitStepless, problem.part)]);
    // A ratio's problem, or the number of ratios: the line of the ratios.
    if (problem.entry > 0 || (name != 0 && steps != 0)) return steps;
    // A unit without ratios: its name's line. One without a name: its first.
    if (name != 0) return name;
    std::uint64_t first = 0;
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      if (kKeys[k].part == problem.part && lines_[k] != 0 && (first == 0 || lines_[k] < first)) {
        first = lines_[k];
      }
    }
    return first;
  }

  DriveSetup& setup_;
  std::array<std::uint64_t, kKeys.size()> lines_{};  // each key's line, 0 while absent
};

// Reads the extension after the last sprocket into the set-up, when the file
// has one: `extended` and `crankGiven` say what it held.
void ReadExtension(ZpfReader& reader, LoadedSetup& loaded) {
  std::string line;
  do {
    if (reader.AtEndOfText()) return;
    line = reader.ReadTextLine(kMaxExtensionLine + 1);
  } while (Stripped(line).empty());
  if (Stripped(line) != kSetupMarker) return;
  const std::uint64_t marker = reader.LineOfLastRead();
  Extension extension(loaded.setup);
  while (!reader.AtEndOfText()) {
    line = reader.ReadTextLine(kMaxExtensionLine + 1);
    const std::uint64_t at = reader.LineOfLastRead();
    if (line.size() > kMaxExtensionLine) {
      throw SetupFileError(
          at, "die Zeile ist länger als " + std::to_string(kMaxExtensionLine) + " Zeichen.");
    }
    if (Stripped(line).empty()) continue;
    // A lone LF would show as a line end in an editor, yet is none here.
    if (line.find('\n') != std::string::npos) {
      throw SetupFileError(at,
                           "ein Zeilenvorschub (LF) ohne Wagenrücklauf (CR) davor; jede Zeile "
                           "der Datei endet mit CR LF.");
    }
    extension.Take(at, line);
  }
  extension.Finish(marker);
  loaded.extended = true;
  loaded.crankGiven = extension.CrankGiven();
}

}  // namespace

std::string SetupFileBytes(const DriveSetup& setup) {
  if (const std::vector<SetupProblem> problems = CheckSetup(setup); !problems.empty()) {
    throw Error(problems.front().message);
  }
  CheckWritable(setup);
  const Wheel& wheel = setup.wheel;
  const std::int32_t radius = wheel.given == WheelGiven::Radius
                                  ? wheel.radius
                                  : RadiusFromCircumference(wheel.circumference);
  std::string bytes =
      LayoutBytes(setup.name, radius, setup.cadence,
                  {static_cast<std::int32_t>(setup.chainrings.size()), setup.chainrings},
                  {static_cast<std::int32_t>(setup.sprockets.size()), setup.sprockets});
  std::string extension;
  for (const Key& key : kKeys) {
    if (const std::optional<std::string> value = ValueOf(setup, key)) {
      AppendLine(extension, ExtensionLine(key, *value));
    }
  }
  if (!extension.empty()) {
    AppendLine(bytes, kSetupMarker);
    bytes += extension;
  }
  return bytes;
}

void WriteSetupFile(const std::string& path, const DriveSetup& setup) {
  WriteWholeFile(path, SetupFileBytes(setup));
}

bool LoadedSetup::WindowHoldsPart() const {
  return extended || setup.sprockets.size() > static_cast<std::size_t>(kMaxSprockets);
}

std::string LoadedSetup::WindowLacks() const {
  if (!WindowHoldsPart()) return {};
  std::vector<std::string> parts;
  if (setup.sprockets.size() > static_cast<std::size_t>(kMaxSprockets)) {
    parts.push_back(FormatWhole(static_cast<std::int32_t>(setup.sprockets.size())) + " Zapfel");
  }
  if (setup.gearbox) parts.push_back("Getriebe " + Cp1252ToUtf8(setup.gearbox->name));
  if (setup.hub) parts.push_back("Nabe " + Cp1252ToUtf8(setup.hub->name));
  if (crankGiven) parts.push_back("Kurbel " + FormatWhole(setup.crankLength) + " mm");
  if (setup.wheel.given != WheelGiven::Radius) parts.push_back("Rad " + WheelText(setup.wheel));
  // An extension that names nothing but its marker.
  if (parts.empty()) return "den Abschnitt " + std::string(kSetupMarker);
  std::string text = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
  return text;
}

LoadedSetup LoadSetup(const std::string& path) {
  ZpfReader reader(path, ZpfReader::Lines::Counted);
  SetupLayout layout(reader);
  layout.Opened();
  ReadDataSetFields(reader, layout, kSetupLimits);
  LoadedSetup loaded;
  DriveSetup& setup = loaded.setup;
  setup.name = layout.description;
  setup.chainrings = ChainringsOfCells(layout.chainringCells);
  setup.sprockets = SprocketsOfCells(layout.sprocketCells);
  setup.wheel = WheelFromRadius(layout.radius);
  setup.cadence = layout.cadence;
  ReadExtension(reader, loaded);
  reader.Close();
  return loaded;
}

}  // namespace zapfel::files

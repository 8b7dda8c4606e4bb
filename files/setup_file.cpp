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
#include "core/german_text.h"
#include "core/number_forms.h"
#include "files/data_set_load.h"
#include "files/file_errors.h"
#include "files/file_io.h"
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
  const std::optional<Wheel> written = wheel.given == WheelGiven::Radius
                                           ? WheelFromRadius(wheel.radius)
                                           : ParseWheelText(WheelText(wheel)).wheel;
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
    throw Error(UnitWord(key.part) + ": " + Quoted(value.substr(0, 80)) +
                " lässt sich nicht in eine Zeile der Datei schreiben: ohne Zeilenende und "
                "Strg+Z, ohne Leerzeichen am Anfang und Ende, höchstens " +
                std::to_string(kMaxExtensionLine - key.text.size() - 1) + " Zeichen.");
  }
  return line;
}

// ------------------------------------------------------------------ reading

// One tooth count as the file gives it, and its line.
struct ToothEntry {
  std::int32_t teeth = 0;
  std::uint64_t line = 0;
};

// The layout's fields in the set-up's room; a count beyond it ends the
// reading.
class SetupLayout final : public LoadedLayout {
 public:
  explicit SetupLayout(ZpfReader& reader) : LoadedLayout(kSetupLimits), reader_(reader) {}

  void ChainringCount(std::int32_t count) override {
    Refuse(count, kMaxSetupChainrings, "Kettenblätter");
  }
  void SprocketCount(std::int32_t count) override { Refuse(count, kMaxSetupSprockets, "Zapfel"); }
  void Chainring(int n, std::int32_t teeth) override {
    LoadedLayout::Chainring(n, teeth);
    Keep(chainrings, teeth);
  }
  void Sprocket(int n, std::int32_t teeth) override {
    LoadedLayout::Sprocket(n, teeth);
    Keep(sprockets, teeth);
  }

  // The tooth counts the file holds, in its order, each with its line.
  std::vector<ToothEntry> chainrings;
  std::vector<ToothEntry> sprockets;

  // The radius and the cadence as the file holds them, and their lines.
  void Radius(std::int32_t value) override {
    LoadedLayout::Radius(value);
    radiusLine = reader_.LineOfLastRead();
  }
  void Cadence(std::int32_t value) override {
    LoadedLayout::Cadence(value);
    fileCadence = value;
    cadenceLine = reader_.LineOfLastRead();
  }

  std::int32_t fileCadence = kDefaultCadence;
  std::uint64_t radiusLine = 0;
  std::uint64_t cadenceLine = 0;

 private:
  // A file shorter than its count reads 0 at the end of its text: no entry.
  void Keep(std::vector<ToothEntry>& entries, std::int32_t teeth) {
    if (teeth == 0 && reader_.AtEndOfText()) return;
    entries.push_back({teeth, reader_.LineOfLastRead()});
  }

  void Refuse(std::int32_t count, int most, const char* what) const {
    if (count <= most) return;
    throw SetupFileError(reader_.LineOfLastRead(), "die Datei nennt " + FormatWhole(count) + " " +
                                                       what + ", ein Antrieb hat höchstens " +
                                                       std::to_string(most) + ".");
  }

  ZpfReader& reader_;
};

// The tooth lists of a file the main window cannot hold whole (one with the
// extension or more than 9 sprockets), taken whole and checked as the
// editor checks them: a tooth count out of its range or out of order is the
// file's fault, on its line, not the end of the list.
void TakeWholeLists(const SetupLayout& layout, DriveSetup& setup) {
  const auto teeth = [](const std::vector<ToothEntry>& entries) {
    std::vector<std::int32_t> list;
    for (const ToothEntry& entry : entries) list.push_back(entry.teeth);
    return list;
  };
  setup.chainrings = teeth(layout.chainrings);
  setup.sprockets = teeth(layout.sprockets);
  for (const SetupProblem& problem : CheckSetup(setup)) {
    const std::vector<ToothEntry>* entries =
        problem.part == SetupPart::Chainrings  ? &layout.chainrings
        : problem.part == SetupPart::Sprockets ? &layout.sprockets
                                               : nullptr;
    if (entries != nullptr && problem.entry > 0 &&
        static_cast<std::size_t>(problem.entry) <= entries->size()) {
      throw SetupFileError((*entries)[static_cast<std::size_t>(problem.entry - 1)].line,
                           problem.message);
    }
  }
}

// An extension line that an editor shows as a line of its own, yet is none
// here.
constexpr const char* kLoneLineFeed =
    "ein Zeilenvorschub (LF) ohne Wagenrücklauf (CR) davor; jede Zeile der Datei endet mit CR LF.";

// Where the extension begins: at the first line after the last sprocket that
// holds the marker alone; the lines before it (notes, blank lines, a second
// data set) are passed over. Lines are counted as an editor shows them,
// where a lone LF ends a line too.
struct MarkerSearch {
  std::uint64_t marker = 0;     // the marker's line; 0 when there is none
  bool endsInLineFeed = false;  // the marker's line ends in LF alone
  std::uint64_t lineFeeds = 0;  // lone LFs passed: lines the reader does not count

  // Looks through `text`, one line as the reader reads it, which begins on
  // line `line` (counting lone LFs passed before it) and holds lone LFs.
  // `numberLine`: its first part is the rest of a number's line, no marker's.
  // `whole`: it is not cut short. True once the marker is found.
  bool Look(std::string_view text, std::uint64_t line, bool numberLine, bool whole) {
    for (std::uint64_t part = 0;; ++part) {
      const std::size_t lf = text.find(kLf);
      const bool last = lf == std::string_view::npos;
      if ((part > 0 || !numberLine) && (whole || !last) &&
          Stripped(text.substr(0, lf)) == kSetupMarker) {
        marker = line + part;
        endsInLineFeed = !last;
        return true;
      }
      if (last) return false;
      ++lineFeeds;
      text.remove_prefix(lf + 1);
    }
  }
};

// Reads the lines after the last sprocket up to the marker.
MarkerSearch FindMarker(ZpfReader& reader) {
  MarkerSearch search;
  const std::string rest(reader.RestOfLastLine());
  if (search.Look(rest, reader.LineOfLastRead(), true, rest.size() < kKeptRestOfLine)) {
    return search;
  }
  while (!reader.AtEndOfText()) {
    const std::string line = reader.ReadTextLine(kMaxExtensionLine + 1);
    if (search.Look(line, reader.LineOfLastRead() + search.lineFeeds, false,
                    line.size() <= kMaxExtensionLine)) {
      break;
    }
  }
  return search;
}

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
      const std::optional<std::int32_t> mm = ParsePlainWhole(value);
      if (!mm) {
        throw SetupFileError(
            at, "Kurbellänge " + Quoted(value) + " ist keine ganze Zahl von Millimetern.");
      }
      setup_.crankLength = *mm;
      return;
    }
    if (key.field == Field::Wheel) {
      const WheelReading wheel = ParseWheelText(value);
      if (!wheel.wheel) throw SetupFileError(at, wheel.problem);
      setup_.wheel = *wheel.wheel;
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

  // The ratios of a list separated by blanks, naming the first that is none.
  static std::vector<ExactRatio> Ratios(std::string_view value, std::uint64_t at) {
    ListScan<ExactRatio> scan = ScanRatios(value);
    if (scan.problem) throw SetupFileError(at, scan.problem->message);
    return std::move(scan.entries);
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

// Reads the extension after the marker line into the set-up: `extended` and
// `crankGiven` say what it held.
void ReadExtension(ZpfReader& reader, const MarkerSearch& search, LoadedSetup& loaded) {
  Extension extension(loaded.setup);
  while (!reader.AtEndOfText()) {
    const std::string line = reader.ReadTextLine(kMaxExtensionLine + 1);
    const std::uint64_t at = reader.LineOfLastRead() + search.lineFeeds;
    if (line.size() > kMaxExtensionLine) {
      throw SetupFileError(
          at, "die Zeile ist länger als " + std::to_string(kMaxExtensionLine) + " Zeichen.");
    }
    if (Stripped(line).empty()) continue;
    // A lone LF would show as a line end in an editor, yet is none here.
    if (line.find(kLf) != std::string::npos) throw SetupFileError(at, kLoneLineFeed);
    extension.Take(at, line);
  }
  extension.Finish(search.marker);
  loaded.extended = true;
  loaded.crankGiven = extension.CrankGiven();
}

// A set-up file (one the main window holds only part of) holds its layout
// to the set-up's limits too: a cadence out of range is refused on its line,
// not pulled into the range as the window's cadence field pulls it, and so is
// a wheel of the radius line that is out of range when no Rad line gives the
// wheel (a radius of 0 or less is no wheel: it loads, and CheckSetup says so
// where a quantity needs one).
void HoldToSetupLimits(const SetupLayout& layout, DriveSetup& setup) {
  setup.cadence = layout.fileCadence;
  const bool radiusWheel = setup.wheel.given == WheelGiven::Radius && setup.wheel.radius > 0;
  for (const SetupProblem& problem : CheckSetup(setup)) {
    if (problem.part == SetupPart::Wheel && radiusWheel) {
      throw SetupFileError(layout.radiusLine, problem.message);
    }
    if (problem.part == SetupPart::Cadence) {
      throw SetupFileError(layout.cadenceLine, problem.message);
    }
  }
}

}  // namespace

std::string SetupFileBytes(const DriveSetup& setup) {
  // A set-up the main window holds whole is written as the window writes it,
  // its wheel any size the window's radius field takes (but not none); a
  // set-up file is held to the sizes of a rider's wheel.
  const bool windowHeld = setup.sprockets.size() <= static_cast<std::size_t>(kMaxSprockets) &&
                          std::none_of(kKeys.begin(), kKeys.end(), [&setup](const Key& key) {
                            return ValueOf(setup, key).has_value();
                          });
  for (const SetupProblem& problem : CheckSetup(setup)) {
    if (windowHeld && problem.part == SetupPart::Wheel && setup.wheel.circumference > 0) continue;
    throw Error(problem.message);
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
  if (setup.gearbox) {
    parts.push_back(std::string(kGearboxWord) + " " + Cp1252ToUtf8(setup.gearbox->name));
  }
  if (setup.hub) parts.push_back(std::string(kHubWord) + " " + Cp1252ToUtf8(setup.hub->name));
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
  setup.wheel = WheelFromRadius(layout.radius);
  setup.cadence = layout.cadence;
  const MarkerSearch search = FindMarker(reader);
  if (search.marker != 0 || layout.sprockets.size() > static_cast<std::size_t>(kMaxSprockets)) {
    TakeWholeLists(layout, setup);
  } else {
    // A file the main window holds whole: its grids' rule.
    setup.chainrings = ChainringsOfCells(layout.chainringCells);
    setup.sprockets = SprocketsOfCells(layout.sprocketCells);
  }
  if (search.endsInLineFeed) throw SetupFileError(search.marker, kLoneLineFeed);
  if (search.marker != 0) ReadExtension(reader, search, loaded);
  if (loaded.WindowHoldsPart()) HoldToSetupLimits(layout, setup);
  reader.Close();
  return loaded;
}

}  // namespace zapfel::files

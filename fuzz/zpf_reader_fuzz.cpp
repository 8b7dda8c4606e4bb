// Any bytes as a data set file: read the way the load command reads it and
// compared, read for read, with a plain model of the reading rules; then a
// data set made from the same bytes, written by the writer and read back.
// The same bytes read as a whole drivetrain set-up: never a crash, the part
// the main window holds agrees with its load, and a set-up read is written
// back and read again as the same; a set-up made from the bytes is written
// and read back equal.
//
// The file lives in memory (a memfd opened by its /proc path), so the reader
// opens, reads and closes it through the same calls as a file on disk.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/drive_setup.h"
#include "core/errors.h"
#include "core/gear_data_set.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"
#include "files/data_set_load.h"
#include "files/file_errors.h"
#include "files/setup_file.h"
#include "files/zpf_reader.h"
#include "files/zpf_writer.h"

namespace {

using zapfel::DriveSetup;
using zapfel::GearDataSet;
using zapfel::files::FileError;
using zapfel::files::kMaxLoadedDescription;
using zapfel::files::LoadedSetup;
using zapfel::files::SetupFileError;
using zapfel::files::ZpfReader;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "zpf_reader_fuzz: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// The main window's load of a data set file, replayed without a window: the
// layout's fields as its controls hold them, the tooth lists as far as its
// grids' rule takes them from the 4 and 9 cells the load fills.
DriveSetup WindowLoad(const std::string& path) {
  zapfel::files::LoadedLayout layout(zapfel::files::ToothListLimits{});
  zapfel::files::ReadDataSetFile(path, layout);
  DriveSetup setup;
  setup.name = layout.description;
  setup.wheel = zapfel::Wheel{};
  setup.wheel.radius = layout.radius;
  setup.wheel.circumference = layout.circumference;
  setup.cadence = layout.cadence;
  setup.chainrings = zapfel::ChainringsOfCells(layout.chainringCells);
  setup.sprockets = zapfel::SprocketsOfCells(layout.sprocketCells);
  return setup;
}

// ------------------------------------------------------------ the model

// The reading rules, a character at a time over the whole text: the text
// ends at the end of the bytes or at the first Ctrl-Z, which is never read.
class ModelReader {
 public:
  explicit ModelReader(const std::string& bytes) : text_(bytes.substr(0, bytes.find('\x1a'))) {}

  bool AtEnd() const { return pos_ == text_.size(); }

  std::string ReadTextLine(std::size_t keep) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '\r') ++pos_;
    std::string line = text_.substr(start, std::min(keep, pos_ - start));
    SkipToNextLine();
    return line;
  }

  // The number, or nothing for a token that is not a whole number.
  std::optional<std::int32_t> ReadNumberLine() {
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= 32) ++pos_;
    std::int32_t value = 0;
    if (pos_ < text_.size()) {
      std::string token;
      while (token.size() < 32 && pos_ < text_.size() &&
             static_cast<unsigned char>(text_[pos_]) > 32) {
        token += text_[pos_++];
      }
      const zapfel::ParseWholeResult parsed = zapfel::ParseWhole(token);
      if (!parsed.ok) return std::nullopt;
      value = parsed.value;
    }
    SkipToNextLine();
    return value;
  }

 private:
  void SkipToNextLine() {
    while (pos_ < text_.size()) {
      if (text_[pos_++] == '\r') {
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return;
      }
    }
  }

  std::string text_;
  std::size_t pos_ = 0;
};

// ------------------------------------------------------------ files

// A file in memory whose /proc path the reader opens like any other.
class MemoryFile {
 public:
  MemoryFile() {
    fd_ = ::memfd_create("zpf", MFD_CLOEXEC);
    if (fd_ < 0) Fail("memfd_create failed");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  const std::string& Path() const { return path_; }
  void Set(const std::uint8_t* data, std::size_t size) {
    if (::ftruncate(fd_, 0) != 0) Fail("ftruncate failed");
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) Fail("pwrite failed");
      done += static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_ = -1;
  std::string path_;
};

// A folder of our own for the writer, which puts a temporary file beside the
// target: in $TMPDIR, else in memory when /dev/shm is there. Every save
// flushes the file, so a folder on disk makes the target much slower.
std::string g_folder;

void RemoveFolder() {
  if (g_folder.empty()) return;
  ::unlink((g_folder + "/satz.zpf").c_str());
  ::unlink((g_folder + "/antrieb.zpf").c_str());
  ::rmdir(g_folder.c_str());
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read the written file back");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ------------------------------------------------------------ reading as the load does

struct Loaded {
  std::string description;
  std::vector<std::int32_t> numbers;  // radius, cadence, count, entries, count, entries
  int failure = 0;                    // the FileError that ended the reading, 0 for none
};

// The reading rules' model of a whole load: the description cut at 32767
// bytes, radius, cadence, the chainring count and entries, the sprocket count
// and entries. Entries past the grid's cells are read and dropped, and that
// stops at the end of the text (every further read would give 0).
Loaded LoadWithModel(const std::string& bytes) {
  ModelReader model(bytes);
  Loaded loaded;
  loaded.description = model.ReadTextLine(kMaxLoadedDescription);
  // Each number read, or nothing once a malformed one ended the load.
  auto number = [&]() -> std::optional<std::int32_t> {
    if (loaded.failure != 0) return std::nullopt;
    const std::optional<std::int32_t> n = model.ReadNumberLine();
    if (!n) loaded.failure = zapfel::files::kInvalidNumericInput;
    return n;
  };
  for (int field = 0; field < 2; ++field) {
    if (const auto n = number()) loaded.numbers.push_back(*n);
  }
  for (const int cells : {zapfel::kMaxChainrings, zapfel::kMaxSprockets}) {
    const std::optional<std::int32_t> count = number();
    if (!count) break;
    loaded.numbers.push_back(*count);
    for (std::int64_t i = 1; i <= *count && !(i > cells && model.AtEnd()); ++i) {
      const std::optional<std::int32_t> value = number();
      if (!value) break;
      if (i <= cells) loaded.numbers.push_back(*value);
    }
  }
  return loaded;
}

// Compares every field, as the reading hands it over, with the model's load:
// the same values in the same order, the entries numbered from 1.
class CheckingSink final : public zapfel::files::DataSetSink {
 public:
  explicit CheckingSink(const Loaded& want) : want_(want) {}

  void Description(const std::string& text) override {
    Check(text == want_.description, "description differs from the reading rules");
    Check(text.find('\r') == std::string::npos, "the description holds a CR");
    Check(text.size() <= kMaxLoadedDescription, "the description is not cut");
  }
  void Radius(std::int32_t radius) override { Expect(radius, "radius"); }
  void Cadence(std::int32_t cadence) override { Expect(cadence, "cadence"); }
  void ChainringCount(std::int32_t count) override { Expect(count, "chainring count"); }
  void Chainring(int n, std::int32_t teeth) override {
    Check(n == ++chainrings_ && n <= zapfel::kMaxChainrings, "chainring numbered wrongly");
    Expect(teeth, "chainring");
  }
  void SprocketCount(std::int32_t count) override { Expect(count, "sprocket count"); }
  void Sprocket(int n, std::int32_t teeth) override {
    Check(n == ++sprockets_ && n <= zapfel::kMaxSprockets, "sprocket numbered wrongly");
    Expect(teeth, "sprocket");
  }

  // How many numbers were handed over.
  std::size_t Handed() const { return handed_; }

 private:
  void Expect(std::int32_t value, const char* field) {
    if (handed_ >= want_.numbers.size() || want_.numbers[handed_] != value) {
      std::fprintf(stderr, "zpf_reader_fuzz: %s differs from the reading rules\n", field);
      std::abort();
    }
    ++handed_;
  }

  const Loaded& want_;
  std::size_t handed_ = 0;
  int chainrings_ = 0;
  int sprockets_ = 0;
};

// Reads the file as the load command does and checks it against the model.
void CheckLoad(const std::string& path, const Loaded& want) {
  CheckingSink sink(want);
  int failure = 0;
  try {
    zapfel::files::ReadDataSetFile(path, sink);
  } catch (const FileError& e) {
    Check(e.Code() == zapfel::files::kInvalidNumericInput, "a read failed other than with 106");
    Check(std::string(e.what()) == "Ungültige numerische Eingabe", "106 with another message");
    failure = e.Code();
  }
  Check(failure == want.failure, "failure differs from the reading rules");
  Check(sink.Handed() == want.numbers.size(), "fewer numbers than the reading rules give");
}

// Any order of reads, chosen by the bytes themselves, until the end of text
// or the first malformed number: every read agrees with the model, reads at
// the end give "" and 0.
void CheckAnyOrderOfReads(const std::string& path, const std::string& bytes) {
  ZpfReader reader(path);
  ModelReader model(bytes);
  const std::size_t steps = bytes.size() + 4;
  for (std::size_t step = 0; step < steps; ++step) {
    const bool at_end = model.AtEnd();
    Check(reader.AtEndOfText() == at_end, "end of text differs from the reading rules");
    const unsigned choice =
        bytes.empty() ? step : static_cast<unsigned char>(bytes[step % bytes.size()]);
    switch (choice % 4) {
      case 0:
      case 1: {
        const std::size_t keep = choice % 4 == 0 ? std::string::npos : choice % 7;
        const std::string text =
            keep == std::string::npos ? reader.ReadTextLine() : reader.ReadTextLine(keep);
        Check(text == model.ReadTextLine(keep), "text line differs from the reading rules");
        Check(text.find('\r') == std::string::npos, "a text line holds a CR");
        Check(text.find('\x1a') == std::string::npos, "a text line holds a Ctrl-Z");
        Check(text.size() <= keep, "a text line is longer than asked for");
        if (at_end) Check(text.empty(), "a text read at the end of text is not empty");
        break;
      }
      default: {
        const std::optional<std::int32_t> want = model.ReadNumberLine();
        try {
          const std::int32_t got = reader.ReadNumberLine();
          Check(want && got == *want, "number differs from the reading rules");
          if (at_end) Check(got == 0, "a number read at the end of text is not 0");
        } catch (const FileError& e) {
          Check(!want && e.Code() == zapfel::files::kInvalidNumericInput,
                "number failure differs from the reading rules");
          return;
        }
        break;
      }
    }
  }
  reader.Close();
}

// ------------------------------------------------------------ the round trip

// Takes whole numbers from the front of the bytes (0 when they run out).
class ByteSource {
 public:
  ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint32_t Take32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Take8();
    return v;
  }
  std::uint8_t Take8() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string Rest() const {
    return std::string(reinterpret_cast<const char*>(data_) + pos_, size_ - pos_);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A number the file can hold: everything but -2147483648, whose text (as
// every program writing this layout writes it) reads as a malformed number.
std::int32_t FileNumber(std::uint32_t bits) {
  const auto n = static_cast<std::int32_t>(bits);
  return n == INT32_MIN ? INT32_MIN + 1 : n;
}

// A count the writer writes as it is: at most the entries the data set has,
// any count of 0 or less.
std::int32_t FileCount(std::uint32_t bits, int max) {
  const std::int32_t n = FileNumber(bits);
  return n > max ? n % (max + 1) : n;
}

std::string ExpectedBytes(const GearDataSet& d) {
  std::string out = d.Description + "\r\n";
  auto line = [&out](std::int32_t n) { out += std::to_string(n) + "\r\n"; };
  line(d.WheelRadius);
  line(d.Cadence);
  line(d.ChainringCount);
  for (int i = 0; i < d.ChainringCount; ++i) line(d.Chainrings[i]);
  line(d.SprocketCount);
  for (int i = 0; i < d.SprocketCount; ++i) line(d.Sprockets[i]);
  return out;
}

void CheckRoundTrip(const std::uint8_t* data, std::size_t size) {
  ByteSource source(data, size);
  GearDataSet d;
  d.WheelRadius = FileNumber(source.Take32());
  d.Cadence = FileNumber(source.Take32());
  d.ChainringCount = FileCount(source.Take32(), zapfel::kMaxChainrings);
  for (auto& c : d.Chainrings) c = FileNumber(source.Take32());
  d.SprocketCount = FileCount(source.Take32(), zapfel::kMaxSprockets);
  for (auto& s : d.Sprockets) s = FileNumber(source.Take32());
  // Any description without the two characters that end it (CR, Ctrl-Z).
  for (char c : source.Rest()) {
    if (c != '\r' && c != '\x1a') d.Description += c;
  }

  const std::string path = g_folder + "/satz.zpf";
  zapfel::files::WriteDataSetFile(path, d);
  Check(ReadWholeFile(path) == ExpectedBytes(d), "the writer wrote other bytes than the layout");

  ZpfReader reader(path);
  Check(reader.ReadTextLine() == d.Description, "description did not come back");
  Check(reader.ReadNumberLine() == d.WheelRadius, "radius did not come back");
  Check(reader.ReadNumberLine() == d.Cadence, "cadence did not come back");
  Check(reader.ReadNumberLine() == d.ChainringCount, "chainring count did not come back");
  for (int i = 0; i < d.ChainringCount; ++i) {
    Check(reader.ReadNumberLine() == d.Chainrings[i], "a chainring did not come back");
  }
  Check(reader.ReadNumberLine() == d.SprocketCount, "sprocket count did not come back");
  for (int i = 0; i < d.SprocketCount; ++i) {
    Check(reader.ReadNumberLine() == d.Sprockets[i], "a sprocket did not come back");
  }
  Check(reader.AtEndOfText(), "the written file goes on after the last sprocket");
  reader.Close();

  // The window's file read as a whole set-up is the window's data set.
  std::optional<DriveSetup> window;
  std::optional<LoadedSetup> whole;
  try {
    window = WindowLoad(path);
  } catch (const zapfel::ArithmeticError&) {
  }
  try {
    whole = zapfel::files::LoadSetup(path);
  } catch (const zapfel::ArithmeticError&) {
  }
  Check(window.has_value() == whole.has_value(), "the set-up fails where the window's load not");
  if (whole) {
    Check(whole->setup == *window, "the window's file reads as another set-up");
    Check(!whole->WindowHoldsPart(), "the window's file holds more than the window");
  }
}

// ------------------------------------------------------------------ whole set-ups

// Reads the file as a whole set-up. Any bytes give a set-up or one of the
// program's errors; a set-up agrees with the main window's load of the file
// on what the window holds, and written back it reads again as the same.
void CheckSetupLoad(const std::string& path) {
  LoadedSetup loaded;
  try {
    loaded = zapfel::files::LoadSetup(path);
  } catch (const SetupFileError& e) {
    const std::string prefix = "Zeile " + std::to_string(e.Line()) + ": ";
    Check(e.Line() >= 1, "a set-up error names no line");
    Check(std::string(e.what()).compare(0, prefix.size(), prefix) == 0,
          "a set-up error's message does not begin with its line");
    return;
  } catch (const FileError& e) {
    Check(e.Code() == zapfel::files::kInvalidNumericInput, "a set-up read failed other than 106");
    return;
  } catch (const zapfel::ArithmeticError&) {
    return;
  }
  const DriveSetup& setup = loaded.setup;
  Check(setup.chainrings.size() <= zapfel::kMaxSetupChainrings &&
            setup.sprockets.size() <= zapfel::kMaxSetupSprockets,
        "a set-up beyond its limits");

  // The part the main window holds: its load of the same file.
  const DriveSetup window = WindowLoad(path);
  const std::size_t shown =
      std::min(setup.sprockets.size(), static_cast<std::size_t>(zapfel::kMaxSprockets));
  Check(window.name == setup.name && window.cadence == setup.cadence &&
            window.chainrings == setup.chainrings,
        "the set-up's layout differs from the window's load");
  Check(window.sprockets ==
            std::vector<std::int32_t>(setup.sprockets.begin(), setup.sprockets.begin() + shown),
        "the set-up's sprockets differ from the window's");
  Check(loaded.WindowHoldsPart() == (loaded.extended || setup.sprockets.size() > shown),
        "whether the window holds only part is wrong");
  if (!loaded.extended) {
    DriveSetup plain = window;
    plain.sprockets = setup.sprockets;
    Check(setup == plain, "a set-up without extension differs from the window's load");
  }

  // Written back, it reads as the same set-up.
  if (!zapfel::CheckSetup(setup).empty()) return;
  const std::string written = g_folder + "/antrieb.zpf";
  zapfel::files::WriteSetupFile(written, setup);
  Check(zapfel::files::LoadSetup(written).setup == setup, "a set-up read does not read back");
}

// Takes whole numbers in a range, and texts, from the front of the bytes.
class SetupSource {
 public:
  SetupSource(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}
  std::int32_t Between(std::int32_t low, std::int32_t high) {
    const std::uint32_t span = static_cast<std::uint32_t>(high - low) + 1;
    return low + static_cast<std::int32_t>(bytes_.Take32() % span);
  }
  bool Flag() { return bytes_.Take8() % 2 == 1; }
  // A text of up to `most` bytes that a line holds whole: no CR, LF or
  // Ctrl-Z, and for a unit's text nothing at 32 or below at either end.
  std::string Text(std::size_t most, bool stripped) {
    const std::size_t length = bytes_.Take8() % (most + 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      const char c = static_cast<char>(bytes_.Take8());
      if (c != '\r' && c != '\n' && c != '\x1a') text += c;
    }
    if (stripped) {
      while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
      while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.erase(0, 1);
      if (text.empty()) text = "N";
    }
    return text;
  }

 private:
  ByteSource bytes_;
};

// A unit with 1 .. 18 ascending ratios (2 when stepless).
zapfel::GearUnit MakeUnit(SetupSource& source) {
  zapfel::GearUnit unit;
  unit.name = source.Text(40, true);
  unit.stepless = source.Flag();
  const int count = unit.stepless ? 2 : source.Between(1, zapfel::kMaxUnitRatios);
  const std::int64_t denominator = source.Between(1, 1000);
  std::int64_t numerator = 0;
  for (int k = 0; k < count; ++k) {
    numerator += source.Between(1, 1000);
    unit.ratios.push_back(zapfel::MakeRatio(numerator, denominator));
  }
  if (source.Flag())
    unit.minimumDriveRatio =
        zapfel::MakeRatio(source.Between(1, 999999), source.Between(1, 999999));
  if (source.Flag()) unit.minimumSource = source.Text(40, true);
  return unit;
}

// A set-up made from the bytes, written and read back.
void CheckSetupRoundTrip(const std::uint8_t* data, std::size_t size) {
  SetupSource source(data, size);
  DriveSetup setup;
  setup.name = source.Text(60, false);
  std::int32_t teeth = source.Between(4, 999);
  for (int n = source.Between(1, zapfel::kMaxSetupChainrings); n > 0 && teeth > 0; --n) {
    setup.chainrings.push_back(teeth);
    teeth -= source.Between(1, 20);
  }
  teeth = source.Between(1, 60);
  for (int n = source.Between(1, zapfel::kMaxSetupSprockets); n > 0 && teeth < 1000; --n) {
    setup.sprockets.push_back(teeth);
    teeth += source.Between(1, 20);
  }
  // A wheel of the sizes a set-up may have (core/wheel.h): an ETRTO size's
  // diameter, bead + 2 width, from 159 to 1273 mm gives a circumference of
  // 500 to 4000 mm.
  switch (source.Between(0, 3)) {
    case 0:
      setup.wheel =
          zapfel::WheelFromRadius(source.Between(zapfel::kMinWheelRadius, zapfel::kMaxWheelRadius));
      break;
    case 1:
      setup.wheel = zapfel::WheelFromTire(source.Between(0, zapfel::kTireCount - 1));
      break;
    case 2: {
      const std::int32_t bead = source.Between(159, zapfel::kMaxEtrtoSize);
      setup.wheel = zapfel::WheelFromEtrto(source.Between(1, (1273 - bead) / 2), bead);
      break;
    }
    default:
      setup.wheel = zapfel::WheelFromCircumference(
          source.Between(zapfel::kMinWheelCircumference, zapfel::kMaxWheelCircumference));
      break;
  }
  setup.cadence = source.Between(zapfel::kMinCadence, zapfel::kMaxCadence);
  setup.crankLength = source.Flag()
                          ? source.Between(zapfel::kMinCrankLength, zapfel::kMaxCrankLength)
                          : zapfel::kDefaultCrankLength;
  if (source.Flag()) setup.gearbox = MakeUnit(source);
  if (source.Flag()) setup.hub = MakeUnit(source);
  Check(zapfel::CheckSetup(setup).empty(), "the made set-up is not valid");

  const std::string path = g_folder + "/antrieb.zpf";
  zapfel::files::WriteSetupFile(path, setup);
  const LoadedSetup loaded = zapfel::files::LoadSetup(path);
  Check(loaded.setup == setup, "a written set-up does not read back");
  const bool extra = setup.hub || setup.gearbox ||
                     setup.crankLength != zapfel::kDefaultCrankLength ||
                     setup.wheel.given != zapfel::WheelGiven::Radius;
  Check(loaded.extended == extra, "the extension is written where it is not needed, or not");
  if (!extra && setup.sprockets.size() <= static_cast<std::size_t>(zapfel::kMaxSprockets)) {
    GearDataSet data;
    data.Description = setup.name;
    data.WheelRadius = setup.wheel.radius;
    data.Cadence = setup.cadence;
    data.ChainringCount = static_cast<std::int32_t>(setup.chainrings.size());
    std::copy(setup.chainrings.begin(), setup.chainrings.end(), data.Chainrings.begin());
    data.SprocketCount = static_cast<std::int32_t>(setup.sprockets.size());
    std::copy(setup.sprockets.begin(), setup.sprockets.end(), data.Sprockets.begin());
    Check(ReadWholeFile(path) == ExpectedBytes(data),
          "a plain set-up is written otherwise than the window's data set");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = tmp && *tmp ? tmp : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  templ += "/zapfel-fuzz-XXXXXX";
  if (::mkdtemp(templ.data()) == nullptr) Fail("mkdtemp failed");
  g_folder = templ;
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  file.Set(data, size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  CheckLoad(file.Path(), LoadWithModel(bytes));

  CheckAnyOrderOfReads(file.Path(), bytes);
  CheckRoundTrip(data, size);
  CheckSetupLoad(file.Path());
  CheckSetupRoundTrip(data, size);
  return 0;
}

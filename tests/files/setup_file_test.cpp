// A whole drivetrain set-up as a data set file: the layout with the real
// counts, the extension after the last sprocket, what the main window's load
// makes of such a file, and every malformed extension with its line.
#include "files/setup_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/drive_presets.h"
#include "core/drive_setup.h"
#include "core/errors.h"
#include "core/gear_data_set.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "files/file_errors.h"
#include "files/zpf_writer.h"
#include "test_files.h"

namespace zapfel::test {

using namespace zapfel::files;

namespace {

// The list is unwrapped without a check of its own, so a ratio text passed in here has to be one
// that ParseRatioList accepts. Malformed ratio texts are tested through the file instead.
std::vector<ExactRatio> Ratios(std::string_view text) { return ParseRatioList(text).value(); }

// With stepless set, the list is read as the two ends of a range, the smaller first; any other
// count is a problem to the checker. Without it, each ratio is one gear, in ascending order. The
// limit and its source stay unset for the caller to add.
GearUnit Unit(std::string name, std::string_view ratios, bool stepless = false) {
  GearUnit unit;
  unit.name = std::move(name);
  unit.ratios = Ratios(ratios);
  unit.stepless = stepless;
  return unit;
}

// Rohloff's fourteen gears as fractions of gear-tooth counts.
constexpr std::string_view kRohloffRatios =
    "3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 4862/8115 "
    "15/22 24/31 155/176 1 176/155 31/24 22/15";

// The limit is held as the exact fraction 19/10, which the writer turns into "Nabe-Grenze=1.9". It
// is information about the hub and no condition of a valid set-up: the twelve-speed below pairs
// this hub with 32 × 52, about 0.62, and CheckSetup must still find no problem there.
GearUnit Rohloff() {
  GearUnit unit = Unit("Rohloff Speedhub 500/14", kRohloffRatios);
  unit.minimumDriveRatio = ExactRatio{19, 10};
  unit.minimumSource = "Rohloff, Speedhub-Handbuch";
  return unit;
}

// Wheel, cadence, crank length, hub and gearbox stay at the defaults of DriveSetup. The default
// wheel is one given by its radius, 335 mm, and the default crank is left out of the file, so a
// set-up made by this function alone is written without an extension.
DriveSetup Drive(std::string name, std::vector<std::int32_t> chainrings,
                 std::vector<std::int32_t> sprockets) {
  DriveSetup setup;
  setup.name = std::move(name);
  setup.chainrings = std::move(chainrings);
  setup.sprockets = std::move(sprockets);
  return setup;
}

// The touring bike of the file's description: Rohloff 40 × 16 on 37-622.
DriveSetup RohloffTourer() {
  DriveSetup setup = Drive("Reiserad Rohloff", {40}, {16});
  setup.hub = Rohloff();
  setup.wheel = WheelFromEtrto(37, 622);
  // Differs from the default of 170, so the writer has to add a Kurbel line.
  setup.crankLength = 175;
  return setup;
}

// Twelve sprockets in the ascending order the checker demands. The count lies between the 9 that
// the main window holds and the 15 that a set-up can have, so the layout can carry the whole list
// while the window shows part of it.
const std::vector<std::int32_t> kEagle = {10, 12, 14, 16, 18, 21, 24, 28, 32, 36, 42, 52};

// A 1 × 12 with what the main window cannot show: a hub behind it and a
// gearbox in front, the wheel by ETRTO.
DriveSetup TwelveWithRohloff() {
  // The escape \xF6 is "ö" as a single byte of the 8-bit code page, not UTF-8. It ends before the
  // "l", which is no hex digit.
  DriveSetup setup = Drive("Zw\xF6lf mit Nabe", {32}, kEagle);
  setup.hub = Rohloff();
  setup.gearbox = Unit("Schlumpf Mountain Drive", "0.4 1");
  setup.wheel = WheelFromEtrto(60, 584);
  return setup;
}

// ------------------------------------------------------------------ round trip

struct RoundTripCase {
  const char* name;
  // Both the input of the writer and the value that loading the file must give back.
  DriveSetup setup;
  // The lines after the last sprocket (empty: none, the bytes of the layout).
  std::string extension;
};

// Each case is checked in two directions: the written bytes against the layout plus a literal
// extension, and the loaded set-up against the one written. The bytes alone would not show a
// reading fault, and the round trip alone would not show a changed file format.
TEST(SetupFile, EveryKindOfSetUpReadsBackEqual) {
  // Because the unit is stepless, its two ratios go out under the key Nabe-Stufenlos instead of
  // Nabe-Stufen. The keys exclude each other, so the key alone tells the reader which kind of hub
  // it has.
  DriveSetup stepless = Drive("Enviolo", {38}, {18});
  stepless.hub = Unit("Enviolo Trekking", "0.5 1.9", true);
  DriveSetup schlumpf = Drive("Dreifach mit Schlumpf", {48, 38, 28}, {12, 14, 16, 18, 21, 24, 28});
  schlumpf.gearbox = Unit("Schlumpf High Speed Drive", "1 2.5");
  schlumpf.wheel = WheelFromTire(18);
  // Eighteen ratios are the most that a unit may have. They are kept as exact values and not as
  // text, so 2.030 and 3.490 come back from the writer as 2.03 and 3.49 and still compare equal.
  DriveSetup pinion = Drive("Pinion", {30}, {24});
  pinion.gearbox = Unit("Pinion P1.18",
                        "0.549 0.612 0.683 0.755 0.843 0.944 1.056 1.177 1.313 1.452 1.621 "
                        "1.815 2.030 2.262 2.524 2.792 3.117 3.490");
  DriveSetup circumference = Drive("Umfang gemessen", {50, 34}, {11, 12, 13, 14, 15, 17, 19, 21});
  circumference.wheel = WheelFromCircumference(2150);
  DriveSetup crank = Drive("Kurz gekurbelt", {52, 42}, {12, 14});
  crank.crankLength = 165;
  // Fifteen sprockets and four chainrings are the largest counts a set-up allows, and 200 is the
  // top of the cadence range. All of it fits into the layout, so no extension is expected,
  // although the window can hold just part of the list.
  DriveSetup fifteen = Drive("Fünfzehn", {53, 39, 30, 22},
                             {9, 10, 11, 12, 13, 14, 16, 18, 20, 23, 27, 31, 36, 42, 52});
  fifteen.cadence = 200;
  // The hub's ratios show how the writer picks a form: 3/4 ends as a decimal and becomes 0.75,
  // while 4/3 does not and stays a fraction. A reading of 1.333 would be another ratio and break
  // the equality.
  DriveSetup eightBit = Drive("Rad f\xFCr \xC4ste", {44}, {11, 13});
  eightBit.hub = Unit("Nabe \xBBM\xFCnster\xAB", "3/4 1 4/3");
  eightBit.hub->minimumSource = "nur die Quelle, keine Grenze";
  eightBit.wheel = WheelFromTire(0);
  // The diameter is 305 + 2 × 47 = 399 mm. Half of it is no whole radius, so the radius line
  // cannot carry this wheel exactly and the Rad line is needed to get it back.
  DriveSetup oddBead = Drive("Kinderrad", {32}, {16});
  oddBead.wheel = WheelFromEtrto(47, 305);

  // The expected extensions also fix the order of the keys: crank, gearbox, hub, wheel, and within
  // a unit its name, ratios, limit and source. A part that is at its default or absent has no
  // line.
  const RoundTripCase cases[] = {
      {"1 x 12, nothing the layout cannot hold", Drive("MTB 1x12", {32}, kEagle), ""},
      {"15 sprockets, four chainrings, cadence at its top", fifteen, ""},
      {"hub, ETRTO wheel, crank length", RohloffTourer(),
       Crlf({"[Zapfel-Antrieb]", "Kurbel=175", "Nabe=Rohloff Speedhub 500/14",
             "Nabe-Stufen=" + std::string(kRohloffRatios), "Nabe-Grenze=1.9",
             "Nabe-Quelle=Rohloff, Speedhub-Handbuch", "Rad=ETRTO 37-622"})},
      {"gearbox and hub behind twelve sprockets", TwelveWithRohloff(),
       Crlf({"[Zapfel-Antrieb]", "Getriebe=Schlumpf Mountain Drive", "Getriebe-Stufen=0.4 1",
             "Nabe=Rohloff Speedhub 500/14", "Nabe-Stufen=" + std::string(kRohloffRatios),
             "Nabe-Grenze=1.9", "Nabe-Quelle=Rohloff, Speedhub-Handbuch", "Rad=ETRTO 60-584"})},
      {"stepless hub", stepless,
       Crlf({"[Zapfel-Antrieb]", "Nabe=Enviolo Trekking", "Nabe-Stufenlos=0.5 1.9"})},
      {"gearbox with a tyre of the list", schlumpf,
       Crlf({"[Zapfel-Antrieb]", "Getriebe=Schlumpf High Speed Drive", "Getriebe-Stufen=1 2.5",
             "Rad=Reifen 47-559 (26x1.75 MTB)"})},
      {"eighteen decimal ratios", pinion,
       Crlf({"[Zapfel-Antrieb]", "Getriebe=Pinion P1.18",
             "Getriebe-Stufen=0.549 0.612 0.683 0.755 0.843 0.944 1.056 1.177 1.313 1.452 "
             "1.621 1.815 2.03 2.262 2.524 2.792 3.117 3.49"})},
      {"typed circumference", circumference, Crlf({"[Zapfel-Antrieb]", "Rad=Umfang 2150"})},
      {"crank length alone", crank, Crlf({"[Zapfel-Antrieb]", "Kurbel=165"})},
      {"8-bit texts kept as they are, a source without a limit", eightBit,
       Crlf({"[Zapfel-Antrieb]", "Nabe=Nabe \xBBM\xFCnster\xAB", "Nabe-Stufen=0.75 1 4/3",
             "Nabe-Quelle=nur die Quelle, keine Grenze", "Rad=Reifen 47-622 (28x1.75)"})},
      {"ETRTO size of an odd diameter", oddBead, Crlf({"[Zapfel-Antrieb]", "Rad=ETRTO 47-305"})},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    // WriteSetupFile refuses a set-up in which the checker finds a problem. Asserting this first
    // tells a badly built case apart from a fault of the writer.
    ASSERT_EQ(CheckSetup(c.setup).size(), 0u);
    TempFolder folder;
    const std::string path = folder / "antrieb.zpf";
    WriteSetupFile(path, c.setup);
    const std::string bytes = ReadBytes(path);
    // The layout first, with the radius the main window loads.
    const DriveSetup& s = c.setup;
    // A wheel given by its radius keeps that number. For the other forms the line is derived from
    // the circumference: 2150 / (2 × 3.1415926) is about 342.2, which gives 342.
    const std::int32_t radius = s.wheel.given == WheelGiven::Radius
                                    ? s.wheel.radius
                                    : RadiusFromCircumference(s.wheel.circumference);
    // The counts passed are the full list sizes, such as 12 or 15, and not the 9 at which the
    // window stops.
    const std::string layout = LayoutBytes(
        s.name, radius, s.cadence, {static_cast<std::int32_t>(s.chainrings.size()), s.chainrings},
        {static_cast<std::int32_t>(s.sprockets.size()), s.sprockets});
    // Compares the whole file, so a stray blank line between the last sprocket and the marker, or
    // anything after the last key, fails too.
    EXPECT_EQ(bytes, layout + c.extension);

    const LoadedSetup loaded = LoadSetup(path);
    EXPECT_EQ(loaded.setup, c.setup);
    EXPECT_EQ(loaded.extended, !c.extension.empty());
    // Either of two reasons is enough: an extension, or more than 9 sprockets. The plain 1 × 12
    // has no extension and still counts as partly held by the window.
    EXPECT_EQ(loaded.WindowHoldsPart(), !c.extension.empty() || s.sprockets.size() > 9);
  }
}

// What a rider picks in the editor is saved and read back: every cassette,
// every hub and gearbox of the presets with its name, ratios and limit.
TEST(SetupFile, EveryPresetReadsBackEqual) {
  // Each cassette has to meet the rules for sprockets, ascending and at most 15, since the writer
  // would otherwise throw. The single chainring of 34 teeth is just filler to make the set-up
  // valid.
  for (const CassettePreset& preset : CassettePresets()) {
    SCOPED_TRACE(std::string(preset.name));
    DriveSetup setup = Drive(std::string(preset.name), {34}, PresetTeeth(preset));
    TempFolder folder;
    WriteSetupFile(folder / "a.zpf", setup);
    const LoadedSetup loaded = LoadSetup(folder / "a.zpf");
    EXPECT_EQ(loaded.setup, setup);
    EXPECT_EQ(loaded.WindowHoldsPart(), setup.sprockets.size() > 9);
  }
  // Each unit is put into the gearbox or the hub of a fresh set-up according to its kind, so that
  // no unit of an earlier pass is written along with it.
  for (const UnitPreset& preset : UnitPresets()) {
    SCOPED_TRACE(std::string(preset.name));
    DriveSetup setup = Drive("Vorgabe", {40}, {16});
    (preset.kind == UnitKind::Gearbox ? setup.gearbox : setup.hub) = PresetUnit(preset);
    TempFolder folder;
    WriteSetupFile(folder / "a.zpf", setup);
    const LoadedSetup loaded = LoadSetup(folder / "a.zpf");
    EXPECT_EQ(loaded.setup, setup);
    // The layout has no place for a gearbox or hub, so even a plain 1 × 1 drive needs the
    // extension here.
    EXPECT_TRUE(loaded.extended);
  }
}

// The radius line holds the radius nearest to the wheel's circumference: for
// 37-622 (diameter 696 mm, circumference 2187) that is 348, for 47-305
// (diameter 399, circumference RoundHalfEven(1253.49) = 1253) 199, where
// half the diameter would round to 200.
TEST(SetupFile, RadiusLineIsTheNearestToTheCircumference) {
  struct Case {
    Wheel wheel;
    std::int32_t radius;
  };
  const Case cases[] = {
      {WheelFromEtrto(37, 622), 348},
      {WheelFromEtrto(47, 305), 199},
      {WheelFromCircumference(2150), 342},
      {WheelFromTire(0), 358},
  };
  for (const Case& c : cases) {
    DriveSetup setup = Drive("r", {40}, {16});
    setup.wheel = c.wheel;
    TempFolder folder;
    WriteSetupFile(folder / "a.zpf", setup);
    // Reads with the main window's own reader, not with LoadSetup, which would put the extension's
    // wheel in place of the radius. The description is text, so the radius is the first number;
    // at() throws if the file gave none.
    EXPECT_EQ(ReadDataSet(folder / "a.zpf").numbers.at(0), c.radius);  // the radius line
  }
}

// ------------------------------------------------------------------ the main window's files

TEST(SetupFile, PlainDataSetIsTheWindowWritersBytesAndReadsAsTheSameSetUp) {
  // The cases sit at the edges of what the layout holds: an empty name, tooth counts of 1 and 999,
  // a cadence of 200, and a name whose blanks at both ends must survive. The last one fills the
  // window's 9 sprockets.
  GearDataSet cases[] = {
      MakeDataSet("Winterrad", 335, 90, {48, 38, 28}, {12, 14, 16, 18, 21, 24, 28}),
      MakeDataSet("", 1, 30, {999}, {1}),
      MakeDataSet("  Rad f\xFCr \xC4sten  ", 300, 200, {52, 42, 30, 20},
                  {12, 13, 14, 15, 16, 17, 19, 21, 23}),
  };
  // The reference is not const because the loop completes each data set before use. Radius and
  // circumference have to agree: WriteSetupFile refuses a wheel whose two sizes do not fit
  // together.
  for (GearDataSet& data : cases) {
    // As the window holds it: the circumference of the radius.
    data.WheelCircumference = CircumferenceFromRadius(data.WheelRadius);
    SCOPED_TRACE(data.Description);
    TempFolder folder;
    WriteDataSetFile(folder / "fenster.zpf", data);
    WriteSetupFile(folder / "antrieb.zpf", SetupFromDataSet(data));
    // Equal bytes mean that a set-up the window can hold whole gives the same file whichever of
    // the two writers saved it.
    EXPECT_EQ(ReadBytes(folder / "antrieb.zpf"), ReadBytes(folder / "fenster.zpf"));

    const LoadedSetup loaded = LoadSetup(folder / "fenster.zpf");
    EXPECT_EQ(loaded.setup, SetupFromDataSet(data));
    EXPECT_FALSE(loaded.extended);
    // With no extension and at most 9 sprockets neither reason for a partial view applies, so a
    // file saved by the window must not be reported as one that the window cannot show fully.
    EXPECT_FALSE(loaded.WindowHoldsPart());
  }
}

TEST(SetupFile, WindowLoadsAnExtendedFileAsTheSameFileWithoutExtension) {
  TempFolder folder;
  const std::string bytes = SetupFileBytes(TwelveWithRohloff());
  // If the marker were absent, find would give npos and substr would return the whole text. The
  // assertion that follows catches this, since the test would then compare a file with itself.
  const std::string layout = bytes.substr(0, bytes.find(kSetupMarker));
  ASSERT_NE(layout, bytes);
  WriteBytes(folder / "erweitert.zpf", bytes);
  WriteBytes(folder / "ohne.zpf", layout);

  // Read for read the same, so the window loads both alike; it holds the
  // first 9 sprockets.
  EXPECT_EQ(ReadDataSet(folder / "erweitert.zpf"), ReadDataSet(folder / "ohne.zpf"));
  // Cuts the loaded set-up down to what the window keeps of it, here from the file without the
  // extension, whose wheel is known by its radius line alone.
  const GearDataSet held = WindowDataSet(LoadSetup(folder / "ohne.zpf").setup);
  // 60-584: circumference 2212, radius line 352.
  EXPECT_EQ(held.WheelRadius, 352);
  // Computed from the radius, 2 × 3.1415926 × 352 = 2211.7, and thus rounded to 2212. The diameter
  // of 60-584, 704 mm, gives the same number, so for this tyre size the window loses nothing in
  // its calculations.
  EXPECT_EQ(held.WheelCircumference, 2212);
  EXPECT_EQ(held.SprocketCount, 9);

  // The set-up without its extension keeps all twelve sprockets.
  const LoadedSetup plain = LoadSetup(folder / "ohne.zpf");
  // The limit of 9 belongs to the window's view and not to LoadSetup, which reads the list in full
  // from the layout.
  EXPECT_EQ(plain.setup.sprockets, kEagle);
  EXPECT_FALSE(plain.extended);
  EXPECT_TRUE(plain.WindowHoldsPart());

  // What the window lacks of each, in words.
  EXPECT_EQ(LoadSetup(folder / "erweitert.zpf").WindowLacks(),
            "12 Zapfel, Getriebe Schlumpf Mountain Drive, Nabe Rohloff Speedhub 500/14, "
            "Rad ETRTO 60-584");
  EXPECT_EQ(plain.WindowLacks(), "12 Zapfel");
  // The layout now carries the wheel as a plain radius, so the expected text names the crank but
  // no wheel. In the file with the full extension the ETRTO wheel is listed, as the window knows a
  // radius only.
  WriteBytes(folder / "kurbel.zpf", layout + "[Zapfel-Antrieb]\r\nKurbel=175\r\n");
  EXPECT_EQ(LoadSetup(folder / "kurbel.zpf").WindowLacks(), "12 Zapfel, Kurbel 175 mm");
  // Takes away one by one what the window lacks: the sprockets after the ninth, both units and the
  // ETRTO size. A radius of 340 belongs to the layout, so nothing is left to name and the text
  // must be empty.
  DriveSetup nine = TwelveWithRohloff();
  nine.sprockets.resize(9);
  nine.hub.reset();
  nine.gearbox.reset();
  nine.wheel = WheelFromRadius(340);
  WriteSetupFile(folder / "neun.zpf", nine);
  EXPECT_EQ(LoadSetup(folder / "neun.zpf").WindowLacks(), "");
}

// The two lists are the ones expected after reading, which can be shorter than the counts in the
// bytes say. The flag extended tells whether a marker was recognised, not whether text follows the
// last sprocket.
struct LayoutCase {
  const char* name;
  std::string bytes;
  std::vector<std::int32_t> chainrings;
  std::vector<std::int32_t> sprockets;
  bool extended;
};

// The layout is read by the window's rules, with room for 15 sprockets;
// whatever follows the last sprocket without the marker is passed over.
TEST(SetupFile, ReadsTheLayoutByTheWindowsRules) {
  // Description, radius and cadence, the three lines that come before the counts and lists.
  const std::string head = "d\r\n335\r\n90\r\n";
  // In the case with an entry out of order, the count 2 takes in both 52 and 53; 53 is not below
  // 52, so one chainring remains, but its line is still used up and 9 is read as the sprocket
  // count. Then 18 after 19 ends that list at eight. This leniency holds for a file that the
  // window can hold whole; with an extension or more than 9 sprockets the same fault is an error,
  // as the malformed files show.
  const LayoutCase cases[] = {
      {"old file with a second data set after it",
       kWinterrad + "Sommerrad\r\n340\r\n",
       {48, 38, 28},
       {12, 14, 16, 18, 21, 24, 28},
       false},
      {"keys without the marker are passed over",
       kWinterrad + "Kurbel=x\r\n",
       {48, 38, 28},
       {12, 14, 16, 18, 21, 24, 28},
       false},
      {"blank lines and blanks around the marker",
       kWinterrad + "\r\n  \r\n\t[Zapfel-Antrieb] \r\n\r\nKurbel = 180 \r\n",
       {48, 38, 28},
       {12, 14, 16, 18, 21, 24, 28},
       true},
      {"an entry out of order ends the list, as in the window's grids",
       head + Crlf({"2", "52", "53", "9", "11", "12", "13", "14", "15", "16", "17", "19", "18"}),
       {52},
       {11, 12, 13, 14, 15, 16, 17, 19},
       false},
      {"more than 9 sprockets in a file that ends early",
       head + Crlf({"1", "40", "15", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}),
       {40},
       {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       false},
      {"notes before the marker are passed over",
       kWinterrad + "Notiz\r\n\r\n[Zapfel-Antrieb]\r\nKurbel=175\r\n",
       {48, 38, 28},
       {12, 14, 16, 18, 21, 24, 28},
       true},
      {"the marker after a last sprocket's line ending in LF alone",
       head + "1\r\n40\r\n1\r\n16\n[Zapfel-Antrieb]\r\nKurbel=160\r\n",
       {40},
       {16},
       true},
      {"a count of 15 and a file that ends early",
       head + "1\r\n40\r\n15\r\n11\r\n12\r\n",
       {40},
       {11, 12},
       false},
      {"no lists at all", head, {}, {}, false},
      {"the marker right after the last sprocket line's text",
       head + "1\r\n40\r\n1\r\n16 Z\xE4hne\r\n[Zapfel-Antrieb]\r\nKurbel=160",
       {40},
       {16},
       true},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteBytes(folder / "a.zpf", c.bytes);
    const LoadedSetup loaded = LoadSetup(folder / "a.zpf");
    EXPECT_EQ(loaded.setup.chainrings, c.chainrings);
    EXPECT_EQ(loaded.setup.sprockets, c.sprockets);
    EXPECT_EQ(loaded.extended, c.extended);
    // Judged by the sprockets actually read and not by the count in the file: the count of 15
    // followed by two entries gives false.
    EXPECT_EQ(loaded.WindowHoldsPart(), c.extended || c.sprockets.size() > 9);
  }
}

TEST(SetupFile, ValuesAreThoseTheWindowsLoadHolds) {
  TempFolder folder;
  // A cadence above the field's range, a radius that is no tyre's.
  WriteBytes(folder / "a.zpf", Crlf({"Schnell", "340", "250", "1", "52", "1", "11"}));
  const LoadedSetup loaded = LoadSetup(folder / "a.zpf");
  // The 250 in the file is limited to the top of the range, not rejected.
  EXPECT_EQ(loaded.setup.cadence, 200);
  EXPECT_EQ(loaded.setup.wheel, WheelFromRadius(340));
  // 2 × 3.1415926 × 340 = 2136.3, rounded to whole millimetres. The file stores no circumference,
  // so it has to be derived on loading.
  EXPECT_EQ(loaded.setup.wheel.circumference, 2136);
  EXPECT_EQ(loaded.setup.crankLength, kDefaultCrankLength);
  EXPECT_EQ(loaded.setup.name, "Schnell");
  EXPECT_EQ(loaded.setup.chainrings, std::vector<std::int32_t>{52});
  EXPECT_EQ(loaded.setup.sprockets, std::vector<std::int32_t>{11});
}

// Whether the crank length is the file's own: a Kurbel line, also one that
// names the default, and not a crank length left at its default.
TEST(SetupFile, SaysWhetherTheFileNamesItsCrankLength) {
  struct Case {
    const char* name;
    std::string after;  // what follows the last sprocket
    // Needed beside the length because 170 can mean two things: a rider's own entry or no entry at
    // all. Two of the cases yield the same length and differ in this flag alone.
    bool crankGiven;
    std::int32_t crankLength;
  };
  const Case cases[] = {
      {"no extension", "", false, kDefaultCrankLength},
      {"an extension without crank", "[Zapfel-Antrieb]\r\nRad=Umfang 2150\r\n", false,
       kDefaultCrankLength},
      {"a crank of its own", "[Zapfel-Antrieb]\r\nKurbel=175\r\n", true, 175},
      {"the default named", "[Zapfel-Antrieb]\r\nKurbel=170\r\n", true, kDefaultCrankLength},
      {"notes, no marker", "Kurbel=175\r\n", false, kDefaultCrankLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // The text in "after" begins directly behind the line end of the last sprocket, so the marker
    // stands at the start of its line. Without a marker the Kurbel line is a mere note and must
    // not set the crank.
    WriteBytes(folder / "a.zpf", Crlf({"Rad", "340", "90", "1", "40", "1", "16"}) + c.after);
    const LoadedSetup loaded = LoadSetup(folder / "a.zpf");
    EXPECT_EQ(loaded.crankGiven, c.crankGiven);
    EXPECT_EQ(loaded.setup.crankLength, c.crankLength);
  }
}

// ------------------------------------------------------------------ malformed files

struct MalformedCase {
  const char* name;
  std::string bytes;
  // Counted from 1 over the whole file, layout included, and compared both with Line() and with
  // the number in the message.
  std::uint64_t line;
  std::string message;  // after "Zeile <line>: "
};

// The expected line is the one a user would have to edit. For a fault in a unit's ratios that is
// the ratio line, even if the unit's name follows later and appears in the message, so a unit can
// be judged only once its other lines are known. A missing name is reported at the first line of
// that unit, a missing ratio list at the line that names it.
TEST(SetupFile, MalformedFileNamesItsLineAndGivesNothing) {
  // Seven lines of layout, the marker on line 8, the first field on line 9.
  const std::string layout = Crlf({"Reiserad", "348", "90", "1", "40", "1", "16"});
  const std::string head = layout + Crlf({"[Zapfel-Antrieb]"});
  const std::string lf =
      "ein Zeilenvorschub (LF) ohne Wagenrücklauf (CR) davor; jede Zeile der Datei endet mit CR "
      "LF.";
  // The one wording of the editor and the file.
  const std::string ratioRule =
      " ist keine Übersetzung; möglich sind ganze Zahlen, Dezimalzahlen wie 0.527 und Brüche "
      "wie 15/22, Zähler und Nenner bis 999999.";
  // Line numbers follow what an editor shows, so blank lines count and a lone CR or LF ends a line
  // as well. In the case with lone CRs, "90\r\r1\r\n" makes three lines, 4 to 6; the last sprocket
  // is then on 11, the marker on 13 and Kurbel on 14. The length limit is exact too: "Nabe=" and
  // 996 characters make 1001, one more than the 1000 allowed.
  const MalformedCase cases[] = {
      {"unknown key", head + Crlf({"Kurbel=170", "Nabe-Gang=3"}), 10,
       "unbekannter Schlüssel „Nabe-Gang“; bekannt sind Kurbel, Getriebe, Getriebe-Stufen, "
       "Getriebe-Stufenlos, Getriebe-Grenze, Getriebe-Quelle, Nabe, Nabe-Stufen, Nabe-Stufenlos, "
       "Nabe-Grenze, Nabe-Quelle, Rad."},
      {"keys are written as documented", head + Crlf({"kurbel=170"}), 9,
       "unbekannter Schlüssel „kurbel“; bekannt sind Kurbel, Getriebe, Getriebe-Stufen, "
       "Getriebe-Stufenlos, Getriebe-Grenze, Getriebe-Quelle, Nabe, Nabe-Stufen, Nabe-Stufenlos, "
       "Nabe-Grenze, Nabe-Quelle, Rad."},
      {"a line without =", head + Crlf({"Rohloff"}), 9,
       "„Rohloff“ ist keine Angabe der Form Schlüssel=Wert."},
      {"a second marker", head + Crlf({"Kurbel=175", "[Zapfel-Antrieb]"}), 10,
       "„[Zapfel-Antrieb]“ ist keine Angabe der Form Schlüssel=Wert."},
      {"duplicate key", head + Crlf({"Kurbel=175", "", "Kurbel=172"}), 11,
       "„Kurbel“ steht schon in Zeile 9."},
      {"no value", head + Crlf({"Nabe="}), 9, "„Nabe“ ohne Wert."},
      {"bad number", head + Crlf({"Kurbel=172,5"}), 9,
       "Kurbellänge „172,5“ ist keine ganze Zahl von Millimetern."},
      {"a value the checker rejects", head + Crlf({"Kurbel=300"}), 9,
       "Kurbellänge 300 mm: möglich sind 100 bis 250 mm."},
      {"bad ratio", head + Crlf({"Nabe=Rohloff", "Nabe-Stufen=15/22 15/0 1"}), 10,
       "„15/0“" + ratioRule},
      {"ratio term beyond the limit", head + Crlf({"Nabe=Rohloff", "Nabe-Stufen=1/1000000"}), 10,
       "„1/1000000“" + ratioRule},
      {"ratios out of order", head + Crlf({"Nabe=Sturmey", "Nabe-Stufen=0.75 4/3 1"}), 10,
       "Nabe „Sturmey“, Gang 3: Übersetzung 1 muss größer sein als die davor (4/3): die "
       "Übersetzungen stehen aufsteigend, die kleinste zuerst."},
      {"ratios out of order, name after them", head + Crlf({"Nabe-Stufen=1 1", "Nabe=Doppelt"}), 9,
       "Nabe „Doppelt“, Gang 2: Übersetzung 1 muss größer sein als die davor (1): die "
       "Übersetzungen stehen aufsteigend, die kleinste zuerst."},
      {"more ratios than a unit holds",
       head + Crlf({"Getriebe=Viel",
                    "Getriebe-Stufen=1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 "
                    "18 19"}),
       10, "Getriebe „Viel“: 19 Übersetzungen, höchstens 18 sind möglich."},
      {"stepless with three ends", head + Crlf({"Nabe=Enviolo", "Nabe-Stufenlos=0.5 1 1.9"}), 10,
       "Nabe „Enviolo“ ist stufenlos und braucht genau zwei Übersetzungen, die Enden ihres "
       "Bereichs; angegeben sind 3."},
      {"steps and stepless at once",
       head + Crlf({"Nabe=Enviolo", "Nabe-Stufen=0.5 1.9", "Nabe-Stufenlos=0.5 1.9"}), 11,
       "„Nabe-Stufenlos“ und „Nabe-Stufen“ (Zeile 10) schließen einander aus."},
      {"a unit without a name", head + Crlf({"Kurbel=175", "Nabe-Grenze=2", "Nabe-Stufen=1 2"}), 10,
       "Nabe ohne Namen."},
      {"a unit without ratios", head + Crlf({"Rad=Umfang 2150", "Getriebe=Schlumpf"}), 10,
       "Getriebe „Schlumpf“: keine Übersetzungen angegeben."},
      {"a limit of 0", head + Crlf({"Nabe=R", "Nabe-Stufen=1 2", "Nabe-Grenze=0"}), 11,
       "die kleinste erlaubte Übersetzung von Kettenblatt zu Zapfel „0“ muss über 0 liegen."},
      {"a limit that is no ratio", head + Crlf({"Nabe=R", "Nabe-Stufen=1 2", "Nabe-Grenze=1,9x"}),
       11, "„1,9x“" + ratioRule},
      {"unknown wheel form", head + Crlf({"Rad=Radius 340"}), 9,
       "Rad „Radius 340“: möglich sind „ETRTO 37-622“, „Umfang 2150“ und „Reifen“ mit einem "
       "Eintrag der Reifenliste."},
      {"bad ETRTO size", head + Crlf({"Rad=ETRTO 37/622"}), 9,
       "„37/622“ ist keine ETRTO-Größe; sie wird als Reifenbreite-Felgendurchmesser in mm "
       "geschrieben, etwa 37-622."},
      {"tyre not in the list", head + Crlf({"Rad=Reifen 40-622"}), 9,
       "Reifen „40-622“ steht nicht in der Reifenliste."},
      {"circumference not a number", head + Crlf({"Rad=Umfang 2150mm"}), 9,
       "Radumfang „2150mm“ ist keine ganze Zahl von Millimetern."},
      {"circumference the checker rejects", head + Crlf({"Rad=Umfang 0"}), 9,
       "Radumfang 0 mm: er muss über 0 mm liegen."},
      {"marker without content", head + Crlf({"", "  "}), 8,
       "nach „[Zapfel-Antrieb]“ folgt keine Angabe."},
      {"marker at the very end", head, 8, "nach „[Zapfel-Antrieb]“ folgt keine Angabe."},
      {"a line too long", head + Crlf({"Nabe=" + std::string(996, 'x')}), 9,
       "die Zeile ist länger als 1000 Zeichen."},
      {"lines counted across blank lines and lone CRs in the layout",
       "Reiserad\r\n\r\n348\r\n90\r\r1\r\n40\r\n\r\n\r\n1\r\n16 "
       "Z\xE4hne\r\n\r\n[Zapfel-Antrieb]\r\n"
       "Kurbel=1\r\n",
       14, "Kurbellänge 1 mm: möglich sind 100 bis 250 mm."},
      {"a line that ends in LF alone", head + "Kurbel=175\nNabe=Rohloff\r\n", 9,
       "ein Zeilenvorschub (LF) ohne Wagenrücklauf (CR) davor; jede Zeile der Datei endet mit CR "
       "LF."},
      // The marker's line end as the other lines': an extension is read or
      // refused, never passed over.
      {"a marker line that ends in LF alone", layout + "[Zapfel-Antrieb]\nKurbel=175\r\n", 8, lf},
      {"an extension written with LF alone",
       layout + "[Zapfel-Antrieb]\nKurbel=175\nNabe=Rohloff\n", 8, lf},
      {"the last sprocket's line and the extension with LF alone",
       Crlf({"Reiserad", "348", "90", "1", "40", "1"}) + "16\n[Zapfel-Antrieb]\nKurbel=175\n", 8,
       lf},
      {"lines after lone LFs counted as an editor shows them",
       Crlf({"Reiserad", "348", "90", "1", "40", "1"}) +
           "16\nNotiz\n[Zapfel-Antrieb]\r\nKurbel=300\r\n",
       10, "Kurbellänge 300 mm: möglich sind 100 bis 250 mm."},
      {"the extension after a note", layout + Crlf({"Notiz", "[Zapfel-Antrieb]", "Kurbel=300"}), 10,
       "Kurbellänge 300 mm: möglich sind 100 bis 250 mm."},
      // A file the main window cannot hold whole keeps every tooth count: one
      // out of order or range is refused, not the end of its list.
      {"sprockets out of order with an extension",
       Crlf({"d", "335", "90", "1", "40", "3", "20", "16", "12", "[Zapfel-Antrieb]", "Kurbel=175"}),
       8,
       "Zapfel 2 (16 Zähne) muss mehr Zähne haben als Zapfel 1 (20 Zähne): die Zapfel stehen "
       "aufsteigend, der kleinste zuerst."},
      {"chainrings out of order with an extension",
       Crlf({"d", "335", "90", "2", "30", "52", "1", "16", "[Zapfel-Antrieb]", "Kurbel=175"}), 6,
       "Kettenblatt 2 (52 Zähne) muss weniger Zähne haben als Kettenblatt 1 (30 Zähne): die "
       "Kettenblätter stehen absteigend, das größte zuerst."},
      {"a chainring out of order with more than 9 sprockets",
       Crlf({"d", "335", "90", "2", "52", "53", "11", "11", "12", "13", "14", "15", "16", "17",
             "18", "19", "20", "19", "30"}),
       6,
       "Kettenblatt 2 (53 Zähne) muss weniger Zähne haben als Kettenblatt 1 (52 Zähne): die "
       "Kettenblätter stehen absteigend, das größte zuerst."},
      {"the 11th sprocket out of order",
       Crlf({"d", "335", "90", "1", "40", "11", "11", "12", "13", "14", "15", "16", "17", "18",
             "19", "20", "19"}),
       17,
       "Zapfel 11 (19 Zähne) muss mehr Zähne haben als Zapfel 10 (20 Zähne): die Zapfel stehen "
       "aufsteigend, der kleinste zuerst."},
      {"a sprocket of 0 teeth with an extension",
       Crlf({"d", "335", "90", "1", "40", "3", "12", "0", "16", "[Zapfel-Antrieb]", "Kurbel=175"}),
       8, "Zapfel 2: 0 Zähne; möglich sind 1 bis 999."},
      {"the order checked behind a note and the marker",
       Crlf({"d", "335", "90", "1", "40", "2", "16", "14", "Notiz", "[Zapfel-Antrieb]"}), 8,
       "Zapfel 2 (14 Zähne) muss mehr Zähne haben als Zapfel 1 (16 Zähne): die Zapfel stehen "
       "aufsteigend, der kleinste zuerst."},
      {"names in messages shown in their code page", head + Crlf({"Nabe=M\xFCnster"}), 9,
       "Nabe „Münster“: keine Übersetzungen angegeben."},
      {"more chainrings than a set-up holds",
       Crlf({"d", "335", "90", "5", "5", "4", "3", "2", "1"}), 4,
       "die Datei nennt 5 Kettenblätter, ein Antrieb hat höchstens 4."},
      {"more sprockets than a set-up holds",
       Crlf({"d", "335", "90", "1", "40", "", "16", "1", "2"}), 7,
       "die Datei nennt 16 Zapfel, ein Antrieb hat höchstens 15."},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteBytes(folder / "a.zpf", c.bytes);
    try {
      LoadSetup(folder / "a.zpf");
      // Reached only if LoadSetup returned. A malformed extension has to stop the load altogether,
      // since a set-up read in part could be saved over the user's file and drop the rest.
      ADD_FAILURE() << "read without an error";
    } catch (const SetupFileError& e) {
      EXPECT_EQ(e.Line(), c.line);
      // Compares the complete text, which is UTF-8 even where the file is not: the byte \xFC of a
      // hub name must appear as "ü" in the message.
      EXPECT_EQ(std::string(e.what()), "Zeile " + std::to_string(c.line) + ": " + c.message);
    }
  }
}

// A fault of the layout stays the main window's.
TEST(SetupFile, LayoutFailuresAreTheWindowsLoadFailures) {
  TempFolder folder;
  // The third line has the letter "o" in place of a zero, so the cadence is no number.
  WriteBytes(folder / "zahl.zpf", Crlf({"d", "335", "9o"}));
  // The inner handler checks the error code and throws the same exception on, because EXPECT_THROW
  // sees the type but not the code. Without the rethrow the outer check would fail.
  EXPECT_THROW(
      {
        try {
          LoadSetup(folder / "zahl.zpf");
        } catch (const FileError& e) {
          EXPECT_EQ(e.Code(), kInvalidNumericInput);
          throw;
        }
      },
      FileError);
  // The smallest radius whose circumference leaves the signed 32-bit range: 2 × 3.1415926 ×
  // 341782644 is about 2147483650, just above 2147483647, while one millimetre less still fits.
  WriteBytes(folder / "radius.zpf", Crlf({"d", "341782644"}));
  EXPECT_THROW(LoadSetup(folder / "radius.zpf"), ArithmeticError);
  try {
    LoadSetup(folder / "fehlt.zpf");
    ADD_FAILURE() << "a missing file read";
  } catch (const FileError& e) {
    EXPECT_EQ(e.Code(), kFileNotFound);
  }
}

// ------------------------------------------------------------------ what the writer refuses

struct RefusedCase {
  const char* name;
  DriveSetup setup;
  // The full text, without a "Zeile" prefix, because the fault lies in the set-up and not in a
  // line of a file.
  std::string message;
};

TEST(SetupFile, WriterRefusesWhatWouldNotReadBack) {
  DriveSetup noSprockets = Drive("leer", {40}, {});
  // A CR alone is enough to be refused: the reader takes it as a line end, so the rest of the name
  // would be read as the radius.
  DriveSetup lineBreak = Drive("zwei\rZeilen", {40}, {16});
  DriveSetup blank = Drive("b", {40}, {16});
  // The reader drops blanks around a value, so this name would come back as "Rohloff" and no
  // longer equal the one saved.
  blank.hub = Unit("Rohloff ", "1 2");
  DriveSetup longSource = Drive("b", {40}, {16});
  longSource.gearbox = Unit("G", "1 2");
  // One character too many: the key "Getriebe-Quelle=" takes 16 of the 1000 characters of a line
  // and leaves 984. For a hub's name the key "Nabe=" takes 5, which leaves the 995 named in the
  // other message. The message quotes just the first 80 characters of the text.
  longSource.gearbox->minimumSource = std::string(985, 'q');
  DriveSetup mismatch = Drive("b", {40}, {16});
  // Sets one field past the functions that build a wheel and keep its sizes in step. The radius
  // stays at 335, whose circumference is 2105, so a file could not give back both numbers.
  mismatch.wheel.circumference = 2000;
  const RefusedCase cases[] = {
      {"a problem the checker finds", noSprockets, "Keine Zapfel angegeben."},
      {"a line end in the name", lineBreak,
       "Der Name „zwei\rZeilen“ lässt sich nicht als erste Zeile der Datei schreiben: er darf "
       "kein Zeilenende und kein Strg+Z enthalten und höchstens 32767 Zeichen lang sein."},
      {"a blank at the end of a unit's name", blank,
       "Nabe: „Rohloff “ lässt sich nicht in eine Zeile der Datei schreiben: ohne Zeilenende und "
       "Strg+Z, ohne Leerzeichen am Anfang und Ende, höchstens 995 Zeichen."},
      {"a source too long for its line", longSource,
       "Getriebe: „" + std::string(80, 'q') +
           "“ lässt sich nicht in eine Zeile der Datei schreiben: ohne Zeilenende und Strg+Z, "
           "ohne Leerzeichen am Anfang und Ende, höchstens 984 Zeichen."},
      {"a wheel whose sizes disagree", mismatch,
       "Radius 335 mm und Umfang 2000 mm des Rades passen nicht zueinander; so lässt es sich "
       "nicht speichern."},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    try {
      WriteSetupFile(folder / "a.zpf", c.setup);
      ADD_FAILURE() << "written";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // A refusal must come without a trace in the folder, neither an empty target nor a
    // half-written or temporary file. This runs after the handler, so it also covers a case in
    // which nothing was thrown.
    EXPECT_TRUE(folder.Entries().empty());
  }
}

}  // namespace

}  // namespace zapfel::test

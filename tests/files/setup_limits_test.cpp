// One limit at every door: each value a set-up may hold is taken or refused
// alike by the set-up file (a file with an extension, read by LoadSetup), by
// the editor's form (ReadSetupForm of the form that shows the set-up) and by
// the checker (CheckSetup). A file's value out of range is refused on its
// line; a file the main window holds whole keeps the window's rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/drive_setup.h"
#include "core/setup_form.h"
#include "files/file_errors.h"
#include "files/setup_file.h"
#include "test_files.h"

namespace zapfel::test {

using namespace zapfel::files;

namespace {

// A set-up file of the set-up written line by line, the way a rider writes
// one: the layout (line 2 the radius, line 3 the cadence), the marker on line
// 11 for 2 chainrings and 3 sprockets, then Kurbel on line 12 and the wheel
// or the hub's two lines from line 13 on.
std::string FileOf(const DriveSetup& setup) {
  const bool byRadius = setup.wheel.given == WheelGiven::Radius;
  std::vector<std::string> lines = {setup.name, std::to_string(byRadius ? setup.wheel.radius : 335),
                                    std::to_string(setup.cadence),
                                    std::to_string(setup.chainrings.size())};
  for (const std::int32_t teeth : setup.chainrings) lines.push_back(std::to_string(teeth));
  lines.push_back(std::to_string(setup.sprockets.size()));
  for (const std::int32_t teeth : setup.sprockets) lines.push_back(std::to_string(teeth));
  lines.push_back(std::string(kSetupMarker));
  lines.push_back("Kurbel=" + std::to_string(setup.crankLength));
  if (!byRadius) lines.push_back("Rad=" + WheelText(setup.wheel));
  if (setup.hub) {
    lines.push_back("Nabe=" + setup.hub->name);
    lines.push_back("Nabe-Stufen=" + FormatRatioList(setup.hub->ratios));
  }
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

GearUnit Hub(std::vector<ExactRatio> ratios) {
  GearUnit hub;
  hub.name = "Versuch";
  hub.ratios = std::move(ratios);
  return hub;
}

std::vector<ExactRatio> Steps(int count) {
  std::vector<ExactRatio> ratios;
  for (int k = 1; k <= count; ++k) ratios.push_back({k, 1});
  return ratios;
}

struct LimitCase {
  const char* what;
  std::function<void(DriveSetup&)> change;
  bool taken;
  // A refused file names this line.
  std::uint64_t line = 0;
  // The file's reader refuses the text itself (as the editor does), before
  // the checker sees a value.
  bool unreadable = false;
};

TEST(SetupLimitsTest, FileEditorAndCheckerTakeAndRefuseTheSameValues) {
  const auto wheel = [](Wheel w) { return [w](DriveSetup& s) { s.wheel = w; }; };
  const LimitCase cases[] = {
      {"circumference, least", wheel(WheelFromCircumference(500)), true},
      {"circumference, below", wheel(WheelFromCircumference(499)), false, 13},
      {"circumference, most", wheel(WheelFromCircumference(4000)), true},
      {"circumference, above", wheel(WheelFromCircumference(4001)), false, 13},
      {"circumference of 150 m", wheel(WheelFromCircumference(150000)), false, 13},
      {"radius, least", wheel(WheelFromRadius(80)), true},
      {"radius, below", wheel(WheelFromRadius(79)), false, 2},
      {"radius, most", wheel(WheelFromRadius(636)), true},
      {"radius, above", wheel(WheelFromRadius(637)), false, 2},
      {"ETRTO, smallest terms", wheel(WheelFromEtrto(1, 999)), true},
      {"ETRTO, width 0", wheel(WheelFromEtrto(0, 622)), false, 13, true},
      {"ETRTO, bead of four digits", wheel(WheelFromEtrto(1, 1000)), false, 13, true},
      {"ETRTO, too small a wheel", wheel(WheelFromEtrto(20, 100)), false, 13},
      {"cadence, least", [](DriveSetup& s) { s.cadence = kMinCadence; }, true},
      {"cadence, below", [](DriveSetup& s) { s.cadence = kMinCadence - 1; }, false, 3},
      {"cadence, most", [](DriveSetup& s) { s.cadence = kMaxCadence; }, true},
      {"cadence, above", [](DriveSetup& s) { s.cadence = kMaxCadence + 1; }, false, 3},
      {"crank, least", [](DriveSetup& s) { s.crankLength = kMinCrankLength; }, true},
      {"crank, below", [](DriveSetup& s) { s.crankLength = kMinCrankLength - 1; }, false, 12},
      {"crank, most", [](DriveSetup& s) { s.crankLength = kMaxCrankLength; }, true},
      {"crank, above", [](DriveSetup& s) { s.crankLength = kMaxCrankLength + 1; }, false, 12},
      {"teeth, most",
       [](DriveSetup& s) {
         s.chainrings = {kTeethBound - 1, 34};
       },
       true},
      {"teeth, above",
       [](DriveSetup& s) {
         s.chainrings = {kTeethBound, 34};
       },
       false, 5},
      {"ratio term, most",
       [](DriveSetup& s) {
         s.hub = Hub({{1, 1}, {kMaxRatioTerm, 1}});
       },
       true},
      {"ratio term, above",
       [](DriveSetup& s) {
         s.hub = Hub({{1, 1}, {kMaxRatioTerm + 1, 1}});
       },
       false, 14, true},
      {"ratios, most", [](DriveSetup& s) { s.hub = Hub(Steps(kMaxUnitRatios)); }, true},
      {"ratios, too many", [](DriveSetup& s) { s.hub = Hub(Steps(kMaxUnitRatios + 1)); }, false,
       14},
  };
  TempFolder folder;
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    DriveSetup setup;
    setup.name = "Grenzen";
    setup.chainrings = {50, 34};
    setup.sprockets = {11, 12, 13};
    c.change(setup);

    const std::vector<SetupProblem> checked = CheckSetup(setup);
    EXPECT_EQ(checked.empty(), c.taken);

    const FormReading form = ReadSetupForm(FormOfSetup(setup));
    EXPECT_EQ(form.problems.empty(), c.taken);
    if (c.taken) {
      EXPECT_EQ(form.setup, setup);
    }

    const std::string path = folder / "grenzen.zpf";
    WriteBytes(path, FileOf(setup));
    try {
      const LoadedSetup loaded = LoadSetup(path);
      EXPECT_EQ(CheckSetup(loaded.setup).empty(), c.taken);
      EXPECT_EQ(c.line, 0u) << "loaded, not refused on its line";
      if (c.taken) {
        EXPECT_EQ(loaded.setup, setup);
      }
    } catch (const SetupFileError& e) {
      EXPECT_FALSE(c.taken) << e.what();
      EXPECT_EQ(e.Line(), c.line) << e.what();
      // A value read but out of range is refused in the checker's words.
      const std::string what = e.what();
      if (!checked.empty() && !c.unreadable) {
        EXPECT_EQ(what, "Zeile " + std::to_string(c.line) + ": " + checked.front().message);
      }
    }
  }
}

// A set-up file's cadence out of range was pulled into it (1000 read as 200)
// without a word; it is refused on its line. The window's file keeps the
// window's rule: its cadence field limits the value.
TEST(SetupLimitsTest, SetupFileCadenceOutOfRangeIsRefusedNotPulledIn) {
  TempFolder folder;
  const std::string window = folder / "fenster.zpf";
  WriteBytes(window, Crlf({"Reiserad", "348", "1000", "1", "40", "1", "16"}));
  EXPECT_EQ(LoadSetup(window).setup.cadence, kMaxCadence);

  const std::string extended = folder / "antrieb.zpf";
  WriteBytes(extended, Crlf({"Reiserad", "348", "1000", "1", "40", "1", "16", "[Zapfel-Antrieb]",
                             "Kurbel=175"}));
  try {
    LoadSetup(extended);
    ADD_FAILURE() << "loaded";
  } catch (const SetupFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Zeile 3: Trittfrequenz 1000: möglich sind 30 bis 200.");
  }
  // The same with more sprockets than the window holds, and no extension.
  const std::string twelve = folder / "zwoelf.zpf";
  WriteBytes(twelve, Crlf({"MTB", "348", "20", "1", "32", "12", "10", "12", "14", "16", "18", "21",
                           "24", "28", "32", "36", "42", "52"}));
  try {
    LoadSetup(twelve);
    ADD_FAILURE() << "loaded";
  } catch (const SetupFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Zeile 3: Trittfrequenz 20: möglich sind 30 bis 200.");
  }
}

// An extension's numbers were read by the old number reader, so "$AF" was
// 175 mm; they are plain decimal whole numbers, blanks around allowed.
TEST(SetupLimitsTest, ExtensionNumbersArePlainDecimalWholeNumbers) {
  TempFolder folder;
  const std::string path = folder / "kurbel.zpf";
  const auto crank = [&](const std::string& value) {
    WriteBytes(path, Crlf({"Reiserad", "348", "90", "1", "40", "1", "16", "[Zapfel-Antrieb]",
                           "Kurbel=" + value}));
    return LoadSetup(path).setup.crankLength;
  };
  EXPECT_EQ(crank("175"), 175);
  EXPECT_EQ(crank(" 175\t"), 175);
  for (const std::string bad : {"$AF", "+175", "0175x", "175.0", "1 75"}) {
    try {
      crank(bad);
      ADD_FAILURE() << bad << " loaded";
    } catch (const SetupFileError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Zeile 9: Kurbellänge „" + bad + "“ ist keine ganze Zahl von Millimetern.");
    }
  }
}

}  // namespace
}  // namespace zapfel::test

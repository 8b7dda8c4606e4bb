// The checker of a set-up: what it finds and the message of each problem.
#include "core/setup_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/drive_setup.h"

namespace zapfel {
namespace test {
namespace {

// Feeds the checker whole set-ups and single gear units, broken in known ways or lying just on the
// limits, and compares the problems it returns with the part, entry and German message written in
// the row. The first test changes a copy of a set-up proven good and hands it to CheckSetup. The
// second gives a unit to CheckGearUnit, then puts it into a small set-up and expects the identical
// list from CheckSetup. Both compare through ExpectProblems, where a surplus problem fails a row
// just as a missing one does.
ExactRatio R(std::int64_t numerator, std::int64_t denominator = 1) {
  return {numerator, denominator};
}

// The text has to be a readable list, since value() is called with no branch for a failure.
// Reading does not judge the ratios: "0 1" and "1.8 0.5" come through here and are refused later
// by CheckGearUnit.
std::vector<ExactRatio> Ratios(const char* text) { return ParseRatioList(text).value(); }

// Cadence, crank length and both units keep the defaults of DriveSetup. The tests rely on those
// defaults passing the check, as a default out of range would add its own problem to the rows.
DriveSetup MakeSetup(std::vector<std::int32_t> chainrings, std::vector<std::int32_t> sprockets,
                     Wheel wheel) {
  DriveSetup setup;
  setup.chainrings = std::move(chainrings);
  setup.sprockets = std::move(sprockets);
  setup.wheel = wheel;
  return setup;
}

// ---------------------------------------------------------------------------
// The checker

struct Expected {
  SetupPart part;
  // Counted from 1, as the messages count; 0 stands for the part as a whole. With too many entries
  // it is their number: five chainrings give 5, sixteen sprockets 16.
  int entry;
  const char* message;
};

// Compares position by position, so the order of the problems is tested too: with bad teeth in
// both lists, the chainrings' problem must come before the sprockets'.
void ExpectProblems(const std::vector<SetupProblem>& found, const std::vector<Expected>& expected,
                    const char* what) {
  // Asserted before the loop because one index runs through both lists, and a shorter expected
  // list would be read past its end. A failure leaves this helper alone; the caller goes on with
  // its next row.
  ASSERT_EQ(found.size(), expected.size()) << what;
  for (std::size_t k = 0; k < found.size(); ++k) {
    EXPECT_EQ(found[k].part, expected[k].part) << what;
    EXPECT_EQ(found[k].entry, expected[k].entry) << what;
    EXPECT_EQ(found[k].message, expected[k].message) << what;
  }
}

TEST(CheckSetupTest, SaysWhatIsWrongAndWhere) {
  const DriveSetup good = MakeSetup({50, 34}, {11, 12, 13}, WheelFromRadius(335));
  // Stops the test if the starting point already has a problem, which would otherwise turn up in
  // the rows below and blur what each change did.
  ASSERT_TRUE(CheckSetup(good).empty());
  struct Case {
    const char* what;
    // A plain function pointer, to which a lambda without captures converts; a change can depend
    // on nothing but the set-up it is given.
    void (*change)(DriveSetup&);
    std::vector<Expected> problems;
  };
  // The wheel limits agree across the ways of giving one: a radius of 79 mm rolls about 496 mm,
  // under the 500 mm allowed, while 80 mm gives about 503. ETRTO 20-100 has a diameter of 100 + 2
  // × 20 = 140 mm, hence the 440 mm in its message.
  const Case cases[] = {
      {"no chainrings",
       [](DriveSetup& s) { s.chainrings.clear(); },
       {{SetupPart::Chainrings, 0, "Keine Kettenblätter angegeben."}}},
      {"no sprockets",
       [](DriveSetup& s) { s.sprockets.clear(); },
       {{SetupPart::Sprockets, 0, "Keine Zapfel angegeben."}}},
      {"five chainrings",
       [](DriveSetup& s) {
         // Descending and within 1 to 999, so the count is the sole complaint.
         s.chainrings = {60, 50, 40, 30, 20};
       },
       {{SetupPart::Chainrings, 5, "5 Kettenblätter angegeben, höchstens 4 sind möglich."}}},
      {"sixteen sprockets",
       [](DriveSetup& s) {
         s.sprockets = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
       },
       {{SetupPart::Sprockets, 16, "16 Zapfel angegeben, höchstens 15 sind möglich."}}},
      {"chainrings not descending",
       [](DriveSetup& s) {
         s.chainrings = {34, 50};
       },
       {{SetupPart::Chainrings, 2,
         "Kettenblatt 2 (50 Zähne) muss weniger Zähne haben als Kettenblatt 1 (34 Zähne): die "
         "Kettenblätter stehen absteigend, das größte zuerst."}}},
      {"equal sprockets",
       [](DriveSetup& s) {
         // Equal neighbours, to show that the order is strict; the later of the pair, entry 3, is
         // the one reported.
         s.sprockets = {11, 12, 12};
       },
       {{SetupPart::Sprockets, 3,
         "Zapfel 3 (12 Zähne) muss mehr Zähne haben als Zapfel 2 (12 Zähne): die Zapfel stehen "
         "aufsteigend, der kleinste zuerst."}}},
      {"teeth out of range",
       [](DriveSetup& s) {
         // 1000 still stands above 34, and 0 below 12 in the next line, so the order holds and
         // each list yields just its range problem.
         s.chainrings = {1000, 34};
         s.sprockets = {0, 12};
       },
       {{SetupPart::Chainrings, 1, "Kettenblatt 1: 1000 Zähne; möglich sind 1 bis 999."},
        {SetupPart::Sprockets, 1, "Zapfel 1: 0 Zähne; möglich sind 1 bis 999."}}},
      {"negative teeth",
       [](DriveSetup& s) {
         // -12 is below 1 and also below the 11 before it, yet a single problem is expected: the
         // range is reported and the order is not.
         s.sprockets = {11, -12};
       },
       {{SetupPart::Sprockets, 2, "Zapfel 2: -12 Zähne; möglich sind 1 bis 999."}}},
      {"no wheel",
       [](DriveSetup& s) { s.wheel = WheelFromRadius(0); },
       {{SetupPart::Wheel, 0, "Radumfang 0 mm: er muss über 0 mm liegen."}}},
      // A wheel is held to a rider's sizes, said in what was given.
      {"radius too small",
       [](DriveSetup& s) { s.wheel = WheelFromRadius(79); },
       {{SetupPart::Wheel, 0, "Radius 79 mm: möglich sind 80 bis 636 mm."}}},
      {"circumference too large",
       [](DriveSetup& s) { s.wheel = WheelFromCircumference(150000); },
       {{SetupPart::Wheel, 0, "Radumfang 150000 mm: möglich sind 500 bis 4000 mm."}}},
      {"ETRTO size of too small a wheel",
       [](DriveSetup& s) { s.wheel = WheelFromEtrto(20, 100); },
       {{SetupPart::Wheel, 0,
         "ETRTO-Größe 20-100: Radumfang 440 mm: möglich sind 500 bis 4000 mm."}}},
      {"no such tyre",
       [](DriveSetup& s) {
         // The index counts from 0 and the message from 1: index 24 is called tyre 25, and with 24
         // tyres in the list the last valid index is 23.
         s.wheel.given = WheelGiven::Tire;
         s.wheel.tire = 24;
       },
       {{SetupPart::Wheel, 0, "Reifen 25 gibt es nicht; die Liste hat 24."}}},
      {"bad ETRTO size",
       [](DriveSetup& s) { s.wheel = WheelFromEtrto(0, 622); },
       {{SetupPart::Wheel, 0,
         "ETRTO-Größe 0-622: Reifenbreite und Felgendurchmesser liegen je bei 1 bis 999 mm."}}},
      {"cadence low",
       [](DriveSetup& s) { s.cadence = 29; },
       {{SetupPart::Cadence, 0, "Trittfrequenz 29: möglich sind 30 bis 200."}}},
      {"cadence high",
       [](DriveSetup& s) { s.cadence = 201; },
       {{SetupPart::Cadence, 0, "Trittfrequenz 201: möglich sind 30 bis 200."}}},
      {"crank short",
       [](DriveSetup& s) { s.crankLength = 99; },
       {{SetupPart::CrankLength, 0, "Kurbellänge 99 mm: möglich sind 100 bis 250 mm."}}},
      {"crank long",
       [](DriveSetup& s) { s.crankLength = 251; },
       {{SetupPart::CrankLength, 0, "Kurbellänge 251 mm: möglich sind 100 bis 250 mm."}}},
      {"limits themselves",
       [](DriveSetup& s) {
         // Four chainrings and fifteen sprockets are the largest counts allowed, and both lists
         // reach 1 and 999. Cadence sits on its lower limit and crank length on its upper one, so
         // a comparison off by one at these ends would report a problem.
         s.chainrings = {999, 998, 997, 1};
         s.sprockets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 999};
         s.cadence = 30;
         s.crankLength = 250;
       },
       {}},
  };
  for (const Case& c : cases) {
    DriveSetup setup = good;
    c.change(setup);
    ExpectProblems(CheckSetup(setup), c.problems, c.what);
  }
}

// The wording follows the unit: its part decides between "Nabe" and "Getriebe", and a stepless
// unit numbers its "Ende" where a stepped one numbers its "Gang".
TEST(CheckSetupTest, UnitsSayWhichUnitAndWhichGear) {
  struct Case {
    const char* what;
    // Names are held in Windows-1252 while the messages are UTF-8, so the byte \xfc in one of the
    // rows has to come out as "ü".
    GearUnit unit;
    SetupPart part;
    std::vector<Expected> problems;
  };
  const Case cases[] = {
      {"good", {"G", Ratios("2/5 1"), false, R(19, 10), "Quelle"}, SetupPart::Gearbox, {}},
      {"no name",
       {"", Ratios("1 2"), false, std::nullopt, ""},
       SetupPart::Hub,
       {{SetupPart::Hub, 0, "Nabe ohne Namen."}}},
      {"no ratios",
       {"X", {}, false, std::nullopt, ""},
       SetupPart::Gearbox,
       {{SetupPart::Gearbox, 0, "Getriebe „X“: keine Übersetzungen angegeben."}}},
      {"too many",
       {"X", Ratios("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19"), false, std::nullopt, ""},
       SetupPart::Hub,
       {{SetupPart::Hub, 19, "Nabe „X“: 19 Übersetzungen, höchstens 18 sind möglich."}}},
      {"zero ratio",
       {"X", Ratios("0 1"), false, std::nullopt, ""},
       SetupPart::Hub,
       {{SetupPart::Hub, 1, "Nabe „X“, Gang 1: Übersetzung 0; sie muss über 0 liegen."}}},
      {"term too large",
       {"X", {R(1), R(1000000, 3)}, false, std::nullopt, ""},
       SetupPart::Hub,
       {{SetupPart::Hub, 2,
         "Nabe „X“, Gang 2: Übersetzung 1000000/3; Zähler und Nenner dürfen höchstens 999999 "
         "sein."}}},
      {"not ascending",
       {"Nexus \xfc", Ratios("0.75 1 1"), false, std::nullopt, ""},
       SetupPart::Hub,
       {{SetupPart::Hub, 3,
         "Nabe „Nexus ü“, Gang 3: Übersetzung 1 muss größer sein als die davor (1): die "
         "Übersetzungen stehen aufsteigend, die kleinste zuerst."}}},
      {"stepless with three",
       {"E", Ratios("0.5 1 1.8"), true, std::nullopt, ""},
       SetupPart::Hub,
       {{SetupPart::Hub, 0,
         "Nabe „E“ ist stufenlos und braucht genau zwei Übersetzungen, die Enden ihres "
         "Bereichs; angegeben sind 3."}}},
      {"stepless ends reversed",
       {"E", Ratios("1.8 0.5"), true, std::nullopt, ""},
       SetupPart::Hub,
       {{SetupPart::Hub, 2,
         "Nabe „E“, Ende 2: Übersetzung 0.5 muss größer sein als die davor (1.8): die "
         "Übersetzungen stehen aufsteigend, die kleinste zuerst."}}},
      {"zero minimum",
       {"R", Ratios("1 2"), false, R(0), "Q"},
       SetupPart::Hub,
       {{SetupPart::Hub, 0,
         "Nabe „R“: die kleinste erlaubte Übersetzung von Kettenblatt zu Zapfel 0 muss über 0 "
         "liegen, Zähler und Nenner höchstens 999999."}}},
  };
  for (const Case& c : cases) {
    ExpectProblems(CheckGearUnit(c.unit, c.part), c.problems, c.what);
    // The set-up's check names the same problems in the unit's place.
    DriveSetup setup = MakeSetup({50}, {11}, WheelFromRadius(335));
    (c.part == SetupPart::Hub ? setup.hub : setup.gearbox) = c.unit;
    // 50 on 11 is about 4.55, above the 19/10 the good unit asks for, and the other parts are in
    // range, so the set-up around the unit must add nothing to the list.
    ExpectProblems(CheckSetup(setup), c.problems, c.what);
  }
}

}  // namespace
}  // namespace test
}  // namespace zapfel

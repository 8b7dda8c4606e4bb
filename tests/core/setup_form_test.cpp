// The set-up's form, as the editor holds it: every kind of set-up comes back
// from its form unchanged, units are recognised as presets only when they
// are one, and each problem lands in the field and on the text the rider
// wrote it in, in the order of the fields.
#include "core/setup_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive_presets.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"

namespace zapfel {

// Takes set-ups to the editor's form and back, then spoils single fields of a good form and
// compares where each problem is placed. FormOfSetup writes the texts and picks, ReadSetupForm
// turns them into a set-up plus a list of problems, and the first test demands that the two cancel
// out. The last test covers the lists of presets the form chooses from. This printer shows a
// problem's field, offset and length when a comparison fails; it stands in zapfel, not in the test
// namespace, because GoogleTest looks it up through the namespace of its argument.
void PrintTo(const FormProblem& problem, std::ostream* out) {
  *out << "{field " << static_cast<int>(problem.field) << ", " << problem.from << "+"
       << problem.length << ", \"" << problem.message << "\"}";
}

namespace test {
namespace {

// An unknown name marks the test as failed but does not stop it: the result is then 0, so the
// caller goes on with the first preset.
std::size_t PresetIndex(std::string_view name) {
  const auto presets = UnitPresets();
  for (std::size_t index = 0; index < presets.size(); ++index) {
    if (presets[index].name == name) return index;
  }
  ADD_FAILURE() << "no preset " << name;
  return 0;
}

GearUnit Preset(std::string_view name) { return PresetUnit(UnitPresets()[PresetIndex(name)]); }

// Cadence, crank length, hub and gearbox stay at the defaults of DriveSetup; with no unit set, the
// form's picks are None.
DriveSetup MakeSetup(std::vector<std::int32_t> chainrings, std::vector<std::int32_t> sprockets,
                     Wheel wheel) {
  DriveSetup setup;
  setup.name = "Rad";
  setup.chainrings = std::move(chainrings);
  setup.sprockets = std::move(sprockets);
  setup.wheel = wheel;
  return setup;
}

TEST(SetupFormTest, EverySetupComesBackFromItsForm) {
  using Pick = UnitForm::Pick;
  const std::vector<std::int32_t> eagle = {10, 12, 14, 16, 18, 21, 24, 28, 32, 36, 42, 52};

  DriveSetup mtb = MakeSetup({32}, eagle, WheelFromEtrto(60, 622));
  // The umlauts are single Windows-1252 bytes, so the trip through the form must keep the name
  // byte for byte.
  mtb.name = "Bergrad \xE4\xF6";  // Windows-1252 "äö"
  mtb.cadence = 80;
  mtb.crankLength = 175;

  DriveSetup rohloff = MakeSetup({40}, {16}, WheelFromCircumference(2150));
  rohloff.hub = Preset("Rohloff Speedhub 500/14");

  // A hub that is no preset (a preset's ratios under another name, with
  // its limit) keeps everything; a gearbox that is one is picked.
  DriveSetup rebuilt = MakeSetup({38}, {17}, WheelFromTire(2));
  rebuilt.hub = Preset("Rohloff Speedhub 500/14");
  // The new name alone is enough to make the pick Own. Were it still recognised by its ratios, the
  // form would name the preset and the rider's name would be lost on reading back.
  rebuilt.hub->name = "Rohloff, umgebaut";
  rebuilt.gearbox = Preset("Schlumpf Mountain Drive");

  DriveSetup stepless = MakeSetup({38}, {18}, WheelFromRadius(340));
  stepless.hub = Preset("Enviolo City");

  DriveSetup ownStepless = MakeSetup({38}, {18}, WheelFromTire(0));
  // A stepless unit holds two ratios, the ends of its range, here 0.5 and 1.9. The own gearbox
  // below has two as well but is stepped, so the flag has to survive the form, not just the list.
  ownStepless.hub = GearUnit{"Stufenlos", {{1, 2}, {19, 10}}, true, std::nullopt, ""};
  ownStepless.gearbox = GearUnit{"Zwei", {{2, 5}, {1, 1}}, false, std::nullopt, ""};

  GearDataSet road;
  road.Description = "Rennrad";
  road.WheelCircumference = 2096;
  // Derived from the circumference, about 334 mm, so the data set carries both sizes and the kind
  // passed to SetupFromDataSet decides which of them counts as given.
  road.WheelRadius = RadiusFromCircumference(2096);
  road.Cadence = 95;
  // The counts say how many entries of each list are in use; the form of this set-up must show "50
  // 34" and nothing after it.
  road.ChainringCount = 2;
  road.Chainrings = {50, 34};
  road.SprocketCount = 3;
  road.Sprockets = {11, 12, 13};
  const DriveSetup fromWindow = SetupFromDataSet(road, WheelSizeKind::Circumference);

  struct Case {
    const char* what;
    DriveSetup setup;
    Pick hub;
    Pick gearbox;
  };
  const Case cases[] = {
      {"1 x 12 on an ETRTO size", mtb, Pick::None, Pick::None},
      {"Rohloff on a circumference", rohloff, Pick::Preset, Pick::None},
      {"own hub, Schlumpf, a tyre", rebuilt, Pick::Own, Pick::Preset},
      {"stepless preset on a radius", stepless, Pick::Preset, Pick::None},
      {"own stepless hub and own gearbox", ownStepless, Pick::Own, Pick::Own},
      {"the main window's data set", fromWindow, Pick::None, Pick::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The picks are checked before reading back, since a preset wrongly held as an own unit could
    // still return an equal set-up.
    const SetupForm form = FormOfSetup(c.setup);
    EXPECT_EQ(form.hub.pick, c.hub);
    EXPECT_EQ(form.gearbox.pick, c.gearbox);
    const FormReading reading = ReadSetupForm(form);
    // The message is streamed only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reading.problems.empty()) << reading.problems.front().message;
    // Compares the set-up as a whole, name and units included; the plain == inside EXPECT_TRUE
    // asks for no printer.
    EXPECT_TRUE(reading.setup == c.setup);
  }

  // The texts a rider sees.
  const SetupForm mtbForm = FormOfSetup(mtb);
  EXPECT_EQ(mtbForm.chainrings, "32");
  // Sprockets are joined with dashes and chainrings with blanks, as the data set's "50 34" shows
  // further down.
  EXPECT_EQ(mtbForm.sprockets, "10-12-14-16-18-21-24-28-32-36-42-52");
  EXPECT_EQ(mtbForm.wheel.etrto, "60-622");
  EXPECT_EQ(mtbForm.wheel.radius, "371");  // half of 622 + 2 × 60
  const SetupForm roadForm = FormOfSetup(fromWindow);
  EXPECT_EQ(roadForm.chainrings, "50 34");
  EXPECT_EQ(roadForm.wheel.circumference, "2096");
  const SetupForm rebuiltForm = FormOfSetup(rebuilt);
  // Fractions are written out in full, with no denominator for a whole ratio such as 1. Rounded
  // decimals would read back as other fractions, and the set-up would no longer be equal.
  EXPECT_EQ(rebuiltForm.hub.ratios,
            "3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 4862/8115 15/22 "
            "24/31 155/176 1 176/155 31/24 22/15");
  EXPECT_EQ(rebuiltForm.wheel.etrto, "37-622");  // the tyre's size, should the rider switch
  // This set-up has no gearbox, yet the own unit already carries a default name, ready if the
  // rider switches to it.
  EXPECT_EQ(FormOfSetup(rohloff).gearbox.own.name, kOwnGearboxName);
}

TEST(SetupFormTest, ProblemsLandOnWhatTheRiderWrote) {
  SetupForm good = FormOfSetup(MakeSetup({50, 34}, {11, 12, 13}, WheelFromRadius(335)));
  // Makes sure that the problems found below come from the row's change.
  ASSERT_TRUE(ReadSetupForm(good).problems.empty());

  struct Case {
    const char* what;
    void (*change)(SetupForm&);
    // Offsets count from 0 in the text as typed, blanks included: in " 50  52" the checker's entry
    // 2 is the text at 5, with length 2. For one chainring too many, entry 5 of "52 48 42 36 30"
    // lies at 12. A length of 0 marks no text, as with the empty hub ratios.
    std::vector<FormProblem> problems;
  };
  const std::string badRatio =
      " ist keine Übersetzung; möglich sind ganze Zahlen, Dezimalzahlen wie 0.527 und Brüche "
      "wie 15/22, Zähler und Nenner bis 999999.";
  const Case cases[] = {
      {"an unreadable count",
       [](SetupForm& f) { f.sprockets = "11-12-1x"; },
       {{SetupField::Sprockets, 6, 2, "„1x“ ist keine Zähnezahl."}}},
      {"a dash without a count before it",
       [](SetupForm& f) { f.sprockets = "11 - -12"; },
       {{SetupField::Sprockets, 5, 1, "„-“ steht nicht zwischen zwei Zähnezahlen."}}},
      {"a dash at the end",
       [](SetupForm& f) { f.sprockets = "11-12- "; },
       {{SetupField::Sprockets, 5, 1, "„-“ steht nicht zwischen zwei Zähnezahlen."}}},
      {"the checker's entry is the typed count",
       [](SetupForm& f) { f.chainrings = " 50  52"; },
       {{SetupField::Chainrings, 5, 2,
         "Kettenblatt 2 (52 Zähne) muss weniger Zähne haben als Kettenblatt 1 (50 Zähne): die "
         "Kettenblätter stehen absteigend, das größte zuerst."}}},
      {"one too many",
       [](SetupForm& f) { f.chainrings = "52 48 42 36 30"; },
       {{SetupField::Chainrings, 12, 2, "5 Kettenblätter angegeben, höchstens 4 sind möglich."}}},
      {"an unreadable ratio",
       [](SetupForm& f) {
         // The good form has no hub, so the pick has to move to Own along with the typed ratios.
         f.hub.pick = UnitForm::Pick::Own;
         f.hub.ratios = "0.5 1x 2";
       },
       {{SetupField::HubRatios, 4, 2, "„1x“" + badRatio}}},
      {"a typed ratio out of order",
       [](SetupForm& f) {
         f.gearbox.pick = UnitForm::Pick::Own;
         // A tab separates as well as a blank does, and counts as one character: 2/5 begins at 2
         // and is 3 long. The message gives the ratio as 0.4, while the marked text stays what was
         // typed.
         f.gearbox.ratios = "1\t2/5";
       },
       {{SetupField::GearboxRatios, 2, 3,
         "Getriebe „Eigenes Getriebe“, Gang 2: Übersetzung 0.4 muss größer sein als die davor "
         "(1): die Übersetzungen stehen aufsteigend, die kleinste zuerst."}}},
      // An unreadable field says only that, not also what the checker makes
      // of the rest; the fields come in their order, whatever found them.
      {"several fields",
       [](SetupForm& f) {
         // Chainrings and empty hub ratios are found by the checker, the sprockets and the wheel
         // size while reading. The expected list mixes the two sources in field order, so
         // appending one to the other would fail.
         f.chainrings = "34 50";
         f.sprockets = "x";
         f.hub.pick = UnitForm::Pick::Own;
         f.hub.ratios = "";
         f.wheel.given = WheelGiven::Etrto;
         f.wheel.etrto = "37/622";
       },
       {{SetupField::Chainrings, 3, 2,
         "Kettenblatt 2 (50 Zähne) muss weniger Zähne haben als Kettenblatt 1 (34 Zähne): die "
         "Kettenblätter stehen absteigend, das größte zuerst."},
        {SetupField::Sprockets, 0, 1, "„x“ ist keine Zähnezahl."},
        {SetupField::HubRatios, 0, 0, "Nabe „Eigene Nabe“: keine Übersetzungen angegeben."},
        {SetupField::WheelSize, 0, 0,
         "„37/622“ ist keine ETRTO-Größe; sie wird als Reifenbreite-Felgendurchmesser in mm "
         "geschrieben, etwa 37-622."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupForm form = good;
    c.change(form);
    EXPECT_EQ(ReadSetupForm(form).problems, c.problems);
  }
}

TEST(SetupFormTest, PresetListsAndCassettes) {
  for (const SetupPart part : {SetupPart::Hub, SetupPart::Gearbox}) {
    const std::vector<std::size_t> indices = UnitPresetsFor(part);
    // An empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(indices.empty());
    for (const std::size_t index : indices) {
      const UnitKind kind = UnitPresets()[index].kind;
      // Both sides are yes-or-no values: a gearbox preset belongs in the gearbox list, and a
      // preset of another kind in the hub list.
      EXPECT_EQ(kind == UnitKind::Gearbox, part == SetupPart::Gearbox) << UnitPresets()[index].name;
    }
  }
  // The kinds keep the two lists apart; their lengths must add up to the table's, so a preset
  // offered under neither part shows here unless another is repeated.
  EXPECT_EQ(UnitPresetsFor(SetupPart::Hub).size() + UnitPresetsFor(SetupPart::Gearbox).size(),
            UnitPresets().size());

  const auto cassette = CassetteWithTeeth({11, 12, 13, 14, 15, 17, 19, 21, 24, 27, 30, 34});
  // Asserted because the next line dereferences the result.
  ASSERT_TRUE(cassette.has_value());
  EXPECT_EQ(CassettePresets()[*cassette].name, "Shimano Rennrad 11-34, 12-fach");
  // These are the first three sprockets of the cassette just found; a partial match must not
  // count.
  EXPECT_EQ(CassetteWithTeeth({11, 12, 13}), std::nullopt);
  EXPECT_EQ(CassetteWithTeeth({}), std::nullopt);
}

}  // namespace
}  // namespace test
}  // namespace zapfel

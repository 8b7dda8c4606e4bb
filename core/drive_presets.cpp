// The preset cassettes, hubs and gearboxes, one line each with its source.
//
// Short names of the sources: Allen = John S. Allen's hub-ratio workbook
// (fractions from gear-tooth counts, john-s-allen.com/gears/hubratios_files);
// GC = gear-calculator.com's data; Gebhart, Neo, shift = other calculators'
// tables. Where sources disagree the first one named was taken.
#include "core/drive_presets.h"

#include <array>
#include <optional>

namespace zapfel {

namespace {

// Two constant tables hold the ready-made cassettes and gear units as texts, and nothing is parsed
// until a caller asks for an entry. CassettePresets and UnitPresets hand out views of the raw
// rows, while PresetTeeth and PresetUnit turn one row into numbers through the set-up's own
// readers. UnitPresetNamed searches the unit table by name and passes the hit to PresetUnit. The
// code keeps no changing state, so calls may come in any order. A unit leaves here as an ordinary
// GearUnit, which the gear calculation and the hub's limit check then read without knowing that it
// was a preset.
constexpr UnitKind kHub = UnitKind::Hub;
// A row of this kind lists just two ratios, the lower end first, because the gear calculation
// takes the first as the low end and the last as the high end. "0.50 1.90" therefore becomes one
// gear running from 0.50 to 1.90, not two gears.
constexpr UnitKind kStepless = UnitKind::SteplessHub;
// PresetUnit converts a gearbox exactly as it does a stepped hub and leaves this difference
// behind, so a caller has to look at the row's kind to know whether the unit belongs in a set-up's
// gearbox or in its hub.
constexpr UnitKind kGearbox = UnitKind::Gearbox;

// clang-format off
constexpr CassettePreset kCassettes[] = {
    // name                                teeth                                    source
    {"SRAM Eagle 10-50, 12-fach",          "10-12-14-16-18-21-24-28-32-36-42-50",    "GC, shift, Gebhart"},
    {"SRAM Eagle 10-52, 12-fach",          "10-12-14-16-18-21-24-28-32-36-42-52",    "GC; bikerumor 2020"},
    {"SRAM Eagle Transmission 10-52, 12-fach", "10-12-14-16-18-21-24-28-32-38-44-52", "GC"},
    {"SRAM NX Eagle 11-50, 12-fach",       "11-13-15-17-19-22-25-28-32-36-42-50",    "GC, shift"},
    {"SRAM XPLR 10-44, 12-fach",           "10-11-13-15-17-19-21-24-28-32-38-44",    "GC"},
    {"SRAM XPLR 11-44, 12-fach",           "11-12-13-15-17-19-21-24-28-32-38-44",    "GC"},
    {"SRAM XPLR AXS 10-46, 13-fach",       "10-11-12-13-15-17-19-21-24-28-32-38-46", "GC"},
    {"SRAM Rennrad 10-28, 12-fach",        "10-11-12-13-14-15-16-17-19-21-24-28",    "GC, shift"},
    {"SRAM Rennrad 10-30, 12-fach",        "10-11-12-13-14-15-17-19-21-24-27-30",    "GC"},
    {"SRAM Rennrad 10-33, 12-fach",        "10-11-12-13-14-15-17-19-21-24-28-33",    "GC, shift"},
    {"SRAM Rennrad 10-36, 12-fach",        "10-11-12-13-15-17-19-21-24-28-32-36",    "GC"},
    {"SRAM 10-42, 11-fach",                "10-12-14-16-18-21-24-28-32-36-42",       "GC, shift, Gebhart"},
    {"SRAM 11-42, 11-fach",                "11-13-15-17-19-22-25-28-32-36-42",       "shift, Gebhart"},
    {"Shimano 10-51, 12-fach",             "10-12-14-16-18-21-24-28-33-39-45-51",    "GC, shift"},
    {"Shimano 10-45, 12-fach",             "10-12-14-16-18-21-24-28-32-36-40-45",    "GC, shift"},
    {"Shimano XTR 9-45, 12-fach",          "9-11-13-15-17-19-21-24-28-33-39-45",     "GC"},
    {"Shimano Rennrad 11-34, 12-fach",     "11-12-13-14-15-17-19-21-24-27-30-34",    "GC"},
    {"Shimano Rennrad 11-36, 12-fach",     "11-12-13-14-15-17-19-21-24-28-32-36",    "GC"},
    {"Shimano Rennrad 11-34, 11-fach",     "11-13-15-17-19-21-23-25-27-30-34",       "GC, shift, Gebhart"},
    {"Shimano 11-32, 11-fach",             "11-12-13-14-16-18-20-22-25-28-32",       "GC, shift, Gebhart"},
    {"Shimano 11-42, 11-fach",             "11-13-15-17-19-21-24-28-32-37-42",       "GC, shift, Gebhart"},
    {"Shimano 11-46, 11-fach",             "11-13-15-17-19-21-24-28-32-37-46",       "GC, shift, Gebhart"},
    {"Shimano Deore 11-51, 11-fach",       "11-13-15-18-21-24-28-33-39-45-51",       "GC"},
    {"Campagnolo 11-34, 12-fach",          "11-12-13-14-15-16-17-19-22-25-29-34",    "GC, shift"},
    {"Campagnolo 11-32, 11-fach",          "11-12-13-14-15-17-19-22-25-28-32",       "GC, Gebhart; shift 18 statt 19"},
    {"Campagnolo 12-32, 11-fach",          "12-13-14-15-16-17-19-22-25-28-32",       "GC; shift 27 statt 28"},
    {"Campagnolo Ekar 9-36, 13-fach",      "9-10-11-12-13-14-16-18-20-23-27-31-36",  "GC; bdc-mag nennt 9-35"},
    {"Campagnolo Ekar 9-42, 13-fach",      "9-10-11-12-13-14-16-18-21-25-30-36-42",  "GC; road.cc"},
    {"Campagnolo Ekar 10-44, 13-fach",     "10-11-12-13-14-15-17-20-23-27-32-38-44", "GC (2024 berichtigt)"},
    {"Campagnolo Super Record 10-29, 13-fach", "10-11-12-13-14-15-16-17-18-20-23-26-29", "GC"},
    {"Campagnolo Super Record 10-33, 13-fach", "10-11-12-13-14-15-16-18-20-23-26-29-33", "GC"},
    {"Campagnolo Super Record 11-32, 13-fach", "11-12-13-14-15-16-17-18-20-23-26-29-32", "GC"},
    {"Campagnolo Super Record 11-36, 13-fach", "11-12-13-14-15-16-18-20-23-26-29-32-36", "GC"},
    {"Rotor 10-36, 13-fach",               "10-11-12-13-14-15-17-19-21-24-27-31-36", "shift"},
    {"Rotor 10-39, 13-fach",               "10-11-12-13-14-15-17-19-21-24-28-33-39", "shift"},
    {"Rotor 10-46, 13-fach",               "10-11-12-13-15-17-19-22-25-29-34-39-46", "shift"},
    {"Rotor 10-52, 13-fach",               "10-11-12-13-15-17-19-22-26-31-37-44-52", "shift"},
    {"e*thirteen 9-46, 12-fach",           "9-10-12-14-16-18-21-24-28-33-39-46",     "GC, shift"},
    {"e*thirteen 9-50, 12-fach",           "9-11-13-15-17-20-23-27-31-36-42-50",     "GC, shift"},
    {"Sunrace 11-46, 11-fach",             "11-13-15-18-21-24-28-32-36-40-46",       "GC, shift; Gebhart 36-42-46"},
};

// Rows are filled by position, and apart from the kind each field is a text, so two swapped texts
// still compile. An empty text keeps the place of a value that is not given. The range is stored,
// not computed: 22/15 divided by 3315/11902 is 5.26584, hence "526.58", but a published figure can
// differ slightly from its ratios, as with the Pinion 1.12, where 3.297 / 0.549 gives 600.5 %
// beside the stated "600". The same hub may need two rows when its least drive ratio depends on
// the use, as the first two show.
constexpr UnitPreset kUnits[] = {
    // name, kind, ratios lowest first, range in % (Allen's from the fractions,
    // else the published one), least chainring/sprocket, its source, source of the ratios
    {"Rohloff Speedhub 500/14", kHub, "3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 4862/8115 15/22 24/31 155/176 1 176/155 31/24 22/15", "526.58", "1.9", "Rohloff-Handbuch, Fahrer bis 100 kg", "Allen; Rohloff: Gang 7 0.600, Spanne 526 %"},
    {"Rohloff Speedhub 500/14, Tandem/Lastenrad", kHub, "3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 4862/8115 15/22 24/31 155/176 1 176/155 31/24 22/15", "526.58", "2.5", "Rohloff-Handbuch, Tandem, Lastenrad, Liegerad, Fahrer ab 100 kg", "Allen; Rohloff: Gang 7 0.600, Spanne 526 %"},
    {"SRAM i-Motion 9",             kHub, "161/297 4376/7049 8/11 99/116 1 116/99 11/8 7049/4376 297/161", "340.30", "1.73", "GC", "Allen; GC, Gebhart: Gang 9 1.844"},
    {"SRAM G8",                     kHub, "14/23 49/69 224/279 28/31 98/93 112/93 42/31 49/31", "259.68", "1.9", "GC", "Allen; GC, Gebhart, Neo"},
    {"SRAM G9",                     kHub, "112/207 14/23 49/69 224/279 28/31 98/93 112/93 42/31 49/31", "292.14", "", "", "Allen"},
    {"SRAM S7 / Sachs Super 7",     kHub, "252/439 21/31 72/89 1 89/72 31/21 439/252", "303.48", "1.83", "GC", "Allen; GC Super 7: Werte der Torpedo H 7203"},
    {"Sachs Torpedo H 7203",        kHub, "273/460 21/31 75/92 1 92/75 31/21 460/273", "283.92", "", "", "Allen"},
    {"SRAM P5",                     kHub, "19/30 57/73 1 73/57 30/19", "249.31", "1.8", "GC", "Allen; GC, Gebhart"},
    {"Sachs Pentasport / SRAM P5 Cargo", kHub, "2/3 7/9 1 9/7 3/2", "225", "", "", "Allen; GC, Gebhart"},
    {"Sachs/SRAM 3-Gang (Torpedo, T3, DualDrive)", kHub, "47/64 1 64/47", "185.42", "", "", "Allen; GC, Gebhart; shift 0.733/1.364"},
    {"Sachs 3-Gang 53, 55",         kHub, "3/4 1 4/3", "177.78", "", "", "Allen"},
    {"Sachs Automatic / Duomatic",  kHub, "1 64/47", "136.17", "", "", "Allen"},
    {"Sachs Elan / SRAM E12",       kHub, "0.698 0.852 1.000 1.179 1.333 1.481 1.614 1.768 1.917 2.061 2.215 2.363", "338.5", "", "", "Allen (Dezimalzahlen)"},
    {"Shimano Alfine 11",           kHub, "0.527 0.681 0.770 0.878 0.995 1.134 1.292 1.462 1.667 1.888 2.153", "409", "1.8", "GC; ein Forum zitiert Shimano mit 1.9", "GC, Gebhart, Neo; Spanne auch 408"},
    {"Shimano Alfine 8 / Nexus 8",  kHub, "0.527 0.644 0.748 0.851 1.000 1.223 1.419 1.615", "307", "2", "GC", "GC, Gebhart, Neo"},
    {"Shimano Nexus 7",             kHub, "0.632 0.741 0.843 0.989 1.145 1.335 1.545", "244", "2", "GC", "GC, Gebhart, Neo"},
    {"Shimano Nexus 5",             kHub, "0.750 1.001 1.159 1.335 1.545", "206", "2", "GC", "GC, Gebhart"},
    {"Shimano Inter-5E",            kHub, "1.000 1.277 1.622 2.070 2.630", "263", "", "", "GC"},
    {"Shimano Nexus 4",             kHub, "1.000 1.244 1.500 1.843", "184", "", "", "Gebhart, shift"},
    {"Shimano Nexus 3",             kHub, "0.733 1.000 1.364", "186", "2", "GC", "Allen (Dezimalzahlen), GC, Gebhart; shift 1.360, Neo 0.75/1.37"},
    {"Shimano 3-Gang (alt)",        kHub, "0.750 1.000 1.333", "178", "", "", "Allen (Dezimalzahlen), Gebhart"},
    {"Sturmey-Archer AW / S-RF3",   kHub, "3/4 1 4/3", "178", "", "", "Gebhart, GC"},
    {"Sturmey-Archer S3X",          kHub, "0.625 0.750 1.000", "160", "", "", "Gebhart, shift"},
    {"Sturmey-Archer S-RF5(W) / X-RF5(W)", kHub, "0.625 0.750 1.000 1.333 1.600", "256", "", "", "Gebhart, GC, shift"},
    {"Sturmey-Archer S5 / S-RF5 (alt)", kHub, "0.6667 0.789 1.000 1.267 1.500", "225", "", "", "Gebhart; GC 1.266"},
    {"Sturmey-Archer X-RF8(W)",     kHub, "1.000 1.303 1.481 1.677 1.931 2.186 2.485 3.239", "324", "", "", "Allen bei Sheldon Brown (Dezimalzahlen), Gebhart; GC gerundet"},
    {"Sturmey-Archer X-RF8 (2004-08)", kHub, "1.000 1.281 1.450 1.644 1.858 2.106 2.384 3.054", "305", "", "", "Allen bei Sheldon Brown (Dezimalzahlen), Gebhart"},
    {"Sturmey-Archer S2",           kHub, "1.000 1.380", "138", "", "", "Gebhart, GC"},
    {"Brompton BWR 3-Gang",         kHub, "0.638 1.000 1.567", "246", "", "", "GC; Gebhart 1.568"},
    {"Brompton BSR 3-Gang",         kHub, "0.750 1.000 1.333", "178", "", "", "GC"},
    {"Classified Powershift",       kHub, "0.686 1.000", "", "", "", "GC"},
    {"Kindernay XIV",               kHub, "0.272 0.309 0.353 0.402 0.458 0.521 0.594 0.676 0.770 0.878 1.000 1.138 1.297 1.477", "543", "1.9", "Kindernay-Handbuch XIV", "GC; Kindernay 543 %"},
    {"Kindernay VII",               kHub, "0.48 0.62 0.78 1.00 1.27 1.62 2.07", "431", "", "", "GC; pinkbike 428 %"},
    {"Enviolo City",                kStepless, "0.55 1.70", "309", "1.8", "GC (bis 2022: 2.0)", "GC"},
    {"Enviolo Trekking / Heavy Duty", kStepless, "0.50 1.90", "380", "1.8", "GC (bis 2022: 2.0)", "GC"},
    {"NuVinci N380",                kStepless, "0.50 1.90", "380", "1.8", "GC (bis 2022: 2.0)", "GC, Gebhart"},
    {"NuVinci N360",                kStepless, "0.50 1.80", "360", "1.8", "GC (bis 2022: 2.0)", "GC, Gebhart"},
    {"NuVinci N330",                kStepless, "0.50 1.65", "330", "1.8", "GC (bis 2022: 2.0)", "GC"},
    {"Pinion P1.18",                kGearbox, "0.549 0.612 0.683 0.755 0.843 0.944 1.056 1.177 1.313 1.452 1.621 1.815 2.030 2.262 2.524 2.792 3.117 3.490", "636", "", "", "GC; Gebhart bis 0.002 anders"},
    {"Pinion 1.12",                 kGearbox, "0.549 0.642 0.755 0.891 1.056 1.235 1.452 1.714 2.030 2.376 2.792 3.297", "600", "", "", "GC; bikemag 600 %; Gebhart bis 0.002 anders"},
    {"Pinion 1.9 XR",               kGearbox, "0.549 0.682 0.843 1.056 1.313 1.621 2.030 2.524 3.117", "568", "", "", "GC; Gebhart bis 0.002 anders"},
    {"Pinion 1.9 CR",               kGearbox, "0.768 0.898 1.056 1.242 1.453 1.708 2.030 2.376 2.792", "364", "", "", "GC; Gebhart bis 0.002 anders"},
    {"Pinion C1.6",                 kGearbox, "1.056 1.313 1.621 2.030 2.524 3.117", "295", "", "", "GC"},
    {"Effigear Original",           kGearbox, "0.94 1.18 1.41 1.68 2.01 2.41 2.90 3.52 4.58", "487", "", "", "GC"},
    {"Effigear Mimic",              kGearbox, "0.85 1.09 1.35 1.65 1.96 2.34 2.82 3.42 4.00", "471", "", "", "GC"},
    {"3x3 NINE",                    kGearbox, "0.5268 0.6539 0.8105 1.000 1.2413 1.5385 1.8982 2.3562 2.9204", "554", "", "", "GC (seit 2023 4 Stellen, vorher 3)"},
    {"Schlumpf Mountain Drive",     kGearbox, "2/5 1", "250", "", "", "Wikipedia, velovision, Gebhart (2.5:1)"},
    {"Schlumpf Speed Drive",        kGearbox, "1 1.65", "165", "", "", "Wikipedia, Gebhart; velovision 2002 1.6"},
    {"Schlumpf High Speed Drive",   kGearbox, "1 2.5", "250", "", "", "Wikipedia, velovision, Gebhart"},
};
// clang-format on

}  // namespace

// The span refers to the constant array itself and its texts are literals, so both stay valid for
// the whole run and nothing is copied. Its order is the order of the rows above.
std::span<const CassettePreset> CassettePresets() { return kCassettes; }

// As with the cassettes, this is a view of static data. A caller may keep a pointer or reference
// to a row, and UnitPresetNamed depends on the row order when it looks for the first match.
std::span<const UnitPreset> UnitPresets() { return kUnits; }

// Each call parses the text again and returns a list the caller owns. The order of the text is
// kept, so a cassette's smallest sprocket comes first and gets number 1 when the set-up's gears
// are counted.
std::vector<std::int32_t> PresetTeeth(const CassettePreset& preset) {
  // A text the reader refuses ends as an empty list instead of an error. In a set-up, an empty
  // sprocket list yields no gears at all, so a mistyped row would show up as missing gears and not
  // as a message; hence the need for a test that reads the whole table.
  return ParseTeethList(preset.teeth).value_or(std::vector<std::int32_t>{});
}

// The result is a freshly built unit, independent of the table, so the caller may change it
// without touching the preset. Renaming a row makes lookups by its old name return nothing, which
// matters wherever a name has been kept outside the table.
std::optional<GearUnit> UnitPresetNamed(std::string_view name) {
  // A plain scan from the top is enough for a table this short. The first match ends it, so a
  // second row with the same name could not be reached from here; names must stay distinct.
  for (const UnitPreset& preset : UnitPresets()) {
    // The comparison is exact in case, blanks and punctuation: "Pinion P1.18" is found, "Pinion
    // 1.18" is not.
    if (preset.name == name) return PresetUnit(preset);
  }
  // An empty optional means that the name is unknown. It differs from a found unit whose ratios
  // could not be read, which comes back as a unit with an empty ratio list.
  return std::nullopt;
}

// The unit is built field by field from one row. The row's range and the source of its ratios are
// not carried over; code that wants to show them must read them from the preset.
GearUnit PresetUnit(const UnitPreset& preset) {
  GearUnit unit;
  // The name is copied into a string of the unit's own, since a set-up's unit may also carry a
  // name that is in no table.
  unit.name = std::string(preset.name);
  // The order of the text decides the gear numbers, because the gear calculation counts the ratios
  // from 1: in the first Rohloff row the ratio 1 stands eleventh and so is gear 11. Fractions stay
  // exact here, and rounding starts only when a quantity is computed. An unreadable text gives no
  // ratios, and the unit then acts as a single gear of ratio 1.
  unit.ratios = ParseRatioList(preset.ratios).value_or(std::vector<ExactRatio>{});
  // This flag decides whether the ratios are separate gears or the two ends of one range, so it
  // must agree with how the row's ratios are written.
  unit.stepless = preset.kind == UnitKind::SteplessHub;
  // Without a minimum the unit keeps its limit unset, and HubLimitWarning then stays silent for
  // it. The source is set only together with the limit it explains.
  if (!preset.minimum.empty()) {
    // The limit is for chainring / sprocket, times the gearbox ratio if there is one, before the
    // hub's own ratio. A 38-tooth ring on a 16-tooth sprocket gives 2.375: enough for the Rohloff
    // row with "1.9", too low for the tandem row with "2.5".
    unit.minimumDriveRatio = ParseRatio(preset.minimum);
    // HubLimitWarning puts this text in brackets after the limit and converts it from Windows-1252
    // on the way, so a source added to the table has to stay ASCII or be written in that code
    // page.
    unit.minimumSource = std::string(preset.minimumSource);
  }
  return unit;
}

}  // namespace zapfel

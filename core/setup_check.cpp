/*
 * Checks a drive set-up and returns what is wrong as a list of problems with German texts, going
 * on to the next part after a bad one. CheckSetup visits the parts in a fixed order and appends to
 * one vector; teeth and wheel go through local helpers, the hub and the gearbox through
 * CheckGearUnit, which can also be called alone. The set-up is only read, and nothing is kept
 * between calls.
 */
#include "core/setup_check.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/drive_setup.h"
#include "core/gear_rules.h"
#include "core/german_text.h"

namespace zapfel {

namespace {

// The teeth of one list: the count, each entry's range, the order.
void CheckTeeth(const std::vector<std::int32_t>& teeth, bool descending,
                std::vector<SetupProblem>& problems) {
  // The direction alone tells the two lists apart: descending means chainrings, ascending
  // sprockets. Part, wording and limit all follow from it.
  const SetupPart part = descending ? SetupPart::Chainrings : SetupPart::Sprockets;
  const std::string one = descending ? "Kettenblatt" : "Zapfel";
  const std::string many = descending ? "Kettenblätter" : "Zapfel";
  const int most = descending ? kMaxSetupChainrings : kMaxSetupSprockets;
  if (teeth.empty()) {
    problems.push_back({part, 0, "Keine " + many + " angegeben."});
    return;
  }
  if (static_cast<int>(teeth.size()) > most) {
    // The entry named is the first one too many: with a limit of 4, six chainrings are reported at
    // entry 5. The loop below still checks the surplus entries as well.
    problems.push_back({part, most + 1,
                        std::to_string(teeth.size()) + " " + many + " angegeben, höchstens " +
                            std::to_string(most) + " sind möglich."});
  }
  for (std::size_t k = 0; k < teeth.size(); ++k) {
    const int entry = static_cast<int>(k) + 1;
    const std::string where = one + " " + std::to_string(entry);
    // The bound itself is excluded, which is why the text names kTeethBound - 1 as the largest
    // count.
    if (teeth[k] <= 0 || teeth[k] >= kTeethBound) {
      problems.push_back({part, entry,
                          where + ": " + std::to_string(teeth[k]) + " Zähne; möglich sind 1 bis " +
                              std::to_string(kTeethBound - 1) + "."});
      continue;
    }
    // Order is judged only between two counts that are both in range, so one bad count gives one
    // message. For chainrings 50 0 34, entry 2 is reported for its range and entry 3 is not
    // compared.
    if (k == 0 || teeth[k - 1] <= 0 || teeth[k - 1] >= kTeethBound) continue;
    // Strict both ways, so equal neighbours are a problem too. Each entry is compared with its
    // direct neighbour, not with the largest so far: sprockets 11 15 13 14 report entry 3 only,
    // because 14 is above 13.
    const bool inOrder = descending ? teeth[k] < teeth[k - 1] : teeth[k] > teeth[k - 1];
    if (!inOrder) {
      problems.push_back({part, entry,
                          where + " (" + std::to_string(teeth[k]) + " Zähne) muss " +
                              (descending ? "weniger" : "mehr") + " Zähne haben als " + one + " " +
                              std::to_string(entry - 1) + " (" + std::to_string(teeth[k - 1]) +
                              " Zähne): die " + many +
                              (descending ? " stehen absteigend, das größte zuerst."
                                          : " stehen aufsteigend, der kleinste zuerst.")});
    }
  }
}

// What is wrong with the wheel: a tyre not in the list, an ETRTO size out of
// its terms' range, no circumference (0 or less), or a size out of the range
// a rider's wheel has, said in what the rider gave.
std::optional<std::string> WheelProblem(const Wheel& wheel) {
  const auto range = [](std::int32_t least, std::int32_t most) {
    return "möglich sind " + std::to_string(least) + " bis " + std::to_string(most) + " mm.";
  };
  // The index counts from 0 and the text from 1, so index -1 reads as tyre 0.
  if (wheel.given == WheelGiven::Tire && (wheel.tire < 0 || wheel.tire >= kTireCount)) {
    return "Reifen " + std::to_string(wheel.tire + 1) + " gibt es nicht; die Liste hat " +
           std::to_string(kTireCount) + ".";
  }
  const bool etrto = wheel.given == WheelGiven::Etrto;
  // The two terms are judged before the circumference, so that a wrong width or rim diameter is
  // named itself and not through the wheel size.
  if (etrto && (wheel.etrtoWidth < kMinEtrtoSize || wheel.etrtoWidth > kMaxEtrtoSize ||
                wheel.etrtoBead < kMinEtrtoSize || wheel.etrtoBead > kMaxEtrtoSize)) {
    return "ETRTO-Größe " + FormatEtrto(wheel.etrtoWidth, wheel.etrtoBead) +
           ": Reifenbreite und Felgendurchmesser liegen je bei " + std::to_string(kMinEtrtoSize) +
           " bis " + std::to_string(kMaxEtrtoSize) + " mm.";
  }
  if (wheel.circumference <= 0) {
    return "Radumfang " + std::to_string(wheel.circumference) + " mm: er muss über 0 mm liegen.";
  }
  // A wheel given by its radius is held to the radius range alone; its circumference only has to
  // pass the check above 0 that comes before.
  if (wheel.given == WheelGiven::Radius) {
    if (wheel.radius >= kMinWheelRadius && wheel.radius <= kMaxWheelRadius) return std::nullopt;
    return "Radius " + std::to_string(wheel.radius) +
           " mm: " + range(kMinWheelRadius, kMaxWheelRadius);
  }
  if (wheel.circumference >= kMinWheelCircumference &&
      wheel.circumference <= kMaxWheelCircumference) {
    return std::nullopt;
  }
  const std::string size = "Radumfang " + std::to_string(wheel.circumference) + " mm";
  // For an ETRTO wheel the text leads with the two terms, because those are what the rider can
  // change. A tyre of the list or a typed circumference is reported by the circumference alone.
  return (etrto ? "ETRTO-Größe " + FormatEtrto(wheel.etrtoWidth, wheel.etrtoBead) + ": " + size
                : size) +
         ": " + range(kMinWheelCircumference, kMaxWheelCircumference);
}

}  // namespace

std::string UnitWord(SetupPart part) {
  return std::string(part == SetupPart::Hub ? kHubWord : kGearboxWord);
}

// Problems come in the order name, number of ratios, each ratio, least drive ratio. No check ends
// the function early, but a single ratio gets at most one message, because the first one found
// moves the loop on.
std::vector<SetupProblem> CheckGearUnit(const GearUnit& unit, SetupPart part) {
  std::vector<SetupProblem> problems;
  const std::string kind = UnitWord(part);
  if (unit.name.empty()) {
    problems.push_back({part, 0, kind + " ohne Namen."});
  }
  // The start of the later messages; a unit without a name is called by its kind alone.
  const std::string what = kind + (unit.name.empty() ? "" : " " + Quoted(unit.name));
  const int count = static_cast<int>(unit.ratios.size());
  if (count == 0) {
    problems.push_back({part, 0, what + ": keine Übersetzungen angegeben."});
  } else if (unit.stepless && count != 2) {
    // Tested before the upper limit, so a stepless unit with far too many ratios gets this one
    // message and not both. Its ratios are still checked one by one below.
    problems.push_back({part, 0,
                        what +
                            " ist stufenlos und braucht genau zwei Übersetzungen, die Enden "
                            "ihres Bereichs; angegeben sind " +
                            std::to_string(count) + "."});
  } else if (count > kMaxUnitRatios) {
    problems.push_back({part, kMaxUnitRatios + 1,
                        what + ": " + std::to_string(count) + " Übersetzungen, höchstens " +
                            std::to_string(kMaxUnitRatios) + " sind möglich."});
  }
  // Applied to a ratio and to the one before it, so that Below is only given ratios whose terms
  // have passed these limits.
  const auto valid = [](const ExactRatio& r) {
    return r.numerator > 0 && r.numerator <= kMaxRatioTerm && r.denominator <= kMaxRatioTerm;
  };
  for (int k = 0; k < count; ++k) {
    const ExactRatio& ratio = unit.ratios[static_cast<std::size_t>(k)];
    const std::string where = what + ", " + (unit.stepless ? "Ende " : "Gang ") +
                              std::to_string(k + 1) + ": Übersetzung " + FormatRatio(ratio);
    // The check below would reject this ratio as well; testing it first gives it the text that
    // fits.
    if (ratio.numerator <= 0) {
      problems.push_back({part, k + 1, where + "; sie muss über 0 liegen."});
      continue;
    }
    if (!valid(ratio)) {
      problems.push_back({part, k + 1,
                          where + "; Zähler und Nenner dürfen höchstens " +
                              std::to_string(kMaxRatioTerm) + " sein."});
      continue;
    }
    // As with the teeth, nothing is compared with a faulty predecessor. For 0, 1/2, 1/3 the first
    // ratio is reported for its value, the second is not compared, and the third is reported
    // because 1/2 is not below 1/3.
    if (k == 0 || !valid(unit.ratios[static_cast<std::size_t>(k - 1)])) continue;
    const ExactRatio& before = unit.ratios[static_cast<std::size_t>(k - 1)];
    if (!Below(before, ratio)) {
      problems.push_back({part, k + 1,
                          where + " muss größer sein als die davor (" + FormatRatio(before) +
                              "): die Übersetzungen stehen aufsteigend, die kleinste zuerst."});
    }
  }
  // A unit may do without this ratio. The problem gets entry 0, since the ratio is not one of the
  // counted list.
  if (unit.minimumDriveRatio &&
      !(unit.minimumDriveRatio->numerator > 0 && valid(*unit.minimumDriveRatio))) {
    problems.push_back({part, 0,
                        what + ": die kleinste erlaubte Übersetzung von Kettenblatt zu Zapfel " +
                            FormatRatio(*unit.minimumDriveRatio) +
                            " muss über 0 liegen, Zähler und Nenner höchstens " +
                            std::to_string(kMaxRatioTerm) + "."});
  }
  return problems;
}

std::vector<SetupProblem> CheckSetup(const DriveSetup& setup) {
  std::vector<SetupProblem> problems;
  CheckTeeth(setup.chainrings, true, problems);
  CheckTeeth(setup.sprockets, false, problems);
  // The pairs hold pointers, so neither unit is copied, and their order puts the hub's problems
  // before the gearbox's.
  for (const auto& [unit, part] :
       {std::pair{&setup.hub, SetupPart::Hub}, std::pair{&setup.gearbox, SetupPart::Gearbox}}) {
    // A set-up without a hub or a gearbox is in order.
    if (!unit->has_value()) continue;
    std::vector<SetupProblem> found = CheckGearUnit(**unit, part);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  // The wheel gives one problem at most, since WheelProblem returns at the first thing it finds.
  if (std::optional<std::string> wheel = WheelProblem(setup.wheel)) {
    problems.push_back({SetupPart::Wheel, 0, std::move(*wheel)});
  }
  // Both ends of the range are allowed, here and for the crank length.
  if (setup.cadence < kMinCadence || setup.cadence > kMaxCadence) {
    problems.push_back({SetupPart::Cadence, 0,
                        "Trittfrequenz " + std::to_string(setup.cadence) + ": möglich sind " +
                            std::to_string(kMinCadence) + " bis " + std::to_string(kMaxCadence) +
                            "."});
  }
  if (setup.crankLength < kMinCrankLength || setup.crankLength > kMaxCrankLength) {
    problems.push_back({SetupPart::CrankLength, 0,
                        "Kurbellänge " + std::to_string(setup.crankLength) + " mm: möglich sind " +
                            std::to_string(kMinCrankLength) + " bis " +
                            std::to_string(kMaxCrankLength) + " mm."});
  }
  return problems;
}

}  // namespace zapfel

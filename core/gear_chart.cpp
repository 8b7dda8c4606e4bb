// The gear overview's model: values and digits from the set-up model, rows
// and labels from its chainrings and units, steps and summary in the extended
// arithmetic, positions and ticks on a log axis.
#include "core/gear_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"

namespace zapfel {

namespace {

constexpr const char* kNonPositiveChainrings = "Kettenblätter mit 0 oder weniger Zähnen";
constexpr const char* kNonPositiveSprockets = "Zapfel mit 0 oder weniger Zähnen";

// The room the axis leaves beyond the lowest and highest value (a factor),
// and the least ratio of its ends, so that a single value still gets an axis.
constexpr double kAxisRoom = 1.08;
constexpr double kLeastAxisRatio = 1.5;

// The tick choice stops at the first candidate with at least this many ticks
// inside the axis.
constexpr int kLeastTicks = 4;
constexpr int kMostTicks = 10;

std::string TeethPair(std::int32_t chainring, std::int32_t sprocket) {
  return FormatWhole(chainring) + " × " + FormatWhole(sprocket);
}

// A gear's value with its lever positions: "4.33 (52 × 12)".
std::string ValueWithGear(const std::string& value, const std::string& gear) {
  return value + " (" + gear + ")";
}

// The step from gear value a up to gear value b (a <= b), as the window's
// steps are formed.
Real48 StepBetween(const Real48& a, const Real48& b) { return PercentStep(b.Value(), a.Value()); }

std::string OneDecimal(const Real48& value) { return FormatFixed(value.Value(), 0, 1); }

// The crossing rule of ChartGear::crossed, in whole numbers.
bool Crossed(int i, int n, int j, int m) {
  const std::int64_t sideways = std::int64_t{i - 1} * (m - 1) - std::int64_t{j - 1} * (n - 1);
  return std::abs(sideways) * 3 > std::int64_t{2} * (n - 1) * (m - 1);
}

// The range from `low` up to `high` in percent with the digits of the main
// window's total range.
std::string RangeDigits(const ExactRatio& high, const ExactRatio& low) {
  return TotalRangeDigits(RangeOf(high, low));
}

// ---------------------------------------------------------------------------
// What a set-up lacks for the chart.

// The data set with its counts limited to what its arrays hold.
GearDataSet WithCountsInRange(GearDataSet data) {
  data.ChainringCount = std::clamp<std::int32_t>(data.ChainringCount, 0, kMaxChainrings);
  data.SprocketCount = std::clamp<std::int32_t>(data.SprocketCount, 0, kMaxSprockets);
  return data;
}

// Why a gear of these lists has no logarithm, or "" when all have one.
std::string NonPositiveTeeth(const std::vector<std::int32_t>& chainrings,
                             const std::vector<std::int32_t>& sprockets) {
  const auto nonPositive = [](std::int32_t teeth) { return teeth <= 0; };
  if (std::any_of(chainrings.begin(), chainrings.end(), nonPositive)) {
    return kNonPositiveChainrings;
  }
  if (std::any_of(sprockets.begin(), sprockets.end(), nonPositive)) return kNonPositiveSprockets;
  return {};
}

// What the quantity needs of a main window's set-up beyond what MainWindowInput
// found missing for the window's display mode: the wheel and the cadence as
// the window's table needs them for the quantity (gear inches and gain ratio
// as development), in its words; a diameter for gear inches and gain ratio, a
// crank for gain ratio; and teeth above 0, which have a logarithm.
std::string MissingForQuantity(const DriveSetup& setup, Quantity quantity) {
  std::string text = NonPositiveTeeth(setup.chainrings, setup.sprockets);
  if (!text.empty()) return text;
  const DisplayMode mode = QuantityInfo(quantity).displayMode;
  text = MissingFor(mode == DisplayMode::None ? DisplayMode::Development : mode, setup.chainrings,
                    setup.sprockets, setup.wheel.circumference, setup.cadence);
  const auto add = [&text](const char* what) {
    text += (text.empty() ? "" : ", ") + std::string(what);
  };
  const bool inchesOrGain = quantity == Quantity::GearInches || quantity == Quantity::GainRatio;
  if (text.empty() && inchesOrGain && WheelDiameter(setup.wheel).numerator <= 0) {
    add("kein Raddurchmesser über 0 mm");
  }
  if (quantity == Quantity::GainRatio && setup.crankLength <= 0) add("keine Kurbellänge über 0 mm");
  return text;
}

// Whether the quantity needs that part of a set-up: a ratio needs no wheel,
// only a speed a cadence, only a gain ratio a crank.
bool QuantityNeeds(Quantity quantity, SetupPart part) {
  switch (part) {
    case SetupPart::Wheel:
      return quantity != Quantity::Ratio;
    case SetupPart::Cadence:
      return quantity == Quantity::Speed;
    case SetupPart::CrankLength:
      return quantity == Quantity::GainRatio;
    case SetupPart::Chainrings:
    case SetupPart::Sprockets:
    case SetupPart::Hub:
    case SetupPart::Gearbox:
      break;
  }
  return true;
}

// Why the input cannot be charted in the quantity, or "" when it can: the
// first problem CheckSetup finds in what the quantity needs.
std::string Missing(const ChartInput& input, Quantity quantity) {
  if (!input.missing.empty()) return input.missing;
  if (input.mainWindow) return MissingForQuantity(input.setup, quantity);
  for (const SetupProblem& problem : CheckSetup(input.setup)) {
    if (QuantityNeeds(quantity, problem.part)) return problem.message;
  }
  return {};
}

std::string Warning(const DriveSetup& setup) {
  try {
    return HubLimitWarning(setup).value_or(std::string());
  } catch (const ArithmeticError&) {
    return {};  // a set-up too large to compare; CheckSetup says what is wrong with it
  }
}

// ---------------------------------------------------------------------------
// Rows and labels.

// How a set-up's gears go into rows (see ChartRow).
struct RowPlan {
  int gearboxRows = 1;        // rows per chainring, one per gear of a stepped gearbox
  int hubRows = 1;            // rows per gearbox gear, one per gear of a stepped hub
  bool hubMarks = false;      // a stepped hub behind a single sprocket: its gears are the marks
  bool withSprocket = false;  // a hub behind a single sprocket: the label names the sprocket

  int RowOf(const SetupGear& gear) const {
    const int box = gearboxRows > 1 ? gear.gearboxGear - 1 : 0;
    const int hub = hubRows > 1 ? gear.hubGear - 1 : 0;
    return ((gear.chainring - 1) * gearboxRows + box) * hubRows + hub;
  }
};

RowPlan PlanRows(const DriveSetup& setup) {
  RowPlan plan;
  const bool singleSprocket = setup.sprockets.size() == 1;
  if (SteppedUnit(setup.gearbox)) plan.gearboxRows = static_cast<int>(setup.gearbox->ratios.size());
  if (SteppedUnit(setup.hub) && !singleSprocket) {
    plan.hubRows = static_cast<int>(setup.hub->ratios.size());
  }
  plan.hubMarks = SteppedUnit(setup.hub) && singleSprocket;
  plan.withSprocket = setup.hub.has_value() && singleSprocket;
  return plan;
}

// The rows in the order drawn, labelled in the order the drive runs: gearbox
// gear, chainring (with the single sprocket behind it), hub gear.
std::vector<ChartRow> Rows(const DriveSetup& setup, const RowPlan& plan) {
  std::vector<ChartRow> rows;
  for (std::size_t i = 0; i < setup.chainrings.size(); ++i) {
    for (int box = 1; box <= plan.gearboxRows; ++box) {
      for (int hub = 1; hub <= plan.hubRows; ++hub) {
        ChartRow row;
        row.chainring = static_cast<int>(i) + 1;
        row.gearboxGear = plan.gearboxRows > 1 ? box : 0;
        row.hubGear = plan.hubRows > 1 ? hub : 0;
        if (row.gearboxGear > 0) {
          row.label = UnitWord(SetupPart::Gearbox) + " " + FormatWhole(box) + kLabelJoint;
        }
        row.label += plan.withSprocket ? TeethPair(setup.chainrings[i], setup.sprockets.front())
                                       : FormatWhole(setup.chainrings[i]);
        if (row.hubGear > 0) {
          row.label += kLabelJoint + UnitWord(SetupPart::Hub) + " " + FormatWhole(hub);
        }
        rows.push_back(std::move(row));
      }
    }
  }
  return rows;
}

// A unit's part of a gear's text: "Nabe 3", "Nabe stufenlos".
std::string UnitGearText(SetupPart part, const GearUnit& gearUnit, int gear) {
  return UnitWord(part) + " " + (gearUnit.stepless ? kSteplessText : FormatWhole(gear));
}

// The gear's lever positions for the sequence (ChartSequenceRow::gearText).
std::string GearText(const ChartGear& gear, const DriveSetup& setup) {
  std::string text;
  if (setup.gearbox)
    text = UnitGearText(SetupPart::Gearbox, *setup.gearbox, gear.gearboxGear) + ", ";
  text += TeethPair(gear.chainringTeeth, gear.sprocketTeeth);
  if (setup.hub) text += ", " + UnitGearText(SetupPart::Hub, *setup.hub, gear.hubGear);
  return text;
}

// ---------------------------------------------------------------------------
// One set-up: its gears, the shift sequence and the summary.

// The speeds of a gear at the band's cadences (a range's low end at the low
// cadence, its high end at the high one), kept as values until the axis is
// known (see PlaceOnAxis).
void AddSpeedBand(ChartGear& gear, const SetupGear& from, const DriveSetup& setup,
                  const ChartModel& model) {
  const Real48 low = QuantityOfRatio(from.lowRatio, Quantity::Speed, setup.wheel,
                                     model.bandLowCadence, setup.crankLength);
  const Real48 high = QuantityOfRatio(from.highRatio, Quantity::Speed, setup.wheel,
                                      model.bandHighCadence, setup.crankLength);
  gear.hasBand = true;
  gear.bandLowText = OneDecimal(low);
  gear.bandHighText = OneDecimal(high);
  gear.bandLowPosition = ToDouble(low);
  gear.bandHighPosition = ToDouble(high);
}

ChartGear ChartGearOf(const SetupGear& from, const DriveSetup& setup, const RowPlan& plan,
                      const ChartModel& model) {
  ChartGear gear;
  gear.chainring = from.chainring;
  gear.sprocket = from.sprocket;
  gear.gearboxGear = from.gearboxGear;
  gear.hubGear = from.hubGear;
  gear.chainringTeeth = from.chainringTeeth;
  gear.sprocketTeeth = from.sprocketTeeth;
  gear.row = plan.RowOf(from);
  if (plan.hubMarks) {
    gear.markLabel = FormatWhole(from.hubGear);
  } else if (!from.range || setup.sprockets.size() > 1) {
    gear.markLabel = FormatWhole(from.sprocketTeeth);
  }
  gear.value = from.low;
  gear.text = from.lowText;
  gear.range = from.range;
  gear.highValue = from.high;
  gear.highText = from.highText;
  gear.crossed = Crossed(from.chainring, static_cast<int>(setup.chainrings.size()), from.sprocket,
                         static_cast<int>(setup.sprockets.size()));
  if (model.speedBand) AddSpeedBand(gear, from, setup, model);
  return gear;
}

// The indices of the gears from the lowest value up (of ranges: the low
// end); equal values in the set-up model's order.
std::vector<int> SequenceOrder(const std::vector<ChartGear>& gears) {
  std::vector<int> order(gears.size());
  std::iota(order.begin(), order.end(), 0);
  // A Real48 is exact as a double, so the doubles order the values exactly.
  std::stable_sort(order.begin(), order.end(), [&gears](int a, int b) {
    return ToDouble(gears[a].value) < ToDouble(gears[b].value);
  });
  return order;
}

// steps[k]: the step from gear order[k] to gear order[k + 1]; none between
// ranges.
std::vector<Real48> SequenceSteps(const std::vector<ChartGear>& gears,
                                  const std::vector<int>& order) {
  std::vector<Real48> steps;
  if (!gears.empty() && gears.front().range) return steps;
  for (std::size_t k = 0; k + 1 < order.size(); ++k) {
    steps.push_back(StepBetween(gears[order[k]].value, gears[order[k + 1]].value));
  }
  return steps;
}

// Marks both gears of every step of at most nearPercent: the nearest gears
// lie next to each other in the sequence.
void MarkNearDuplicates(std::vector<ChartGear>& gears, const std::vector<int>& order,
                        const std::vector<Real48>& steps, int nearPercent) {
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (ToDouble(steps[k]) <= nearPercent) {
      gears[order[k]].nearDuplicate = true;
      gears[order[k + 1]].nearDuplicate = true;
    }
  }
}

std::string FlagsText(const ChartGear& gear) {
  std::string flags;
  if (gear.nearDuplicate) flags = kNearDuplicateFlag;
  if (gear.crossed) {
    if (!flags.empty()) flags += ", ";
    flags += kCrossedFlag;
  }
  return flags;
}

std::string ValueText(const ChartGear& gear) {
  return gear.range ? gear.text + kRangeJoint + gear.highText : gear.text;
}

std::vector<ChartSequenceRow> ShiftSequence(const std::vector<ChartGear>& gears,
                                            const std::vector<int>& order,
                                            const std::vector<Real48>& steps,
                                            const DriveSetup& setup) {
  std::vector<ChartSequenceRow> sequence;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const ChartGear& gear = gears[order[k]];
    ChartSequenceRow row;
    row.rank = static_cast<int>(k) + 1;
    row.gear = order[k];
    row.gearText = GearText(gear, setup);
    row.valueText = ValueText(gear);
    if (k < steps.size()) row.stepText = OneDecimal(steps[k]);
    row.flagsText = FlagsText(gear);
    sequence.push_back(row);
  }
  return sequence;
}

// The counts and steps of the summary: the mean of the steps above
// nearPercent and the largest step.
void SummarizeSteps(ChartSummary& summary, const std::vector<Real48>& steps, int nearPercent) {
  int distinctSteps = 0;
  Extended sum = Whole(0);
  const Real48* largest = nullptr;
  for (const Real48& step : steps) {
    if (ToDouble(step) > nearPercent) {
      ++distinctSteps;
      // The sum as sum - (0 - step): negation is exact, so this is the
      // extended sum rounded once.
      sum = Difference(sum, Difference(Whole(0), step.Value()));
    }
    if (largest == nullptr || ToDouble(step) > ToDouble(*largest)) largest = &step;
  }
  summary.distinct = distinctSteps + 1;
  if (distinctSteps > 0) {
    summary.meanStep = OneDecimal(ToReal48(Quotient(sum, Whole(distinctSteps))));
  }
  if (largest != nullptr) summary.largestStep = OneDecimal(*largest);
}

// The units' own ranges, from the lowest to the highest ratio.
void SummarizeUnits(ChartSummary& summary, const DriveSetup& setup) {
  if (setup.hub && !setup.hub->ratios.empty()) {
    summary.hubRange = RangeDigits(setup.hub->ratios.back(), setup.hub->ratios.front());
  }
  if (setup.gearbox && !setup.gearbox->ratios.empty()) {
    summary.gearboxRange = RangeDigits(setup.gearbox->ratios.back(), setup.gearbox->ratios.front());
  }
}

// The range from the lowest exact drive ratio (of ranges, their low ends)
// to the highest (their high ends).
std::string TotalRangeOf(const std::vector<SetupGear>& gears) {
  std::size_t lowest = 0;
  std::size_t highest = 0;
  for (std::size_t g = 1; g < gears.size(); ++g) {
    if (Below(gears[g].lowRatio, gears[lowest].lowRatio)) lowest = g;
    if (Below(gears[highest].highRatio, gears[g].highRatio)) highest = g;
  }
  return RangeDigits(gears[highest].highRatio, gears[lowest].lowRatio);
}

// The summary of the gears in their sequence: the lowest and highest gear
// (of ranges the first one's low end and the last one's high end: a
// stepless unit stretches every gear by the same factor, so the high ends
// stand in the order of the low ones), the total range, the counts and
// steps.
ChartSummary Summary(const ChartSetup& chart, const std::vector<SetupGear>& gears,
                     const std::vector<int>& order, const std::vector<Real48>& steps,
                     int nearPercent) {
  ChartSummary summary;
  summary.gears = static_cast<int>(order.size());
  if (order.empty()) return summary;
  summary.lowest = ValueWithGear(chart.gears[order.front()].text, chart.sequence.front().gearText);
  summary.highest =
      ValueWithGear(chart.gears[order.back()].highText, chart.sequence.back().gearText);
  if (chart.gears.front().range) {
    summary.stepless = true;
    summary.distinct = summary.gears;
  } else {
    SummarizeSteps(summary, steps, nearPercent);
  }
  summary.totalRange = TotalRangeOf(gears);
  return summary;
}

// The rows, gears, near-duplicate flags, sequence and summary of a set-up
// that can be charted. Raises the arithmetic faults.
void ComputeGears(ChartSetup& chart, const DriveSetup& setup, const ChartModel& model) {
  const RowPlan plan = PlanRows(setup);
  chart.rows = Rows(setup, plan);
  const std::vector<SetupGear> gears = ComputeSetupGears(setup, model.quantity);
  for (const SetupGear& gear : gears) chart.gears.push_back(ChartGearOf(gear, setup, plan, model));
  const std::vector<int> order = SequenceOrder(chart.gears);
  const std::vector<Real48> steps = SequenceSteps(chart.gears, order);
  MarkNearDuplicates(chart.gears, order, steps, model.nearPercent);
  chart.sequence = ShiftSequence(chart.gears, order, steps, setup);
  chart.summary = Summary(chart, gears, order, steps, model.nearPercent);
  SummarizeUnits(chart.summary, setup);
}

// One set-up with its rows, gears, sequence and summary; incomplete with the
// reason when it cannot be charted.
ChartSetup ComputeSetup(const ChartInput& input, const ChartModel& model) {
  const DriveSetup& setup = input.setup;
  ChartSetup chart;
  chart.name = input.name;
  chart.note = input.note;
  chart.chainrings = setup.chainrings;
  chart.sprockets = setup.sprockets;
  chart.hasHub = setup.hub.has_value();
  chart.hasGearbox = setup.gearbox.has_value();
  chart.cadence = setup.cadence;
  chart.warning = Warning(setup);
  chart.missing = Missing(input, model.quantity);
  if (!chart.missing.empty()) return chart;
  try {
    ComputeGears(chart, setup, model);
  } catch (const ArithmeticError& fault) {
    // Nothing computed stays: the set-up keeps its lists and the reason.
    chart.rows.clear();
    chart.gears.clear();
    chart.sequence.clear();
    chart.summary = {};
    chart.missing = fault.what();
    return chart;
  }
  chart.complete = true;
  return chart;
}

// ---------------------------------------------------------------------------
// The axis.

// 10^exponent as a double (exact up to 10^22).
double PowerOfTen(int exponent) {
  double power = 1;
  for (int k = 0; k < std::abs(exponent); ++k) power *= 10;
  return exponent < 0 ? 1 / power : power;
}

// A tick value digits * 10^exponent.
struct DecimalTick {
  std::int64_t digits = 0;
  int exponent = 0;
};

double TickValue(const DecimalTick& tick) {
  return tick.exponent < 0 ? static_cast<double>(tick.digits) / PowerOfTen(-tick.exponent)
                           : static_cast<double>(tick.digits) * PowerOfTen(tick.exponent);
}

// The shortest decimal text of digits * 10^exponent.
std::string TickLabel(DecimalTick tick) {
  while (tick.digits != 0 && tick.digits % 10 == 0) {
    tick.digits /= 10;
    ++tick.exponent;
  }
  std::string text = std::to_string(tick.digits);
  if (tick.exponent >= 0) return text + std::string(static_cast<std::size_t>(tick.exponent), '0');
  const std::size_t places = static_cast<std::size_t>(-tick.exponent);
  if (text.size() <= places) text.insert(0, places - text.size() + 1, '0');
  text.insert(text.size() - places, ".");
  return text;
}

// The ticks inside [low, high] at mantissas (in tenths) of every
// `stride`-th decade.
std::vector<DecimalTick> DecadeTicks(double low, double high, const std::vector<int>& tenths,
                                     int stride) {
  std::vector<DecimalTick> ticks;
  const int first = static_cast<int>(std::floor(std::log10(low))) - 1;
  const int last = static_cast<int>(std::ceil(std::log10(high))) + 1;
  for (int decade = first; decade <= last; ++decade) {
    if (decade % stride != 0) continue;
    for (int mantissa : tenths) {
      const DecimalTick tick{mantissa, decade - 1};
      const double value = TickValue(tick);
      if (value >= low && value <= high) ticks.push_back(tick);
    }
  }
  return ticks;
}

// The multiples of step * 10^exponent inside [low, high].
std::vector<DecimalTick> EvenTicks(double low, double high, int step, int exponent) {
  std::vector<DecimalTick> ticks;
  const double width = TickValue({step, exponent});
  const auto first = static_cast<std::int64_t>(std::ceil(low / width));
  const auto last = static_cast<std::int64_t>(std::floor(high / width));
  for (std::int64_t k = std::max<std::int64_t>(first - 1, 1); k <= last + 1; ++k) {
    const DecimalTick tick{k * step, exponent};
    const double value = TickValue(tick);
    if (value >= low && value <= high) ticks.push_back(tick);
  }
  return ticks;
}

// Round decimal ticks for the axis [low, high]: the sparsest of the decade
// sets (whole decades, then 1-2-5, then 1-1.5-2-3-4-5-6-8) that gives at
// least kLeastTicks; on a narrow axis even steps of 5, 2 or 1 times a power
// of ten, the widest that gives that many.
std::vector<DecimalTick> ChooseTicks(double low, double high) {
  const int decades = static_cast<int>(std::ceil(std::log10(high / low))) + 1;
  const int stride = std::max(1, (decades + kMostTicks - 1) / kMostTicks);
  const std::vector<std::vector<int>> sets = {{10}, {10, 20, 50}, {10, 15, 20, 30, 40, 50, 60, 80}};
  for (std::size_t s = 0; s < sets.size(); ++s) {
    std::vector<DecimalTick> ticks = DecadeTicks(low, high, sets[s], s == 0 ? stride : 1);
    if (static_cast<int>(ticks.size()) >= kLeastTicks) return ticks;
  }
  for (int exponent = static_cast<int>(std::floor(std::log10(high))); exponent > -400; --exponent) {
    for (int step : {5, 2, 1}) {
      std::vector<DecimalTick> ticks = EvenTicks(low, high, step, exponent);
      if (static_cast<int>(ticks.size()) >= kLeastTicks) return ticks;
    }
  }
  return {};
}

// The model's options: the quantity and its axis title, the near-duplicate
// step and the speed band, each limited to what the chart can show.
ChartModel ModelOptions(const ChartOptions& options) {
  ChartModel model;
  model.quantity = options.quantity;
  model.axisTitle = QuantityInfo(model.quantity).name;
  model.nearPercent = std::clamp(options.nearPercent, 0, kMaxNearPercent);
  model.speedBand = options.speedBand && SpeedBandOffered(model.quantity);
  if (model.speedBand) {
    const int a = std::clamp<int>(options.bandLowCadence, kMinCadence, kMaxCadence);
    const int b = std::clamp<int>(options.bandHighCadence, kMinCadence, kMaxCadence);
    model.bandLowCadence = std::min(a, b);
    model.bandHighCadence = std::max(a, b);
  }
  return model;
}

// The axis' ends: every gear's value and band end inside, with kAxisRoom on
// both sides and at least kLeastAxisRatio between them. Without gears the
// axis keeps its default ends.
void SetAxisEnds(ChartModel& model) {
  double lowest = 0;
  double highest = 0;
  bool any = false;
  const auto include = [&](double value) {
    lowest = any ? std::min(lowest, value) : value;
    highest = any ? std::max(highest, value) : value;
    any = true;
  };
  for (const ChartSetup& setup : model.setups) {
    for (const ChartGear& gear : setup.gears) {
      include(ToDouble(gear.value));
      include(ToDouble(gear.highValue));
      if (gear.hasBand) {
        include(gear.bandLowPosition);
        include(gear.bandHighPosition);
      }
    }
  }
  if (!any) return;
  model.low = lowest / kAxisRoom;
  model.high = highest * kAxisRoom;
  if (model.high / model.low < kLeastAxisRatio) {
    const double middle = std::sqrt(model.low * model.high);
    const double half = std::sqrt(kLeastAxisRatio);
    model.low = middle / half;
    model.high = middle * half;
  }
}

// Every gear's position and band ends (until now their values) along the
// axis, and the ticks.
void PlaceOnAxis(ChartModel& model) {
  const double logLow = std::log(model.low);
  const double logSpan = std::log(model.high) - logLow;
  const auto place = [&](double value) {
    return std::clamp((std::log(value) - logLow) / logSpan, 0.0, 1.0);
  };
  for (ChartSetup& setup : model.setups) {
    for (ChartGear& gear : setup.gears) {
      gear.position = place(ToDouble(gear.value));
      gear.highPosition = place(ToDouble(gear.highValue));
      if (gear.hasBand) {
        gear.bandLowPosition = place(gear.bandLowPosition);
        gear.bandHighPosition = place(gear.bandHighPosition);
      }
    }
  }
  for (const DecimalTick& tick : ChooseTicks(model.low, model.high)) {
    const double value = TickValue(tick);
    model.ticks.push_back({value, place(value), TickLabel(tick)});
  }
}

}  // namespace

Quantity ChartQuantity(DisplayMode shown) {
  return QuantityOf(shown == DisplayMode::None ? kDisplayModeAfterLoad : shown)
      .value_or(Quantity::Development);
}

namespace {

// A set-up the main window holds whole, judged as the window judges its own
// in the display mode `shown`.
ChartInput WindowSetupInput(DriveSetup setup, DisplayMode shown, std::string name) {
  ChartInput input;
  input.missing = MissingFor(shown, setup.chainrings, setup.sprockets, setup.wheel.circumference,
                             setup.cadence);
  if (input.missing.empty()) input.missing = NonPositiveTeeth(setup.chainrings, setup.sprockets);
  input.setup = std::move(setup);
  input.name = std::move(name);
  input.mainWindow = true;
  return input;
}

}  // namespace

ChartInput MainWindowInput(const GearDataSet& data, WheelSizeKind typed, DisplayMode shown,
                           std::string name) {
  return WindowSetupInput(SetupFromDataSet(WithCountsInRange(data), typed), shown, std::move(name));
}

ChartInput WindowHeldInput(const DriveSetup& setup, Quantity quantity, std::string name) {
  // MissingFor names development's needs for the quantities the window does
  // not show: gear inches and gain ratio need a wheel as it does.
  return WindowSetupInput(setup, QuantityInfo(quantity).displayMode, std::move(name));
}

bool ChartModel::AnyComplete() const {
  for (const ChartSetup& setup : setups) {
    if (setup.complete) return true;
  }
  return false;
}

ChartModel ComputeGearChart(const std::vector<ChartInput>& inputs, const ChartOptions& options) {
  ChartModel model = ModelOptions(options);
  for (const ChartInput& input : inputs) model.setups.push_back(ComputeSetup(input, model));
  SetAxisEnds(model);
  PlaceOnAxis(model);
  return model;
}

std::vector<std::string> SequenceHeader(const ChartModel& model) {
  return {"Rang", "Gang", model.axisTitle, "Stufe in %", "Merkmale"};
}

TableRows SequenceRows(const ChartModel& model, const ChartSetup& setup) {
  TableRows rows;
  rows.push_back(SequenceHeader(model));
  for (const ChartSequenceRow& row : setup.sequence) {
    rows.push_back(
        {FormatWhole(row.rank), row.gearText, row.valueText, row.stepText, row.flagsText});
  }
  return rows;
}

TableRows SummaryRows(const ChartModel& model) {
  bool anyHub = false;
  bool anyGearbox = false;
  for (const ChartSetup& setup : model.setups) {
    anyHub = anyHub || setup.hasHub;
    anyGearbox = anyGearbox || setup.hasGearbox;
  }
  using Cell = std::string (*)(const ChartSummary&);
  struct Line {
    const char* label;
    Cell cell;
  };
  std::vector<Line> lines = {
      {"Kleinster Gang", [](const ChartSummary& s) { return s.lowest; }},
      {"Größter Gang", [](const ChartSummary& s) { return s.highest; }},
      {"Gesamtbereich in %", [](const ChartSummary& s) { return s.totalRange; }},
  };
  if (anyHub)
    lines.push_back({"Bereich der Nabe in %", [](const ChartSummary& s) { return s.hubRange; }});
  if (anyGearbox) {
    lines.push_back(
        {"Bereich des Getriebes in %", [](const ChartSummary& s) { return s.gearboxRange; }});
  }
  lines.push_back({"Gänge", [](const ChartSummary& s) {
                     return s.stepless ? std::string(kSteplessText) : FormatWhole(s.gears);
                   }});
  lines.push_back({"Verschiedene Gänge", [](const ChartSummary& s) {
                     return s.stepless ? std::string(kSteplessText) : FormatWhole(s.distinct);
                   }});
  lines.push_back({"Mittlere Stufe in %", [](const ChartSummary& s) { return s.meanStep; }});
  lines.push_back({"Größte Stufe in %", [](const ChartSummary& s) { return s.largestStep; }});

  TableRows rows;
  rows.push_back({""});
  for (const Line& line : lines) rows.push_back({line.label});
  for (const ChartSetup& setup : model.setups) {
    rows[0].push_back(setup.name);
    for (std::size_t r = 0; r < lines.size(); ++r) {
      std::string cell;
      if (setup.complete) {
        cell = lines[r].cell(setup.summary);
      } else if (r == 0) {
        cell = setup.missing;
      }
      rows[r + 1].push_back(std::move(cell));
    }
  }
  return rows;
}

namespace {

// What a row holds, over every complete set-up: "eine Zeile je Kettenblatt",
// "... je Kettenblatt und Nabengang", "... je Kettenblatt, Getriebegang und
// Nabengang"; and whether ranges are drawn.
std::string RowsInWords(const ChartModel& model) {
  bool gearboxRows = false;
  bool hubRows = false;
  bool ranges = false;
  for (const ChartSetup& setup : model.setups) {
    for (const ChartRow& row : setup.rows) {
      gearboxRows = gearboxRows || row.gearboxGear > 0;
      hubRows = hubRows || row.hubGear > 0;
    }
    ranges = ranges || setup.summary.stepless;
  }
  std::string text = "eine Zeile je Kettenblatt";
  if (gearboxRows && hubRows) {
    text += ", Getriebegang und Nabengang";
  } else if (gearboxRows) {
    text += " und Getriebegang";
  } else if (hubRows) {
    text += " und Nabengang";
  }
  if (ranges) text += ", stufenlose Bereiche als Balken";
  return text;
}

// A text without its closing full stop, to go on inside a sentence.
std::string WithoutFullStop(std::string text) {
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string SetupInWords(const ChartSetup& setup) {
  std::string text = setup.name + ": ";
  const ChartSummary& summary = setup.summary;
  if (!setup.complete) {
    text += "kein Diagramm, " + WithoutFullStop(setup.missing) + ".";
  } else if (summary.stepless) {
    text += std::string(kSteplessText) + " von " + summary.lowest + " bis " + summary.highest + ".";
  } else if (summary.gears == 1) {
    text += "1 Gang, " + summary.lowest + ".";
  } else {
    text += FormatWhole(summary.gears) + " Gänge von " + summary.lowest + " bis " +
            summary.highest + ".";
  }
  if (!setup.note.empty()) text += " " + setup.note;
  if (!setup.warning.empty()) text += " " + setup.warning;
  return text;
}

}  // namespace

std::string ChartDescription(const ChartModel& model) {
  std::string text = model.axisTitle + " auf einer logarithmischen Achse, " + RowsInWords(model);
  if (model.speedBand) {
    text += ", mit dem Tempo von " + FormatWhole(model.bandLowCadence) + " bis " +
            FormatWhole(model.bandHighCadence) + "/min als Balken";
  }
  text += ".";
  for (const ChartSetup& setup : model.setups) text += " " + SetupInWords(setup);
  if (model.AnyComplete()) text += " Die einzelnen Gänge stehen in der Schaltfolge.";
  return text;
}

}  // namespace zapfel

// The gear overview's model: values and digits as the main window's table
// gives them, steps and summary in the extended arithmetic, positions and
// ticks on a log axis.
#include "core/gear_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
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

// A gear's value with its teeth: "4.33 (52 × 12)".
std::string ValueWithTeeth(const ChartGear& gear) {
  return gear.text + " (" + TeethPair(gear.chainringTeeth, gear.sprocketTeeth) + ")";
}

Real48 ValueOf(const GearValues& values, DisplayMode quantity) {
  switch (quantity) {
    case DisplayMode::Ratio:
      return values.Ratio;
    case DisplayMode::Speed:
      return values.Speed;
    case DisplayMode::Development:
    case DisplayMode::None:
      break;
  }
  return values.Development;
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

// ---------------------------------------------------------------------------
// One set-up: its lists, its gears, the shift sequence and the summary. Each
// step takes the tooth lists, the wheel and the cadence, not the data set.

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

// The speeds of a gear at the band's cadences, kept as values until the axis
// is known (see PlaceOnAxis).
void AddSpeedBand(ChartGear& gear, std::int32_t circumference, const ChartModel& model) {
  const Real48 low = ComputeGearValues(gear.chainringTeeth, gear.sprocketTeeth, circumference,
                                       model.bandLowCadence)
                         .Speed;
  const Real48 high = ComputeGearValues(gear.chainringTeeth, gear.sprocketTeeth, circumference,
                                        model.bandHighCadence)
                          .Speed;
  gear.hasBand = true;
  gear.bandLowText = OneDecimal(low);
  gear.bandHighText = OneDecimal(high);
  gear.bandLowPosition = ToDouble(low);
  gear.bandHighPosition = ToDouble(high);
}

// Every gear of the lists, chainring by chainring, with the value and the
// digits of the main window's cell for it (ComputeGearValues, GearCellText).
// Raises the arithmetic faults.
std::vector<ChartGear> ChartGears(const std::vector<std::int32_t>& chainrings,
                                  const std::vector<std::int32_t>& sprockets,
                                  std::int32_t circumference, std::int32_t cadence,
                                  const ChartModel& model) {
  const int n = static_cast<int>(chainrings.size());
  const int m = static_cast<int>(sprockets.size());
  std::vector<ChartGear> gears;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= m; ++j) {
      ChartGear gear;
      gear.chainring = i;
      gear.sprocket = j;
      gear.chainringTeeth = chainrings[i - 1];
      gear.sprocketTeeth = sprockets[j - 1];
      const GearValues values =
          ComputeGearValues(gear.chainringTeeth, gear.sprocketTeeth, circumference, cadence);
      gear.value = ValueOf(values, model.quantity);
      gear.text = Trimmed(GearCellText(values, model.quantity));
      gear.crossed = Crossed(i, n, j, m);
      if (model.speedBand) AddSpeedBand(gear, circumference, model);
      gears.push_back(gear);
    }
  }
  return gears;
}

// The indices of the gears from the lowest value up; equal values by
// chainring, then sprocket.
std::vector<int> SequenceOrder(const std::vector<ChartGear>& gears) {
  std::vector<int> order(gears.size());
  std::iota(order.begin(), order.end(), 0);
  // A Real48 is exact as a double, so the doubles order the values exactly.
  std::stable_sort(order.begin(), order.end(), [&gears](int a, int b) {
    const ChartGear& x = gears[a];
    const ChartGear& y = gears[b];
    const double vx = ToDouble(x.value);
    const double vy = ToDouble(y.value);
    if (vx != vy) return vx < vy;
    if (x.chainring != y.chainring) return x.chainring < y.chainring;
    return x.sprocket < y.sprocket;
  });
  return order;
}

// steps[k]: the step from gear order[k] to gear order[k + 1].
std::vector<Real48> SequenceSteps(const std::vector<ChartGear>& gears,
                                  const std::vector<int>& order) {
  std::vector<Real48> steps;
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

std::vector<ChartSequenceRow> ShiftSequence(const std::vector<ChartGear>& gears,
                                            const std::vector<int>& order,
                                            const std::vector<Real48>& steps) {
  std::vector<ChartSequenceRow> sequence;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const ChartGear& gear = gears[order[k]];
    ChartSequenceRow row;
    row.rank = static_cast<int>(k) + 1;
    row.gear = order[k];
    row.gearText = TeethPair(gear.chainringTeeth, gear.sprocketTeeth);
    row.valueText = gear.text;
    if (k < steps.size()) row.stepText = OneDecimal(steps[k]);
    row.flagsText = FlagsText(gear);
    sequence.push_back(row);
  }
  return sequence;
}

// The summary of the gears in their sequence, but for the total range: the
// lowest and highest gear, the counts, the mean of the steps above
// nearPercent and the largest step.
ChartSummary Summary(const std::vector<ChartGear>& gears, const std::vector<int>& order,
                     const std::vector<Real48>& steps, int nearPercent) {
  ChartSummary summary;
  summary.gears = static_cast<int>(order.size());
  if (order.empty()) return summary;
  summary.lowest = ValueWithTeeth(gears[order.front()]);
  summary.highest = ValueWithTeeth(gears[order.back()]);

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
  return summary;
}

// The gears, near-duplicate flags, sequence and summary of a set-up whose
// lists are filled in and can be charted. Raises the arithmetic faults.
void ComputeGears(ChartSetup& setup, std::int32_t circumference, const ChartModel& model) {
  setup.gears = ChartGears(setup.chainrings, setup.sprockets, circumference, setup.cadence, model);
  const std::vector<int> order = SequenceOrder(setup.gears);
  const std::vector<Real48> steps = SequenceSteps(setup.gears, order);
  MarkNearDuplicates(setup.gears, order, steps, model.nearPercent);
  setup.sequence = ShiftSequence(setup.gears, order, steps);
  setup.summary = Summary(setup.gears, order, steps, model.nearPercent);
  setup.summary.totalRange =
      TotalRangeDigits(TotalRange(setup.chainrings.front(), setup.sprockets.front(),
                                  setup.chainrings.back(), setup.sprockets.back()));
}

// One set-up with its gears, sequence and summary; incomplete with the
// reason when it cannot be charted.
ChartSetup ComputeSetup(const ChartInput& input, const ChartModel& model) {
  const GearDataSet data = WithCountsInRange(input.data);
  ChartSetup setup;
  setup.name = input.name;
  setup.chainrings.assign(data.Chainrings.begin(), data.Chainrings.begin() + data.ChainringCount);
  setup.sprockets.assign(data.Sprockets.begin(), data.Sprockets.begin() + data.SprocketCount);
  setup.cadence = data.Cadence;

  setup.missing = MissingForTable(data, model.quantity);
  // The logarithm needs every value above 0.
  if (setup.missing.empty()) setup.missing = NonPositiveTeeth(setup.chainrings, setup.sprockets);
  if (!setup.missing.empty()) return setup;

  try {
    ComputeGears(setup, data.WheelCircumference, model);
  } catch (const ArithmeticError& fault) {
    // Nothing computed stays: the set-up keeps its lists and the reason.
    ChartSetup failed;
    failed.name = setup.name;
    failed.chainrings = setup.chainrings;
    failed.sprockets = setup.sprockets;
    failed.cadence = setup.cadence;
    failed.missing = fault.what();
    return failed;
  }
  setup.complete = true;
  return setup;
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
  model.quantity = ChartQuantity(options.quantity);
  model.axisTitle = DisplayModeName(model.quantity);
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

DisplayMode ChartQuantity(DisplayMode shown) {
  return shown == DisplayMode::None ? kDisplayModeAfterLoad : shown;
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
  const char* const labels[] = {
      "Kleinster Gang",     "Größter Gang",        "Gesamtbereich in %", "Gänge",
      "Verschiedene Gänge", "Mittlere Stufe in %", "Größte Stufe in %"};
  TableRows rows;
  rows.push_back({""});
  for (const char* label : labels) rows.push_back({label});
  for (const ChartSetup& setup : model.setups) {
    rows[0].push_back(setup.name);
    if (!setup.complete) {
      rows[1].push_back(setup.missing);
      for (std::size_t r = 2; r < rows.size(); ++r) rows[r].push_back("");
      continue;
    }
    const ChartSummary& summary = setup.summary;
    rows[1].push_back(summary.lowest);
    rows[2].push_back(summary.highest);
    rows[3].push_back(summary.totalRange);
    rows[4].push_back(FormatWhole(summary.gears));
    rows[5].push_back(FormatWhole(summary.distinct));
    rows[6].push_back(summary.meanStep);
    rows[7].push_back(summary.largestStep);
  }
  return rows;
}

std::string ChartDescription(const ChartModel& model) {
  std::string text =
      model.axisTitle + " auf einer logarithmischen Achse, eine Zeile je Kettenblatt";
  if (model.speedBand) {
    text += ", mit dem Tempo von " + FormatWhole(model.bandLowCadence) + " bis " +
            FormatWhole(model.bandHighCadence) + "/min als Balken";
  }
  text += ".";
  for (const ChartSetup& setup : model.setups) {
    text += " " + setup.name + ": ";
    if (!setup.complete) {
      text += "kein Diagramm, " + setup.missing + ".";
    } else if (setup.summary.gears == 1) {
      text += "1 Gang, " + setup.summary.lowest + ".";
    } else {
      text += FormatWhole(setup.summary.gears) + " Gänge von " + setup.summary.lowest + " bis " +
              setup.summary.highest + ".";
    }
  }
  if (model.AnyComplete()) text += " Die einzelnen Gänge stehen in der Schaltfolge.";
  return text;
}

}  // namespace zapfel

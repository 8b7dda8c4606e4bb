/*
 * Turns the texts of the tooth cells into tooth lists, and gear numbers back into cell texts. Both
 * grids share one reading rule, TakeTeeth, which either fills the arrays of a data set or builds a
 * vector of any length. The step, range and gear texts index those arrays by the stored counts, so
 * the cells must be read before a text is asked for. TableReady decides whether a display mode can
 * be computed, and MissingFor puts into words what is lacking. Arithmetic faults are not caught
 * here but pass on to the caller.
 */
#include "core/gear_rules.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/gear_math.h"
#include "core/number_forms.h"
#include "core/quantities.h"

namespace zapfel {

namespace {

constexpr std::int32_t kSprocketBound = 0;  // the first sprocket lies above

// The one rule of both grids: cells are taken first to last while each is a
// whole number in order after the one before (`bound` for the first); the
// first that is not ends the list. store(n, teeth) takes entry n (from 1).
// Returns how many were taken.
template <typename InOrder, typename Store>
std::int32_t TakeTeeth(std::span<const std::string> cells, std::int32_t bound, InOrder inOrder,
                       Store store) {
  std::int32_t taken = 0;
  for (const std::string& text : cells) {
    const ParseWholeResult cell = ParseWhole(text);
    // An empty cell ends the list too, since ParseWhole does not accept it. Sprocket cells 11, 13,
    // 13, 15 give two entries: the second 13 is not above the bound 13, and 15 is not looked at.
    if (!cell.ok || !inOrder(bound, cell.value)) break;
    // The count is raised before the call, so the first entry arrives as n = 1 and the array
    // writers below store it at n - 1.
    store(++taken, cell.value);
    bound = cell.value;
  }
  return taken;
}

bool Descends(std::int32_t before, std::int32_t teeth) { return teeth < before; }
bool Ascends(std::int32_t before, std::int32_t teeth) { return teeth > before; }

}  // namespace

std::int32_t ReadChainringCells(GearDataSet& data,
                                const std::array<std::string, kMaxChainrings>& cells) {
  data.ChainringCount = TakeTeeth(cells, kTeethBound, Descends,
                                  [&data](int n, std::int32_t t) { data.Chainrings[n - 1] = t; });
  return data.ChainringCount;
}

std::int32_t ReadSprocketCells(GearDataSet& data,
                               const std::array<std::string, kMaxSprockets>& cells) {
  // Starting above 0 and rising strictly, every sprocket taken is at least 1, so a ratio formed
  // from the list has no zero divisor.
  data.SprocketCount = TakeTeeth(cells, kSprocketBound, Ascends,
                                 [&data](int n, std::int32_t t) { data.Sprockets[n - 1] = t; });
  return data.SprocketCount;
}

std::vector<std::int32_t> ChainringsOfCells(std::span<const std::string> cells) {
  std::vector<std::int32_t> teeth;
  TakeTeeth(cells, kTeethBound, Descends, [&teeth](int, std::int32_t t) { teeth.push_back(t); });
  return teeth;
}

std::vector<std::int32_t> SprocketsOfCells(std::span<const std::string> cells) {
  std::vector<std::int32_t> teeth;
  TakeTeeth(cells, kSprocketBound, Ascends, [&teeth](int, std::int32_t t) { teeth.push_back(t); });
  return teeth;
}

std::string StepCellText(const Real48& step, int digits) {
  return FormatFixed(step.Value(), digits, 0) + " %";
}

std::string ChainringStepText(const GearDataSet& data, int k) {
  // Step k needs entries k - 1 and k of the array, so with three chainrings k = 2 is the last step
  // and k = 3 gives an empty text.
  if (k >= data.ChainringCount) return {};
  return StepCellText(ChainringStep(data.Chainrings[k - 1], data.Chainrings[k]),
                      kChainringStepDigits);
}

std::string SprocketStepText(const GearDataSet& data, int k) {
  if (k >= data.SprocketCount) return {};
  return StepCellText(SprocketStep(data.Sprockets[k - 1], data.Sprockets[k]), kSprocketStepDigits);
}

std::optional<std::string> TotalRangeText(const GearDataSet& data) {
  // Besides leaving the cell alone, this keeps the count - 1 indexes below from becoming -1.
  if (data.SprocketCount <= 0 || data.ChainringCount <= 0) return std::nullopt;
  // Chainrings descend and sprockets ascend, so first with first is the highest gear and last with
  // last the lowest. Chainrings 48 to 24 with sprockets 12 to 32 give 4 / 0.75, shown as "  533
  // %".
  return TotalRangeCellText(TotalRange(data.Chainrings[0], data.Sprockets[0],
                                       data.Chainrings[data.ChainringCount - 1],
                                       data.Sprockets[data.SprocketCount - 1]));
}

std::string TotalRangeDigits(const Real48& total) { return FormatFixed(total.Value(), 0, 0); }

std::string RangeCellText(const std::string& digits) {
  constexpr std::size_t kCellDigits = 5;  // padded on the left to this width
  // The sizes are unsigned, so they are compared before subtracting; a text longer than 5 would
  // otherwise wrap to a huge padding. "332" gets two blanks, six digits get none.
  const std::size_t padding = digits.size() < kCellDigits ? kCellDigits - digits.size() : 0;
  return std::string(padding, ' ') + digits + " %";
}

std::string TotalRangeCellText(const Real48& total) {
  return RangeCellText(TotalRangeDigits(total));
}

bool TableReady(const GearDataSet& data, DisplayMode mode) {
  if (data.ChainringCount == 0 || data.SprocketCount == 0) return false;
  switch (mode) {
    case DisplayMode::Ratio:
      return true;
    case DisplayMode::Development:
      return data.WheelCircumference > 0;
    case DisplayMode::Speed:
      return data.WheelCircumference > 0 && data.Cadence > 0;
    case DisplayMode::None:
      break;
  }
  return false;
}

std::string MissingFor(DisplayMode mode, std::span<const std::int32_t> chainrings,
                       std::span<const std::int32_t> sprockets, std::int32_t circumference,
                       std::int32_t cadence) {
  std::string text;
  auto add = [&text](const char* what) { text += (text.empty() ? "" : ", ") + std::string(what); };
  if (chainrings.empty()) add("keine Kettenblätter");
  if (sprockets.empty()) add("keine Zapfel");
  // These conditions mirror TableReady and have to change together with it, so that the text is
  // empty whenever the table is ready. The reverse does not hold for DisplayMode::None, where the
  // text can be empty although TableReady is false.
  if (mode != DisplayMode::Ratio && circumference <= 0) add("kein Radumfang über 0 mm");
  if (mode == DisplayMode::Speed && cadence <= 0) add("keine Trittfrequenz über 0");
  return text;
}

std::string MissingForTable(const GearDataSet& data, DisplayMode mode) {
  const auto counted = [](const auto& teeth, std::int32_t count) {
    // Entries past the count may be left over from a longer list, so only the counted part is
    // passed on. The clamp keeps the span inside the array: a negative count gives an empty list,
    // one too large the whole array.
    return std::span<const std::int32_t>(teeth.data(),
                                         static_cast<std::size_t>(std::clamp<std::int32_t>(
                                             count, 0, static_cast<std::int32_t>(teeth.size()))));
  };
  return MissingFor(mode, counted(data.Chainrings, data.ChainringCount),
                    counted(data.Sprockets, data.SprocketCount), data.WheelCircumference,
                    data.Cadence);
}

std::string GearCellText(const GearValues& gear, DisplayMode mode) {
  constexpr int kCellWidth = 8;
  const std::optional<Quantity> quantity = QuantityOf(mode);
  if (!quantity) return {};
  const int decimals = QuantityInfo(*quantity).decimals;
  switch (mode) {
    case DisplayMode::Ratio:
      return FormatFixed(gear.Ratio.Value(), kCellWidth, decimals);
    case DisplayMode::Development:
      return FormatFixed(gear.Development.Value(), kCellWidth, decimals);
    case DisplayMode::Speed:
      return FormatFixed(gear.Speed.Value(), kCellWidth, decimals);
    case DisplayMode::None:
      break;
  }
  return {};
}

std::string DisplayModeName(DisplayMode mode) {
  const std::optional<Quantity> quantity = QuantityOf(mode);
  return quantity ? QuantityInfo(*quantity).name : std::string();
}

// RadiusFromTireText reads characters 1-2 and 4-6, so each entry must start with a two-digit
// width, one separator and a three-digit diameter. "47-622" gives (2 * 47 + 622) * 0.5 = 358.
const std::array<std::string_view, kTireCount> kTireList = {
    "47-622 (28x1.75)",    "42-622 (28\")",       "37-622 (28\")",        "35-622 (28\")",
    "32-622 (28\")",       "30-622 (28\")",       "28-622 (28\")",        "25-622 (28\")",
    "23-622 (28\")",       "21-622 (28\")",       "19-622 (28\")",        "25-571 (26\" Tria)",
    "23-571 (26\" Tria)",  "21-571 (26\" Tria)",  "19-571 (26\" Tria)",   "62-559 (26x25 MTB)",
    "53-559 (26x2.1 MTB)", "48-559 (26x1.9 MTB)", "47-559 (26x1.75 MTB)", "37-559 (26x1.5 MTB)",
    "35-559 (26x1.4 MTB)", "25-559 (26x1.0 MTB)", "53-305 (16x2.1)",      "47-305 (16x1.75)",
};

}  // namespace zapfel

// The rules of the gear grids, said without a window: which tooth counts the
// cell texts give, the texts of the step, total-range and gear cells, whether
// the table can be computed, and the tyre list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/gear_data_set.h"
#include "core/number_forms.h"

namespace zapfel {

// Reads the chainring cells, first to last, into the data set: every entry up
// to the first cell that is not a whole number below the one before (the
// first below 1000). Entries past the count keep their old values. Returns the
// new ChainringCount; the cells from that index on are to be emptied.
std::int32_t ReadChainringCells(GearDataSet& data,
                                const std::array<std::string, kMaxChainrings>& cells);

// The same for the sprocket cells, strictly ascending above 0.
std::int32_t ReadSprocketCells(GearDataSet& data,
                               const std::array<std::string, kMaxSprockets>& cells);

// The teeth the same two rules take from any number of cells, first to last:
// a set-up's lists beyond the grids' 4 and 9 cells, read as the grids read
// theirs.
std::vector<std::int32_t> ChainringsOfCells(std::span<const std::string> cells);
std::vector<std::int32_t> SprocketsOfCells(std::span<const std::string> cells);

// The widths of the step cells' digits: a chainring step's ("     33 %"),
// and a sprocket's, also a hub's or a gearbox's ("    8 %").
inline constexpr int kChainringStepDigits = 7;
inline constexpr int kSprocketStepDigits = 5;

// A step cell's text: the step's whole percent right-aligned in `digits`
// places, then " %" ("    8 %").
std::string StepCellText(const Real48& step, int digits);

// Text of step cell k - 1 (k = 1 .. 3): the step from chainring k to chainring
// k + 1 ("     33 %"), or empty when the list does not reach chainring k + 1.
// Raises the arithmetic faults.
std::string ChainringStepText(const GearDataSet& data, int k);

// Text of step cell k - 1 (k = 1 .. 8) between sprockets k and k + 1.
std::string SprocketStepText(const GearDataSet& data, int k);

// Text of the total-range cell ("  332 %"), or nothing while either list is
// empty (the cell then keeps its text). Raises the arithmetic faults.
std::optional<std::string> TotalRangeText(const GearDataSet& data);

// The digits of a range (RangeOf, TotalRange) as its cell shows them, without
// the padding and the unit: "332".
std::string TotalRangeDigits(const Real48& total);

// A range's cell text: its digits (TotalRangeDigits) padded on the left to 5
// characters, then " %" ("  332 %").
std::string RangeCellText(const std::string& digits);
std::string TotalRangeCellText(const Real48& total);

// True when the table can be computed in the display mode: both lists have
// entries, and development needs a wheel, speed a wheel and a cadence.
bool TableReady(const GearDataSet& data, DisplayMode mode);

// What the table of these lists, wheel circumference (mm) and cadence needs
// in the display mode and lacks, as a German list ("keine Kettenblätter,
// keine Zapfel"), or "" when nothing; for DisplayMode::None the needs of
// development. Only whether a list is empty counts, not its teeth. UTF-8.
std::string MissingFor(DisplayMode mode, std::span<const std::int32_t> chainrings,
                       std::span<const std::int32_t> sprockets, std::int32_t circumference,
                       std::int32_t cadence);

// MissingFor the data set's lists up to their counts.
std::string MissingForTable(const GearDataSet& data, DisplayMode mode);

// Text of a result cell: the gear's value of that quantity ("    9.12"),
// empty for none.
std::string GearCellText(const GearValues& gear, DisplayMode mode);

// The name of a quantity as the printed summary and the table on the command
// line head it ("Entfaltung in m"); empty for none. UTF-8.
std::string DisplayModeName(DisplayMode mode);

// The tyre list, and the text shown in its place when the wheel size was not
// picked from it.
inline constexpr int kTireCount = 24;
extern const std::array<std::string_view, kTireCount> kTireList;
inline constexpr std::string_view kNoTire = "(---)";

}  // namespace zapfel

// The whole gear table of a data set, as texts: the steps between
// neighbouring chainrings and sprockets, the total range and every result
// cell, exactly as the window shows them. Pure: no window, no radio index.
#pragma once

#include <array>
#include <exception>
#include <optional>
#include <string>

#include "core/gear_data_set.h"

namespace zapfel {

// The step and total-range texts, computed in the order the window writes
// them: chainring steps, sprocket steps, total range. A text left empty
// (nullopt) is not written, so its cell keeps what it shows: the total range
// while either list is empty, and every text from an arithmetic fault on.
struct GearStepTexts {
  // Cell k - 1: the step from chainring k to k + 1, "" past the list.
  std::array<std::optional<std::string>, kMaxChainrings - 1> chainring;
  // Cell k - 1: the step from sprocket k to k + 1, "" past the list.
  std::array<std::optional<std::string>, kMaxSprockets - 1> sprocket;
  std::optional<std::string> total;
  // The arithmetic fault that stopped the computation (an ArithmeticError),
  // or null.
  std::exception_ptr fault;
};

// The steps and total range of the data set's tooth lists (the counts and
// entries as ReadChainringCells and ReadSprocketCells leave them).
GearStepTexts ComputeGearSteps(const GearDataSet& data);

// The result cells of a computed table, indexed [chainring - 1][sprocket - 1]
// (column, row): the values of every gear of the lists, and the text of every
// cell, "" outside the lists.
struct GearCells {
  std::array<std::array<std::optional<GearValues>, kMaxSprockets>, kMaxChainrings> values;
  std::array<std::array<std::string, kMaxSprockets>, kMaxChainrings> texts;
};

// Ratio, development and speed of every gear of the lists, and the cell
// texts of the quantity `mode` names. Cannot fail: every sprocket is above 0.
GearCells ComputeGearCells(const GearDataSet& data, DisplayMode mode);

// Everything a recomputation shows for the data set in the display mode.
struct GearTableTexts {
  GearStepTexts steps;
  // True when the table can be computed in the mode (TableReady) and the
  // steps did not fail; only then are `cells` computed.
  bool ready = false;
  std::optional<GearCells> cells;
};

GearTableTexts ComputeGearTable(const GearDataSet& data, DisplayMode mode);

}  // namespace zapfel

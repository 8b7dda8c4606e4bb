// A data set file as the window holds it after loading it, without a window:
// for the command line and for the set-ups the overview compares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/gear_data_set.h"
#include "files/zpf_reader.h"

namespace zapfel::files {

// The layout's fields as the window's controls hold them after a load, for
// any number of tooth cells: the description field, the wheel-size field in
// radius mode with the circumference derived from it, the cadence field
// (which limits the cadence to its range), and the texts the load writes
// into the cells of the two tooth grids. Before the file's fields it holds
// the reset's values. A field's fault (the circumference of a radius out of
// range) ends the reading there, as it ends the window's load. The window's
// own load (TForm1's sink) writes the same fields into its controls;
// tests/window/table_command_test.cpp holds the two equal.
class LoadedLayout : public DataSetSink {
 public:
  // Cells for `limits.chainrings` chainrings and `limits.sprockets` sprockets.
  explicit LoadedLayout(ToothListLimits limits);

  void Opened() override;
  void Description(const std::string& text) override;
  void Radius(std::int32_t radius) override;
  void Cadence(std::int32_t cadence) override;
  void ChainringCount(std::int32_t) override {}
  void Chainring(int n, std::int32_t teeth) override;
  void SprocketCount(std::int32_t) override {}
  void Sprocket(int n, std::int32_t teeth) override;

  std::string description;
  std::int32_t radius = 0;
  std::int32_t circumference = 0;
  std::int32_t cadence = 0;
  std::vector<std::string> chainringCells;
  std::vector<std::string> sprocketCells;
};

// Reads the data set file at `path` (native path bytes) and gives the data
// set the window holds after loading it: the values the load writes into the
// controls read back through them (the radius with its circumference, the
// cadence limited to the cadence field's range) and the tooth lists read from
// the cells the load fills. FileName is `path`; the display flags stay clear.
// Throws the load's FileError, or the arithmetic fault of the circumference.
GearDataSet LoadDataSet(const std::string& path);

}  // namespace zapfel::files

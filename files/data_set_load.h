// The fields of a data set file as the window's controls hold them after a
// load, without a window: the layout part of a whole set-up's reading
// (files/setup_file.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
// tests/window/table_command_test.cpp holds the window and the command line,
// which reads its files through this layout, equal.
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

}  // namespace zapfel::files

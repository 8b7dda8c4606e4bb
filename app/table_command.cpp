// zapfel --tabelle: a data set file's table without a window.
#include "app/table_command.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "app/text_layout.h"
#include "core/gear_grid.h"
#include "core/table_export.h"

namespace zapfel::app {

namespace {

// Columns of the text table: the teeth of a row under "Zähne" and two
// spaces, and a chainring's teeth above its column of cells, which are as
// wide as the window's cell texts ("    9.12", GearCellText).
constexpr std::size_t kTeethColumns = 7;
constexpr std::size_t kCellColumns = 8;

// The width of every cell column: the window's cells side by side, any
// other as wide as the widest cell and two blanks.
std::size_t CellColumns(const GearGrid& grid) {
  std::size_t width = kCellColumns;
  if (grid.fixedWidth) return width;
  for (const auto& row : grid.cells) {
    for (const std::string& cell : row) width = std::max(width, TextColumns(cell) + 2);
  }
  return width;
}

// `text` after blanks to `width` characters, added to `line`.
void AddRightAligned(std::string& line, const std::string& text, std::size_t width) {
  const std::size_t columns = TextColumns(text);
  if (columns < width) line.append(width - columns, ' ');
  line += text;
}

// The table's lines: the gearbox's gears above the chainrings, the hub gear
// and the sprocket as each row's labels, as the window's table has them.
std::string TableText(const GearGrid& grid) {
  const std::string hubHead = grid.hubLabels.empty() ? "" : std::string(kHubWord) + "  ";
  const std::string gearboxHead = std::string(kGearboxWord) + "  ";
  std::size_t labels = TextColumns(hubHead) + kTeethColumns;
  if (!grid.gearboxHeader.empty()) labels = std::max(labels, TextColumns(gearboxHead));
  const std::size_t width = CellColumns(grid);
  std::string out;
  if (!grid.gearboxHeader.empty()) {
    std::string line = LeftAligned(kGearboxWord, labels);
    for (const std::string& gear : grid.gearboxHeader) AddRightAligned(line, gear, width);
    out += line + "\n";
  }
  std::string header = LeftAligned(hubHead + kTeethHead, labels);
  for (const std::string& teeth : grid.chainringHeader) AddRightAligned(header, teeth, width);
  out += header + "\n";
  for (std::size_t row = 0; row < grid.cells.size(); ++row) {
    std::string line;
    if (!grid.hubLabels.empty()) line += RightAligned(grid.hubLabels[row], 4) + "  ";
    line += RightAligned(grid.sprocketLabels[row], labels - TextColumns(line));
    for (const std::string& cell : grid.cells[row]) AddRightAligned(line, cell, width);
    out += line + "\n";
  }
  return out;
}

// The heading, the table and the lines below it, an empty line between.
std::string GridText(const GearGrid& grid) {
  std::string out;
  for (const std::string& line : grid.heading) out += line + "\n";
  out += "\n";
  out += TableText(grid);
  out += "\n";
  for (const GearGridLine& line : grid.lines) {
    out += line.label;
    for (const std::string& cell : line.cells) out += " " + cell;
    out += "\n";
  }
  return out;
}

}  // namespace

TableReply PrintTable(const std::string& path, const OutputOptions& options) {
  const CommandFile file = LoadCommandFile(path, options.crankLength);
  if (!file.loaded) return {"", file.failure, 1};
  const Quantity quantity = ShownQuantity(options);
  const GearGrid grid = GearGridOf(CommandInput(*file.loaded, quantity, path), quantity);
  if (grid.fault) return {"", MessagePrefix(path) + grid.missing + "\n", 1};
  if (!grid.missing.empty()) return {"", IncompleteLine(path, grid.missing), 1};
  const std::string warning = grid.warning.empty() ? "" : MessagePrefix(path) + grid.warning + "\n";
  return {options.csv ? CommaSeparated(GearGridRows(grid)) : GridText(grid), warning, 0};
}

}  // namespace zapfel::app

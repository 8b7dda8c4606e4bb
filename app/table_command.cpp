// zapfel --tabelle: a data set file's table without a window.
#include "app/table_command.h"

#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/errors.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"
#include "core/table_export.h"
#include "files/data_set_load.h"

namespace zapfel::app {

namespace {

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Columns of the text table: the teeth of a row under "Zähne" and two
// spaces, and a chainring's teeth above its column of cells, which are as
// wide as the window's cell texts ("    9.12", GearCellText).
constexpr std::size_t kTeethColumns = 7;
constexpr std::size_t kCellColumns = 8;

std::string TextTable(const LoadedTable& loaded, DisplayMode mode) {
  const GearDataSet& data = loaded.data;
  const GearCells& cells = *loaded.table.cells;
  std::string out;
  if (!data.Description.empty()) out += Cp1252ToUtf8(data.Description) + "\n";
  out += "Anzeige von: " + DisplayModeName(mode) + "\n\n";
  std::string header = "Zähne  ";
  for (int i = 0; i < data.ChainringCount; ++i) {
    header += RightAligned(FormatWhole(data.Chainrings[i]), kCellColumns);
  }
  out += header + "\n";
  for (int j = 0; j < data.SprocketCount; ++j) {
    std::string row = RightAligned(FormatWhole(data.Sprockets[j]), kTeethColumns);
    for (int i = 0; i < data.ChainringCount; ++i) row += cells.texts[i][j];
    out += row + "\n";
  }
  const GearStepTexts& steps = loaded.table.steps;
  auto stepLine = [](const std::string& label, const auto& texts) {
    std::string line = label;
    for (const auto& text : texts) {
      if (text && !text->empty()) line += " " + *text;
    }
    return line + "\n";
  };
  out += "\n" + stepLine("Sprünge Kettenblätter:", steps.chainring);
  out += stepLine("Sprünge Zapfel:", steps.sprocket);
  out += "gesamt: " + steps.total.value_or("") + "\n";
  return out;
}

std::string CsvTable(const LoadedTable& loaded) {
  const GearDataSet& data = loaded.data;
  std::vector<std::string> chainrings, sprockets;
  for (int i = 0; i < data.ChainringCount; ++i) {
    chainrings.push_back(FormatWhole(data.Chainrings[i]));
  }
  for (int j = 0; j < data.SprocketCount; ++j) sprockets.push_back(FormatWhole(data.Sprockets[j]));
  std::vector<std::vector<std::string>> texts;
  for (const auto& column : loaded.table.cells->texts) {
    texts.emplace_back(column.begin(), column.end());
  }
  return CommaSeparated(GearTableRows(chainrings, sprockets, texts));
}

}  // namespace

LoadedTable LoadTable(const std::string& path, DisplayMode mode) {
  LoadedTable loaded;
  loaded.data = files::LoadDataSet(path);
  loaded.table = ComputeGearTable(loaded.data, mode);
  if (loaded.table.ready) loaded.data.SetShownMode(mode);
  return loaded;
}

TableReply PrintTable(const std::string& path, std::optional<DisplayMode> mode, bool csv) {
  const DisplayMode shown = mode.value_or(kDisplayModeAfterLoad);
  const std::string prefix = "zapfel: " + path + ": ";
  LoadedTable loaded;
  try {
    loaded = LoadTable(path, shown);
    if (loaded.table.steps.fault) std::rethrow_exception(loaded.table.steps.fault);
  } catch (const Error& e) {
    return {"", prefix + ErrorBoxText(e.what()) + "\n", 1};
  }
  if (!loaded.table.ready) {
    return {"", prefix + "unvollständiger Datensatz: " + MissingForTable(loaded.data, shown) + "\n",
            1};
  }
  return {csv ? CsvTable(loaded) : TextTable(loaded, shown), "", 0};
}

}  // namespace zapfel::app

// zapfel --tabelle: a data set file's table without a window.
#include "app/table_command.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/errors.h"
#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"
#include "core/table_export.h"
#include "files/zpf_reader.h"

namespace zapfel::app {

namespace {

// The load's fields as the window's controls take them: the description
// field, the wheel-size field in radius mode, the cadence field, the cells of
// the two tooth grids.
class TableSink final : public files::DataSetSink {
 public:
  explicit TableSink(GearDataSet& data) : data_(data) {}

  void Opened() override {
    data_.WheelRadius = kDefaultWheelRadius;
    data_.WheelCircumference = CircumferenceFromRadius(kDefaultWheelRadius);
    data_.Cadence = kDefaultCadence;
  }
  void Description(const std::string& text) override { data_.Description = text; }
  void Radius(std::int32_t radius) override {
    data_.WheelRadius = radius;
    data_.WheelCircumference = CircumferenceFromRadius(radius);
  }
  void Cadence(std::int32_t cadence) override {
    data_.Cadence = std::clamp(cadence, kMinCadence, kMaxCadence);
  }
  void ChainringCount(std::int32_t) override {}
  void Chainring(int n, std::int32_t teeth) override { chainringCells[n - 1] = FormatWhole(teeth); }
  void SprocketCount(std::int32_t) override {}
  void Sprocket(int n, std::int32_t teeth) override { sprocketCells[n - 1] = FormatWhole(teeth); }

  std::array<std::string, kMaxChainrings> chainringCells;
  std::array<std::string, kMaxSprockets> sprocketCells;

 private:
  GearDataSet& data_;
};

// What the table needs and the data set lacks, or "" when nothing.
std::string Missing(const GearDataSet& data, DisplayMode mode) {
  std::vector<std::string> missing;
  if (data.ChainringCount == 0) missing.push_back("keine Kettenblätter");
  if (data.SprocketCount == 0) missing.push_back("keine Zapfel");
  if (mode != DisplayMode::Ratio && data.WheelCircumference <= 0) {
    missing.push_back("kein Radumfang über 0 mm");
  }
  if (mode == DisplayMode::Speed && data.Cadence <= 0) {
    missing.push_back("keine Trittfrequenz über 0");
  }
  std::string text;
  for (const std::string& m : missing) text += (text.empty() ? "" : ", ") + m;
  return text;
}

// The message as the error box shows it: a full stop added after a last
// character that sorts after ".".
std::string BoxMessage(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string TextTable(const LoadedTable& loaded, DisplayMode mode) {
  const GearDataSet& d = loaded.data;
  const GearCells& cells = *loaded.table.cells;
  std::string out;
  if (!d.Description.empty()) out += Cp1252ToUtf8(d.Description) + "\n";
  out += "Anzeige von: " + DisplayModeName(mode) + "\n\n";
  // Teeth above and beside the cells, each cell as wide as its text.
  std::string header = "Zähne";
  header += std::string(2, ' ');
  for (int i = 0; i < d.ChainringCount; ++i)
    header += RightAligned(FormatWhole(d.Chainrings[i]), 8);
  out += header + "\n";
  for (int j = 0; j < d.SprocketCount; ++j) {
    std::string row = RightAligned(FormatWhole(d.Sprockets[j]), 7);
    for (int i = 0; i < d.ChainringCount; ++i) row += cells.texts[i][j];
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
  const GearDataSet& d = loaded.data;
  std::vector<std::string> chainrings, sprockets;
  for (int i = 0; i < d.ChainringCount; ++i) chainrings.push_back(FormatWhole(d.Chainrings[i]));
  for (int j = 0; j < d.SprocketCount; ++j) sprockets.push_back(FormatWhole(d.Sprockets[j]));
  std::vector<std::vector<std::string>> texts;
  for (const auto& column : loaded.table.cells->texts) {
    texts.emplace_back(column.begin(), column.end());
  }
  return CommaSeparated(GearTableRows(chainrings, sprockets, texts));
}

}  // namespace

LoadedTable LoadTable(const std::string& path, DisplayMode mode) {
  LoadedTable loaded;
  GearDataSet& d = loaded.data;
  TableSink sink(d);
  files::ReadDataSetFile(path, sink);
  ReadChainringCells(d, sink.chainringCells);
  ReadSprocketCells(d, sink.sprocketCells);
  loaded.table = ComputeGearTable(d, mode);
  if (loaded.table.ready) d.SetShownMode(mode);
  return loaded;
}

TableReply PrintTable(const std::string& path, std::optional<DisplayMode> mode, bool csv) {
  // After a load the window shows developments.
  const DisplayMode shown = mode.value_or(DisplayMode::Development);
  const std::string prefix = "zapfel: " + path + ": ";
  LoadedTable loaded;
  try {
    loaded = LoadTable(path, shown);
    if (loaded.table.steps.fault) std::rethrow_exception(loaded.table.steps.fault);
  } catch (const Error& e) {
    return {"", prefix + BoxMessage(e.what()) + "\n", 1};
  }
  if (!loaded.table.ready) {
    return {"", prefix + "unvollständiger Datensatz: " + Missing(loaded.data, shown) + "\n", 1};
  }
  return {csv ? CsvTable(loaded) : TextTable(loaded, shown), "", 0};
}

}  // namespace zapfel::app

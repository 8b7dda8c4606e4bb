// ZPF data set files: the writer. The bytes of a data set are written the
// safe way of WriteWholeFile, which replaces the old file only once the new
// one is complete.
#include "files/zpf_writer.h"

#include <algorithm>
#include <string>

#include "core/number_forms.h"
#include "files/whole_file.h"

namespace zapfel::files {

namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;

std::string DataSetBytes(const GearDataSet& data) {
  // The counts of a data set lie within its arrays; a larger count (which the
  // program never produces) is written as the number of entries the data set
  // holds, so that the file always reads back line for line.
  const std::int32_t chainrings = std::min<std::int32_t>(data.ChainringCount, kMaxChainrings);
  const std::int32_t sprockets = std::min<std::int32_t>(data.SprocketCount, kMaxSprockets);
  const auto entries = [](const auto& list, std::int32_t count) {
    return std::span<const std::int32_t>(list.data(), static_cast<std::size_t>(std::max(count, 0)));
  };
  return LayoutBytes(data.Description, data.WheelRadius, data.Cadence,
                     {chainrings, entries(data.Chainrings, chainrings)},
                     {sprockets, entries(data.Sprockets, sprockets)});
}

}  // namespace

void AppendLine(std::string& out, std::string_view text) {
  out += text;
  out += kCr;
  out += kLf;
}

std::string LayoutBytes(std::string_view description, std::int32_t radius, std::int32_t cadence,
                        LayoutToothList chainrings, LayoutToothList sprockets) {
  std::string out;
  out.reserve(description.size() + 16 * (5 + chainrings.entries.size() + sprockets.entries.size()));
  AppendLine(out, description);
  AppendLine(out, FormatWhole(radius));
  AppendLine(out, FormatWhole(cadence));
  for (const LayoutToothList& list : {chainrings, sprockets}) {
    AppendLine(out, FormatWhole(list.count));
    for (const std::int32_t teeth : list.entries) AppendLine(out, FormatWhole(teeth));
  }
  return out;
}

void WriteDataSetFile(const std::string& path, const GearDataSet& data) {
  WriteWholeFile(path, DataSetBytes(data));
}

}  // namespace zapfel::files

// ZPF data set files: the writer. The bytes of a data set are written the
// safe way of WriteWholeFile, which replaces the old file only once the new
// one is complete.
#include "files/zpf_writer.h"

#include <algorithm>
#include <string>

#include "core/number_forms.h"
#include "files/file_io.h"
#include "files/whole_file.h"

namespace zapfel::files {

namespace {

std::string DataSetBytes(const GearDataSet& data) {
  std::string out;
  out.reserve(data.Description.size() + 16 * 20);
  auto line = [&out](const std::string& text) {
    out += text;
    out += kCr;
    out += kLf;
  };
  line(data.Description);
  line(FormatWhole(data.WheelRadius));
  line(FormatWhole(data.Cadence));
  // The counts of a data set lie within its arrays; a larger count (which the
  // program never produces) is written as the number of entries the data set
  // holds, so that the file always reads back line for line.
  const std::int32_t chainrings = std::min<std::int32_t>(data.ChainringCount, kMaxChainrings);
  line(FormatWhole(chainrings));
  for (int i = 0; i < chainrings; ++i) line(FormatWhole(data.Chainrings[i]));
  const std::int32_t sprockets = std::min<std::int32_t>(data.SprocketCount, kMaxSprockets);
  line(FormatWhole(sprockets));
  for (int i = 0; i < sprockets; ++i) line(FormatWhole(data.Sprockets[i]));
  return out;
}

}  // namespace

void WriteDataSetFile(const std::string& path, const GearDataSet& data) {
  WriteWholeFile(path, DataSetBytes(data));
}

}  // namespace zapfel::files

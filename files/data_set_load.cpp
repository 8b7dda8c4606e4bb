#include "files/data_set_load.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"
#include "files/zpf_reader.h"

namespace zapfel::files {

namespace {

// The load's fields as the window's controls take them: the description
// field, the wheel-size field in radius mode, the cadence field, the cells of
// the two tooth grids.
class LoadSink final : public DataSetSink {
 public:
  explicit LoadSink(GearDataSet& data) : data_(data) {}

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

}  // namespace

GearDataSet LoadDataSet(const std::string& path) {
  GearDataSet data;
  LoadSink sink(data);
  ReadDataSetFile(path, sink);
  ReadChainringCells(data, sink.chainringCells);
  ReadSprocketCells(data, sink.sprocketCells);
  data.FileName = path;
  return data;
}

}  // namespace zapfel::files

// Placeholder until the model is computed: every set-up incomplete.
#include "core/gear_chart.h"

namespace zapfel {

DisplayMode ChartQuantity(DisplayMode shown) {
  return shown == DisplayMode::None ? DisplayMode::Development : shown;
}

bool ChartModel::AnyComplete() const {
  for (const ChartSetup& setup : setups) {
    if (setup.complete) return true;
  }
  return false;
}

ChartModel ComputeGearChart(const std::vector<ChartInput>& inputs, const ChartOptions& options) {
  ChartModel model;
  model.quantity = ChartQuantity(options.quantity);
  for (const ChartInput& input : inputs) {
    ChartSetup setup;
    setup.name = input.name;
    setup.missing = "noch nicht berechnet";
    model.setups.push_back(setup);
  }
  return model;
}

TableRows SequenceRows(const ChartModel&, const ChartSetup&) { return {}; }

TableRows SummaryRows(const ChartModel&) { return {}; }

double Real48ToDouble(const Real48&) { return 0; }

}  // namespace zapfel

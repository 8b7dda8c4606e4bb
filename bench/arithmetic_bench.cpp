// The gear table's arithmetic without a window, on the engine of this build
// (the x87's long double by default on amd64, the software extended format
// with -DZAPFEL_SOFT_EXTENDED=ON): build twice and compare to see what the
// software engine costs. Each benchmark repeats a few times and reports the
// median.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/gear_math.h"
#include "core/number_forms.h"

namespace {

constexpr int kRepetitions = 10;

const std::int32_t kChainrings[] = {52, 42, 32, 22};
const std::int32_t kSprockets[] = {11, 12, 13, 14, 15, 17, 19, 21, 24};

// The three values of 36 gears and the text of each shown value.
void BM_GearTableArithmetic(benchmark::State& state) {
  const std::int32_t circumference = zapfel::CircumferenceFromRadius(335);
  zapfel::GearValues table[4][9];
  std::string texts[4][9];
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 9; ++j) {
        table[i][j] = zapfel::ComputeGearValues(kChainrings[i], kSprockets[j], circumference, 90);
        texts[i][j] = zapfel::FormatFixed(table[i][j].Development.Value(), 8, 2);
      }
    }
    benchmark::DoNotOptimize(table);
    benchmark::DoNotOptimize(texts);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GearTableArithmetic)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The steps between neighbouring chainrings and sprockets and the total
// range, with their texts.
void BM_StepsAndTotalRange(benchmark::State& state) {
  std::string texts[12];
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      texts[k] = zapfel::FormatFixed(
          zapfel::ChainringStep(kChainrings[k], kChainrings[k + 1]).Value(), 7, 0);
    }
    for (int k = 0; k < 8; ++k) {
      texts[3 + k] =
          zapfel::FormatFixed(zapfel::SprocketStep(kSprockets[k], kSprockets[k + 1]).Value(), 5, 0);
    }
    texts[11] = zapfel::FormatFixed(zapfel::TotalRange(52, 11, 22, 24).Value(), 5, 0);
    benchmark::DoNotOptimize(texts);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StepsAndTotalRange)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Each part of the table, per gear.
void BM_ComputeGearValues(benchmark::State& state) {
  std::int32_t sprocket = 11;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zapfel::ComputeGearValues(52, sprocket, 2105, 90));
    sprocket = sprocket == 24 ? 11 : sprocket + 1;
  }
}
BENCHMARK(BM_ComputeGearValues)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_FormatFixed(benchmark::State& state) {
  const auto value = zapfel::ComputeGearValues(52, 11, 2105, 90).Development.Value();
  for (auto _ : state) benchmark::DoNotOptimize(zapfel::FormatFixed(value, 8, 2));
}
BENCHMARK(BM_FormatFixed)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::AddCustomContext("arithmetic", zapfel::kExtendedEngineName);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The whole gear table as texts: the worked road gearing in every display
// mode, and the partial states an arithmetic fault leaves.
#include "core/gear_table.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/gear_data_set.h"
#include "fault_of.h"
#include "gear_examples.h"

namespace zapfel::test {
namespace {

std::string FaultMessage(const std::exception_ptr& fault) {
  return FaultOf([&] {
    if (fault) std::rethrow_exception(fault);
  });
}

TEST(GearTableTest, RoadGearingInEveryMode) {
  using Road = RoadGearing;
  const GearDataSet road = Lists({Road::kChainrings.begin(), Road::kChainrings.end()},
                                 {Road::kSprockets.begin(), Road::kSprockets.end()});
  struct Case {
    DisplayMode mode;
    const Road::Columns& columns;
  };
  const Case cases[] = {
      {DisplayMode::Ratio, Road::kRatios},
      {DisplayMode::Development, Road::kDevelopments},
      {DisplayMode::Speed, Road::kSpeeds},
  };
  for (const Case& c : cases) {
    const GearTableTexts table = ComputeGearTable(road, c.mode);
    EXPECT_FALSE(table.steps.fault);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(table.steps.chainring[k], Road::kChainringSteps[k]);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(table.steps.sprocket[k], Road::kSprocketSteps[k]);
    EXPECT_EQ(table.steps.total, Road::kTotalRange);
    ASSERT_TRUE(table.ready);
    ASSERT_TRUE(table.cells);
    for (int col = 0; col < 3; ++col) {
      for (int row = 0; row < kMaxSprockets; ++row) {
        EXPECT_EQ(table.cells->texts[col][row], c.columns[col][row]) << col << " " << row;
        EXPECT_TRUE(table.cells->values[col][row]);
      }
    }
    for (int row = 0; row < kMaxSprockets; ++row) {
      EXPECT_EQ(table.cells->texts[3][row], "");
      EXPECT_FALSE(table.cells->values[3][row]);
    }
  }
}

TEST(GearTableTest, NotReadyLeavesTheCellsUncomputed) {
  struct Case {
    GearDataSet data;
    DisplayMode mode;
  };
  const Case cases[] = {
      {Lists({52}, {12}), DisplayMode::None},
      {Lists({}, {12}), DisplayMode::Ratio},
      {Lists({52}, {}), DisplayMode::Ratio},
      {Lists({52}, {12}, 0), DisplayMode::Development},
      {Lists({52}, {12}, 2105, 0), DisplayMode::Speed},
  };
  for (const Case& c : cases) {
    const GearTableTexts table = ComputeGearTable(c.data, c.mode);
    EXPECT_FALSE(table.ready);
    EXPECT_FALSE(table.cells);
  }
  // Ratios need neither wheel nor cadence.
  EXPECT_TRUE(ComputeGearTable(Lists({52}, {12}, 0, 0), DisplayMode::Ratio).ready);
}

TEST(GearTableTest, AFaultKeepsWhatCameBeforeIt) {
  // 52, 42, 0: the first step is shown, the second divides by zero and the
  // rest, the sprocket steps and the total keep their old texts.
  const GearTableTexts zeroThird =
      ComputeGearTable(Lists({52, 42, 0}, {12, 14}), DisplayMode::Ratio);
  EXPECT_EQ(FaultMessage(zeroThird.steps.fault), "Fließkommadivision durch Null");
  EXPECT_EQ(zeroThird.steps.chainring[0], "     24 %");
  EXPECT_FALSE(zeroThird.steps.chainring[1]);
  EXPECT_FALSE(zeroThird.steps.chainring[2]);
  for (const auto& step : zeroThird.steps.sprocket) EXPECT_FALSE(step);
  EXPECT_FALSE(zeroThird.steps.total);
  EXPECT_FALSE(zeroThird.ready);
  EXPECT_FALSE(zeroThird.cells);

  // A single chainring 0: the steps are shown, the total divides 0 by 0.
  const GearTableTexts zeroOnly = ComputeGearTable(Lists({0}, {12, 14}), DisplayMode::Ratio);
  EXPECT_EQ(FaultMessage(zeroOnly.steps.fault), "Fehler bei Fließkommaoperation");
  EXPECT_EQ(zeroOnly.steps.chainring[0], "");
  EXPECT_EQ(zeroOnly.steps.sprocket[0], "   17 %");
  EXPECT_EQ(zeroOnly.steps.sprocket[1], "");
  EXPECT_FALSE(zeroOnly.steps.total);
  EXPECT_FALSE(zeroOnly.ready);

  // With either list empty the total keeps its text without a fault.
  const GearTableTexts noSprockets = ComputeGearTable(Lists({52, 39}, {}), DisplayMode::Ratio);
  EXPECT_FALSE(noSprockets.steps.fault);
  EXPECT_EQ(noSprockets.steps.chainring[0], "     33 %");
  EXPECT_FALSE(noSprockets.steps.total);
}

TEST(GearTableTest, NegativeAndZeroChainringsAreShownLikeAnyOther) {
  const GearTableTexts table = ComputeGearTable(Lists({0, -5}, {12}), DisplayMode::Ratio);
  // The step 0 / -5 is no fault; the total 0 / -5 neither.
  ASSERT_TRUE(table.cells);
  EXPECT_EQ(table.cells->texts[0][0], "    0.00");
  EXPECT_EQ(table.cells->texts[1][0], "   -0.42");
}

}  // namespace
}  // namespace zapfel::test

// Test data of the gear calculation, one copy each: the road gearing with
// every text the window shows for it, and the wheel sizes of the tyre list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/gear_data_set.h"

namespace zapfel::test {

// A data set with these tooth lists, read as they stand, and a wheel and a
// cadence.
inline GearDataSet Lists(const std::vector<std::int32_t>& chainrings,
                         const std::vector<std::int32_t>& sprockets,
                         std::int32_t circumference = 2105, std::int32_t cadence = 90) {
  GearDataSet data;
  data.ChainringCount = static_cast<std::int32_t>(chainrings.size());
  for (std::size_t i = 0; i < chainrings.size(); ++i) data.Chainrings[i] = chainrings[i];
  data.SprocketCount = static_cast<std::int32_t>(sprockets.size());
  for (std::size_t i = 0; i < sprockets.size(); ++i) data.Sprockets[i] = sprockets[i];
  data.WheelCircumference = circumference;
  data.Cadence = cadence;
  return data;
}

// Chainrings 52, 42, 30 and sprockets 12 to 23, wheel circumference 2105,
// cadence 90.
struct RoadGearing {
  static constexpr std::array<std::int32_t, 3> kChainrings = {52, 42, 30};
  static constexpr std::array<std::int32_t, 9> kSprockets = {12, 13, 14, 15, 16, 17, 19, 21, 23};
  static constexpr std::array<const char*, 3> kChainringSteps = {"     24 %", "     40 %", ""};
  static constexpr std::array<const char*, 8> kSprocketSteps = {
      "    8 %", "    8 %", "    7 %", "    7 %", "    6 %", "   12 %", "   11 %", "   10 %"};
  static constexpr const char* kTotalRange = "  332 %";
  // The result cells [column][row] showing ratios, developments and speeds.
  using Columns = std::array<std::array<const char*, 9>, 3>;
  static constexpr Columns kRatios = {{
      {"    4.33", "    4.00", "    3.71", "    3.47", "    3.25", "    3.06", "    2.74",
       "    2.48", "    2.26"},
      {"    3.50", "    3.23", "    3.00", "    2.80", "    2.63", "    2.47", "    2.21",
       "    2.00", "    1.83"},
      {"    2.50", "    2.31", "    2.14", "    2.00", "    1.88", "    1.76", "    1.58",
       "    1.43", "    1.30"},
  }};
  static constexpr Columns kDevelopments = {{
      {"    9.12", "    8.42", "    7.82", "    7.30", "    6.84", "    6.44", "    5.76",
       "    5.21", "    4.76"},
      {"    7.37", "    6.80", "    6.32", "    5.89", "    5.53", "    5.20", "    4.65",
       "    4.21", "    3.84"},
      {"    5.26", "    4.86", "    4.51", "    4.21", "    3.95", "    3.71", "    3.32",
       "    3.01", "    2.75"},
  }};
  static constexpr Columns kSpeeds = {{
      {"    49.3", "    45.5", "    42.2", "    39.4", "    36.9", "    34.8", "    31.1",
       "    28.1", "    25.7"},
      {"    39.8", "    36.7", "    34.1", "    31.8", "    29.8", "    28.1", "    25.1",
       "    22.7", "    20.8"},
      {"    28.4", "    26.2", "    24.4", "    22.7", "    21.3", "    20.1", "    17.9",
       "    16.2", "    14.8"},
  }};
};

// Each entry of the tyre list with the radius and circumference it gives.
// Radius: width (characters 1-2) plus half the bead seat diameter (characters
// 4-6), an odd 2 * width + diameter going to the even neighbour, worked by
// hand (for instance 2 * 25 + 571 = 621 gives 310, 2 * 62 + 559 = 683 gives
// 342). Circumference: the radius times 6.2831852, rounded to the nearest
// whole millimetre (none of these lies near a half).
struct TireWheelSize {
  const char* entry;
  std::int32_t radius;
  std::int32_t circumference;
};
inline constexpr std::array<TireWheelSize, 24> kTireWheelSizes = {{
    {"47-622 (28x1.75)", 358, 2249},     {"42-622 (28\")", 353, 2218},
    {"37-622 (28\")", 348, 2187},        {"35-622 (28\")", 346, 2174},
    {"32-622 (28\")", 343, 2155},        {"30-622 (28\")", 341, 2143},
    {"28-622 (28\")", 339, 2130},        {"25-622 (28\")", 336, 2111},
    {"23-622 (28\")", 334, 2099},        {"21-622 (28\")", 332, 2086},
    {"19-622 (28\")", 330, 2073},        {"25-571 (26\" Tria)", 310, 1948},
    {"23-571 (26\" Tria)", 308, 1935},   {"21-571 (26\" Tria)", 306, 1923},
    {"19-571 (26\" Tria)", 304, 1910},   {"62-559 (26x25 MTB)", 342, 2149},
    {"53-559 (26x2.1 MTB)", 332, 2086},  {"48-559 (26x1.9 MTB)", 328, 2061},
    {"47-559 (26x1.75 MTB)", 326, 2048}, {"37-559 (26x1.5 MTB)", 316, 1985},
    {"35-559 (26x1.4 MTB)", 314, 1973},  {"25-559 (26x1.0 MTB)", 304, 1910},
    {"53-305 (16x2.1)", 206, 1294},      {"47-305 (16x1.75)", 200, 1257},
}};

}  // namespace zapfel::test

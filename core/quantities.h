// The five quantities a gear is shown in: their names, the command line's
// words, the places after the point, and which of them the main window shows.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/gear_data_set.h"

namespace zapfel {

enum class Quantity { Ratio, Development, Speed, GearInches, GainRatio };

struct QuantityEntry {
  Quantity quantity;
  const char* name;  // heading, UTF-8 ("Entfaltung in m")
  const char* word;  // the command line's word ("entfaltung")
  // The main window's display mode of it; None for the two it does not show.
  DisplayMode displayMode;
  // Places after the point wherever a value of it is written: the main
  // window's result cells, the command line, the overview.
  int decimals;
};

// The one table of the quantities.
inline constexpr std::array<QuantityEntry, 5> kQuantities = {{
    {Quantity::Ratio, "Übersetzung", "übersetzung", DisplayMode::Ratio, 2},
    {Quantity::Development, "Entfaltung in m", "entfaltung", DisplayMode::Development, 2},
    {Quantity::Speed, "Tempo in km/h", "tempo", DisplayMode::Speed, 1},
    {Quantity::GearInches, "Zoll", "zoll", DisplayMode::None, 1},
    {Quantity::GainRatio, "Gain Ratio", "gainratio", DisplayMode::None, 2},
}};

const QuantityEntry& QuantityInfo(Quantity quantity);
// The quantity of a command-line word, exactly as the table writes it.
std::optional<Quantity> QuantityOfWord(std::string_view word);
// The quantity the main window shows in `mode`; nothing for None.
std::optional<Quantity> QuantityOf(DisplayMode mode);

}  // namespace zapfel

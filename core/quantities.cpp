/*
 * Looks up rows of the constant table kQuantities by linear scan: by enumerator, by command-line
 * word or by display mode.
 */
#include "core/quantities.h"

namespace zapfel {

const QuantityEntry& QuantityInfo(Quantity quantity) {
  for (const QuantityEntry& entry : kQuantities) {
    if (entry.quantity == quantity) return entry;
  }
  return kQuantities.front();  // not reached: the table names every quantity
}

std::optional<Quantity> QuantityOfWord(std::string_view word) {
  for (const QuantityEntry& entry : kQuantities) {
    if (word == entry.word) return entry.quantity;
  }
  return std::nullopt;
}

std::optional<Quantity> QuantityOf(DisplayMode mode) {
  // Two rows carry None, so without this check the scan would answer GearInches for it.
  if (mode == DisplayMode::None) return std::nullopt;
  for (const QuantityEntry& entry : kQuantities) {
    if (entry.displayMode == mode) return entry.quantity;
  }
  return std::nullopt;
}

}  // namespace zapfel

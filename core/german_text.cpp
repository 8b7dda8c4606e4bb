/*
 * Builds the quoted texts, lists and count words of German messages as UTF-8; Quoted first
 * converts its Windows-1252 input and then goes through InGermanQuotes.
 */
#include "core/german_text.h"

#include <array>
#include <string>

#include "core/cp1252.h"

namespace zapfel {

std::string InGermanQuotes(std::string_view utf8) { return "„" + std::string(utf8) + "“"; }

std::string Quoted(std::string_view cp1252) { return InGermanQuotes(Cp1252ToUtf8(cp1252)); }

std::string GermanList(std::span<const std::string> items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The separator goes before each item but the first: of three items, the second gets ", " and
    // the third " oder ".
    if (i > 0) text += i + 1 == items.size() ? " oder " : ", ";
    text += items[i];
  }
  return text;
}

std::string GermanCountWord(int count) {
  static constexpr std::array<const char*, 13> kWords = {"null", "eins",  "zwei",   "drei", "vier",
                                                         "fünf", "sechs", "sieben", "acht", "neun",
                                                         "zehn", "elf",   "zwölf"};
  if (count < 0 || count >= static_cast<int>(kWords.size())) return std::to_string(count);
  return kWords[static_cast<std::size_t>(count)];
}

}  // namespace zapfel

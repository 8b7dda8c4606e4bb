// The small vocabulary of the program's German texts, said once: quotes
// around a text inside a message, a list "a, b oder c", a count in words,
// the names of the two kinds of gear unit, and what a blank is in the texts
// a rider types for a set-up (tooth lists, ratios, wheel sizes).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zapfel {

// UTF-8 text in German quotes: „text“.
std::string InGermanQuotes(std::string_view utf8);

// Windows-1252 text (a set-up's name, a typed field, a file's value) inside a
// UTF-8 message, in German quotes.
std::string Quoted(std::string_view cp1252);

// The items as a German list: "a", "a oder b", "a, b oder c"; "" for none.
std::string GermanList(std::span<const std::string> items);

// A count as a word, as it stands inside a sentence ("eine der fünf"):
// "null" .. "zwölf", the digits beyond.
std::string GermanCountWord(int count);

// The two kinds of gear unit, as the program names them in its texts and the
// file its keys: an internal hub behind the sprockets, a gearbox at the crank.
inline constexpr const char* kHubWord = "Nabe";
inline constexpr const char* kGearboxWord = "Getriebe";

// The blanks between and around the entries of a set-up's typed texts: space
// and tab.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks around it.
constexpr std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace zapfel

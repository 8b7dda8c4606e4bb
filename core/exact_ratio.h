// The exact ratio: a fraction of two whole numbers, reduced, as a set-up holds
// a unit's ratios and every gear's drive ratio; its value in the program's
// extended arithmetic; and the text forms of ratios and of tooth counts, read
// and written, with the place of each entry in the text and the one message
// of a text that is not one.
//
// Texts are Windows-1252 bytes (only ASCII is read); messages are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_forms.h"

namespace zapfel {

// A ratio of two whole numbers, reduced: denominator >= 1, the sign in the
// numerator, no common factor. A decimal is its exact fraction: 0.527 is
// 527/1000. Ratios read from texts are never negative.
struct ExactRatio {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;

  friend bool operator==(const ExactRatio&, const ExactRatio&) = default;
};

// The largest numerator and denominator of a ratio a set-up may hold (after
// reducing). With teeth below 1000 no product of a gear's fraction can then
// leave 63 bits.
inline constexpr std::int64_t kMaxRatioTerm = 999999;

// numerator / denominator, reduced. Throws ArithmeticError (division by zero)
// for a zero denominator, (overflow) when the sign cannot move.
ExactRatio MakeRatio(std::int64_t numerator, std::int64_t denominator);

// a × b for reduced ratios, reduced (cross-cancelled before multiplying).
// Throws ArithmeticError (overflow) when a product leaves 63 bits.
ExactRatio Times(const ExactRatio& a, const ExactRatio& b);

// a < b, exactly.
bool Below(const ExactRatio& a, const ExactRatio& b);

// a × b of two whole numbers; throws ArithmeticError (overflow) when it
// leaves 63 bits.
std::int64_t CheckedProduct(std::int64_t a, std::int64_t b);

// numerator / denominator, both exact extended values, divided once in the
// extended arithmetic: the value every quantity of a drive ratio starts from
// (for chainring / sprocket the main window's Quotient(Whole(c), Whole(s))).
Extended RatioValue(const ExactRatio& ratio);

// ---------------------------------------------------------------------------
// Texts

// A ratio typed or stored as text: a whole number ("1"), a decimal with a
// point or a comma ("0.527", "2,5", exactly 527/1000 and 5/2), or a fraction
// of two whole numbers ("15/22"). Blanks around the text are allowed, nothing
// else. Nothing for any other text, a zero denominator or a term above
// kMaxRatioTerm once reduced.
std::optional<ExactRatio> ParseRatio(std::string_view text);

// The text ParseRatio reads back to the same ratio: a whole number ("1"), a
// decimal with a point when the fraction ends as one in at most six places
// ("0.527", "2.5"), the fraction otherwise ("15/22").
std::string FormatRatio(const ExactRatio& ratio);

// The list as text, FormatRatio's texts separated by one blank.
std::string FormatRatioList(const std::vector<ExactRatio>& ratios);

// The one message for a text that ParseRatio does not read, naming the text.
std::string NotARatio(std::string_view text);

// A part of a text, in bytes.
struct TextPlace {
  std::size_t from = 0;
  std::size_t length = 0;

  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// What is wrong with a text and where.
struct TextProblem {
  TextPlace place;
  std::string message;  // German, UTF-8
};

// A list read from a text: its entries and where each stands, up to the
// first part that is not an entry, which `problem` names. A text of blanks
// is an empty list without a problem.
template <typename Entry>
struct ListScan {
  std::vector<Entry> entries;
  std::vector<TextPlace> places;
  std::optional<TextProblem> problem;
};

// Ratios separated by blanks ("15/22 24/31 1"), each as ParseRatio reads it;
// the problem is NotARatio of the first that is none.
ListScan<ExactRatio> ScanRatios(std::string_view text);

// Tooth counts separated by "-", blanks or both ("11-12-13", "50 34"), each
// a whole number of at most 9 digits; the problem names the first part that
// is no count, or a "-" not between two counts. The order is the checker's.
ListScan<std::int32_t> ScanTeeth(std::string_view text);

// The entries of a list without their places; nothing when the text has a
// problem or no entry (the presets' and the editor's cassette lists).
std::optional<std::vector<ExactRatio>> ParseRatioList(std::string_view text);
std::optional<std::vector<std::int32_t>> ParseTeethList(std::string_view text);

// A tooth list as text: the counts joined by `separator` ("50 34", "11-12").
std::string FormatTeethList(const std::vector<std::int32_t>& teeth, std::string_view separator);

}  // namespace zapfel

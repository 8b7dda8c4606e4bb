// Number text forms and the extended-precision arithmetic of the program.
#include "core/number_forms.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace zapfel {

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

ParseWholeResult Result(std::uint32_t value, bool ok) {
  // The 32-bit pattern read so far, as a signed number (two's complement).
  return ParseWholeResult{static_cast<std::int32_t>(value), ok};
}

}  // namespace

ParseWholeResult ParseWhole(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i == n) return Result(0, false);

  // The value is kept as an unsigned 32-bit pattern: the digits wrap in
  // two's-complement arithmetic, and the stop tests compare the number read.
  std::uint32_t value = 0;

  if (text[i] == '$') {
    ++i;
    if (i == n) return Result(0, false);
    for (; i < n; ++i) {
      const int digit = HexDigitValue(text[i]);
      if (digit < 0 || value > 0x0FFFFFFFu) return Result(value, false);
      value = value * 16u + static_cast<std::uint32_t>(digit);
    }
    return Result(value, true);
  }

  bool negative = false;
  if (text[i] == '-') {
    negative = true;
    ++i;
  } else if (text[i] == '+') {
    ++i;
  }
  if (i == n) return Result(0, false);

  for (; i < n; ++i) {
    const char c = text[i];
    if (!IsDecimalDigit(c) || value > 214748364u) return Result(value, false);
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
  }
  const bool ok = value <= 2147483647u;
  if (negative) value = 0u - value;
  return Result(value, ok);
}

std::string FormatWhole(std::int32_t n) {
  // Work on the magnitude as unsigned so that the smallest number has one too.
  std::uint32_t magnitude =
      n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  char digits[16];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10u);
    magnitude /= 10u;
  } while (magnitude != 0);
  std::string text;
  if (n < 0) text.push_back('-');
  while (count > 0) text.push_back(digits[--count]);
  return text;
}

}  // namespace zapfel

// Number text forms and the parts of the arithmetic both engines share.
#include "core/number_forms.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/german_text.h"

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

// A whole number of any size in base 10^9, lowest limb first.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint64_t n) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(n % kBase));
      n /= kBase;
    } while (n != 0);
  }
  // Multiplies by m <= 2^32.
  void Multiply(std::uint64_t m) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t v = limb * m + carry;
      limb = static_cast<std::uint32_t>(v % kBase);
      carry = v / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }
  std::string Digits() const {
    std::string text = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      const std::string part = std::to_string(limbs_[i]);
      text.append(9 - part.size(), '0');
      text.append(part);
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

// A whole number of any size in base 2^32, lowest limb first.
class BigBinary {
 public:
  explicit BigBinary(std::uint64_t n)
      : limbs_{static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(n >> 32)} {}
  // Multiplies by m < 2^32.
  void Multiply(std::uint64_t m) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t v = limb * m + carry;
      limb = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  // Divides by 2^bits, dropping the rest.
  void ShiftRight(unsigned bits) {
    const std::size_t whole = bits / 32;
    const unsigned part = bits % 32;
    if (whole >= limbs_.size()) {
      limbs_.assign(1, 0);
      return;
    }
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
    if (part == 0) return;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
      limbs_[i] = static_cast<std::uint32_t>(((next << 32) | limbs_[i]) >> part);
    }
  }
  // The decimal digits ("0" for zero).
  std::string Digits() const {
    std::vector<std::uint32_t> n = limbs_;
    std::string reversed;
    while (!n.empty()) {
      std::uint64_t rest = 0;
      for (std::size_t i = n.size(); i-- > 0;) {
        const std::uint64_t v = (rest << 32) | n[i];
        n[i] = static_cast<std::uint32_t>(v / 10);
        rest = v % 10;
      }
      reversed.push_back(static_cast<char>('0' + rest));
      while (!n.empty() && n.back() == 0) n.pop_back();
    }
    return std::string(reversed.rbegin(), reversed.rend());
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// Adds one to a string of decimal digits, growing it on carry.
void IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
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

std::optional<std::int32_t> ParsePlainWhole(std::string_view text) {
  text = WithoutBlanks(text);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (!IsDecimalDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > INT32_MAX) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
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

double ToDouble(const Real48& value) {
  const detail::real48_parts::Real48Fields real = detail::real48_parts::Decode(value);
  if (real.biasedExponent == 0) return 0;
  const double magnitude = std::ldexp(static_cast<double>(real.significand),
                                      real.biasedExponent - detail::real48_parts::kReal48Bias - 39);
  return real.negative ? -magnitude : magnitude;
}

namespace detail {

namespace arithmetic_faults {

void DivisionByZero() { throw ArithmeticError(kDivisionByZeroMessage); }
void Overflow() { throw ArithmeticError(kOverflowMessage); }
void InvalidOperation() { throw ArithmeticError(kInvalidOperationMessage); }

}  // namespace arithmetic_faults

namespace fixed_text {

std::string FromExpansion(std::uint64_t significand, int exponent, bool negative, int width,
                          int decimals) {
  // The digits of floor(|x| * 10^(decimals + 1)): all places kept and the
  // first dropped one, whose 5 to 9 round the magnitude up.
  const auto kept = static_cast<std::size_t>(decimals);
  std::string digits;
  if (exponent >= 0) {
    // A whole number: shifted up in base 10^9, then the zero places.
    BigDecimal n(significand);
    for (int left = exponent; left > 0; left -= 32) {
      n.Multiply(std::uint64_t{1} << (left < 32 ? left : 32));
    }
    digits = n.Digits();
    digits.append(kept + 1, '0');
  } else {
    BigBinary n(significand);
    for (std::size_t left = kept + 1; left > 0;) {
      const std::size_t step = left < 9 ? left : 9;
      n.Multiply(kPowersOfTen.value[step]);
      left -= step;
    }
    n.ShiftRight(static_cast<unsigned>(-exponent));
    digits = n.Digits();
  }
  if (digits.size() < kept + 2) digits = std::string(kept + 2 - digits.size(), '0') + digits;

  const bool roundUp = digits.back() >= '5';
  digits.pop_back();
  if (roundUp) IncrementDigits(digits);

  const std::size_t integerCount = digits.size() - kept;
  std::string text;
  if (negative) text.push_back('-');
  text.append(digits, 0, integerCount);
  if (kept > 0) {
    text.push_back('.');
    text.append(digits, integerCount, kept);
  }
  return PadLeft(text, width);
}

}  // namespace fixed_text

}  // namespace detail

}  // namespace zapfel

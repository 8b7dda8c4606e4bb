// The number text forms on any input: ParseWhole on the bytes as a text,
// FormatWhole on a whole number from them, and FormatFixed, ToReal48 and
// RoundHalfEven on extended values made from them (one with any bit pattern,
// one a whole number scaled by a power of two, which reaches the halves and
// the ordinary range). Each result is checked against what the forms promise,
// worked out here another way.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number_forms.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "number_forms_fuzz: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// ------------------------------------------------------------ ParseWhole

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The digits without leading zeros ("" for zero).
std::string_view Significant(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// Whether ParseWhole must accept the text, and the value then, from the
// grammar and the C library's conversion: blanks, then either "$" and one to
// eight significant hexadecimal digits, or an optional sign and decimal
// digits worth at most 2147483647.
bool Accepted(std::string_view text, std::int32_t* value) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  std::string_view s = text.substr(start);
  if (s.front() == '$') {
    const std::string_view digits = s.substr(1);
    if (digits.empty()) return false;
    for (char c : digits) {
      if (!IsHexDigit(c)) return false;
    }
    const std::string_view significant = Significant(digits);
    if (significant.size() > 8) return false;
    const auto bits =
        static_cast<std::uint32_t>(std::strtoull(std::string(significant).c_str(), nullptr, 16));
    *value = static_cast<std::int32_t>(bits);
    return true;
  }
  const bool negative = s.front() == '-';
  if (s.front() == '-' || s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  for (char c : s) {
    if (!IsDigit(c)) return false;
  }
  const std::string_view significant = Significant(s);
  if (significant.size() > 10) return false;
  const long long magnitude = std::strtoll(std::string(significant).c_str(), nullptr, 10);
  if (magnitude > 2147483647LL) return false;
  *value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

void CheckParseWhole(std::string_view text) {
  const zapfel::ParseWholeResult got = zapfel::ParseWhole(text);
  std::int32_t value = 0;
  const bool ok = Accepted(text, &value);
  Check(got.ok == ok, "ParseWhole: ok differs from the grammar");
  if (ok) Check(got.value == value, "ParseWhole: value differs from the C library's");
}

void CheckFormatWhole(std::int32_t n) {
  const std::string text = zapfel::FormatWhole(n);
  Check(text == std::to_string(n), "FormatWhole differs from the C++ library's");
  const zapfel::ParseWholeResult back = zapfel::ParseWhole(text);
  Check(back.value == n, "FormatWhole does not read back");
  // The one number whose text ParseWhole rejects.
  Check(back.ok == (n != INT32_MIN), "FormatWhole reads back with the wrong ok");
}

// ------------------------------------------------------------ extended values

// True for the encodings arithmetic forms: zeros and denormals (leading bit
// clear, exponent 0), normal numbers, infinities and not-a-numbers (leading
// bit set). The others (unnormals) are only run for crashes.
bool IsCanonical(long double x) {
  unsigned char raw[10];
  std::memcpy(raw, &x, sizeof raw);
  const bool lead = (raw[7] & 0x80u) != 0;
  const unsigned exponent = (raw[8] | (static_cast<unsigned>(raw[9]) << 8)) & 0x7FFFu;
  return exponent == 0 ? !lead : lead;
}

// The message of the ArithmeticError that `f` throws, "" when it throws none.
std::string FaultOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const zapfel::ArithmeticError& e) {
    return e.what();
  }
  return "";
}

void CheckFormatFixed(long double x, int width, int decimals) {
  const std::string text = zapfel::FormatFixed(x, width, decimals);
  if (!IsCanonical(x) || !std::isfinite(x)) return;

  // Blanks, then -?digits, and "." with exactly `decimals` digits when asked.
  const std::size_t start = text.find_first_not_of(' ');
  Check(start != std::string::npos, "FormatFixed: only blanks");
  const std::string core = text.substr(start);
  Check(text.size() >= static_cast<std::size_t>(width), "FormatFixed: narrower than its width");
  Check(start == 0 || text.size() == static_cast<std::size_t>(width),
        "FormatFixed: padded beyond its width");
  std::size_t i = 0;
  const bool negative = core[0] == '-';
  Check(negative == (x < 0), "FormatFixed: sign differs from the value's");
  if (negative) ++i;
  const std::size_t integer_start = i;
  while (i < core.size() && IsDigit(core[i])) ++i;
  const std::size_t integer_digits = i - integer_start;
  Check(integer_digits >= 1, "FormatFixed: no integer digit");
  Check(integer_digits == 1 || core[integer_start] != '0', "FormatFixed: a leading zero");
  if (decimals > 0) {
    Check(i < core.size() && core[i] == '.', "FormatFixed: no point");
    ++i;
    const std::size_t fraction_start = i;
    while (i < core.size() && IsDigit(core[i])) ++i;
    Check(i - fraction_start == static_cast<std::size_t>(decimals),
          "FormatFixed: not `decimals` digits after the point");
  }
  Check(i == core.size(), "FormatFixed: stray characters");

  // Within half a unit of the last place of the value it stands for.
  errno = 0;
  const long double shown = std::strtold(core.c_str(), nullptr);
  Check(errno == 0 || std::fabs(shown) < LDBL_MIN, "FormatFixed: text out of range");
  const long double half_unit = 0.5L * std::pow(10.0L, -decimals);
  const long double slack = std::ldexp(std::fmax(std::fabs(x), std::fabs(shown)), -60) + LDBL_MIN;
  Check(std::fabs(shown - x) <= half_unit * (1 + 0x1p-60L) + slack,
        "FormatFixed: more than half a unit off");
}

void CheckToReal48(long double x) {
  zapfel::Real48 kept;
  const std::string fault = FaultOf([&] { kept = zapfel::ToReal48(x); });
  long double kept_value = 0;
  const std::string kept_value_fault = FaultOf([&] { kept_value = zapfel::x87::KeptValue(x); });
  if (!IsCanonical(x)) return;
  // The arithmetic-unit way gives the same results and faults as the bytes.
  Check(fault == kept_value_fault, "KeptValue faults differ from ToReal48's");
  if (fault.empty()) {
    const long double value = kept.Value();
    Check(kept_value == value && std::signbit(kept_value) == std::signbit(value),
          "KeptValue differs from ToReal48(x).Value()");
  }

  if (std::isnan(x)) {
    Check(fault == zapfel::kInvalidOperationMessage, "ToReal48: NaN without invalid operation");
    return;
  }
  if (std::isinf(x)) {
    Check(fault == zapfel::kOverflowMessage, "ToReal48: infinity without overflow");
    return;
  }
  const long double magnitude = std::fabs(x);
  // The largest Real48 is 2^127 - 2^87; from halfway to the next step up
  // everything overflows. The smallest is 2^-128; below half a step under it
  // everything becomes zero.
  const bool overflows = magnitude >= 0x1p127L - 0x1p86L;
  Check((fault == zapfel::kOverflowMessage) == overflows, "ToReal48: overflow at the wrong place");
  Check(fault.empty() || overflows, "ToReal48: unexpected fault");
  if (overflows) return;
  const long double value = kept.Value();
  if (magnitude < 0x1p-128L - 0x1p-169L) {
    Check(value == 0 && kept == zapfel::Real48{}, "ToReal48: a value that small is not zero");
    return;
  }
  Check(value != 0 && std::signbit(value) == std::signbit(x), "ToReal48: sign or zero wrong");
  // Rounded to 40 bits: at most half a step of the 40-bit grid away, and an
  // exact half goes away from zero. (The difference is exact: both lie within
  // a factor of two.)
  int e = 0;
  std::frexp(magnitude, &e);
  const long double half_step = std::ldexp(1.0L, e - 1 - 40);
  const long double off = std::fabs(value - x);
  Check(off <= half_step, "ToReal48: more than half a step off");
  Check(off < half_step || std::fabs(value) > magnitude, "ToReal48: a tie not away from zero");
  Check(zapfel::ToReal48(value) == kept, "ToReal48: a kept value does not keep itself");
}

void CheckRoundHalfEven(long double x) {
  std::int32_t r = 0;
  const std::string fault = FaultOf([&] { r = zapfel::RoundHalfEven(x); });
  if (!IsCanonical(x)) return;
  const bool in_range = x >= -2147483648.5L && x < 2147483647.5L;  // NaN is not
  if (!in_range) {
    Check(fault == zapfel::kInvalidOperationMessage, "RoundHalfEven: no invalid operation");
    return;
  }
  Check(fault.empty(), "RoundHalfEven: fault within the range");
  const long double off = std::fabs(static_cast<long double>(r) - x);
  Check(off <= 0.5L, "RoundHalfEven: more than a half off");
  Check(off < 0.5L || r % 2 == 0, "RoundHalfEven: a half not to the even neighbour");
}

// Reads little-endian bytes from the front of the input (0 when they run out).
class ByteSource {
 public:
  ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Take8() { return pos_ < size_ ? data_[pos_++] : 0; }
  void Take(void* out, std::size_t n) {
    auto* bytes = static_cast<unsigned char*>(out);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = Take8();
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckParseWhole(std::string_view(reinterpret_cast<const char*>(data), size));

  ByteSource source(data, size);
  std::int32_t whole = 0;
  source.Take(&whole, sizeof whole);
  CheckFormatWhole(whole);

  long double any = 0;
  source.Take(&any, 10);
  std::int64_t scaled_bits = 0;
  source.Take(&scaled_bits, sizeof scaled_bits);
  const int scale = static_cast<int>(source.Take8() % 200) - 100;
  const long double scaled = std::ldexp(static_cast<long double>(scaled_bits), scale);
  const int width = source.Take8() % 64;
  const int decimals = source.Take8() % 24;

  for (const long double x : {any, scaled}) {
    CheckFormatFixed(x, width, decimals);
    CheckToReal48(x);
    CheckRoundHalfEven(x);
  }
  return 0;
}

// The software extended engine against the x87 on any input: the bytes give
// two operands, either shaped (weighted towards ties, carries, range ends,
// denormals and faults) or as raw 80-bit encodings, and the places of a
// text; every operation, conversion and construction must give the same
// bits, text or fault on both engines.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine_comparison.h"

namespace {

using zapfel::SoftExtended;
using zapfel::test::engines::Shaper;

class ByteSource {
 public:
  ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t Take(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | (pos_ < size_ ? data_[pos_++] : 0);
    return v;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

SoftExtended Raw(ByteSource& in) {
  const std::uint64_t significand = in.Take(8);
  const auto top = static_cast<unsigned>(in.Take(2));
  return SoftExtended::FromFields(significand, static_cast<int>(top & 0x7FFFu),
                                  (top & 0x8000u) != 0);
}

void Report(const std::string& disagreement) {
  if (disagreement.empty()) return;
  std::fprintf(stderr, "engines disagree: %s\n", disagreement.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteSource in(data, size);
  const auto mode = static_cast<unsigned>(in.Take(1));
  SoftExtended a;
  SoftExtended b;
  if ((mode & 1) != 0) {
    a = Raw(in);
    b = Raw(in);
  } else {
    const std::uint64_t r1 = in.Take(8);
    a = Shaper::Value(r1, in.Take(8));
    const std::uint64_t r2 = in.Take(8);
    b = Shaper::Partner(a, r2, in.Take(8));
  }
  Report(zapfel::test::engines::CompareOperations(a, b));

  const int width = static_cast<int>(in.Take(1) % 16);
  const auto places = static_cast<unsigned>(in.Take(1));
  // Mostly the places the program shows; sometimes many (the exact expansion).
  const int decimals =
      (mode & 2) != 0 ? static_cast<int>(places % 64) - 2 : static_cast<int>(places % 4);
  // The conversions of one operand and of one result (a value far from 1
  // takes an expansion of thousands of digits: two per input keep it quick).
  const SoftExtended results[] = {a * b, a / b, a - b};
  Report(zapfel::test::engines::CompareConversions(a, width, decimals));
  Report(zapfel::test::engines::CompareConversions(results[(mode >> 2) % 3], width, decimals));

  std::array<std::uint8_t, 6> bytes{};
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(in.Take(1));
  const auto whole = static_cast<std::int32_t>(in.Take(4));
  const std::uint64_t digits = in.Take(8) % 10000000000000000000u;
  const int decimalPlaces = static_cast<int>(in.Take(1) % 20);
  Report(zapfel::test::engines::CompareConstructions(bytes, whole, digits, decimalPlaces));
  return 0;
}

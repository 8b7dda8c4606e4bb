// A slow, plain reference for the number forms, and case generators weighted
// towards the places where they can go wrong.
//
// The reference works on the encoding of a value read byte by byte and on
// whole numbers: FormatFixed by the exact decimal expansion of significand *
// 2^exponent in whole numbers of base 10^9, ToReal48 by rounding the 64-bit
// significand to 40 bits in integers, Real48's value by writing the bits of
// the extended value, RoundHalfEven by splitting the significand into whole
// part and fraction, the checked operations by classifying operands and
// results with fpclassify. It uses nothing of number_forms.cpp or its inline
// header beyond the Real48 type that both sides produce, and it spells the
// fault messages itself. It is slow: use it on thousands of values, not
// millions.
#pragma once

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/gear_data_set.h"
#include "core/number_forms.h"

namespace zapfel::test::reference {

inline const char* const kDivisionByZero = "Fließkommadivision durch Null";
inline const char* const kOverflow = "Überlauf bei Fließkommaoperation";
inline const char* const kInvalid = "Fehler bei Fließkommaoperation";

// ---------------------------------------------------------------------------
// The 80-bit encoding: bytes 0-7 the significand with its explicit leading
// bit, bytes 8-9 the 15-bit exponent field and the sign.

struct Encoding {
  std::uint64_t significand = 0;
  int exponentField = 0;
  bool negative = false;
};

inline constexpr int kBias = 16383;

inline Encoding EncodingOf(long double x) {
  unsigned char raw[sizeof(long double)] = {};
  std::memcpy(raw, &x, sizeof raw);
  Encoding e;
  for (int i = 7; i >= 0; --i) e.significand = e.significand * 256u + raw[i];
  e.exponentField = raw[8] + 256 * (raw[9] & 0x7F);
  e.negative = (raw[9] & 0x80) != 0;
  return e;
}

inline long double FromEncoding(std::uint64_t significand, int exponentField, bool negative) {
  unsigned char raw[sizeof(long double)] = {};
  for (int i = 0; i < 8; ++i) {
    raw[i] = static_cast<unsigned char>(significand % 256u);
    significand /= 256u;
  }
  raw[8] = static_cast<unsigned char>(exponentField % 256);
  raw[9] = static_cast<unsigned char>((exponentField / 256) % 128 + (negative ? 128 : 0));
  long double x;
  std::memcpy(&x, raw, sizeof x);
  return x;
}

enum class Kind {
  kZero,
  kDenormal,  // exponent field 0 (pseudo-denormals with the leading bit set too)
  kNormal,
  kInfinity,
  kNaN,
  kRefused,  // unnormal, pseudo-infinity, pseudo-NaN: no arithmetic takes them
};

inline Kind KindOf(const Encoding& e) {
  const bool leadingBit = e.significand >= (std::uint64_t{1} << 63);
  if (e.exponentField == 0) return e.significand == 0 ? Kind::kZero : Kind::kDenormal;
  if (!leadingBit) return Kind::kRefused;
  if (e.exponentField == 0x7FFF) {
    return e.significand == (std::uint64_t{1} << 63) ? Kind::kInfinity : Kind::kNaN;
  }
  return Kind::kNormal;
}

// The power of two of the significand's lowest bit: |x| = significand * 2^this
// for zeros, denormals and normal values.
inline int LowestBitExponent(const Encoding& e) {
  return (e.exponentField == 0 ? 1 : e.exponentField) - kBias - 63;
}

// ---------------------------------------------------------------------------
// Whole numbers of any size in base 10^9, least significant group first, no
// zero groups at the top (none for zero); their text is the decimal digits.

using Big = std::vector<std::uint32_t>;
inline constexpr std::uint32_t kGroup = 1000000000;

inline void Trim(Big& n) {
  while (!n.empty() && n.back() == 0) n.pop_back();
}

inline Big BigOf(std::uint64_t n) {
  Big big;
  for (; n != 0; n /= kGroup) big.push_back(static_cast<std::uint32_t>(n % kGroup));
  return big;
}

inline Big Times(Big n, std::uint32_t factor) {  // factor < 2^32
  std::uint64_t carry = 0;
  for (std::uint32_t& g : n) {
    const std::uint64_t v = std::uint64_t{g} * factor + carry;
    g = static_cast<std::uint32_t>(v % kGroup);
    carry = v / kGroup;
  }
  for (; carry != 0; carry /= kGroup) n.push_back(static_cast<std::uint32_t>(carry % kGroup));
  Trim(n);
  return n;
}

// Floor of n / divisor, divisor < 2^32.
inline Big DividedBy(Big n, std::uint32_t divisor) {
  std::uint64_t rest = 0;
  for (std::size_t i = n.size(); i-- > 0;) {
    const std::uint64_t v = rest * kGroup + n[i];
    n[i] = static_cast<std::uint32_t>(v / divisor);
    rest = v % divisor;
  }
  Trim(n);
  return n;
}

// n * 2^k, or floor(n / 2^-k) for negative k (the floor of floors is the floor).
inline Big TimesPowerOfTwo(Big n, int k) {
  for (; k > 0 && !n.empty(); k -= std::min(k, 31))
    n = Times(n, std::uint32_t{1} << std::min(k, 31));
  for (; k < 0 && !n.empty(); k += std::min(-k, 31)) {
    n = DividedBy(n, std::uint32_t{1} << std::min(-k, 31));
  }
  return n;
}

inline std::string DecimalText(const Big& n) {
  if (n.empty()) return "0";
  std::string text = std::to_string(n.back());
  for (std::size_t i = n.size() - 1; i-- > 0;) {
    const std::string group = std::to_string(n[i]);
    text += std::string(9 - group.size(), '0') + group;
  }
  return text;
}

inline std::string PlusOne(std::string n) {
  for (std::size_t i = n.size(); i-- > 0;) {
    if (n[i] != '9') {
      ++n[i];
      return n;
    }
    n[i] = '0';
  }
  return "1" + n;
}

// ---------------------------------------------------------------------------
// The number forms.

// The text of x rounded half away from zero at `decimals` places (none below
// 0), padded on the left with blanks to `width`. A negative value keeps its
// "-" when every digit is 0; not-a-numbers show "NAN", infinities "INF" and
// "-INF". Not for the refused encodings.
inline std::string FormatFixed(long double x, int width, int decimals) {
  decimals = std::max(decimals, 0);
  const Encoding e = EncodingOf(x);
  std::string text;
  switch (KindOf(e)) {
    case Kind::kNaN:
      text = "NAN";
      break;
    case Kind::kInfinity:
      text = e.negative ? "-INF" : "INF";
      break;
    default: {
      // floor(|x| * 10^(decimals + 1)): every kept digit and the first dropped one.
      Big scaled = BigOf(e.significand);
      for (int i = 0; i <= decimals; ++i) scaled = Times(scaled, 10);
      std::string n = DecimalText(TimesPowerOfTwo(scaled, LowestBitExponent(e)));
      const bool up = n.back() >= '5';
      n.pop_back();
      if (n.empty()) n = "0";
      if (up) n = PlusOne(n);
      const auto places = static_cast<std::size_t>(decimals);
      if (n.size() < places + 1) n.insert(0, places + 1 - n.size(), '0');
      if (places > 0) n.insert(n.size() - places, ".");
      text = (e.negative && e.significand != 0 ? "-" : "") + n;
    }
  }
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

// x rounded to 40 significant bits, ties away from zero; a rounded magnitude
// below 2^-128 gives zero, one of 2^127 or more overflows.
inline Real48 ToReal48(long double x) {
  const Encoding e = EncodingOf(x);
  switch (KindOf(e)) {
    case Kind::kNaN:
    case Kind::kRefused:
      throw ArithmeticError(kInvalid);
    case Kind::kInfinity:
      throw ArithmeticError(kOverflow);
    case Kind::kZero:
    case Kind::kDenormal:
      return Real48{};
    case Kind::kNormal:
      break;
  }
  int lead = e.exponentField - kBias;  // |x| = significand / 2^63 * 2^lead
  const std::uint64_t dropUnit = std::uint64_t{1} << 24;
  std::uint64_t kept = e.significand / dropUnit;
  const std::uint64_t dropped = e.significand % dropUnit;
  if (2 * dropped >= dropUnit) ++kept;
  if (kept == (std::uint64_t{1} << 40)) {
    kept /= 2;
    ++lead;
  }
  if (lead < -128) return Real48{};
  if (lead > 126) throw ArithmeticError(kOverflow);
  std::array<std::uint8_t, 6> bytes{};
  bytes[0] = static_cast<std::uint8_t>(lead + 129);
  std::uint64_t fraction = kept - (std::uint64_t{1} << 39);
  for (int i = 1; i <= 5; ++i) {
    bytes[i] = static_cast<std::uint8_t>(fraction % 256u);
    fraction /= 256u;
  }
  if (e.negative) bytes[5] = static_cast<std::uint8_t>(bytes[5] + 128);
  return Real48::FromBytes(bytes);
}

// The exact value, written as the bits of the extended value.
inline long double Value(const Real48& r) {
  const std::array<std::uint8_t, 6>& b = r.Bytes();
  if (b[0] == 0) return FromEncoding(0, 0, false);
  std::uint64_t fraction = b[5] % 128u;
  for (int i = 4; i >= 1; --i) fraction = fraction * 256u + b[i];
  const std::uint64_t significand = ((std::uint64_t{1} << 39) + fraction) << 24;
  return FromEncoding(significand, b[0] - 129 + kBias, b[5] >= 128);
}

// The value that the data set keeps of x.
inline long double KeptValue(long double x) { return Value(ToReal48(x)); }

// The nearest 32-bit whole number, halves to the even one.
inline std::int32_t RoundHalfEven(long double x) {
  const Encoding e = EncodingOf(x);
  switch (KindOf(e)) {
    case Kind::kNaN:
    case Kind::kInfinity:
    case Kind::kRefused:
      throw ArithmeticError(kInvalid);
    case Kind::kZero:
    case Kind::kDenormal:
      return 0;
    case Kind::kNormal:
      break;
  }
  const int lead = e.exponentField - kBias;
  if (lead < -1) return 0;                         // below one half
  if (lead > 31) throw ArithmeticError(kInvalid);  // 2^32 or more
  const int shift = 63 - lead;                     // 32 .. 64 fraction bits
  const std::uint64_t whole = shift == 64 ? 0 : e.significand >> shift;
  const std::uint64_t rest =
      shift == 64 ? e.significand : e.significand % (std::uint64_t{1} << shift);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  std::int64_t nearest = static_cast<std::int64_t>(whole);
  if (rest > half || (rest == half && whole % 2 == 1)) ++nearest;
  if (e.negative) nearest = -nearest;
  if (nearest < INT32_MIN || nearest > INT32_MAX) throw ArithmeticError(kInvalid);
  return static_cast<std::int32_t>(nearest);
}

// The checked operations: a not-a-number result is an invalid operation, an
// infinite result of finite operands an overflow, a non-zero (or infinite)
// dividend over a zero divisor a division by zero. Underflow is silent.
inline long double Classified(long double result, long double a, long double b) {
  const int kind = std::fpclassify(result);
  if (kind == FP_NAN) throw ArithmeticError(kInvalid);
  if (kind == FP_INFINITE && std::fpclassify(a) != FP_INFINITE && std::fpclassify(a) != FP_NAN &&
      std::fpclassify(b) != FP_INFINITE && std::fpclassify(b) != FP_NAN) {
    throw ArithmeticError(kOverflow);
  }
  return result;
}

inline long double Quotient(long double a, long double b) {
  if (std::fpclassify(b) == FP_ZERO) {
    const int dividend = std::fpclassify(a);
    if (dividend == FP_ZERO || dividend == FP_NAN) throw ArithmeticError(kInvalid);
    throw ArithmeticError(kDivisionByZero);
  }
  return Classified(a / b, a, b);
}

inline long double Product(long double a, long double b) { return Classified(a * b, a, b); }

inline long double Difference(long double a, long double b) { return Classified(a - b, a, b); }

// The gear arithmetic from the operations above, each value going on from the
// stored value of the one before.
inline long double Whole(std::int32_t n) { return static_cast<long double>(n); }

inline Real48 PercentStep(std::int32_t a, std::int32_t b) {
  return ToReal48(Product(Difference(Quotient(Whole(a), Whole(b)), 1.0L), 100.0L));
}

inline Real48 TotalRange(std::int32_t c1, std::int32_t s1, std::int32_t cn, std::int32_t sm) {
  const long double first = Quotient(Whole(c1), Whole(s1));
  const long double last = Quotient(Whole(cn), Whole(sm));
  return ToReal48(Product(Value(ToReal48(Quotient(first, last))), 100.0L));
}

inline GearValues ComputeGearValues(std::int32_t chainring, std::int32_t sprocket,
                                    std::int32_t circumference, std::int32_t cadence) {
  GearValues v;
  v.Ratio = ToReal48(Quotient(Whole(chainring), Whole(sprocket)));
  v.Development = ToReal48(Product(Product(Value(v.Ratio), Whole(circumference)), 0.001L));
  v.Speed =
      ToReal48(Product(Product(Product(Value(v.Development), Whole(cadence)), 60.0L), 0.001L));
  return v;
}

// ---------------------------------------------------------------------------
// Case generators.

inline long double PowerOfTwo(int k) {
  // Normal for -16382 <= k <= 16383.
  return FromEncoding(std::uint64_t{1} << 63, k + kBias, false);
}

// The extended neighbours of x towards zero and away from it.
inline void AddWithNeighbours(std::vector<long double>& out, long double x) {
  out.push_back(x);
  out.push_back(std::nextafter(x, 0.0L));
  out.push_back(std::nextafter(x, x < 0 ? -LDBL_MAX : LDBL_MAX));
}

// x, its stored value, and the stored values one 40-bit step either side.
inline void AddWithReal48Neighbours(std::vector<long double>& out, long double x) {
  out.push_back(x);
  const Encoding e = EncodingOf(x);
  if (KindOf(e) != Kind::kNormal) return;
  const int lead = e.exponentField - kBias;
  if (lead < -127 || lead > 125) return;
  const long double kept = KeptValue(x);
  const long double step = PowerOfTwo(lead - 39);
  for (const long double v : {kept, kept - step, kept + step}) out.push_back(v);
}

// Values for FormatFixed: ties at every decimal position, values next to
// powers of two and of ten, stored values next to decimal halves, zeros and
// denormals, the borders of the integer path, and random stored and extended
// values. Finite values and the two infinities and a not-a-number.
inline std::vector<long double> FormatCases(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<long double> out;
  auto withSign = [&rng](long double v) { return rng() % 2 == 0 ? v : -v; };
  // An odd multiple of 2^-(d+1) is a tie at decimal place d: x * 10^d is an
  // odd multiple of 5^d / 2.
  for (int d = 0; d <= 20; ++d) {
    for (int n = 0; n < 40; ++n) {
      const int bits = 1 + static_cast<int>(rng() % 62);
      const std::uint64_t odd = ((rng() >> (64 - bits)) | 1u);
      AddWithNeighbours(out, withSign(static_cast<long double>(odd) * PowerOfTwo(-(d + 1))));
    }
    for (const std::uint64_t odd : {1u, 3u, 5u, 7u, 19u, 199u}) {
      AddWithNeighbours(out, static_cast<long double>(odd) * PowerOfTwo(-(d + 1)));
      AddWithReal48Neighbours(out, -static_cast<long double>(odd) * PowerOfTwo(-(d + 1)));
    }
  }
  // Powers of two and of ten, and their neighbours.
  for (int k = -80; k <= 80; ++k) AddWithNeighbours(out, withSign(PowerOfTwo(k)));
  long double ten = 1.0L;
  for (int k = 0; k <= 24; ++k, ten *= 10.0L) {  // exact up to 10^27
    AddWithNeighbours(out, ten);
    AddWithNeighbours(out, -ten);
    AddWithNeighbours(out, 1.0L / ten);
    AddWithReal48Neighbours(out, 1.0L / ten);
  }
  // The stored values nearest to decimal halves (1.005, 36.45, 12.5 ...).
  for (int n = 0; n < 1500; ++n) {
    const int places = static_cast<int>(rng() % 4);
    long double half = static_cast<long double>(rng() % 1000000) + 0.5L;
    for (int i = 0; i < places; ++i) half /= 10.0L;
    AddWithReal48Neighbours(out, withSign(half));
  }
  // Zeros, the Real48 range ends and the extended format's smallest values.
  for (const long double v :
       {0.0L, PowerOfTwo(-128), PowerOfTwo(-129), PowerOfTwo(127), PowerOfTwo(126), LDBL_MIN,
        std::numeric_limits<long double>::denorm_min(), FromEncoding(0x8000000000000001u, 0, false),
        FromEncoding(0x7FFFFFFFFFFFFFFFu, 0, false), FromEncoding(1u << 20, 0, false)}) {
    AddWithNeighbours(out, v);
    AddWithNeighbours(out, -v);
  }
  // The borders of 64-bit units: 2^63, 2^64, 10^18 .. 10^20 and beyond.
  for (const int k : {62, 63, 64, 65, 100, 124, 125, 200, 1000, 16383}) {
    AddWithNeighbours(out, withSign(PowerOfTwo(k)));
  }
  for (const long double v : {9999999999999999999.5L, 18446744073709551615.5L,
                              1844674407370955161.55L, 184467440737095516.155L, LDBL_MAX}) {
    AddWithNeighbours(out, v);
  }
  // Random stored values, mostly of the magnitudes the window shows.
  for (int n = 0; n < 3000; ++n) {
    std::array<std::uint8_t, 6> bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    bytes[0] = n % 8 == 0 ? static_cast<std::uint8_t>(1 + rng() % 255)
                          : static_cast<std::uint8_t>(129 - 40 + rng() % 110);
    out.push_back(Value(Real48::FromBytes(bytes)));
  }
  // Random extended values around the range of the stored ones.
  for (int n = 0; n < 1500; ++n) {
    const int field = kBias - 140 + static_cast<int>(rng() % 270);
    out.push_back(FromEncoding(rng() | (std::uint64_t{1} << 63), field, rng() % 2 == 0));
  }
  out.push_back(std::numeric_limits<long double>::infinity());
  out.push_back(-std::numeric_limits<long double>::infinity());
  out.push_back(std::numeric_limits<long double>::quiet_NaN());
  return out;
}

// Extended values for ToReal48 and KeptValue: significands on, just below and
// just above the tie at 40 bits, with exactly 40 bits, all ones (a carry into
// the exponent); exponents at both ends of the Real48 range and at the
// borders of KeptValue's direct way (2^-200, 2^200); denormals, infinities,
// not-a-numbers, the encodings arithmetic refuses, and random bits.
inline std::vector<long double> ExtendedCases(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<long double> out;
  const std::uint64_t low24 = (std::uint64_t{1} << 24) - 1;
  const std::uint64_t tieBit = std::uint64_t{1} << 23;
  auto significand = [&](int shape) {
    std::uint64_t s = rng() | (std::uint64_t{1} << 63);
    switch (shape) {
      case 0:
        return (s & ~low24) | tieBit;  // a tie
      case 1:
        return (s & ~low24) | (tieBit - 1);  // just below
      case 2:
        return (s & ~low24) | (tieBit + 1);  // just above
      case 3:
        return s & ~low24;  // 40 bits exactly
      case 4:
        return ~std::uint64_t{0} - (rng() % 2 == 0 ? 0 : low24);  // carries
      case 5:
        return (~std::uint64_t{0} & ~low24) | tieBit;  // a tie that carries
      default:
        return s;
    }
  };
  // Lead exponents at the ends of the Real48 range and of KeptValue's way.
  const int ends[] = {-131, -130, -129, -128, -127, 125, 126, 127, 128,
                      -201, -200, -199, 199,  200,  201, 0,   -1,  1};
  for (const int lead : ends) {
    for (int shape = 0; shape < 7; ++shape) {
      for (int n = 0; n < 4; ++n) {
        out.push_back(FromEncoding(significand(shape), lead + kBias, rng() % 2 == 0));
      }
    }
  }
  for (int n = 0; n < 40000; ++n) {
    const int shape = static_cast<int>(rng() % 8);
    int field = n % 16 == 0 ? static_cast<int>(rng() % 0x8000)
                            : kBias - 260 + static_cast<int>(rng() % 520);
    std::uint64_t s = significand(shape);
    if (n % 64 == 1) field = 0;                        // denormals
    if (n % 512 == 3) field = 0x7FFF;                  // infinities, not-a-numbers
    if (n % 128 == 5) s &= ~(std::uint64_t{1} << 63);  // refused encodings
    if (n % 1024 == 7) s = std::uint64_t{1} << 63;     // infinities
    out.push_back(FromEncoding(s, field, rng() % 2 == 0));
  }
  for (const long double v : {0.0L, -0.0L, PowerOfTwo(-128), PowerOfTwo(-129), PowerOfTwo(127),
                              PowerOfTwo(-200), PowerOfTwo(200), LDBL_MAX, LDBL_MIN}) {
    AddWithNeighbours(out, v);
    AddWithNeighbours(out, -v);
  }
  return out;
}

// Values for RoundHalfEven: halves and their neighbours across the 32-bit
// range and at its ends, values near one half, huge, tiny and not finite
// values, and random bits.
inline std::vector<long double> RoundingCases(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<long double> out;
  for (const long double v : {0.0L,
                              0.5L,
                              1.0L,
                              1.5L,
                              2.5L,
                              3.5L,
                              4.5L,
                              58.5L,
                              2147483646.5L,
                              2147483647.0L,
                              2147483647.5L,
                              2147483648.0L,
                              2147483648.5L,
                              4294967295.5L,
                              4294967296.0L,
                              4294967296.5L,
                              9223372036854775807.5L,
                              LDBL_MIN,
                              LDBL_MAX,
                              PowerOfTwo(-2),
                              PowerOfTwo(31),
                              PowerOfTwo(32),
                              PowerOfTwo(62),
                              PowerOfTwo(63),
                              PowerOfTwo(64)}) {
    AddWithNeighbours(out, v);
    AddWithNeighbours(out, -v);
  }
  for (int n = 0; n < 20000; ++n) {
    const std::int64_t whole = n % 4 == 0
                                   ? static_cast<std::int64_t>(rng() % 4294967296u) - 2147483648
                                   : static_cast<std::int64_t>(rng() % 2001) - 1000;
    const long double half = static_cast<long double>(whole) + 0.5L;
    AddWithNeighbours(out, half);
  }
  for (int n = 0; n < 10000; ++n) {
    const int field =
        n % 8 == 0 ? static_cast<int>(rng() % 0x8000) : kBias - 3 + static_cast<int>(rng() % 36);
    std::uint64_t s = rng() | (std::uint64_t{1} << 63);
    if (n % 128 == 5) s &= ~(std::uint64_t{1} << 63);
    out.push_back(FromEncoding(s, field, rng() % 2 == 0));
  }
  out.push_back(std::numeric_limits<long double>::infinity());
  out.push_back(-std::numeric_limits<long double>::infinity());
  out.push_back(std::numeric_limits<long double>::quiet_NaN());
  return out;
}

}  // namespace zapfel::test::reference

// The 80-bit extended format in software: a sign, a 15-bit exponent biased by
// 16383 and a 64-bit significand with its leading bit explicit, as the x87
// stores it. Each operation is exact and then rounded to nearest, ties to
// even, at 64 bits; results below the normal range become denormals (gradual
// underflow), results beyond it infinities. Invalid operations (0/0, inf-inf,
// 0*inf, inf/inf) give a not-a-number; a non-zero value divided by zero gives
// an infinity. The checks that turn these into the program's faults are in
// number_forms.h, the same for either engine.
//
// Encodings are read as the x87 reads them: a denormal with its leading bit
// set has its value, and the patterns with a non-zero exponent but a clear
// leading bit (unnormals, pseudo-infinities) count as not-a-numbers. Every
// result is written canonically.
#pragma once

#include <bit>
#include <cstdint>

#if !defined(__SIZEOF_INT128__)
#error "The software extended format needs unsigned __int128 (a 64-bit target)"
#endif

namespace zapfel {

class SoftExtended {
 public:
  static constexpr int kBias = 16383;
  static constexpr int kSpecialExponent = 0x7FFF;

  constexpr SoftExtended() = default;

  // The value with these fields, exactly as stored.
  static constexpr SoftExtended FromFields(std::uint64_t significand, int biasedExponent,
                                           bool negative) {
    SoftExtended x;
    x.significand_ = significand;
    x.signAndExponent_ =
        static_cast<std::uint16_t>((biasedExponent & kSpecialExponent) | (negative ? 0x8000 : 0));
    return x;
  }

  // A whole number; exact for every 64-bit magnitude.
  static constexpr SoftExtended FromWhole(std::int64_t n) {
    const bool negative = n < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return FromMagnitude(magnitude, negative);
  }
  static constexpr SoftExtended FromMagnitude(std::uint64_t magnitude, bool negative) {
    if (magnitude == 0) return FromFields(0, 0, negative);
    const int shift = std::countl_zero(magnitude);
    return FromFields(magnitude << shift, kBias + 63 - shift, negative);
  }

  static constexpr SoftExtended Infinity(bool negative) {
    return FromFields(std::uint64_t{1} << 63, kSpecialExponent, negative);
  }
  // The x87's default not-a-number (the "indefinite").
  static constexpr SoftExtended NotANumber() {
    return FromFields(std::uint64_t{3} << 62, kSpecialExponent, true);
  }

  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr int BiasedExponent() const { return signAndExponent_ & kSpecialExponent; }
  constexpr bool Negative() const { return (signAndExponent_ & 0x8000) != 0; }

  constexpr bool IsNaN() const {
    const bool lead = (significand_ >> 63) != 0;
    return (BiasedExponent() == kSpecialExponent && (significand_ << 1) != 0) ||
           (BiasedExponent() != 0 && !lead);
  }
  constexpr bool IsInfinity() const {
    return BiasedExponent() == kSpecialExponent && significand_ == (std::uint64_t{1} << 63);
  }
  constexpr bool IsFinite() const { return BiasedExponent() != kSpecialExponent && !IsNaN(); }
  constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }

  constexpr SoftExtended operator-() const {
    SoftExtended x = *this;
    x.signAndExponent_ ^= 0x8000;
    return x;
  }

  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b); }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, -b); }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) { return Multiply(a, b); }
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }

  // IEEE comparison: a not-a-number is unordered, both zeros are equal.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == 0; }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == -1; }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return Compare(a, b) == 1; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == -1 || c == 0;
  }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == 1 || c == 0;
  }

  // A finite non-zero magnitude as significand * 2^(exponent - 63) with the
  // significand's top bit set: exponent is that of the leading bit. The one
  // normalisation of the format: the operations below and the number forms
  // of the software engine (number_forms_soft.cpp) all take it.
  struct Unpacked {
    std::uint64_t significand;
    int exponent;
  };
  // Only for a finite non-zero value.
  constexpr Unpacked Unpack() const {
    // A stored exponent of 0 weighs like 1 (denormals and pseudo-denormals).
    const int stored = BiasedExponent() == 0 ? 1 : BiasedExponent();
    const int shift = std::countl_zero(significand_);
    return {significand_ << shift, stored - kBias - shift};
  }

 private:
  using U128 = unsigned __int128;

  static constexpr int CountLeadingZeros(U128 m) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
  }

  // Rounds m * 2^(exponent - 127), m with its top bit set and `sticky` for
  // anything non-zero below it, to the format: to nearest, ties to even,
  // denormal below the normal range, infinite above it.
  static constexpr SoftExtended RoundAndPack(bool negative, int exponent, U128 m, bool sticky) {
    int biased = exponent + kBias;
    if (biased <= 0) {
      // Below the smallest normal exponent: align to the denormal grid.
      const int shift = 1 - biased;
      if (shift >= 128) {
        sticky = sticky || m != 0;
        m = 0;
      } else {
        sticky = sticky || (m << (128 - shift)) != 0;
        m >>= shift;
      }
      biased = 0;
    }
    std::uint64_t kept = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    const bool half = (rest >> 63) != 0;
    const bool beyondHalf = (rest << 1) != 0 || sticky;
    if (half && (beyondHalf || (kept & 1u) != 0)) {
      ++kept;
      if (kept == 0) {  // carried out of the top: 2^64 is 2^63 one exponent up
        kept = std::uint64_t{1} << 63;
        ++biased;
      } else if (biased == 0 && (kept >> 63) != 0) {
        biased = 1;  // a denormal rounded up to the smallest normal
      }
    }
    if (biased >= kSpecialExponent) return Infinity(negative);
    return FromFields(kept, biased, negative);
  }

  static constexpr SoftExtended Canonical(SoftExtended x) {
    if (!x.IsFinite() || x.significand_ == 0) return x;
    const Unpacked u = x.Unpack();
    return RoundAndPack(x.Negative(), u.exponent, U128{u.significand} << 64, false);
  }

  static constexpr SoftExtended Add(SoftExtended a, SoftExtended b) {
    if (a.IsNaN()) return a;
    if (b.IsNaN()) return b;
    if (a.IsInfinity() || b.IsInfinity()) {
      if (a.IsInfinity() && b.IsInfinity() && a.Negative() != b.Negative()) return NotANumber();
      return a.IsInfinity() ? a : b;
    }
    if (a.IsZero() && b.IsZero()) return FromFields(0, 0, a.Negative() && b.Negative());
    if (a.IsZero()) return Canonical(b);
    if (b.IsZero()) return Canonical(a);

    Unpacked x = a.Unpack();
    Unpacked y = b.Unpack();
    bool negative = a.Negative();
    bool ySubtracts = a.Negative() != b.Negative();
    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand)) {
      const Unpacked t = x;
      x = y;
      y = t;
      negative = b.Negative();
    }
    // Bit 126 holds the leading bit of the larger magnitude, bit 127 takes a
    // carry, and the 63 bits below the significand keep what the shift
    // drops, the lowest of them also standing for anything shifted out.
    const U128 big = U128{x.significand} << 63;
    U128 small = U128{y.significand} << 63;
    const int distance = x.exponent - y.exponent;
    if (distance >= 127) {
      small = 1;
    } else if (distance > 0) {
      const bool lost = (small << (128 - distance)) != 0;
      small = (small >> distance) | (lost ? 1u : 0u);
    }
    const U128 sum = ySubtracts ? big - small : big + small;
    if (sum == 0) return FromFields(0, 0, false);  // exact cancellation gives +0
    const int shift = CountLeadingZeros(sum);
    return RoundAndPack(negative, x.exponent + 1 - shift, sum << shift, false);
  }

  static constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b) {
    if (a.IsNaN()) return a;
    if (b.IsNaN()) return b;
    const bool negative = a.Negative() != b.Negative();
    if (a.IsInfinity() || b.IsInfinity()) {
      if (a.IsZero() || b.IsZero()) return NotANumber();
      return Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) return FromFields(0, 0, negative);
    const Unpacked x = a.Unpack();
    const Unpacked y = b.Unpack();
    const U128 product = U128{x.significand} * y.significand;  // in [2^126, 2^128)
    const int shift = CountLeadingZeros(product);
    return RoundAndPack(negative, x.exponent + y.exponent + 1 - shift, product << shift, false);
  }

  static constexpr SoftExtended Divide(SoftExtended a, SoftExtended b) {
    if (a.IsNaN()) return a;
    if (b.IsNaN()) return b;
    const bool negative = a.Negative() != b.Negative();
    if (a.IsInfinity()) return b.IsInfinity() ? NotANumber() : Infinity(negative);
    if (b.IsInfinity()) return FromFields(0, 0, negative);
    if (b.IsZero()) return a.IsZero() ? NotANumber() : Infinity(negative);
    if (a.IsZero()) return FromFields(0, 0, negative);
    const Unpacked x = a.Unpack();
    const Unpacked y = b.Unpack();
    // The quotient of the significands to 66 places after the binary point:
    // 66 or 67 bits, enough for the 64 kept, the rounding bit and a
    // remainder for the rest.
    U128 quotient = (U128{x.significand} << 64) / y.significand;
    U128 remainder = (U128{x.significand} << 64) % y.significand;
    for (int i = 0; i < 2; ++i) {
      remainder <<= 1;
      quotient <<= 1;
      if (remainder >= y.significand) {
        remainder -= y.significand;
        quotient |= 1u;
      }
    }
    const int shift = CountLeadingZeros(quotient);
    return RoundAndPack(negative, x.exponent - y.exponent + 61 - shift, quotient << shift,
                        remainder != 0);
  }

  // -1, 0 or 1 as a < b, a == b, a > b; 2 when either is a not-a-number.
  static constexpr int Compare(SoftExtended a, SoftExtended b) {
    if (a.IsNaN() || b.IsNaN()) return 2;
    if (a.IsZero() && b.IsZero()) return 0;
    if (a.Negative() != b.Negative()) return a.Negative() ? -1 : 1;
    const int magnitude = CompareMagnitude(a, b);
    return a.Negative() ? -magnitude : magnitude;
  }
  static constexpr int CompareMagnitude(SoftExtended a, SoftExtended b) {
    if (a.IsInfinity() || b.IsInfinity()) {
      return a.IsInfinity() == b.IsInfinity() ? 0 : (a.IsInfinity() ? 1 : -1);
    }
    if (a.IsZero() || b.IsZero()) return a.IsZero() == b.IsZero() ? 0 : (a.IsZero() ? -1 : 1);
    const Unpacked x = a.Unpack();
    const Unpacked y = b.Unpack();
    if (x.exponent != y.exponent) return x.exponent < y.exponent ? -1 : 1;
    if (x.significand != y.significand) return x.significand < y.significand ? -1 : 1;
    return 0;
  }

  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

}  // namespace zapfel

// The build's check of the arithmetic engine it selected: the program's
// numbers are only right when Extended has a 64-bit significand, rounds to
// nearest with ties to even, reaches the 15-bit exponent's range and has
// denormals. Each check is a constant expression, so a wrong engine stops
// the compilation of this file, on any target and without running anything.
#include "core/number_forms.h"

namespace zapfel {
namespace {

constexpr Extended kOne = Decimal(1, 0);
constexpr Extended kTwo = Decimal(2, 0);
constexpr Extended kThree = Decimal(3, 0);

constexpr Extended PowerOfTwo(int n) {  // 2^n, exactly
  Extended p = kOne;
  for (int i = 0; i < n; ++i) p = p * kTwo;
  for (int i = 0; i > n; --i) p = p / kTwo;
  return p;
}

constexpr Extended kUlpOfOne = PowerOfTwo(-63);
constexpr Extended kLargestPower = PowerOfTwo(16383);
constexpr Extended kSmallestNormal = PowerOfTwo(-16382);
constexpr Extended kSmallestDenormal = kSmallestNormal * kUlpOfOne;  // 2^-16445

// 64 significant bits, not more; ties to even both ways.
static_assert(kOne + kUlpOfOne != kOne);
static_assert(kOne + kUlpOfOne / kTwo == kOne);
static_assert((kOne + kUlpOfOne) + kUlpOfOne / kTwo == kOne + kTwo * kUlpOfOne);
static_assert(kOne + kUlpOfOne / kTwo + kUlpOfOne / kTwo == kOne);  // left to right
static_assert(kOne + (kUlpOfOne / kTwo + kUlpOfOne / PowerOfTwo(40)) == kOne + kUlpOfOne);
static_assert(kOne - kUlpOfOne / kTwo != kOne);  // below one the grid is twice as fine
static_assert(kOne - kUlpOfOne / PowerOfTwo(2) == kOne);

// Division and the decimal constants round to nearest.
static_assert(kOne / kThree * kThree == kOne);
static_assert(Decimal(1, 1) * Decimal(10, 0) == kOne);
static_assert(Decimal(5, 1) + Decimal(5, 1) == kOne);
static_assert(Decimal(1, 3) > Decimal(999, 6) && Decimal(1, 3) < Decimal(1001, 6));

// The exponent's range and gradual underflow.
static_assert(kLargestPower / kTwo * kTwo == kLargestPower);
static_assert(kLargestPower * (kTwo - kUlpOfOne) > kLargestPower);
static_assert(kSmallestNormal / kTwo * kTwo == kSmallestNormal);
static_assert(kSmallestDenormal > Decimal(0, 0));
static_assert(kSmallestDenormal / kTwo == Decimal(0, 0));  // the tie goes to the even zero
static_assert(kSmallestDenormal * kThree / kTwo == kSmallestDenormal * kTwo);
static_assert(kSmallestNormal - kSmallestDenormal < kSmallestNormal);
static_assert((kSmallestNormal - kSmallestDenormal) + kSmallestDenormal == kSmallestNormal);

}  // namespace
}  // namespace zapfel

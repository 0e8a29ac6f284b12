/*
 * Computes in 64 bits, where two ints cannot overflow, then clamps: 2,000,000,000 + 2,000,000,000
 * gives 2,147,483,647 with a 32-bit int.
 */
#include "level/CoinSums.h"

#include <cstdint>
#include <limits>

namespace level {

namespace {
int Clamp(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return int(v < lo ? lo : v > hi ? hi : v);
}
}  // namespace

int SaturatingAdd(int a, int b) { return Clamp(std::int64_t(a) + std::int64_t(b)); }
int SaturatingMul(int a, int b) { return Clamp(std::int64_t(a) * std::int64_t(b)); }

}  // namespace level

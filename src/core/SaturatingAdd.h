#pragma once

#include <limits>

// a + b held inside the range of int: a sum past the largest (or smallest) int stays there instead
// of wrapping around. Coin balances and upgrade levels grow through this, so a balance at the
// largest int keeps it.
constexpr int addSaturating(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

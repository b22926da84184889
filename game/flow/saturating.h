// Counters and balances pinned at the ends of int rather than wrapping round: a wrapped balance
// would turn a rich player into a debtor (or the reverse), a wrapped counter into nonsense.
#pragma once

#include <climits>

namespace game {

inline int saturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT_MAX : INT_MIN;
}

inline int saturatingSub(int a, int b) {
  int diff = 0;
  if (!__builtin_sub_overflow(a, b, &diff)) return diff;
  return b < 0 ? INT_MAX : INT_MIN;
}

}  // namespace game

// Short, readable names for parameterised cases, so a test list and a failure read "3_seed_x1"
// rather than a dump of the case's bytes.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace lanefire::testing {

// The case's index (names must be unique), then the letters and digits of `label` with every run
// of other characters as one '_', cut at about 40 characters.
inline std::string caseName(std::size_t index, std::string_view label) {
  std::string out = std::to_string(index);
  bool gap = true;
  for (unsigned char c : label) {
    if (out.size() >= 40) break;
    if (std::isalnum(c) == 0) {
      gap = true;
      continue;
    }
    if (gap) out += '_';
    out += static_cast<char>(c);
    gap = false;
  }
  return out;
}

}  // namespace lanefire::testing

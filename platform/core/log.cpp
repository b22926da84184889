/*
 * Writes lines to stderr and the ring, and searches the ring by substring, where an empty text
 * matches every line.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace platform {

void Log::write(std::string_view line) {
  if (echoToStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  // Without this, a zero capacity would reach pop_front() on an empty deque.
  if (capacity_ == 0) return;
  if (ring_.size() == capacity_) ring_.pop_front();
  ring_.emplace_back(line);
}

bool Log::contains(std::string_view text) const {
  for (const auto& l : ring_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

std::size_t Log::count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& l : ring_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace platform

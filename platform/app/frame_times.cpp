#include "platform/app/frame_times.h"

#include <algorithm>
#include <cmath>

namespace platform {

void FrameTimes::record(double seconds, bool loading) {
  const double ms = std::max(0.0, seconds * 1000.0);
  const double bin = std::floor(ms / kBinMs);
  bins_[static_cast<std::size_t>(std::min(bin, static_cast<double>(kBins - 1)))]++;
  ++count_;
  worstMs_ = std::max(worstMs_, ms);
  if (loading) worstLoadingMs_ = std::max(worstLoadingMs_, ms);
}

double FrameTimes::percentileMs(double fraction) const {
  if (count_ == 0) return 0;
  // The smallest time that at least `fraction` of the frames did not exceed.
  const auto wanted = static_cast<long long>(std::ceil(std::clamp(fraction, 0.0, 1.0) * count_));
  long long seen = 0;
  for (int i = 0; i < kBins; ++i) {
    seen += bins_[static_cast<std::size_t>(i)];
    if (seen < std::max(1LL, wanted)) continue;
    // The bin's upper edge, but never past the worst frame itself; the last bin has no edge.
    return i == kBins - 1 ? worstMs_ : std::min((i + 1) * kBinMs, worstMs_);
  }
  return worstMs_;
}

}  // namespace platform

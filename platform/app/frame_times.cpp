#include "platform/app/frame_times.h"

#include <algorithm>
#include <cmath>

namespace platform {

const char* framePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Events:
      return "events";
    case FramePhase::Load:
      return "load";
    case FramePhase::Physics:
      return "physics";
    case FramePhase::Logic:
      return "logic";
    case FramePhase::Draw:
      return "draw";
    case FramePhase::Labels:
      return "labels";
    case FramePhase::Wait:
      return "wait";
    case FramePhase::Present:
      return "present";
    case FramePhase::Other:
    case FramePhase::Count:
      break;
  }
  return "other";
}

void FrameTimes::record(double seconds, bool loading) {
  const double ms = std::max(0.0, seconds * 1000.0);
  const double bin = std::floor(ms / kBinMs);
  bins_[static_cast<std::size_t>(std::min(bin, static_cast<double>(kBins - 1)))]++;
  ++count_;
  sinceFirstMs_ += ms;
  worstMs_ = std::max(worstMs_, ms);
  if (loading) worstLoadingMs_ = std::max(worstLoadingMs_, ms);
  if (!timing_) return;
  mark(FramePhase::Other);
  // Kept worst first; a frame no worse than the last kept one (with the list full) is let go.
  if (kept_n_ < kKeptFrames || ms > kept_[kKeptFrames - 1].ms) {
    int at = std::min(kept_n_, kKeptFrames - 1);
    while (at > 0 && kept_[static_cast<std::size_t>(at - 1)].ms < ms) {
      kept_[static_cast<std::size_t>(at)] = kept_[static_cast<std::size_t>(at - 1)];
      --at;
    }
    kept_[static_cast<std::size_t>(at)] = {.atSeconds = sinceFirstMs_ / 1000.0,
                                           .ms = ms,
                                           .loading = loading,
                                           .frame = noteFrame_,
                                           .scene = noteScene_,
                                           .glyphs = noteGlyphs_,
                                           .sprites = noteSprites_,
                                           .drawCalls = noteDrawCalls_,
                                           .phaseMs = phaseMs_};
    kept_n_ = std::min(kept_n_ + 1, kKeptFrames);
  }
  phaseMs_ = {};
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

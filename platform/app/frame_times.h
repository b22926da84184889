// How long the frames of a windowed run took from one shown picture to the next, counted from the
// first picture on (the start before it is a wait, not a stutter). Kept as a histogram of fixed
// size: recording a frame never allocates, so the figures can run through the whole game.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class FrameTimes {
 public:
  static constexpr double kBinMs = 0.05;  // resolution of the percentiles
  static constexpr int kBins = 10000;     // up to 500 ms; longer frames share the last bin

  // One frame's time from the picture before it to its own; `loading`: a scene was loading behind it.
  void record(double seconds, bool loading = false);
  // The time from the host's start to its first picture.
  void setFirst(double seconds) { firstMs_ = seconds * 1000.0; }

  long long count() const { return count_; }
  double firstMs() const { return firstMs_; }
  double worstMs() const { return worstMs_; }
  // The worst of the frames a scene was loading behind (the loading screen's), 0 if none was.
  double worstLoadingMs() const { return worstLoadingMs_; }
  // The time that `fraction` of the frames (0.99: the 99th percentile) took at most, to the
  // histogram's resolution; 0 with no frame recorded.
  double percentileMs(double fraction) const;

 private:
  std::array<std::uint32_t, kBins> bins_{};
  long long count_ = 0;
  double worstMs_ = 0, firstMs_ = 0, worstLoadingMs_ = 0;
};

}  // namespace platform

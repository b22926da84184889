// How long the frames of a windowed run took from one shown picture to the next, counted from the
// first picture on (the start before it is a wait, not a stutter). Kept as a histogram of fixed
// size: recording a frame never allocates, so the figures can run through the whole game.
//
// A frame's time is also split into what it was spent on (the phases below), and the few worst
// frames keep their split, so a long frame says where its time went and when it came.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace platform {

// Where a windowed frame's time goes, in the order a frame takes them.
enum class FramePhase : int {
  Events,   // the host's window events
  Load,     // a scene loading behind the one on screen: its uploads and steps
  Physics,  // the fixed steps
  Logic,    // input, first frames, onFrame, sequences, onLateFrame, audio
  Draw,     // the picture, world and screens
  Labels,   // immediate-mode labels drawn after it (onGui), the store's commit, the frame's end
  Wait,     // the host waiting for the picture's time
  Present,  // the picture going up
  Other,    // the rest of the host's loop
  Count
};
const char* framePhaseName(FramePhase phase);

class FrameTimes {
 public:
  static constexpr double kBinMs = 0.05;  // resolution of the percentiles
  static constexpr int kBins = 10000;     // up to 500 ms; longer frames share the last bin
  static constexpr int kKeptFrames = 6;   // the worst frames kept with their split

  static constexpr int kPhases = static_cast<int>(FramePhase::Count);
  // One of the worst frames: when it came, what it cost and where that went.
  struct Frame {
    double atSeconds = 0;  // since the first picture, when this frame's picture went up
    double ms = 0;
    bool loading = false;
    long long frame = 0;  // the running scene's frame count
    int scene = -1;       // its build index
    int glyphs = 0;       // glyph pictures made in the frame
    int sprites = 0;      // sprite pictures made on the frame's thread
    int drawCalls = 0;    // the picture's
    std::array<float, kPhases> phaseMs{};
  };

  // One frame's time from the picture before it to its own; `loading`: a scene was loading behind it.
  void record(double seconds, bool loading = false);
  // The time from the host's start to its first picture.
  void setFirst(double seconds) { firstMs_ = seconds * 1000.0; }

  // The split: off until the host turns it on; then each mark gives the time since the one
  // before to `phase`, and record() closes the frame. A mark is a clock read.
  void timePhases(bool on) {
    timing_ = on, lastMark_ = Clock::now();
    phaseMs_ = {};
  }
  bool timingPhases() const { return timing_; }
  void mark(FramePhase phase) {
    if (!timing_) return;
    const Clock::time_point now = Clock::now();
    phaseMs_[static_cast<std::size_t>(phase)] += std::chrono::duration<float, std::milli>(now - lastMark_).count();
    lastMark_ = now;
  }
  // What the frame being timed made and where it stood, kept with it if it is one of the worst.
  void note(long long frame, int scene, int glyphs, int sprites, int drawCalls) {
    noteFrame_ = frame, noteScene_ = scene, noteGlyphs_ = glyphs, noteSprites_ = sprites, noteDrawCalls_ = drawCalls;
  }

  long long count() const { return count_; }
  double firstMs() const { return firstMs_; }
  double worstMs() const { return worstMs_; }
  // The worst of the frames a scene was loading behind (the loading screen's), 0 if none was.
  double worstLoadingMs() const { return worstLoadingMs_; }
  // The time that `fraction` of the frames (0.99: the 99th percentile) took at most, to the
  // histogram's resolution; 0 with no frame recorded.
  double percentileMs(double fraction) const;
  // The worst frames timed with their split, the worst first (`keptCount` of them).
  const std::array<Frame, kKeptFrames>& worstFrames() const { return kept_; }
  int keptCount() const { return kept_n_; }

 private:
  using Clock = std::chrono::steady_clock;
  std::array<std::uint32_t, kBins> bins_{};
  long long count_ = 0;
  double worstMs_ = 0, firstMs_ = 0, worstLoadingMs_ = 0, sinceFirstMs_ = 0;
  bool timing_ = false;
  Clock::time_point lastMark_{};
  std::array<float, kPhases> phaseMs_{};
  long long noteFrame_ = 0;
  int noteScene_ = -1, noteGlyphs_ = 0, noteSprites_ = 0, noteDrawCalls_ = 0;
  std::array<Frame, kKeptFrames> kept_{};
  int kept_n_ = 0;
};

}  // namespace platform

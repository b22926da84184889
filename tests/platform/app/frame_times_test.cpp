#include "platform/app/frame_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace platform {
namespace {

struct Case {
  const char* what;
  std::vector<std::pair<int, double>> frames;  // how many, of how many ms
  double worst, p99;
};

class FrameTimeFigures : public ::testing::TestWithParam<Case> {};

TEST_P(FrameTimeFigures, WorstAndNinetyNinthPercentile) {
  const Case& c = GetParam();
  FrameTimes t;
  for (auto [n, ms] : c.frames)
    for (int i = 0; i < n; ++i) t.record(ms / 1000.0);
  EXPECT_NEAR(t.worstMs(), c.worst, 1e-6);
  EXPECT_NEAR(t.percentileMs(0.99), c.p99, FrameTimes::kBinMs + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FrameTimeFigures,
    ::testing::Values(Case{"no frame", {}, 0, 0},
                      // One hitch in a thousand frames is the worst but not the 99th percentile...
                      Case{"one hitch", {{999, 16.7}, {1, 238}}, 238, 16.7},
                      // ...while eleven slow frames in a thousand reach it.
                      Case{"eleven slow", {{989, 16.7}, {11, 30}}, 30, 30},
                      // Past the histogram's end the worst is still exact, and so is a percentile there.
                      Case{"longer than the histogram", {{10, 900}}, 900, 900}, Case{"one frame", {{1, 5}}, 5, 5}),
    [](const auto& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// The worst few frames are kept worst first, each with when it came (since the first picture)
// and where its time went; a frame no worse than those kept is not.
TEST(FrameTimes, KeepsTheWorstFramesWorstFirstWithTheirSplit) {
  FrameTimes t;
  t.timePhases(true);
  const double ms[] = {5, 30, 10, 50, 20, 40, 60, 1, 2};
  double at = 0;
  std::vector<std::pair<double, double>> expected;  // ms, atSeconds
  for (int i = 0; i < static_cast<int>(std::size(ms)); ++i) {
    at += ms[i] / 1000.0;
    t.mark(FramePhase::Draw);
    t.note(i, 1, i, 0, 10 * i);
    t.record(ms[i] / 1000.0);
    expected.push_back({ms[i], at});
  }
  std::sort(expected.begin(), expected.end(), std::greater<>());
  ASSERT_EQ(t.keptCount(), FrameTimes::kKeptFrames);
  for (int k = 0; k < t.keptCount(); ++k) {
    const FrameTimes::Frame& f = t.worstFrames()[static_cast<std::size_t>(k)];
    EXPECT_DOUBLE_EQ(f.ms, expected[static_cast<std::size_t>(k)].first) << k;
    EXPECT_NEAR(f.atSeconds, expected[static_cast<std::size_t>(k)].second, 1e-9) << k;
    EXPECT_EQ(f.drawCalls, 10 * f.frame) << k;  // the note taken with that frame
    EXPECT_GE(f.phaseMs[static_cast<std::size_t>(FramePhase::Draw)], 0.0f) << k;
  }
  EXPECT_EQ(t.worstFrames()[0].frame, 6);
}

// Untimed (headless), nothing is kept.
TEST(FrameTimes, WithoutPhasesKeepsNoFrames) {
  FrameTimes t;
  t.record(0.050);
  EXPECT_EQ(t.keptCount(), 0);
  EXPECT_DOUBLE_EQ(t.worstMs(), 50);
}

}  // namespace
}  // namespace platform

#include "platform/app/frame_times.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform

/*
 * Checks how a 9:16 picture is fitted into windows of other shapes, and which points count as
 * inside it. Expected boxes are whole pixels, so the cases also fix the rounding and the smallest
 * size.
 */
#include "platform/render/letterbox.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace platform {
namespace {

struct BoxCase {
  int w, h;
  Letterbox expected;
};

class LetterboxFit : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxFit, LargestCentredPictureOfTheGamesShape) {
  const BoxCase& c = GetParam();
  // The shape is width over height. For 1920x1080 the width is 1080 * 9 / 16 = 607.5, rounded to
  // 608, which leaves (1920 - 608) / 2 = 656 on each side.
  Letterbox b = fitLetterbox(c.w, c.h, 9.0f / 16.0f);
  EXPECT_EQ(b.x, c.expected.x);
  EXPECT_EQ(b.y, c.expected.y);
  EXPECT_EQ(b.w, c.expected.w);
  EXPECT_EQ(b.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         ::testing::Values(BoxCase{540, 960, {0, 0, 540, 960}},       // exactly the shape
                                           BoxCase{1920, 1080, {656, 0, 608, 1080}},  // wide: bars at the sides
                                           BoxCase{540, 1200, {0, 120, 540, 960}},    // tall phone: above and below
                                           BoxCase{1, 1, {0, 0, 1, 1}},               // never empty
                                           BoxCase{0, 0, {0, 0, 1, 1}}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                           return lanefire::testing::caseName(
                               info.index, std::to_string(info.param.w) + "x" + std::to_string(info.param.h));
                         });

TEST(Letterbox, ClicksOnTheBarsAreOutside) {
  Letterbox b = fitLetterbox(1920, 1080, 9.0f / 16.0f);
  EXPECT_FALSE(b.contains(655.9f, 500));
  EXPECT_TRUE(b.contains(656, 500));
  EXPECT_TRUE(b.contains(1263.9f, 1079.9f));
  // The box is half open: x runs from 656 up to but not including 656 + 608 = 1264.
  EXPECT_FALSE(b.contains(1264, 500));
}

}  // namespace
}  // namespace platform

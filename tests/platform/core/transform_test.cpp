/*
 * Checks how local poses combine into world poses, what reparenting preserves, and the ranges of
 * angles and random numbers. The transform tests build a scene straight from its log, random
 * source and clock, with no engine and so no frames; a test that needs pending hooks run calls
 * flush itself. They set local values, read back world ones and compare them within a small
 * tolerance, since rotations leave rounding errors.
 */
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"

using namespace platform;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
  Log log;
  Random random;
  Time time;
  // Declared last because members are initialised in declaration order and the scene is built from
  // the three above.
  Scene scene{log, random, time};
};

TEST_F(TransformTest, WorldPoseComposesThroughRotatedScaledParents) {
  auto& parent = scene.create("p");
  auto& child = scene.create("c", &parent);
  parent.transform.localPosition = {10, 0, 0};
  parent.transform.setLocalEulerZ(90);  // child's +x now points world +y
  parent.transform.localScale = {2, 2, 1};
  child.transform.localPosition = {1, 0, 0};
  // Scale, then rotation, then offset: (1,0,0) becomes (2,0,0), then (0,2,0), then (10,2,0). The
  // axes below keep unit length despite the scale.
  expectNear(child.transform.position(), {10, 2, 0});
  expectNear(child.transform.right(), {0, 1, 0});
  expectNear(child.transform.up(), {-1, 0, 0});
  child.transform.setPosition({0, 0, 0});
  expectNear(child.transform.position(), {0, 0, 0});
  // The inverse path: (-10,0,0) from the parent, turned back by 90 degrees to (0,10,0), halved to
  // (0,5,0).
  expectNear(child.transform.localPosition, {0, 5, 0});
}

TEST_F(TransformTest, TranslateSelfFollowsOwnAxesWorldDoesNot) {
  auto& o = scene.create("o");
  o.transform.setLocalEulerZ(90);
  o.transform.Translate({1, 0, 0});
  expectNear(o.transform.position(), {0, 1, 0});
  o.transform.Translate({1, 0, 0}, Space::World);
  expectNear(o.transform.position(), {1, 1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseAndTheTreeWhole) {
  auto& a = scene.create("a");
  auto& b = scene.create("b");
  auto& c = scene.create("c", &a);
  a.transform.localPosition = {3, 4, 0};
  b.transform.localPosition = {-1, 0, 0};
  b.transform.setLocalEulerZ(45);
  c.transform.localPosition = {1, 1, 0};
  Vec3 before = c.transform.position();
  // The world place stays (4,5,0), so the local position has to change, to about (7.07,0,0) under
  // the turned parent.
  c.transform.SetParent(&b.transform);
  expectNear(c.transform.position(), before);
  EXPECT_EQ(a.transform.childCount(), 0);
  EXPECT_EQ(scene.find("b/c"), &c);
  EXPECT_EQ(scene.find("a/c"), nullptr);
  b.transform.SetParent(&c.transform);  // a cycle is refused
  EXPECT_EQ(b.parent(), nullptr);
}

// Moving a pooled object out of an inactive holder under an active parent switches it on; its
// onActivate (and the physics body it puts into the world) must already see it where it stays.
TEST_F(TransformTest, ReparentingThatActivatesShowsTheFinalPoseToOnActivate) {
  struct SeesPosition : Component {
    // A start value no pose here produces, so a missed onActivate fails the test.
    Vec3 seen{-99, -99, -99};
    void onActivate() override { seen = transform().position(); }
  };
  auto& pool = scene.create("pool");
  auto& road = scene.create("road");
  auto& piece = scene.create("piece", &pool);
  pool.transform.localPosition = {5, 7, 0};
  road.transform.localPosition = {1, -2, 0};
  auto* probe = piece.add<SeesPosition>();
  // Switched off before the flush, or the probe would activate under the pool and record its place
  // too early.
  pool.SetActive(false);
  scene.flush();
  piece.transform.SetParent(&road.transform);
  ASSERT_TRUE(piece.activeInHierarchy());
  // If activation came before the local position was corrected, the probe would see the road's own
  // (1,-2,0).
  expectNear(probe->seen, {5, 7, 0});
  expectNear(piece.transform.position(), {5, 7, 0});
}

TEST_F(TransformTest, EulerZReadsBackInZeroTo360) {
  for (float deg : {0.0f, 30.0f, 179.0f, 270.0f, -30.0f}) {
    float expected = deg < 0 ? deg + 360 : deg;
    EXPECT_NEAR(Quat::fromEulerZ(deg).eulerZ(), expected, 1e-3f) << deg;
  }
}

TEST(RandomTest, IntRangeExcludesTheTopFloatRangeStaysInside) {
  Random r(123);
  // With 20000 draws over four values, missing either end by chance is practically impossible, and
  // the fixed seed makes the run repeatable.
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    sawLow |= v == 0;
    sawHigh |= v == 3;
    float f = r.Range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(5, 5), 5);  // an empty range gives its start
  EXPECT_EQ(Random(7).next(), Random(7).next());
}

}  // namespace

// Shapes: where they are (offset, rotation, world scale) and what happens to outlines Box2D cannot take.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "physics_test_support.h"

namespace platform::test {
namespace {

// Checks shapes from the outside, through what the world answers, logs or reports as contacts.
// Placement rows build one shape and probe it with two points after a flush, with no step run.
// Outline rows add a shape that must be turned down, then repair it and rebuild it in the same
// scene. Each run makes its own PhysicsScene, so no bodies or log lines carry over from one row to
// the next. The last test edits a shape that is already in the world and reads the change from its
// contacts.
struct WhereCase {
  const char* name;
  std::function<void(SceneObject& parent, SceneObject& o)> build;
  Vec2 inside;
  Vec2 outside;
};
void PrintTo(const WhereCase& c, std::ostream* os) { *os << c.name; }

class ShapePlacement : public ::testing::TestWithParam<WhereCase> {};

// Both points are world coordinates, while build sets local transforms and shape fields. The
// parent sits at the origin and carries no shape, so a hit can only be the child.
TEST_P(ShapePlacement, CoversWhatItShould) {
  PhysicsScene ps;
  SceneObject& parent = ps.object("Parent");
  SceneObject& o = ps.object("Shape", {}, &parent);
  // Runs before the flush, so the shape enters the world with its scale, rotation and offset
  // already set.
  GetParam().build(parent, o);
  ps.scene.flush();
  EXPECT_EQ(ps.world.overlapPoint(GetParam().inside), std::vector<SceneObject*>{&o});
  EXPECT_TRUE(ps.world.overlapPoint(GetParam().outside).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapePlacement,
                         ::testing::Values(WhereCase{"Box",
                                                     [](SceneObject&, SceneObject& o) {
                                                       // The size is the full extent: 2 by 1 reaches 1
                                                       // along x and 0.5 along y, so 0.95 is in and 0.55 is
                                                       // out.
                                                       o.add<BoxShape>(Vec2{2, 1});
                                                     },
                                                     {0.95f, 0},
                                                     {0, 0.55f}},
                                           WhereCase{"OffsetTurnsWithTheObject",
                                                     [](SceneObject&, SceneObject& o) {
                                                       // A quarter turn carries the offset (2, 0) to (0,
                                                       // 2). The outside point is where the box would be if
                                                       // only its outline turned.
                                                       o.transform.localRotation = Quat::fromEulerZ(90);
                                                       o.add<BoxShape>()->offset = {2, 0};
                                                     },
                                                     {0, 2.4f},
                                                     {2, 0}},
                                           WhereCase{"ParentScale",
                                                     [](SceneObject& p, SceneObject& o) {
                                                       // The scale applies to the offset as well as the
                                                       // size: the centre lands on (2, 0). With the offset
                                                       // left unscaled, the box would be centred on (1, 0)
                                                       // and cover the outside point.
                                                       p.transform.localScale = {2, 3, 1};
                                                       o.add<BoxShape>()->offset = {1, 0};
                                                     },
                                                     {2.9f, 1.4f},
                                                     {0.9f, 0}},
                                           WhereCase{"CircleTakesTheLargerScale",
                                                     [](SceneObject&, SceneObject& o) {
                                                       // The radius becomes 0.5 * 3 = 1.5 in every
                                                       // direction, so 1.4 along the unstretched x axis is
                                                       // inside. The point (1.1, 1.1) is about 1.56 from
                                                       // the centre: outside the circle, though a square of
                                                       // the same reach would hold it.
                                                       o.transform.localScale = {1, 3, 1};
                                                       o.add<CircleShape>(0.5f);
                                                     },
                                                     {1.4f, 0},
                                                     {1.1f, 1.1f}},
                                           WhereCase{"Polygon",
                                                     [](SceneObject&, SceneObject& o) {
                                                       // The slanted edge is x + y = 1; the sums 0.4 and
                                                       // 1.2 fall on either side of it.
                                                       o.add<PolygonShape>(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
                                                     },
                                                     {0.2f, 0.2f},
                                                     {0.6f, 0.6f}},
                                           WhereCase{"PolygonMirrored",
                                                     [](SceneObject&, SceneObject& o) {
                                                       // Negating x also reverses the winding of the
                                                       // points, and the outline must still build. The
                                                       // outside point is where the unmirrored triangle
                                                       // would be.
                                                       o.transform.localScale = {-1, 1, 1};
                                                       o.add<PolygonShape>(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
                                                     },
                                                     {-0.2f, 0.2f},
                                                     {0.2f, 0.2f}}),
                         [](const ::testing::TestParamInfo<WhereCase>& info) { return std::string(info.param.name); });

// Box2D aborts on outlines it cannot build; the shape is left out with one message instead, and
// joins once fixed and rebuilt.
struct BadCase {
  const char* name;
  std::function<Shape*(SceneObject&)> add;
  // Only edits fields; the test itself calls rebuild() afterwards.
  std::function<void(Shape&)> fix;
  // Part of the expected log line, which must turn up exactly once.
  const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadOutlines : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOutlines, AreLeftOutNotFatal) {
  PhysicsScene ps;
  SceneObject& o = ps.object("Wreck");
  o.add<Rigidbody>();  // dynamic: Box2D would also compute a mass from the outline
  Shape* sh = GetParam().add(o);
  // Two steps, then a trip out of play and back, give the world repeated occasions to meet the bad
  // outline. The count below proves it complains only once.
  ps.step(2);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_FALSE(sh->inWorld());
  EXPECT_EQ(ps.log.count(GetParam().message), 1u);
  GetParam().fix(*sh);
  // The shape must be in the world as soon as this returns, with no flush or step in between.
  sh->rebuild();
  EXPECT_TRUE(sh->inWorld());
}

// Points evenly spaced on the unit circle, counterclockwise from (1, 0). The first is not repeated
// at the end, so ring(8) has exactly 8 distinct corners, the most that is accepted.
std::vector<Vec2> ring(int n) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i)
    out.push_back({std::cos(2 * kPi * static_cast<float>(i) / static_cast<float>(n)),
                   std::sin(2 * kPi * static_cast<float>(i) / static_cast<float>(n))});
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadOutlines,
    ::testing::Values(BadCase{"TwoPoints",
                              [](SceneObject& o) -> Shape* {
                                return o.add<PolygonShape>(std::vector<Vec2>{{0, 0}, {1, 0}});
                              },
                              [](Shape& s) {
                                static_cast<PolygonShape&>(s).points.push_back({0, 1});
                              },
                              "needs at least 3 points"},
                      BadCase{"Collinear",
                              [](SceneObject& o) -> Shape* {
                                // Three distinct points pass the count but lie on one line.
                                // Lifting the last to (2, 1) gives an area of 0.5.
                                return o.add<PolygonShape>(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
                              },
                              [](Shape& s) {
                                static_cast<PolygonShape&>(s).points[2] = {2, 1};
                              },
                              "has no area"},
                      BadCase{"Welded",
                              [](SceneObject& o) -> Shape* {
                                // Four points are listed, but two of them sit 0.001 from another
                                // and merge with it, leaving two. Moving the third to (1, 1)
                                // leaves three distinct points even though the fourth still
                                // merges.
                                return o.add<PolygonShape>(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 0.001f}, {0.001f, 0}});
                              },
                              [](Shape& s) {
                                static_cast<PolygonShape&>(s).points[2] = {1, 1};
                              },
                              "3 distinct points"},
                      BadCase{"NinePoints", [](SceneObject& o) -> Shape* { return o.add<PolygonShape>(ring(9)); },
                              [](Shape& s) { static_cast<PolygonShape&>(s).points = ring(8); }, "more than 8 points"},
                      BadCase{"FlatBox",
                              [](SceneObject& o) -> Shape* {
                                // With no height the four corners fall onto two points, hence the
                                // same message as the welded polygon.
                                return o.add<BoxShape>(Vec2{1, 0});
                              },
                              [](Shape& s) { static_cast<BoxShape&>(s).size.y = 0.1f; }, "3 distinct points"},
                      BadCase{"ZeroRadius", [](SceneObject& o) -> Shape* { return o.add<CircleShape>(0.0f); },
                              [](Shape& s) { static_cast<CircleShape&>(s).radius = 0.1f; }, "needs more than 0"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Fields changed on a shape in the world take effect on rebuild(), trigger flag included.
TEST(Shape, RebuildTakesNewFields) {
  PhysicsScene ps;
  SceneObject& zone = ps.object("Zone");
  auto* box = zone.add<BoxShape>();
  auto* zoneLog = zone.add<ContactLog>();
  // The circle's near edge is at x = 1.25, clear of the zone until the box grows.
  SceneObject& car = ps.object("Car", {1.5f, 0});
  car.add<CircleShape>(0.25f);
  ps.step();
  EXPECT_EQ(zoneLog->heard, "");
  // Now reaches x = 2, past the whole circle, which ends at 1.75.
  box->size = {4, 1};
  box->isTrigger = true;
  box->rebuild();
  ps.step();
  // "enter" rather than "hit" shows the new trigger flag was taken, and step 2 shows the new size
  // was.
  EXPECT_EQ(zoneLog->heard, "enter:Car@2");
}

}  // namespace
}  // namespace platform::test

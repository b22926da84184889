// The world's lifecycle rules: who is in it, layers, families, queries, and teardown in any order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include "physics_test_support.h"

namespace platform::test {
namespace {

// Pools build everything up front; only what is active costs a step.
TEST(PhysicsWorld, OnlyActiveObjectsHaveBodies) {
  PhysicsScene ps;
  std::vector<SceneObject*> pool;
  for (int i = 0; i < 10; ++i) {
    SceneObject& o = ps.object("Car" + std::to_string(i), {static_cast<float>(3 * i), 0});
    if (i % 2) o.add<Rigidbody>(BodyType::Kinematic);
    o.add<BoxShape>();
    if (i >= 6) o.SetActive(false);
    pool.push_back(&o);
  }
  ps.scene.flush();
  EXPECT_EQ(ps.world.stats().bodies, 6);
  EXPECT_EQ(ps.world.stats().shapes, 6);

  pool[0]->SetActive(false);
  pool[1]->SetActive(false);
  EXPECT_EQ(ps.world.stats().bodies, 4) << "leaving is immediate";

  // Moved while out of play, it comes back where its transform now is.
  pool[7]->transform.localPosition = {100, 50, 0};
  pool[7]->SetActive(true);
  EXPECT_EQ(ps.world.stats().bodies, 5);
  EXPECT_EQ(ps.world.overlapPoint({100, 50}), std::vector<SceneObject*>{pool[7]});
  EXPECT_TRUE(ps.world.overlapPoint({21, 0}).empty());
}

// Box2D is handed only bodies it has work for: a dynamic body, or one with a solid shape. Bullets,
// pickups and hazards (kinematic or static, triggers only) are moved by the world itself, and a body
// crosses over as it gains or loses a solid shape.
TEST(PhysicsWorld, OnlyBodiesWithSomethingToSolveAreBox2Ds) {
  PhysicsScene ps;
  SceneObject& bullet = ps.object("Bullet");
  bullet.add<Rigidbody>(BodyType::Kinematic)->setVelocity({0, 10});
  bullet.add<CircleShape>(0.1f)->isTrigger = true;
  ps.object("Coin", {5, 0}).add<CircleShape>(0.3f)->isTrigger = true;
  SceneObject& item = ps.object("Item", {-5, 0});
  item.add<Rigidbody>(BodyType::Dynamic);
  item.add<CircleShape>(0.3f)->isTrigger = true;
  ps.scene.flush();
  EXPECT_EQ(ps.world.stats().bodies, 3);
  EXPECT_EQ(ps.world.stats().solverBodies, 1) << "only the dynamic item";

  auto* hull = bullet.add<BoxShape>(Vec2{0.2f, 0.2f});
  ps.scene.flush();
  EXPECT_EQ(ps.world.stats().solverBodies, 2) << "a solid shape goes to Box2D at once";
  ps.step();
  hull->setEnabled(false);
  ps.step();
  EXPECT_EQ(ps.world.stats().solverBodies, 1) << "and back with its last solid shape";
  EXPECT_NEAR(bullet.transform.position().y, 0.4f, 1e-5f) << "moving on all the while";
  EXPECT_EQ(bullet.get<Rigidbody>()->velocity(), (Vec2{0, 10}));
}

TEST(PhysicsWorld, VelocitySurvivesATripOutOfTheWorld) {
  PhysicsScene ps;
  SceneObject& o = ps.object("Bullet");
  auto* rb = o.add<Rigidbody>(BodyType::Kinematic);
  o.add<CircleShape>(0.1f);
  o.SetActive(false);
  ps.scene.flush();
  rb->setVelocity({0, 10});  // set while pooled, as a gun does before firing
  o.SetActive(true);
  ps.step();
  EXPECT_NEAR(o.transform.position().y, 0.2f, 1e-5f);
  o.SetActive(false);
  EXPECT_EQ(rb->velocity(), (Vec2{0, 10}));
}

// A disabled Rigidbody hears no activation hooks, and a body with no shapes has nothing else to hear
// them: the world still takes it out with its object and puts it back, at the next step.
TEST(PhysicsWorld, ADisabledRigidbodyStillFollowsItsObject) {
  PhysicsScene ps;
  SceneObject& o = ps.object("Carrier");
  auto* rb = o.add<Rigidbody>(BodyType::Kinematic);
  ps.scene.flush();
  rb->setVelocity({0, 10});
  rb->setEnabled(false);
  ps.step();
  o.SetActive(false);
  ps.step();
  EXPECT_FALSE(rb->inWorld());
  o.SetActive(true);
  ps.step();
  EXPECT_TRUE(rb->inWorld());
  EXPECT_NEAR(o.transform.position().y, 0.4f, 1e-5f) << "moves on the steps it was active";
}

// Two ways a pair stops meeting while it overlaps: the matrix changes, or an object changes layer.
struct LayerCase {
  const char* name;
  void (*separate)(PhysicsWorld&, SceneObject& mover);
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerRules : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerRules, EndContactsAndPushing) {
  PhysicsScene ps;
  ps.world.setLayersCollide(1, 2, true);
  SceneObject& zone = ps.object("Zone");
  zone.layer = 1;
  zone.add<BoxShape>()->isTrigger = true;
  auto* zoneLog = zone.add<ContactLog>();
  SceneObject& wall = ps.object("Wall", {3, 0});
  wall.layer = 1;
  wall.add<BoxShape>(Vec2{1, 4});
  SceneObject& car = ps.object("Car");
  car.layer = 2;
  auto* rb = car.add<Rigidbody>();
  rb->setFreezeRotation(true);
  car.add<BoxShape>(Vec2{0.5f, 0.5f});
  ps.step();
  GetParam().separate(ps.world, car);
  ps.step();
  EXPECT_EQ(zoneLog->heard, "enter:Car@1 exit:Car@2");
  // Nor does the wall stop it any more.
  rb->setVelocity({10, 0});
  ps.step(50);
  EXPECT_GT(car.transform.position().x, 6.0f);
  EXPECT_EQ(zoneLog->heard, "enter:Car@1 exit:Car@2");
}

INSTANTIATE_TEST_SUITE_P(Ways, LayerRules,
                         ::testing::Values(LayerCase{"MatrixChanged",
                                                     [](PhysicsWorld& w, SceneObject&) {
                                                       w.setLayersCollide(2, 1, false);
                                                     }},
                                           LayerCase{"LayerChanged",
                                                     [](PhysicsWorld& w, SceneObject& car) {
                                                       w.setLayersCollide(3, 1, false);
                                                       car.layer = 3;
                                                     }}),
                         [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, LayerMatrixIsSymmetricAndChecksRange) {
  PhysicsScene ps;
  ps.world.setLayersCollide(4, 9, false);
  EXPECT_FALSE(ps.world.layersCollide(9, 4));
  EXPECT_TRUE(ps.world.layersCollide(4, 4));
  ps.world.setLayersCollide(0, 32, false);
  EXPECT_TRUE(ps.log.contains("layers are 0..31"));
  EXPECT_FALSE(ps.world.layersCollide(-1, 0));
}

// A body never meets its own ancestors: a car's pickup radius on a child neither fires on the car nor
// pushes it, while it still works on others.
TEST(PhysicsWorld, ParentAndChildNeverTouch) {
  PhysicsScene ps;
  SceneObject& car = ps.object("Car");
  car.add<Rigidbody>();
  car.add<BoxShape>();
  auto* carLog = car.add<ContactLog>();
  SceneObject& magnet = ps.object("Magnet", {}, &car);
  magnet.add<BoxShape>(Vec2{3, 3});  // solid and overlapping: Box2D would shove the car out
  auto* magnetLog = magnet.add<ContactLog>();
  SceneObject& coin = ps.object("Coin", {1.2f, 0});
  coin.add<CircleShape>(0.2f)->isTrigger = true;
  ps.step(5);
  EXPECT_EQ(car.transform.position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(carLog->heard, "");
  EXPECT_EQ(magnetLog->heard, "enter:Coin@1 stay:Coin@2 stay:Coin@3 stay:Coin@4 stay:Coin@5");
}

TEST(PhysicsWorld, QueriesSeeTriggersLayersAndCurrentTransforms) {
  PhysicsScene ps;
  SceneObject& coin = ps.object("Coin", {1, 0});
  coin.layer = 5;
  coin.add<CircleShape>(0.5f)->isTrigger = true;
  SceneObject& truck = ps.object("Truck", {0, 0});
  truck.add<BoxShape>(Vec2{1, 1});
  truck.add<BoxShape>(Vec2{1, 1})->offset = {0, 1};  // two shapes, still one answer
  ps.scene.flush();

  auto hits = ps.world.overlapCircle({0.5f, 0.5f}, 0.3f);
  std::sort(hits.begin(), hits.end(), [](auto* a, auto* b) { return a->name < b->name; });
  EXPECT_EQ(hits, (std::vector<SceneObject*>{&coin, &truck}));
  EXPECT_EQ(ps.world.overlapCircle({0.5f, 0.5f}, 0.3f, ~(1u << 5)), std::vector<SceneObject*>{&truck});
  EXPECT_EQ(ps.world.overlapPoint({0, 1.4f}), std::vector<SceneObject*>{&truck});
  truck.transform.localPosition = {10, 0, 0};  // no step since
  EXPECT_EQ(ps.world.overlapPoint({10, 1.4f}), std::vector<SceneObject*>{&truck});

  std::vector<SceneObject*> reused;
  ps.world.overlapPoint({1.2f, 0}, reused);
  EXPECT_EQ(reused, std::vector<SceneObject*>{&coin});
}

TEST(PhysicsWorld, StepFromAHandlerIsRefused) {
  PhysicsScene ps;
  SceneObject& a = ps.object("A");
  a.add<BoxShape>()->isTrigger = true;
  a.add<ContactLog>()->react = [&](const char*, SceneObject&) { ps.world.step(0.02f); };
  SceneObject& b = ps.object("B");
  b.add<BoxShape>();
  ps.step();
  EXPECT_TRUE(ps.log.contains("called from inside a step"));
}

// Tests and tools tear down in either order; neither may reach the other once it is gone.
TEST(PhysicsWorld, TeardownInEitherOrder) {
  for (bool worldFirst : {true, false}) {
    Log log;
    log.echoToStderr = false;
    Random random;
    Time time;
    auto scene = std::make_unique<Scene>(log, random, time);
    auto world = std::make_unique<PhysicsWorld>(*scene);
    scene->provide<PhysicsWorld>(world.get());
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = scene->create("O" + std::to_string(i));
      o.add<Rigidbody>();
      o.add<CircleShape>()->isTrigger = true;
    }
    scene->flush();
    world->step(0.02f);
    if (worldFirst) {
      world.reset();
      scene->create("Late").add<BoxShape>();  // finds no world: says so, does nothing
      scene->provide<PhysicsWorld>(nullptr);
      scene->flush();
      EXPECT_TRUE(log.contains("has no PhysicsWorld"));
      scene.reset();
    } else {
      scene.reset();
      EXPECT_EQ(world->stats().bodies, 0);
      world.reset();
    }
  }
}

}  // namespace
}  // namespace platform::test

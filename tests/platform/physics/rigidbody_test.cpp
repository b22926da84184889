// Rigidbody: how it moves, and how its pose reaches the transform.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "physics_test_support.h"
#include "platform/physics/constant_force.h"

namespace platform::test {
namespace {

struct MotionCase {
  const char* name;
  void (*setup)(PhysicsWorld&, Rigidbody&);
  Vec2 velocityAfterOneStep;
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class RigidbodyMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(RigidbodyMotion, VelocityAfterOneStep) {
  PhysicsScene ps;
  SceneObject& o = ps.object("Car");
  auto* rb = o.add<Rigidbody>();
  rb->setMass(2);
  o.add<BoxShape>(Vec2{0.9f, 1.7f});
  ps.scene.flush();
  GetParam().setup(ps.world, *rb);
  ps.step();
  const Vec2 v = rb->velocity();
  EXPECT_NEAR(v.x, GetParam().velocityAfterOneStep.x, 1e-4f);
  EXPECT_NEAR(v.y, GetParam().velocityAfterOneStep.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RigidbodyMotion,
                         ::testing::Values(
                             // mass 2 whatever the shapes' area
                             MotionCase{"Impulse",
                                        [](PhysicsWorld&, Rigidbody& rb) {
                                          rb.AddForce({4, 0}, ForceMode::Impulse);
                                        },
                                        {2, 0}},
                             MotionCase{"Force",
                                        [](PhysicsWorld&, Rigidbody& rb) {
                                          rb.AddForce({4, 0});
                                        },
                                        {0.04f, 0}},
                             MotionCase{"MassSetAfterTheForce",
                                        [](PhysicsWorld&, Rigidbody& rb) {
                                          rb.AddForce({4, 0});
                                          rb.setMass(4);  // the mass at the step is what counts
                                        },
                                        {0.02f, 0}},
                             MotionCase{"GravityScaled",
                                        [](PhysicsWorld& w, Rigidbody& rb) {
                                          w.setGravity({0, -10});
                                          rb.setGravityScale(0.5f);
                                        },
                                        {0, -0.1f}},
                             MotionCase{"NoGravityByDefault", [](PhysicsWorld&, Rigidbody&) {}, {0, 0}},
                             MotionCase{"Drag",
                                        [](PhysicsWorld&, Rigidbody& rb) {
                                          rb.setVelocity({10, 0});
                                          rb.setDrag(1);
                                        },
                                        {10 / 1.02f, 0}},
                             MotionCase{"StaticIgnoresVelocity",
                                        [](PhysicsWorld&, Rigidbody& rb) {
                                          rb.setBodyType(BodyType::Static);
                                          rb.setVelocity({5, 0});
                                        },
                                        {0, 0}}),
                         [](const ::testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

TEST(ConstantForce, PushesEveryStepAndWithDragSettlesAtForceOverDrag) {
  PhysicsScene ps;
  SceneObject& o = ps.object("Coin");
  auto* rb = o.add<Rigidbody>();
  rb->setDrag(3);
  o.add<CircleShape>(0.25f);
  o.add<ConstantForce>()->force = {0, -27};
  ps.scene.flush();
  ps.step();
  EXPECT_NEAR(rb->velocity().y, -27 * 0.02f / 1.06f, 1e-4f);
  ps.step(200);
  EXPECT_NEAR(rb->velocity().y, -9.0f, 0.05f);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);
}

TEST(Rigidbody, FreezeRotationIgnoresTorque) {
  PhysicsScene ps;
  SceneObject& o = ps.object("Car");
  auto* rb = o.add<Rigidbody>();
  o.add<BoxShape>();
  ps.scene.flush();
  rb->AddTorque(5, ForceMode::Impulse);
  ps.step();
  EXPECT_GT(rb->angularVelocity(), 0);
  EXPECT_NE(o.transform.eulerZ(), 0);
  rb->setFreezeRotation(true);
  rb->AddTorque(5, ForceMode::Impulse);
  ps.step();
  EXPECT_EQ(rb->angularVelocity(), 0);
}

// A kinematic MovePosition travels during the next step: the transform is there only after it, the
// body's own velocity is untouched, and a dynamic car in the way is shoved rather than overlapped.
TEST(Rigidbody, KinematicMovePositionTravelsAndPushes) {
  PhysicsScene ps;
  SceneObject& truck = ps.object("Truck");
  auto* rb = truck.add<Rigidbody>(BodyType::Kinematic);
  truck.add<BoxShape>();
  SceneObject& car = ps.object("Car", {1.1f, 0});
  auto* carBody = car.add<Rigidbody>();
  carBody->setFreezeRotation(true);
  car.add<BoxShape>();
  ps.scene.flush();
  rb->setVelocity({0, 1});
  rb->MovePosition({0.5f, 0});
  rb->MoveRotation(90);
  EXPECT_EQ(truck.transform.position(), (Vec3{0, 0, 0}));
  ps.step();
  EXPECT_EQ(truck.transform.position(), (Vec3{0.5f, 0, 0}));
  EXPECT_NEAR(truck.transform.eulerZ(), 90, 1e-3f);
  EXPECT_EQ(rb->velocity(), (Vec2{0, 1}));
  EXPECT_GT(carBody->velocity().x, 1.0f) << "the car was hit by a moving truck, not teleported into";
}

// A kinematic body moves alike whatever its shapes: with a solid one Box2D moves it, with only
// triggers or none the world does, and the two must agree to the bit, the per-step limits on travel
// and turn (which also clip the velocity kept) included. The trigger twin gains a solid shape half-way
// and loses it again, crossing from one mover to the other and back. With switchKinds every twin is
// made static for a step (which stops it), kinematic again, then dynamic (which Box2D must take over
// from the world, moving as it was) and kinematic once more.
struct KinematicCase {
  const char* name;
  Vec2 velocity;
  float angularVelocity;
  bool moveEachStep;
  bool switchKinds = false;
};
void PrintTo(const KinematicCase& c, std::ostream* os) { *os << c.name; }

class KinematicTwins : public ::testing::TestWithParam<KinematicCase> {};

TEST_P(KinematicTwins, MoveAlikeWithOrWithoutASolidShape) {
  const KinematicCase& c = GetParam();
  PhysicsScene worlds[3];  // one twin each, so that nothing differs but the shapes
  const char* names[3] = {"Solid", "Trigger", "Bare"};
  SceneObject* twins[3];
  for (int i = 0; i < 3; ++i) {
    twins[i] = &worlds[i].object(names[i], {0.3f, -0.1f});
    twins[i]->transform.localRotation = Quat::fromEulerZ(10);
    auto* rb = twins[i]->add<Rigidbody>(BodyType::Kinematic);
    rb->setVelocity(c.velocity);
    rb->setAngularVelocity(c.angularVelocity);
  }
  twins[0]->add<BoxShape>();
  twins[1]->add<CircleShape>()->isTrigger = true;
  for (PhysicsScene& w : worlds) w.scene.flush();
  for (int n = 1; n <= 20; ++n) {
    if (n == 8) twins[1]->add<BoxShape>();
    if (n == 14) twins[1]->get<BoxShape>()->setEnabled(false);
    for (int i = 0; i < 3; ++i) {
      auto* rb = twins[i]->get<Rigidbody>();
      if (c.switchKinds && n == 4) rb->setBodyType(BodyType::Static);
      if (c.switchKinds && n == 5) {
        EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
        rb->setBodyType(BodyType::Kinematic);
        EXPECT_EQ(rb->velocity(), (Vec2{0, 0})) << "a static body is stopped for good";
        rb->setVelocity(c.velocity);
        rb->setAngularVelocity(c.angularVelocity);
      }
      if (c.switchKinds && n == 16) rb->setBodyType(BodyType::Dynamic);
      if (c.switchKinds && n == 18) rb->setBodyType(BodyType::Kinematic);
      const float t = static_cast<float>(n);
      if (c.moveEachStep) {
        twins[i]->get<Rigidbody>()->MovePosition({0.7f * t, -0.2f * t});
        twins[i]->get<Rigidbody>()->MoveRotation(33 * t);
      }
      worlds[i].step();
    }
    for (int i = 1; i < 3; ++i) {
      SCOPED_TRACE(testing::Message() << names[i] << " at step " << n);
      EXPECT_EQ(twins[i]->transform.position(), twins[0]->transform.position());
      EXPECT_EQ(twins[i]->transform.eulerZ(), twins[0]->transform.eulerZ());
      EXPECT_EQ(twins[i]->get<Rigidbody>()->velocity(), twins[0]->get<Rigidbody>()->velocity());
      EXPECT_EQ(twins[i]->get<Rigidbody>()->angularVelocity(), twins[0]->get<Rigidbody>()->angularVelocity());
    }
  }
  EXPECT_NE(twins[0]->transform.position(), (Vec3{0.3f, -0.1f, 0})) << "the twins moved";
}

INSTANTIATE_TEST_SUITE_P(Motions, KinematicTwins,
                         ::testing::Values(KinematicCase{"Drifting", {3.5f, -2.25f}, 90, false},
                                           // over 2 units and a quarter turn a step: Box2D clips both
                                           KinematicCase{"OverTheLimits", {150, 40}, 5000, false},
                                           KinematicCase{"MovedEachStep", {1, 2}, 0, true},
                                           KinematicCase{"SwitchingKinds", {-2.5f, 1.5f}, -45, false, true}),
                         [](const ::testing::TestParamInfo<KinematicCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Rigidbody, MovePositionOfADynamicBodyPlacesIt) {
  PhysicsScene ps;
  SceneObject& o = ps.object("Car");
  auto* rb = o.add<Rigidbody>();
  o.add<CircleShape>();
  ps.scene.flush();
  o.transform.localPosition.z = -1;
  rb->MovePosition({2, 3});
  EXPECT_EQ(o.transform.position(), (Vec3{2, 3, -1}));
}

// The simulated pose goes back through the parent's pose and scale, and the next step does not pull
// the body back to where the rounding of that trip put it.
TEST(Rigidbody, PoseWritesBackThroughTheParent) {
  PhysicsScene ps;
  SceneObject& road = ps.object("Road", {10, 0});
  road.transform.localRotation = Quat::fromEulerZ(90);
  road.transform.localScale = {2, 2, 1};
  SceneObject& car = ps.object("Car", {0, 0}, &road);
  car.transform.localPosition.z = 0.5f;
  auto* rb = car.add<Rigidbody>();
  car.add<CircleShape>(0.1f);
  ps.scene.flush();
  rb->setVelocity({1, 0});
  ps.step(50);
  const Vec3 p = car.transform.position();
  EXPECT_NEAR(p.x, 11, 1e-4f);
  EXPECT_NEAR(p.y, 0, 1e-4f);
  EXPECT_NEAR(p.z, 0.5f, 1e-6f);
  EXPECT_NEAR(car.transform.localPosition.y, -0.5f, 1e-4f);  // 1 unit along world x is half a unit along local -y
  EXPECT_EQ(road.transform.position(), (Vec3{10, 0, 0}));
}

TEST(Rigidbody, RigidbodyAddedToAStaticBodyTakesItOver) {
  PhysicsScene ps;
  SceneObject& o = ps.object("Crate");
  o.add<BoxShape>();
  ps.scene.flush();
  auto* rb = o.add<Rigidbody>(BodyType::Kinematic);
  rb->setVelocity({0, -5});
  ps.scene.flush();
  ps.step();
  EXPECT_NEAR(o.transform.position().y, -0.1f, 1e-5f);
  EXPECT_EQ(ps.world.stats().bodies, 1);
}

TEST(Rigidbody, SecondRigidbodyIsRefused) {
  PhysicsScene ps;
  SceneObject& o = ps.object("Car");
  o.add<Rigidbody>(BodyType::Kinematic)->setVelocity({1, 0});
  o.add<Rigidbody>(BodyType::Static);
  ps.step();
  EXPECT_TRUE(ps.log.contains("more than one Rigidbody"));
  EXPECT_NEAR(o.transform.position().x, 0.02f, 1e-6f);
}

// A simulated child under a simulated parent moves with both, whichever was made first.
class SimulatedFamily : public ::testing::TestWithParam<bool> {};

TEST_P(SimulatedFamily, ChildAddsItsMotionToItsParents) {
  PhysicsScene ps;
  SceneObject& truck = ps.object("Truck");
  SceneObject& drone = ps.object("Drone", {0, 1}, &truck);
  auto addTruck = [&] { truck.add<Rigidbody>(BodyType::Kinematic)->setVelocity({5, 0}); };
  auto addDrone = [&] {
    drone.add<Rigidbody>()->setVelocity({0, 1});
    drone.add<CircleShape>(0.1f);
  };
  if (GetParam()) {
    addTruck();
    ps.scene.flush();
    addDrone();
  } else {
    addDrone();
    ps.scene.flush();
    addTruck();
  }
  ps.scene.flush();
  ps.step(10);
  EXPECT_NEAR(truck.transform.position().x, 1, 1e-4f);
  EXPECT_NEAR(drone.transform.position().x, 1, 1e-4f);
  EXPECT_NEAR(drone.transform.position().y, 1.2f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Order, SimulatedFamily, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "ParentMadeFirst" : "ChildMadeFirst");
});

}  // namespace
}  // namespace platform::test

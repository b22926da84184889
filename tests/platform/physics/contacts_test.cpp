// Contact notifications: every pair kind, whatever moves it, reports the same enter / stay / exit.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "physics_test_support.h"

namespace platform::test {
namespace {

enum class Kind { Dynamic, Kinematic, Static };  // Static: shapes and no Rigidbody
// ParentBody: the parent moves by velocity. MovePosition: a kinematic mover's MovePosition each step.
enum class Drive { Transform, Velocity, Parent, ParentBody, MovePosition };
enum class Trigger { OnMover, OnTarget, None };

const char* name(Kind k) { return k == Kind::Dynamic ? "Dynamic" : k == Kind::Kinematic ? "Kinematic" : "Static"; }
const char* name(Drive d) {
  switch (d) {
    case Drive::Transform:
      return "Transform";
    case Drive::Velocity:
      return "Velocity";
    case Drive::Parent:
      return "Parent";
    case Drive::ParentBody:
      return "ParentBody";
    case Drive::MovePosition:
      return "MovePosition";
  }
  return "";
}
const char* name(Trigger t) {
  return t == Trigger::OnMover ? "MoverTrigger" : t == Trigger::OnTarget ? "TargetTrigger" : "Solid";
}

void PrintTo(Kind k, std::ostream* os) { *os << name(k); }
void PrintTo(Drive d, std::ostream* os) { *os << name(d); }
void PrintTo(Trigger t, std::ostream* os) { *os << name(t); }

void addBody(SceneObject& o, Kind k) {
  if (k == Kind::Static) return;
  auto* rb = o.add<Rigidbody>(k == Kind::Dynamic ? BodyType::Dynamic : BodyType::Kinematic);
  rb->setFreezeRotation(true);
}

// A trigger box at the origin that writes down what it hears.
ContactLog& triggerBox(PhysicsScene& ps, const char* name, Vec2 size) {
  SceneObject& o = ps.object(name);
  o.add<BoxShape>(size)->isTrigger = true;
  return *o.add<ContactLog>();
}

// A small solid ball with no body.
SceneObject& ball(PhysicsScene& ps, const char* name, Vec2 at) {
  SceneObject& o = ps.object(name, at);
  o.add<CircleShape>(0.2f);
  return o;
}

using PairCase = std::tuple<Kind, Kind, Trigger, Drive>;

class ContactPairs : public ::testing::TestWithParam<PairCase> {};

// The mover (a circle of radius 0.25) crosses the target (a unit box at the origin) half a unit per
// step from x = -3: it overlaps on steps 5, 6 and 7 (x = -0.5, 0, 0.5) and is clear from step 8.
// The target is pinned by its transform every step so that pushing cannot change the geometry.
TEST_P(ContactPairs, EnterStayExitOnBothSides) {
  const auto [moverKind, targetKind, trigger, drive] = GetParam();
  PhysicsScene ps;
  SceneObject& target = ps.object("Target");
  addBody(target, targetKind);
  target.add<BoxShape>(Vec2{1, 1})->isTrigger = trigger == Trigger::OnTarget;
  auto* targetLog = target.add<ContactLog>();

  SceneObject& carrier = ps.object("Carrier", {-3, 0});
  const bool child = drive == Drive::Parent || drive == Drive::ParentBody;
  SceneObject& mover = child ? ps.object("Mover", {}, &carrier) : ps.object("Mover", {-3, 0});
  if (drive == Drive::ParentBody) carrier.add<Rigidbody>(BodyType::Kinematic)->setVelocity({25, 0});
  addBody(mover, moverKind);
  mover.add<CircleShape>(0.25f)->isTrigger = trigger == Trigger::OnMover;
  auto* moverLog = mover.add<ContactLog>();
  ps.scene.flush();
  if (drive == Drive::Velocity) mover.get<Rigidbody>()->setVelocity({25, 0});

  for (int n = 1; n <= 12; ++n) {
    target.transform.localPosition = {0, 0, 0};
    target.transform.localRotation = {};
    const float x = -3 + 0.5f * static_cast<float>(n);
    if (drive == Drive::Transform) mover.transform.localPosition = {x, 0, 0};
    if (drive == Drive::MovePosition) mover.get<Rigidbody>()->MovePosition({x, 0});
    if (drive == Drive::Parent) carrier.transform.localPosition = {x, 0, 0};
    if (child) mover.transform.localPosition = {0, 0, 0};
    ps.step();
  }

  if (trigger == Trigger::None) {
    EXPECT_EQ(targetLog->heard, "hit:Mover@5 unhit:Mover@8");
    EXPECT_EQ(moverLog->heard, "hit:Target@5 unhit:Target@8");
  } else {
    EXPECT_EQ(targetLog->heard, "enter:Mover@5 stay:Mover@6 stay:Mover@7 exit:Mover@8");
    EXPECT_EQ(moverLog->heard, "enter:Target@5 stay:Target@6 stay:Target@7 exit:Target@8");
  }
  EXPECT_EQ(ps.world.stats().contacts, 0);
}

std::vector<PairCase> pairCases() {
  std::vector<PairCase> out;
  for (Kind mover : {Kind::Dynamic, Kind::Kinematic, Kind::Static})
    for (Kind target : {Kind::Dynamic, Kind::Kinematic, Kind::Static})
      for (Trigger t : {Trigger::OnMover, Trigger::OnTarget, Trigger::None})
        for (Drive d : {Drive::Transform, Drive::Velocity, Drive::Parent, Drive::ParentBody, Drive::MovePosition}) {
          if (d == Drive::Velocity && mover == Kind::Static) continue;  // nothing to give a velocity to
          // Elsewhere MovePosition is a transform write, which Transform already covers.
          if (d == Drive::MovePosition && mover != Kind::Kinematic) continue;
          // Pushing changes the path of what physics moves (pinning by transform undoes it for the
          // others); PushingSolids covers solid pairs that push.
          const bool pushes = t == Trigger::None && (mover == Kind::Dynamic || target == Kind::Dynamic);
          if ((d == Drive::Velocity || d == Drive::ParentBody || d == Drive::MovePosition) && pushes) continue;
          out.emplace_back(mover, target, t, d);
        }
  return out;
}

std::string pairCaseName(const ::testing::TestParamInfo<PairCase>& info) {
  const auto& [m, t, tr, d] = info.param;
  return std::string(name(m)) + "Into" + name(t) + "_" + name(tr) + "_By" + name(d);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ContactPairs, ::testing::ValuesIn(pairCases()), pairCaseName);

// A kinematic truck shoves a dynamic car: Box2D pushes, and the pair reports like any other.
TEST(PushingSolids, KinematicPushesDynamicAndBothHearIt) {
  PhysicsScene ps;
  SceneObject& truck = ps.object("Truck", {-2, 0});
  auto* truckBody = truck.add<Rigidbody>(BodyType::Kinematic);
  truck.add<BoxShape>(Vec2{1, 1});
  auto* truckLog = truck.add<ContactLog>();
  SceneObject& car = ps.object("Car", {0, 0});
  car.add<Rigidbody>()->setFreezeRotation(true);
  car.add<BoxShape>(Vec2{1, 1});
  auto* carLog = car.add<ContactLog>();
  ps.scene.flush();

  truckBody->setVelocity({5, 0});
  ps.step(40);  // reaches the car at step 10 and shoves it along
  EXPECT_GT(car.transform.position().x, 1.0f);
  EXPECT_EQ(carLog->heard, "hit:Truck@10");
  truckBody->setVelocity({0, 0});
  ps.step(20);  // the car slides on and comes clear
  EXPECT_EQ(carLog->heard, "hit:Truck@10 unhit:Truck@41");
  EXPECT_EQ(truckLog->heard, "hit:Car@10 unhit:Car@41");
}

// A body that loses one of its two shapes keeps the other one's box up to date as it moves: the
// shape left hears, and is heard, as if it had been the only one.
TEST(ShapesComingAndGoing, TheShapeLeftOfTwoIsHeardAsIfAlone) {
  auto run = [](bool both, int keep) {
    PhysicsScene ps;
    ContactLog& gate = triggerBox(ps, "Gate", {0.4f, 0.4f});
    SceneObject& cart = ps.object("Cart", {-3, 0});
    cart.add<Rigidbody>(BodyType::Kinematic)->setVelocity({5, 0});
    CircleShape* shapes[2] = {};
    for (int i = 0; i < 2; ++i) {
      if (!both && i != keep) continue;
      shapes[i] = cart.add<CircleShape>(0.2f);
      shapes[i]->offset = {i ? 0.6f : -0.6f, 0};
    }
    ps.step(2);
    if (both) shapes[1 - keep]->setEnabled(false);
    ps.step(60);
    return gate.heard;
  };
  for (int keep : {0, 1}) {
    const std::string alone = run(false, keep);
    EXPECT_NE(alone.find("exit:Cart"), std::string::npos) << alone;
    EXPECT_EQ(run(true, keep), alone) << "keeping shape " << keep;
  }
}

// Leaving the world ends contacts at once: the side still active hears exit on the next drain, the
// side that left by deactivation hears nothing, and coming back starts a fresh contact.
struct LeaveCase {
  const char* name;
  std::function<void(SceneObject& zone, SceneObject& gun, SceneObject& bullet, bool back)> act;
  const char* zoneHears;
  const char* bulletHears;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheWorld : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheWorld, EndsContactsOnce) {
  const LeaveCase& c = GetParam();
  PhysicsScene ps;
  ContactLog* zoneLog = &triggerBox(ps, "Zone", {1, 1});
  SceneObject& zone = zoneLog->object();
  SceneObject& gun = ps.object("Gun");
  SceneObject& bullet = ps.object("Bullet", {}, &gun);
  bullet.add<Rigidbody>(BodyType::Kinematic);
  bullet.add<CircleShape>(0.25f);
  auto* bulletLog = bullet.add<ContactLog>();
  ps.step();
  const PhysicsStats before = ps.world.stats();
  c.act(zone, gun, bullet, false);
  const PhysicsStats after = ps.world.stats();
  EXPECT_EQ(after.contacts, before.contacts - 1) << "the pair ends at once";
  EXPECT_LE(after.bodies, before.bodies);
  ps.step();
  c.act(zone, gun, bullet, true);
  ps.step();
  EXPECT_EQ(zoneLog->heard, c.zoneHears);
  EXPECT_EQ(bulletLog->heard, c.bulletHears);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheWorld,
    ::testing::Values(
        LeaveCase{"BulletDeactivated", [](SceneObject&, SceneObject&, SceneObject& b, bool back) { b.SetActive(back); },
                  "enter:Bullet@1 exit:Bullet@2 enter:Bullet@3", "enter:Zone@1 enter:Zone@3"},
        LeaveCase{"ParentDeactivated", [](SceneObject&, SceneObject& g, SceneObject&, bool back) { g.SetActive(back); },
                  "enter:Bullet@1 exit:Bullet@2 enter:Bullet@3", "enter:Zone@1 enter:Zone@3"},
        LeaveCase{"ZoneDeactivated", [](SceneObject& z, SceneObject&, SceneObject&, bool back) { z.SetActive(back); },
                  "enter:Bullet@1 enter:Bullet@3", "enter:Zone@1 exit:Zone@2 enter:Zone@3"},
        // The object stays active, so it hears its own shape's contacts end.
        LeaveCase{"ShapeDisabled",
                  [](SceneObject&, SceneObject&, SceneObject& b, bool back) { b.get<CircleShape>()->setEnabled(back); },
                  "enter:Bullet@1 exit:Bullet@2 enter:Bullet@3", "enter:Zone@1 exit:Zone@2 enter:Zone@3"},
        LeaveCase{"ShapeRebuilt",
                  [](SceneObject&, SceneObject&, SceneObject& b, bool back) {
                    if (!back) b.get<CircleShape>()->rebuild();
                  },
                  "enter:Bullet@1 exit:Bullet@2 enter:Bullet@2 stay:Bullet@3",
                  "enter:Zone@1 exit:Zone@2 enter:Zone@2 stay:Zone@3"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// A handler deactivates another object while notes about it wait in the queue: what was pending for
// it is dropped, and exits go only to those that heard the enter.
struct DrainCase {
  const char* name;
  const char* when;  // the event of A's about B that deactivates C
  const char* aHears;
  const char* cHears;
};
void PrintTo(const DrainCase& c, std::ostream* os) { *os << c.name; }

class DeactivatingDuringDelivery : public ::testing::TestWithParam<DrainCase> {};

TEST_P(DeactivatingDuringDelivery, DropsWhatWasPending) {
  const DrainCase& c = GetParam();
  PhysicsScene ps;
  ContactLog* aLog = &triggerBox(ps, "A", {2, 1});
  SceneObject& b = ball(ps, "B", {-0.5f, 0});
  auto* bLog = b.add<ContactLog>();
  SceneObject& cObj = ball(ps, "C", {0.5f, 0});
  auto* cLog = cObj.add<ContactLog>();
  aLog->react = [&](const char* event, SceneObject& other) {
    if (&other == &b && std::string(event) == c.when) cObj.SetActive(false);
  };
  ps.step(2);
  EXPECT_EQ(aLog->heard, c.aHears);
  EXPECT_EQ(cLog->heard, c.cHears);
  EXPECT_EQ(bLog->heard, "enter:A@1 stay:A@2");
}

INSTANTIATE_TEST_SUITE_P(When, DeactivatingDuringDelivery,
                         ::testing::Values(DrainCase{"BeforeItsEnter", "enter", "enter:B@1 stay:B@2", ""},
                                           DrainCase{"BeforeItsStay", "stay", "enter:B@1 enter:C@1 stay:B@2 exit:C@2",
                                                     "enter:A@1"}),
                         [](const ::testing::TestParamInfo<DrainCase>& info) { return std::string(info.param.name); });

// The car's handler takes the bullet out of play as it hits, whichever of the two hears first.
class BulletHit : public ::testing::TestWithParam<bool> {};

TEST_P(BulletHit, EveryEnterTheCarHearsIsMatchedByAnExit) {
  const bool bulletFirst = GetParam();
  PhysicsScene ps;
  auto makeBullet = [&]() -> SceneObject& {
    SceneObject& o = ps.object("Bullet", {0, -3});
    o.add<Rigidbody>(BodyType::Kinematic)->setVelocity({0, 25});
    o.add<CircleShape>(0.2f)->isTrigger = true;
    o.add<ContactLog>();
    ps.scene.flush();
    return o;
  };
  SceneObject* bullet = bulletFirst ? &makeBullet() : nullptr;
  SceneObject& car = ps.object("Car");
  car.add<BoxShape>();
  auto* carLog = car.add<ContactLog>();
  ps.scene.flush();
  if (!bullet) bullet = &makeBullet();
  carLog->react = [&](const char* event, SceneObject& other) {
    if (std::string(event) == "enter") other.SetActive(false);
  };
  ps.step(10);
  EXPECT_EQ(carLog->heard, "enter:Bullet@5 exit:Bullet@5");
  EXPECT_EQ(bullet->get<ContactLog>()->heard, bulletFirst ? "enter:Car@5" : "");
  EXPECT_EQ(ps.world.stats().bodies, 1);
}

INSTANTIATE_TEST_SUITE_P(Order, BulletHit, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "BulletHearsFirst" : "CarHearsFirst");
});

// Handlers that build: a component added to the receiver, a new object, a pooled one activated. Each
// is created before anything reaches it (ContactLog fails the test otherwise) and joins contacts.
TEST(SpawningDuringDelivery, NewcomersAreBuiltFirstAndJoinTheNextStep) {
  PhysicsScene ps;
  ContactLog* aLog = &triggerBox(ps, "A", {2, 2});
  SceneObject& a = aLog->object();
  SceneObject& b = ball(ps, "B", {-0.5f, 0});
  ball(ps, "C", {0.5f, 0});
  SceneObject& pooled = ball(ps, "Pooled", {0, -0.6f});
  auto* pooledLog = pooled.add<ContactLog>();
  pooled.SetActive(false);
  ps.scene.flush();
  ASSERT_EQ(ps.world.stats().bodies, 3);

  ContactLog* late = nullptr;
  ContactLog* spawnedLog = nullptr;
  aLog->react = [&](const char* event, SceneObject& other) {
    if (&other != &b || std::string(event) != "enter") return;
    late = a.add<ContactLog>();
    spawnedLog = ball(ps, "Spawned", {0, 0.6f}).add<ContactLog>();
    pooled.SetActive(true);
  };
  ps.step(2);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->heard, "enter:C@1 stay:B@2 stay:C@2 enter:Pooled@2 enter:Spawned@2");
  EXPECT_EQ(spawnedLog->heard, "enter:A@2");
  EXPECT_EQ(pooledLog->heard, "enter:A@2");
  EXPECT_EQ(ps.world.stats().bodies, 5);
}

// Stays go to the objects with a component that hears them: a component added to an object found
// deaf hears them from its first step, one that says it does not hear them still hears enter and
// exit, and a deaf side takes nothing from the side that listens.
TEST(Stays, ReachEveryoneThatHearsThem) {
  PhysicsScene ps;
  ContactLog* zoneLog = &triggerBox(ps, "Zone", {4, 4});
  SceneObject& coin = ball(ps, "Coin", {-1, 0});
  SceneObject& muted = ball(ps, "Muted", {1, 0});
  auto* mutedLog = muted.add<ContactLog>();
  mutedLog->hearsTriggerStay = false;
  ps.step(3);
  auto* late = coin.add<ContactLog>();
  ps.step(2);
  muted.transform.localPosition = {10, 0, 0};
  ps.step();
  EXPECT_EQ(late->heard, "stay:Zone@4 stay:Zone@5 stay:Zone@6");
  EXPECT_EQ(mutedLog->heard, "enter:Zone@1 exit:Zone@6");
  EXPECT_EQ(zoneLog->heard,
            "enter:Coin@1 enter:Muted@1 stay:Coin@2 stay:Muted@2 stay:Coin@3 stay:Muted@3 stay:Coin@4 stay:Muted@4 "
            "stay:Coin@5 stay:Muted@5 stay:Coin@6 exit:Muted@6");
}

// A component that hears nothing, and one that hears only enters: notes to an object with neither
// a hook of its kind are passed by, so the hooks a class overrides must be read right.
class Quiet : public Component {
 public:
  void onFrame() override {}
};
class EntersOnly : public Quiet {
 public:
  void onTriggerEnter(SceneObject&) override {}
};
class EntersAndExits : public EntersOnly {
 public:
  void onCollisionExit(SceneObject&) override {}
};
static_assert(contactHooksOf<Quiet>() == 0);
static_assert(contactHooksOf<EntersOnly>() == contactHookBit(ContactHook::TriggerEnter));
static_assert(contactHooksOf<EntersAndExits>() ==
              (contactHookBit(ContactHook::TriggerEnter) | contactHookBit(ContactHook::CollisionExit)));
static_assert(contactHooksOf<ContactLog>() == kAllContactHooks);

// An object that heard nothing when its note was queued still hears it if a handler gives it a
// component that listens before the note comes up; and a pooled object that takes over the shape slot
// of one that heard nothing hears its own contacts.
TEST(DeafReceivers, HearOnceTheyGainAListenerOrTheirSlotChangesHands) {
  PhysicsScene ps;
  SceneObject& zone = ps.object("Zone");
  zone.add<BoxShape>(Vec2{4, 4})->isTrigger = true;
  auto* zoneLog = zone.add<ContactLog>();
  SceneObject& coin = ps.object("Coin", {-1, 0});
  coin.add<CircleShape>(0.2f);
  coin.add<Quiet>();
  ContactLog* late = nullptr;
  zoneLog->react = [&](const char* event, SceneObject& other) {
    if (&other == &coin && std::string(event) == "enter") late = coin.add<ContactLog>();
  };
  SceneObject& pooled = ps.object("Pooled", {1, 0});
  pooled.add<CircleShape>(0.2f);
  auto* pooledLog = pooled.add<ContactLog>();
  pooled.SetActive(false);
  SceneObject& quiet = ps.object("Quiet", {1, 0});
  quiet.add<CircleShape>(0.2f);
  ps.step(2);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->heard, "enter:Zone@1 stay:Zone@2");
  quiet.SetActive(false);  // its exit is queued (for nobody), and its slot is free for the next shape
  pooled.SetActive(true);
  ps.step();
  EXPECT_EQ(pooledLog->heard, "enter:Zone@3");
  EXPECT_EQ(zoneLog->heard,
            "enter:Coin@1 enter:Quiet@1 stay:Coin@2 stay:Quiet@2 exit:Quiet@3 stay:Coin@3 enter:Pooled@3");
}

// Keeps the set of objects it is in contact with, from what it hears.
class Touches : public Component {
 public:
  std::set<const SceneObject*> now;
  void onTriggerEnter(SceneObject& o) override { now.insert(&o); }
  void onTriggerExit(SceneObject& o) override { now.erase(&o); }
  void onCollisionEnter(SceneObject& o) override { now.insert(&o); }
  void onCollisionExit(SceneObject& o) override { now.erase(&o); }
};

// The world's own account of who touches whom agrees with Box2D's exact test of every pair, however
// the shapes lie: crowded, spread thousands of units along x, huge beside tiny, turned or not, and
// boxes side by side just inside and just outside the polygons' skin.
TEST(Overlaps, EveryPairTheExactTestFindsAndNoOther) {
  PhysicsScene ps;
  Random random{11};
  std::vector<SceneObject*> objects;
  auto place = [&](SceneObject& o, bool crowd, bool turn) {
    const Vec2 at = crowd ? Vec2{random.Range(0.0f, 12.0f), random.Range(0.0f, 12.0f)}
                          : Vec2{random.Range(-4000.0f, 4000.0f), random.Range(0.0f, 12.0f)};
    o.transform.localPosition = {at.x, at.y, 0};
    o.transform.localRotation = Quat::fromEulerZ(turn ? random.Range(0.0f, 360.0f) : 0.0f);
  };
  for (int i = 0; i < 400; ++i) {
    SceneObject& o = ps.object("S" + std::to_string(i));
    Shape* shape = nullptr;
    switch (i % 4) {
      case 0:
        shape = o.add<CircleShape>(random.Range(0.05f, 1.5f));
        shape->offset = {random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
        break;
      case 1:
      case 2:
        shape = o.add<BoxShape>(i % 40 == 1 ? Vec2{30, 30} : Vec2{random.Range(0.1f, 3.0f), random.Range(0.1f, 3.0f)});
        shape->offset = {random.Range(-0.5f, 0.5f), 0};
        break;
      default:
        shape = o.add<PolygonShape>(
            std::vector<Vec2>{{-0.6f, -0.5f}, {0.7f, -0.4f}, {0.5f, 0.6f}, {-0.4f, 0.7f}, {-0.8f, 0}});
    }
    shape->isTrigger = i % 3 == 0;
    o.add<Touches>();
    objects.push_back(&o);
  }
  // Unit boxes in a row, unturned: touching, then inside the two skins (0.02), then just outside.
  for (float x : {50.0f, 51.0f, 52.015f, 53.04f}) {
    SceneObject& o = ps.object("Row" + std::to_string(objects.size() - 400), {x, -100});
    o.add<BoxShape>(Vec2{1, 1});
    o.add<Touches>();
    objects.push_back(&o);
  }

  auto geometryOf = [](const SceneObject& o, b2CircleShape& round, b2PolygonShape& poly) -> const b2Shape* {
    ShapeGeometry g;
    for (const auto& c : o.components())
      if (const auto* sh = dynamic_cast<const Shape*>(c.get())) sh->geometry(g, {1, 1});
    if (g.circle) {
      round.m_p.Set(g.center.x, g.center.y);
      round.m_radius = g.radius;
      return &round;
    }
    b2Vec2 pts[ShapeGeometry::kMaxPoints];
    for (int k = 0; k < g.count; ++k) pts[k].Set(g.points[k].x, g.points[k].y);
    poly.Set(pts, g.count);
    return &poly;
  };
  auto poseOf = [](const SceneObject& o) {
    b2Transform x;
    x.Set({o.transform.position().x, o.transform.position().y}, o.transform.rotation().eulerZ() * kDeg2Rad);
    return x;
  };

  for (int round = 0; round < 3; ++round) {
    // Each round everything moves: most pairs end, others begin.
    for (std::size_t i = 0; i < 400; ++i) place(*objects[i], i % 2 == 0, i % 5 == 2);
    ps.step();
    std::size_t expected = 0, wrong = 0;
    for (std::size_t i = 0; i < objects.size(); ++i)
      for (std::size_t j = i + 1; j < objects.size(); ++j) {
        b2CircleShape ri, rj;
        b2PolygonShape pi, pj;
        const b2Shape* a = geometryOf(*objects[i], ri, pi);
        const b2Shape* b = geometryOf(*objects[j], rj, pj);
        const bool touch = b2TestOverlap(a, 0, b, 0, poseOf(*objects[i]), poseOf(*objects[j]));
        expected += touch ? 1 : 0;
        const bool heardI = objects[i]->get<Touches>()->now.count(objects[j]) != 0;
        const bool heardJ = objects[j]->get<Touches>()->now.count(objects[i]) != 0;
        if (heardI != touch || heardJ != touch) {
          ADD_FAILURE() << objects[i]->name << " and " << objects[j]->name << ": exact test " << touch << ", heard "
                        << heardI << "/" << heardJ << " (round " << round << ")";
          if (++wrong > 10) return;
        }
      }
    EXPECT_EQ(static_cast<std::size_t>(ps.world.stats().contacts), expected);
    EXPECT_GT(expected, 200u) << "a crowd worth the name";
  }
  const auto& row = objects[400]->get<Touches>()->now;
  EXPECT_EQ(row.size(), 1u) << "the first box of the row touches the second only";
  EXPECT_TRUE(objects[402]->get<Touches>()->now.count(objects[401]) == 1) << "inside the skins";
  EXPECT_TRUE(objects[403]->get<Touches>()->now.empty()) << "outside the skins";
}

class SelfDestroy : public Component {
 public:
  void onTriggerEnter(SceneObject&) override { scene().destroy(object()); }
};

// Destroying objects from a handler (outside a frame, so at once): nothing more is said about them
// and nothing touches them again.
TEST(DestroyingDuringDelivery, TheDestroyedAreNeverMentionedAgain) {
  PhysicsScene ps;
  ContactLog* aLog = &triggerBox(ps, "A", {2, 2});
  SceneObject& victim = ball(ps, "Victim", {-0.5f, 0});
  SceneObject& suicidal = ball(ps, "Suicidal", {0.5f, 0});
  suicidal.add<SelfDestroy>();
  suicidal.add<ContactLog>();  // after the destroyer: must not be reached
  aLog->react = [&](const char* event, SceneObject& other) {
    if (&other == &victim && std::string(event) == "enter") ps.scene.destroy(victim);
  };
  ps.step(3);
  // A heard Suicidal enter before Suicidal's own handler ran; after that, no exit names it.
  EXPECT_EQ(aLog->heard, "enter:Victim@1 enter:Suicidal@1");
  EXPECT_EQ(ps.scene.find("Suicidal"), nullptr);
  EXPECT_EQ(ps.world.stats().bodies, 1);
  EXPECT_EQ(ps.world.stats().contacts, 0);
}

}  // namespace
}  // namespace platform::test

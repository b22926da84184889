/*
 * Builds the world that the traffic tests run in and gives them the means to drive it. build()
 * must come first: it fills the pointers the other methods use, registers the pools with factories
 * made by vehicle() and loose(), places three lanes and the player, and runs one frame. After that
 * a test takes cars from the pools with spawnVehicle(), puts tagged triggers in their way with
 * projectile(), moves time with step() and looks at the result with active().
 */
#include "traffic_support.h"

#include "game/player/car_shot.h"
#include "game/player/touch_move.h"
#include "game/traffic/traffic_car_particle.h"
#include "game/traffic/traffic_car_script.h"
#include "game/traffic/traffic_car_select_sprite.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace game::testing {

using platform::SceneObject;

namespace {

// The returned factory runs later, for the pools, so it holds its own copy of tag. f is held by
// reference for its sprites and has to stay alive as long as the factory is used.
platform::Template vehicle(std::string tag, const TrafficWorld& f, bool explode = false) {
  return [tag, &f, explode](platform::Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(tag, parent);
    o.tag = tag;
    // The bar is an object of its own, so shrinking it with the health left does not shrink the
    // car.
    SceneObject& bar = s.create("HealthBar", &o);
    bar.add<platform::SpriteRenderer>();
    o.add<platform::SpriteRenderer>()->sprite = &f.carA;
    auto* body = o.add<platform::Rigidbody>();
    body->setBodyType(platform::BodyType::Kinematic);
    auto* shape = o.add<platform::BoxShape>();
    shape->size = {0.9f, 1.7f};
    // A trigger reports the overlap and pushes nothing, so a hit does not throw the car off its
    // course.
    shape->isTrigger = true;
    auto* h = o.add<TrafficCarHealth>();
    h->healthUI = &bar;
    h->startColor = platform::Color{0, 1, 0, 1};
    h->halfHealth = platform::Color{1, 0, 0, 1};
    h->explode = explode;
    o.add<TrafficCarScript>();
    auto* look = o.add<TrafficCarSelectSprite>();
    look->cars = {&f.carA, &f.carB};
    look->taxiSprite = &f.taxi;
    return o;
  };
}

// type decides how a piece moves: Dynamic for debris and drops, which physics pushes about,
// Kinematic for police bullets, which forces leave alone.
platform::Template loose(std::string tag, platform::BodyType type, bool solid = false) {
  return [tag, type, solid](platform::Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(tag, parent);
    o.tag = tag;
    o.add<platform::Rigidbody>()->setBodyType(type);
    auto* shape = o.add<platform::BoxShape>();
    shape->size = {0.3f, 0.3f};
    shape->isTrigger = !solid;  // a solid piece has the inertia to spin
    return o;
  };
}

}  // namespace

void TrafficWorld::build(TrafficOptions options) {
  platform::Scene& s = engine.scene();
  addControllers(s);
  flatGunDamage();
  road = s.create("Road").add<SpawnRoad>();
  // Speeds expected in the tests build on this 8: a wreck moves with the road, a driving car at
  // half of it.
  road->speed = 8;
  pooler = s.create("Pooler").add<ObjectPooler>();
  const int n = options.poolSize;
  pooler->pools = {
      {"BasicTrafficCar", vehicle("BasicTrafficCar", *this), n},
      {"explode", vehicle("explode", *this, true), n},
      {"Ambulance", vehicle("Ambulance", *this), n},
      {"Truck", vehicle("Truck", *this), n},
      {"Police", vehicle("Police", *this), n},
  };
  {
    // The factory stays in the pool list after options is gone, so it captures these names by
    // value.
    std::vector<std::string> debris = options.debris;
    pooler->pools.push_back({"TrafficParticle",
                             [debris](platform::Scene& sc, SceneObject* parent) -> SceneObject& {
                               SceneObject& o = sc.create("TrafficParticle", parent);
                               o.add<TrafficCarParticle>()->particle = debris;
                               return o;
                             },
                             n * 3});
  }
  for (const std::string& tag : options.debris)
    pooler->pools.push_back({tag, loose(tag, platform::BodyType::Dynamic, true), n * 3});
  pooler->pools.push_back({"PoliceBullet", loose("PoliceBullet", platform::BodyType::Kinematic), n * 3});
  // Police bullets that fly, as in the game.
  pooler->pools.push_back({"FlyingPoliceBullet",
                           [](platform::Scene& sc, SceneObject* parent) -> SceneObject& {
                             // Makes the plain bullet first and then lets it fly. The tag stays
                             // PoliceBullet although the pool has another name, so a check by tag
                             // sees no difference.
                             SceneObject& o = loose("PoliceBullet", platform::BodyType::Kinematic)(sc, parent);
                             o.add<CarShot>()->speed = 8;
                             return o;
                           },
                           n});
  // Three times the vehicles of one kind, since several kinds can be destroyed together: a pool
  // size of 4 gives 12 coins, and the chain explosion test drops 5.
  for (const char* tag : {"Coin", "Magnet", "Nitro", "Laser", "RocketPowerUp", "RapidShot", "Health", "Revive"})
    pooler->pools.push_back({tag, loose(tag, platform::BodyType::Dynamic), n * 3});

  traffic = &s.create("Traffic");
  spawner = traffic->add<SpawnCars>();
  // Keeps the spawner from sending cars of its own, which would upset the tests' counts and hits.
  spawner->spawn = false;
  spawner->spawnRate = options.spawnRate;
  spawner->maxSpawnRate = options.maxSpawnRate;
  spawner->car = "BasicTrafficCar";
  spawner->truck = "Truck";
  spawner->police = "Police";
  spawner->healthCar = "Ambulance";
  spawner->specialCars = {"explode"};
  for (float x : {1.0f, 3.0f, 5.0f}) {
    SceneObject& lane = s.create("Lane", traffic);
    lane.transform.localPosition = {x, 10, 0};
    spawner->placePosition.push_back(&lane);
  }

  player = &addPlayer(s, "Player", {3, -8, 0});
  s.flush();
  // Comes last, so the components get their first frame with pools, lanes and player in place.
  engine.runFrames(1);
  // The shop's first frame stops the world; these tests play a run.
  stop->Stop = false;
  stop->End = false;
}

TrafficCarHealth& TrafficWorld::spawnVehicle(const std::string& tag, platform::Vec3 at) {
  SceneObject* o = pooler->SpawnFromPool(tag, at, platform::Quat::identity());
  // EXPECT rather than ASSERT, which returns without a value and so does not compile in a function
  // that returns a reference.
  EXPECT_NE(o, nullptr) << tag;
  // Puts the car among the spawner's traffic, which Stop clears; tests that need a car to stay
  // where it is detach it again.
  o->transform.SetParent(&traffic->transform);
  auto* h = o->get<TrafficCarHealth>();
  // Uses the distance and shop levels as they are now, so a test sets them before it calls.
  h->SetNewCar();
  return *h;
}

std::vector<SceneObject*> TrafficWorld::active(const std::string& tag) const { return activeOf(*pooler, tag); }

SceneObject& TrafficWorld::projectile(const std::string& tag, platform::Vec3 at) {
  SceneObject& o = engine.scene().create(tag);
  o.tag = tag;
  o.transform.localPosition = at;
  o.add<platform::Rigidbody>()->setBodyType(platform::BodyType::Kinematic);
  auto* shape = o.add<platform::BoxShape>();
  shape->size = {0.2f, 0.2f};
  shape->isTrigger = true;
  // Brings the finished object into play, so the very next step can meet it.
  engine.scene().flush();
  return o;
}

// With one physics step to a frame n counts both, and 50 steps of 0.02 s make a second.
void TrafficWorld::step(int n) {
  // A frame of exactly one step.
  for (int i = 0; i < n; ++i) engine.frame(engine.time().fixedDeltaTime);
}

}  // namespace game::testing

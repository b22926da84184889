// A road as busy as the game gets, for the physics benchmarks: about 300 active bodies (traffic moved
// by its transform, a dynamic player with a pickup radius, police cars shoved by traffic, bullets fired
// from a pool and put back when they hit, road pieces scrolling with their holes and pickups, and a
// boss gliding by MovePosition with a polygon hull and two turrets, raining bullets that go back to
// their pool when they hit the player). One scene may hold several roads, each laid at its own origin,
// so the benchmarks can ask how the step grows with the world.
#pragma once

#include <cmath>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_shape.h"
#include "platform/physics/rigidbody.h"

namespace bench {

using namespace platform;

constexpr float kDt = 0.02f;
constexpr float kLanes[5] = {0.62f, 1.86f, 3.1f, 4.34f, 5.58f};

// The frame's "trivial logic": every component does a little bookkeeping.
class Busy : public Component {
 public:
  void onFrame() override { ++frames; }
  int frames = 0;
};

class Scroller : public Busy {
 public:
  float speed = 6, bottom = -50, span = 6 * 14.9f;
  void onPhysicsStep() override {
    Vec3& p = transform().localPosition;
    p.y -= speed * kDt;
    if (p.y < bottom) p.y += span;
  }
};

// Most bullets pierce (a power-up the game has); every fourth goes back to the pool when it hits,
// so the pool churns through deactivation inside contact handlers every step.
class Bullet : public Busy {
 public:
  bool piercing = true;
  float top = 12;
  void onPhysicsStep() override {
    if (transform().position().y > top) object().SetActive(false);
  }
  void onTriggerEnter(SceneObject& other) override {
    if (!piercing && other.CompareTag("Traffic")) object().SetActive(false);
  }
};

class Gun : public Busy {
 public:
  std::vector<SceneObject*> pool;
  std::size_t next = 0;
  void onPhysicsStep() override {
    const Vec3 at = transform().position();
    for (int shot = 0; shot < 4; ++shot) {
      for (std::size_t tries = 0; tries < pool.size(); ++tries) {
        SceneObject* b = pool[next];
        next = (next + 1) % pool.size();
        if (b->activeSelf()) continue;
        b->transform.localPosition = {at.x + 0.3f * static_cast<float>(shot) - 0.45f, at.y + 1, 0};
        b->SetActive(true);
        b->get<Rigidbody>()->setVelocity({0, 20});
        break;
      }
    }
  }
};

// Boss bullets fall until they leave the screen or hit the player.
class EnemyBullet : public Busy {
 public:
  float floor = -12;
  void onPhysicsStep() override {
    if (transform().position().y < floor) object().SetActive(false);
  }
  void onTriggerEnter(SceneObject& other) override {
    if (other.CompareTag("Player")) object().SetActive(false);
  }
};

// Glides across the top of the road and fires one bullet from a turret every other step.
class Boss : public Busy {
 public:
  std::vector<SceneObject*> pool;
  SceneObject* turrets[2] = {};
  std::size_t next = 0;
  Vec2 origin{};
  float t = 0;
  int steps = 0;
  void onPhysicsStep() override {
    t += kDt;
    object().get<Rigidbody>()->MovePosition({origin.x + 3.1f + 2.0f * std::sin(t * 0.7f), origin.y + 8});
    if (++steps % 2) return;
    const Vec3 at = turrets[(steps / 2) % 2]->transform.position();
    for (std::size_t tries = 0; tries < pool.size(); ++tries) {
      SceneObject* b = pool[next];
      next = (next + 1) % pool.size();
      if (b->activeSelf()) continue;
      b->transform.localPosition = {at.x, at.y - 0.5f, 0};
      b->SetActive(true);
      b->get<Rigidbody>()->setVelocity({0.8f * std::sin(t * 3), -9});
      break;
    }
  }
};

class Steering : public Busy {
 public:
  Vec2 origin{};
  float t = 0;
  void onPhysicsStep() override {
    t += kDt;
    transform().localPosition.x = origin.x + 3.1f + 2.2f * std::sin(t * 1.3f);
    transform().localPosition.y = origin.y - 4.5f;
  }
};

class Police : public Busy {
 public:
  Vec2 origin{};
  int lane = 0;
  void onPhysicsStep() override {
    const Vec3 p = transform().position();
    const float x = p.x - origin.x, y = p.y - origin.y;
    if (y > 13.5f || y < -12 || x < -1 || x > 7.2f)
      transform().localPosition = {origin.x + kLanes[lane], origin.y - 11, 0};
    object().get<Rigidbody>()->setVelocity({0, 3});
  }
};

struct BusyRoad {
  Log log;
  Random random{7};
  Time time;
  Scene scene{log, random, time};
  PhysicsWorld world{scene};

  // `roads` copies, the i-th laid at origin(i).
  template <class Origin>
  BusyRoad(int roads, Origin origin) {
    log.echoToStderr = false;
    scene.provide<PhysicsWorld>(&world);
    for (int i = 0; i < roads; ++i) addRoad(origin(i));
    scene.flush();
  }
  BusyRoad() : BusyRoad(1, [](int) { return Vec2{}; }) {}

  void addRoad(Vec2 o) {
    // Road pieces and what lies on them: static triggers carried by the scrolling pieces.
    for (int i = 0; i < 6; ++i) {
      SceneObject& piece = scene.create("Road");
      piece.transform.localPosition = {o.x + 3.1f, o.y - 20 + 14.9f * static_cast<float>(i), 0};
      auto* scroll = piece.add<Scroller>();
      scroll->bottom = o.y - 50;
      auto* box = piece.add<BoxShape>(Vec2{7.5f, 14.9f});
      box->isTrigger = true;
      for (int k = 0; k < 4; ++k) {
        SceneObject& hole = scene.create("Hole", &piece);
        hole.tag = "Hole";
        hole.transform.localPosition = {kLanes[(i + k) % 5] - 3.1f, -6 + 4.0f * static_cast<float>(k), 0};
        hole.add<CircleShape>(0.4f)->isTrigger = true;
      }
    }
    // Traffic: kinematic cars moved down by their transforms, lane by lane.
    for (int i = 0; i < 60; ++i) {
      SceneObject& car = scene.create("Car");
      car.tag = "Traffic";
      const int lane = i % 5;
      car.transform.localPosition = {o.x + kLanes[lane], o.y - 12 + 2.125f * static_cast<float>(i / 5), 0};
      car.add<Rigidbody>(BodyType::Kinematic);
      car.add<BoxShape>(Vec2{0.9f, 1.7f});
      auto* s = car.add<Scroller>();
      s->speed = 2.0f + 0.5f * static_cast<float>(lane);
      s->bottom = o.y - 12;
      s->span = 25.5f;
    }
    // Coins and power-ups lying on the road.
    for (int i = 0; i < 40; ++i) {
      SceneObject& coin = scene.create("Coin");
      coin.transform.localPosition = {o.x + kLanes[i % 5], o.y - 10 + 0.6f * static_cast<float>(i), 0};
      coin.add<CircleShape>(0.3f)->isTrigger = true;
      auto* s = coin.add<Scroller>();
      s->bottom = o.y - 10;
      s->span = 24;
    }
    // Police: dynamic, driving up between the traffic.
    for (int i = 0; i < 8; ++i) {
      SceneObject& cop = scene.create("Police");
      cop.transform.localPosition = {o.x + kLanes[i % 5] + 0.6f, o.y - 10 + 3.0f * static_cast<float>(i), 0};
      cop.add<Rigidbody>()->setFreezeRotation(true);
      cop.add<BoxShape>(Vec2{0.9f, 1.7f});
      auto* police = cop.add<Police>();
      police->lane = i % 5;
      police->origin = o;
    }
    // The player, steered by its transform, with a pickup radius and a gun.
    SceneObject& player = scene.create("Player");
    player.tag = "Player";
    player.add<Rigidbody>()->setFreezeRotation(true);
    player.add<BoxShape>(Vec2{0.9f, 1.7f});
    player.add<Steering>()->origin = o;
    SceneObject& magnet = scene.create("Magnet", &player);
    magnet.add<CircleShape>(1.5f)->isTrigger = true;
    auto* gun = player.add<Gun>();
    for (int i = 0; i < 190; ++i) {
      SceneObject& b = scene.create("Bullet");
      b.add<Rigidbody>(BodyType::Kinematic);
      b.add<CircleShape>(0.1f)->isTrigger = true;
      auto* bullet = b.add<Bullet>();
      bullet->piercing = i % 4 != 0;
      bullet->top = o.y + 12;
      b.SetActive(false);
      gun->pool.push_back(&b);
    }
    // The boss: a kinematic hull with turrets on children, and its bullets' pool.
    SceneObject& boss = scene.create("Boss");
    boss.tag = "Tank";
    boss.transform.localPosition = {o.x + 3.1f, o.y + 8, 0};
    boss.add<Rigidbody>(BodyType::Kinematic);
    boss.add<PolygonShape>(std::vector<Vec2>{{-1.2f, -1.4f}, {1.2f, -1.4f}, {1.4f, 0.8f}, {0, 1.6f}, {-1.4f, 0.8f}});
    auto* brain = boss.add<Boss>();
    brain->origin = o;
    for (int i = 0; i < 2; ++i) {
      SceneObject& turret = scene.create("Turret", &boss);
      turret.transform.localPosition = {i ? 0.9f : -0.9f, -1.2f, 0};
      turret.add<BoxShape>(Vec2{0.5f, 0.8f})->isTrigger = true;
      brain->turrets[i] = &turret;
    }
    for (int i = 0; i < 80; ++i) {
      SceneObject& b = scene.create("EnemyBullet");
      b.tag = "EnemyBullet";
      b.add<Rigidbody>(BodyType::Kinematic);
      b.add<CircleShape>(0.15f)->isTrigger = true;
      b.add<EnemyBullet>()->floor = o.y - 12;
      b.SetActive(false);
      brain->pool.push_back(&b);
    }
  }

  // One fixed step and one frame as the engine runs them (Engine::physicsStep, Engine::frame): its
  // walks visit the components that override the hook, so the bodies' Rigidbody and shapes, which
  // override neither, are not called.
  void stepAndFrame() {
    scene.flush();
    time.inPhysicsStep = true;
    scene.runFirstFrames();
    scene.tick(Tick::PhysicsStep);
    world.step(kDt);
    time.inPhysicsStep = false;
    scene.flush();
    scene.runFirstFrames();
    scene.tick(Tick::Frame);
  }
};

}  // namespace bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "tests/support/allocation_counter.h"

namespace bench {

// Runs the road for the benchmark's iterations, one step and frame each, after `warmUp` steps (enough
// for the pools to cycle and buffers to reach their size), and reports the step's time in microseconds (mean, p50,
// p99, max), the heap allocations per step, and the bodies (all, and those Box2D holds) and contacts
// in the world on average.
inline void measureSteps(benchmark::State& state, BusyRoad& road, int warmUp = 1000) {
  for (int i = 0; i < warmUp; ++i) road.stepAndFrame();
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  long allocations = 0;
  double bodies = 0, solverBodies = 0, contacts = 0;
  for (auto _ : state) {
    const long before = lanefire::testing::allocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    road.stepAndFrame();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += lanefire::testing::allocationCount() - before;
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    const PhysicsStats st = road.world.stats();
    bodies += st.bodies;
    solverBodies += st.solverBodies;
    contacts += st.contacts;
  }
  const double n = static_cast<double>(micros.size());
  double sum = 0;
  for (double m : micros) sum += m;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) {
    return micros[std::min(micros.size() - 1, static_cast<std::size_t>(std::max(1.0, std::ceil(q * n))) - 1)];
  };
  state.counters["mean_us"] = sum / n;
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
  state.counters["bodies"] = bodies / n;
  state.counters["box2d_bodies"] = solverBodies / n;
  state.counters["contacts"] = contacts / n;
}

}  // namespace bench

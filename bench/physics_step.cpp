// One physics step plus one frame of trivial logic in a road as busy as the game gets: about 300
// active bodies (traffic moved by its transform, a dynamic player with a pickup radius, police cars
// shoved by traffic, bullets fired from a pool and put back when they hit, road pieces scrolling with
// their holes and pickups, and a boss gliding by MovePosition with a polygon hull and two turrets,
// raining bullets that go back to their pool when they hit the player). Budget: p99 under 1 ms on one core, and no heap
// allocation per step once play has started (counted by tests/support/allocation_counter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_shape.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/allocation_counter.h"

namespace {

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
  void onPhysicsStep() override {
    if (transform().position().y > 12) object().SetActive(false);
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
  void onPhysicsStep() override {
    if (transform().position().y < -12) object().SetActive(false);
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
  float t = 0;
  int steps = 0;
  void onPhysicsStep() override {
    t += kDt;
    object().get<Rigidbody>()->MovePosition({3.1f + 2.0f * std::sin(t * 0.7f), 8});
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
  float t = 0;
  void onPhysicsStep() override {
    t += kDt;
    transform().localPosition.x = 3.1f + 2.2f * std::sin(t * 1.3f);
    transform().localPosition.y = -4.5f;
  }
};

class Police : public Busy {
 public:
  void onPhysicsStep() override {
    Vec3 p = transform().position();
    if (p.y > 13.5f || p.y < -12 || p.x < -1 || p.x > 7.2f) transform().localPosition = {kLanes[lane], -11, 0};
    get()->setVelocity({0, 3});
  }
  Rigidbody* get() const { return object().get<Rigidbody>(); }
  int lane = 0;
};

struct BusyRoad {
  Log log;
  Random random{7};
  Time time;
  Scene scene{log, random, time};
  PhysicsWorld world{scene};

  BusyRoad() {
    log.echoToStderr = false;
    scene.provide<PhysicsWorld>(&world);
    // Road pieces and what lies on them: static triggers carried by the scrolling pieces.
    for (int i = 0; i < 6; ++i) {
      SceneObject& piece = scene.create("Road");
      piece.transform.localPosition = {3.1f, -20 + 14.9f * static_cast<float>(i), 0};
      piece.add<Scroller>();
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
      car.transform.localPosition = {kLanes[lane], -12 + 2.125f * static_cast<float>(i / 5), 0};
      car.add<Rigidbody>(BodyType::Kinematic);
      car.add<BoxShape>(Vec2{0.9f, 1.7f});
      auto* s = car.add<Scroller>();
      s->speed = 2.0f + 0.5f * static_cast<float>(lane);
      s->bottom = -12;
      s->span = 25.5f;
    }
    // Coins and power-ups lying on the road.
    for (int i = 0; i < 40; ++i) {
      SceneObject& coin = scene.create("Coin");
      coin.transform.localPosition = {kLanes[i % 5], -10 + 0.6f * static_cast<float>(i), 0};
      coin.add<CircleShape>(0.3f)->isTrigger = true;
      auto* s = coin.add<Scroller>();
      s->bottom = -10;
      s->span = 24;
    }
    // Police: dynamic, driving up between the traffic.
    for (int i = 0; i < 8; ++i) {
      SceneObject& cop = scene.create("Police");
      cop.transform.localPosition = {kLanes[i % 5] + 0.6f, -10 + 3.0f * static_cast<float>(i), 0};
      cop.add<Rigidbody>()->setFreezeRotation(true);
      cop.add<BoxShape>(Vec2{0.9f, 1.7f});
      cop.add<Police>()->lane = i % 5;
    }
    // The player, steered by its transform, with a pickup radius and a gun.
    SceneObject& player = scene.create("Player");
    player.tag = "Player";
    player.add<Rigidbody>()->setFreezeRotation(true);
    player.add<BoxShape>(Vec2{0.9f, 1.7f});
    player.add<Steering>();
    SceneObject& magnet = scene.create("Magnet", &player);
    magnet.add<CircleShape>(1.5f)->isTrigger = true;
    auto* gun = player.add<Gun>();
    for (int i = 0; i < 190; ++i) {
      SceneObject& b = scene.create("Bullet");
      b.add<Rigidbody>(BodyType::Kinematic);
      b.add<CircleShape>(0.1f)->isTrigger = true;
      b.add<Bullet>()->piercing = i % 4 != 0;
      b.SetActive(false);
      gun->pool.push_back(&b);
    }
    // The boss: a kinematic hull with turrets on children, and its bullets' pool.
    SceneObject& boss = scene.create("Boss");
    boss.tag = "Tank";
    boss.transform.localPosition = {3.1f, 8, 0};
    boss.add<Rigidbody>(BodyType::Kinematic);
    boss.add<PolygonShape>(std::vector<Vec2>{{-1.2f, -1.4f}, {1.2f, -1.4f}, {1.4f, 0.8f}, {0, 1.6f}, {-1.4f, 0.8f}});
    auto* brain = boss.add<Boss>();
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
      b.add<EnemyBullet>();
      b.SetActive(false);
      brain->pool.push_back(&b);
    }
    scene.flush();
  }

  void stepAndFrame() {
    scene.flush();
    time.inPhysicsStep = true;
    scene.runFirstFrames();
    scene.forEachActive([](Component& c) { c.onPhysicsStep(); });
    world.step(kDt);
    time.inPhysicsStep = false;
    scene.flush();
    scene.forEachActive([](Component& c) { c.onFrame(); });
  }
};

void BM_PhysicsStepBusyRoad(benchmark::State& state) {
  BusyRoad road;
  for (int i = 0; i < 1000; ++i) road.stepAndFrame();  // pools cycle, buffers reach their size

  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  std::size_t allocations = 0;
  double bodies = 0, contacts = 0;
  for (auto _ : state) {
    const long before = lanefire::testing::allocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    road.stepAndFrame();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += static_cast<std::size_t>(lanefire::testing::allocationCount() - before);
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    const PhysicsStats st = road.world.stats();
    bodies += st.bodies;
    contacts += st.contacts;
  }
  const double n = static_cast<double>(micros.size());
  double sum = 0;
  for (double m : micros) sum += m;
  std::sort(micros.begin(), micros.end());
  const std::size_t p99 = std::min(micros.size() - 1, static_cast<std::size_t>(std::ceil(0.99 * n)) - 1);
  state.counters["mean_us"] = sum / n;
  state.counters["p99_us"] = micros[p99];
  state.counters["max_us"] = micros.back();
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
  state.counters["bodies"] = bodies / n;
  state.counters["contacts"] = contacts / n;
  state.counters["p99_within_1ms"] = micros[p99] < 1000 ? 1 : 0;
}

BENCHMARK(BM_PhysicsStepBusyRoad)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// A small road of traffic for the traffic tests: the controllers the traffic reads, a pool of each
// vehicle kind, debris and drops, and the spawner with three lanes as the parent of live traffic.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/road/object_pooler.h"
#include "game/road/spawn_road.h"
#include "game/traffic/spawn_cars.h"
#include "game/traffic/traffic_car_health.h"
#include "platform/app/engine.h"
#include "platform/render/sprite.h"
#include "tests/game/support/world_support.h"

namespace game::testing {

struct TrafficOptions {
  int poolSize = 4;  // of every vehicle kind
  std::vector<std::string> debris = {"DebrisA", "DebrisB"};
  // The spawner's draw range, set before its first frame draws from it.
  float spawnRate = 1;
  float maxSpawnRate = 150;
};

struct TrafficWorld : WorldControllers {
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  SpawnRoad* road = nullptr;
  ObjectPooler* pooler = nullptr;
  SpawnCars* spawner = nullptr;
  platform::SceneObject* traffic = nullptr;
  platform::SceneObject* player = nullptr;
  // The pictures an ordinary car may wear, and the taxi.
  platform::Sprite carA{"carA"}, carB{"carB"}, taxi{"taxi"};

  // Lanes at x = 1, 3, 5, y = 10. The spawner sends nothing until `spawner->spawn` is set.
  void build(TrafficOptions options = {});
  // Takes a vehicle of the pool tag out and gives it a new life, as the spawner does.
  TrafficCarHealth& spawnVehicle(const std::string& tag, platform::Vec3 at = {3, 5, 0});
  // Every active object of a pool.
  std::vector<platform::SceneObject*> active(const std::string& tag) const;
  // An object carrying a tag and a trigger, placed on top of `target` so the next step meets it.
  platform::SceneObject& projectile(const std::string& tag, platform::Vec3 at);
  void step(int n = 1);
};

struct TrafficFixture : ::testing::Test, TrafficWorld {};

}  // namespace game::testing

// Puts traffic on the road. On a timer that shortens as the player destroys cars and drives
// further, it picks a lane unlike the last two, chooses what to send from the run's progress
// (ordinary car, truck, police, special car or health car), takes it from the pool and starts its
// new life. Live traffic rides as its children; stopping or restarting the run clears them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/traffic/curve.h"
#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

class SpawnCars : public platform::SingleInstance<SpawnCars, "SpawnCars"> {
 public:
  static SpawnCars* instance;

  // Pool tags of what may be sent.
  std::string car;
  std::string truck;
  std::vector<std::string> specialCars;
  std::string police;
  std::string healthCar;
  // One spawn point per lane; the index is the lane. At least three.
  std::vector<platform::SceneObject*> placePosition;
  float maxSpawnRate = 150;  // spawnTime is drawn in [spawnRate, maxSpawnRate]
  float spawnRate = 1;
  // Below this many kills every ordinary spawn is a car: no trucks or police yet.
  int spawnTrucks = 0;
  // Police come once kills pass this, less two for every level.
  int spawnPolice = 0;
  // Extra spawn pressure over the first 70 seconds of a run, on 0..1.
  Curve StartSpawnRate;
  float PlayTime = 0;  // seconds of physics time since the spawner started or the run restarted
  bool spawn = true;   // master switch

  // Takes every traffic car off the road.
  void DespawnCars();

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  void Spawn();
  // The lane for the next spawn, never one of the last two.
  int NextLane();
  // The pool tag for a spawn roll; empty when this roll sends nothing.
  const std::string* ChooseTag();

  float spawnTime = 1;
  std::array<int, 2> previousLane{10, 10};  // 10: no lane yet
  int lanei = 0;
  float time = 0;
};

}  // namespace game

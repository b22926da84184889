// The road-hazard schedule: each time the run's kill count passes a threshold it either lays holes
// and sends rockets down the lanes, or asks the road for a river. Level 1 never has hazards, a boss
// fight holds them back, and a run gets the first 50 m after its checkpoint to settle.
#pragma once

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace game {

class SpawnHole : public platform::SingleInstance<SpawnHole, "SpawnHole"> {
 public:
  static SpawnHole* instance;

  // Kilometres past the checkpoint before any hazard comes.
  static constexpr float kSettleDistance = 0.05f;
  // How far the threshold moves on after a decision, and on level 1 where nothing is placed.
  static constexpr int kThresholdStep = 15;
  static constexpr int kLevelOneStep = 5;

  // One place per hole position across the road (6); a hole opens within 5 units of its y.
  std::vector<platform::SceneObject*> holePlaces;
  // KilledCars must exceed this before the next hazard decision.
  int carsDestroyed = 35;
  // The next step decides on a hazard whatever the kill count (a developer's switch).
  bool testSpawnHazard = false;

  void SpawnHoles();
  void SpawnHoleObject(int number);
  bool isRocketOrHoleActive() const;

  void onPhysicsStep() override;
};

}  // namespace game

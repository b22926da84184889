#include "game/road/spawn_hole.h"

#include <array>
#include <utility>

#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/road/object_pooler.h"
#include "game/road/spawn_road.h"
#include "game/road/spawn_rocket.h"
#include "platform/core/scene.h"

namespace game {

SpawnHole* SpawnHole::instance = nullptr;

namespace {
// Seconds between the holes and the rockets that follow them.
constexpr float kRocketsAfter = 3;
}  // namespace

void SpawnHole::onPhysicsStep() {
  const ScoreController* score = ScoreController::instance;
  if (!score) return;
  if (score->KilledCars <= carsDestroyed && !testSpawnHazard) return;
  testSpawnHazard = false;
  if (score->level == 1) {
    carsDestroyed += kLevelOneStep;
    return;
  }
  // Held, not skipped: the threshold stays, so a hazard follows as soon as the fight is over.
  const StopController* stop = StopController::instance;
  if ((stop && stop->BossFight) || !(score->GetDistanceFromLevelStart() > kSettleDistance)) return;

  SpawnRoad* road = SpawnRoad::Instance;
  if (scene().random().Range(0, 2) == 0) {
    // Holes and rockets never come onto a river crossing.
    if (!(road && road->IsRiverActive())) {
      SpawnHoles();
      if (SpawnRocket* rockets = SpawnRocket::instance) rockets->startSequence(rockets->Example(kRocketsAfter));
    }
  } else if (!isRocketOrHoleActive()) {
    if (road) road->SpawnRiver();
  }
  carsDestroyed += kThresholdStep;
}

void SpawnHole::SpawnHoles() {
  platform::Random& random = scene().random();
  const int count = random.Range(0, 4);
  std::array<int, 6> order{0, 1, 2, 3, 4, 5};
  // Every swap reaches only places 1 to 3, so place 0 never opens the line and the far places 4
  // and 5 can only come second or third.
  for (int j = 0; j < 6; ++j) {
    if (j == 2) continue;
    std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(random.Range(1, 4))]);
  }
  for (int k = 0; k < count; ++k) SpawnHoleObject(order[static_cast<std::size_t>(k)]);
}

void SpawnHole::SpawnHoleObject(int number) {
  if (number < 0 || number >= static_cast<int>(holePlaces.size())) return;
  const platform::SceneObject* place = holePlaces[static_cast<std::size_t>(number)];
  if (!place || !ObjectPooler::instance) return;
  const platform::Vec3 at = place->transform.position();
  const float y = scene().random().Range(at.y - 5, at.y + 5);
  ObjectPooler::instance->SpawnFromPool("Hole", {at.x, y, 0}, platform::Quat::identity());
}

bool SpawnHole::isRocketOrHoleActive() const {
  if (ObjectPooler::instance)
    if (const PoolQueue* holes = ObjectPooler::instance->queue("Hole"))
      for (const platform::SceneObject* hole : *holes)
        if (hole->activeSelf()) return true;
  return SpawnRocket::instance && SpawnRocket::instance->IsRocketActive();
}

}  // namespace game

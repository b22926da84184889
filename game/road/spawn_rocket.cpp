/*
 * Sends one to three rockets down different lanes after a wait. Example picks the lanes, and
 * SpawnRocketObject raises each lane's sign and takes a rocket from the shared pool. Signs and
 * rockets are tracked separately, so both are checked when asking whether anything is active.
 */
#include "game/road/spawn_rocket.h"

#include <array>
#include <utility>

#include "game/road/object_pooler.h"
#include "platform/core/scene.h"

namespace game {

SpawnRocket* SpawnRocket::instance = nullptr;

void SpawnRocket::SpawnRocketOnRoad() { startSequence(Example(3)); }

platform::Sequence SpawnRocket::Example(float wait) {
  co_await platform::waitSeconds(wait);
  platform::Random& random = scene().random();
  const int count = random.Range(1, 4);
  // Swapping keeps each number in the list exactly once, so the first count entries never name a
  // lane twice. With order 3, 0, 4, 1, 2 and count 2, lanes 3 and 0 are used.
  std::array<int, 5> order{0, 1, 2, 3, 4};
  for (int j = 0; j < 5; ++j)
    std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(random.Range(0, 5))]);
  for (int k = 0; k < count; ++k) SpawnRocketObject(order[static_cast<std::size_t>(k)]);
}

void SpawnRocket::SpawnRocketObject(int number) {
  if (number < 0) return;
  const auto n = static_cast<std::size_t>(number);
  // The sign goes up even if no rocket can be spawned.
  if (n < rocketSigns.size() && rocketSigns[n]) rocketSigns[n]->SetActive(true);
  if (n >= rocketPlaces.size() || !rocketPlaces[n] || !ObjectPooler::instance) return;
  const platform::Vec3 at = rocketPlaces[n]->transform.position();
  const float y = scene().random().Range(at.y - 5, at.y + 5);
  ObjectPooler::instance->SpawnFromPool("Rocket", {at.x, y, 0}, platform::Quat::identity());
}

void SpawnRocket::DeactivateRocketSigns() {
  for (platform::SceneObject* sign : rocketSigns)
    if (sign) sign->SetActive(false);
}

bool SpawnRocket::IsRocketActive() const {
  if (ObjectPooler::instance)
    if (const PoolQueue* rockets = ObjectPooler::instance->queue("Rocket"))
      for (const platform::SceneObject* rocket : *rockets)
        if (rocket->activeSelf()) return true;
  for (const platform::SceneObject* sign : rocketSigns)
    if (sign && sign->activeSelf()) return true;
  return false;
}

}  // namespace game

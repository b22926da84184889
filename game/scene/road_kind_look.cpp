#include "game/scene/road_kind_look.h"

#include "game/road/spawn_road.h"
#include "platform/core/scene.h"

namespace game {

void RoadKindLook::onActivate() {
  int kind = SpawnRoad::Instance ? SpawnRoad::Instance->nextRoad : 0;
  if (kind < 0 || kind > 4) kind = 0;
  const auto& pick = choices[static_cast<std::size_t>(kind)];
  if (pick.empty()) return;
  for (platform::SpriteRenderer* r : targets) {
    int i = pick.size() == 1 ? 0 : scene().random().Range(0, static_cast<int>(pick.size()));
    r->sprite = pick[static_cast<std::size_t>(i)];
  }
}

}  // namespace game

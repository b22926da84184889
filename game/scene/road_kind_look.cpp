/*
 * Dresses pieces by SpawnRoad's nextRoad: a look picks sprites whenever its object is activated,
 * while RoadKindPictures checks each frame for a new kind and then moves the library's made-ahead
 * marks.
 */
#include "game/scene/road_kind_look.h"

#include "game/road/spawn_road.h"
#include "platform/core/scene.h"

namespace game {

void RoadKindLook::onCreate() {
  // Every picture a target may be dressed in is made ready with the scene's first frame.
  for (platform::SpriteRenderer* r : targets)
    for (const auto& kind : choices) r->mayShow.insert(r->mayShow.end(), kind.begin(), kind.end());
}

void RoadKindLook::onActivate() {
  int kind = SpawnRoad::Instance ? SpawnRoad::Instance->nextRoad : 0;
  if (kind < 0 || kind >= kRoadKindCount) kind = 0;
  const auto& pick = choices[static_cast<std::size_t>(kind)];
  if (pick.empty()) return;
  for (platform::SpriteRenderer* r : targets) {
    // A lone picture draws no random number, so it leaves the scene's random sequence untouched.
    int i = pick.size() == 1 ? 0 : scene().random().Range(0, static_cast<int>(pick.size()));
    r->sprite = pick[static_cast<std::size_t>(i)];
  }
}

}  // namespace game

namespace game {

void RoadKindPictures::follow(int kind) {
  // Kept before the range check, so an out-of-range kind still matches in onFrame and isn't
  // followed again every frame.
  followed_ = kind;
  if (!library) return;
  if (kind < 0 || kind >= kRoadKindCount) kind = 0;
  auto near = [kind](std::size_t k) {
    const auto at = static_cast<std::size_t>(kind);
    // The modulo wraps, so the last kind's next is kind 0.
    return k == at % kRoadKindCount || k == (at + 1) % kRoadKindCount;
  };
  // Aside first, ahead second: in the other order a picture shared with a far kind would end up
  // aside.
  for (std::size_t k = 0; k < kRoadKindCount; ++k)
    if (!near(k))
      for (const platform::Sprite* p : pictures[k]) library->setMadeAhead(*p, false);
  for (std::size_t k = 0; k < kRoadKindCount; ++k)
    if (near(k))
      for (const platform::Sprite* p : pictures[k]) library->setMadeAhead(*p, true);
}

void RoadKindPictures::onFrame() {
  if (SpawnRoad::Instance && SpawnRoad::Instance->nextRoad != followed_) follow(SpawnRoad::Instance->nextRoad);
}

}  // namespace game

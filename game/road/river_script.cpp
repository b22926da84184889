/*
 * Sets up and recycles one pooled river. SpawnRoad calls PrepareForSpawn when it lays the piece
 * and TransformToRoad when rivers are to vanish; both work by switching child objects on and off
 * and swapping sprites. The physics step then watches the piece's height, first letting traffic
 * back and later switching the piece off and asking for the next placement.
 */
#include "game/road/river_script.h"

#include "game/road/road_despawn.h"
#include "game/road/spawn_road.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace game {

using platform::SceneObject;

namespace {

void SetShown(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

void Dress(const std::vector<SceneObject*>& parts, const platform::Sprite* picture) {
  if (!picture) return;
  for (SceneObject* part : parts)
    if (part)
      if (auto* r = part->get<platform::SpriteRenderer>()) r->sprite = picture;
}

// Puts the lane's coins back where they hang, whether or not they were collected last time.
void ReturnCoins(const std::vector<SceneObject*>& coins, const std::vector<SceneObject*>& homes) {
  // Coins and homes are paired by index, and the shorter list ends the walk.
  for (std::size_t i = 0; i < coins.size() && i < homes.size(); ++i) {
    if (!coins[i] || !homes[i]) continue;
    coins[i]->SetActive(true);
    const platform::Vec3 home = homes[i]->transform.position();
    if (auto* body = coins[i]->get<platform::Rigidbody>()) body->MovePosition({home.x, home.y});
    coins[i]->transform.setPosition({home.x, home.y, coins[i]->transform.position().z});
  }
}

// An out-of-range kind gives nullptr, on which Dress leaves the old picture in place.
const platform::Sprite* Picture(const std::array<const platform::Sprite*, kRoadKindCount>& sprites, int kind) {
  return kind >= 0 && kind < kRoadKindCount ? sprites[static_cast<std::size_t>(kind)] : nullptr;
}

}  // namespace

// A reused piece may come back with another lane open or as plain road, so every part is reset
// before one lane is opened.
void RiverScript::PrepareForSpawn(int roadType) {
  Dress(roads, Picture(roadSprites, roadType));
  SetShown(SpringBoardLeft, false);
  SetShown(SpringBoardCenter, false);
  SetShown(SpringBoardRight, false);
  SetShown(AllRoadblocks, true);
  SetShown(RoadblocksCenter, true);
  SetShown(RoadblocksLeft, true);
  SetShown(RoadblocksRight, true);
  SetShown(River, true);
  for (std::size_t i = 0; i < 3 && i < riverRoads.size(); ++i) SetShown(riverRoads[i], false);
  // The draw gives 0, 1 or 2 for left, centre or right; only the opened lane gets its coins back.
  switch (scene().random().Range(0, 3)) {
    case 0:
      SetShown(SpringBoardLeft, true);
      SetShown(RoadblocksLeft, false);
      ReturnCoins(coinsLeft, coinsLeftPostions);
      break;
    case 1:
      SetShown(SpringBoardCenter, true);
      SetShown(RoadblocksCenter, false);
      ReturnCoins(coinsCenter, coinsCenterPostions);
      break;
    default:
      SetShown(SpringBoardRight, true);
      SetShown(RoadblocksRight, false);
      ReturnCoins(coinsRight, coinsRightPostions);
      break;
  }
}

void RiverScript::TransformToRoad(int roadType) {
  SetShown(SpringBoardLeft, false);
  SetShown(SpringBoardCenter, false);
  SetShown(SpringBoardRight, false);
  SetShown(AllRoadblocks, false);
  SetShown(River, false);
  for (std::size_t i = 0; i < 3 && i < riverRoads.size(); ++i) SetShown(riverRoads[i], true);
  Dress(riverRoads, Picture(roadSprites, roadType));
}

// The piece is switched off before the next placement is asked for, so it can itself be reused at
// once. The height is read beforehand, as that reuse would move it.
void RiverScript::onPhysicsStep() {
  float y = transform().position().y;
  if (y < RoadDespawn::kLeaveY) {
    object().SetActive(false);
    if (SpawnRoad::Instance) SpawnRoad::Instance->SpawnPooledRoad();
  }
  if (y < kReleaseTrafficY && SpawnRoad::Instance) SpawnRoad::Instance->RiverStopSpawning = false;
}

}  // namespace game

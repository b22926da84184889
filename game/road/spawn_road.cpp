/*
 * Keeps an endless road under a car that stays put. Each physics step moves the scroller down and
 * adds the distance to move; each placement takes that distance off positiony, lays a pooled piece
 * there and advances positiony. The first frame lays the opening pieces, and afterwards each piece
 * that scrolls off asks for one more. Level changes and river requests mostly set state that the
 * next placement reads.
 */
#include "game/road/spawn_road.h"

#include <string>

#include "game/audio/play_music.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/powerups/power_up_controller.h"
#include "game/presentation/operations.h"
#include "game/road/object_pooler.h"
#include "game/road/river_script.h"
#include "game/road/road_despawn.h"
#include "game/road/road_kinds.h"
#include "game/road/spawn_rocket.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"

namespace game {

SpawnRoad* SpawnRoad::Instance = nullptr;

namespace {
constexpr float kBoostFactor = 9.0f;
constexpr float kNitroFactor = 1.5f;
constexpr float kEndedDivisor = 4.5f;  // the road crawls behind the revive offer and result screen
constexpr float kRiverStopSpawningDelay = 0.7f;
constexpr int kPlacementsPerDecoration = 5;  // a decoration comes once more than this many were placed
}  // namespace

void SpawnRoad::onCreated() {
  handle(op::SpawnPooledRoad, [this] { SpawnPooledRoad(); });
  handle(op::SetNextLevel, [this] { SetNextLevel(); });
  handle(op::SpawnRiver, [this] { SpawnRiver(); });
  handle(op::HideBridges, [this] { HideBridges(); });
  handle(op::RemoveRiver, [this] { RemoveRiver(); });
  handle(op::RemoveHolesAndRockets, [this] { RemoveHolesAndRockets(); });
  handle(op::RiverStopSpawningSetTrue, [this] { RiverStopSpawningSetTrue(); });
}

void SpawnRoad::onFirstFrame() {
  ReserveRiders();
  // With the default values the centres land at -30, -15.1, -0.2, 14.7 and 29.6, which leaves
  // positiony at 44.5.
  for (int i = 0; i < 5; ++i) SpawnPooledRoad();
}

void SpawnRoad::ReserveRiders() {
  const ObjectPooler* pooler = ObjectPooler::instance;
  if (!pooler) return;
  auto poolSize = [pooler](const std::string& tag) -> std::size_t {
    const PoolQueue* q = pooler->queue(tag);
    // A tag without a pool counts as zero riders.
    return q ? q->size() : 0;
  };
  // Every segment, decoration and river ends up riding on the scroller.
  std::size_t riders = transform().children().size();
  for (const std::string& tag : Roads) riders += poolSize(tag);
  for (const std::string& tag : Decorations) riders += poolSize(tag);
  riders += poolSize(River);
  transform().reserveChildren(riders);
  // A switched-off shadow stays under the shadow point it was laid on until it is used again, so
  // one point may come to hold any number of them.
  std::size_t shadowObjects = 0;
  for (const std::string& tag : shadows) shadowObjects += poolSize(tag);
  for (const std::string& tag : Roads)
    if (const PoolQueue* segments = pooler->queue(tag))
      for (platform::SceneObject* segment : *segments)
        if (const RoadDespawn* despawn = segment->get<RoadDespawn>())
          if (platform::SceneObject* point = despawn->shadowPoint)
            point->transform.reserveChildren(point->transform.children().size() + shadowObjects);
}

// The first state that holds wins and factors are not combined. At speed 8, boost gives 72 units
// per second, nitro 12 and an ended run about 1.8.
float SpawnRoad::ScrollFactor() const {
  if (boost) return kBoostFactor;
  if (PowerUpController::instance && PowerUpController::instance->nitro) return kNitroFactor;
  if (StopController::instance && StopController::instance->End) return 1.0f / kEndedDivisor;
  return 1.0f;
}

void SpawnRoad::onPhysicsStep() {
  // Stopping skips both the movement and the count in move; the two must stay equal or the next
  // piece would be laid off the end of the road.
  if (StopController::instance && StopController::instance->Stop) return;
  float step = speed * ScrollFactor() * scene().time().fixedDeltaTime;
  transform().Translate({0, -step, 0}, platform::Space::World);
  move += step;
}

// Lays one piece at the free end of the road. For example, after the opening placements positiony
// is 44.5; once 20 units have scrolled by, it becomes 24.5, exactly one length above the last
// segment, which has come down from 29.6 to 9.6.
void SpawnRoad::SpawnPooledRoad() {
  // The free end of the road has come down with the scroller since the last placement.
  positiony -= move;
  // Cleared together with the subtraction and before any early return, otherwise the same distance
  // would be taken off twice.
  move = 0;
  ObjectPooler* pooler = ObjectPooler::instance;
  if (!pooler) return;
  const float x = transform().position().x;
  const float y = positiony;
  const platform::Quat identity = platform::Quat::identity();

  if (spawnRiver) {
    spawnRiver = false;
    // With no free river the request is dropped and a plain segment goes in its place; stepping on
    // regardless would leave a gap of one segment in the road.
    if (pooler->isAvailable(River)) {
      positiony += kSegmentLength;  // a river spans two segments: its centre is one length further
      platform::SceneObject* river = pooler->SpawnFromPool(River, {x, positiony, 0}, identity);
      if (river) {
        if (RiverScript* script = river->get<RiverScript>()) script->PrepareForSpawn(nextRoad);
        // Pooled pieces stay under the scroller between uses, so only a piece that is not yet its
        // child is attached.
        if (river->parent() != &object()) river->transform.SetParent(&transform());
        // Starting from 24.5, the river sits at 39.4 and the next placement is due at 54.3.
        positiony += kSegmentLength;
        // The flag goes up a little after the river is laid, and RiverScript takes it down when
        // the river has come low enough.
        invoke("RiverStopSpawningSetTrue", kRiverStopSpawningDelay, [this] { RiverStopSpawningSetTrue(); });
      }
      // A river placement brings no decoration and does not count towards the next one.
      return;
    }
  }

  platform::SceneObject* decoration = nullptr;
  // The test comes before this placement is counted, so the first decoration arrives with the
  // seventh segment. That segment then counts as one, so later decorations follow every six
  // segments. The count restarts even when the chosen pool has nothing free.
  if (spawned > kPlacementsPerDecoration) {
    spawned = 0;
    if (!Decorations.empty()) {
      int pick = scene().random().Range(0, static_cast<int>(Decorations.size()));
      decoration = pooler->SpawnFromPool(Decorations[static_cast<std::size_t>(pick)], {x, y, 0}, identity);
    }
  }

  if (nextRoad >= 0 && nextRoad < static_cast<int>(Roads.size())) {
    platform::SceneObject* segment =
        pooler->SpawnFromPool(Roads[static_cast<std::size_t>(nextRoad)], {x, y, 0}, identity);
    // If the front segment is still in use, positiony does not advance, so the next placement
    // fills the same spot.
    if (segment) {
      ++spawned;
      if (segment->parent() != &object()) segment->transform.SetParent(&transform());
      positiony += kSegmentLength;
      // Must follow the placing of the segment, because the shadow is laid at the position its
      // shadowPoint has now.
      if (RoadDespawn* despawn = segment->get<RoadDespawn>()) despawn->SpawnShadow();
    }
  }

  if (decoration && decoration->parent() != &object()) decoration->transform.SetParent(&transform());
}

void SpawnRoad::SetNextLevel() {
  // Kind 4 wraps round to 0. Segments already on the road keep their look; only new placements use
  // the new kind.
  nextRoad = nextRoad + 1 > kRoadKindCount - 1 ? 0 : nextRoad + 1;
  if (levelAlpha)
    if (auto* animator = levelAlpha->get<platform::Animator>()) animator->SetBool("Show", true);
  if (LevelText && ScoreController::instance) LevelText->text = ScoreController::instance->LevelBanner();
  if (PlayMusic::instance) PlayMusic::instance->PlayBattleMusic();
}

void SpawnRoad::SpawnRiver() { spawnRiver = true; }

// Tells whether a river piece is in play. A river merely requested does not count yet, while one
// turned into plain road still does until it is switched off.
bool SpawnRoad::IsRiverActive() const {
  if (!ObjectPooler::instance) return false;
  const PoolQueue* rivers = ObjectPooler::instance->queue(River);
  if (!rivers) return false;
  for (platform::SceneObject* river : *rivers)
    if (river->activeSelf()) return true;
  return false;
}

// Searches only the segments of the kind in nextRoad, so the result depends on whether
// SetNextLevel has already run.
void SpawnRoad::HideBridges() {
  if (!ObjectPooler::instance || nextRoad < 0 || nextRoad >= static_cast<int>(Roads.size())) return;
  const PoolQueue* segments = ObjectPooler::instance->queue(Roads[static_cast<std::size_t>(nextRoad)]);
  if (!segments) return;
  for (platform::SceneObject* segment : *segments)
    if (RoadDespawn* despawn = segment->get<RoadDespawn>()) despawn->HideBridge();
}

// Converts every river in the pool, in use or not; PrepareForSpawn undoes this when a piece is
// laid again.
void SpawnRoad::RemoveRiver() {
  if (!ObjectPooler::instance) return;
  const PoolQueue* rivers = ObjectPooler::instance->queue(River);
  if (!rivers) return;
  for (platform::SceneObject* river : *rivers)
    if (RiverScript* script = river->get<RiverScript>()) script->TransformToRoad(nextRoad);
}

void SpawnRoad::RemoveHolesAndRockets() {
  if (ObjectPooler::instance) {
    ObjectPooler::instance->DeactivateAllOfType("Hole");
    ObjectPooler::instance->DeactivateAllOfType("Rocket");
  }
  // The signs are not pooled objects, so SpawnRocket has to take them down itself.
  if (SpawnRocket::instance) SpawnRocket::instance->DeactivateRocketSigns();
}

void SpawnRoad::RiverStopSpawningSetTrue() { RiverStopSpawning = true; }

}  // namespace game

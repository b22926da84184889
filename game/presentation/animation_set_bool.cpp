/*
 * Registers, on construction, a handler for each operation name this component answers to. The two
 * bool setters take their argument from the animator's current event; the others need none and
 * flip a flag on a shared instance or switch the object off. Where the animator or instance is
 * absent, the call does nothing.
 */
#include "game/presentation/animation_set_bool.h"

#include "game/bosses/enemy_spawner.h"
#include "game/flow/stop_controller.h"
#include "game/presentation/operations.h"
#include "game/road/spawn_road.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"

namespace game {

AnimationSetBool::AnimationSetBool() {
  handle(op::SetAnimBoolFalse, [this] { SetAnimBoolFalse(eventParameter()); });
  handle(op::SetAnimBoolTrue, [this] { SetAnimBoolTrue(eventParameter()); });
  handle(op::SetBossDeath, [this] { SetBossDeath(); });
  handle(op::SetBossfigtStop, [this] { SetBossfigtStop(); });
  handle(op::SetRoadBoost, [this] { SetRoadBoost(); });
  handle(op::UnsetRoadBoost, [this] { UnsetRoadBoost(); });
  handle(op::DeactivateObject, [this] { DeactivateObject(); });
}

// Meaningful only while an event is being raised: with no current event the name is empty, and the
// setters still pass it to the animator.
std::string_view AnimationSetBool::eventParameter() const {
  auto* anim = object().get<platform::Animator>();
  const platform::AnimationEvent* e = anim ? anim->currentEvent() : nullptr;
  return e ? std::string_view(e->parameter) : std::string_view{};
}

void AnimationSetBool::SetAnimBoolFalse(std::string_view name) {
  if (auto* anim = object().get<platform::Animator>()) anim->SetBool(name, false);
}
void AnimationSetBool::SetAnimBoolTrue(std::string_view name) {
  if (auto* anim = object().get<platform::Animator>()) anim->SetBool(name, true);
}
// Only lets the spawner spawn again; the boss-fight flag is cleared separately, by
// SetBossfigtStop.
void AnimationSetBool::SetBossDeath() {
  if (EnemySpawner::instance) EnemySpawner::instance->canSpawn = true;
}
void AnimationSetBool::SetBossfigtStop() {
  if (StopController::instance) StopController::instance->BossFight = false;
}
void AnimationSetBool::SetRoadBoost() {
  if (SpawnRoad::Instance) SpawnRoad::Instance->boost = true;
}
void AnimationSetBool::UnsetRoadBoost() {
  if (SpawnRoad::Instance) SpawnRoad::Instance->boost = false;
}
void AnimationSetBool::DeactivateObject() { object().SetActive(false); }

}  // namespace game

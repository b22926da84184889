#include "game/presentation/animation_set_bool.h"

#include "game/bosses/enemy_spawner.h"
#include "game/flow/stop_controller.h"
#include "game/road/spawn_road.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"

namespace game {

AnimationSetBool::AnimationSetBool() {
  handle("SetAnimBoolFalse", [this] { SetAnimBoolFalse(eventParameter()); });
  handle("SetAnimBoolTrue", [this] { SetAnimBoolTrue(eventParameter()); });
  handle("SetBossDeath", [this] { SetBossDeath(); });
  handle("SetBossfigtStop", [this] { SetBossfigtStop(); });
  handle("SetRoadBoost", [this] { SetRoadBoost(); });
  handle("UnsetRoadBoost", [this] { UnsetRoadBoost(); });
  handle("DeactivateObject", [this] { DeactivateObject(); });
}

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

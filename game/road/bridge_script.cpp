/*
 * Sets the Animate trigger while OnScreenPoint is at or below viewport height 1, the top edge;
 * without a point or main camera nothing happens.
 */
#include "game/road/bridge_script.h"

#include "platform/animation/animator.h"
#include "platform/render/camera.h"

namespace game {

void BridgeScript::onFrame() {
  if (!OnScreenPoint || !platform::Camera::main) return;
  if (platform::Camera::main->WorldToViewportPoint(OnScreenPoint->transform.position()).y > 1) return;
  if (auto* animator = object().get<platform::Animator>()) animator->SetTrigger("Animate");
}

}  // namespace game

/*
 * Ends a car screen's slide by clearing its flags, on the ResetAnim operation or when
 * ShopController calls directly.
 */
#include "game/shop/reset_shop_anim.h"

#include "game/flow/stop_controller.h"
#include "game/presentation/operations.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"

namespace game {

ResetShopAnim::ResetShopAnim() {
  handle(op::ResetAnim, [this] { ResetAnim(); });
}

void ResetShopAnim::ResetAnim() {
  if (auto* animator = object().get<platform::Animator>()) {
    for (const char* flag : {"GoRight", "GoLeft", "ComeLeft", "ComeRight", "Come", "Away"})
      animator->SetBool(flag, false);
  }
  // Outside the animator check, so the wait ends even without one.
  if (StopController::instance) StopController::instance->wait = false;
}

}  // namespace game

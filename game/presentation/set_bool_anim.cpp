/*
 * Takes the look's name from the animator's current event and does nothing without one.
 */
#include "game/presentation/set_bool_anim.h"

#include "game/presentation/operations.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"

namespace game {

void SetBoolAnim::onCreate() {
  handle(op::SetBool, [this] {
    const auto* anim = object().get<platform::Animator>();
    const platform::AnimationEvent* e = anim ? anim->currentEvent() : nullptr;
    if (e) SetBool(e->parameter);
  });
}

void SetBoolAnim::SetBool(std::string_view boolean) {
  auto* anim = object().get<platform::Animator>();
  if (!anim) return;
  // Clearing must come first: for "Gun" all seven go false, then Gun true; reversed, Gun would be
  // wiped.
  for (std::string_view look : kLooks) anim->SetBool(look, false);
  anim->SetBool(boolean, true);
}

}  // namespace game

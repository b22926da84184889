#include "game/scene/gun_look.h"

#include "game/shop/shop_controller.h"

namespace game {

void GunLook::onActivate() {
  shown_ = -1;
  Show();
}

// The gun level changes in the shop while the car is on show, so it is read every frame; setting
// an object active only when the set changes keeps this free.
void GunLook::onFrame() { Show(); }

void GunLook::Show() {
  const int set = SetFor(ShopController::instance ? ShopController::instance->gun : 0);
  if (set == shown_) return;
  shown_ = set;
  for (int i = 0; i < 3; ++i)
    if (sets[static_cast<std::size_t>(i)]) sets[static_cast<std::size_t>(i)]->SetActive(i == set);
}

}  // namespace game

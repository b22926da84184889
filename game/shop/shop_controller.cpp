#include "game/shop/shop_controller.h"

#include "game/flow/stop_controller.h"
#include "platform/core/single_instance.h"

namespace game {

ShopController* ShopController::instance = nullptr;

void ShopController::onCreate() { platform::claimInstance(this, "ShopController"); }
void ShopController::onDestroy() { platform::releaseInstance(this); }

void ShopController::onFirstFrame() {
  SetDoubleGun();
  if (StopController::instance) StopController::instance->SetShop();
}

void ShopController::LoadUI() {}
void ShopController::SetDoubleGun() {}

}  // namespace game

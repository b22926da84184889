/*
 * Copies a car's three upgrade levels to and from the shop and switches its side guns; without a
 * shop neither copy changes anything.
 */
#include "game/player/car_stats.h"

#include "game/shop/shop_controller.h"

namespace game {

void CarStats::LoadStatsFromController() {
  const ShopController* shop = ShopController::instance;
  if (!shop) return;
  shield = shop->shield;
  gun = shop->gun;
  doubleGun = shop->doubleGun;
}

void CarStats::SetStatsForController() {
  ShopController* shop = ShopController::instance;
  if (!shop) return;
  shop->shield = shield;
  shop->gun = gun;
  shop->doubleGun = doubleGun;
  SetDoubleGun();
}

// Reads the shop's level, not this car's own field, so the shop must already hold this car's
// levels.
void CarStats::SetDoubleGun() {
  const ShopController* shop = ShopController::instance;
  if (DoubleGuns && shop) DoubleGuns->SetActive(shop->doubleGun > 0);
}

void CarStats::DisableDoubleGun() {
  if (DoubleGuns) DoubleGuns->SetActive(false);
}

}  // namespace game

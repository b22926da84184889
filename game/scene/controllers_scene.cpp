// The controllers: one object holds every game-wide controller, in the order they must start.
#include <vector>

#include "game/game.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"

namespace game {

void buildControllers(SceneContext& ctx) {
  platform::SceneObject& c = ctx.scene.create("Controllers");
  ctx.out.controllers = &c;
  // Localization first: every text widget finds the table filled on its first frame.
  ctx.localization = c.add<LocalizationController>();
  ctx.stop = c.add<StopController>();
  c.add<PlayerInput>();
  ctx.score = c.add<ScoreController>();
  ctx.money = c.add<MoneyController>();
  ctx.powerUps = c.add<PowerUpController>();
  c.add<OnboardingController>();
  ctx.health = c.add<HealthController>();
  ctx.startGame = c.add<StartGameController>();
  c.add<BackController>();
  c.add<EnemySpawner>();
  c.add<SpawnHole>();
  c.add<SpawnRocket>();
  ctx.achievements = c.add<AchievementController>();
  c.add<BountiesController>();
  c.add<SaveController>();
  ctx.carChange = c.add<CarChangeController>();
  // The shop enters the shop state on its first frame, after everything above has started.
  auto* shop = ctx.shop = c.add<ShopController>();
  const Tuning::Shop& t = ctx.tuning.shop;
  shop->carGunBaseDamage.assign(t.carGunBaseDamage.begin(), t.carGunBaseDamage.end());
  shop->carGunDamageBonus.assign(t.carGunDamageBonus.begin(), t.carGunDamageBonus.end());
  std::vector<int>* side[] = {&shop->car1SidegunDamage, &shop->car2SidegunDamage, &shop->car3SidegunDamage,
                              &shop->car4SidegunDamage, &shop->car5SidegunDamage};
  for (std::size_t car = 0; car < kCarCount; ++car)
    side[car]->assign(t.sidegunDamage[car].begin(), t.sidegunDamage[car].end());
  shop->fireSpeedBase.assign(t.fireSpeedBase.begin(), t.fireSpeedBase.end());
  shop->fireSpeedBonus.assign(t.fireSpeedBonus.begin(), t.fireSpeedBonus.end());
  shop->health.assign(t.shieldHealth.begin(), t.shieldHealth.end());
  shop->PowerupPrices.assign(t.powerupPrices.begin(), t.powerupPrices.end());
  std::vector<int>* prices[] = {&shop->Car1Prices, &shop->Car2Prices, &shop->Car3Prices, &shop->Car4Prices,
                                &shop->Car5Prices};
  for (std::size_t car = 0; car < kCarCount; ++car)
    prices[car]->assign(t.carPrices[car].begin(), t.carPrices[car].end());
  ctx.score->level = 1;
}

}  // namespace game

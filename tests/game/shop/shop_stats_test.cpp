// What the upgrade levels make of the guns: damage per bullet and the fire-rate bonus.
#include <gtest/gtest.h>

#include "game/player/car_change_controller.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/shop/shop_controller.h"
#include "platform/app/engine.h"

namespace game {
namespace {

struct Levels {
  int car, gun, doubleGun, onboarded;
  float rapidshotTime;
  int rapidshotLevel;
  int main, side;
  float fireBonus;
};

class ShopStats : public ::testing::TestWithParam<Levels> {
 protected:
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  platform::SceneObject& c = engine.scene().create("Controllers");
  ShopController* shop = c.add<ShopController>();
  PowerUpController* powerUps = c.add<PowerUpController>();
  OnboardingController* onboarding = c.add<OnboardingController>();
  CarChangeController* cars = c.add<CarChangeController>();

  ShopStats() {
    shop->carGunBaseDamage = {10, 20, 30, 40, 50};
    shop->carGunDamageBonus = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 20};
    shop->car1SidegunDamage = {0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 9};
    shop->car2SidegunDamage = {0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    shop->car3SidegunDamage = {0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    shop->car4SidegunDamage = {0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    shop->car5SidegunDamage = {0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 101};
    shop->fireSpeedBase = {0, 5, 10, 15, 20};
    shop->fireSpeedBonus = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30};
    engine.runFrames(1);
  }
};

TEST_P(ShopStats, DamageAndFireRateFollowCarLevelsTutorialAndRapidShot) {
  const Levels& l = GetParam();
  cars->actualCar = l.car;
  shop->gun = l.gun;
  shop->doubleGun = l.doubleGun;
  shop->rapidshot = l.rapidshotLevel;
  onboarding->Onboarded = l.onboarded;
  powerUps->rapidshotTime = l.rapidshotTime;
  EXPECT_EQ(shop->GetMainGunDamage(), l.main);
  EXPECT_EQ(shop->GetSideGunDamage(), l.side);
  EXPECT_FLOAT_EQ(shop->GetFireSpeedBonus(), l.fireBonus);
}

INSTANTIATE_TEST_SUITE_P(Table, ShopStats,
                         ::testing::Values(
                             // car gun dbl onb  rapid lvl  main side  fire
                             Levels{0, 0, 0, 1, 0, 0, 10, 0, 0},       // the bare first car
                             Levels{0, 10, 10, 1, 0, 0, 30, 9, 30},    // everything bought on car 1
                             Levels{4, 10, 10, 1, 0, 0, 70, 101, 50},  // the last car reads its own tables
                             Levels{2, 4, 1, 1, 0, 10, 35, 6, 14},    // a rapid-shot level without a rapid shot running
                             Levels{0, 4, 1, 1, 3, 1, 15, 4, 4},      // level 1 rapid shot adds nothing
                             Levels{0, 4, 1, 1, 3, 2, 15, 4, 4},      // 15 x 1.05 = 15.75 and 4 x 1.05 = 4.2 truncate
                             Levels{0, 4, 1, 1, 3, 5, 16, 4, 4},      // 15 x 1.1 = 16.5 truncates to 16
                             Levels{4, 10, 1, 1, 3, 7, 77, 110, 50},  // 70 x 1.1, 100 x 1.1
                             Levels{4, 10, 1, 1, 3, 8, 80, 115, 50},  // 100 x 1.15f is 115 in float, not 114.99
                             Levels{4, 10, 10, 0, 3, 10, 8, 116, 50},  // first run: main gun 8 whatever; side guns not
                             Levels{1, 0, 0, 0, 0, 0, 8, 0, 5}));

}  // namespace
}  // namespace game

#include "game/shop/shop_controller.h"

#include <algorithm>
#include <cstddef>

#include "game/flow/money_controller.h"
#include "game/flow/stop_controller.h"
#include "game/player/car_change_controller.h"
#include "game/player/car_stats.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/onboarding_controller.h"

namespace game {

ShopController* ShopController::instance = nullptr;

namespace {

int CurrentCar() { return CarChangeController::instance ? CarChangeController::instance->actualCar : 0; }

float RapidShotFactor() {
  return PowerUpController::instance ? PowerUpController::instance->GetRapidShotDmgBonus() : 1.0f;
}

// A table entry, or 0 for an index the table does not have: a short table from a bad scene must not
// read past its end.
template <class T>
T At(const std::vector<T>& table, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return T{};
  return table[static_cast<std::size_t>(index)];
}

}  // namespace

void ShopController::onCreated() {
  // Gathered here as well as on the first frame, so a bullet that lands before the shop's first
  // frame already finds its car's table.
  GatherSideGunTables();
}

void ShopController::onFirstFrame() {
  SetDoubleGun();
  if (StopController::instance) StopController::instance->SetShop();
  GatherSideGunTables();
}

void ShopController::GatherSideGunTables() {
  carsSideGunDamages = {car1SidegunDamage, car2SidegunDamage, car3SidegunDamage, car4SidegunDamage, car5SidegunDamage};
}

int ShopController::GetMainGunDamage() const {
  if (OnboardingController::instance && OnboardingController::instance->Onboarded == 0) return 8;
  const int sum = At(carGunBaseDamage, CurrentCar()) + At(carGunDamageBonus, gun);
  // The product is a single-precision float, truncated towards zero like the rest of the stats.
  return static_cast<int>(static_cast<float>(sum) * RapidShotFactor());
}

int ShopController::GetSideGunDamage() const {
  const int car = CurrentCar();
  if (car < 0 || static_cast<std::size_t>(car) >= carsSideGunDamages.size()) return 0;
  const int base = At(carsSideGunDamages[static_cast<std::size_t>(car)], doubleGun);
  return static_cast<int>(static_cast<float>(base) * RapidShotFactor());
}

float ShopController::GetFireSpeedBonus() const { return At(fireSpeedBase, CurrentCar()) + At(fireSpeedBonus, gun); }

const std::vector<int>& ShopController::GetCarPrices() const {
  switch (CurrentCar()) {
    case 1:
      return Car2Prices;
    case 2:
      return Car3Prices;
    case 3:
      return Car4Prices;
    case 4:
      return Car5Prices;
    default:
      return Car1Prices;
  }
}

bool ShopController::CanBuy() const {
  const int money = MoneyController::instance ? MoneyController::instance->money : 0;
  // A price the table lacks is no price: nothing is affordable through a missing entry.
  auto affordable = [money](const std::vector<int>& prices, int level) {
    return level <= 9 && level >= 0 && static_cast<std::size_t>(level) < prices.size() &&
           money >= prices[static_cast<std::size_t>(level)];
  };
  const int powerUp = std::min({magnet, nitro, laser, rocket, heal, rapidshot});
  if (affordable(PowerupPrices, powerUp)) return true;
  const int part = std::min({shield, gun, doubleGun});
  return affordable(GetCarPrices(), part);
}

void ShopController::LoadUI() {}
void ShopController::SetDoubleGun() {
  platform::SceneObject* car = PowerUpController::instance ? PowerUpController::instance->actualPlayer : nullptr;
  CarStats* stats = car ? car->get<CarStats>() : nullptr;
  if (stats && stats->DoubleGuns) stats->DoubleGuns->SetActive(doubleGun > 0);
}

}  // namespace game

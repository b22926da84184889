#include "game/shop/shop_controller.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "game/flow/money_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/localization/localization_manager.h"
#include "game/player/car_change_controller.h"
#include "game/player/car_stats.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/achievement_controller.h"
#include "game/progress/bounties_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/save/save_controller.h"
#include "game/shop/power_ups_ui.h"
#include "game/shop/reset_shop_anim.h"
#include "game/shop/upgrade_car.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {

ShopController* ShopController::instance = nullptr;

namespace {

int CurrentCar() { return CarChangeController::instance ? CarChangeController::instance->actualCar : 0; }

void CountPurchase() {
  if (ScoreController::instance) ++ScoreController::instance->counters.purchases;
}

float RapidShotFactor() {
  return PowerUpController::instance ? PowerUpController::instance->GetRapidShotDmgBonus() : 1.0f;
}

int Money() { return MoneyController::instance ? MoneyController::instance->money : 0; }

// A table entry, or 0 for an index the table does not have: a short table from a bad scene must not
// read past its end.
template <class T>
T At(const std::vector<T>& table, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return T{};
  return table[static_cast<std::size_t>(index)];
}

void SetShown(platform::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void ShopController::onCreated() {
  // Gathered here as well as on the first frame, so a bullet that lands before the shop's first
  // frame already finds its car's table.
  GatherSideGunTables();
}

void ShopController::onFirstFrame() {
  if (!shopUIs.empty()) actualUI = shopUIs[0];
  SetDoubleGun();
  if (StopController::instance) StopController::instance->SetShop();
  GatherSideGunTables();
}

void ShopController::onFrame() {
  // A run started while a car change still slid cut the slide short: the screens' animations were
  // reset with the shop, so the screen that was leaving is taken out and the arrows work again.
  // The same holds while the power-ups page covers the car's screens: their slides cannot play
  // there, so a car changed from that page (or changed there and back) is shown at once when the
  // page goes, and the arrows stay free.
  const platform::SceneObject* page = actualUI ? actualUI->parent() : nullptr;
  if ((ShopRoot && !ShopRoot->activeInHierarchy()) || (page && !page->activeInHierarchy())) {
    for (platform::SceneObject* screen : shopUIs)
      if (screen && screen != actualUI && screen->activeSelf()) screen->SetActive(false);
    StopController* stop = StopController::instance;
    if (stop && stop->wait) {
      // The slides asked for cannot play out: forget them, or a screen would slide away when it
      // next shows.
      for (platform::SceneObject* screen : shopUIs)
        if (auto* slide = screen ? screen->get<ResetShopAnim>() : nullptr) slide->ResetAnim();
      if (actualUI) actualUI->SetActive(true);
      stop->wait = false;
    }
  }
  const std::uint64_t generation = LocalizationManager::i().Generation();
  if (generation == shownGeneration_) return;
  shownGeneration_ = generation;
  RedrawScreens();
}

void ShopController::GatherSideGunTables() {
  carsSideGunDamages = {car1SidegunDamage, car2SidegunDamage, car3SidegunDamage, car4SidegunDamage, car5SidegunDamage};
}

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

std::optional<int> ShopController::PriceAt(const std::vector<int>& prices, int level) {
  if (level < 0 || static_cast<std::size_t>(level) >= prices.size()) return std::nullopt;
  return prices[static_cast<std::size_t>(level)];
}

bool ShopController::CanBuy() const {
  const int money = Money();
  auto affordable = [money](const std::vector<int>& prices, int level) {
    const std::optional<int> price = level < kMaxLevel ? PriceAt(prices, level) : std::nullopt;
    return price && money >= *price;
  };
  return affordable(PowerupPrices, std::min({magnet, nitro, laser, rocket, heal, rapidshot})) ||
         affordable(GetCarPrices(), std::min({shield, gun, doubleGun}));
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

int ShopController::GetShieldHealth() const { return At(health, shield); }

void ShopController::RedrawScreens() {
  if (actualUI)
    if (auto* screen = actualUI->get<UpgradeCar>()) screen->SetUI();
  if (powerUpShopUI)
    if (auto* screen = powerUpShopUI->get<PowerUpsUI>()) screen->SetUI();
}

void ShopController::LoadUI() {
  RedrawScreens();
  CheckIfCarBought();
  // Saved before the trophies are refreshed, so a trophy that reads the stored levels sees the
  // purchase that completes it.
  if (SaveController::instance) SaveController::instance->SaveGame();
  if (AchievementController::instance) AchievementController::instance->UpdateTrophyAchievementsFull();
  if (BountiesController::instance) BountiesController::instance->UpdateBounties();
  // The tutorial's shop step: first the gun upgrade, then, once it is bought, the trophies. The
  // bought flag lasts only until the game quits; a gun already above level 0 counts too, or a start
  // in the middle of the tutorial would ask for a second level its coins cannot pay, under a shade
  // that leaves nothing else to tap.
  if (OnboardingController* onboarding = OnboardingController::instance) {
    onboarding->DisableShopAll();
    if (onboarding->Onboarded == 0) {
      const bool upgraded = onboarding->UpgradeOnboarded || gun > 0;
      SetShown(upgraded ? onboarding->ShopBlocker2 : onboarding->ShopBlocker1, true);
      SetShown(upgraded ? onboarding->ShopHand2 : onboarding->ShopHand1, true);
    }
  }
}

void ShopController::CheckIfCarBought() {
  const CarChangeController* cars = CarChangeController::instance;
  const int car = CurrentCar();
  const bool owned = !cars || cars->IsCurrentCarOwned();
  if (car == 0 || owned) {
    SetShown(ShopPlayButton, true);
    SetShown(ShopPlayButtonLocked, false);
    SetShown(ShopBuyButton, false);
    return;
  }
  SetShown(ShopPlayButton, false);
  const AchievementController* quests = AchievementController::instance;
  if (!quests || !quests->IsCurrentCarAchievementsCompleted()) {
    SetShown(ShopPlayButtonLocked, true);
    SetShown(ShopBuyButton, false);
    return;
  }
  SetShown(ShopPlayButtonLocked, false);
  SetShown(ShopBuyButton, true);
  if (!ShopBuyButton) return;
  const int price = quests->CarPrice(car - 1);
  if (auto* label = ShopBuyButton->getInChildren<platform::Text>()) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    label->text.assign(buffer, result.ptr);
  }
  if (auto* button = ShopBuyButton->get<platform::Button>()) button->interactable = Money() >= price;
}

void ShopController::SetDoubleGun() {
  platform::SceneObject* car = PowerUpController::instance ? PowerUpController::instance->actualPlayer : nullptr;
  CarStats* stats = car ? car->get<CarStats>() : nullptr;
  if (stats && stats->DoubleGuns) stats->DoubleGuns->SetActive(doubleGun > 0);
}

void ShopController::BuyCar() {
  if (AchievementController::instance) AchievementController::instance->BuyCar(CurrentCar() - 1);
}

// The price is read at the level being left. The screens make a button non-interactable whenever
// its purchase is not possible, so nothing is checked again here.
void ShopController::Buy(int& level, const std::vector<int>& prices) {
  // Past the maximum the tables have no price and no stat: a level never passes 10.
  if (level >= kMaxLevel) return;
  if (MoneyController::instance) MoneyController::instance->SubstractMoney(At(prices, level));
  level += 1;
  CountPurchase();
}

void ShopController::BuyShield() {
  Buy(shield, GetCarPrices());
  LoadUI();
}

void ShopController::BuyGun() {
  Buy(gun, GetCarPrices());
  if (OnboardingController::instance) OnboardingController::instance->UpgradeOnboarded = true;
  LoadUI();
}

void ShopController::BuyDoubleGun() {
  Buy(doubleGun, GetCarPrices());
  SetDoubleGun();
  LoadUI();
}

void ShopController::BuyMagnet() {
  Buy(magnet, PowerupPrices);
  LoadUI();
}
void ShopController::BuyNitro() {
  Buy(nitro, PowerupPrices);
  LoadUI();
}
void ShopController::BuyLaser() {
  Buy(laser, PowerupPrices);
  LoadUI();
}
void ShopController::BuyRocket() {
  Buy(rocket, PowerupPrices);
  LoadUI();
}
void ShopController::BuyHeal() {
  Buy(heal, PowerupPrices);
  LoadUI();
}
void ShopController::BuyRapidShot() {
  Buy(rapidshot, PowerupPrices);
  LoadUI();
}

}  // namespace game

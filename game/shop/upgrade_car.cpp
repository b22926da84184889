/*
 * Redraws the upgrade screen from the current shop, money and car state. SetUI refreshes the money
 * display, then the three parts, then the owned or locked panels; each part setter passes its own
 * level and widgets to the shared SetPart. No state is cached here, so after a change of level,
 * money or car the setters have to run again for the screen to match. Widgets left unset are
 * skipped.
 */
#include "game/shop/upgrade_car.h"

#include <optional>

#include "game/flow/money_controller.h"
#include "game/localization/text_keys.h"
#include "game/player/car_change_controller.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_labels.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

void UpgradeCar::SetUI() {
  if (MoneyController::instance) MoneyController::instance->UpdateMoneyUI();
  SetShield();
  SetMainGun();
  SetDoubleGun();
  SetUpgradesOrQuestsActive();
}

void UpgradeCar::SetShield() {
  if (ShopController::instance) SetPart(ShopController::instance->shield, ShieldLevel, ShieldBar, Shield, ShieldIcon);
}

void UpgradeCar::SetMainGun() {
  if (ShopController::instance) SetPart(ShopController::instance->gun, GunLevel, GunBar, Gun, GunIcon);
}

void UpgradeCar::SetDoubleGun() {
  if (ShopController::instance)
    SetPart(ShopController::instance->doubleGun, DoubleGunLevel, DoubleGunBar, DoubleGun, DoubleGunIcon);
}

// The callers check ShopController::instance first, because it is dereferenced here at once.
void UpgradeCar::SetPart(int level, platform::Text* levelText, platform::Image* bar, platform::Button* button,
                         platform::Image* icon) {
  const std::optional<int> offer = ShopController::PriceAt(ShopController::instance->GetCarPrices(), level);
  // A missing offer is shown as price 0, but the later test of `offer` keeps that 0 from counting
  // as affordable.
  const int price = offer.value_or(0);
  platform::Text* label = button ? button->object().getInChildren<platform::Text>(true) : nullptr;
  platform::Color color;
  bool interactable;
  if (level > ShopController::kMaxLevel - 1) {
    const std::string max = shop_labels::Label(TextKeys::max);
    if (levelText) levelText->text = max;
    if (label) label->text = max;
    if (bar) bar->fillAmount = 1;
    interactable = false;
    color = DisableTextColor;
  } else {
    if (levelText) shop_labels::WriteLevel(*levelText, level);
    if (label) shop_labels::WriteNumber(*label, price);
    // The casts keep the fraction: with a top level of 10, level 4 fills 0.4, where integer
    // division would give 0.
    if (bar) bar->fillAmount = static_cast<float>(level) / static_cast<float>(ShopController::kMaxLevel);
    interactable = true;
    color = ActiveTextColor;
  }
  const bool owned = CarChangeController::instance ? CarChangeController::instance->IsCurrentCarOwned() : true;
  const int money = MoneyController::instance ? MoneyController::instance->money : 0;
  // This can only turn the button off, so a part at its top level stays disabled however much
  // money there is. Without a CarChangeController the car counts as owned; without a
  // MoneyController the money is 0.
  if (!(owned && offer && price <= money)) {
    interactable = false;
    color = DisableTextColor;
  }
  if (button) button->interactable = interactable;
  if (label) label->color = color;
  if (icon) icon->color = color;
}

void UpgradeCar::SetUpgradesOrQuestsActive() {
  const bool owned = CarChangeController::instance ? CarChangeController::instance->IsCurrentCarOwned() : true;
  for (platform::SceneObject* wrapper : {MainGunWrapper, DoubleGunWrapper, ShieldWrapper})
    if (wrapper) wrapper->SetActive(owned);
  if (LockedWrapper) LockedWrapper->SetActive(!owned);
}

}  // namespace game

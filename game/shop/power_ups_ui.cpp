/*
 * Draws the power-up rows from the shop's current levels and the coin balance. SetUI copies each
 * level into its row, then SetRow sets the look for that level and afterwards greys out a purchase
 * that cannot be made. No level is raised and no money spent here; ShopController calls SetUI
 * again after a purchase or a language change.
 */
#include "game/shop/power_ups_ui.h"

#include <cstddef>
#include <optional>

#include "game/flow/money_controller.h"
#include "game/localization/text_keys.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_labels.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

template <class T>
void SetColor(T* widget, platform::Color color) {
  if (widget) widget->color = color;
}

void SetOn(platform::Component* c, bool on) {
  if (c) c->setEnabled(on);
}

}  // namespace

void PowerUpsUI::SetUI() {
  if (MoneyController::instance) MoneyController::instance->UpdateMoneyUI();
  const ShopController* shop = ShopController::instance;
  if (!shop) return;
  // Same order as the rows of PowerUpUIs, since both are read with one index: a new power-up must
  // take the same place in each.
  const int levels[6] = {shop->magnet, shop->nitro, shop->laser, shop->rocket, shop->heal, shop->rapidshot};
  for (std::size_t i = 0; i < PowerUpUIs.size(); ++i)
    if (PowerUpUIs[i]) PowerUpUIs[i]->level = levels[i];
  for (PowerUpBtnUI* row : PowerUpUIs)
    if (row) SetRow(*row);
}

void PowerUpsUI::SetRow(PowerUpBtnUI& row) const {
  const int L = row.level;
  // Empty when the table has no price for this level. The 0 below is then only shown; the missing
  // offer still disables the button.
  const std::optional<int> offer = ShopController::PriceAt(ShopController::instance->PowerupPrices, L);
  const int price = offer.value_or(0);
  const bool atMax = L > ShopController::kMaxLevel - 1;
  if (atMax) {
    SetOn(row.Lock, false);
    if (row.Level) row.Level->text = shop_labels::Label(TextKeys::max);
    SetOn(row.BuyBtnText, false);
    if (row.BuyBtn) row.BuyBtn->interactable = false;
    if (row.Bar) row.Bar->fillAmount = 1;
    SetOn(row.Price, false);
    SetOn(row.MoneyIcon, false);
    if (row.MaxText) row.MaxText->SetActive(true);
    // A save loaded at the top never passes through level 0's locked look, but a screen drawn
    // first at level 0 would keep it: the top level lights the icon.
    SetColor(row.Icon, ActiveTextColor);
  } else {
    const bool locked = L <= 0;
    if (row.Level) {
      if (locked)
        row.Level->text = shop_labels::Label(TextKeys::locked);
      else
        shop_labels::WriteLevel(*row.Level, L);
    }
    if (row.Price) shop_labels::WriteNumber(*row.Price, price);
    if (row.BuyBtnText) row.BuyBtnText->text = shop_labels::Label(locked ? TextKeys::unlock : TextKeys::upgrade);
    // Level 3 of 10 fills 0.3 of the bar.
    if (row.Bar)
      row.Bar->fillAmount = locked ? 0.0f : static_cast<float>(L) / static_cast<float>(ShopController::kMaxLevel);
    SetOn(row.Lock, locked);
    SetOn(row.Price, true);
    SetOn(row.BuyBtnText, true);
    SetOn(row.MoneyIcon, true);
    if (row.MaxText) row.MaxText->SetActive(false);
    if (row.BuyBtn) row.BuyBtn->interactable = true;
    SetColor(row.Icon, locked ? LockedIconColor : ActiveTextColor);
    SetColor(row.BuyBtnText, ActiveTextColor);
    SetColor(row.Price, ActiveTextColor);
    SetColor(row.MoneyIcon, ActiveTextColor);
  }
  const int money = MoneyController::instance ? MoneyController::instance->money : 0;
  // Has to run last, because it overrides the button state and colours set above. It only ever
  // disables, so a maxed row stays unbuyable even with money to spare. A price equal to the
  // balance can still be bought.
  if (!offer || price > money) {
    if (row.BuyBtn) row.BuyBtn->interactable = false;
    SetColor(row.Price, DisableTextColor);
    SetColor(row.BuyBtnText, DisableTextColor);
    SetColor(row.MoneyIcon, DisableTextColor);
  }
}

}  // namespace game

// The shop's power-up screen (six rows: level, bar, icon, padlock, price and buy button) and the
// tabs that switch between it and the current car's upgrades.
#include <array>
#include <functional>
#include <string>

#include "game/game.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "game/scene/shop_layout.h"

namespace game {

using namespace platform;

namespace shop {

// Returns the groove, not the fill: a caller that wants to move the bar looks up the "Fill" child
// and sets its fillAmount, which starts empty at 0.
SceneObject& bar(SceneContext& ctx, SceneObject& parent, Vec2 pos, Vec2 size) {
  SceneObject& groove = ctx.ui.node(parent, "Bar", {0, 0}, pos, size);
  ctx.ui.image(groove, "hp_bar", ui::kInk, ImageType::Sliced)->raycastTarget = false;
  SceneObject& fill = ctx.ui.fill(groove, "Fill", 5);
  Image* f = ctx.ui.image(fill, "hp_bar", ui::kAccent, ImageType::Filled);
  f->preserveAspect = false;
  f->raycastTarget = false;
  f->fillAmount = 0;
  return groove;
}

Text* priceTag(SceneContext& ctx, SceneObject& button, float fontSize) {
  SceneObject& amount = ctx.scene.create("Price", &button);
  amount.tag = "UI";
  // The text spans the button less these margins, so a 210 wide button leaves 170 for the price. A
  // caller may stretch it again, as the buy-car button does to make room for its coin.
  amount.add<RectLayout>()->stretch(20, 10, 20, 10);
  Text* t = ctx.ui.text(amount, "0", fontSize, ui::kText, TextAlign::MiddleCenter);
  t->wrap = false;
  return t;
}

Image* coin(SceneContext& ctx, SceneObject& parent, Vec2 anchor, Vec2 pos, float size) {
  SceneObject& icon = ctx.ui.node(parent, "Coin", anchor, pos, {size, size});
  Image* image = ctx.ui.image(icon, "icon_coin");
  image->raycastTarget = false;
  return image;
}

}  // namespace shop

namespace {

// What differs between the rows; buy is a member pointer, so one function can build them all.
struct PowerUpRowDef {
  const char* name;
  std::string_view key;
  const char* icon;
  void (ShopController::*buy)();
};

// Builds one row and leaves its widgets in the PowerUpBtnUI it returns. Across the 940 wide row
// the icon takes 18 to 110, the name, level and bar 124 to 474, the price 478 to 590, the coin 606
// to 652 and the button 664 to 926, so widening one piece means moving its neighbours.
PowerUpBtnUI* powerUpRow(SceneContext& ctx, SceneObject& parent, const PowerUpRowDef& def, float y) {
  SceneObject& row =
      ctx.ui.panel(parent, def.name, {0.5f, 1}, {0, y}, {shop::kRowWidth, shop::kPowerUpRowHeight}, shop::kRowColor);
  auto* ui = row.add<PowerUpBtnUI>();
  SceneObject& i = ctx.ui.node(row, "Icon", {0, 0.5f}, {18, 0}, {92, 92});
  ui->Icon = ctx.ui.image(i, def.icon);
  ui->Icon->raycastTarget = false;
  // A child of the icon, so the padlock stays on its lower right corner wherever the icon goes.
  SceneObject& lock = ctx.ui.node(i, "Lock", {1, 0}, {2, -4}, {50, 50});
  ui->Lock = ctx.ui.image(lock, "icon_lock");
  ui->Lock->raycastTarget = false;
  // The name and the level on one line, the bar under them.
  SceneObject& n = ctx.ui.node(row, "Name", {0, 1}, {124, -16}, {200, 40});
  Text* name = ctx.ui.label(n, def.key, 36, CASE_TYPE::UPPER, ui::kText, TextAlign::MiddleLeft);
  // Without wrapping, a long translation has to shrink to fit the 200 wide box.
  name->wrap = false;
  name->minFontSize = 14;  // "БЫСТРАЯ СТРЕЛЬБА"
  SceneObject& l = ctx.ui.node(row, "Level", {0, 1}, {340, -16}, {134, 40});
  ui->Level = ctx.ui.text(l, "", 32, ui::kAccent, TextAlign::MiddleRight);
  ui->Level->wrap = false;
  // The name looked up must match the one shop::bar() gives the child.
  ui->Bar = shop::bar(ctx, row, {124, 12}, {350, 22}).find("Fill")->get<Image>();

  SceneObject& price = ctx.ui.node(row, "Price", {0, 0.5f}, {478, 0}, {112, 60});
  ui->Price = ctx.ui.text(price, "", 40, ui::kText, TextAlign::MiddleRight);
  ui->Price->wrap = false;
  ui->MoneyIcon = shop::coin(ctx, row, {0, 0.5f}, {606, 0}, 46);

  // The click handler keeps copies of these two pointers, because def refers to an array local to
  // buildPowerUpScreen() that is gone by the first tap.
  ShopController* shop = ctx.shop;
  auto buy = def.buy;
  Button* button =
      ctx.ui.button(row, "Buy", {1, 0.5f}, {-14, 0}, {262, 96}, ui::kGo, "", "", [shop, buy] { (shop->*buy)(); });
  ui->BuyBtn = button;
  SceneObject& label = ctx.ui.fill(button->object(), "Label", 18);
  ui->BuyBtnText = ctx.ui.text(label, "", 36, ui::kText, TextAlign::MiddleCenter);
  ui->BuyBtnText->wrap = false;

  // Shares the button's area with the label above, so it starts hidden.
  SceneObject& max = ctx.ui.fill(button->object(), "Max", 18);
  ctx.ui.label(max, TextKeys::max, 56, CASE_TYPE::UPPER, ui::kAccent);
  max.SetActive(false);
  ui->MaxText = &max;
  return ui;
}

}  // namespace

// Has to run before buildShopTabs(), which is handed the powerUpShopUI set at the end of this
// function.
void buildPowerUpScreen(SceneContext& ctx, SceneObject& front) {
  SceneObject& screen = ctx.ui.fill(front, "PowerUps");
  auto* ui = screen.add<PowerUpsUI>();
  ui->ActiveTextColor = ui::kText;
  ui->DisableTextColor = shop::kDisabled;
  ui->LockedIconColor = Color{0.35f, 0.37f, 0.45f, 1};
  // A row's place here is also its index in PowerUpUIs.
  const PowerUpRowDef rows[6] = {
      {"Magnet", LString::UPG_NAME_1, "icon_magnet", &ShopController::BuyMagnet},
      {"Nitro", LString::UPG_NAME_2, "icon_nitro", &ShopController::BuyNitro},
      {"Laser", LString::UPG_NAME_3, "icon_laser", &ShopController::BuyLaser},
      {"Rocket", LString::UPG_NAME_4, "icon_rocket", &ShopController::BuyRocket},
      {"Heal", LString::UPG_NAME_5, "icon_heal", &ShopController::BuyHeal},
      {"RapidShot", LString::UPG_NAME_6, "icon_rapid_shot", &ShopController::BuyRapidShot},
  };
  for (std::size_t i = 0; i < 6; ++i) {
    // Offsets go down from the top of the screen in steps of 112: the first row is at -502, the
    // second at -614 and the last at -1062.
    const float y = -shop::kScreenTop - static_cast<float>(i) * (shop::kPowerUpRowHeight + shop::kPowerUpRowGap);
    ui->PowerUpUIs[i] = powerUpRow(ctx, screen, rows[i], y);
  }
  ctx.shop->powerUpShopUI = &screen;
}

void buildShopTabs(SceneContext& ctx, SceneObject& front, SceneObject& upgrades, SceneObject& powerUps) {
  // Two tabs over the screens: the current car's upgrades, or the power-ups every car shares. The
  // chosen tab is lit.
  SceneObject& tabs = ctx.ui.node(front, "Tabs", {0.5f, 1}, {0, -shop::kTabsTop}, {shop::kRowWidth, shop::kTabHeight});
  // Half of 940 less 10 is 460 for each tab, which leaves a gap of 20 between them.
  const float w = shop::kRowWidth / 2 - 10;
  // Both tabs are made without a handler, since each handler recolours both and so needs the two
  // images first.
  Button* car = ctx.ui.button(tabs, "UpgradesTab", {0, 0.5f}, {0, 0}, {w, shop::kTabHeight}, ui::kAccent, "",
                              TextKeys::upgrades, nullptr, 56);
  Button* power = ctx.ui.button(tabs, "PowerUpsTab", {1, 0.5f}, {0, 0}, {w, shop::kTabHeight}, ui::kPanel, "",
                                TextKeys::power_ups, nullptr, 56);
  Image* carLook = car->object().get<Image>();
  Image* powerLook = power->object().get<Image>();
  SceneObject* u = &upgrades;
  SceneObject* p = &powerUps;
  // Copied into both listeners, which outlive this call, so it holds plain pointers by value.
  auto select = [u, p, carLook, powerLook](bool carTab) {
    u->SetActive(carTab);
    p->SetActive(!carTab);
    carLook->color = carTab ? ui::kAccent : ui::kPanel;
    powerLook->color = carTab ? ui::kPanel : ui::kAccent;
  };
  car->addListener([select] { select(true); });
  power->addListener([select] { select(false); });
  // Sets the opening state through the same path as a tap, so the visible screen and the lit tab
  // agree from the start.
  select(true);
}

}  // namespace game

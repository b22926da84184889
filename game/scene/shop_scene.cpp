// The shop around the start screen: the stage the car stands on, the arrows that flip through the
// five cars, one upgrade screen per car (shield, main gun, side guns, or a locked panel) that slides
// with the car change, the play, locked-play and buy-car buttons, and the tabs between the car's
// upgrades and the power-ups (built in shop_power_ups_scene.cpp).
#include <memory>
#include <string>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/draw_layers.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "game/scene/shop_layout.h"
#include "platform/animation/animator.h"

namespace game {

using namespace platform;

namespace {

// A car's upgrade screen slides a screen's width: out on "GoLeft"/"GoRight", in on
// "ComeRight"/"ComeLeft" (from the right, from the left). The end of a slide in clears the flags
// and lets the next car change through (ResetShopAnim).
std::shared_ptr<AnimatorController> slideController() {
  constexpr float kTime = 0.3f;
  constexpr float kAway = 1100;
  const Vec3 home{0, 0, 0}, left{-kAway, 0, 0}, right{kAway, 0, 0};
  auto c = std::make_shared<AnimatorController>();
  c->addBool("GoLeft").addBool("GoRight").addBool("ComeLeft").addBool("ComeRight").addBool("Come").addBool("Away");
  // The screen that slid out leaves play; the car change that brings it back activates it again.
  auto goes = [&](const char* name, Vec3 to) {
    return Clip(name, kTime).position("Content", {{0, home}, {kTime, to}}).event(kTime, op::DeactivateObject);
  };
  auto comes = [&](const char* name, Vec3 from) {
    return Clip(name, kTime)
        .position("Content", {{0, from}, {kTime, home}})
        .active("Content", {{0, true}})
        .event(kTime, op::ResetAnim);
  };
  c->state("Shown", Clip("Shown", 0.05f).position("Content", {{0, home}}).active("Content", {{0, true}}))
      .state("GoLeft", goes("GoLeft", left))
      .state("GoRight", goes("GoRight", right))
      .state("ComeRight", comes("ComeRight", right))
      .state("ComeLeft", comes("ComeLeft", left))
      .transition("Shown", "GoLeft", {.when = {Condition::If("GoLeft")}})
      .transition("Shown", "GoRight", {.when = {Condition::If("GoRight")}})
      .transition("Shown", "ComeRight", {.when = {Condition::If("ComeRight")}})
      .transition("Shown", "ComeLeft", {.when = {Condition::If("ComeLeft")}})
      .transition("ComeRight", "Shown", {.exitTime = 1.0f})
      .transition("ComeLeft", "Shown", {.exitTime = 1.0f});
  return c;
}

struct PartRow {
  SceneObject* wrapper;
  Text* level;
  Image* bar;
  Button* buy;
  Image* icon;
};

// One part: icon, name, level, bar, and the buy button showing the price.
PartRow partRow(SceneContext& ctx, SceneObject& parent, const char* name, float y, std::string_view key,
                const char* icon, std::function<void()> buy) {
  SceneObject& row =
      ctx.ui.panel(parent, name, {0.5f, 1}, {0, y}, {shop::kRowWidth, shop::kPartRowHeight}, shop::kRowColor);
  SceneObject& i = ctx.ui.node(row, "Icon", {0, 0.5f}, {24, 0}, {130, 130});
  Image* iconImage = ctx.ui.image(i, icon);
  iconImage->raycastTarget = false;
  SceneObject& n = ctx.ui.node(row, "Name", {0, 1}, {174, -24}, {330, 76});
  ctx.ui.label(n, key, 54, CASE_TYPE::UPPER, ui::kText, TextAlign::MiddleLeft);
  SceneObject& l = ctx.ui.node(row, "Level", {0, 1}, {514, -24}, {160, 76});
  Text* level = ctx.ui.text(l, "0 / 10", 46, ui::kAccent, TextAlign::MiddleRight);
  SceneObject& b = shop::bar(ctx, row, {174, 40}, {500, 38});
  Image* fill = b.find("Fill")->get<Image>();
  Button* button = ctx.ui.button(row, "Buy", {1, 0.5f}, {-24, 0}, {210, 150}, ui::kGo, "", "", std::move(buy));
  shop::priceTag(ctx, button->object(), 56);
  return {&row, level, fill, button, iconImage};
}

void buildUpgradeScreen(SceneContext& ctx, SceneObject& upgrades, int car) {
  SceneObject& screen = ctx.ui.fill(upgrades, "Car" + std::to_string(car + 1) + "Upgrades");
  SceneObject& content = ctx.ui.fill(screen, "Content");
  auto* ui = screen.add<UpgradeCar>();
  ui->ActiveTextColor = ui::kText;
  ui->DisableTextColor = shop::kDisabled;
  ShopController* shop = ctx.shop;
  const PartRow s = partRow(ctx, content, "Shield", -shop::kScreenTop, TextKeys::shield, "icon_shield",
                            [shop] { shop->BuyShield(); });
  const float step = shop::kPartRowHeight + shop::kPartRowGap;
  const PartRow g = partRow(ctx, content, "MainGun", -shop::kScreenTop - step, TextKeys::main_gun, "icon_main_gun",
                            [shop] { shop->BuyGun(); });
  const PartRow d = partRow(ctx, content, "SideGuns", -shop::kScreenTop - 2 * step, TextKeys::side_guns,
                            "icon_side_guns", [shop] { shop->BuyDoubleGun(); });
  ui->ShieldWrapper = s.wrapper;
  ui->ShieldLevel = s.level;
  ui->ShieldBar = s.bar;
  ui->Shield = s.buy;
  ui->ShieldIcon = s.icon;
  ui->MainGunWrapper = g.wrapper;
  ui->GunLevel = g.level;
  ui->GunBar = g.bar;
  ui->Gun = g.buy;
  ui->GunIcon = g.icon;
  ui->DoubleGunWrapper = d.wrapper;
  ui->DoubleGunLevel = d.level;
  ui->DoubleGunBar = d.bar;
  ui->DoubleGun = d.buy;
  ui->DoubleGunIcon = d.icon;

  if (car > 0) {
    // A car not owned yet: its quests are still to do, or it is waiting to be bought.
    SceneObject& locked =
        ctx.ui.panel(content, "Locked", {0.5f, 1}, {0, -shop::kScreenTop},
                     {shop::kRowWidth, 3 * shop::kPartRowHeight + 2 * shop::kPartRowGap}, shop::kRowColor);
    SceneObject& padlock = ctx.ui.node(locked, "Padlock", {0.5f, 1}, {0, -60}, {200, 200});
    ctx.ui.image(padlock, "icon_lock")->raycastTarget = false;
    SceneObject& title = ctx.ui.node(locked, "Title", {0.5f, 1}, {0, -280}, {860, 110});
    ctx.ui.label(title, LString::LOCKED, 84, CASE_TYPE::UPPER, ui::kAccent);
    SceneObject& hint = ctx.ui.node(locked, "Hint", {0.5f, 1}, {0, -410}, {860, 180});
    ctx.ui.label(hint, TextKeys::unlock_car_hint, 52, CASE_TYPE::UNFORMATTED);
    ui->LockedWrapper = &locked;
    locked.SetActive(false);
  }

  auto* anim = screen.add<Animator>();
  anim->controller = slideController();
  anim->updateUnscaled = true;
  screen.add<ResetShopAnim>();
  screen.add<AnimationSetBool>();
  // Only the current car's screen shows; the others come in with their car.
  if (car != 0) screen.SetActive(false);
  ctx.shop->shopUIs.push_back(&screen);
}

void buildCarButtons(SceneContext& ctx, SceneObject& front) {
  CarChangeController* cars = ctx.carChange;
  // Beside the car on show, at its height on screen.
  ctx.ui.button(front, "LeftArrow", {0, 0}, {60, shop::kCarRowBottom}, {150, 150}, ui::kPanel, "icon_arrow_left", "",
                [cars] { cars->LeftArrow(); });
  ctx.ui.button(front, "RightArrow", {1, 0}, {-60, shop::kCarRowBottom}, {150, 150}, ui::kPanel, "icon_arrow_right", "",
                [cars] { cars->RightArrow(); });

  ShopController* shop = ctx.shop;
  shop->ShopPlayButton = ctx.out.playButton;
  Button* locked = ctx.ui.button(front, "PlayButtonLocked", {0.5f, 0}, {0, 220}, {760, 200}, ui::kPanel, "icon_lock",
                                 LString::LOCKED, nullptr, 64);
  locked->interactable = false;
  shop->ShopPlayButtonLocked = &locked->object();
  locked->object().SetActive(false);
  Button* buy = ctx.ui.button(front, "BuyCarButton", {0.5f, 0}, {0, 220}, {760, 200}, ui::kAccent, "", "",
                              [shop] { shop->BuyCar(); });
  // The price between a coin and the same room on the other side, so it sits in the middle.
  shop::coin(ctx, buy->object(), {0, 0.5f}, {40, 0}, 124);
  shop::priceTag(ctx, buy->object(), 84)->object().get<RectLayout>()->stretch(180, 12, 180, 12);
  shop->ShopBuyButton = &buy->object();
  buy->object().SetActive(false);
}

void buildStage(SceneContext& ctx) {
  // The shop's backdrop in the world: the turntable the car on show stands on. Only the stopped
  // world shows it.
  const Vec2 place = ctx.tuning.player.startPlace;
  SceneObject& stage = ctx.scene.create("ShopStage");
  stage.transform.localPosition = {place.x, place.y, 0};
  ctx.sprite(stage, "shop_stage", layer::kShopStage);
  ctx.out.shopStage = &stage;
}

}  // namespace

void buildShop(SceneContext& ctx) {
  ShopController* shop = ctx.shop;
  const Tuning::Shop& t = ctx.tuning.shop;
  if (AchievementController* quests = ctx.achievements)
    quests->carPrice.assign(t.carUnlockPrices.begin(), t.carUnlockPrices.end());
  ctx.carChange->cars.assign(ctx.out.cars.begin(), ctx.out.cars.end());

  buildStage(ctx);
  SceneObject& front = *ctx.out.startScreen;
  shop->ShopRoot = &front;
  SceneObject& upgrades = ctx.ui.fill(front, "CarUpgrades");
  for (int car = 0; car < kCarCount; ++car) buildUpgradeScreen(ctx, upgrades, car);
  buildPowerUpScreen(ctx, front);
  buildShopTabs(ctx, front, upgrades, *shop->powerUpShopUI);
  buildCarButtons(ctx, front);
}

}  // namespace game

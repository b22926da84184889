// The result screen: what the run destroyed and how far it went, counting up from 0, the coins it
// pays, the new-best badge, and the way on: another try or the shop (with a badge when something
// there can be bought or collected). Its buttons stay locked until the figures have counted up.
#include <memory>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"

namespace game {

using namespace platform;

namespace {

// The panel comes up once the car's death has played out, so the player sees the wreck first.
constexpr float kShowAfter = 0.9f;
// The figures take 52 steps, just over a second, to count up; the buttons unlock once they have.
constexpr float kUnlockButtonsAt = kShowAfter + 1.3f;
// The badge bounces in as the count ends.
constexpr float kBadgeAt = kShowAfter + 1.1f;

std::shared_ptr<AnimatorController> resultController() {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Death").addTrigger("NewBest");
  c->state("Hidden", Clip("HideResult", 0.05f).active("Panel", {{0, false}}))
      .state("Shown", Clip("ShowResult", kUnlockButtonsAt + 0.1f)
                          .active("Panel", {{0, false}, {kShowAfter, true}})
                          .scale("Panel/Box", {{kShowAfter, {0.8f, 0.8f, 1}},
                                               {kShowAfter + 0.2f, {1.04f, 1.04f, 1}},
                                               {kShowAfter + 0.3f, {1, 1, 1}}})
                          .event(kShowAfter + 0.1f, op::PlaySound)
                          .event(kUnlockButtonsAt, op::ActivateRestartAndShopButtons))
      .transition("Hidden", "Shown", {.when = {Condition::If("Death")}})
      .transition("Shown", "Hidden", {.when = {Condition::IfNot("Death")}});
  // The badge bounces in on a layer of its own, whatever the panel does.
  c->addLayer("Best")
      .emptyState("Idle")
      .state("Best", Clip("NewBest", kBadgeAt + 0.45f)
                         .scale("Panel/Box/NewBest", {{0, {0.001f, 0.001f, 1}},
                                                      {kBadgeAt, {0.001f, 0.001f, 1}},
                                                      {kBadgeAt + 0.2f, {1.25f, 1.25f, 1}},
                                                      {kBadgeAt + 0.45f, {1, 1, 1}}})
                         .event(kBadgeAt + 0.05f, op::PlayNewBestSound))
      .transition("Idle", "Best", {.when = {Condition::If("NewBest")}})
      .transition("Best", "Idle", {.exitTime = 1.0f});
  return c;
}

// One figure: its label on the left, the number counting up on the right.
Text* figureRow(SceneContext& ctx, SceneObject& box, const char* name, float y, std::string_view key, Color color) {
  SceneObject& row = ctx.ui.node(box, name, {0.5f, 1}, {0, y}, {780, 120});
  SceneObject& label = ctx.ui.node(row, "Label", {0, 0.5f}, {0, 0}, {540, 110});
  Text* l = ctx.ui.label(label, key, 58, CASE_TYPE::UNFORMATTED, color, TextAlign::MiddleLeft);
  l->wrap = false;
  SceneObject& value = ctx.ui.node(row, "Value", {1, 0.5f}, {0, 0}, {220, 110});
  Text* v = ctx.ui.text(value, "0", 72, color, TextAlign::MiddleRight);
  value.add<CountUpTo>();
  return v;
}

}  // namespace

void buildResultScreen(SceneContext& ctx) {
  SceneObject& root = ctx.ui.fill(*ctx.out.canvas, "DeathUI");
  root.add<Animator>()->controller = resultController();
  auto* screen = root.add<DeathScreenScript>();
  root.add<ResultUISound>();
  root.add<AnimationSetBool>();
  ctx.out.deathUI = &root;

  SceneObject& panel = ctx.ui.fill(root, "Panel");
  ctx.ui.dimmer(panel);
  SceneObject& box = ctx.ui.panel(panel, "Box", {0.5f, 0.5f}, {0, 20}, {900, 1400});
  SceneObject& title = ctx.ui.node(box, "Title", {0.5f, 1}, {0, -50}, {780, 150});
  ctx.ui.label(title, LString::RESULT_0, 100);

  SceneObject& best = ctx.ui.node(box, "NewBest", {0.5f, 1}, {0, -215}, {720, 120});
  ctx.ui.image(best, "button", ui::kAccent, ImageType::Sliced)->raycastTarget = false;
  SceneObject& star = ctx.ui.node(best, "Star", {0, 0.5f}, {24, 0}, {88, 88});
  ctx.ui.image(star, "star")->raycastTarget = false;
  SceneObject& bestText = ctx.ui.node(best, "Label", {0, 0.5f}, {128, 0}, {560, 100});
  ctx.ui.label(bestText, LString::RESULT_5, 64, CASE_TYPE::UPPER, ui::kInk)->outlineWidth = 0;
  best.SetActive(false);

  ScoreController& score = *ctx.score;
  score.killedCarsText = figureRow(ctx, box, "Cars", -370, LString::RESULT_1, ui::kText);
  score.distanceResultText = figureRow(ctx, box, "Distance", -500, LString::RESULT_2, ui::kText);
  score.killedbossesText = figureRow(ctx, box, "Bosses", -630, LString::RESULT_3, ui::kText);
  SceneObject& line = ctx.ui.node(box, "Line", {0.5f, 1}, {0, -765}, {780, 8});
  ctx.ui.rect(line, Color{1, 1, 1, 0.25f})->raycastTarget = false;
  score.totalText = figureRow(ctx, box, "Total", -800, LString::RESULT_4, ui::kAccent);
  // The total is coins: the coin sits between its label and its number.
  SceneObject& coin = ctx.ui.node(*box.find("Total"), "Coin", {1, 0.5f}, {-230, 0}, {84, 84});
  ctx.ui.image(coin, "icon_coin")->raycastTarget = false;
  score.NewBestUI = &best;
  score.DeathUI = &root;

  Button* restart = ctx.ui.button(
      box, "RestartButton", {0.5f, 0}, {0, 240}, {800, 164}, ui::kGo, "icon_restart", TextKeys::restart,
      [] {
        if (StartGameController::instance) StartGameController::instance->restartButton();
      },
      60);
  Button* shop = ctx.ui.button(box, "ShopButton", {0.5f, 0}, {0, 64}, {800, 150}, ui::kPanel, "icon_shop",
                               TextKeys::shop, [health = ctx.health] {
                                 health->EndDeathUI();
                                 if (StopController::instance) StopController::instance->SetShop();
                                 // The wreck was taken off the road; the shop shows the car whole.
                                 if (PowerUpController::instance && PowerUpController::instance->actualPlayer)
                                   PowerUpController::instance->actualPlayer->SetActive(true);
                               });
  screen->RestartButton = restart;
  ctx.out.restartButton = &restart->object();
  screen->ShopButton = shop;
  SceneObject& badge = ctx.ui.node(shop->object(), "CanBuyItem", {1, 1}, {20, 30}, {96, 96});
  ctx.ui.image(badge, "badge_alert")->raycastTarget = false;
  badge.SetActive(false);
  ctx.health->canBuyItem = &badge;

  panel.SetActive(false);
}

}  // namespace game

// The canvas and the screens on it: the start screen, the run's HUD and the level banners.
#include <memory>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "game/scene/screen_switch.h"
#include "platform/animation/animator.h"
#include "platform/ui/canvas.h"

namespace game {

using namespace platform;

namespace {

void buildStartScreen(SceneContext& ctx, SceneObject& canvas) {
  SceneObject& screen = ctx.ui.fill(canvas, "StartScreen");
  ctx.out.startScreen = &screen;
  // The title over a shade that fades into the road, so it and the shop's screens below it read on
  // every road kind.
  SceneObject& top = ctx.ui.node(screen, "TitleBand", {0.5f, 1}, {0, 0}, {1080, 1300});
  platform::Image* shade = ctx.ui.image(top, "ui_shade");
  shade->raycastTarget = false;
  shade->preserveAspect = false;
  // Below the top row, where the settings panel covers it whole.
  SceneObject& title = ctx.ui.node(screen, "Title", {0.5f, 1}, {0, -262}, {860, 104});
  Text* t = ctx.ui.text(title, "LANEFIRE", 92, ui::kAccent);  // the name, the same in every language
  t->outlineWidth = 6;

  SceneObject& moneyBox =
      ctx.ui.panel(screen, "Money", {0, 1}, {40, -40}, {360, 120}, Color{0.1f, 0.11f, 0.17f, 0.85f});
  SceneObject& coin = ctx.ui.node(moneyBox, "Icon", {0, 0.5f}, {20, 0}, {84, 84});
  ctx.ui.image(coin, "icon_coin")->raycastTarget = false;
  SceneObject& amount = ctx.ui.node(moneyBox, "Amount", {1, 0.5f}, {-24, 0}, {220, 100});
  ctx.money->moneyTextUI = ctx.ui.text(amount, "0", 64, ui::kText, TextAlign::MiddleRight);

  Button* play = ctx.ui.button(
      screen, "PlayButton", {0.5f, 0}, {0, 220}, {760, 200}, ui::kGo, "icon_play", TextKeys::play,
      [] {
        if (StopController::instance) StopController::instance->PlayGame();
      },
      84);
  ctx.out.playButton = &play->object();
  ctx.ui.button(screen, "MenuSettingsButton", {1, 1}, {-40, -40}, {140, 140}, ui::kPanel, "icon_settings", "", [] {
    if (StopController::instance) StopController::instance->SetSettings();
  });
}

void buildHud(SceneContext& ctx, SceneObject& canvas) {
  SceneObject& hud = ctx.ui.fill(canvas, "HUD");
  ctx.out.hud = &hud;
  SceneObject& bar = ctx.ui.panel(hud, "DistanceBar", {0, 1}, {40, -45}, {460, 130}, Color{0.1f, 0.11f, 0.17f, 0.8f});
  SceneObject& flag = ctx.ui.node(bar, "Icon", {0, 0.5f}, {24, 0}, {84, 84});
  ctx.ui.image(flag, "icon_distance")->raycastTarget = false;
  SceneObject& dist = ctx.ui.node(bar, "Distance", {1, 0.5f}, {-28, 0}, {320, 110});
  ctx.score->distanceText = ctx.ui.text(dist, "0 m", 72, ui::kText, TextAlign::MiddleRight);
  bar.get<Image>()->raycastTarget = false;

  Button* pause = ctx.ui.button(hud, "PauseButton", {1, 1}, {-40, -40}, {140, 140}, ui::kPanel, "icon_pause", "", [] {
    if (StopController::instance) StopController::instance->PauseGame();
  });
  Button* settings =
      ctx.ui.button(hud, "SettingsButton", {1, 1}, {-200, -40}, {140, 140}, ui::kPanel, "icon_settings", "", [] {
        if (StopController::instance) StopController::instance->SetSettings();
      });
  ctx.out.pauseButton = &pause->object();
  ctx.out.settingsButton = &settings->object();
}

void buildLevelBanners(SceneContext& ctx, SceneObject& canvas) {
  // The run's level banner ("Level 3" as a run starts).
  // Low enough that the pause panel, opened while it shows, covers it whole.
  SceneObject& lvl = ctx.ui.node(canvas, "LevelText", {0.5f, 0.5f}, {0, 240}, {900, 170});
  Text* lt = ctx.ui.text(lvl, "", 110, ui::kAccent);
  lt->scaleAsPicture = true;  // its pop would make the banner's glyphs again at every size it passes
  lt->color = Color{lt->color.r, lt->color.g, lt->color.b, 0};
  lt->outlineColor = Color{ui::kInk.r, ui::kInk.g, ui::kInk.b, 0};
  auto lvlCtl = std::make_shared<AnimatorController>();
  const Color on = ui::kAccent;
  const Color off{on.r, on.g, on.b, 0};
  lvlCtl->addTrigger("ShowLvl")
      .emptyState("Idle")
      .state("Show", Clip("ShowLvl", 2.2f)
                         .color("", {{0, off}, {0.3f, on}, {1.7f, on}, {2.2f, off}})
                         .scale("", {{0, {0.6f, 0.6f, 1}}, {0.3f, {1.1f, 1.1f, 1}}, {0.45f, {1, 1, 1}}}))
      .transition("Idle", "Show", {.when = {Condition::If("ShowLvl")}})
      .transition("Show", "Idle", {.exitTime = 1.0f})
      .anyState("Show", {.when = {Condition::If("ShowLvl")}, .toSelf = true});
  lvl.add<Animator>()->controller = lvlCtl;
  ctx.startGame->levelText = &lvl;

  // The level-change overlay: a flash, the road boosts, the new level's name.
  SceneObject& alpha = ctx.ui.fill(canvas, "LevelAlpha");
  Image* flash = ctx.ui.rect(alpha, Color{1, 1, 1, 0});
  flash->raycastTarget = false;
  SceneObject& name = ctx.ui.node(alpha, "LevelName", {0.5f, 0.5f}, {0, 120}, {900, 170});
  ctx.spawnRoad->LevelText = ctx.ui.text(name, "", 120, ui::kAccent);
  name.SetActive(false);
  auto alphaCtl = std::make_shared<AnimatorController>();
  alphaCtl->addBool("Show")
      .emptyState("Idle")
      .state("Show", Clip("LevelChange", 2.4f)
                         .color("", {{0, Color{1, 1, 1, 0}}, {0.15f, Color{1, 1, 1, 0.7f}}, {0.8f, Color{1, 1, 1, 0}}})
                         .active("LevelName", {{0, true}, {2.3f, false}})
                         .event(0.05f, op::SetRoadBoost)
                         // Under the flash the road is cleared for the new kind.
                         .event(0.15f, op::RemoveHolesAndRockets)
                         .event(0.15f, op::RemoveRiver)
                         .event(0.15f, op::HideBridges)
                         .event(1.6f, op::UnsetRoadBoost)
                         .event(2.4f, op::SetAnimBoolFalse, "Show"))
      .transition("Idle", "Show", {.when = {Condition::If("Show")}})
      .transition("Show", "Idle", {.when = {Condition::IfNot("Show")}});
  alpha.add<Animator>()->controller = alphaCtl;
  alpha.add<AnimationSetBool>();
  alpha.add<RoadClearEvents>();
  ctx.spawnRoad->levelAlpha = &alpha;
}

}  // namespace

void buildScreens(SceneContext& ctx) {
  SceneObject& canvasObj = ctx.scene.create("Canvas");
  canvasObj.tag = "UI";
  canvasObj.add<Canvas>();
  ctx.out.canvas = &canvasObj;
  buildStartScreen(ctx, canvasObj);
  buildHud(ctx, canvasObj);
  buildLevelBanners(ctx, canvasObj);
}

}  // namespace game

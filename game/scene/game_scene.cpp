#include "game/scene/game_scene.h"

#include <algorithm>
#include <vector>

#include "game/game.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "game/scene/screen_switch.h"
#include "platform/app/engine.h"
#include "platform/assets/resources.h"

namespace game {

using namespace platform;

namespace {

// What one subsystem needs of another, once both are built.
void wire(SceneContext& ctx) {
  auto* sw = ctx.out.canvas->add<ScreenSwitch>();
  sw->whileStopped = {ctx.out.startScreen, ctx.out.shopStage};
  sw->whilePlaying = {ctx.out.hud};
  sw->cover = ctx.out.instructions;

  ctx.stop->pauseUI = ctx.out.pausePanel;
  ctx.stop->settingsUI = ctx.out.settingsPanel;
  ctx.stop->pauseButton = ctx.out.pauseButton;
  ctx.stop->settingsButton = ctx.out.settingsButton;
}

constexpr const char* kTuningFile = "scene/tuning.json";

}  // namespace

bool GameScene::loadTuning(Engine& engine, Tuning& out, std::string& error) {
  auto text = engine.resources().readFile(kTuningFile);
  if (!text) {
    error = std::string(engine.resources().path(kTuningFile)) + ": cannot be read";
    return false;
  }
  return parseTuning(*text, engine.resources().path(kTuningFile), out, error);
}

bool GameScene::build(Engine& engine, const Tuning& tuning, std::string* error, GameSceneObjects* out) {
  const std::vector<SceneObject*> before = engine.scene().roots();
  SceneContext ctx(engine, tuning);
  // The order objects are made in is the order they update in: keep it.
  buildControllers(ctx);
  buildCamera(ctx);
  buildRoad(ctx);
  buildRiver(ctx);
  buildPools(ctx);
  buildWeapons(ctx);
  buildTraffic(ctx);
  buildBosses(ctx);
  buildHazards(ctx);
  buildPlayer(ctx);
  buildScreens(ctx);
  buildShop(ctx);
  buildQuests(ctx);
  buildTrophies(ctx);
  buildBounties(ctx);
  // Under the pause and settings panels: they open over a run's screens, never the other way.
  buildHealth(ctx);
  buildPanels(ctx);
  buildMenus(ctx);
  buildOnboarding(ctx);
  buildAudio(ctx);
  buildPowerUps(ctx);
  buildAds(ctx);
  wire(ctx);
  std::string why;
  if (!ctx.finishPools(why)) {
    // Nothing has been created yet, so taking the new objects down again leaves the scene as it was.
    for (SceneObject* root : engine.scene().roots())
      if (std::find(before.begin(), before.end(), root) == before.end()) engine.scene().destroy(*root);
    why = std::string(engine.resources().path(kTuningFile)) + ": " + why;
    engine.log().write(why);
    if (error) *error = why;
    return false;
  }
  engine.scene().flush();
  if (out) *out = ctx.out;
  return true;
}

bool GameScene::build(Engine& engine, std::string* error, GameSceneObjects* out) {
  Tuning tuning;
  std::string why;
  if (!loadTuning(engine, tuning, why)) {
    engine.log().write(why);
    if (error) *error = why;
    return false;
  }
  return build(engine, tuning, error, out);
}

}  // namespace game

#include "game/scene/game_scene.h"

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
  sw->whileStopped = {ctx.out.startScreen};
  sw->whilePlaying = {ctx.out.hud};

  ctx.stop->pauseUI = ctx.out.pausePanel;
  ctx.stop->settingsUI = ctx.out.settingsPanel;
  ctx.stop->pauseButton = ctx.out.pauseButton;
  ctx.stop->settingsButton = ctx.out.settingsButton;
}

}  // namespace

bool GameScene::loadTuning(Engine& engine, Tuning& out, std::string& error) {
  const char* file = "scene/tuning.json";
  auto text = engine.resources().readFile(file);
  if (!text) {
    error = std::string(engine.resources().path(file)) + ": cannot be read";
    return false;
  }
  return parseTuning(*text, engine.resources().path(file), out, error);
}

GameSceneObjects GameScene::build(Engine& engine, const Tuning& tuning) {
  SceneContext ctx(engine, tuning);
  // The order objects are made in is the order they update in: keep it.
  buildControllers(ctx);
  buildCamera(ctx);
  buildRoad(ctx);
  buildPools(ctx);
  buildPlayer(ctx);
  buildScreens(ctx);
  buildPanels(ctx);
  wire(ctx);
  ctx.finishPools();
  engine.scene().flush();
  return ctx.out;
}

bool GameScene::build(Engine& engine, std::string* error, GameSceneObjects* out) {
  Tuning tuning;
  std::string why;
  if (!loadTuning(engine, tuning, why)) {
    engine.log().write(why);
    if (error) *error = why;
    return false;
  }
  GameSceneObjects objects = build(engine, tuning);
  if (out) *out = objects;
  return true;
}

}  // namespace game

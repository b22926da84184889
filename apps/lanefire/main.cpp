// The Lanefire executable: the game in a window, or headless for simulation and screenshots.
#include <string>

#include "game/scene/autopilot_scene.h"
#include "game/scene/game_scene.h"
#include "game/scene/game_stats.h"
#include "game/scene/loading_scene.h"
#include "platform/app/demo_scene.h"
#include "platform/app/engine.h"
#include "platform/app/run.h"
#include "platform/app/scene_loader.h"
#ifdef LANEFIRE_INVARIANTS
#include "game/scene/invariant_checks.h"
#include "tests/support/allocation_counter.h"
#endif

namespace {

// Scene 0: the loading screen, which loads scene 1 behind it. The songs are begun at once, so that
// they are made while it waits before loading.
bool buildLoading(platform::Engine& engine, const platform::Options&, platform::LoadPlan&) {
  game::LoadingScene::build(engine, 1);
  game::GameScene::startMusic(engine);
  return true;
}

// Scene 1: the game.
bool buildGame(platform::Engine& engine, const platform::Options& options, platform::LoadPlan& plan) {
  const bool autoplay = options.autoplay;
  game::GameScene::load(engine, plan, [autoplay, &engine](game::GameSceneObjects& objects) {
    objects.controllers->add<game::ShopClock>();
    // The tuning file has just been read for the game, so it reads for the autopilot too.
    if (autoplay) game::buildAutopilot(engine, objects);
#ifdef LANEFIRE_INVARIANTS
    // The sanitizer build is the one long runs use: it stops on the first rule the game breaks.
    objects.controllers->add<game::InvariantChecks>()->allocationCount = &lanefire::testing::allocationCount;
#endif
  });
  return true;
}

// The game's own figures in --stats, next to the runtime's.
std::string gameStats(platform::Engine&) { return game::GameStatsJson(); }

}  // namespace

int main(int argc, char** argv) {
  platform::AppDefinition app;
  app.name = "lanefire";
  app.scenes = {buildLoading, buildGame};
  app.buildDemo = platform::buildDemoScene;
  app.extraStats = gameStats;
  return platform::runMain(argc, argv, app);
}

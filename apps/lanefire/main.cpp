// The Lanefire executable: the game in a window, or headless for simulation and screenshots.
#include "game/scene/game_scene.h"
#include "platform/app/demo_scene.h"
#include "platform/app/run.h"

int main(int argc, char** argv) {
  platform::AppDefinition app;
  app.name = "lanefire";
  app.buildScene = [](platform::Engine& engine, const platform::Options&) { return game::GameScene::build(engine); };
  app.buildDemo = platform::buildDemoScene;
  return platform::runMain(argc, argv, app);
}

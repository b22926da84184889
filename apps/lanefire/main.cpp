// The Lanefire executable: the game in a window, or headless for simulation and screenshots.
#include "platform/app/demo_scene.h"
#include "platform/app/run.h"

int main(int argc, char** argv) {
  platform::AppDefinition app;
  app.name = "lanefire";
  app.buildDemo = platform::buildDemoScene;
  return platform::runMain(argc, argv, app);
}

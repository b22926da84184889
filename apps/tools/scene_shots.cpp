// Writes screenshots of the game scene for looking at the art without playing: the start screen,
// each road kind with one of the cars on it, and the pause and settings panels.
//
//   build/release/apps/tools/scene_shots /tmp/shots
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"

namespace {

bool shoot(platform::Engine& engine, const std::string& path) {
  engine.renderer().render();
  bool ok = engine.renderer().saveScreenshot(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

// A fresh game on road kind `kind` with car `car` (0..4) chosen.
struct Game {
  platform::Engine engine{platform::EngineConfig{.seed = 4, .echoLog = false}};
  game::GameSceneObjects o;
  Game(int kind, int car) {
    game::GameScene::build(engine, nullptr, &o);
    game::SpawnRoad::Instance->nextRoad = kind;
    if (car != 0) {
      o.cars[0]->SetActive(false);
      o.cars[static_cast<std::size_t>(car)]->SetActive(true);
      game::PowerUpController::instance->actualPlayer = o.cars[static_cast<std::size_t>(car)];
    }
    engine.runFrames(3);
  }
  void play(double seconds) {
    o.playButton->get<platform::Button>()->click();
    engine.runSeconds(seconds);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "shots";
  std::filesystem::create_directories(dir);
  bool ok = true;
  {
    Game g(0, 0);
    g.engine.runSeconds(1.5);
    ok &= shoot(g.engine, dir + "/start_screen.png");
  }
  for (int k = 0; k < 5; ++k) {
    Game g(k, k);
    g.play(3.0);
    ok &= shoot(g.engine, dir + "/road" + std::to_string(k) + "_car" + std::to_string(k + 1) + ".png");
  }
  {
    Game g(1, 2);
    g.play(2.0);
    game::StopController::instance->PauseGame();
    g.engine.runSeconds(0.5);
    ok &= shoot(g.engine, dir + "/pause.png");
    game::StopController::instance->SetSettings();
    g.engine.runSeconds(0.5);
    ok &= shoot(g.engine, dir + "/settings.png");
  }
  return ok ? 0 : 1;
}

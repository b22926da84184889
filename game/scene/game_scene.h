// Builds the whole game scene on an engine: the camera, the road and its pools, the five player
// cars, every controller, and the screens (start screen, run HUD, pause and settings panels). The
// shop, the menus and the road live side by side; a run starts and ends by flags, never by loading.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "game/scene/tuning.h"

namespace platform {
class Engine;
class LoadPlan;
class SceneObject;
}  // namespace platform

namespace game {

// The objects tests and tools reach directly (all are also found by path in the scene).
struct GameSceneObjects {
  platform::SceneObject* camera = nullptr;
  platform::SceneObject* road = nullptr;  // the scroller
  platform::SceneObject* controllers = nullptr;
  std::array<platform::SceneObject*, kCarCount> cars{};
  platform::SceneObject* canvas = nullptr;
  platform::SceneObject* startScreen = nullptr;
  platform::SceneObject* hud = nullptr;
  platform::SceneObject* playButton = nullptr;
  platform::SceneObject* pauseButton = nullptr;
  platform::SceneObject* settingsButton = nullptr;
  platform::SceneObject* pausePanel = nullptr;
  platform::SceneObject* settingsPanel = nullptr;
  platform::SceneObject* controlsPanel = nullptr;  // opened from the settings panel
  platform::SceneObject* comfortPanel = nullptr;   // opened from the settings panel
  platform::SceneObject* reviveUI = nullptr;       // the revive offer
  platform::SceneObject* reviveButton = nullptr;   // on the revive offer: take it
  platform::SceneObject* deathUI = nullptr;        // the result screen
  platform::SceneObject* restartButton = nullptr;  // on the result screen: try again
  platform::SceneObject* shopStage = nullptr;      // the turntable under the car on show
  platform::SceneObject* bosses = nullptr;         // the roster's parent: the twenty bosses in level order
  platform::SceneObject* onboardingBoss = nullptr;
  platform::SceneObject* trophyScreen = nullptr;  // the trophy screen's page
  platform::SceneObject* bountyBoard = nullptr;   // the bounty board's page
  platform::SceneObject* instructions = nullptr;  // the first start's how-to-play screen
};

class GameScene {
 public:
  // Reads assets/scene/tuning.json and builds. On bad tuning data nothing is built, the reason
  // (naming the file and the field) is logged and put in `error`, and false comes back.
  static bool build(platform::Engine& engine, std::string* error = nullptr, GameSceneObjects* out = nullptr);
  // Builds from tuning already read (tests and tools vary it). On a pool the tuning does not size,
  // or a size for no pool, nothing is left built and false comes back with the field in `error`.
  static bool build(platform::Engine& engine, const Tuning& tuning, std::string* error = nullptr,
                    GameSceneObjects* out = nullptr);
  // The same build laid out as a loading screen's plan (scene index 1 behind the loading scene):
  // making the objects, creating them (the pools fill), rasterising every sprite they may show, and
  // the menu's song (see startMusic; the load starts it if nobody has). `built` runs once the
  // objects are made, before any is created (the autopilot joins the controllers there). A bad
  // tuning file fails the load.
  static void load(platform::Engine& engine, platform::LoadPlan& plan,
                   std::function<void(GameSceneObjects&)> built = {});
  // Starts making the songs on the scene loader's own thread, one after another, the menu's first:
  // a loading screen calls it as it opens, so they are made while it waits. The load waits only for
  // the menu's song, which the shop plays; the run's two are made behind the shop, and a run that
  // starts before its song is ready starts that song once it is. Nothing to make without a sound
  // device.
  static void startMusic(platform::Engine& engine);
  // The tuning file as shipped.
  static bool loadTuning(platform::Engine& engine, Tuning& out, std::string& error);
};

}  // namespace game

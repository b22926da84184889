// The engine: one scene, its services and the loop that drives them. Hosts (the desktop window, the
// headless runner) and tests own an Engine and feed it frames; docs/runtime.md gives the order of
// everything that runs in a frame.
//
//   platform::Engine engine({.seed = 7});
//   auto& car = engine.scene().create("Car");
//   car.add<Mover>();
//   engine.runSeconds(2);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/frame_times.h"
#include "platform/assets/resources.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

struct SDL_Window;

namespace platform {

class PhysicsWorld;
class AudioSystem;
class SettingsStore;
class RenderSystem;
class UiSystem;
class SpriteLibrary;
class SceneLoader;
struct ScreenSize;

struct EngineConfig {
  bool headless = true;  // no window, no sound device; frames of frameTime
  std::uint64_t seed = 1;
  std::string storePath = ":memory:";
  float frameTime = 1.0f / 60.0f;  // length of a headless frame (runFrames, runSeconds)
  std::string assetRoot = Resources::defaultRoot();
  int width = 540;  // screen size in pixels (window, or the headless screen)
  int height = 960;
  bool echoLog = true;  // copy log lines to stderr
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // One frame of `seconds` unscaled time (the host measures it; headless runs use frameTime).
  void frame(float seconds);
  void runFrames(int n);
  void runSeconds(double seconds);  // whole frames of frameTime until at least `seconds` have passed

  // The scene the engine runs, with its own clock, physics world and UI (while a step of a
  // background load runs, the scene being loaded: see SceneLoader).
  Scene& scene() { return *stage_->scene; }
  Input& input() { return input_; }
  Time& time() { return stage_->time; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  Application& application() { return application_; }
  SettingsStore& store() { return *store_; }
  PhysicsWorld& physics() { return *stage_->physics; }
  AudioSystem& audio() { return *audio_; }
  UiSystem& ui() { return *stage_->ui; }
  SpriteLibrary& sprites() { return *sprites_; }
  // Scenes by build index and the loading of one behind a loading screen.
  SceneLoader& scenes() { return *loader_; }
  // The desktop host hands over its window before the first frame, and takes it back (nullptr)
  // before closing it; a renderer already made draws into it from then on. Headless engines have none.
  void setWindow(SDL_Window* window);
  // The drawing system; made on first use (headless engines draw only when asked, e.g. a screenshot).
  RenderSystem& renderer();
  const EngineConfig& config() const { return config_; }

  // Screen size changes (window resized): cameras and canvases follow.
  void setScreenSize(int width, int height);
  int screenWidth() const { return config_.width; }
  int screenHeight() const { return config_.height; }
  // Host notifications, passed to every active component.
  void setFocus(bool hasFocus);
  void setPaused(bool paused);

  // Draw this frame's picture even when headless (the desktop host calls it every frame).
  bool drawEachFrame = false;
  // The shown frames' times, recorded by the desktop host for --stats (a headless run shows none).
  FrameTimes frameTimes;

  // A hash of every object's active flag, tag and world position: equal states, equal hashes.
  std::uint64_t stateHash() const;

 private:
  friend class SceneLoader;
  // A scene and what belongs to it alone: its clock, its physics world, its UI.
  struct Stage {
    Time time;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<UiSystem> ui;
    double accumulator = 0;  // game time not yet stepped
    ~Stage();
  };
  std::unique_ptr<Stage> makeStage();
  // The scene being loaded beside the running one (SceneLoader): made, run as the engine's for a
  // while (`fn` sees it as scene(), time(), physics(), ui()), put in the running one's place, or dropped.
  void beginNextStage();
  template <class F>
  auto asNextStage(F&& fn) {
    std::swap(stage_, next_);
    struct Back {
      Engine* e;
      ~Back() { std::swap(e->stage_, e->next_); }
    } back{this};
    return fn();
  }
  void promoteNextStage();
  void dropNextStage();
  void physicsStep();

  EngineConfig config_;
  Log log_;
  Random random_;
  Application application_;
  Input input_;
  Resources resources_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<SpriteLibrary> sprites_;
  std::unique_ptr<ScreenSize> screen_;  // the scene's ScreenSize service: cameras made later start at it
  std::unique_ptr<Stage> stage_;        // the running scene
  std::unique_ptr<Stage> next_;         // the one being loaded, if any
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<SceneLoader> loader_;
  SDL_Window* window_ = nullptr;
};

}  // namespace platform

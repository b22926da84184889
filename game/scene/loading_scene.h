// The loading screen, scene index 0: what the game shows first, while the game scene (index 1)
// is built behind it.
#pragma once

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {

class LoadScene;

// The objects tests and tools reach.
struct LoadingSceneObjects {
  platform::SceneObject* canvas = nullptr;
  LoadScene* loader = nullptr;
};

class LoadingScene {
 public:
  // Builds the screen into the engine's scene, its LoadScene set to load `sceneToLoad`.
  static LoadingSceneObjects build(platform::Engine& engine, int sceneToLoad = 1);
};

}  // namespace game

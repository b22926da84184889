// What every scene builder shares: the engine's scene and sprites, the tuning, the UI kit, the
// objects the tests and tools reach, the controllers more than one subsystem wires to, and the pools.
//
// A subsystem's builder (game/scene/<subsystem>_scene.cpp) takes a SceneContext, makes its objects,
// registers its pools with pool() and leaves in the context only what another builder needs from
// it. Pooled templates run while the scene is flushed at the end of the build, so they capture what
// they need by value (or the engine's sprite library), never the context.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/road/object_pooler.h"
#include "game/scene/game_scene.h"
#include "game/scene/tuning.h"
#include "game/scene/ui_kit.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace platform {
class Engine;
class CameraShake;
}  // namespace platform

namespace game {

class AchievementController;
class CameraScript;
class CarChangeController;
class HealthController;
class LocalizationController;
class MoneyController;
class PowerUpController;
class ScoreController;
class ShopController;
class SpawnRoad;
class StartGameController;
class StopController;

// The x of the road's middle line in the world; the camera, the rinks and the scroller sit on it.
inline constexpr float kRoadCentreX = 3.1f;

// A sprite renderer on `o` showing the library's `name` in drawing band `layer`.
platform::SpriteRenderer* addSprite(platform::SpriteLibrary& sprites, platform::SceneObject& o, std::string_view name,
                                    int layer, int order = 0);

struct SceneContext {
  SceneContext(platform::Engine& engine, const Tuning& tuning);

  platform::Engine& engine;
  platform::Scene& scene;
  platform::SpriteLibrary& sprites;
  const Tuning& tuning;
  ui::Kit ui;
  GameSceneObjects out;

  // Made by one builder, wired to by others.
  LocalizationController* localization = nullptr;
  StopController* stop = nullptr;
  ScoreController* score = nullptr;
  MoneyController* money = nullptr;
  PowerUpController* powerUps = nullptr;
  StartGameController* startGame = nullptr;
  HealthController* health = nullptr;
  SpawnRoad* spawnRoad = nullptr;
  CameraScript* cameraScript = nullptr;
  platform::CameraShake* shake = nullptr;
  ObjectPooler* pooler = nullptr;
  ShopController* shop = nullptr;
  CarChangeController* carChange = nullptr;
  AchievementController* achievements = nullptr;

  platform::SpriteRenderer* sprite(platform::SceneObject& o, std::string_view name, int layer, int order = 0) {
    return addSprite(sprites, o, name, layer, order);
  }

  // Registers a pool, of the size the tuning file gives its tag. Pools are built in the order they
  // were registered, whichever builder did it.
  void pool(std::string tag, platform::Template tmpl);
  // Hands every registered pool to the pooler; called once, after the last builder. False, with the
  // tuning field in `error`, when a pool has no size in the tuning file or the file sizes a pool
  // nothing builds (a misspelt tag would otherwise be a pool silently left at no size).
  bool finishPools(std::string& error);

 private:
  std::vector<ObjectPooler::Pool> pools_;
};

}  // namespace game

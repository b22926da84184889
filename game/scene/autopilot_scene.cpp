/*
 * Adds an Autopilot to the controllers object and fills it from the tuning, which the engine
 * overload loads first.
 */
#include "game/scene/autopilot_scene.h"

#include "game/autopilot/autopilot.h"
#include "game/scene/game_scene.h"
#include "platform/core/scene_object.h"

namespace game {

Autopilot* buildAutopilot(const GameSceneObjects& objects, const Tuning& tuning) {
  if (!objects.controllers) return nullptr;
  auto* pilot = objects.controllers->add<Autopilot>();
  pilot->settings = tuning.autopilot;
  pilot->laneX.assign(tuning.traffic.lanes.begin(), tuning.traffic.lanes.end());
  return pilot;
}

Autopilot* buildAutopilot(platform::Engine& engine, const GameSceneObjects& objects, std::string* error) {
  Tuning tuning;
  std::string why;
  if (!GameScene::loadTuning(engine, tuning, why)) {
    // Written only when loading fails; a null result with error untouched means there was no
    // controllers object.
    if (error) *error = why;
    return nullptr;
  }
  return buildAutopilot(objects, tuning);
}

}  // namespace game

/*
 * Sets which screens are active on each frame; with no StopController the world counts as stopped,
 * so the menu shows.
 */
#include "game/scene/screen_switch.h"

#include "game/flow/stop_controller.h"

namespace game {

void ScreenSwitch::onFrame() {
  bool stopped = StopController::instance ? StopController::instance->Stop : true;
  const bool covered = cover && cover->activeSelf();
  for (platform::SceneObject* o : whileStopped) o->SetActive(stopped && !covered);
  for (platform::SceneObject* o : whilePlaying) o->SetActive(!stopped);
}

}  // namespace game

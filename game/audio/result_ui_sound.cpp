/*
 * Forwards two named operations to the shared ButtonClick sounds, and does nothing while no
 * ButtonClick exists. The new-best sound reuses the reward clip.
 */
#include "game/audio/result_ui_sound.h"

#include "game/audio/button_click.h"
#include "game/presentation/operations.h"

namespace game {

void ResultUISound::onCreate() {
  handle(op::PlaySound, [this] { PlaySound(); });
  handle(op::PlayNewBestSound, [this] { PlayNewBestSound(); });
}

void ResultUISound::PlaySound() {
  if (ButtonClick::instance) ButtonClick::instance->PlayResultSound();
}

void ResultUISound::PlayNewBestSound() {
  if (ButtonClick::instance) ButtonClick::instance->PlayCollectRewardSound();
}

}  // namespace game

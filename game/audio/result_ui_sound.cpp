#include "game/audio/result_ui_sound.h"

#include "game/audio/button_click.h"

namespace game {

void ResultUISound::onCreate() {
  handle("PlaySound", [this] { PlaySound(); });
  handle("PlayNewBestSound", [this] { PlayNewBestSound(); });
}

void ResultUISound::PlaySound() {
  if (ButtonClick::instance) ButtonClick::instance->PlayResultSound();
}

void ResultUISound::PlayNewBestSound() {
  if (ButtonClick::instance) ButtonClick::instance->PlayCollectRewardSound();
}

}  // namespace game

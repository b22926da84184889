// The player's gun shot, played by every gun that is set to sound on each of its volleys.
#pragma once

#include "platform/core/single_instance.h"

namespace platform {
class AudioClip;
}

namespace game {

class PlayerShot : public platform::SingleInstance<PlayerShot, "PlayerShot"> {
 public:
  static PlayerShot* instance;

  platform::AudioClip* gunShot = nullptr;

  void PlayGunShot();
};

}  // namespace game

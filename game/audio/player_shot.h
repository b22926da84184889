// The player's gun shot, played by every gun that is set to sound on each of its volleys.
#pragma once

#include "platform/core/component.h"

namespace platform {
class AudioClip;
}

namespace game {

class PlayerShot : public platform::Component {
 public:
  static PlayerShot* instance;

  platform::AudioClip* gunShot = nullptr;

  void PlayGunShot();

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game

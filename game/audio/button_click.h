// The game's small one-shot sounds: buttons, coins, the result screen, enemy and police fire, the
// player's car being hit and destroyed, rewards. Each plays over whatever this object's audio
// source already plays.
#pragma once

#include "platform/core/single_instance.h"

namespace platform {
class AudioClip;
}

namespace game {

class ButtonClick : public platform::SingleInstance<ButtonClick, "ButtonClick"> {
 public:
  static ButtonClick* instance;

  platform::AudioClip* buttonClick = nullptr;
  platform::AudioClip* buttonBuy = nullptr;
  platform::AudioClip* coinSound = nullptr;
  platform::AudioClip* resultSound = nullptr;
  platform::AudioClip* enemyShot = nullptr;
  platform::AudioClip* policeShot = nullptr;
  platform::AudioClip* playerHit = nullptr;
  platform::AudioClip* playerDeath = nullptr;
  platform::AudioClip* collectRewardSound = nullptr;

  void PlayButtonSound();
  void PlayShopButtonSound();
  void PlayCoinSound();
  void PlayResultSound();
  void EnemyGunShot();
  void PoliceGunShot();
  void PlayerHit();
  void PlayPlayerDeathSound();
  void PlayCollectRewardSound();
};

// Plays `clip` once on the audio source of `owner`'s object; nothing without either.
void PlayOneShotOn(const platform::Component& owner, platform::AudioClip* clip);

}  // namespace game

/*
 * Plays short effects through one helper, which looks up the audio source on the owner's object at
 * each call and starts the clip there. The helper is a free function taking any component, so
 * other sound classes can play on their own object's source.
 */
#include "game/audio/button_click.h"

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"

namespace game {

ButtonClick* ButtonClick::instance = nullptr;

void PlayOneShotOn(const platform::Component& owner, platform::AudioClip* clip) {
  if (!clip) return;
  if (auto* source = owner.object().get<platform::AudioSource>()) source->PlayOneShot(clip);
}

void ButtonClick::PlayButtonSound() { PlayOneShotOn(*this, buttonClick); }
void ButtonClick::PlayShopButtonSound() { PlayOneShotOn(*this, buttonBuy); }
void ButtonClick::PlayCoinSound() { PlayOneShotOn(*this, coinSound); }
void ButtonClick::PlayResultSound() { PlayOneShotOn(*this, resultSound); }
void ButtonClick::EnemyGunShot() { PlayOneShotOn(*this, enemyShot); }
void ButtonClick::PoliceGunShot() { PlayOneShotOn(*this, policeShot); }
void ButtonClick::PlayerHit() { PlayOneShotOn(*this, playerHit); }
void ButtonClick::PlayPlayerDeathSound() { PlayOneShotOn(*this, playerDeath); }
void ButtonClick::PlayCollectRewardSound() { PlayOneShotOn(*this, collectRewardSound); }

}  // namespace game

#include "game/audio/explosion_sound.h"

#include "game/audio/button_click.h"
#include "platform/core/scene.h"

namespace game {

ExplosionSound* ExplosionSound::instance = nullptr;

void ExplosionSound::PlayExplosionNormal() { PlayOneOf(ExplosionsNormal); }
void ExplosionSound::PlayExplosionBoss() { PlayOneOf(ExplosionBoss); }
void ExplosionSound::PlayRocketSound() { PlayOneShotOn(*this, rocket); }
void ExplosionSound::PlayCarDrop() { PlayOneOf(CarDrops); }

void ExplosionSound::PlayOneOf(const std::vector<platform::AudioClip*>& clips) {
  if (clips.empty()) return;
  // The draw runs from 0 to count - 2: the last clip of a list is never picked (a list of one
  // always plays its clip). The scene's lists end with a repeat of an earlier clip for that reason.
  const int pick = scene().random().Range(0, static_cast<int>(clips.size()) - 1);
  PlayOneShotOn(*this, clips[static_cast<std::size_t>(pick)]);
}

}  // namespace game

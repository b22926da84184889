// The bangs of the road: traffic and rockets exploding, a boss going up, a road rocket coming, the
// car's wheels hitting the tarmac after a jump. Each effect is a one-shot on this object's audio
// source, played over whatever it already plays.
#pragma once

#include <vector>

#include "platform/core/single_instance.h"

namespace platform {
class AudioClip;
}

namespace game {

class ExplosionSound : public platform::SingleInstance<ExplosionSound, "ExplosionSound"> {
 public:
  static ExplosionSound* instance;

  // One of each list is picked at random per play, so a string of kills does not sound the same
  // every time; the pick never lands on a list's last entry.
  std::vector<platform::AudioClip*> ExplosionsNormal;
  std::vector<platform::AudioClip*> ExplosionBoss;
  std::vector<platform::AudioClip*> CarDrops;
  platform::AudioClip* rocket = nullptr;

  void PlayExplosionNormal();
  void PlayExplosionBoss();
  void PlayRocketSound();
  void PlayCarDrop();

 private:
  void PlayOneOf(const std::vector<platform::AudioClip*>& clips);
};

}  // namespace game

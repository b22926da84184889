// The jingles of the seven pickups, one per kind, so the player hears what was collected without
// looking away from the road.
#pragma once

#include "platform/core/single_instance.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace game {

class PowerupSounds : public platform::SingleInstance<PowerupSounds, "PowerupSounds"> {
 public:
  static PowerupSounds* instance;

  platform::AudioSource* pickupSource = nullptr;  // what the jingles play on
  platform::AudioClip* MagnetPickup = nullptr;
  platform::AudioClip* NitroPickup = nullptr;
  platform::AudioClip* LaserPickup = nullptr;
  platform::AudioClip* RocketPickup = nullptr;
  platform::AudioClip* HeathPickup = nullptr;
  platform::AudioClip* RevivePickup = nullptr;
  platform::AudioClip* RapidShotPickup = nullptr;

  void PlayMagnetPickupSound();
  void PlayNitroPickupSound();
  void PlayLaserPickupSound();
  void PlayRocketPickupSound();
  void PlayHealthPickupSound();
  void PlayRevivePickupSound();
  void PlayRapidShotPickupSound();

 private:
  void Play(platform::AudioClip* clip);
};

}  // namespace game

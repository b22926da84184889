/*
 * Sends each pickup jingle through Play, which uses the assigned pickupSource instead of looking
 * one up on this object. One-shots overlap, so pickups collected close together are all heard. A
 * missing source or clip means silence.
 */
#include "game/audio/powerup_sounds.h"

#include "platform/audio/audio_source.h"

namespace game {

PowerupSounds* PowerupSounds::instance = nullptr;

void PowerupSounds::Play(platform::AudioClip* clip) {
  if (pickupSource && clip) pickupSource->PlayOneShot(clip);
}

void PowerupSounds::PlayMagnetPickupSound() { Play(MagnetPickup); }
void PowerupSounds::PlayNitroPickupSound() { Play(NitroPickup); }
void PowerupSounds::PlayLaserPickupSound() { Play(LaserPickup); }
void PowerupSounds::PlayRocketPickupSound() { Play(RocketPickup); }
void PowerupSounds::PlayHealthPickupSound() { Play(HeathPickup); }
void PowerupSounds::PlayRevivePickupSound() { Play(RevivePickup); }
void PowerupSounds::PlayRapidShotPickupSound() { Play(RapidShotPickup); }

}  // namespace game

/*
 * Plays the gun shot on this object's own audio source.
 */
#include "game/audio/player_shot.h"

#include "game/audio/button_click.h"

namespace game {

PlayerShot* PlayerShot::instance = nullptr;

void PlayerShot::PlayGunShot() { PlayOneShotOn(*this, gunShot); }

}  // namespace game

#include "game/audio/player_shot.h"

#include "game/audio/button_click.h"
#include "platform/core/single_instance.h"

namespace game {

PlayerShot* PlayerShot::instance = nullptr;

void PlayerShot::onCreate() { platform::claimInstance(this, "PlayerShot"); }
void PlayerShot::onDestroy() { platform::releaseInstance(this); }

void PlayerShot::PlayGunShot() { PlayOneShotOn(*this, gunShot); }

}  // namespace game

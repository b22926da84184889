#include "game/audio/play_music.h"

#include "platform/core/single_instance.h"

namespace game {

PlayMusic* PlayMusic::instance = nullptr;

void PlayMusic::onCreate() { platform::claimInstance(this, "PlayMusic"); }
void PlayMusic::onDestroy() { platform::releaseInstance(this); }

void PlayMusic::onFirstFrame() { PlayMenuMusic(); }

void PlayMusic::PlayMenuMusic() {}
void PlayMusic::PlayBattleMusic() {}
void PlayMusic::PlayBossBattleMusic() {}

}  // namespace game

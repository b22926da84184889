/*
 * Sends every track change through Switch, which starts the clip or, when ready refuses it, keeps
 * it in waiting_ and stops the source. onFrame retries the waiting clip until ready accepts it.
 */
#include "game/audio/play_music.h"

#include "game/flow/stop_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"

namespace game {

PlayMusic* PlayMusic::instance = nullptr;

void PlayMusic::onFirstFrame() { PlayMenuMusic(); }

void PlayMusic::PlayMenuMusic() { Switch(menuMusic); }
void PlayMusic::PlayBattleMusic() { Switch(BattleMusic); }
void PlayMusic::PlayBossBattleMusic() { Switch(BossBattleMusic); }

void PlayMusic::SettingsCliced() {
  const StopController* stop = StopController::instance;
  if (!(stop && stop->Stop)) PlayMenuMusic();
}

void PlayMusic::ReturnToGameClicked() {
  const StopController* stop = StopController::instance;
  if (stop && stop->Stop) return;
  if (stop && stop->BossFight)
    PlayBossBattleMusic();
  else
    PlayBattleMusic();
}

void PlayMusic::onFrame() {
  if (waiting_ && (!ready || ready(*waiting_))) Switch(waiting_);
}

void PlayMusic::Switch(platform::AudioClip* clip) {
  auto* source = object().get<platform::AudioSource>();
  if (!source) return;
  // Forgets any track still waiting, so an older request cannot replace this newer one later.
  waiting_ = nullptr;
  if (clip && ready && !ready(*clip)) {
    waiting_ = clip;
    // With no clip the source is stopped below, which ends the old track.
    clip = nullptr;
  }
  source->clip = clip;
  if (clip)
    source->Play();
  else
    source->Stop();
}

}  // namespace game

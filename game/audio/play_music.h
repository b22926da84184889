// Switches the one music track between the menu, battle and boss-battle music. Every switch
// restarts the track from its beginning, even when the same track was already playing: a new level
// or a new boss starts its music afresh.
#pragma once

#include <functional>

#include "platform/core/single_instance.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace game {

class PlayMusic : public platform::SingleInstance<PlayMusic, "PlayMusic"> {
 public:
  static PlayMusic* instance;

  platform::AudioClip* menuMusic = nullptr;
  platform::AudioClip* BattleMusic = nullptr;
  platform::AudioClip* BossBattleMusic = nullptr;
  // Whether a track can play now; unset, every track can. A track asked for before it is ready
  // plays once it is (from its beginning), and until then none does.
  std::function<bool(const platform::AudioClip&)> ready;

  void PlayMenuMusic();
  void PlayBattleMusic();
  void PlayBossBattleMusic();
  // The settings button: a run in progress gives way to the menu music.
  void SettingsCliced();
  // Closing the settings back into a run: the run's music again, the boss's during a fight.
  void ReturnToGameClicked();

  // The game opens on the menu music.
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void Switch(platform::AudioClip* clip);
  platform::AudioClip* waiting_ = nullptr;  // asked for, not ready yet
};

}  // namespace game

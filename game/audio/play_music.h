// Switches the one music track between the menu, battle and boss-battle music. This version takes
// the calls and plays nothing yet; the tracks come with the game's music and sound effects.
#pragma once

#include "platform/core/component.h"

namespace game {

class PlayMusic : public platform::Component {
 public:
  static PlayMusic* instance;

  void PlayMenuMusic();
  void PlayBattleMusic();
  void PlayBossBattleMusic();

  // The game opens on the menu music.
  void onFirstFrame() override;
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace game

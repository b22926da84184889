// The saved game: every coin, level, lifetime counter and bought car, written as single keys of the
// settings store and read back on the first frame, before anything else can write them. A value
// read back outside its range (a damaged or edited save) is brought into range and logged: the
// levels index the price and stat tables.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/single_instance.h"

namespace platform {
class SettingsStore;
class Text;
}  // namespace platform

namespace game {

class SaveController : public platform::SingleInstance<SaveController, "SaveController"> {
 public:
  static SaveController* instance;

  platform::Text* versionText = nullptr;  // shows the application's version

  // Writes every key of the saved game.
  void SaveGame();
  void SaveMoney();
  void SaveOnboarded();
  // The collected flags of the trophies ("TrophyAchievement" + i) and the bounties ("BossBounty" + i).
  void SaveTrophyAchievements();
  void SaveBounties();
  // Reads the saved game into the components; a first start (no "Money") reads nothing.
  void LoadGame();
  // Refreshes the components after a load: the current car's levels, the texts, the mute switches.
  void UpdateUI();
  // Takes the floating-text pool's first object out once, before play needs it.
  void LoadOneText();
  // The best distance shown as a new best on the result screen; 0 when none is stored.
  float GetBestScore() const;

  void onFirstFrame() override;

 private:
  void SaveScore();
  void saveCarAchievements();
  void saveCarStats();
  void saveAudioSettings();
  void loadScore();
  void loadCarAchievements();
  void loadCarStats();
  void loadAudioSettings();
  void loadAchievements();
  void loadBounties();
  template <class List>
  void SaveCollected(std::string_view stem, const List& list);
  template <class List>
  void LoadCollected(std::string_view stem, const List& list);

  platform::SettingsStore* store() const;
  // An int key, brought into [lo, hi] (logged when it had to be).
  int ReadInt(std::string_view key, int lo, int hi) const;
  // A float key; a negative or endless value reads as 0 (logged).
  float ReadDistance(std::string_view key) const;
  void LogMended(std::string_view key, const std::string& stored, const std::string& read) const;
};

}  // namespace game

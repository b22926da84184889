// The saved game: writes the live values to the settings store and reads them back on start. This
// version answers the calls the result screen, the shop and the restart make; the keys and the
// loading come with the saved game itself.
#pragma once

#include "platform/core/single_instance.h"

namespace platform {
class Text;
}

namespace game {

class SaveController : public platform::SingleInstance<SaveController, "SaveController"> {
 public:
  static SaveController* instance;

  platform::Text* versionText = nullptr;  // shows the application's version

  void SaveGame();
  void SaveMoney();
  void LoadGame();
  // The best distance shown as a new best on the result screen; 0 when none is stored.
  float GetBestScore() const;

  void onFirstFrame() override;

 private:
  void saveAudioSettings();
  void loadAudioSettings();
};

}  // namespace game

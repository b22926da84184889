// The loading screen's script: after a short wait it loads the scene of build index `index` in the
// background, and every frame until that scene takes over it moves a small car along the progress
// bar and writes the percentage under it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace platform {
class Text;
class RectLayout;
}  // namespace platform

namespace game {

class LoadScene : public platform::Component {
 public:
  // Game time the screen shows before the load starts: long enough to be seen, short enough not to be waited for.
  static constexpr float kWaitBeforeLoading = 0.5f;
  // A background load reports 0.9 when its work is all done and 1 once the scene has taken over;
  // the bar is full at the first.
  static constexpr float kLoadedProgress = 0.9f;

  platform::Text* progressText = nullptr;         // the percentage
  int index = 1;                                  // build index of the scene to load
  platform::RectLayout* progressStart = nullptr;  // the bar's two ends
  platform::RectLayout* progressEnd = nullptr;
  platform::RectLayout* progressCar = nullptr;  // the car that moves along the bar
  float progressBarDistance = 0;                // horizontal distance between the bar's ends

  void onFirstFrame() override;
  // Starts the loading sequence for `sceneIndex`.
  void LoadLevel(int sceneIndex);

  // The share of the bar a load's progress fills (0..1).
  static float BarShare(float loadProgress);
  // "0%" .. "100%": the share as the screen writes it, into `out` (at least 8 bytes).
  static void FormatPercent(float share, char* out, int size);

 private:
  platform::Sequence Loading(int sceneIndex);
  void Show(float share);
};

}  // namespace game

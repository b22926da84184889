// Counts a collected reward down in its UI text to TargetNumber over durationTotal seconds of frame
// time, on the trophy and bounty rows. The count starts from whatever the text shows, so the row sets
// the text first. The shown value is truncated toward zero.
#pragma once

#include "platform/core/component.h"

namespace platform {
class Text;
}

namespace game {

class CountDownTo : public platform::Component {
 public:
  double durationTotal = 1.0;
  int TargetNumber = 0;
  double numberToDisplay = 0;
  int countDownFrom = 0;
  double durationLeft = 0;
  bool counting = false;
  platform::Text* textComponent = nullptr;  // this object's own text unless the scene gives another

  // Starts a count from the number the text shows now.
  void StartCounting();
  // Stops where it is; the text keeps the number it shows.
  void StopCounting();

  void onCreate() override;
  void onFrame() override;
};

}  // namespace game

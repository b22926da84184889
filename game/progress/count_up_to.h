// Counts a UI number up (or down) to a target instead of jumping to it: the result screen's cars,
// distance, bosses and coins. The count starts from whatever the text shows, so the caller sets the
// text first and then the target. SPEED advances a share of the distance every physics step; TIME
// takes durationTotal seconds of frame time. The shown value is always truncated toward zero.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace platform {
class Text;
}

namespace game {

class CountUpTo : public platform::Component {
 public:
  enum class CountingMode { SPEED = 0, TIME = 1 };

  // Told when a count ends.
  std::vector<std::function<void()>> onCountingDone;
  std::string postFix;  // after the number, in SPEED mode only
  int _targetNumber = 0;
  double numberToDisplay = 0;
  int countUpFrom = 0;
  platform::Text* scoreValueText = nullptr;  // this object's own text unless the scene gives another
  // Share of the whole count added per step. It is 0.02 as a float, a hair under 0.02, so a count from
  // 0 takes 51 steps to arrive rather than 50.
  double countSpeed = static_cast<double>(0.02f);
  double durationTotal = 1.0;
  double durationLeft = 0;
  bool counting = false;
  CountingMode mode = CountingMode::SPEED;

  int TargetNumber() const { return _targetNumber; }
  // Starts a count from the number the text shows now.
  void TargetNumber(int value);

  // Whole int only, surrounding blanks allowed (the way a number typed into a text reads back).
  static bool ParseInt(std::string_view text, int& out);

  void onCreate() override;
  void onPhysicsStep() override;
  void onFrame() override;

 private:
  void Show(double value, bool withPostFix);
  void Finish();
};

}  // namespace game

// Checks, every frame, what must hold however long the game is played: every pool keeps all its
// objects, money never goes below zero, every upgrade level stays from 0 to 10 and the level from 1,
// health never passes the life's full health, and, once play has settled (after the first minute),
// no frame allocates. The long unattended runs (the sanitizer build of the game, the soak) carry it;
// a release game does not. A broken rule is reported once, as one line naming the rule, the values
// and the frame, through `onBroken` (by default: printed, and the process ends with exit code 70).
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"

namespace game {

class InvariantChecks : public platform::Component {
 public:
  // The process's heap allocation count so far (a replacement operator new counts them); without
  // one the allocation rule is not checked.
  long (*allocationCount)() = nullptr;
  // Frames of settling before a frame that allocates breaks the rules: the first minute at 60 a second.
  long long settleFrames = 3600;
  std::function<void(const std::string& line)> onBroken;

  const std::string& broken() const { return broken_; }

  void onFirstFrame() override;
  void onFrame() override;

 private:
  void fail(const std::string& line);
  bool checkPools();
  bool checkMoneyAndLevels();
  bool checkHealth();

  std::string broken_;
  long lastAllocations_ = -1;
};

}  // namespace game

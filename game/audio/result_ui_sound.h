// Lets the result screen's animations sound: its events call these by name. Any number may exist,
// one on each animated panel.
#pragma once

#include "platform/core/component.h"

namespace game {

class ResultUISound : public platform::Component {
 public:
  void PlaySound();
  void PlayNewBestSound();

  // Declares both operations for animation events.
  void onCreate() override;
};

}  // namespace game

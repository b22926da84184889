// The bounty board: twenty bosses, each paying a reward once defeated. This first version answers
// the result screen's question; the bounties themselves come with the board.
#pragma once

#include "platform/core/single_instance.h"

namespace game {

class BountiesController : public platform::SingleInstance<BountiesController, "BountiesController",
                                                           platform::InstancePolicy::KeepFirstSilently> {
 public:
  static BountiesController* instance;

  // A bounty is completed and its reward not yet collected.
  bool HasCompletedAndUncollected() const;
};

}  // namespace game

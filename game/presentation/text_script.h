// A floating text's end: the last frame of its animation takes the pooled text out of play, so the
// pool can hand it out again.
#pragma once

#include "platform/core/component.h"

namespace game {

class TextScript : public platform::Component {
 public:
  TextScript();

  void EndAnimation();
};

}  // namespace game

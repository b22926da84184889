// A UI image that shows everywhere except where the mask it stands under has drawn: a dark overlay
// with a hole cut by its parent's mask graphic (a spotlight on the one button to tap). It turns the
// parent's mask inside out for what is under it, the way a "not equal" stencil test would.
#pragma once

#include "platform/ui/image.h"

namespace game {

class InvertedUIMask : public platform::Image {
 public:
  void onCreate() override;
};

}  // namespace game

// Limits the children of this object to its rect, for drawing and for hits: a list scrolled out of
// its viewport neither shows nor takes taps. Inverted, the children show everywhere except inside the
// rect, and taps inside it reach whatever lies beneath: the onboarding's spotlight is a dark overlay
// under an inverted mask whose hole sits over the button the player should tap.
#pragma once

#include "platform/ui/ui_component.h"

namespace platform {

class Mask : public UiComponent {
 public:
  UiKind uiKind() const override { return UiKind::Mask; }

  bool inverted = false;
  bool showMaskGraphic = true;  // whether this object's own Image draws (it is never clipped by itself)
};

}  // namespace platform

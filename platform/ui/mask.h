// Limits the children of this object to its rect, for drawing and for hits: a list scrolled out of
// its viewport neither shows nor takes taps. Inverted, the children show everywhere except inside the
// rect, and taps inside it reach whatever lies beneath: the onboarding's spotlight is a dark overlay
// under an inverted mask whose hole sits over the button the player should tap, its corners rounded
// to the button's.
#pragma once

#include "platform/ui/ui_component.h"

namespace platform {

class Mask : public UiComponent {
 public:
  UiKind uiKind() const override { return UiKind::Mask; }

  bool inverted = false;
  // Rounds the rect's corners, for drawing and for hits (reference pixels: it scales with the
  // canvas). Half the shorter side or more makes a pill, or a circle over a round button.
  float cornerRadius = 0;
  bool showMaskGraphic = true;  // whether this object's own Image draws (it is never clipped by itself)
};

}  // namespace platform

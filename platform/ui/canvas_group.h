// Settings for a whole panel at once: its alpha multiplies every graphic below it, and it can make
// every button below it non-interactable or let touches pass through the panel entirely (a panel
// fading out should neither catch taps nor look pressable).
#pragma once

#include "platform/ui/ui_component.h"

namespace platform {

class CanvasGroup : public UiComponent {
 public:
  UiKind uiKind() const override { return UiKind::CanvasGroup; }

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace platform

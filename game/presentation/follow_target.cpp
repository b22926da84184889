#include "game/presentation/follow_target.h"

#include "platform/ui/rect_layout.h"

namespace game {

void FollowTarget::Follow() {
  auto* layout = object().get<platform::RectLayout>();
  const auto* to = target ? target->get<platform::RectLayout>() : nullptr;
  const platform::SceneObject* parent = object().parent();
  const auto* within = parent ? parent->get<platform::RectLayout>() : nullptr;
  if (!layout || !to || !within) return;
  // Both rects in canvas units; the result is placed from the parent's lower-left corner.
  const platform::Rect t = to->rect();
  const platform::Rect p = within->rect();
  layout->anchorMin = layout->anchorMax = {0, 0};
  layout->anchoredPosition = {t.x + anchor.x * t.w + offset.x - p.x, t.y + anchor.y * t.h + offset.y - p.y};
  if (matchSize) layout->sizeDelta = {t.w + 2 * margin, t.h + 2 * margin};
}

}  // namespace game

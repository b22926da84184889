// The layout walk: every canvas's tree laid out for the screen, as the list of nodes that
// drawing, hits and the focus read; and what lies under a point.
#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system_impl.h"

namespace platform {

void UiSystem::Impl::build() {
  sorted.assign(canvases.begin(), canvases.end());
  // Insertion sort: stable (equal orders keep the order canvases joined) and no scratch allocation.
  for (std::size_t i = 1; i < sorted.size(); ++i)
    for (std::size_t j = i; j > 0 && sorted[j - 1]->sortingOrder > sorted[j]->sortingOrder; --j)
      std::swap(sorted[j - 1], sorted[j]);

  std::swap(nodes, previous);
  nodes.clear();
  clips.clear();
  cursor = 0;
  reuse = !everything && builtGeneration == UiComponent::generation();
  builtGeneration = UiComponent::generation();
  for (Canvas* c : sorted) {
    if (!everything && !c->isActiveAndEnabled()) continue;
    c->setScreenSize(width, height);
    visit(c->object(), canvasFrame(*c), true, {c, c->scaleFactor(), -1, -1, 1, true, true, 0});
  }
  builtFrame = scene->time().frameCount;
  dirty = false;
}

void UiSystem::Impl::partsOf(SceneObject& o, Parts& parts) {
  // The walk meets objects in the same order frame after frame; when one subtree has left since
  // the last walk, the object after it is found at that subtree's end.
  if (reuse && cursor < previous.size()) {
    std::size_t at = cursor;
    if (previous[at].object != &o) at = static_cast<std::size_t>(previous[at].end);
    if (at < previous.size() && previous[at].object == &o) {
      parts = previous[at].parts;
      cursor = at + 1;
      return;
    }
  }
  for (const auto& owned : o.components()) {
    auto* u = dynamic_cast<UiComponent*>(owned.get());
    if (!u) continue;
    switch (u->uiKind()) {
      case UiKind::Canvas:
        parts.canvas = true;
        break;
      case UiKind::RectLayout:
        if (!parts.layout) parts.layout = static_cast<RectLayout*>(u);
        break;
      case UiKind::CanvasGroup:
        if (!parts.group) parts.group = static_cast<CanvasGroup*>(u);
        break;
      case UiKind::Image:
        if (!parts.image) parts.image = static_cast<Image*>(u);
        break;
      case UiKind::Text:
        if (!parts.text) parts.text = static_cast<Text*>(u);
        break;
      case UiKind::Button:
        if (!parts.button) parts.button = static_cast<Button*>(u);
        break;
      case UiKind::ScrollView:
        if (!parts.scroll) parts.scroll = static_cast<ScrollView*>(u);
        break;
      case UiKind::Mask:
        if (!parts.mask) parts.mask = static_cast<Mask*>(u);
        break;
    }
  }
}

void UiSystem::Impl::visit(SceneObject& o, const UiFrame& parentFrame, bool root, const Walk& w) {
  Node n;
  n.object = &o;
  n.canvas = w.canvas;
  partsOf(o, n.parts);
  const Parts& p = n.parts;
  if (p.canvas && !root) return;  // a nested canvas draws as its own root
  auto on = [](auto* c) { return c && c->enabled() ? c : nullptr; };
  n.image = on(p.image);
  n.text = on(p.text);
  n.button = on(p.button);
  n.scroll = on(p.scroll);
  n.mask = on(p.mask);
  RectLayout* layout = p.layout;  // a layout places its object whether enabled or not
  CanvasGroup* group = on(p.group);

  UiFrame frame = root ? parentFrame : childFrame(parentFrame, layout, o.transform);
  Walk cw = w;
  if (group && !everything) {
    cw.alpha *= clamp01(group->alpha);
    cw.interactable = cw.interactable && group->interactable;
    cw.blocks = cw.blocks && group->blocksRaycasts;
  }
  if (!root && !(o.transform.localRotation == Quat::identity())) cw.degrees -= o.transform.localEulerZ();
  Rect c = frame.canvasRect();
  float s = w.canvasScale;
  n.screen = {c.x * s, static_cast<float>(height) - (c.y + c.h) * s, c.w * s, c.h * s};
  n.alpha = cw.alpha;
  n.pixelScale = w.canvasScale * std::fabs(frame.scale.y);
  n.degrees = cw.degrees;
  n.parent = w.parent;
  n.clip = w.clip;
  n.interactable = cw.interactable;
  n.blocks = cw.blocks;
  n.target = (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget) || n.button || n.scroll;

  int index = static_cast<int>(nodes.size());
  nodes.push_back(n);
  cw.parent = index;
  if (n.mask) {
    clips.push_back({n.screen, n.mask->inverted, n.mask->cornerRadius * n.pixelScale, w.clip});
    cw.clip = static_cast<int>(clips.size()) - 1;
  }
  for (Transform* child : o.transform.children())
    if (everything || child->object().activeInHierarchy()) visit(child->object(), frame, false, cw);
  nodes[static_cast<std::size_t>(index)].end = static_cast<int>(nodes.size());
}

SceneObject* UiSystem::raycast(Vec2 screen) const {
  impl_->ensureBuilt();
  int h = impl_->hit(screen);
  return h >= 0 ? impl_->nodes[static_cast<std::size_t>(h)].object : nullptr;
}

Button* UiSystem::buttonAt(Vec2 screen) const {
  impl_->ensureBuilt();
  return impl_->buttonAt(screen);
}

}  // namespace platform

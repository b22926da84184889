// Drawing the laid-out UI: images and texts in order under their masks, and the focus ring.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/render/painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system_impl.h"

namespace platform {

void UiSystem::draw(Painter& painter) {
  Impl& m = *impl_;
  m.build();
  m.clipEnds.clear();
  float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
  int count = static_cast<int>(m.nodes.size());
  for (int i = 0; i < count; ++i) {
    while (!m.clipEnds.empty() && i >= m.clipEnds.back()) {
      painter.popClip();
      m.clipEnds.pop_back();
    }
    const Impl::Node& n = m.nodes[static_cast<std::size_t>(i)];
    const Rect& r = n.screen;
    bool visible = n.alpha > 0 && r.x <= w && r.y <= h && r.x + r.w >= 0 && r.y + r.h >= 0;
    if (visible && n.clip >= 0) {
      // The rows of a long list that are scrolled out of view cost nothing, best-fit text included.
      const Impl::Clip& c = m.clips[static_cast<std::size_t>(n.clip)];
      const Rect& cr = c.screen;
      if (!c.inverted && (r.x > cr.x + cr.w || r.y > cr.y + cr.h || r.x + r.w < cr.x || r.y + r.h < cr.y))
        visible = false;
    }
    if (visible) {
      UiDrawArgs args{r, n.alpha, n.pixelScale, n.degrees};
      if (n.image && !(n.mask && !n.mask->showMaskGraphic)) n.image->draw(painter, args);
      if (n.text) n.text->draw(painter, args);
    }
    if (n.mask) {
      painter.pushClip(r, n.mask->inverted, n.mask->cornerRadius * n.pixelScale);
      m.clipEnds.push_back(n.end);
    }
  }
  while (!m.clipEnds.empty()) {
    painter.popClip();
    m.clipEnds.pop_back();
  }
  // The focus ring, over everything, just outside the button: a dark edge inside a bright one, so
  // it shows on light and dark panels alike.
  if (const int f = m.focusShown ? m.nodeOf(m.focus) : -1; f >= 0) {
    const Impl::Node& n = m.nodes[static_cast<std::size_t>(f)];
    const float s = n.canvas->scaleFactor();
    const float t = std::max(2.0f, focusWidth * s);
    const float edge = std::max(1.0f, t / 3);
    auto ring = [&](Rect r, float width, Color c) {
      painter.fillRect({r.x - width, r.y - width, r.w + 2 * width, width}, c);
      painter.fillRect({r.x - width, r.y + r.h, r.w + 2 * width, width}, c);
      painter.fillRect({r.x - width, r.y, width, r.h}, c);
      painter.fillRect({r.x + r.w, r.y, width, r.h}, c);
    };
    Rect r = n.screen;
    ring(r, edge, {0.05f, 0.05f, 0.1f, 0.9f});
    r = {r.x - edge, r.y - edge, r.w + 2 * edge, r.h + 2 * edge};
    ring(r, t, focusColor);
  }
}

int UiSystem::drawEverything(Painter& painter, int from, const std::function<bool()>& more) {
  Impl& m = *impl_;
  m.everything = true;
  m.build();
  const int count = static_cast<int>(m.nodes.size());
  int i = std::max(0, from);
  for (; i < count && (i == from || more()); ++i) {
    const Impl::Node& n = m.nodes[static_cast<std::size_t>(i)];
    UiDrawArgs args{n.screen, n.alpha, n.pixelScale, n.degrees};
    if (n.alpha <= 0) continue;
    if (n.image && !(n.mask && !n.mask->showMaskGraphic)) n.image->draw(painter, args);
    if (n.text) n.text->draw(painter, args);
  }
  m.everything = false;
  m.dirty = true;
  m.builtGeneration = ~std::uint64_t{0};  // the next layout's walk is not this one's: nothing to reuse
  return i < count ? i : -1;
}

}  // namespace platform

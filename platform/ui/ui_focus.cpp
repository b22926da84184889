// The keyboard's and the pad's focus: which buttons can take it, in what order, and moving it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system_impl.h"

namespace platform {

bool UiSystem::Impl::focusableNode(int i) const {
  const Node& n = nodes[static_cast<std::size_t>(i)];
  if (!usable(n) || !n.button->focusable || n.alpha <= 0.01f || n.screen.w < 1 || n.screen.h < 1) return false;
  const Vec2 c = n.screen.center();
  const int s = n.parent >= 0 ? scrollNode(n.parent) : -1;
  if (s >= 0 && n.clip >= 0) {
    // A row of a list scrolled out of view: the list itself must be where a tap would reach it.
    const Rect& view = clips[static_cast<std::size_t>(n.clip)].screen;
    if (!view.contains(c)) {
      const int h = hit(view.center());
      return h >= s && h < nodes[static_cast<std::size_t>(s)].end;
    }
  }
  return buttonNode(hit(c)) == i;
}

void UiSystem::Impl::collectFocusables() {
  focusNodes.clear();
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
    if (focusableNode(i)) focusNodes.push_back(i);
  // Reading order: by height first; buttons whose centres lie within half a button of each other
  // form a row, read left to right.
  std::stable_sort(focusNodes.begin(), focusNodes.end(), [&](int a, int b) { return centre(a).y < centre(b).y; });
  std::size_t rowStart = 0;
  for (std::size_t i = 1; i <= focusNodes.size(); ++i) {
    bool newRow = i == focusNodes.size();
    if (!newRow) {
      const float tolerance = std::min(nodes[static_cast<std::size_t>(focusNodes[rowStart])].screen.h,
                                       nodes[static_cast<std::size_t>(focusNodes[i])].screen.h) /
                              2;
      newRow = centre(focusNodes[i]).y - centre(focusNodes[rowStart]).y > tolerance;
    }
    if (!newRow) continue;
    std::stable_sort(focusNodes.begin() + static_cast<std::ptrdiff_t>(rowStart),
                     focusNodes.begin() + static_cast<std::ptrdiff_t>(i),
                     [&](int a, int b) { return centre(a).x < centre(b).x; });
    rowStart = i;
  }
}

void UiSystem::Impl::reveal(int node) {
  const Node& n = nodes[static_cast<std::size_t>(node)];
  const int s = n.parent >= 0 ? scrollNode(n.parent) : -1;
  if (s < 0 || n.clip < 0) return;
  const Rect& view = clips[static_cast<std::size_t>(n.clip)].screen;
  const float scale = n.canvas->scaleFactor();
  const float margin = 16 * scale;
  float dy = 0;  // canvas units, positive: content up
  if (n.screen.y < view.y + margin)
    dy = -(view.y + margin - n.screen.y) / scale;
  else if (n.screen.y + n.screen.h > view.y + view.h - margin)
    dy = (n.screen.y + n.screen.h - (view.y + view.h - margin)) / scale;
  if (dy == 0) return;
  nodes[static_cast<std::size_t>(s)].scroll->scrollBy(dy);
  build();
}

bool UiSystem::Impl::navigate(NavCommand command) {
  if (command == NavCommand::None) return false;
  collectFocusables();
  int at = nodeOf(focus);
  const bool current = at >= 0 && std::find(focusNodes.begin(), focusNodes.end(), at) != focusNodes.end();
  if (command == NavCommand::Submit) {
    if (!current || !focusShown) return false;
    focusShown = true;
    click(*focus);
    return true;
  }
  // A focused slider takes Left and Right for its value; Up, Down and Tab still move on.
  if (current && focusShown && (command == NavCommand::Left || command == NavCommand::Right))
    if (Slider* slider = focus->object().get<Slider>(); slider && slider->isActiveAndEnabled()) {
      slider->stepBy(command == NavCommand::Right ? 1 : -1);
      return true;
    }
  if (focusNodes.empty()) return false;
  int next = focusNodes.front();
  if (current && focusShown) {
    const std::size_t k =
        static_cast<std::size_t>(std::find(focusNodes.begin(), focusNodes.end(), at) - focusNodes.begin());
    const std::size_t count = focusNodes.size();
    if (command == NavCommand::Next) {
      next = focusNodes[(k + 1) % count];
    } else if (command == NavCommand::Previous) {
      next = focusNodes[(k + count - 1) % count];
    } else {
      Vec2 dir{0, 0};
      if (command == NavCommand::Up) dir = {0, -1};
      if (command == NavCommand::Down) dir = {0, 1};
      if (command == NavCommand::Left) dir = {-1, 0};
      if (command == NavCommand::Right) dir = {1, 0};
      const Vec2 from = centre(at);
      // The nearest ahead, straight ahead counting for more than off to the side; with nothing
      // ahead, the farthest behind: the focus wraps round to the other end of its row or column.
      int bestAhead = -1, bestBehind = -1;
      float aheadScore = 0, behindScore = 0;
      for (int i : focusNodes) {
        if (i == at) continue;
        const Vec2 v = centre(i) - from;
        const float along = v.x * dir.x + v.y * dir.y;
        const float score = along + 2 * std::fabs(v.x * dir.y - v.y * dir.x);
        if (along > 1 && (bestAhead < 0 || score < aheadScore)) {
          bestAhead = i;
          aheadScore = score;
        } else if (along < -1 && (bestBehind < 0 || score < behindScore)) {
          bestBehind = i;
          behindScore = score;
        }
      }
      next = bestAhead >= 0 ? bestAhead : bestBehind >= 0 ? bestBehind : at;
    }
  }
  focus = nodes[static_cast<std::size_t>(next)].button;
  focusShown = true;
  reveal(next);
  return true;
}

bool UiSystem::navigate(NavCommand command) {
  impl_->ensureBuilt();
  return impl_->navigate(command);
}

Button* UiSystem::focused() const {
  impl_->ensureBuilt();
  return impl_->focusShown && impl_->nodeOf(impl_->focus) >= 0 ? impl_->focus : nullptr;
}

bool UiSystem::focusShown() const { return impl_->focusShown; }

void UiSystem::setFocus(Button* button) {
  impl_->focus = button;
  impl_->focusShown = button != nullptr;
}

void UiSystem::focusables(std::vector<Button*>& out) const {
  impl_->ensureBuilt();
  impl_->collectFocusables();
  out.clear();
  for (int i : impl_->focusNodes) out.push_back(impl_->nodes[static_cast<std::size_t>(i)].button);
}

}  // namespace platform

// Touches and the pointer: presses, drags of scroll views, clicks, hover and button states.
#include <algorithm>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_system_impl.h"

namespace platform {

void UiSystem::Impl::handle(int finger, TouchPhase phase, Vec2 pos, float dt) {
  Press* p = press(finger);
  if (phase == TouchPhase::Began) {
    if (p) release(finger);  // a begin without an end: start over
    int h = hit(pos);
    if (h < 0) return;
    Press np;
    np.finger = finger;
    int b = buttonNode(h);
    // A button that is not interactable still takes the press, so nothing beneath it reacts.
    if (b >= 0 && usable(nodes[static_cast<std::size_t>(b)])) np.button = nodes[static_cast<std::size_t>(b)].button;
    int s = scrollNode(h);
    if (s >= 0) np.scroll = nodes[static_cast<std::size_t>(s)].scroll;
    np.scale = nodes[static_cast<std::size_t>(h)].canvas->scaleFactor();
    np.start = np.last = pos;
    np.seen = true;
    presses.push_back(np);
    return;
  }
  if (!p) return;
  p->seen = true;
  float dy = -(pos.y - p->last.y) / p->scale;  // screen y runs down, canvas y up
  switch (phase) {
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (p->dragging) {
        if (p->scroll) p->scroll->dragBy(dy, dt);
      } else if (p->scroll && Vec2::distance(pos, p->start) > self->dragThreshold * p->scale) {
        p->dragging = true;
        p->button = nullptr;
        p->scroll->beginDrag();
      } else if (p->button) {
        p->over = buttonAt(pos) == p->button;
      }
      p->last = pos;
      return;
    case TouchPhase::Ended: {
      Press done = *p;
      release(finger);
      if (done.dragging) {
        if (done.scroll) {
          done.scroll->dragBy(dy, dt);
          done.scroll->endDrag();
        }
      } else if (done.button && buttonAt(pos) == done.button) {
        click(*done.button);
      }
      return;
    }
    case TouchPhase::Canceled:
      if (p->dragging && p->scroll) p->scroll->endDrag();
      release(finger);
      return;
    case TouchPhase::Began:
      return;
  }
}

void UiSystem::processInput() {
  Impl& m = *impl_;
  m.build();
  const Input& in = *m.input;
  float dt = m.scene->time().unscaledFrameTime;

  // Whatever left the screen since last frame can no longer be clicked or scrolled.
  for (Impl::Press& p : m.presses) {
    p.seen = false;
    if (p.button && !m.onScreen(p.button)) p.button = nullptr;
    if (p.scroll && !m.onScreen(p.scroll)) {
      p.scroll = nullptr;
      p.dragging = false;
    }
  }

  for (const Touch& t : in.touches()) {
    if (t.phase == TouchPhase::Began) m.focusShown = false;  // a finger or the mouse takes over
    m.handle(t.fingerId, t.phase, t.position, dt);
  }

  // The pointer on its own, when it is not already one of the touches (a mouse while a finger is
  // down, or with Input::pointerIsFirstFinger off).
  Vec2 pos = in.pointerPosition();
  if (in.pointerPressed()) {
    m.focusShown = false;
    bool isTouch = false;
    for (const Touch& t : in.touches())
      if (t.phase == TouchPhase::Began && t.position == pos) isTouch = true;
    if (!isTouch) m.handle(kPointerId, TouchPhase::Began, pos, dt);
  }
  if (in.pointerReleased())
    m.handle(kPointerId, TouchPhase::Ended, pos, dt);
  else if (in.pointerHeld())
    m.handle(kPointerId, TouchPhase::Moved, pos, dt);

  // Fingers that vanished without an end (the input was reset) let go of what they held.
  for (std::size_t i = m.presses.size(); i-- > 0;) {
    Impl::Press& p = m.presses[i];
    if (p.seen) continue;
    if (p.dragging && p.scroll) p.scroll->endDrag();
    m.presses.erase(m.presses.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Hover only from a mouse that actually moves with nothing held; a lifted finger leaves no hover.
  if (in.pointerHeld() || in.touchCount() > 0) {
    m.hover = nullptr;
  } else if (!(pos == m.lastPointer)) {
    int b = m.buttonNode(m.hit(pos));
    m.hover = b >= 0 && m.usable(m.nodes[static_cast<std::size_t>(b)]) ? m.nodes[static_cast<std::size_t>(b)].button
                                                                       : nullptr;
  }
  if (m.hover && !m.onScreen(m.hover)) m.hover = nullptr;
  m.lastPointer = pos;

  // The keyboard's and the pad's move; a focus whose button went away passes to the new screen.
  if (m.focusShown) {
    m.collectFocusables();
    const int at = m.nodeOf(m.focus);
    if (at < 0 || std::find(m.focusNodes.begin(), m.focusNodes.end(), at) == m.focusNodes.end())
      m.focus = m.focusNodes.empty() ? m.focus : m.nodes[static_cast<std::size_t>(m.focusNodes.front())].button;
  }
  if (navigationInput) m.navigate(navigationInput());

  for (const Impl::Node& n : m.nodes) {
    if (!n.button) continue;
    ButtonState s = ButtonState::Normal;
    if (!m.usable(n)) {
      s = ButtonState::Disabled;
    } else {
      for (const Impl::Press& p : m.presses)
        if (p.button == n.button && p.over) s = ButtonState::Pressed;
      if (s == ButtonState::Normal && (m.hover == n.button || (m.focusShown && m.focus == n.button)))
        s = ButtonState::Highlighted;
    }
    n.button->setState(s, dt);
  }
}

bool UiSystem::isPointerOverUi(int fingerId) const {
  impl_->ensureBuilt();
  const Input& in = *impl_->input;
  if (fingerId == kPointerId) return impl_->hit(in.pointerPosition()) >= 0;
  for (const Touch& t : in.touches())
    if (t.fingerId == fingerId) return impl_->hit(t.position) >= 0;
  return false;
}

bool UiSystem::isPointerOverUi() const {
  impl_->ensureBuilt();
  return impl_->hit(impl_->input->pointerPosition()) >= 0;
}

}  // namespace platform

#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/painter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace platform {

Scene* Gui::current_ = nullptr;

namespace {

// One active UI object as the layout pass found it, in drawing order (a canvas's tree depth-first,
// canvases by sortingOrder). Hits walk the list backwards, which is top-most first.
// The UI components of one object, whether enabled or not.
struct Parts {
  RectLayout* layout = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  ScrollView* scroll = nullptr;
  Mask* mask = nullptr;
  bool canvas = false;
};

struct Node {
  SceneObject* object = nullptr;
  Parts parts;
  Canvas* canvas = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  ScrollView* scroll = nullptr;
  Mask* mask = nullptr;
  Rect screen;
  float alpha = 1;
  float pixelScale = 1;
  float degrees = 0;
  int parent = -1;
  int end = 0;    // one past the last node of this object's subtree
  int clip = -1;  // the innermost mask above this object, in clips
  bool interactable = true;
  bool blocks = true;
  bool target = false;  // takes hits
};

struct Clip {
  Rect screen;
  bool inverted = false;
  int parent = -1;
};

// A finger (or the mouse) that went down on the UI and has not been lifted yet.
struct Press {
  int finger = 0;
  Button* button = nullptr;  // null: nothing to click (a disabled button, bare panel, or a drag)
  ScrollView* scroll = nullptr;
  Vec2 start, last;
  float scale = 1;  // screen pixels per canvas unit where it went down
  bool dragging = false;
  bool over = true;   // still over its button
  bool seen = false;  // reported this frame
};

struct Walk {
  Canvas* canvas;
  float canvasScale;
  int parent;
  int clip;
  float alpha;
  bool interactable;
  bool blocks;
  float degrees;
};

}  // namespace

struct UiSystem::Impl {
  Scene* scene;
  Input* input;
  UiSystem* self;
  int width = 1080, height = 1920;
  std::vector<Canvas*> canvases;  // in the order they joined
  std::vector<Canvas*> sorted;
  std::vector<Node> nodes;
  std::vector<Node> previous;  // last layout's nodes, for their Parts
  std::size_t cursor = 0;      // where this walk stands in `previous`
  bool reuse = false;
  std::uint64_t builtGeneration = 0;
  std::vector<Clip> clips;
  std::vector<int> clipEnds;
  std::vector<Press> presses;
  Button* hover = nullptr;
  Vec2 lastPointer{};
  std::int64_t builtFrame = -1;
  bool dirty = true;

  void build();
  void ensureBuilt() {
    if (dirty || builtFrame != scene->time().frameCount) build();
  }
  void visit(SceneObject& o, const UiFrame& parentFrame, bool root, const Walk& w);
  void partsOf(SceneObject& o, Parts& parts);

  bool insideClips(int clip, Vec2 p) const {
    for (; clip >= 0; clip = clips[static_cast<std::size_t>(clip)].parent) {
      const Clip& c = clips[static_cast<std::size_t>(clip)];
      if (c.screen.contains(p) == c.inverted) return false;
    }
    return true;
  }
  int hit(Vec2 p) const {
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
      const Node& n = nodes[static_cast<std::size_t>(i)];
      if (n.target && n.blocks && n.screen.contains(p) && insideClips(n.clip, p)) return i;
    }
    return -1;
  }
  int buttonNode(int i) const {
    for (; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent)
      if (nodes[static_cast<std::size_t>(i)].button) return i;
    return -1;
  }
  int scrollNode(int i) const {
    for (; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent)
      if (nodes[static_cast<std::size_t>(i)].scroll) return i;
    return -1;
  }
  Button* buttonAt(Vec2 p) const {
    int b = buttonNode(hit(p));
    return b >= 0 ? nodes[static_cast<std::size_t>(b)].button : nullptr;
  }
  bool usable(const Node& n) const { return n.interactable && n.button && n.button->interactable; }
  template <class T>
  bool onScreen(const T* c) const {
    for (const Node& n : nodes)
      if (static_cast<const void*>(n.button) == c || static_cast<const void*>(n.scroll) == c) return true;
    return false;
  }
  Press* press(int finger) {
    for (Press& p : presses)
      if (p.finger == finger) return &p;
    return nullptr;
  }
  void release(int finger) {
    for (std::size_t i = 0; i < presses.size(); ++i)
      if (presses[i].finger == finger) {
        presses.erase(presses.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  void handle(int finger, TouchPhase phase, Vec2 pos, float dt);
  void click(Button& b) {
    b.click();
    // Handlers open and close panels: lay out again before the next finger is looked at.
    build();
  }
};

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
  reuse = builtGeneration == UiComponent::generation();
  builtGeneration = UiComponent::generation();
  for (Canvas* c : sorted) {
    if (!c->isActiveAndEnabled()) continue;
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
  if (group) {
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
    clips.push_back({n.screen, n.mask->inverted, w.clip});
    cw.clip = static_cast<int>(clips.size()) - 1;
  }
  for (Transform* child : o.transform.children())
    if (child->object().activeInHierarchy()) visit(child->object(), frame, false, cw);
  nodes[static_cast<std::size_t>(index)].end = static_cast<int>(nodes.size());
}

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

UiSystem::UiSystem(Scene& scene, Input& input) : impl_(new Impl{&scene, &input, this}) {
  Gui::current_ = &scene;
  impl_->nodes.reserve(256);
  impl_->previous.reserve(256);
  impl_->clips.reserve(16);
  impl_->clipEnds.reserve(16);
  impl_->presses.reserve(10);
  // Canvases made before this system existed join now; later ones join from Canvas::onCreate.
  scene.forEachObject([&](SceneObject& o) {
    for (Canvas* c : o.getAll<Canvas>()) addCanvas(*c);
  });
}

UiSystem::~UiSystem() {
  for (Canvas* c : impl_->canvases) c->system_ = nullptr;
  if (Gui::current_ == impl_->scene) Gui::current_ = nullptr;
  delete impl_;
}

void UiSystem::addCanvas(Canvas& canvas) {
  auto& list = impl_->canvases;
  if (std::find(list.begin(), list.end(), &canvas) == list.end()) list.push_back(&canvas);
  canvas.system_ = this;
  canvas.setScreenSize(impl_->width, impl_->height);
  impl_->dirty = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
  auto& list = impl_->canvases;
  list.erase(std::remove(list.begin(), list.end(), &canvas), list.end());
  canvas.system_ = nullptr;
  // Presses and the layout may point into the canvas's tree.
  impl_->nodes.clear();
  impl_->previous.clear();
  impl_->clips.clear();
  impl_->presses.clear();
  impl_->hover = nullptr;
  impl_->dirty = true;
}

void UiSystem::setScreenSize(int width, int height) {
  impl_->width = std::max(1, width);
  impl_->height = std::max(1, height);
  for (Canvas* c : impl_->canvases) c->setScreenSize(impl_->width, impl_->height);
  impl_->dirty = true;
}

int UiSystem::screenWidth() const { return impl_->width; }
int UiSystem::screenHeight() const { return impl_->height; }

void UiSystem::layout() { impl_->build(); }

SceneObject* UiSystem::raycast(Vec2 screen) const {
  impl_->ensureBuilt();
  int h = impl_->hit(screen);
  return h >= 0 ? impl_->nodes[static_cast<std::size_t>(h)].object : nullptr;
}

Button* UiSystem::buttonAt(Vec2 screen) const {
  impl_->ensureBuilt();
  return impl_->buttonAt(screen);
}

void UiSystem::processInput() {
  Impl& m = *impl_;
  m.build();
  const Input& in = *m.input;
  float dt = m.scene->time().unscaledFrameTime;

  // Whatever left the screen since last frame can no longer be clicked or scrolled.
  for (Press& p : m.presses) {
    p.seen = false;
    if (p.button && !m.onScreen(p.button)) p.button = nullptr;
    if (p.scroll && !m.onScreen(p.scroll)) {
      p.scroll = nullptr;
      p.dragging = false;
    }
  }

  for (const Touch& t : in.touches()) m.handle(t.fingerId, t.phase, t.position, dt);

  // The pointer on its own, when it is not already one of the touches (a mouse while a finger is
  // down, or with Input::pointerIsFirstFinger off).
  Vec2 pos = in.pointerPosition();
  if (in.pointerPressed()) {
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
    Press& p = m.presses[i];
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

  for (const Node& n : m.nodes) {
    if (!n.button) continue;
    ButtonState s = ButtonState::Normal;
    if (!m.usable(n)) {
      s = ButtonState::Disabled;
    } else {
      for (const Press& p : m.presses)
        if (p.button == n.button && p.over) s = ButtonState::Pressed;
      if (s == ButtonState::Normal && m.hover == n.button) s = ButtonState::Highlighted;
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
    const Node& n = m.nodes[static_cast<std::size_t>(i)];
    const Rect& r = n.screen;
    bool visible = n.alpha > 0 && r.x <= w && r.y <= h && r.x + r.w >= 0 && r.y + r.h >= 0;
    if (visible && n.clip >= 0) {
      // The rows of a long list that are scrolled out of view cost nothing, best-fit text included.
      const Clip& c = m.clips[static_cast<std::size_t>(n.clip)];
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
      painter.pushClip(r, n.mask->inverted);
      m.clipEnds.push_back(n.end);
    }
  }
  while (!m.clipEnds.empty()) {
    painter.popClip();
    m.clipEnds.pop_back();
  }
}

}  // namespace platform

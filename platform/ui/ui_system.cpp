#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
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
#include "platform/ui/slider.h"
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
  float radius = 0;  // screen pixels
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
  bool everything = false;  // drawEverything's layout: inactive objects and hidden groups too
  std::uint64_t builtGeneration = 0;
  std::vector<Clip> clips;
  std::vector<int> clipEnds;
  std::vector<Press> presses;
  Button* hover = nullptr;
  Button* focus = nullptr;
  bool focusShown = false;
  std::vector<int> focusNodes;  // scratch: the nodes that can take the focus, in reading order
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
      if (roundedRectContains(c.screen, c.radius, p) == c.inverted) return false;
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
  bool focusableNode(int i) const;
  void collectFocusables();
  int nodeOf(const Button* b) const {
    if (!b) return -1;
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].button == b) return static_cast<int>(i);
    return -1;
  }
  bool navigate(NavCommand command);
  void reveal(int node);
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

bool UiSystem::Impl::focusableNode(int i) const {
  const Node& n = nodes[static_cast<std::size_t>(i)];
  if (!usable(n) || !n.button->focusable || n.alpha <= 0.01f || n.screen.w < 1 || n.screen.h < 1) return false;
  const Vec2 c{n.screen.x + n.screen.w / 2, n.screen.y + n.screen.h / 2};
  const int s = n.parent >= 0 ? scrollNode(n.parent) : -1;
  if (s >= 0 && n.clip >= 0) {
    // A row of a list scrolled out of view: the list itself must be where a tap would reach it.
    const Rect& view = clips[static_cast<std::size_t>(n.clip)].screen;
    if (!view.contains(c)) {
      const int h = hit({view.x + view.w / 2, view.y + view.h / 2});
      return h >= s && h < nodes[static_cast<std::size_t>(s)].end;
    }
  }
  return buttonNode(hit(c)) == i;
}

void UiSystem::Impl::collectFocusables() {
  focusNodes.clear();
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
    if (focusableNode(i)) focusNodes.push_back(i);
  auto centre = [&](int i) {
    const Rect& r = nodes[static_cast<std::size_t>(i)].screen;
    return Vec2{r.x + r.w / 2, r.y + r.h / 2};
  };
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
      auto centre = [&](int i) {
        const Rect& r = nodes[static_cast<std::size_t>(i)].screen;
        return Vec2{r.x + r.w / 2, r.y + r.h / 2};
      };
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
  // Room for the busiest screen (a long list under a mask over the shop), so opening one for the
  // first time deep into a session does not grow the walk.
  impl_->nodes.reserve(2048);
  impl_->previous.reserve(2048);
  impl_->clips.reserve(64);
  impl_->clipEnds.reserve(64);
  impl_->presses.reserve(10);
  impl_->focusNodes.reserve(64);
  // Canvases made before this system existed join now; later ones join from Canvas::onCreate.
  scene.forEachObject([&](SceneObject& o) {
    for (Canvas* c : o.getAll<Canvas>()) addCanvas(*c);
  });
}

int UiSystem::drawEverything(Painter& painter, int from, const std::function<bool()>& more) {
  Impl& m = *impl_;
  m.everything = true;
  m.build();
  const int count = static_cast<int>(m.nodes.size());
  int i = std::max(0, from);
  for (; i < count && (i == from || more()); ++i) {
    const Node& n = m.nodes[static_cast<std::size_t>(i)];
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

void UiSystem::makeCurrent() { Gui::current_ = impl_->scene; }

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
  impl_->focus = nullptr;
  impl_->focusShown = false;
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

  // The keyboard's and the pad's move; a focus whose button went away passes to the new screen.
  if (m.focusShown) {
    m.collectFocusables();
    const int at = m.nodeOf(m.focus);
    if (at < 0 || std::find(m.focusNodes.begin(), m.focusNodes.end(), at) == m.focusNodes.end())
      m.focus = m.focusNodes.empty() ? m.focus : m.nodes[static_cast<std::size_t>(m.focusNodes.front())].button;
  }
  if (navigationInput) m.navigate(navigationInput());

  for (const Node& n : m.nodes) {
    if (!n.button) continue;
    ButtonState s = ButtonState::Normal;
    if (!m.usable(n)) {
      s = ButtonState::Disabled;
    } else {
      for (const Press& p : m.presses)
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
    const Node& n = m.nodes[static_cast<std::size_t>(f)];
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

// What the UI system holds and does inside, shared by the files that implement it: ui_system.cpp
// (the canvases that joined, the screen size), the layout walk and hits (ui_tree.cpp), touches and
// the pointer (ui_input.cpp), the keyboard's and the pad's focus (ui_focus.cpp) and drawing
// (ui_draw.cpp). Nothing outside platform/ui uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/painter.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace platform {

class CanvasGroup;
class Image;
class Mask;
class RectLayout;
class ScrollView;
class Text;

struct UiSystem::Impl {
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

  // One active UI object as the layout pass found it, in drawing order (a canvas's tree depth-first,
  // canvases by sortingOrder). Hits walk the list backwards, which is top-most first.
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

  // What a parent passes down to its children during the layout walk.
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
  Vec2 centre(int i) const { return nodes[static_cast<std::size_t>(i)].screen.center(); }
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

}  // namespace platform

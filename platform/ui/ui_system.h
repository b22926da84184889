// The UI's half of the frame: lays out every canvas for the current screen size, turns touches and the
// pointer into button presses and clicks, and answers whether a finger is over a UI element.
//
// Hits go to the top-most element that takes them: later canvases (by sortingOrder) over earlier ones,
// later siblings over earlier ones, children over their parents. Elements that take hits are Images
// with raycastTarget, Texts with raycastTarget, Buttons and ScrollViews, when active and enabled, not
// in a CanvasGroup that lets hits through, and inside every mask above them (outside an inverted
// mask's hole). A hit goes to the nearest Button at or above the element hit.
//
// Layout is redone from scratch by processInput and by draw (cheap, and nothing to keep coherent);
// questions about hits during a frame answer from the latest of those, so a panel opened in onFrame
// takes touches from the next frame on, the same frame for every component.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Scene;
class Input;
class Painter;
class Canvas;
class Button;
class SceneObject;

// Moves of the keyboard's and the pad's focus, and pressing the focused button.
enum class NavCommand { None, Up, Down, Left, Right, Next, Previous, Submit };

class UiSystem {
 public:
  UiSystem(Scene& scene, Input& input);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Immediate-mode labels (Gui) draw for this system's scene from now on.
  void makeCurrent();
  void setScreenSize(int width, int height);
  // Runs right after the frame's input is applied, before physics steps and onFrame.
  void processInput();

  // Whether this finger (or, without an argument, the primary pointer) is over an active UI element
  // that takes hits (raycast targets of every canvas, masks respected).
  bool isPointerOverUi(int fingerId) const;
  bool isPointerOverUi() const;

  // Draws every active canvas (the engine registers this as a screen pass of the renderer).
  void draw(Painter& painter);
  // Draws every canvas with everything under it, inactive or faded out as well, each where it would
  // be shown, for a painter that only makes pictures ready (a loading screen's): it meets every
  // screen and panel the scene may open. The nodes from `from` on, in order, while `more()` says so
  // (one at least); returns the node to go on from, or -1 once all are drawn. The next frame lays
  // out as usual.
  int drawEverything(Painter& painter, int from, const std::function<bool()>& more);

  // ---- more ----
  // The finger id of the primary pointer when it is not also a touch (a mouse with
  // Input::pointerIsFirstFinger off); isPointerOverUi(kPointerId) asks about it.
  static constexpr int kPointerId = -1;

  int screenWidth() const;
  int screenHeight() const;
  // Lays the canvases out now. processInput and draw do it themselves; tests and tools that change
  // the UI between frames and then ask about hits call it.
  void layout();
  // The top-most element taking hits at this screen point (pixels, y down), or null.
  SceneObject* raycast(Vec2 screen) const;
  // The button a tap at this point would reach (interactable or not), or null.
  Button* buttonAt(Vec2 screen) const;

  // How far a finger must travel (reference pixels) before a press inside a ScrollView becomes a drag.
  float dragThreshold = 24;
  // Told about every click (taps and Button::click alike), before the button's handlers: one place
  // for the click sound.
  std::function<void(Button&)> onButtonClicked;

  // ---- focus: every screen worked without a pointer ----
  // The focus goes to buttons a tap could reach now (active, interactable, focusable, on top where
  // their centre is; inside a scroll view, any row of a list a tap reaches), from where it stands to
  // the nearest in the direction asked, wrapping round to the far side when nothing lies that way;
  // Next and Previous go in reading order (rows top to bottom, each left to right). The first move
  // on a screen focuses its first button in reading order. A row of a scroll view scrolls into view
  // as it takes the focus. The focused button is outlined (focusColor, focusWidth reference pixels)
  // while the focus shows: from a move until a finger or the mouse goes down. When the focused
  // button leaves (its panel closed), the first of the new screen takes the focus.
  // Asked once a frame, after touches, for the frame's move (the game maps keys and pads to it).
  std::function<NavCommand()> navigationInput;
  // Carries out one move now; Submit clicks the focused button, and Left and Right step a focused
  // Slider instead of moving. False when nothing could take it.
  bool navigate(NavCommand command);
  Button* focused() const;  // null while the focus is hidden or its button is not on screen
  bool focusShown() const;
  void setFocus(Button* button);  // shows the focus on it (null hides it)
  // The buttons that can take the focus now, in reading order.
  void focusables(std::vector<Button*>& out) const;
  Color focusColor{1.0f, 0.84f, 0.1f, 1};
  float focusWidth = 10;

  // Canvases join when they are created (Canvas::onCreate) and leave when destroyed.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace platform

// The UI's half of the frame: lays out every canvas for the current screen size, turns touches and the
// pointer into button presses and clicks, and answers whether a finger is over a UI element.
#pragma once

namespace platform {

class Scene;
class Input;
class Painter;

class UiSystem {
 public:
  UiSystem(Scene& scene, Input& input);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void setScreenSize(int width, int height);
  // Runs right after the frame's input is applied, before physics steps and onFrame.
  void processInput();

  // Whether this finger (or, without an argument, the primary pointer) is over an active UI element
  // that takes hits (raycast targets of every canvas, masks respected).
  bool isPointerOverUi(int fingerId) const;
  bool isPointerOverUi() const;

  // Draws every active canvas (the engine registers this as a screen pass of the renderer).
  void draw(Painter& painter);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace platform

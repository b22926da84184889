// Touches, the primary pointer and the back key, as the game reads them each frame.
//
// Hosts and tests feed events (touchBegin, pointerDown, backKeyDown...); they queue and take effect
// at the start of the next frame, so everything in one frame sees the same input. Positions are
// screen pixels with y down.
//
// The two kinds of pointing feed each other the way a phone does it:
//  - the first finger on a touch screen also drives the primary pointer;
//  - the primary pointer (the mouse on a desktop) also appears as a touch, finger 0, while held,
//    unless a real touch is down — so a mouse plays exactly like a finger.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{};
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- feeding ----
  void touchBegin(int finger, float x, float y);
  void touchMove(int finger, float x, float y);
  void touchEnd(int finger, float x, float y);
  void touchCancel(int finger);
  void pointerDown(float x, float y);
  void pointerMove(float x, float y);
  void pointerUp(float x, float y);
  void backKeyDown();
  void backKeyUp();
  // Forget everything held (focus lost): fingers and the pointer end, the back key goes up.
  void releaseAll();

  bool pointerIsFirstFinger = true;  // see above

  // ---- reading (valid for the whole frame) ----
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  // Primary pointer: held this frame, went down this frame, released this frame.
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressed() const { return pointerPressed_; }
  bool pointerReleased() const { return pointerReleased_; }
  Vec2 pointerPosition() const { return pointerPos_; }
  bool backKeyWentDown() const { return backDown_; }
  bool backKeyWentUp() const { return backUp_; }
  bool backKeyHeld() const { return backHeld_; }

  // Called by the engine at the start of each frame: applies the queued events.
  void beginFrame();

 private:
  enum class Kind {
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    PointerDown,
    PointerMove,
    PointerUp,
    BackDown,
    BackUp
  };
  struct Event {
    Kind kind;
    int finger;
    Vec2 pos;
  };
  struct Finger {
    int id;
    Vec2 pos;
    Vec2 lastPos;
    bool began = false, moved = false, ended = false, canceled = false;
    bool fromPointer = false;
    bool endNextFrame = false;  // began and ended in one frame: report Began now, Ended next
  };
  void applyTouch(Kind kind, int finger, Vec2 pos, bool fromPointer);
  Finger* finger(int id);

  std::vector<Event> queue_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
  bool pointerFromTouch_ = false;
  int pointerFinger_ = -1;
  Vec2 pointerPos_{};
  bool backDown_ = false, backUp_ = false, backHeld_ = false;
};

}  // namespace platform

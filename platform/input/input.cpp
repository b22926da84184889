#include "platform/input/input.h"

#include <algorithm>

namespace platform {

void Input::touchBegin(int f, float x, float y) { queue_.push_back({Kind::TouchBegin, f, {x, y}}); }
void Input::touchMove(int f, float x, float y) { queue_.push_back({Kind::TouchMove, f, {x, y}}); }
void Input::touchEnd(int f, float x, float y) { queue_.push_back({Kind::TouchEnd, f, {x, y}}); }
void Input::touchCancel(int f) { queue_.push_back({Kind::TouchCancel, f, {}}); }
void Input::pointerDown(float x, float y) { queue_.push_back({Kind::PointerDown, 0, {x, y}}); }
void Input::pointerMove(float x, float y) { queue_.push_back({Kind::PointerMove, 0, {x, y}}); }
void Input::pointerUp(float x, float y) { queue_.push_back({Kind::PointerUp, 0, {x, y}}); }
void Input::backKeyDown() { queue_.push_back({Kind::BackDown, 0, {}}); }
void Input::backKeyUp() { queue_.push_back({Kind::BackUp, 0, {}}); }

void Input::releaseAll() {
  for (const Finger& f : fingers_)
    if (!f.ended && !f.canceled && !f.fromPointer) queue_.push_back({Kind::TouchCancel, f.id, f.pos});
  if (pointerHeld_ && !pointerFromTouch_) queue_.push_back({Kind::PointerUp, 0, pointerPos_});
  if (backHeld_) queue_.push_back({Kind::BackUp, 0, {}});
}

Input::Finger* Input::finger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id && !f.ended && !f.canceled) return &f;
  return nullptr;
}

void Input::applyTouch(Kind kind, int id, Vec2 pos, bool fromPointer) {
  Finger* f = finger(id);
  switch (kind) {
    case Kind::TouchBegin:
      if (f) {  // a begin without an end: treat as a move
        f->pos = pos;
        f->moved = true;
        return;
      }
      fingers_.push_back({id, pos, pos, true, false, false, false, fromPointer});
      break;
    case Kind::TouchMove:
      if (f) {
        f->pos = pos;
        f->moved = true;
      }
      break;
    case Kind::TouchEnd:
      if (f) {
        f->pos = pos;
        f->ended = true;
      }
      break;
    case Kind::TouchCancel:
      if (f) f->canceled = true;
      break;
    default:
      break;
  }
}

void Input::beginFrame() {
  // Drop fingers that ended last frame; the rest become stationary until an event says otherwise.
  fingers_.erase(
      std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.ended || f.canceled; }),
      fingers_.end());
  for (Finger& f : fingers_) {
    f.lastPos = f.pos;
    f.began = f.moved = false;
    if (f.endNextFrame) {
      f.endNextFrame = false;
      f.ended = true;
    }
  }
  pointerPressed_ = pointerReleased_ = false;
  backDown_ = backUp_ = false;

  for (const Event& e : queue_) {
    switch (e.kind) {
      case Kind::TouchBegin:
      case Kind::TouchMove:
      case Kind::TouchEnd:
      case Kind::TouchCancel: {
        applyTouch(e.kind, e.finger, e.pos, false);
        // The first finger down drives the pointer, unless the mouse already does.
        bool drives = pointerFromTouch_ ? e.finger == pointerFinger_ : (!pointerHeld_ && e.kind == Kind::TouchBegin);
        if (!drives) break;
        if (e.kind == Kind::TouchBegin) {
          pointerFromTouch_ = true;
          pointerFinger_ = e.finger;
          pointerHeld_ = pointerPressed_ = true;
          pointerPos_ = e.pos;
        } else if (e.kind == Kind::TouchMove) {
          pointerPos_ = e.pos;
        } else {
          if (e.kind == Kind::TouchEnd) pointerPos_ = e.pos;
          pointerHeld_ = false;
          pointerReleased_ = true;
          pointerFromTouch_ = false;
          pointerFinger_ = -1;
        }
        break;
      }
      case Kind::PointerDown:
        if (pointerHeld_ && pointerFromTouch_) break;  // a finger already drives the pointer
        pointerHeld_ = pointerPressed_ = true;
        pointerPos_ = e.pos;
        if (pointerIsFirstFinger && fingers_.empty()) applyTouch(Kind::TouchBegin, 0, e.pos, true);
        break;
      case Kind::PointerMove:
        if (pointerFromTouch_) break;
        pointerPos_ = e.pos;
        if (Finger* f = finger(0); f && f->fromPointer) applyTouch(Kind::TouchMove, 0, e.pos, true);
        break;
      case Kind::PointerUp:
        if (pointerFromTouch_ || !pointerHeld_) break;
        pointerPos_ = e.pos;
        pointerHeld_ = false;
        pointerReleased_ = true;
        if (Finger* f = finger(0); f && f->fromPointer) applyTouch(Kind::TouchEnd, 0, e.pos, true);
        break;
      case Kind::BackDown:
        if (!backHeld_) backDown_ = true;
        backHeld_ = true;
        break;
      case Kind::BackUp:
        if (backHeld_) backUp_ = true;
        backHeld_ = false;
        break;
    }
  }
  queue_.clear();

  touches_.clear();
  for (Finger& f : fingers_) {
    if (f.began && (f.ended || f.canceled)) {
      f.ended = f.canceled = false;
      f.endNextFrame = true;
    }
    Touch t;
    t.fingerId = f.id;
    t.position = f.pos;
    t.deltaPosition = f.pos - f.lastPos;
    if (f.began)
      t.phase = TouchPhase::Began;
    else if (f.canceled)
      t.phase = TouchPhase::Canceled;
    else if (f.ended)
      t.phase = TouchPhase::Ended;
    else if (f.moved && t.deltaPosition.sqrLength() > 0)
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    touches_.push_back(t);
  }
}

}  // namespace platform

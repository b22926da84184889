/*
 * Collects input events as they arrive and turns them into a steady picture once per frame. The
 * feeding methods only check and queue; beginFrame then applies the queue in order, updating what
 * is held, what went down or up in this frame, and the list of touches, so readers see no change
 * between two calls. Touch and mouse share one pointer, and the mouse can in turn stand in for a
 * finger. Every kind of event uses the same record, whose finger field also carries a key code,
 * pad button or axis index. Rumble runs the other way: requests gather until they are taken.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Serves the codes outside 4..29 and 30..39; keyName answers those ranges first, so an entry for
// one of them would not be reached.
struct NamedKey {
  int key;
  std::string_view name;
};
// Letters and digits are added by keyName/keyFromName themselves.
constexpr NamedKey kNamedKeys[] = {
    {keys::Enter, "Enter"},
    {keys::Escape, "Escape"},
    {42, "Backspace"},
    {keys::Tab, "Tab"},
    {keys::Space, "Space"},
    {45, "-"},
    {46, "="},
    {47, "["},
    {48, "]"},
    {49, "\\"},
    {51, ";"},
    {52, "'"},
    {53, "`"},
    {54, ","},
    {55, "."},
    {56, "/"},
    {58, "F1"},
    {59, "F2"},
    {60, "F3"},
    {61, "F4"},
    {62, "F5"},
    {63, "F6"},
    {64, "F7"},
    {65, "F8"},
    {66, "F9"},
    {67, "F10"},
    {68, "F11"},
    {69, "F12"},
    {73, "Insert"},
    {74, "Home"},
    {75, "PageUp"},
    {76, "Delete"},
    {77, "End"},
    {78, "PageDown"},
    {keys::Right, "Right"},
    {keys::Left, "Left"},
    {keys::Down, "Down"},
    {keys::Up, "Up"},
    {keys::KeypadEnter, "KeypadEnter"},
    {224, "LeftCtrl"},
    {keys::LeftShift, "LeftShift"},
    {226, "LeftAlt"},
    {228, "RightCtrl"},
    {keys::RightShift, "RightShift"},
    {230, "RightAlt"},
};
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "1234567890";  // codes 30..39: 1 first, 0 last

// Indexed by the value of PadButton, so the order must follow the enum. The names are also what
// padButtonFromName matches, exactly and with case.
constexpr std::string_view kPadButtonNames[] = {"a",
                                                "b",
                                                "x",
                                                "y",
                                                "back",
                                                "guide",
                                                "start",
                                                "leftstick",
                                                "rightstick",
                                                "leftshoulder",
                                                "rightshoulder",
                                                "dpup",
                                                "dpdown",
                                                "dpleft",
                                                "dpright"};
constexpr std::string_view kPadAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
// These catch a button or axis added without a name, but not names in the wrong order.
static_assert(std::size(kPadButtonNames) == static_cast<std::size_t>(PadButton::Count));
static_assert(std::size(kPadAxisNames) == static_cast<std::size_t>(PadAxis::Count));

}  // namespace

// Letters and digits are cut from the strings above by offset: code 31 is index 1 of kDigits, "2".
// A code with no name gives an empty view.
std::string_view keyName(int key) {
  if (key >= 4 && key < 4 + 26) return kLetters.substr(static_cast<std::size_t>(key - 4), 1);
  if (key >= 30 && key < 40) return kDigits.substr(static_cast<std::size_t>(key - 30), 1);
  for (const NamedKey& k : kNamedKeys)
    if (k.key == key) return k.name;
  return {};
}

// Searches by running every code through keyName, so the two cannot disagree. An empty name is
// refused first, because it would match the first code that has no name.
int keyFromName(std::string_view name) {
  if (name.empty()) return -1;
  for (int k = 0; k < keys::Count; ++k)
    if (keyName(k) == name) return k;
  return -1;
}

std::string_view padButtonName(PadButton b) {
  return b < PadButton::Count ? kPadButtonNames[static_cast<std::size_t>(b)] : std::string_view{};
}
std::string_view padAxisName(PadAxis a) {
  return a < PadAxis::Count ? kPadAxisNames[static_cast<std::size_t>(a)] : std::string_view{};
}
// On an unknown name, out is left as it was.
bool padButtonFromName(std::string_view name, PadButton& out) {
  for (std::size_t i = 0; i < std::size(kPadButtonNames); ++i)
    if (kPadButtonNames[i] == name) {
      out = static_cast<PadButton>(i);
      return true;
    }
  return false;
}
bool padAxisFromName(std::string_view name, PadAxis& out) {
  for (std::size_t i = 0; i < std::size(kPadAxisNames); ++i)
    if (kPadAxisNames[i] == name) {
      out = static_cast<PadAxis>(i);
      return true;
    }
  return false;
}

void Input::touchBegin(int f, float x, float y) { fed({Kind::TouchBegin, f, {x, y}}); }
void Input::touchMove(int f, float x, float y) { fed({Kind::TouchMove, f, {x, y}}); }
void Input::touchEnd(int f, float x, float y) { fed({Kind::TouchEnd, f, {x, y}}); }
void Input::touchCancel(int f) { fed({Kind::TouchCancel, f, {}}); }
void Input::pointerDown(float x, float y) { fed({Kind::PointerDown, 0, {x, y}}); }
void Input::pointerMove(float x, float y) { fed({Kind::PointerMove, 0, {x, y}}); }
void Input::pointerUp(float x, float y) { fed({Kind::PointerUp, 0, {x, y}}); }
void Input::backKeyDown() { fed({Kind::BackDown, 0, {}}); }
void Input::backKeyUp() { fed({Kind::BackUp, 0, {}}); }

// The range is checked here because beginFrame uses the code as a bit index without checking
// again.
void Input::keyDown(int key) {
  if (key >= 0 && key < keys::Count) fed({Kind::KeyDown, key, {}});
}
void Input::keyUp(int key) {
  if (key >= 0 && key < keys::Count) fed({Kind::KeyUp, key, {}});
}
void Input::padButtonDown(PadButton b) {
  if (b < PadButton::Count) fed({Kind::PadDown, static_cast<int>(b), {}});
}
void Input::padButtonUp(PadButton b) {
  if (b < PadButton::Count) fed({Kind::PadUp, static_cast<int>(b), {}});
}
void Input::padAxisMoved(PadAxis a, float value) {
  // Not-a-number has to be stopped before the clamp, which would let it through.
  if (a >= PadAxis::Count || !std::isfinite(value)) return;
  // Triggers run from 0 to 1 and the other axes from -1 to 1, so a trigger value of -0.3 is stored
  // as 0. The value travels in the x of the event's position.
  const float low = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger ? 0.0f : -1.0f;
  fed({Kind::PadAxisMoved, static_cast<int>(a), {std::clamp(value, low, 1.0f), 0}});
}

void Input::rumble(float strength, float seconds) {
  // Written as negated comparisons so that not-a-number is refused too.
  if (!(strength > 0) || !(seconds > 0)) return;
  // Strength and length are merged separately: 0.4 for 1 s and 0.9 for 0.2 s become 0.9 for 1 s.
  rumble_.strength = std::max(rumble_.strength, std::min(strength, 1.0f));
  rumble_.seconds = std::max(rumble_.seconds, seconds);
}

// Resets the request as it hands it over, so one rumble is not played twice.
Input::Rumble Input::takeRumble() {
  Rumble r = rumble_;
  rumble_ = {};
  return r;
}

void Input::fed(const Event& e) {
  queue_.push_back(e);
  if (onFed) onFed(e);
}

// Queues releases for what is held, so they appear as ordinary key-ups and cancels at the next
// beginFrame. They go straight into the queue, and onFed is not called for them.
void Input::releaseAll() {
  for (int k = 0; k < keys::Count; ++k)
    if (bit(keysHeld_, k)) queue_.push_back({Kind::KeyUp, k, {}});
  for (std::size_t b = 0; b < kPadButtons; ++b)
    if (padHeld_[b]) queue_.push_back({Kind::PadUp, static_cast<int>(b), {}});
  for (std::size_t a = 0; a < padAxes_.size(); ++a)
    if (padAxes_[a] != 0) queue_.push_back({Kind::PadAxisMoved, static_cast<int>(a), {}});
  // A finger made by the mouse is left out, as the PointerUp below ends it; likewise a pointer
  // driven by a finger is released by that finger's cancel.
  for (const Finger& f : fingers_)
    if (!f.ended && !f.canceled && !f.fromPointer) queue_.push_back({Kind::TouchCancel, f.id, f.pos});
  if (pointerHeld_ && !pointerFromTouch_) queue_.push_back({Kind::PointerUp, 0, pointerPos_});
  if (backHeld_) queue_.push_back({Kind::BackUp, 0, {}});
}

// Finds only live fingers. One that has ended stays in the list until the next beginFrame, so an
// id reused within the frame gets an entry of its own.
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
      // Both positions start equal, so the finger does not report a jump from the origin as its
      // first delta.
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

// Call once per frame: a second call would wipe the presses and releases before anyone had read
// them.
void Input::beginFrame() {
  // Drop fingers that ended last frame; the rest become stationary until an event says otherwise.
  fingers_.erase(
      std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.ended || f.canceled; }),
      fingers_.end());
  for (Finger& f : fingers_) {
    f.lastPos = f.pos;
    f.began = f.moved = false;
    // This comes after the erase above, so the finger lives through this frame, is reported as
    // Ended, and is dropped in the next.
    if (f.endNextFrame) {
      f.endNextFrame = false;
      f.ended = true;
    }
  }
  // Only the one-frame flags are cleared; the held states last until an event changes them.
  pointerPressed_ = pointerReleased_ = false;
  backDown_ = backUp_ = false;
  keysDown_ = {};
  keysUp_ = {};
  firstKeyDown_ = -1;
  padDown_ = {};
  padUp_ = {};

  for (const Event& e : queue_) {
    switch (e.kind) {
      case Kind::TouchBegin:
      case Kind::TouchMove:
      case Kind::TouchEnd:
      case Kind::TouchCancel: {
        applyTouch(e.kind, e.finger, e.pos, false);
        // The first finger down drives the pointer, unless the mouse already does.
        bool drives = pointerFromTouch_ ? e.finger == pointerFinger_ : (!pointerHeld_ && e.kind == Kind::TouchBegin);
        // Other fingers update their own touches only. If the driving finger lifts while a second
        // is down, the second does not take over, since only a new TouchBegin can start driving.
        if (!drives) break;
        if (e.kind == Kind::TouchBegin) {
          pointerFromTouch_ = true;
          pointerFinger_ = e.finger;
          pointerHeld_ = pointerPressed_ = true;
          pointerPos_ = e.pos;
        } else if (e.kind == Kind::TouchMove) {
          pointerPos_ = e.pos;
        } else {
          // A cancel fed by touchCancel carries a zero position, so the pointer stays where it
          // last was.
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
        // A real finger may also have id 0; fromPointer keeps the mouse from moving it.
        if (Finger* f = finger(0); f && f->fromPointer) applyTouch(Kind::TouchMove, 0, e.pos, true);
        break;
      case Kind::PointerUp:
        // Ignores the release that belongs to a press skipped above while a finger was driving.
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
      case Kind::KeyDown:
        // A repeated down for a key already held is not a new press. Down and up in one frame set
        // both flags and leave the key not held.
        if (!bit(keysHeld_, e.finger)) {
          setBit(keysDown_, e.finger, true);
          if (firstKeyDown_ < 0) firstKeyDown_ = e.finger;
        }
        setBit(keysHeld_, e.finger, true);
        break;
      case Kind::KeyUp:
        if (bit(keysHeld_, e.finger)) setBit(keysUp_, e.finger, true);
        setBit(keysHeld_, e.finger, false);
        break;
      case Kind::PadDown: {
        const auto b = static_cast<std::size_t>(e.finger);
        if (!padHeld_[b]) padDown_[b] = true;
        padHeld_[b] = true;
        break;
      }
      case Kind::PadUp: {
        const auto b = static_cast<std::size_t>(e.finger);
        if (padHeld_[b]) padUp_[b] = true;
        padHeld_[b] = false;
        break;
      }
      case Kind::PadAxisMoved:
        // Axes have no press or release: the last value in the queue wins and stays until another
        // event.
        padAxes_[static_cast<std::size_t>(e.finger)] = e.pos.x;
        break;
    }
  }
  queue_.clear();

  touches_.clear();
  for (Finger& f : fingers_) {
    // A tap that begins and ends within one frame is spread over two, so that Began is not lost:
    // Began now, Ended in the next frame, even if it was canceled. The pointer is not spread this
    // way and shows its press and release together.
    if (f.began && (f.ended || f.canceled)) {
      f.ended = f.canceled = false;
      f.endNextFrame = true;
    }
    Touch t;
    t.fingerId = f.id;
    t.position = f.pos;
    // Covers the whole frame: moves from x = 0 to 3 and then to 5 give a delta of 5.
    t.deltaPosition = f.pos - f.lastPos;
    // The first match wins, so a finger that moved and lifted is Ended but still carries its
    // delta. One that moved away and came back within the frame is Stationary.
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

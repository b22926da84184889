// Touches, the primary pointer, the back key, the keyboard and game pads, as the game reads them
// each frame.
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

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// Keys are numbered by their place on the keyboard (the USB HID usage codes, which SDL's scancodes
// follow), not by the letter they print: A/D steering stays under the same fingers on any layout.
namespace keys {
constexpr int A = 4;
constexpr int D = 7;
constexpr int P = 19;
constexpr int Enter = 40;
constexpr int Escape = 41;
constexpr int F3 = 60;
constexpr int Tab = 43;
constexpr int Space = 44;
constexpr int Right = 79;
constexpr int Left = 80;
constexpr int Down = 81;
constexpr int Up = 82;
constexpr int KeypadEnter = 88;
constexpr int LeftShift = 225;
constexpr int RightShift = 229;
constexpr int Count = 512;
}  // namespace keys

// A short name for a key ("A", "Left", "Space"), or "" for one without a name here; and back.
std::string_view keyName(int key);
int keyFromName(std::string_view name);  // -1: no such key

// The buttons and axes of a game pad laid out as the common console pad (SDL's game controller):
// the buttons by where they sit, A the bottom face button. Every pad attached feeds the same state.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
std::string_view padButtonName(PadButton button);
std::string_view padAxisName(PadAxis axis);
bool padButtonFromName(std::string_view name, PadButton& out);
bool padAxisFromName(std::string_view name, PadAxis& out);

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
  // A key by its code (keys::...); out of range is ignored. Held keys repeat nothing: a second
  // down without an up is not a new press.
  void keyDown(int key);
  void keyUp(int key);
  void padButtonDown(PadButton button);
  void padButtonUp(PadButton button);
  // -1..1 for the sticks (x right, y down, as pads report), 0..1 for the triggers.
  void padAxisMoved(PadAxis axis, float value);
  void setPadsConnected(int count) { padsConnected_ = count; }
  // Forget everything held (focus lost): fingers and the pointer end, the back key, every key and
  // pad button go up and the sticks centre.
  void releaseAll();

  // A shake of the pads that have a motor, strength 0..1 over `seconds`; the host takes it.
  void rumble(float strength, float seconds);
  // The strongest rumble asked for since the last call (seconds 0: none), then forgets it.
  struct Rumble {
    float strength = 0, seconds = 0;
  };
  Rumble takeRumble();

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
  bool keyHeld(int key) const { return bit(keysHeld_, key); }
  bool keyWentDown(int key) const { return bit(keysDown_, key); }
  bool keyWentUp(int key) const { return bit(keysUp_, key); }
  // The first key that went down this frame, or -1 (a settings panel waiting for a key to bind).
  int firstKeyWentDown() const { return firstKeyDown_; }
  bool padHeld(PadButton b) const { return padHeld_[static_cast<std::size_t>(b)]; }
  bool padWentDown(PadButton b) const { return padDown_[static_cast<std::size_t>(b)]; }
  bool padWentUp(PadButton b) const { return padUp_[static_cast<std::size_t>(b)]; }
  float padAxis(PadAxis a) const { return padAxes_[static_cast<std::size_t>(a)]; }
  int padsConnected() const { return padsConnected_; }

  // Called by the engine at the start of each frame: applies the queued events.
  void beginFrame();

  // What a host or a player program fed, in order, as it was fed: a recording of a session is
  // these and nothing more (releaseAll's own releases are not fed, the focus change that causes them is).
  enum class Kind {
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    PointerDown,
    PointerMove,
    PointerUp,
    BackDown,
    BackUp,
    KeyDown,
    KeyUp,
    PadDown,
    PadUp,
    PadAxisMoved
  };
  struct Event {
    Kind kind;
    int finger;  // the key, pad button or axis for those kinds
    Vec2 pos;    // x: an axis's value
  };
  std::function<void(const Event&)> onFed;  // see Kind; empty unless something records

 private:
  using KeyBits = std::array<unsigned long long, keys::Count / 64>;
  static bool bit(const KeyBits& b, int key) {
    return key >= 0 && key < keys::Count && (b[static_cast<std::size_t>(key) / 64] >> (key % 64) & 1) != 0;
  }
  static void setBit(KeyBits& b, int key, bool on) {
    auto& word = b[static_cast<std::size_t>(key) / 64];
    const unsigned long long mask = 1ull << (key % 64);
    word = on ? word | mask : word & ~mask;
  }
  struct Finger {
    int id;
    Vec2 pos;
    Vec2 lastPos;
    bool began = false, moved = false, ended = false, canceled = false;
    bool fromPointer = false;
    bool endNextFrame = false;  // began and ended in one frame: report Began now, Ended next
  };
  void fed(const Event& e);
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
  KeyBits keysHeld_{}, keysDown_{}, keysUp_{};
  int firstKeyDown_ = -1;
  static constexpr std::size_t kPadButtons = static_cast<std::size_t>(PadButton::Count);
  std::array<bool, kPadButtons> padHeld_{}, padDown_{}, padUp_{};
  std::array<float, static_cast<std::size_t>(PadAxis::Count)> padAxes_{};
  int padsConnected_ = 0;
  Rumble rumble_{};
};

}  // namespace platform

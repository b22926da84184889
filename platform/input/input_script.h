// A script of input events: touches and the back key, frame by frame, as plain text. Tests play
// one to drive the whole game; the same format serves for recording and replaying a session.
//
//   # comment (and blank lines) are skipped
//   <frame> <finger> <phase> <x> <y>     a touch: finger 0-9, phase began|moved|ended|canceled,
//                                        x and y from 0 to 1 across the screen (y down)
//   <frame> back down|up                 the back key
//   <frame> key <name> down|up           a key by its name (keyName: A, Left, Space, Enter...)
//   <frame> pad <button> down|up         a pad button (padButtonName: a, b, start, dpleft...)
//   <frame> axis <axis> <value>          a pad axis (leftx, lefty...) moved to -1..1 (triggers 0..1)
//   <frame> pointer down|move|up <x> <y> the primary pointer (a mouse, or a player program's taps)
//   <frame> focus lost|gained            the window lost or got the focus
//   <frame> hash <16 hex digits>         the engine's stateHash before that frame runs: a replay
//                                        checks it and names the first frame that differs
//   seed <N>                             the seed the session was played with
//
// Frames count from 0, the engine's first frame; the events of a frame take effect at its start
// (they are fed just before it runs) in the order written, and frames never go backwards.
// Positions are fractions of the screen, so a script plays the same on any window size.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace platform {

struct ScriptedInput {
  enum class Kind {
    Touch,
    BackDown,
    BackUp,
    KeyDown,
    KeyUp,
    PadDown,
    PadUp,
    PadAxis,
    PointerDown,
    PointerMove,
    PointerUp,
    FocusLost,
    FocusGained
  };
  long long frame = 0;
  Kind kind = Kind::Touch;
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;  // Began, Moved, Ended or Canceled
  float x = 0, y = 0;                    // 0..1 across the screen; an axis's value in x
  int key = -1;                          // KeyDown, KeyUp
  PadButton button = PadButton::A;       // PadDown, PadUp
  PadAxis axis = PadAxis::LeftX;         // PadAxis
};

struct StateCheck {
  long long frame = 0;
  std::uint64_t stateHash = 0;
};

class InputScript {
 public:
  // Reads a script; on a bad line returns false and says which and why in `error` ("line 3: ...").
  bool parse(std::string_view text, std::string* error = nullptr);
  bool load(const std::string& path, std::string* error = nullptr);

  const std::vector<ScriptedInput>& events() const { return events_; }
  const std::vector<StateCheck>& checks() const { return checks_; }
  std::optional<std::uint64_t> seed() const { return seed_; }
  // The last frame any line names (an event or a check), -1 for an empty script.
  long long lastFrame() const;

  // Feeds every event of `frame` (and any earlier one not fed yet) into `input`, positions scaled to
  // a screen of width x height pixels. Call once per frame, before the engine runs it. Focus changes
  // go to `focus` (the engine's setFocus), and are skipped without one.
  void feed(long long frame, Input& input, int width, int height, const std::function<void(bool)>& focus = {});
  void rewind() { next_ = 0; }

 private:
  std::vector<ScriptedInput> events_;
  std::vector<StateCheck> checks_;
  std::optional<std::uint64_t> seed_;
  std::size_t next_ = 0;
};

// Writes a session as a script: what was fed into an Input (hook record() to Input::onFed) and the
// focus changes, with the frame each belongs to, plus state checks. text() reads back with InputScript.
class InputRecorder {
 public:
  explicit InputRecorder(std::uint64_t seed);
  void record(long long frame, const Input::Event& e, int width, int height);
  void focus(long long frame, bool gained);
  void check(long long frame, std::uint64_t stateHash);
  void note(std::string_view comment);  // a "# ..." line
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace platform

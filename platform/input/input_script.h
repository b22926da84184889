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
//
// Frames count from 0, the engine's first frame; the events of a frame take effect at its start
// (they are fed just before it runs) in the order written, and frames never go backwards.
// Positions are fractions of the screen, so a script plays the same on any window size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace platform {

struct ScriptedInput {
  enum class Kind { Touch, BackDown, BackUp, KeyDown, KeyUp, PadDown, PadUp, PadAxis };
  long long frame = 0;
  Kind kind = Kind::Touch;
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;  // Began, Moved, Ended or Canceled
  Vec2 position{};                       // 0..1 across the screen; an axis's value in x
  int key = -1;                          // KeyDown, KeyUp
  PadButton button = PadButton::A;       // PadDown, PadUp
  PadAxis axis = PadAxis::LeftX;         // PadAxis
};

class InputScript {
 public:
  // Reads a script; on a bad line returns false and says which and why in `error` ("line 3: ...").
  bool parse(std::string_view text, std::string* error = nullptr);
  bool load(const std::string& path, std::string* error = nullptr);

  const std::vector<ScriptedInput>& events() const { return events_; }
  long long lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

  // Feeds every event of `frame` (and any earlier one not fed yet) into `input`, positions scaled to
  // a screen of width x height pixels. Call once per frame, before the engine runs it.
  void feed(long long frame, Input& input, int width, int height);
  void rewind() { next_ = 0; }

 private:
  std::vector<ScriptedInput> events_;
  std::size_t next_ = 0;
};

}  // namespace platform

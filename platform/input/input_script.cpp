/*
 * Converts between script text and input events, in both directions. InputScript::parse splits the
 * text into lines and words and builds events, checks and a seed; feed then walks the events with
 * a cursor, next_, and calls the matching Input method or the focus callback. InputRecorder does
 * the reverse, appending lines to text_ as its calls arrive. Frames in a script may not go
 * backwards, so the recorder's calls must come in frame order for its text to parse again.
 * Positions are stored as fractions of the screen and become pixels only in feed.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

constexpr int kMaxFinger = 9;

// The views point into the caller's text, so they are good only while it lives. A line of nothing
// but spaces and tabs gives an empty list, which parse skips.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole word must be used up: "12" is a number, "12x" is not, and "1.5" fails when T is an
// integer. from_chars ignores the locale and takes no leading space or plus sign.
template <class T>
bool number(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// "stationary" is not a word of the format, so a parsed event never has that phase.
bool touchPhase(std::string_view s, TouchPhase& out) {
  if (s == "began")
    out = TouchPhase::Began;
  else if (s == "moved")
    out = TouchPhase::Moved;
  else if (s == "ended")
    out = TouchPhase::Ended;
  else if (s == "canceled")
    out = TouchPhase::Canceled;
  else
    return false;
  return true;
}

// Reads words at and at + 1 without checking that they exist; callers test the word count first.
bool position(const std::vector<std::string_view>& w, std::size_t at, ScriptedInput& e, std::string& why) {
  for (int i = 0; i < 2; ++i) {
    float& v = i == 0 ? e.x : e.y;
    // from_chars accepts "nan", which would pass both range tests because comparisons with it are
    // false; isfinite stops it.
    if (!number(w[at + i], v) || !std::isfinite(v) || v < 0 || v > 1) {
      why = std::string(i == 0 ? "x" : "y") + " must be a fraction of the screen from 0 to 1, not '" +
            std::string(w[at + i]) + "'";
      return false;
    }
  }
  return true;
}

// One line's event, or the reason it is not one.
std::string parseLine(const std::vector<std::string_view>& w, ScriptedInput& e) {
  if (!number(w[0], e.frame) || e.frame < 0)
    return "the frame must be a whole number from 0, not '" + std::string(w[0]) + "'";
  std::string why;
  // The keyword forms are tried first, by the second word. Whatever matches none of them is taken
  // for a touch line, so a misspelled keyword is reported as a bad touch line or a bad finger.
  if (w.size() >= 2 && w[1] == "back") {
    if (w.size() != 3 || (w[2] != "down" && w[2] != "up"))
      return "a back-key line is '<frame> back down' or '<frame> back up'";
    e.kind = w[2] == "down" ? ScriptedInput::Kind::BackDown : ScriptedInput::Kind::BackUp;
    return {};
  }
  if (w.size() >= 2 && (w[1] == "key" || w[1] == "pad")) {
    const bool key = w[1] == "key";
    if (w.size() != 4 || (w[3] != "down" && w[3] != "up"))
      return key ? "a key line is '<frame> key <name> down|up'" : "a pad line is '<frame> pad <button> down|up'";
    const bool down = w[3] == "down";
    if (key) {
      e.key = keyFromName(w[2]);
      if (e.key < 0) return "no key is called '" + std::string(w[2]) + "'";
      e.kind = down ? ScriptedInput::Kind::KeyDown : ScriptedInput::Kind::KeyUp;
    } else {
      if (!padButtonFromName(w[2], e.button)) return "no pad button is called '" + std::string(w[2]) + "'";
      e.kind = down ? ScriptedInput::Kind::PadDown : ScriptedInput::Kind::PadUp;
    }
    return {};
  }
  if (w.size() >= 2 && w[1] == "axis") {
    if (w.size() != 4) return "an axis line is '<frame> axis <axis> <value>'";
    if (!padAxisFromName(w[2], e.axis)) return "no pad axis is called '" + std::string(w[2]) + "'";
    // The value goes to the pad axis as written; feed does not scale it by the screen size as it
    // does positions.
    if (!number(w[3], e.x) || !std::isfinite(e.x) || e.x < -1 || e.x > 1)
      return "an axis value runs from -1 to 1, not '" + std::string(w[3]) + "'";
    e.kind = ScriptedInput::Kind::PadAxis;
    return {};
  }
  if (w.size() >= 2 && w[1] == "focus") {
    if (w.size() != 3 || (w[2] != "lost" && w[2] != "gained"))
      return "a focus line is '<frame> focus lost' or '<frame> focus gained'";
    e.kind = w[2] == "lost" ? ScriptedInput::Kind::FocusLost : ScriptedInput::Kind::FocusGained;
    return {};
  }
  if (w.size() >= 2 && w[1] == "pointer") {
    if (w.size() != 5 || (w[2] != "down" && w[2] != "move" && w[2] != "up"))
      return "a pointer line is '<frame> pointer down|move|up <x> <y>'";
    e.kind = w[2] == "down"   ? ScriptedInput::Kind::PointerDown
             : w[2] == "move" ? ScriptedInput::Kind::PointerMove
                              : ScriptedInput::Kind::PointerUp;
    return position(w, 3, e, why) ? std::string{} : why;
  }
  if (w.size() != 5) return "a touch line is '<frame> <finger> <phase> <x> <y>'";
  e.kind = ScriptedInput::Kind::Touch;
  if (!number(w[1], e.finger) || e.finger < 0 || e.finger > kMaxFinger)
    return "the finger must be 0 to " + std::to_string(kMaxFinger) + " or 'back', not '" + std::string(w[1]) + "'";
  if (!touchPhase(w[2], e.phase))
    return "the phase must be began, moved, ended or canceled, not '" + std::string(w[2]) + "'";
  return position(w, 3, e, why) ? std::string{} : why;
}

// Exactly 16 digits with no "0x" in front, the zero-padded form that InputRecorder::check writes.
bool hexHash(std::string_view s, std::uint64_t& out) {
  if (s.size() != 16) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// Everything is gathered in locals and stored only at the end, so a failed parse leaves the script
// loaded before, and its place in it, untouched.
bool InputScript::parse(std::string_view text, std::string* error) {
  std::vector<ScriptedInput> events;
  std::vector<StateCheck> checks;
  std::optional<std::uint64_t> seed;
  long long last = -1;  // the last frame any line named
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    std::size_t eol = text.find('\n');
    // On a last line without a newline eol is npos, and substr then takes all that remains.
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // words splits on spaces and tabs only, so the carriage return of a Windows line ending would
    // stay stuck to the last word, making "up" unequal to "up\r".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> w = words(line);
    if (w.empty()) continue;
    std::string why;
    // Stays -1 for a seed line, which names no frame and so may stand anywhere in the script.
    long long frame = -1;
    if (w[0] == "seed") {
      std::uint64_t n = 0;
      if (w.size() != 2 || !number(w[1], n))
        why = "a seed line is 'seed <whole number>'";
      else if (seed)
        why = "the seed is given twice";
      else
        seed = n;
    } else if (w.size() >= 2 && w[1] == "hash") {
      StateCheck c;
      if (w.size() != 3 || !number(w[0], c.frame) || c.frame < 0 || !hexHash(w[2], c.stateHash))
        why = "a check line is '<frame> hash <16 hex digits>'";
      else
        checks.push_back(c), frame = c.frame;
    } else {
      ScriptedInput e;
      why = parseLine(w, e);
      if (why.empty()) events.push_back(e), frame = e.frame;
    }
    if (why.empty() && frame >= 0) {
      // Events and checks share one order, and equal frames are fine: 5, 5, 7 passes, but a 6
      // after that is refused. feed relies on this order to stop at the first event still to come.
      if (frame < last) why = "frame " + std::to_string(frame) + " comes after frame " + std::to_string(last);
      last = std::max(last, frame);
    }
    if (!why.empty()) {
      if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
  }
  events_ = std::move(events);
  checks_ = std::move(checks);
  seed_ = seed;
  next_ = 0;
  return true;
}

// Both lists are in frame order, so their last entries hold the largest frames: events ending at
// 40 and checks at 60 give 60.
long long InputScript::lastFrame() const {
  long long last = events_.empty() ? -1 : events_.back().frame;
  return checks_.empty() ? last : std::max(last, checks_.back().frame);
}

bool InputScript::load(const std::string& path, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "can't read " + path;
    return false;
  }
  std::ostringstream text;
  text << f.rdbuf();
  if (!parse(text.str(), error)) {
    if (error) *error = path + ", " + *error;
    return false;
  }
  return true;
}

void InputScript::feed(long long frame, Input& input, int width, int height, const std::function<void(bool)>& focus) {
  // The cursor only moves forward. If calls jump from frame 3 to 6, the events of 4, 5 and 6 are
  // all fed in the call for 6; playing again from the start needs rewind.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const ScriptedInput& e = events_[next_];
    // InputRecorder::record tests its fractions with this same float product, so a change to the
    // arithmetic here must be made there too.
    const float x = e.x * static_cast<float>(width);
    const float y = e.y * static_cast<float>(height);
    switch (e.kind) {
      case ScriptedInput::Kind::BackDown:
        input.backKeyDown();
        break;
      case ScriptedInput::Kind::BackUp:
        input.backKeyUp();
        break;
      case ScriptedInput::Kind::KeyDown:
        input.keyDown(e.key);
        break;
      case ScriptedInput::Kind::KeyUp:
        input.keyUp(e.key);
        break;
      case ScriptedInput::Kind::PadDown:
        input.padButtonDown(e.button);
        break;
      case ScriptedInput::Kind::PadUp:
        input.padButtonUp(e.button);
        break;
      case ScriptedInput::Kind::PadAxis:
        input.padAxisMoved(e.axis, e.x);
        break;
      case ScriptedInput::Kind::PointerDown:
        input.pointerDown(x, y);
        break;
      case ScriptedInput::Kind::PointerMove:
        input.pointerMove(x, y);
        break;
      case ScriptedInput::Kind::PointerUp:
        input.pointerUp(x, y);
        break;
      case ScriptedInput::Kind::FocusLost:
      case ScriptedInput::Kind::FocusGained:
        // Calling an empty std::function throws, hence the test.
        if (focus) focus(e.kind == ScriptedInput::Kind::FocusGained);
        break;
      case ScriptedInput::Kind::Touch:
        switch (e.phase) {
          case TouchPhase::Began:
            input.touchBegin(e.finger, x, y);
            break;
          case TouchPhase::Moved:
          case TouchPhase::Stationary:
            input.touchMove(e.finger, x, y);
            break;
          case TouchPhase::Ended:
            input.touchEnd(e.finger, x, y);
            break;
          case TouchPhase::Canceled:
            input.touchCancel(e.finger);
            break;
        }
        break;
    }
  }
}

InputRecorder::InputRecorder(std::uint64_t seed) { text_ = "seed " + std::to_string(seed) + "\n"; }

void InputRecorder::record(long long frame, const Input::Event& e, int width, int height) {
  // The fraction whose product with the screen size, as the feed computes it, is the pixel fed: a
  // position a hair off would steer a hair off, and the replay would drift from there.
  auto fraction = [](float v, int size) {
    // At least 1, so a window of zero size does not divide by zero.
    const auto s = static_cast<float>(std::max(1, size));
    // parse refuses fractions outside 0 to 1, so a pointer dragged off the screen is recorded at
    // its edge: -3 on a width of 800 becomes 0.
    const float f = std::clamp(v / s, 0.0f, 1.0f);
    // Rounding in the division can make the product miss v, so the next float up and the next down
    // are tried as well. If none of the three gives v exactly, the plain quotient is used.
    for (float c : {f, std::nextafter(f, 2.0f), std::nextafter(f, -1.0f)})
      if (c >= 0 && c <= 1 && c * s == v) return c;
    return f;
  };
  const double x = fraction(e.pos.x, width), y = fraction(e.pos.y, height);
  char line[128];
  auto touch = [&](const char* phase) {
    // Nine significant digits are enough to read a float back to the same value; fewer would undo
    // the exact match found above.
    std::snprintf(line, sizeof line, "%lld %d %s %.9g %.9g\n", frame, e.finger, phase, x, y);
  };
  auto pointer = [&](const char* what) {
    std::snprintf(line, sizeof line, "%lld pointer %s %.9g %.9g\n", frame, what, x, y);
  };
  switch (e.kind) {
    case Input::Kind::TouchBegin:
      touch("began");
      break;
    case Input::Kind::TouchMove:
      touch("moved");
      break;
    case Input::Kind::TouchEnd:
      touch("ended");
      break;
    case Input::Kind::TouchCancel:
      touch("canceled");
      break;
    case Input::Kind::PointerDown:
      pointer("down");
      break;
    case Input::Kind::PointerMove:
      pointer("move");
      break;
    case Input::Kind::PointerUp:
      pointer("up");
      break;
    case Input::Kind::KeyDown:
    case Input::Kind::KeyUp:
    case Input::Kind::PadDown:
    case Input::Kind::PadUp: {
      const bool isKey = e.kind == Input::Kind::KeyDown || e.kind == Input::Kind::KeyUp;
      const std::string_view name = isKey ? keyName(e.finger) : padButtonName(static_cast<PadButton>(e.finger));
      const bool down = e.kind == Input::Kind::KeyDown || e.kind == Input::Kind::PadDown;
      if (name.empty()) {  // a key the game has no name for, and so never reads
        // Written as a comment so that parse skips it; a key line without a name would make the
        // whole script fail to load.
        std::snprintf(line, sizeof line, "# %lld: key %d, which has no name\n", frame, e.finger);
        break;
      }
      // A string_view need not end in a zero byte, so its length is passed along with the pointer.
      std::snprintf(line, sizeof line, "%lld %s %.*s %s\n", frame, isKey ? "key" : "pad", static_cast<int>(name.size()),
                    name.data(), down ? "down" : "up");
      break;
    }
    case Input::Kind::PadAxisMoved: {
      const std::string_view name = padAxisName(static_cast<PadAxis>(e.finger));
      // Uses the raw value, not fraction, which would clamp a stick pushed left from -1 to 0.
      std::snprintf(line, sizeof line, "%lld axis %.*s %.9g\n", frame, static_cast<int>(name.size()), name.data(),
                    static_cast<double>(e.pos.x));
      break;
    }
    case Input::Kind::BackDown:
      std::snprintf(line, sizeof line, "%lld back down\n", frame);
      break;
    case Input::Kind::BackUp:
      std::snprintf(line, sizeof line, "%lld back up\n", frame);
      break;
  }
  // line starts uninitialised and is filled by the switch, so a new Input::Kind needs a case of
  // its own there.
  text_ += line;
}

// Focus changes are not among the Input events, so the host reports them here; on replay they come
// back through feed's focus callback.
void InputRecorder::focus(long long frame, bool gained) {
  text_ += std::to_string(frame) + (gained ? " focus gained\n" : " focus lost\n");
}

void InputRecorder::check(long long frame, std::uint64_t stateHash) {
  char line[64];
  // Padded with zeros because hexHash insists on 16 digits: 0x2a is written as 000000000000002a.
  std::snprintf(line, sizeof line, "%lld hash %016" PRIx64 "\n", frame, stateHash);
  text_ += line;
}

// The text must be a single line: anything after a newline in it would be read by parse as a
// script line.
void InputRecorder::note(std::string_view comment) {
  text_ += "# ";
  text_ += comment;
  text_ += "\n";
}

}  // namespace platform

#include "platform/input/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

constexpr int kMaxFinger = 9;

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

template <class T>
bool number(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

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

// One line's event, or the reason it is not one.
std::string parseLine(const std::vector<std::string_view>& w, ScriptedInput& e) {
  if (!number(w[0], e.frame) || e.frame < 0)
    return "the frame must be a whole number from 0, not '" + std::string(w[0]) + "'";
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
    if (!number(w[3], e.position.x) || !std::isfinite(e.position.x) || e.position.x < -1 || e.position.x > 1)
      return "an axis value runs from -1 to 1, not '" + std::string(w[3]) + "'";
    e.kind = ScriptedInput::Kind::PadAxis;
    return {};
  }
  if (w.size() != 5) return "a touch line is '<frame> <finger> <phase> <x> <y>'";
  e.kind = ScriptedInput::Kind::Touch;
  if (!number(w[1], e.finger) || e.finger < 0 || e.finger > kMaxFinger)
    return "the finger must be 0 to " + std::to_string(kMaxFinger) + " or 'back', not '" + std::string(w[1]) + "'";
  if (!touchPhase(w[2], e.phase))
    return "the phase must be began, moved, ended or canceled, not '" + std::string(w[2]) + "'";
  for (int i = 0; i < 2; ++i) {
    float& v = i == 0 ? e.position.x : e.position.y;
    if (!number(w[3 + i], v) || !std::isfinite(v) || v < 0 || v > 1)
      return std::string(i == 0 ? "x" : "y") + " must be a fraction of the screen from 0 to 1, not '" +
             std::string(w[3 + i]) + "'";
  }
  return {};
}

}  // namespace

bool InputScript::parse(std::string_view text, std::string* error) {
  std::vector<ScriptedInput> events;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> w = words(line);
    if (w.empty()) continue;
    ScriptedInput e;
    std::string why = parseLine(w, e);
    if (why.empty() && !events.empty() && e.frame < events.back().frame)
      why = "frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(events.back().frame);
    if (!why.empty()) {
      if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
    events.push_back(e);
  }
  events_ = std::move(events);
  next_ = 0;
  return true;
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

void InputScript::feed(long long frame, Input& input, int width, int height) {
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const ScriptedInput& e = events_[next_];
    const float x = e.position.x * static_cast<float>(width);
    const float y = e.position.y * static_cast<float>(height);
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
        input.padAxisMoved(e.axis, e.position.x);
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

}  // namespace platform

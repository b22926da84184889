// libFuzzer target for the replay file (--record writes it, --replay and the tests read it):
// arbitrary bytes must never crash the reader, a refusal names its line, and a script that is
// accepted plays into the input without fault, in frame order, and what the recorder writes of it
// reads back. Built and run by scripts/fuzz.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/input.h"
#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::InputScript script;
  std::string error;
  const bool ok = script.parse(text, &error);
  if (!ok) {
    if (error.rfind("line ", 0) != 0) __builtin_trap();  // every refusal says where
    return 0;
  }
  long long previous = -1;
  for (const platform::ScriptedInput& e : script.events()) {
    if (e.frame < previous || e.frame > script.lastFrame()) __builtin_trap();  // frames never go backwards
    previous = e.frame;
  }
  previous = -1;
  for (const platform::StateCheck& c : script.checks()) {
    if (c.frame < previous || c.frame > script.lastFrame()) __builtin_trap();
    previous = c.frame;
  }

  // Played the way a replay plays it, one frame at a time into a 720 x 1280 screen, recorded again.
  platform::InputRecorder recorder(script.seed().value_or(1));
  platform::Input input;
  long long frame = 0;
  input.onFed = [&](const platform::Input::Event& e) { recorder.record(frame, e, 720, 1280); };
  int focusChanges = 0;
  for (const platform::ScriptedInput& e : script.events()) {
    if (e.frame < frame) continue;
    frame = e.frame;
    input.beginFrame();
    script.feed(frame, input, 720, 1280, [&](bool gained) {
      ++focusChanges;
      recorder.focus(frame, gained);
    });
  }
  input.onFed = nullptr;
  platform::InputScript again;
  if (!again.parse(recorder.text(), &error)) __builtin_trap();  // a recording always reads back
  if (again.seed() != script.seed().value_or(1)) __builtin_trap();
  (void)focusChanges;
  return 0;
}

// libFuzzer target for the sound definitions (assets/sounds/*.txt, read by the synthesiser): arbitrary
// bytes must never crash the reader; a refusal is one logged line naming the file; a definition that
// is accepted renders the number of samples it promises, every one finite and no louder than its
// volume. Long songs are not rendered (seconds of work each), only read. Built and run by scripts/fuzz.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/core/log.h"

namespace {
// Up to three seconds of stereo: rendering keeps each input to milliseconds.
constexpr std::size_t kMostRenderedSamples = 3 * 2 * 44100;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Log log;
  log.echoToStderr = false;
  const auto sound = platform::SynthSound::parse(text, "fuzz.txt", log);
  if (!sound) {
    const std::vector<std::string> lines = log.lines();
    if (lines.size() != 1 || lines[0].rfind("fuzz.txt:", 0) != 0) __builtin_trap();
    return 0;
  }
  const std::size_t samples = sound->frames() * static_cast<std::size_t>(sound->channels());
  if (sound->frames() == 0 || samples > kMostRenderedSamples) return 0;
  const std::vector<float> out = sound->render();
  if (out.size() != samples) __builtin_trap();
  for (float s : out)
    if (!std::isfinite(s) || std::fabs(s) > 0.9501f) __builtin_trap();  // the loudest a volume may be is 0.95
  return 0;
}

/*
 * Holds a sound's float samples, either given at construction or rendered on demand, and writes
 * them out as a 16-bit WAV file. For a lazy clip samples() goes through prepare(), which runs the
 * renderer, and releaseSamples() undoes that until the next request. toWav() draws on samples(),
 * so exporting a lazy clip renders it and leaves it rendered.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform {

namespace {

// Atomic, so clips made on different threads get different ids. Counting starts at 1, which leaves
// out 0, the field's default.
std::uint64_t nextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Little-endian fields written in place: the header is fixed, so the buffer is sized once.
void put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v & 0xff);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
}

void putTag(std::uint8_t* at, const char* tag) { std::memcpy(at, tag, 4); }

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), samples_(std::move(samples)), id_(nextClipId()) {
  // Drops an incomplete last frame: 5 samples in stereo become 4, or 2 frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip AudioClip::fromInt16(std::string name, int channels, std::span<const std::int16_t> samples) {
  std::vector<float> f(samples.size());
  // Dividing by a power of two is exact in float, so toPcm16() restores the value: 16384 becomes
  // 0.5 and then 16384 again.
  std::transform(samples.begin(), samples.end(), f.begin(), [](std::int16_t s) { return s / 32768.0f; });
  return AudioClip(std::move(name), channels, std::move(f));
}

// rendered_ is set from the member render_, as the parameter has been moved from by then. This
// relies on render_ being declared before rendered_.
AudioClip::AudioClip(std::string name, int channels, std::size_t frames, std::function<std::vector<float>()> render,
                     std::function<std::shared_ptr<const SampleStream>()> stream)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      frames_(frames),
      render_(std::move(render)),
      stream_(std::move(stream)),
      rendered_(!render_),
      id_(nextClipId()) {}

// Changes the mutable fields without a lock, so first use from two threads at once must be
// prevented by the callers.
void AudioClip::prepare() const {
  if (rendered_) return;
  samples_ = render_();
  rendered_ = true;
  // The length was promised before rendering; hold the renderer to it so nobody reads past the end.
  samples_.resize(frames_ * static_cast<std::size_t>(channels_), 0.0f);
}

// References obtained from samples() are no longer valid after this. A clip without a renderer
// keeps its samples, as nothing could bring them back.
void AudioClip::releaseSamples() const {
  if (!render_ || !rendered_) return;
  // Swapping with an empty vector gives up the memory; clear() would keep the capacity.
  std::vector<float>().swap(samples_);
  rendered_ = false;
}

const std::vector<float>& AudioClip::samples() const {
  prepare();
  return samples_;
}

std::vector<std::uint8_t> AudioClip::toWav() const {
  const std::vector<float>& s = samples();
  const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
  std::uint8_t* p = out.data();
  putTag(p, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 + dataBytes - 8. One second of stereo has
  // 176400 data bytes, so 176436 is written here.
  put32(p + 4, 36 + dataBytes);
  putTag(p + 8, "WAVE");
  putTag(p + 12, "fmt ");
  put32(p + 16, 16);
  put16(p + 20, 1);  // integer PCM
  put16(p + 22, static_cast<std::uint16_t>(channels_));
  put32(p + 24, kSampleRate);
  put32(p + 28, static_cast<std::uint32_t>(kSampleRate * channels_ * 2));
  put16(p + 32, static_cast<std::uint16_t>(channels_ * 2));
  put16(p + 34, 16);
  putTag(p + 36, "data");
  put32(p + 40, dataBytes);
  p += 44;
  for (float v : s) {
    put16(p, static_cast<std::uint16_t>(toPcm16(v)));
    p += 2;
  }
  return out;
}

bool AudioClip::saveWav(const std::string& path) const {
  std::vector<std::uint8_t> bytes = toWav();
  // Written beside the target and renamed at the end, so a failed write leaves an existing file at
  // `path` untouched.
  std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      out.close();
      std::remove(tmp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::remove(tmp.c_str());
  return !ec;
}

}  // namespace platform

// A piece of sound: interleaved float PCM at 44100 Hz, mono or stereo, with a name the game and the
// play records use. A clip can be lazy: its length is known up front and its samples are rendered
// the first time someone needs them, so the headless game never pays for music it never hears.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A clip's samples made a stretch at a time, as the mixer plays them, instead of held whole.
class SampleStream {
 public:
  virtual ~SampleStream() = default;
  // `count` frames of 16-bit PCM from `frame` on (interleaved by channel), wrapping round at the
  // clip's end: the same samples toWav holds there. Must not allocate: the mixer's thread calls it.
  virtual void readInt16(std::size_t frame, std::int16_t* out, std::size_t count) const = 0;
};

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // Samples interleaved by channel (L R L R ... for stereo), nominally within [-1, 1].
  AudioClip(std::string name, int channels, std::vector<float> samples);
  // 16-bit PCM, as a decoder or a test hands it over.
  static AudioClip fromInt16(std::string name, int channels, std::span<const std::int16_t> samples);
  // A clip whose samples come from `render` on first use; it must return frames * channels samples.
  // With `stream`, the clip can also be played as it is made (stream()).
  AudioClip(std::string name, int channels, std::size_t frames, std::function<std::vector<float>()> render,
            std::function<std::shared_ptr<const SampleStream>()> stream = {});

  AudioClip(AudioClip&&) noexcept = default;
  AudioClip& operator=(AudioClip&&) noexcept = default;

  const std::string& name() const { return name_; }
  int sampleRate() const { return kSampleRate; }
  int channels() const { return channels_; }
  std::size_t frames() const { return frames_; }
  // Seconds.
  double length() const { return static_cast<double>(frames_) / kSampleRate; }

  // Renders a lazy clip now (the loading screen can call it to move the cost off the first play).
  void prepare() const;
  bool prepared() const { return rendered_; }
  // The samples, rendered on first call.
  const std::vector<float>& samples() const;
  // Frees the samples of a lazy clip (they come back, rendered again, if asked for). The mixer keeps
  // its own 16-bit copy, so holding a minute of float music twice would waste 20 MB a track.
  void releaseSamples() const;

  // Whether stream() can make one; a new stream of the samples (null if the clip has none). Each
  // call builds one anew, at about the cost of rendering the clip: keep it.
  bool streamable() const { return static_cast<bool>(stream_); }
  std::shared_ptr<const SampleStream> stream() const { return stream_ ? stream_() : nullptr; }

  // A sample as 16-bit PCM, as toWav writes it: the scale fromInt16 divides by, so 16-bit clips
  // come back bit for bit; NaN would become an arbitrary integer, so it is silence.
  static std::int16_t toPcm16(float v) {
    const long q = std::isfinite(v) ? std::lround(static_cast<double>(v) * 32768.0) : 0;
    return static_cast<std::int16_t>(std::clamp(q, -32768L, 32767L));
  }

  // A RIFF WAVE file, 16-bit PCM (what SDL_mixer loads and what sox inspects).
  std::vector<std::uint8_t> toWav() const;
  // Writes toWav() to a file; false (and nothing half-written left behind) if it cannot.
  bool saveWav(const std::string& path) const;

  // Unique per clip for the life of the process; the mixer keys its converted copies by it.
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  int channels_ = 1;
  std::size_t frames_ = 0;
  mutable std::vector<float> samples_;
  std::function<std::vector<float>()> render_;
  std::function<std::shared_ptr<const SampleStream>()> stream_;
  mutable bool rendered_ = true;
  std::uint64_t id_ = 0;
};

}  // namespace platform

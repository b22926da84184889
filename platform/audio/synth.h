// The game ships its own sound: every clip is rendered, on first use, from a short text definition
// (assets/sounds/<name>.txt), so there are no recorded files to license, store or keep in sync.
//
// A definition is either an `effect` (mono, played once) or `music` (stereo, a seamless loop).
// Lines hold one setting each; a `#` that starts a word starts a comment; indentation is only for the reader.
//
//   effect                      # a shot, a coin, an explosion...
//   volume 0.8                  # peak level of the finished clip (0 < v <= 0.95)
//   length 0.5                  # optional: seconds; default: where the last layer falls silent
//   layer noise                 # a layer is one oscillator; layers sound together
//     env 0.001 0.3 0 0.1       # attack s, decay s, sustain level, release s
//     lowpass 5000 300 0.4      # cutoff Hz, optionally sweeping to 300 Hz over 0.4 s
//
//   music
//   tempo 128                   # beats per minute
//   steps 4                     # grid steps per beat (4: a step is a sixteenth)
//   bars 16                     # optional: song length in 4-beat bars; default: the longest voice
//   swing 0.1                   # optional: delays every second step by this part of a step
//   instrument bass saw         # an instrument: a name and its first layer's wave...
//     env 0.005 0.1 0.7 0.05
//     layer square              # ...and any further layers
//     mix 0.5                   # instrument settings: level in the mix,
//     pan -0.2                  # stereo position (-1 left .. 1 right),
//     echo 0.75 0.35 2          # echoes (delay in beats, feedback, repeats),
//     transpose -12             # and semitones added to every note it plays
//   pattern riff                # steps on the grid: a note (a2, c#4, eb3), chords (a3+c4+e4),
//     a1 . a2 - | f1 . x X      # `-` holds the previous note a step longer, `.` is a rest,
//                               # x X o trigger an instrument's own pitch (normal, accent, soft),
//                               # `!` after a note accents it; `|` is only for the eye
//   voice bass riff riff^5*2    # one line per voice: patterns in order; ^N transposes, *N repeats.
//                               # A voice shorter than the song repeats from its start.
//
// Layer settings: wave (sine square saw triangle noise), pitch Hz|note (a layer with its own pitch
// ignores the played note: drums, clicks), detune semitones, bend semitones seconds (a glide from the
// start), arp seconds s1 s2... (semitone steps), vibrato rate depth [delay], duty 0.05..0.95 (square),
// env, hold seconds (effects: when release starts; default attack + decay), lowpass/highpass Hz
// [to seconds] (two one-pole stages each), drive amount (tanh saturation), gain, at seconds (start
// delay), repeat count every [gain] (a burst of copies, each `gain` times the last).
// Noise with a pitch is sample-and-hold noise at that rate (the crunchy retro kind); without, white.
// `drive` before any layer or instrument pushes the finishing limiter harder (default 1, music 1.4).
//
// Finishing: effects lose DC with a gentle high-pass and fade out over their last milliseconds;
// music loses DC exactly (its mean) and every tail that rings past the end wraps to the loop start,
// so the last sample flows into the first. Both are normalised with a soft limiter so the loudest
// sample is exactly `volume`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

class Log;
namespace synth {
struct Definition;
}

class SynthSound {
 public:
  // Parses a definition. On a mistake logs one line "<where>:<line>: <what is wrong>" and gives nullopt.
  static std::optional<SynthSound> parse(std::string_view text, std::string_view where, Log& log);

  bool isMusic() const;
  int channels() const { return isMusic() ? 2 : 1; }
  std::size_t frames() const;
  double length() const { return static_cast<double>(frames()) / AudioClip::kSampleRate; }

  // Interleaved samples at AudioClip::kSampleRate, frames() * channels() of them.
  std::vector<float> render() const;
  // A lazy clip: rendered on first use. Music can also be streamed (AudioClip::stream).
  AudioClip toClip(std::string name) const;

  using Definition = synth::Definition;  // synth_definition.h

 private:
  explicit SynthSound(std::shared_ptr<const Definition> def) : def_(std::move(def)) {}
  std::shared_ptr<const Definition> def_;
};

// A song made as it plays: its notes and where they fall, and any stretch of the finished loop
// made from them on demand, exactly the samples SynthSound::render gives. Building one costs
// about what a whole render does; afterwards it holds the notes rather than the loop (or, when
// the notes would take more room, the finished 16-bit loop), and reading allocates nothing (the
// mixer's thread reads it).
class MusicStream final : public SampleStream {
 public:
  static constexpr std::size_t kBlock = 1024;         // frames made at a time
  static constexpr std::size_t kPiece = 16 * kBlock;  // frames in each piece of a kept loop
  // What the stream holds: the smaller of the notes and the finished loop, or always the notes.
  enum class Keep { Smaller, Notes };

  explicit MusicStream(const SynthSound::Definition& definition, Keep keep = Keep::Smaller);
  ~MusicStream() override;
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  std::size_t frames() const;  // of one loop
  bool holdsNotes() const;
  // `count` stereo frames from `frame` on, interleaved, wrapping round at the loop's end. Floats
  // only from a stream that holds its notes.
  void read(std::size_t frame, float* out, std::size_t count) const;
  void readInt16(std::size_t frame, std::int16_t* out, std::size_t count) const override;

  struct Song;

 private:
  std::unique_ptr<Song> song_;
};

}  // namespace platform

// The sound service: a clip library (synthesised from assets/sounds/*.txt), a fixed set of voices the
// AudioSources play on, and a record of every play so tests can say which sound played.
//
// Two back ends share everything but the speaker: Mixer sends the voices to SDL_mixer channels;
// Silent opens no device. Both keep time themselves (advanced by update), so a looping track muted for
// ten seconds is ten seconds further on in either, and a headless run behaves exactly like a real one.
// With no sound card the Mixer back end falls back to SDL's dummy driver and then to Silent; it never
// fails to construct.
//
// Lifetime: the engine makes one AudioSystem, provides it to the scene, and must keep it alive until
// the scene is gone (sources forget it safely if it does go first).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace platform {

class Log;
class Resources;
class AudioSource;

class AudioSystem {
 public:
  enum class Backend { Silent, Mixer };

  // One play, as the game asked for it (muted or not, and whether or not a voice was free).
  struct PlayRecord {
    std::string_view clip;  // the clip's name; stays valid for the life of the system
    bool oneShot = false;
    bool muted = false;      // the source was muted, or everything was
    std::int64_t frame = 0;  // update() calls made before it
  };

  // Voices sounding at once. Past this a new one-shot takes the voice of the oldest one-shot;
  // looping voices (music) are never taken.
  static constexpr int kVoices = 32;

  AudioSystem(Log& log, Resources& resources, Backend kind);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  ~AudioSystem();

  // What actually runs, after any fallback.
  Backend backend() const { return backend_; }
  // "silent", or "mixer:" and SDL's audio driver ("mixer:pulseaudio", "mixer:dummy").
  const std::string& backendName() const { return backendName_; }

  // Once per frame, with the unscaled frame time: sound goes on while the game is paused.
  void update(float seconds);

  // The clip of assets/sounds/<name>.txt, built on first use and cached; its samples are rendered
  // when it first plays. Missing or broken: logged once, nullptr every time.
  AudioClip* clip(std::string_view name);
  // Adopts a clip made in code, under its own name (replacing any cached clip of that name).
  AudioClip* addClip(AudioClip clip);
  // Does now what the clip's first play would: render it and hand it to the mixer (about 0.1 s for
  // a minute of music), so a loading screen can take the cost. Silent renders nothing.
  void preload(const AudioClip* clip);
  // preload in two halves, for a load behind a loading screen. The slow one may run on any thread
  // (it renders the clip and converts it to the device's format; null on Silent or if it cannot);
  // the quick one takes its result over on the engine's thread. The clip must not play between them.
  // A looping stereo song is not converted at all when the device plays the clips' own format:
  // the mixer makes it as it plays from a stream (a minute of music is then the song's notes, not
  // ten megabytes of samples). Anything else becomes a whole chunk in the device's format.
  struct Converted {
    void* chunk = nullptr;  // Mix_Chunk*
    std::shared_ptr<const SampleStream> stream;
    std::string error;
  };
  Converted convertForMixer(const AudioClip& clip) const;
  void adoptConverted(const AudioClip& clip, Converted converted);

  // Silences everything without stopping anything (focus loss, a global setting).
  void setMasterMute(bool mute);
  bool masterMute() const { return masterMute_; }
  // 0..1 on top of every source's own volume.
  void setMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // 0..1 for every source on the bus, on top of the master volume.
  void setBusVolume(AudioBus bus, float volume);
  float busVolume(AudioBus bus) const { return busVolumes_[static_cast<std::size_t>(bus)]; }
  // The mixer's level (0..128) the source's main clip sounds at now, every volume and mute applied;
  // -1 when it plays nothing. The same in every back end.
  int level(const AudioSource& source) const;

  // ---- the record of plays (every back end) ----
  // Plays of the named clip since the last clearPlays(), one-shots and muted plays included.
  int playCount(std::string_view clip) const;
  // Plays in order since the last clearPlays(). A very long session keeps the newest
  // kRecordedPlays; playCount never forgets.
  std::span<const PlayRecord> plays() const { return plays_; }
  void clearPlays();
  static constexpr std::size_t kRecordedPlays = 8192;
  std::int64_t frame() const { return frame_; }

  // Voices sounding now (muted ones included, paused ones not).
  int voicesPlaying() const;

 private:
  friend class AudioSource;

  struct Voice {
    const AudioClip* clip = nullptr;
    AudioSource* owner = nullptr;
    std::uint64_t serial = 0;  // tells a source whether the voice is still the one it started
    double position = 0;       // seconds into the clip
    double length = 0;         // the clip's, kept here so a clip that dies first is never read
    float volume = 1;          // the play's own scale (PlayOneShot's volumeScale)
    int appliedVolume = -1;    // last value sent to Mix_Volume
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    bool active = false;
  };

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  // ---- for AudioSource ----
  // Starts a clip on a voice; returns the voice, or -1 if none could be had. Records the play.
  int start(AudioSource* owner, const AudioClip& clip, bool loop, bool oneShot, float volume);
  void stopVoice(int voice);
  void pauseVoice(int voice, bool paused);
  // The voice if it is still the one `serial` names, else nullptr.
  const Voice* voice(int voice, std::uint64_t serial) const;
  std::uint64_t serialOf(int voice) const { return voices_[static_cast<std::size_t>(voice)].serial; }
  // Stops every voice of a source (its object went inactive) and, if forget, drops the source.
  void release(AudioSource* owner, bool forget);
  void enlist(AudioSource* source);

  void record(const AudioClip& clip, bool oneShot, bool muted);
  int pickVoice();
  int volumeFor(const Voice& v) const;
  void applyVolume(int index);
  bool openMixer();
  bool tryOpenMixer(const char* driver);
  void closeMixer();
  void* chunkFor(const AudioClip& clip);  // Mix_Chunk* (the carrier for a streamed clip)
  void* wholeChunkFor(const AudioClip& clip);
  // A streamed voice: the mixer's channel plays a silent looping carrier, which an effect on the
  // channel overwrites with the stream's samples as they are mixed.
  struct StreamPlay {
    const SampleStream* stream = nullptr;
    std::size_t frame = 0, frames = 0;
  };
  static void fillFromStream(int channel, void* samples, int bytes, void* play);

  Log& log_;
  Resources& resources_;
  Backend backend_ = Backend::Silent;
  std::string backendName_ = "silent";
  bool masterMute_ = false;
  float masterVolume_ = 1;
  std::array<float, 2> busVolumes_{1, 1};  // by AudioBus
  std::int64_t frame_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::array<Voice, kVoices> voices_{};

  std::unordered_map<std::string, std::unique_ptr<AudioClip>, NameHash, std::equal_to<>> clips_;  // null: missing
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> counts_;  // keys back PlayRecord::clip
  std::vector<PlayRecord> plays_;
  std::unordered_map<std::uint64_t, void*> chunks_;                                 // clip id -> Mix_Chunk*
  std::unordered_map<std::uint64_t, std::shared_ptr<const SampleStream>> streams_;  // clip id -> its stream
  bool canStream_ = false;  // the device plays 16-bit stereo at the clips' rate
  std::vector<std::uint8_t> carrierSilence_;
  void* carrier_ = nullptr;  // Mix_Chunk* over carrierSilence_
  std::array<StreamPlay, kVoices> streamPlays_{};
  std::vector<AudioSource*> sources_;
};

}  // namespace platform

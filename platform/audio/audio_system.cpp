#include "platform/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/resources.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"

namespace platform {

namespace {
// SDL_mixer has one device and one set of channels per process.
bool gMixerOpen = false;
// The silent chunk a streamed voice loops (its samples are replaced as they are mixed): 23 ms.
constexpr std::size_t kCarrierFrames = 1024;

// ALSA writes every step of a failed open to stderr (eight lines on a machine without a sound
// card) before SDL gives up on it; the one line the audio system logs then says all of it. So its
// messages are muted while the device is opened, through ALSA's own error handler. The library is
// looked up at run time, as SDL does: no build needs ALSA's headers and a machine without it is fine.
class QuietAlsa {
 public:
  QuietAlsa() {
    library_ = SDL_LoadObject("libasound.so.2");
    if (library_) setHandler_ = reinterpret_cast<SetHandler>(SDL_LoadFunction(library_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(&ignore);
    SDL_ClearError();  // a missing library is no news
  }
  ~QuietAlsa() {
    if (setHandler_) setHandler_(nullptr);  // ALSA's own handler again, for whatever comes later
    if (library_) SDL_UnloadObject(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
  using SetHandler = int (*)(Handler);
  static void ignore(const char*, int, const char*, int, const char*, ...) {}
  void* library_ = nullptr;
  SetHandler setHandler_ = nullptr;
};
}  // namespace

AudioSystem::AudioSystem(Log& log, Resources& resources, Backend kind) : log_(log), resources_(resources) {
  plays_.reserve(kRecordedPlays);
  // A source joins on its first sound, which may come late in a session: room for all of them.
  sources_.reserve(1024);
  if (kind == Backend::Mixer && openMixer()) backend_ = Backend::Mixer;
}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) {
    s->system_ = nullptr;
    s->voice_ = -1;
  }
  closeMixer();
}

// ---- device ----

bool AudioSystem::openMixer() {
  if (gMixerOpen) {
    log_.print("Audio: the sound device is already in use by another AudioSystem; this one stays silent.");
    return false;
  }
  {
    QuietAlsa quiet;
    if (tryOpenMixer(nullptr)) return true;
  }
  // Machines without a sound card are normal here (build servers, containers): SDL picks ALSA,
  // which fails. The dummy driver still runs the mixer, so the game takes the same code path.
  log_.print("Audio: no sound device (", SDL_GetError(), "); using SDL's dummy audio driver.");
  if (tryOpenMixer("dummy")) return true;
  log_.print("Audio: the dummy audio driver failed too (", SDL_GetError(), "); sound is off.");
  return false;
}

bool AudioSystem::tryOpenMixer(const char* driver) {
  // An override, because SDL_AUDIODRIVER in the environment beats an ordinary hint.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (initialised != 0) return false;
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kVoices);
  Mix_Volume(-1, 0);  // nothing sounds until a voice sets its own level
  gMixerOpen = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  canStream_ = Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == AudioClip::kSampleRate &&
               format == AUDIO_S16SYS && channels == 2;
  if (canStream_) {
    carrierSilence_.assign(kCarrierFrames * 4, 0);
    carrier_ = Mix_QuickLoad_RAW(carrierSilence_.data(), static_cast<Uint32>(carrierSilence_.size()));
    canStream_ = carrier_ != nullptr;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  backendName_ = std::string("mixer:") + (name ? name : "unknown");
  return true;
}

void AudioSystem::closeMixer() {
  if (backend_ != Backend::Mixer) return;
  Mix_HaltChannel(-1);  // which also takes every stream's effect off its channel
  for (auto& [id, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
  chunks_.clear();
  streams_.clear();
  if (carrier_) Mix_FreeChunk(static_cast<Mix_Chunk*>(carrier_));  // a quick-loaded chunk: not its samples
  carrier_ = nullptr;
  canStream_ = false;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gMixerOpen = false;
  backend_ = Backend::Silent;
}

AudioSystem::Converted AudioSystem::convertForMixer(const AudioClip& clip) const {
  Converted out;
  if (backend_ != Backend::Mixer) return out;
  if (canStream_ && clip.streamable() && clip.channels() == 2) {
    out.stream = clip.stream();
    if (out.stream) return out;
  }
  // Going through a WAV image lets SDL convert to whatever format the device settled on.
  std::vector<std::uint8_t> wav = clip.toWav();
  out.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!out.chunk) out.error = Mix_GetError();
  return out;
}

void AudioSystem::adoptConverted(const AudioClip& clip, Converted converted) {
  if (backend_ != Backend::Mixer || chunks_.contains(clip.id()) || streams_.contains(clip.id())) {
    if (converted.chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(converted.chunk));
    return;
  }
  if (converted.stream) {
    streams_.emplace(clip.id(), std::move(converted.stream));
    clip.releaseSamples();
    return;
  }
  if (!converted.chunk) log_.print("Audio: cannot hand clip '", clip.name(), "' to the mixer: ", converted.error);
  chunks_.emplace(clip.id(), converted.chunk);
  if (converted.chunk) clip.releaseSamples();
}

void* AudioSystem::chunkFor(const AudioClip& clip) {
  if (streams_.contains(clip.id())) return carrier_;
  if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
  adoptConverted(clip, convertForMixer(clip));
  return streams_.contains(clip.id()) ? carrier_ : chunks_[clip.id()];
}

void* AudioSystem::wholeChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
  std::vector<std::uint8_t> wav = clip.toWav();
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) log_.print("Audio: cannot hand clip '", clip.name(), "' to the mixer: ", Mix_GetError());
  chunks_.emplace(clip.id(), chunk);
  if (chunk) clip.releaseSamples();
  return chunk;
}

void AudioSystem::fillFromStream(int, void* samples, int bytes, void* play) {
  auto& p = *static_cast<StreamPlay*>(play);
  const auto frames = static_cast<std::size_t>(bytes) / 4;  // 16-bit stereo
  p.stream->readInt16(p.frame, static_cast<std::int16_t*>(samples), frames);
  p.frame = (p.frame + frames) % p.frames;
}

// ---- clips ----

AudioClip* AudioSystem::clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  std::string relative = "sounds/" + std::string(name) + ".txt";
  std::unique_ptr<AudioClip> made;
  if (!resources_.exists(relative)) {
    log_.print("Missing sound clip '", name, "': there is no ", resources_.path(relative));
  } else if (auto text = resources_.readFile(relative)) {
    if (auto sound = SynthSound::parse(*text, relative, log_))
      made = std::make_unique<AudioClip>(sound->toClip(std::string(name)));
  }
  AudioClip* raw = made.get();
  // Its line in the record is made with the clip, so the first play of a run allocates nothing.
  if (raw) counts_.try_emplace(raw->name(), 0);
  clips_.emplace(std::string(name), std::move(made));
  return raw;
}

AudioClip* AudioSystem::addClip(AudioClip clip) {
  auto made = std::make_unique<AudioClip>(std::move(clip));
  AudioClip* raw = made.get();
  auto it = clips_.find(raw->name());
  if (it != clips_.end()) {
    if (AudioClip* old = it->second.get()) {
      for (int i = 0; i < kVoices; ++i)
        if (voices_[static_cast<std::size_t>(i)].clip == old) stopVoice(i);
      if (auto c = chunks_.find(old->id()); c != chunks_.end()) {
        if (c->second) Mix_FreeChunk(static_cast<Mix_Chunk*>(c->second));
        chunks_.erase(c);
      }
      streams_.erase(old->id());
    }
    it->second = std::move(made);
  } else {
    clips_.emplace(raw->name(), std::move(made));
  }
  counts_.try_emplace(raw->name(), 0);
  return raw;
}

void AudioSystem::preload(const AudioClip* clip) {
  if (clip && backend_ == Backend::Mixer) chunkFor(*clip);
}

// ---- voices ----

void AudioSystem::record(const AudioClip& clip, bool oneShot, bool muted) {
  auto it = counts_.find(clip.name());
  if (it == counts_.end()) it = counts_.emplace(clip.name(), 0).first;
  ++it->second;
  if (plays_.size() == kRecordedPlays)
    plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kRecordedPlays / 2));
  plays_.push_back({it->first, oneShot, muted, frame_});
}

int AudioSystem::pickVoice() {
  const bool mixer = backend_ == Backend::Mixer;
  // A free voice whose channel has also finished its tail, then any free voice...
  for (int i = 0; i < kVoices; ++i)
    if (!voices_[static_cast<std::size_t>(i)].active && (!mixer || !Mix_Playing(i))) return i;
  for (int i = 0; i < kVoices; ++i)
    if (!voices_[static_cast<std::size_t>(i)].active) return i;
  // ...then the one-shot furthest through: it has the least left to say.
  int oldest = -1;
  for (int i = 0; i < kVoices; ++i) {
    const Voice& v = voices_[static_cast<std::size_t>(i)];
    if (v.oneShot && (oldest < 0 || v.position > voices_[static_cast<std::size_t>(oldest)].position)) oldest = i;
  }
  if (oldest >= 0) stopVoice(oldest);
  return oldest;
}

int AudioSystem::start(AudioSource* owner, const AudioClip& clip, bool loop, bool oneShot, float volume) {
  record(clip, oneShot, masterMute_ || (owner && owner->mute));
  void* chunk = backend_ == Backend::Mixer ? chunkFor(clip) : nullptr;
  int index = pickVoice();
  if (index < 0) return -1;
  Voice& v = voices_[static_cast<std::size_t>(index)];
  v = Voice{.clip = &clip,
            .owner = owner,
            .serial = nextSerial_++,
            .length = clip.length(),
            .volume = std::clamp(volume, 0.0f, 1.0f),
            .loop = loop,
            .oneShot = oneShot,
            .active = true};
  if (chunk && chunk == carrier_) {
    auto stream = streams_.find(clip.id());
    if (loop && stream != streams_.end() && clip.frames() > 0) {
      // A channel's effects are dropped when it stops, so the channel is stopped first and the
      // effect goes on before the carrier starts: no block of the carrier's silence is heard.
      Mix_HaltChannel(index);
      streamPlays_[static_cast<std::size_t>(index)] = {stream->second.get(), 0, clip.frames()};
      Mix_RegisterEffect(index, &AudioSystem::fillFromStream, nullptr, &streamPlays_[static_cast<std::size_t>(index)]);
    } else {
      chunk = wholeChunkFor(clip);  // a song played once: the carrier would never end
    }
  }
  if (chunk) {
    // Level first, so a muted start never lets a blip through.
    applyVolume(index);
    Mix_PlayChannel(index, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
  }
  return index;
}

void AudioSystem::stopVoice(int index) {
  if (index < 0 || index >= kVoices) return;
  Voice& v = voices_[static_cast<std::size_t>(index)];
  if (!v.active) return;
  v.active = false;
  v.owner = nullptr;
  if (backend_ == Backend::Mixer) Mix_HaltChannel(index);
}

void AudioSystem::pauseVoice(int index, bool paused) {
  Voice& v = voices_[static_cast<std::size_t>(index)];
  if (!v.active || v.paused == paused) return;
  v.paused = paused;
  if (backend_ == Backend::Mixer) paused ? Mix_Pause(index) : Mix_Resume(index);
}

const AudioSystem::Voice* AudioSystem::voice(int index, std::uint64_t serial) const {
  if (index < 0 || index >= kVoices) return nullptr;
  const Voice& v = voices_[static_cast<std::size_t>(index)];
  return v.active && v.serial == serial ? &v : nullptr;
}

void AudioSystem::release(AudioSource* owner, bool forget) {
  for (int i = 0; i < kVoices; ++i)
    if (voices_[static_cast<std::size_t>(i)].owner == owner) stopVoice(i);
  if (forget) sources_.erase(std::remove(sources_.begin(), sources_.end(), owner), sources_.end());
}

void AudioSystem::enlist(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

int AudioSystem::volumeFor(const Voice& v) const {
  if (masterMute_ || (v.owner && v.owner->mute)) return 0;
  float level =
      (v.owner ? std::clamp(v.owner->volume, 0.0f, 1.0f) * busVolume(v.owner->bus) : 1.0f) * v.volume * masterVolume_;
  return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

void AudioSystem::applyVolume(int index) {
  Voice& v = voices_[static_cast<std::size_t>(index)];
  if (backend_ != Backend::Mixer || !v.active) return;
  int level = volumeFor(v);
  if (level == v.appliedVolume) return;
  Mix_Volume(index, level);
  v.appliedVolume = level;
}

void AudioSystem::update(float seconds) {
  const double dt = std::max(0.0f, seconds);
  for (int i = 0; i < kVoices; ++i) {
    Voice& v = voices_[static_cast<std::size_t>(i)];
    if (!v.active) continue;
    if (!v.paused) {
      v.position += dt;
      if (v.position >= v.length) {
        if (v.loop && v.length > 0) {
          v.position = std::fmod(v.position, v.length);
        } else {
          // The mixer's channel runs out on its own; halting it here could clip its last samples.
          v.active = false;
          v.owner = nullptr;
          continue;
        }
      }
    }
    // Mute and volume are plain fields on the source, so they are picked up here every frame.
    applyVolume(i);
  }
  ++frame_;
}

void AudioSystem::setMasterMute(bool mute) {
  masterMute_ = mute;
  for (int i = 0; i < kVoices; ++i) applyVolume(i);
}

void AudioSystem::setMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (int i = 0; i < kVoices; ++i) applyVolume(i);
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
  busVolumes_[static_cast<std::size_t>(bus)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  for (int i = 0; i < kVoices; ++i) applyVolume(i);
}

int AudioSystem::level(const AudioSource& source) const {
  const Voice* v = source.voice_ >= 0 ? voice(source.voice_, source.serial_) : nullptr;
  return v && v->active && v->owner == &source ? volumeFor(*v) : -1;
}

// ---- the record ----

int AudioSystem::playCount(std::string_view clip) const {
  auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second;
}

void AudioSystem::clearPlays() {
  plays_.clear();
  for (auto& [name, count] : counts_) count = 0;
}

int AudioSystem::voicesPlaying() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.active && !v.paused;
  return n;
}

}  // namespace platform

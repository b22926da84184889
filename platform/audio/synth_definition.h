// The inside of a sound definition: what the parser makes of a text, and what the renderers and the
// song streamer read. Kept in a namespace of its own so the pieces can be shared between the audio
// files without clashing with the runtime's other names (platform::Input's Event, for one).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

class Log;

namespace synth {

constexpr double kRate = AudioClip::kSampleRate;
constexpr int kTrigger = -1000;  // a step that plays the instrument's own pitch (x X o)

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Sweep {
  float from = 0, to = 0, time = 0;  // Hz; from 0 means off
  bool on() const { return from > 0; }
  // Exponential in frequency, so a sweep sounds even across octaves.
  float at(float t) const {
    if (time <= 0 || t >= time) return time <= 0 ? from : to;
    return from * std::pow(to / from, t / time);
  }
};

struct Layer {
  Wave wave = Wave::Sine;
  float at = 0;
  float pitch = 0;  // Hz; 0 follows the note played (or means white noise)
  float detune = 0;
  float bend = 0, bendTime = 0;
  float arpStep = 0;
  std::vector<float> arp;
  float vibRate = 0, vibDepth = 0, vibDelay = 0;
  float duty = 0.5f;
  float attack = 0.002f, decay = 0.1f, sustain = 0.6f, release = 0.05f;
  float hold = -1;  // effects only; < 0: attack + decay
  Sweep lowpass, highpass;
  float drive = 0;
  float gain = 1;
  int repeats = 1;
  float repeatEvery = 0, repeatGain = 1;
  std::uint32_t seed = 1;

  float gateForEffect() const { return hold >= 0 ? hold : attack + decay; }
  // Seconds from the layer's trigger until its last copy falls silent.
  float span(float gate) const { return at + (repeats - 1) * repeatEvery + gate + std::max(release, 0.003f); }
};

struct Instrument {
  std::string name;
  std::vector<Layer> layers;
  float mix = 1, pan = 0;
  float echoBeats = 0, echoFeedback = 0;
  int echoTaps = 0;
  int transpose = 0;
  int line = 0;
};

struct Event {
  int step = 0;
  int note = 0;  // MIDI note, or kTrigger
  int gate = 1;  // steps
  float velocity = 0.8f;
};

struct Voice {
  int instrument = 0;
  std::vector<Event> events;
  int steps = 0;
};

struct Definition {
  bool music = false;
  float volume = 0.8f;
  float drive = 1.0f;
  std::size_t frames = 0;
  std::vector<Layer> layers;  // effect
  float tempo = 120;
  int stepsPerBeat = 4;
  int bars = 0;
  float swing = 0;
  std::vector<Instrument> instruments;
  std::vector<Voice> voices;
  int songSteps = 0;

  double stepFrames() const { return 60.0 / tempo / stepsPerBeat * kRate; }
};

inline float midiToHz(int note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

// Reads a definition's text. On a mistake logs one line "<where>:<line>: <what is wrong>" and gives
// nullopt.
std::optional<Definition> parse(std::string_view text, std::string_view where, Log& log);

}  // namespace synth
}  // namespace platform

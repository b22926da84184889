// Rendering a sound definition's layers: the oscillators, envelopes and filters every clip is made
// of, the finishing limiter, and whole effects. Songs are made from the same notes by MusicStream.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/audio/synth_definition.h"

namespace platform::synth {

// Rounds peaks over 0.6 smoothly towards 1. Inline: the song streamer runs it on every sample.
inline float softClip(float x) {
  constexpr float knee = 0.6f;
  float a = std::fabs(x);
  if (a <= knee) return x;
  return std::copysign(knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee)), x);
}

// Adds every copy of a layer (its `repeat`s) into out from frame `start`: gate seconds held, then
// released. noteHz is the played pitch (0: none, a drum hit); a layer's own pitch wins over it.
void renderLayer(const Layer& L, float noteHz, float gate, float level, std::vector<float>& out, std::size_t start);

// A whole effect, finished: d.frames mono samples.
std::vector<float> renderEffect(const Definition& d);

}  // namespace platform::synth

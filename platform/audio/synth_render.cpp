#include "platform/audio/synth_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kSecondsPerFrame = static_cast<float>(1.0 / kRate);

float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// sin(2 pi p) for a phase p in [0, 1). Folded to [-pi/2, pi/2] and a 7th-order series: the error is
// about 1e-4 (-76 dB), far below what the ear hears in a game, at a fraction of std::sin's cost.
float sineOfPhase(float p) {
  constexpr float pi = std::numbers::pi_v<float>;
  float x = pi - kTwoPi * p;  // sin(2 pi p) == sin(pi - 2 pi p), with x in (-pi, pi]
  if (x > pi / 2) x = pi - x;
  if (x < -pi / 2) x = -pi - x;
  float x2 = x * x;
  return x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040))));
}

struct OnePole {
  float y = 0;
  float run(float x, float a) { return y += a * (x - y); }
};

float poleCoefficient(float hz) {
  return 1.0f - std::exp(-kTwoPi * std::min(hz, 20000.0f) / static_cast<float>(kRate));
}

// Adds one sounding of a layer into out, from frame `start` (see renderLayer).
void renderOnce(const Layer& L, float noteHz, float gate, float level, std::vector<float>& out, std::size_t start) {
  if (start >= out.size()) return;
  const float attack = std::max(L.attack, 0.0005f);  // a zero attack clicks
  const float release = std::max(L.release, 0.003f);
  const float decay = std::max(L.decay, 0.0005f);
  float base = L.pitch > 0 ? L.pitch : noteHz;
  if (base <= 0 && L.wave != Wave::Noise) base = midiToHz(60);
  const auto frames = std::min(out.size() - start, static_cast<std::size_t>(std::ceil((gate + release) * kRate)));

  const float invAttack = 1.0f / attack, invDecay = 1.0f / decay, invRelease = 1.0f / release;
  auto adsr = [&](float t) {
    if (t < attack) return t * invAttack;
    float u = (t - attack) * invDecay;
    if (u >= 1) return L.sustain;
    return L.sustain + (1 - L.sustain) * (1 - u) * (1 - u);
  };
  const float gateLevel = adsr(gate);

  double phase = 0;
  std::uint32_t rng = L.seed;
  float held = 0;
  auto random = [&rng] {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    return static_cast<float>(rng) * (2.0f / 4294967295.0f) - 1.0f;
  };
  OnePole lp1, lp2, hp1, hp2;
  float aLp = 0, aHp = 0;
  const bool bends = L.bend != 0 || !L.arp.empty() || L.vibDepth > 0;
  float hz = base * std::exp2(L.detune / 12.0f);
  const float gainNow = L.gain * level;

  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) * kSecondsPerFrame;
    // Sweeps, glides and vibrato change slowly next to the wave itself: every 16 samples (2.7 kHz)
    // is smooth to the ear and keeps exp() and pow() out of the per-sample path.
    if ((i & 15) == 0) {
      if (L.lowpass.on()) aLp = poleCoefficient(L.lowpass.at(t));
      if (L.highpass.on()) aHp = poleCoefficient(L.highpass.at(t));
    }
    if (bends && base > 0 && (i & 15) == 0) {
      float semis = L.detune;
      if (L.bend != 0) semis += L.bend * std::min(t / L.bendTime, 1.0f);
      if (!L.arp.empty()) semis += L.arp[std::min(static_cast<std::size_t>(t / L.arpStep), L.arp.size() - 1)];
      if (L.vibDepth > 0 && t > L.vibDelay) {
        float fadeIn = std::min((t - L.vibDelay) / 0.15f, 1.0f);
        semis += fadeIn * L.vibDepth * std::sin(kTwoPi * L.vibRate * (t - L.vibDelay));
      }
      hz = base * std::exp2(semis / 12.0f);
    }
    const float dt = std::min(hz / static_cast<float>(kRate), 0.5f);
    const float p = static_cast<float>(phase);
    float v = 0;
    switch (L.wave) {
      case Wave::Sine:
        v = sineOfPhase(p);
        break;
      case Wave::Saw:
        v = 2.0f * p - 1.0f - polyBlep(p, dt);
        break;
      case Wave::Square: {
        float q = p + 1.0f - L.duty;
        if (q >= 1.0f) q -= 1.0f;
        v = (p < L.duty ? 1.0f : -1.0f) + polyBlep(p, dt) - polyBlep(q, dt);
        break;
      }
      case Wave::Triangle: {
        float q = p + 0.75f;
        if (q >= 1.0f) q -= 1.0f;
        v = 1.0f - 4.0f * std::fabs(q - 0.5f);
        break;
      }
      case Wave::Noise:
        if (base <= 0) {
          v = random();
        } else {
          if (i == 0 || phase + dt >= 1.0) held = random();
          v = held;
        }
        break;
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;

    if (L.lowpass.on()) v = lp2.run(lp1.run(v, aLp), aLp);
    if (L.highpass.on()) {
      v -= hp1.run(v, aHp);
      v -= hp2.run(v, aHp);
    }
    if (L.drive > 0) v = std::tanh(L.drive * v) / std::tanh(L.drive);

    float env;
    if (t < gate) {
      env = adsr(t);
    } else {
      float r = (t - gate) * invRelease;
      env = r >= 1 ? 0 : gateLevel * (1 - r) * (1 - r);
    }
    out[start + i] += v * env * gainNow;
  }
}

}  // namespace

void renderLayer(const Layer& L, float noteHz, float gate, float level, std::vector<float>& out, std::size_t start) {
  float copyLevel = level;
  for (int r = 0; r < L.repeats; ++r) {
    auto offset = static_cast<std::size_t>(std::llround((L.at + r * L.repeatEvery) * kRate));
    renderOnce(L, noteHz, gate, copyLevel, out, start + offset);
    copyLevel *= L.repeatGain;
  }
}

namespace {

// Scales so the loudest sample lands exactly on `volume`, rounding peaks with a soft limiter first.
void finish(std::vector<float>& s, float volume, float drive) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak < 1e-9f) return;
  float g = drive / peak;
  peak = 0;
  for (float& v : s) {
    v = softClip(v * g);
    peak = std::max(peak, std::fabs(v));
  }
  float k = volume / peak;
  for (float& v : s) v *= k;
}

}  // namespace

std::vector<float> renderEffect(const Definition& d) {
  std::vector<float> out(d.frames, 0.0f);
  for (const auto& L : d.layers) renderLayer(L, 0, L.gateForEffect(), 1.0f, out, 0);
  // A DC blocker (about 10 Hz): pulse waves and one-sided noise would otherwise leave the clip off
  // centre, and the mixer would click when it starts and stops.
  float x1 = 0, y1 = 0;
  for (float& v : out) {
    float y = v - x1 + 0.9986f * y1;
    x1 = v;
    y1 = y;
    v = y;
  }
  finish(out, d.volume, d.drive);
  // A 4 ms fade so a tail cut by 'length' ends at rest.
  std::size_t fade = std::min<std::size_t>(out.size(), static_cast<std::size_t>(0.004 * kRate));
  for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
  return out;
}

}  // namespace platform::synth

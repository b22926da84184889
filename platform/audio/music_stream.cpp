// MusicStream: a song made as it plays, from its notes and where they fall (see synth.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>
#include <tuple>

#include "platform/audio/synth.h"
#include "platform/audio/synth_definition.h"
#include "platform/audio/synth_render.h"

namespace platform {

using synth::Event;
using synth::Instrument;
using synth::kRate;
using synth::kTrigger;
using synth::midiToHz;
using synth::renderLayer;
using synth::softClip;
using synth::Voice;

// A song as its notes (each distinct instrument, pitch and length rendered once) and the places
// they are mixed in, in the order they are added to the loop; with the loop's mean and the
// finishing gains, any stretch of the finished song can be made on its own, sample for sample
// what a whole render gives: every sample is the same sum, added in the same order.
namespace {
// l += in * gl and r += in * gr, four samples at a time: the same multiply and add for each
// sample as one at a time, so the sum is the same to the bit (the compiler leaves such a loop
// scalar when it cannot prove the arrays apart).
void addScaled(const float* in, std::size_t n, float gl, float gr, float* l, float* r) {
  using Four = float __attribute__((vector_size(16)));
  std::size_t j = 0;
  for (; j + 4 <= n; j += 4) {
    Four x, a, b;
    std::memcpy(&x, in + j, sizeof x);
    std::memcpy(&a, l + j, sizeof a);
    std::memcpy(&b, r + j, sizeof b);
    a += x * gl;
    b += x * gr;
    std::memcpy(l + j, &a, sizeof a);
    std::memcpy(r + j, &b, sizeof b);
  }
  for (; j < n; ++j) {
    l[j] += in[j] * gl;
    r[j] += in[j] * gr;
  }
}
}  // namespace

struct MusicStream::Song {
  static constexpr std::size_t kBlock = MusicStream::kBlock;
  struct Placement {
    std::uint32_t note;
    std::size_t at;  // first frame in the loop; what rings past the end comes round to the start
    float gainL, gainR;
  };
  std::size_t loop = 0;
  std::vector<std::vector<float>> notes;
  std::vector<Placement> placements;
  float meanL = 0, meanR = 0;
  bool scaled = false;  // false: silent, left as mixed
  float drive = 1, level = 1;
  // The finished loop, kept instead of the notes (then all else is empty), in pieces of kPiece
  // frames: it is made while the notes are given back, and one whole buffer would be held at its
  // full size beside all of them.
  std::vector<std::vector<std::int16_t>> pcm;

  // Which placements sound in each kBlock frames of the loop, in order: bucket b's are
  // placementsIn[bucketStart[b] .. bucketStart[b + 1]).
  std::vector<std::uint32_t> bucketStart, placementsIn;

  void index() {
    const std::size_t buckets = (loop + kBlock - 1) / kBlock;
    std::vector<std::uint32_t> count(buckets + 1, 0);
    auto eachBucket = [&](const Placement& p, auto&& f) {
      const std::size_t end = p.at + notes[p.note].size();
      std::size_t last = buckets;  // a long note can come round to a bucket it is already in
      for (std::size_t lap = 0; lap * loop < end; ++lap) {
        const std::size_t lo = std::max(p.at, lap * loop) - lap * loop;
        const std::size_t hi = std::min(end, (lap + 1) * loop) - lap * loop;
        for (std::size_t b = lo / kBlock; b <= (hi - 1) / kBlock; ++b)
          if (b != last) f(b), last = b;
      }
    };
    for (const Placement& p : placements) eachBucket(p, [&](std::size_t b) { ++count[b + 1]; });
    for (std::size_t b = 0; b < buckets; ++b) count[b + 1] += count[b];
    bucketStart = count;
    placementsIn.resize(count[buckets]);
    for (std::size_t i = 0; i < placements.size(); ++i)
      eachBucket(placements[i], [&](std::size_t b) { placementsIn[count[b]++] = static_cast<std::uint32_t>(i); });
  }

  // The raw mix of frames [from, from + count) of the loop, a stretch inside one bucket.
  void mix(std::size_t from, std::size_t count, float* left, float* right) const {
    std::fill(left, left + count, 0.0f);
    std::fill(right, right + count, 0.0f);
    const std::size_t to = from + count, bucket = from / kBlock;
    for (std::uint32_t k = bucketStart[bucket]; k < bucketStart[bucket + 1]; ++k) {
      const Placement& p = placements[placementsIn[k]];
      const std::vector<float>& buf = notes[p.note];
      const std::size_t end = p.at + buf.size();
      // Each time round the loop the note overlaps [from, to) at most once.
      for (std::size_t lap = 0; from + lap * loop < end; ++lap) {
        const std::size_t lo = std::max(from + lap * loop, p.at), hi = std::min(to + lap * loop, end);
        if (lo >= hi) continue;
        addScaled(buf.data() + (lo - p.at), hi - lo, p.gainL, p.gainR, left + (lo - lap * loop - from),
                  right + (lo - lap * loop - from));
      }
    }
  }
  // The longest stretch from `from` that mix takes at once.
  std::size_t stretch(std::size_t from, std::size_t most) const {
    return std::min({most, loop - from, kBlock - from % kBlock});
  }
  float finished(float raw, float mean) const {
    const float v = raw - mean;
    return scaled ? softClip(v * drive) * level : v;
  }
};

// Any stretch of the finished loop, wrapping round at its end, converted sample by sample.
template <class Out, class Convert>
static void readSong(const MusicStream::Song& song, std::size_t frame, Out* out, std::size_t count, Convert convert) {
  if (song.loop == 0) return;
  float left[MusicStream::kBlock], right[MusicStream::kBlock];
  frame %= song.loop;
  while (count > 0) {
    const std::size_t n = song.stretch(frame, count);
    song.mix(frame, n, left, right);
    for (std::size_t i = 0; i < n; ++i) {
      *out++ = convert(song.finished(left[i], song.meanL));
      *out++ = convert(song.finished(right[i], song.meanR));
    }
    count -= n;
    frame = frame + n == song.loop ? 0 : frame + n;
  }
}

MusicStream::MusicStream(const synth::Definition& d, Keep keep) : song_(std::make_unique<Song>()) {
  Song& song = *song_;
  const std::size_t loop = d.frames;
  song.loop = loop;
  if (loop == 0) return;
  const double stepFrames = d.stepFrames();
  const double beatFrames = stepFrames * d.stepsPerBeat;

  // Music repeats itself: each distinct (instrument, note, length) is rendered once and mixed in as
  // often as it plays. That is what keeps a minute of music to tens of milliseconds.
  std::map<std::tuple<int, int, int>, std::uint32_t> noteIndex;
  auto noteFor = [&](int inst, int note, int gate) {
    auto key = std::make_tuple(inst, note, gate);
    if (auto it = noteIndex.find(key); it != noteIndex.end()) return it->second;
    const Instrument& in = d.instruments[static_cast<std::size_t>(inst)];
    float gateSeconds = static_cast<float>(gate * stepFrames / kRate);
    float span = 0;
    for (const auto& L : in.layers) span = std::max(span, L.span(gateSeconds));
    std::vector<float> buf(static_cast<std::size_t>(std::ceil(span * kRate)) + 1, 0.0f);
    float hz = note == kTrigger ? 0.0f : midiToHz(note + in.transpose);
    for (const auto& L : in.layers) renderLayer(L, hz, gateSeconds, 1.0f, buf, 0);
    song.notes.push_back(std::move(buf));
    const auto index = static_cast<std::uint32_t>(song.notes.size() - 1);
    noteIndex.emplace(key, index);
    return index;
  };
  auto place = [&](std::uint32_t note, std::size_t start, float pan, float level) {
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    song.placements.push_back({note, start % loop, std::cos(angle) * level, std::sin(angle) * level});
  };

  for (const Voice& v : d.voices) {
    const Instrument& in = d.instruments[static_cast<std::size_t>(v.instrument)];
    for (int rep = 0; rep * v.steps < d.songSteps; ++rep) {
      for (const Event& e : v.events) {
        int step = rep * v.steps + e.step;
        if (step >= d.songSteps) break;
        double at = step + ((step & 1) ? d.swing : 0.0);
        auto start = static_cast<std::size_t>(std::llround(at * stepFrames));
        const std::uint32_t note = noteFor(v.instrument, e.note, e.gate);
        float level = e.velocity * in.mix;
        place(note, start, in.pan, level);
        // Echoes bounce between the sides, which is most of what makes the mix feel wide.
        float tapLevel = level;
        for (int k = 1; k <= in.echoTaps; ++k) {
          tapLevel *= in.echoFeedback;
          float side = (k & 1) ? -0.7f : 0.7f;
          auto tap = start + static_cast<std::size_t>(std::llround(k * in.echoBeats * beatFrames));
          place(note, tap, std::clamp(in.pan + side, -1.0f, 1.0f), tapLevel);
        }
      }
    }
  }

  // Exactly no DC: a constant shift keeps the seam as smooth as the rest. Then a soft limiter, and
  // a scale that puts the loudest sample exactly on the song's volume. Each needs the whole loop
  // (its mean, its peaks), found a block at a time, so no copy of the loop is ever held.
  song.index();
  float left[kBlock], right[kBlock];
  double sumL = 0, sumR = 0;
  float loL = 0, hiL = 0, loR = 0, hiR = 0;
  for (std::size_t from = 0; from < loop; from += kBlock) {
    const std::size_t n = song.stretch(from, kBlock);
    song.mix(from, n, left, right);
    if (from == 0) loL = hiL = left[0], loR = hiR = right[0];
    for (std::size_t i = 0; i < n; ++i) {
      sumL += left[i];
      sumR += right[i];
      loL = std::min(loL, left[i]), hiL = std::max(hiL, left[i]);
      loR = std::min(loR, right[i]), hiR = std::max(hiR, right[i]);
    }
  }
  song.meanL = static_cast<float>(sumL / static_cast<double>(loop));
  song.meanR = static_cast<float>(sumR / static_cast<double>(loop));
  // Taking the mean off moves every sample the same way, so the extremes stay the extremes.
  const float peak = std::max({0.0f, hiL - song.meanL, -(loL - song.meanL), hiR - song.meanR, -(loR - song.meanR)});
  if (peak < 1e-9f) return;
  song.drive = d.drive / peak;
  // The limiter's loudest output, from a second pass (its curve is only as even as tanh).
  float limited = 0;
  for (std::size_t from = 0; from < loop; from += kBlock) {
    const std::size_t n = song.stretch(from, kBlock);
    song.mix(from, n, left, right);
    for (std::size_t i = 0; i < n; ++i) {
      limited = std::max(limited, std::fabs(softClip((left[i] - song.meanL) * song.drive)));
      limited = std::max(limited, std::fabs(softClip((right[i] - song.meanR) * song.drive)));
    }
  }
  song.level = d.volume / limited;
  song.scaled = true;
  if (keep == Keep::Notes) return;
  // A song of few, long notes can hold more samples in its notes than the finished loop has (a
  // pad's long release, rendered for each of its chords): it keeps the finished loop instead.
  std::size_t noteSamples = 0;
  for (const auto& n : song.notes) noteSamples += n.size();
  if (noteSamples * sizeof(float) <= loop * 2 * sizeof(std::int16_t)) return;
  // The loop is made from its end back to its start, each note given back once the earliest block
  // it sounds in is made. A song brings its parts in as it goes (a tune over the chords), so the
  // notes of its later blocks are given back first, while little of the loop is made yet: the
  // notes and the loop are never whole together.
  const std::size_t buckets = song.bucketStart.size() - 1;
  std::vector<std::uint32_t> firstBucket(song.notes.size(), static_cast<std::uint32_t>(buckets));
  for (std::size_t b = buckets; b-- > 0;)
    for (std::uint32_t k = song.bucketStart[b]; k < song.bucketStart[b + 1]; ++k)
      firstBucket[song.placements[song.placementsIn[k]].note] = static_cast<std::uint32_t>(b);
  std::vector<std::vector<std::int16_t>> pcm((loop + kPiece - 1) / kPiece);
  for (std::size_t b = buckets; b-- > 0;) {
    const std::size_t from = b * kBlock, n = song.stretch(from, kBlock);
    std::vector<std::int16_t>& piece = pcm[from / kPiece];
    if (piece.empty()) piece.resize(2 * std::min(kPiece, loop - from / kPiece * kPiece));
    readSong(song, from, piece.data() + 2 * (from % kPiece), n, [](float v) { return AudioClip::toPcm16(v); });
    for (std::uint32_t k = song.bucketStart[b]; k < song.bucketStart[b + 1]; ++k) {
      const std::uint32_t note = song.placements[song.placementsIn[k]].note;
      if (firstBucket[note] == b) std::vector<float>().swap(song.notes[note]);
    }
  }
  song = Song{};
  song.loop = loop;
  song.pcm = std::move(pcm);
}

MusicStream::~MusicStream() = default;

std::size_t MusicStream::frames() const { return song_->loop; }

bool MusicStream::holdsNotes() const { return song_->pcm.empty(); }

void MusicStream::read(std::size_t frame, float* out, std::size_t count) const {
  readSong(*song_, frame, out, count, [](float v) { return v; });
}

void MusicStream::readInt16(std::size_t frame, std::int16_t* out, std::size_t count) const {
  const Song& song = *song_;
  if (song.pcm.empty()) return readSong(song, frame, out, count, [](float v) { return AudioClip::toPcm16(v); });
  frame %= song.loop;
  while (count > 0) {
    const std::vector<std::int16_t>& piece = song.pcm[frame / kPiece];
    const std::size_t at = frame % kPiece, n = std::min(count, piece.size() / 2 - at);
    std::copy_n(piece.data() + 2 * at, 2 * n, out);
    out += 2 * n;
    count -= n;
    frame = frame + n == song.loop ? 0 : frame + n;
  }
}

}  // namespace platform

#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/resources.h"
#include "platform/core/log.h"

namespace platform {
namespace {

struct Levels {
  float peak = 0;
  double mean = 0;
  bool finite = true;
};

Levels levels(const std::vector<float>& s) {
  Levels l;
  double sum = 0;
  for (float v : s) {
    l.finite = l.finite && std::isfinite(v);
    l.peak = std::max(l.peak, std::fabs(v));
    sum += v;
  }
  l.mean = s.empty() ? 0 : sum / static_cast<double>(s.size());
  return l;
}

class SynthTest : public ::testing::Test {
 protected:
  SynthTest() { log.echoToStderr = false; }
  SynthSound parse(const std::string& text) {
    auto s = SynthSound::parse(text, "test.txt", log);
    EXPECT_TRUE(s.has_value()) << (log.lines().empty() ? "" : log.lines().back());
    return std::move(*s);
  }
  Log log;
};

// Effects as loud and as hot as the format allows: whatever the layers do, the finished clip peaks
// exactly at its volume, holds no NaN, and starts and ends at rest so the mixer never clicks.
TEST_F(SynthTest, EffectsPeakAtTheirVolumeAndStartAndEndAtRest) {
  struct Case {
    const char* name;
    std::string text;
    double seconds;
    float volume;
  };
  const Case cases[] = {
      {"one layer, auto length", "effect\nvolume 0.6\nlayer sine\n pitch 440\n env 0.01 0.1 0 0.05\n", 0.16, 0.6f},
      {"held, with a set length cutting the tail",
       "effect\nlength 0.3\nlayer square\n pitch 220\n env 0.001 0.05 0.8 1\n hold 0.25\n", 0.3, 0.8f},
      {"stacked hot layers",
       "effect\nvolume 0.95\nlayer saw\n pitch 80\n gain 4\n drive 50\n env 0 0.2 1 0\n hold 0.2\n"
       "layer noise\n gain 4\n env 0 0.2 1 0\n hold 0.2\n"
       "layer square\n pitch 3000\n gain 4\n duty 0.05\n env 0 0.2 1 0\n hold 0.2\n",
       0.203, 0.95f},
      {"repeats and sweeps",
       "effect\nvolume 0.9\nlayer noise\n pitch 4000\n bend -36 0.5\n lowpass 8000 100 0.4\n highpass 50\n"
       " env 0.001 0.2 0 0.1\n repeat 4 0.2 0.7\n",
       0.001 + 0.2 + 0.1 + 3 * 0.2, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SynthSound s = parse(c.text);
    EXPECT_FALSE(s.isMusic());
    std::vector<float> out = s.render();
    ASSERT_EQ(out.size(), s.frames());
    EXPECT_NEAR(s.length(), c.seconds, 2.0 / AudioClip::kSampleRate);
    Levels l = levels(out);
    EXPECT_TRUE(l.finite);
    EXPECT_NEAR(l.peak, c.volume, 1e-4);
    EXPECT_LT(std::fabs(out.front()), 0.01f);
    EXPECT_LT(std::fabs(out.back()), 0.01f);
  }
}

// Counting zero crossings of a plain sine layer checks note names, Hz and the oscillator together.
TEST_F(SynthTest, PitchesComeOutAtTheirFrequency) {
  struct Case {
    const char* pitch;
    double hz;
  };
  for (const Case c : {Case{"a4", 440.0}, Case{"c#5", 554.37}, Case{"bb2", 116.54}, Case{"1000", 1000.0}}) {
    SCOPED_TRACE(c.pitch);
    SynthSound s = parse(std::string("effect\nlayer sine\n pitch ") + c.pitch + "\n env 0.001 0.1 1 0.01\n hold 1\n");
    std::vector<float> out = s.render();
    int rising = 0;
    for (std::size_t i = 1; i < out.size(); ++i) rising += out[i - 1] < 0 && out[i] >= 0;
    EXPECT_NEAR(rising / s.length(), c.hz, c.hz * 0.01 + 1.5);
  }
}

TEST_F(SynthTest, RenderingIsRepeatable) {
  // Noise is seeded per layer, so a clip freed and rendered again (as the mixer does) is the same clip.
  SynthSound s = parse("effect\nlayer noise\n env 0.001 0.1 0 0.05\nlayer noise\n pitch 900\n env 0.001 0.1 0 0.05\n");
  EXPECT_EQ(s.render(), s.render());
}

// A note that rings across the end of the song must come round to its start: the loop's last
// sample then flows into its first as smoothly as any two neighbours inside it.
TEST_F(SynthTest, MusicTailsWrapRoundSoTheLoopSeamIsSmooth) {
  SynthSound s = parse(R"(music
tempo 120
bars 1
instrument tone sine
  env 0.01 0.1 1 0.5
pattern p
  . . . . . . . . . . . . c4 - - -
voice tone p
)");
  ASSERT_TRUE(s.isMusic());
  ASSERT_EQ(s.channels(), 2);
  EXPECT_EQ(s.frames(), static_cast<std::size_t>(2.0 * AudioClip::kSampleRate));  // 4 beats at 120 bpm
  std::vector<float> out = s.render();
  Levels l = levels(out);
  EXPECT_TRUE(l.finite);
  EXPECT_NEAR(l.mean, 0.0, 1e-5);
  // The note is still held at the loop's last sample and releases over the first 0.5 s.
  float maxStep = 0;
  for (std::size_t i = 2; i < out.size(); ++i) maxStep = std::max(maxStep, std::fabs(out[i] - out[i - 2]));
  for (int ch = 0; ch < 2; ++ch) {
    float seam = std::fabs(out[static_cast<std::size_t>(ch)] - out[out.size() - 2 + static_cast<std::size_t>(ch)]);
    EXPECT_LE(seam, maxStep * 1.01f);
  }
  float early = 0;  // 0.1 s into the loop: the wrapped release
  for (std::size_t i = 0; i < 2 * 4410; ++i) early = std::max(early, std::fabs(out[i]));
  EXPECT_GT(early, 0.1f);
}

// The mixer plays songs from a stream made a stretch at a time: any stretch, wherever it starts
// and however it crosses the loop's seam, must be the whole render's samples to the bit. A short
// song of long notes (ringing on past the loop, so they come round more than once) keeps its
// finished loop; a longer one of short notes keeps the notes and mixes as it goes.
TEST_F(SynthTest, AStreamedSongIsTheWholeRenderStretchForStretch) {
  struct Song {
    const char* text;
    bool holdsNotes;
  };
  for (const Song song : {Song{R"(music
tempo 300
bars 1
instrument pad saw
  env 0.01 0.1 0.8 1.2
  echo 0.75 0.6 3
  pan 0.3
instrument kick sine
  pitch 60
  env 0.001 0.08 0 0.05
pattern p
  a2 . c3 . e3 - - . a3 . . . g3 . . .
pattern k
  x . . . X . . . o . . . x . . .
voice pad p
voice kick k
)",
                               false},
                          Song{R"(music
tempo 120
bars 4
instrument pluck square
  env 0.002 0.05 0 0.03
  echo 0.5 0.4 1
pattern p
  c4 e4 g4 c5 e4 g4 c5 e5 g4 c5 e5 g5 c5 . . .
voice pluck p
)",
                               true}}) {
    SynthSound s = parse(song.text);
    const std::vector<float> whole = s.render();
    const AudioClip clip = s.toClip("Song");
    ASSERT_TRUE(clip.streamable());
    const auto stream = std::dynamic_pointer_cast<const MusicStream>(clip.stream());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->holdsNotes(), song.holdsNotes);
    const std::size_t loop = stream->frames();
    ASSERT_EQ(loop, s.frames());
    ASSERT_GT(loop, MusicStream::kPiece + MusicStream::kBlock);  // reads cross blocks and pieces as well as the seam
    struct Case {
      std::size_t frame, count;
    };
    for (const Case c :
         {Case{0, loop}, Case{1, 7}, Case{MusicStream::kBlock - 3, 9}, Case{loop - 100, 250}, Case{loop / 2, 3 * loop},
          Case{loop + 5, MusicStream::kBlock * 2 + 1}, Case{MusicStream::kPiece - 3, MusicStream::kBlock}}) {
      std::vector<std::int16_t> pcm(2 * c.count);
      stream->readInt16(c.frame, pcm.data(), c.count);
      for (std::size_t i = 0; i < 2 * c.count; ++i)
        ASSERT_EQ(pcm[i], AudioClip::toPcm16(whole[(2 * c.frame + i) % whole.size()]))
            << "from " << c.frame << ", sample " << i;
    }
  }
  EXPECT_FALSE(parse("effect\nlayer sine\n env 0.01 0.1 0 0.1\n").toClip("Blip").streamable());
}

TEST_F(SynthTest, MusicVoicesChainTransposeAndRepeatToFillTheSong) {
  // Two one-second patterns, the second an octave up (^12), in a four-second song: the voice
  // plays twice, which the zero crossings of each second show.
  SynthSound s = parse(R"(music
tempo 240
steps 1
bars 4
instrument tone sine
  env 0.001 0.01 1 0.001
pattern p
  a3 - - -
voice tone p p^12
)");
  EXPECT_EQ(s.frames(), static_cast<std::size_t>(4.0 * AudioClip::kSampleRate));
  std::vector<float> out = s.render();
  auto crossingsInSecond = [&](std::size_t second) {
    int n = 0;
    const std::size_t from = second * 2 * AudioClip::kSampleRate, to = from + 2 * AudioClip::kSampleRate;
    for (std::size_t i = from + 2; i < to; i += 2) n += out[i - 2] < 0 && out[i] >= 0;
    return n;
  };
  EXPECT_NEAR(crossingsInSecond(0), 220, 3);
  EXPECT_NEAR(crossingsInSecond(1), 440, 3);
  EXPECT_NEAR(crossingsInSecond(2), 220, 3);
  EXPECT_NEAR(crossingsInSecond(3), 440, 3);
}

TEST_F(SynthTest, MistakesNameTheFileAndLineAndGiveNoSound) {
  struct Case {
    const char* text;
    const char* expect;  // in the log line
  };
  const Case cases[] = {
      {"", "test.txt:1: empty definition"},
      {"sound\n", "test.txt:1: the first line must be 'effect' or 'music'"},
      {"effect\nlayer sawtooth\n", "test.txt:2: unknown wave 'sawtooth'"},
      {"effect\nlayer sine\n  env 0.1 0.1 0.5\n", "test.txt:3: 'env' takes 4 values, got 3"},
      {"effect\nlayer sine\n  lopass 300\n", "test.txt:3: unknown setting 'lopass'"},
      {"effect\nlayer sine\n  pitch loud\n", "test.txt:3: 'loud' is not a number"},
      {"effect\nvolume 1.5\nlayer sine\n", "test.txt:2: volume 1.5 is out of range"},
      {"effect\n  env 0.1 0.1 0.5 0.1\n", "test.txt:2: 'env' belongs to a layer"},
      {"effect\n# nothing but a comment\n", "an effect needs at least one 'layer <wave>'"},
      {"music\ninstrument a sine\npattern p\n  c4 h4 .\nvoice a p\n", "test.txt:4: 'h4' is not a step"},
      {"music\ninstrument a sine\npattern p\n  - c4\nvoice a p\n", "test.txt:4: '-' holds a note longer"},
      {"music\ninstrument a sine\npattern p\n  c4\nvoice a q\n", "test.txt:5: voice plays unknown pattern 'q'"},
      {"music\ninstrument a sine\npattern p\n  c4\nvoice b p\n", "test.txt:5: voice plays unknown instrument 'b'"},
      {"music\nbars 1\ninstrument a sine\npattern p\n  c4 . . . . . . . . . . . . . . . . .\nvoice a p\n",
       "test.txt:6: voice is 18 steps long, longer than the song's 16"},
      {"music\ninstrument a\npattern p\n  c4\nvoice a p\n", "test.txt:2: instrument 'a' has no layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log.clear();
    EXPECT_FALSE(SynthSound::parse(c.text, "test.txt", log).has_value());
    ASSERT_EQ(log.lines().size(), 1u) << "one clear line, not a cascade";
    EXPECT_NE(log.lines()[0].find(c.expect), std::string::npos) << log.lines()[0];
  }
}

TEST_F(SynthTest, SharpsAreNotesAndHashesThatStartAWordAreComments) {
  SynthSound s =
      parse("music  # the header\ninstrument a sine # trailing\npattern p\n  f#4 c#5  # a comment\nvoice a p\n");
  EXPECT_EQ(s.frames(), static_cast<std::size_t>(std::llround(2 * 0.125 * AudioClip::kSampleRate)));
}

// Every definition the game ships: it parses, renders finite, peaks within the format's ceiling;
// music loops last 30 to 90 s, hold no DC and join without a jump bigger than the music itself makes.
TEST(ShippedSounds, EveryDefinitionRendersCleanly) {
  Log log;
  log.echoToStderr = false;
  Resources resources("", log);
  int effects = 0, music = 0;
  for (const auto& entry : std::filesystem::directory_iterator(resources.path("sounds"))) {
    if (entry.path().extension() != ".txt") continue;
    std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    auto text = resources.readFile("sounds/" + name + ".txt");
    ASSERT_TRUE(text);
    auto s = SynthSound::parse(*text, name, log);
    ASSERT_TRUE(s.has_value()) << log.lines().back();
    std::vector<float> out = s->render();
    Levels l = levels(out);
    EXPECT_TRUE(l.finite);
    EXPECT_LE(l.peak, 0.95f);
    EXPECT_GT(l.peak, 0.1f) << "silent";
    if (!s->isMusic()) {
      ++effects;
      EXPECT_LT(s->length(), 3.0) << "effects are short";
      continue;
    }
    ++music;
    EXPECT_GE(s->length(), 30.0);
    EXPECT_LE(s->length(), 90.0);
    EXPECT_NEAR(l.mean, 0.0, 1e-3);
    double meanStep = 0;
    for (std::size_t i = 2; i < out.size(); ++i) meanStep += std::fabs(out[i] - out[i - 2]);
    meanStep /= static_cast<double>(out.size());
    for (std::size_t ch = 0; ch < 2; ++ch) EXPECT_LT(std::fabs(out[ch] - out[out.size() - 2 + ch]), 3 * meanStep);
  }
  EXPECT_GT(effects, 0);
  EXPECT_GT(music, 0);
}

}  // namespace
}  // namespace platform

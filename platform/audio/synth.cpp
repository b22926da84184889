#include "platform/audio/synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <tuple>

#include "platform/core/log.h"

namespace platform {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kSecondsPerFrame = static_cast<float>(1.0 / kRate);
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

struct Pattern {
  std::string name;
  std::vector<Event> events;
  int steps = 0;
};

struct Voice {
  int instrument = 0;
  std::vector<Event> events;
  int steps = 0;
};

float midiToHz(int note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

// 0 for white noise; a note (a4, c#5, eb3) or a number of Hz.
std::optional<int> parseNote(std::string_view s) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (s.size() < 2 || s[0] < 'a' || s[0] > 'g') return std::nullopt;
  int semis = kSemis[s[0] - 'a'];
  std::size_t i = 1;
  if (s.size() >= 3 && (s[1] == '#' || s[1] == 'b')) {
    semis += s[1] == '#' ? 1 : -1;
    i = 2;
  }
  int octave = 0;
  auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), octave);
  if (ec != std::errc() || p != s.data() + s.size() || octave < 0 || octave > 8) return std::nullopt;
  return (octave + 1) * 12 + semis;
}

std::optional<float> parseFloat(std::string_view s) {
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> parseInt(std::string_view s) {
  int v = 0;
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<Wave> parseWave(std::string_view s) {
  if (s == "sine") return Wave::Sine;
  if (s == "square") return Wave::Square;
  if (s == "saw") return Wave::Saw;
  if (s == "triangle") return Wave::Triangle;
  if (s == "noise") return Wave::Noise;
  return std::nullopt;
}

// A comment starts with a '#' that begins a word, so sharps (f#5) are notes, not comments.
std::string_view withoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

std::vector<std::string_view> tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

struct SynthSound::Definition {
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

namespace {

using Definition = SynthSound::Definition;

class Parser {
 public:
  Parser(std::string_view where, Log& log) : where_(where), log_(log) {}

  std::optional<Definition> run(std::string_view text) {
    std::size_t pos = 0;
    while (pos <= text.size() && !failed_) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      std::string_view raw = text.substr(pos, end - pos);
      ++line_;
      raw = withoutComment(raw);
      std::vector<std::string_view> t = tokens(raw);
      if (!t.empty()) statement(t);
      pos = end + 1;
    }
    if (failed_) return std::nullopt;
    if (!sawKind_) return fail(1, "empty definition: the first line must be 'effect' or 'music'");
    if (def_.music ? !finishMusic() : !finishEffect()) return std::nullopt;
    return std::move(def_);
  }

 private:
  enum class Context { Top, Layer, Pattern };

  // Messages are pieces appended in order: error("unknown wave '", name, "'").
  template <class... Parts>
  std::nullopt_t fail(int line, const Parts&... parts) {
    if (!failed_) {
      std::string what;
      (what.append(parts), ...);
      log_.print(where_, ":", line, ": ", what);
    }
    failed_ = true;
    return std::nullopt;
  }
  template <class... Parts>
  bool error(const Parts&... parts) {
    fail(line_, parts...);
    return false;
  }

  bool argCount(const std::vector<std::string_view>& t, std::size_t lo, std::size_t hi) {
    std::size_t n = t.size() - 1;
    if (n >= lo && n <= hi) return true;
    std::string want = std::to_string(lo);
    if (hi != lo) want.append(" to ").append(std::to_string(hi));
    return error("'", t[0], "' takes ", want, hi == 1 ? " value" : " values", ", got ", std::to_string(n));
  }

  bool number(std::string_view s, float lo, float hi, float& out, std::string_view what) {
    auto v = parseFloat(s);
    if (!v) return error("'", s, "' is not a number (", what, ")");
    if (*v < lo || *v > hi) return error(what, " ", s, " is out of range ", fmt(lo), "..", fmt(hi));
    out = *v;
    return true;
  }
  bool integer(std::string_view s, int lo, int hi, int& out, std::string_view what) {
    auto v = parseInt(s);
    if (!v) return error("'", s, "' is not a whole number (", what, ")");
    if (*v < lo || *v > hi)
      return error(what, " ", s, " is out of range ", std::to_string(lo), "..", std::to_string(hi));
    out = *v;
    return true;
  }
  static std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  }
  // A pitch: a note name or Hz.
  bool pitch(std::string_view s, float& hz) {
    if (auto n = parseNote(s)) {
      hz = midiToHz(*n);
      return true;
    }
    return number(s, 1, 20000, hz, "pitch in Hz or a note like a4");
  }
  bool wave(std::string_view s, Wave& w) {
    auto v = parseWave(s);
    if (!v) return error("unknown wave '", s, "' (sine, square, saw, triangle or noise)");
    w = *v;
    return true;
  }
  bool sweep(const std::vector<std::string_view>& t, Sweep& s) {
    if (!argCount(t, 1, 3)) return false;
    if (t.size() == 3) return error("'", t[0], "' takes a cutoff, or a cutoff, an end cutoff and seconds");
    if (!number(t[1], 10, 22000, s.from, "cutoff Hz")) return false;
    s.to = s.from;
    s.time = 0;
    if (t.size() == 4)
      return number(t[2], 10, 22000, s.to, "end cutoff Hz") && number(t[3], 0, 60, s.time, "sweep seconds");
    return true;
  }

  bool isTopKeyword(std::string_view k) const {
    static constexpr std::string_view kTop[] = {"effect", "music", "volume",     "length",  "drive", "tempo", "steps",
                                                "bars",   "swing", "instrument", "pattern", "voice", "layer"};
    return std::find(std::begin(kTop), std::end(kTop), k) != std::end(kTop);
  }

  void statement(const std::vector<std::string_view>& t) {
    std::string_view k = t[0];
    if (!sawKind_) {
      if (k != "effect" && k != "music") {
        error("the first line must be 'effect' or 'music', not '", k, "'");
        return;
      }
      sawKind_ = true;
      def_.music = k == "music";
      if (def_.music) def_.drive = 1.4f;  // music sits a little hotter; the limiter rounds the rare peak
      argCount(t, 0, 0);
      return;
    }
    if (context_ == Context::Pattern && !isTopKeyword(k)) {
      patternSteps(t);
      return;
    }
    if (k == "effect" || k == "music") {
      error("'", k, "' may only be the first line");
    } else if (k == "volume") {
      if (argCount(t, 1, 1)) number(t[1], 0.01f, 0.95f, def_.volume, "volume");
    } else if (k == "drive" && context_ != Context::Layer) {
      if (argCount(t, 1, 1)) number(t[1], 0.5f, 4, def_.drive, "master drive");
    } else if (k == "length") {
      if (def_.music) {
        error("music takes its length from 'bars' or its voices, not 'length'");
      } else if (argCount(t, 1, 1) && number(t[1], 0.01f, 30, length_, "length seconds")) {
        lengthLine_ = line_;
      }
    } else if (k == "layer") {
      newLayer(t);
    } else {
      // The rest depends on where we are: the song's settings, an instrument's, or a layer's.
      bool handled = (def_.music && musicTop(t)) ||
                     (context_ == Context::Layer && instrument_ && instrumentSetting(t)) ||
                     (context_ == Context::Layer && layerSetting(t));
      if (handled || failed_) return;
      if (context_ != Context::Layer && isLayerKey(k))
        error("'", k, "' belongs to a layer: start one with 'layer <wave>' first");
      else
        error("unknown setting '", k, "'");
    }
  }

  bool musicTop(const std::vector<std::string_view>& t) {
    std::string_view k = t[0];
    if (k == "tempo") {
      if (argCount(t, 1, 1)) number(t[1], 30, 300, def_.tempo, "tempo");
    } else if (k == "steps") {
      if (argCount(t, 1, 1)) integer(t[1], 1, 12, def_.stepsPerBeat, "steps per beat");
    } else if (k == "bars") {
      if (argCount(t, 1, 1)) integer(t[1], 1, 512, def_.bars, "bars");
    } else if (k == "swing") {
      if (argCount(t, 1, 1)) number(t[1], 0, 0.5f, def_.swing, "swing");
    } else if (k == "instrument") {
      if (!argCount(t, 1, 2)) return true;
      for (const auto& i : def_.instruments)
        if (i.name == t[1]) return error("instrument '", t[1], "' is defined twice"), true;
      def_.instruments.push_back({.name = std::string(t[1]), .line = line_});
      instrument_ = &def_.instruments.back();
      layer_ = nullptr;
      context_ = Context::Layer;
      if (t.size() == 3) {
        Wave w{};
        if (!wave(t[2], w)) return true;
        instrument_->layers.push_back({.wave = w});
        layer_ = &instrument_->layers.back();
        seedLayer();
      }
    } else if (k == "pattern") {
      if (!argCount(t, 1, 1)) return true;
      for (const auto& p : patterns_)
        if (p.name == t[1]) return error("pattern '", t[1], "' is defined twice"), true;
      patterns_.push_back({.name = std::string(t[1])});
      pattern_ = &patterns_.back();
      lastStarted_.clear();
      context_ = Context::Pattern;
      instrument_ = nullptr;
      layer_ = nullptr;
    } else if (k == "voice") {
      if (t.size() < 3) return error("'voice' takes an instrument and at least one pattern"), true;
      voiceLines_.push_back({line_, std::vector<std::string>(t.begin() + 1, t.end())});
      context_ = Context::Top;
      instrument_ = nullptr;
      layer_ = nullptr;
    } else {
      return false;
    }
    return true;
  }

  void newLayer(const std::vector<std::string_view>& t) {
    if (!argCount(t, 1, 1)) return;
    Wave w{};
    if (!wave(t[1], w)) return;
    if (def_.music) {
      if (!instrument_) {
        error("in music a layer belongs to an instrument: start one with 'instrument <name>' first");
        return;
      }
      instrument_->layers.push_back({.wave = w});
      layer_ = &instrument_->layers.back();
    } else {
      def_.layers.push_back({.wave = w});
      layer_ = &def_.layers.back();
    }
    seedLayer();
    context_ = Context::Layer;
  }

  // Each noise layer gets its own fixed seed, so a definition always renders the same samples.
  void seedLayer() { layer_->seed = 0x9E3779B9u * static_cast<std::uint32_t>(++layerCount_) + 0x7F4A7C15u; }

  bool instrumentSetting(const std::vector<std::string_view>& t) {
    std::string_view k = t[0];
    Instrument& in = *instrument_;
    if (k == "mix") {
      if (argCount(t, 1, 1)) number(t[1], 0, 4, in.mix, "mix level");
    } else if (k == "pan") {
      if (argCount(t, 1, 1)) number(t[1], -1, 1, in.pan, "pan");
    } else if (k == "transpose") {
      if (argCount(t, 1, 1)) integer(t[1], -48, 48, in.transpose, "transpose semitones");
    } else if (k == "echo") {
      if (!argCount(t, 2, 3)) return true;
      if (!number(t[1], 0.0625f, 8, in.echoBeats, "echo delay in beats") ||
          !number(t[2], 0, 0.95f, in.echoFeedback, "echo feedback"))
        return true;
      in.echoTaps = 3;
      if (t.size() == 4) integer(t[3], 1, 8, in.echoTaps, "echo repeats");
    } else {
      return false;
    }
    return true;
  }

  static bool isLayerKey(std::string_view k) {
    static constexpr std::string_view kKeys[] = {"pitch", "detune",  "bend",     "arp",   "vibrato", "duty", "env",
                                                 "hold",  "lowpass", "highpass", "drive", "gain",    "at",   "repeat"};
    return std::find(std::begin(kKeys), std::end(kKeys), k) != std::end(kKeys);
  }

  bool layerSetting(const std::vector<std::string_view>& t) {
    std::string_view k = t[0];
    if (!isLayerKey(k)) return false;
    if (!layer_) return error("'", k, "' belongs to a layer: add 'layer <wave>' first");
    Layer& L = *layer_;
    if (k == "pitch") {
      if (argCount(t, 1, 1)) pitch(t[1], L.pitch);
    } else if (k == "detune") {
      if (argCount(t, 1, 1)) number(t[1], -48, 48, L.detune, "detune semitones");
    } else if (k == "bend") {
      if (argCount(t, 2, 2) && number(t[1], -96, 96, L.bend, "bend semitones"))
        number(t[2], 0.001f, 30, L.bendTime, "bend seconds");
    } else if (k == "arp") {
      if (t.size() < 3) return error("'arp' takes seconds per step and at least one semitone offset");
      if (!number(t[1], 0.005f, 10, L.arpStep, "arp seconds per step")) return true;
      L.arp.clear();
      for (std::size_t i = 2; i < t.size(); ++i) {
        float s = 0;
        if (!number(t[i], -48, 48, s, "arp semitones")) return true;
        L.arp.push_back(s);
      }
    } else if (k == "vibrato") {
      if (argCount(t, 2, 3) && number(t[1], 0, 40, L.vibRate, "vibrato rate Hz") &&
          number(t[2], 0, 12, L.vibDepth, "vibrato depth semitones") && t.size() == 4)
        number(t[3], 0, 30, L.vibDelay, "vibrato delay seconds");
    } else if (k == "duty") {
      if (argCount(t, 1, 1)) number(t[1], 0.05f, 0.95f, L.duty, "duty");
    } else if (k == "env") {
      if (argCount(t, 4, 4) && number(t[1], 0, 30, L.attack, "attack seconds") &&
          number(t[2], 0, 30, L.decay, "decay seconds") && number(t[3], 0, 1, L.sustain, "sustain level"))
        number(t[4], 0, 30, L.release, "release seconds");
    } else if (k == "hold") {
      if (def_.music) return error("'hold' is for effects: in music the pattern decides how long a note holds");
      if (argCount(t, 1, 1)) number(t[1], 0, 30, L.hold, "hold seconds");
    } else if (k == "lowpass") {
      sweep(t, L.lowpass);
    } else if (k == "highpass") {
      sweep(t, L.highpass);
    } else if (k == "drive") {
      if (argCount(t, 1, 1)) number(t[1], 0, 50, L.drive, "drive");
    } else if (k == "gain") {
      if (argCount(t, 1, 1)) number(t[1], 0, 4, L.gain, "gain");
    } else if (k == "at") {
      if (argCount(t, 1, 1)) number(t[1], 0, 30, L.at, "start seconds");
    } else if (k == "repeat") {
      float count = 1;
      if (argCount(t, 2, 3) && number(t[1], 1, 64, count, "repeat count") &&
          number(t[2], 0.001f, 10, L.repeatEvery, "repeat seconds") && t.size() == 4)
        number(t[3], 0, 2, L.repeatGain, "repeat gain");
      L.repeats = static_cast<int>(count);
    }
    return true;
  }

  void patternSteps(const std::vector<std::string_view>& t) {
    Pattern& p = *pattern_;
    for (std::string_view tok : t) {
      if (tok == "|") continue;
      if (tok == ".") {
        lastStarted_.clear();
        ++p.steps;
        continue;
      }
      if (tok == "-") {
        if (lastStarted_.empty()) {
          error("'-' holds a note longer, but no note sounds before it in pattern '", p.name, "'");
          return;
        }
        for (std::size_t i : lastStarted_) ++p.events[i].gate;
        ++p.steps;
        continue;
      }
      lastStarted_.clear();
      if (tok == "x" || tok == "X" || tok == "o") {
        lastStarted_.push_back(p.events.size());
        p.events.push_back({p.steps, kTrigger, 1, tok == "X" ? 1.0f : tok == "o" ? 0.5f : 0.8f});
        ++p.steps;
        continue;
      }
      float velocity = 0.8f;
      if (tok.back() == '!') {
        velocity = 1.0f;
        tok.remove_suffix(1);
      }
      std::size_t start = 0;
      while (start <= tok.size()) {
        std::size_t plus = tok.find('+', start);
        if (plus == std::string_view::npos) plus = tok.size();
        auto note = parseNote(tok.substr(start, plus - start));
        if (!note) {
          error("'", tok, "' is not a step: use a note (a2, c#4, eb3), a chord (a3+c4), x X o, . or -");
          return;
        }
        lastStarted_.push_back(p.events.size());
        p.events.push_back({p.steps, *note, 1, velocity});
        start = plus + 1;
      }
      ++p.steps;
    }
  }

  const Pattern* findPattern(std::string_view name) const {
    for (const auto& p : patterns_)
      if (p.name == name) return &p;
    return nullptr;
  }

  bool finishVoice(int line, const std::vector<std::string>& words) {
    int inst = -1;
    for (std::size_t i = 0; i < def_.instruments.size(); ++i)
      if (def_.instruments[i].name == words[0]) inst = static_cast<int>(i);
    if (inst < 0) return fail(line, "voice plays unknown instrument '", words[0], "'"), false;
    Voice v{.instrument = inst};
    for (std::size_t w = 1; w < words.size(); ++w) {
      std::string_view item = words[w];
      std::size_t cut = item.find_first_of("^*");
      std::string_view name = item.substr(0, cut);
      int transpose = 0, times = 1;
      while (cut != std::string_view::npos) {
        char op = item[cut];
        std::size_t next = item.find_first_of("^*", cut + 1);
        auto n = parseInt(item.substr(cut + 1, next == std::string_view::npos ? next : next - cut - 1));
        if (!n || (op == '*' && (*n < 1 || *n > 256)) || (op == '^' && (*n < -48 || *n > 48)))
          return fail(line, "bad '", item, "': use name, name^semitones or name*times"), false;
        (op == '^' ? transpose : times) = *n;
        cut = next;
      }
      const Pattern* p = findPattern(name);
      if (!p) return fail(line, "voice plays unknown pattern '", name, "'"), false;
      if (p->steps == 0) return fail(line, "pattern '", p->name, "' has no steps"), false;
      for (int r = 0; r < times; ++r) {
        for (Event e : p->events) {
          e.step += v.steps;
          if (e.note != kTrigger) e.note += transpose;
          v.events.push_back(e);
        }
        v.steps += p->steps;
      }
    }
    def_.voices.push_back(std::move(v));
    return true;
  }

  bool finishMusic() {
    if (def_.instruments.empty()) return fail(line_, "music needs at least one instrument"), false;
    for (const auto& in : def_.instruments)
      if (in.layers.empty())
        return fail(in.line, "instrument '", in.name, "' has no layer: give it a wave ('instrument ", in.name,
                    " saw') or a 'layer' line"),
               false;
    if (voiceLines_.empty()) return fail(line_, "music needs at least one 'voice' line"), false;
    for (const auto& [line, words] : voiceLines_)
      if (!finishVoice(line, words)) return false;
    int longest = 0;
    for (const auto& v : def_.voices) longest = std::max(longest, v.steps);
    def_.songSteps = def_.bars > 0 ? def_.bars * 4 * def_.stepsPerBeat : longest;
    for (std::size_t i = 0; i < def_.voices.size(); ++i)
      if (def_.voices[i].steps > def_.songSteps)
        return fail(voiceLines_[i].first, "voice is ", std::to_string(def_.voices[i].steps),
                    " steps long, longer than the song's ", std::to_string(def_.songSteps), " ('bars')"),
               false;
    def_.frames = static_cast<std::size_t>(std::llround(def_.songSteps * def_.stepFrames()));
    return true;
  }

  bool finishEffect() {
    if (def_.layers.empty()) return fail(line_, "an effect needs at least one 'layer <wave>'"), false;
    float end = 0;
    for (const auto& L : def_.layers) end = std::max(end, L.span(L.gateForEffect()));
    float seconds = length_ > 0 ? length_ : end;
    if (seconds > 30) return fail(lengthLine_ ? lengthLine_ : line_, "an effect may last at most 30 s"), false;
    def_.frames = static_cast<std::size_t>(std::ceil(seconds * kRate));
    return true;
  }

  std::string_view where_;
  Log& log_;
  int line_ = 0;
  bool failed_ = false;
  bool sawKind_ = false;
  Definition def_;
  Context context_ = Context::Top;
  Instrument* instrument_ = nullptr;  // def_.instruments only grows at the back: pointers stay valid
  Layer* layer_ = nullptr;            // likewise for the layers of one instrument or effect
  std::vector<Pattern> patterns_;
  Pattern* pattern_ = nullptr;
  std::vector<std::size_t> lastStarted_;  // events of the last sounding step, for '-'
  std::vector<std::pair<int, std::vector<std::string>>> voiceLines_;
  float length_ = 0;
  int lengthLine_ = 0;
  int layerCount_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Rendering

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

float softClip(float x) {
  constexpr float knee = 0.6f;
  float a = std::fabs(x);
  if (a <= knee) return x;
  return std::copysign(knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee)), x);
}

struct OnePole {
  float y = 0;
  float run(float x, float a) { return y += a * (x - y); }
};

float poleCoefficient(float hz) {
  return 1.0f - std::exp(-kTwoPi * std::min(hz, 20000.0f) / static_cast<float>(kRate));
}

// Adds one sounding of a layer into out, from frame `start`: gate seconds held, then released.
// noteHz is the played pitch (0: none, a drum hit); a layer's own pitch wins over it.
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

void renderLayer(const Layer& L, float noteHz, float gate, float level, std::vector<float>& out, std::size_t start) {
  float copyLevel = level;
  for (int r = 0; r < L.repeats; ++r) {
    auto offset = static_cast<std::size_t>(std::llround((L.at + r * L.repeatEvery) * kRate));
    renderOnce(L, noteHz, gate, copyLevel, out, start + offset);
    copyLevel *= L.repeatGain;
  }
}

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

}  // namespace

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
  std::vector<std::int16_t> pcm;  // the finished loop, kept instead of the notes (then all else is empty)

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

MusicStream::MusicStream(const Definition& d, Keep keep) : song_(std::make_unique<Song>()) {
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
  std::vector<std::int16_t> pcm(loop * 2);
  readInt16(0, pcm.data(), loop);
  song = Song{};
  song.loop = loop;
  song.pcm = std::move(pcm);
}

MusicStream::~MusicStream() = default;

std::size_t MusicStream::frames() const { return song_->loop; }

bool MusicStream::holdsNotes() const { return song_->pcm.empty(); }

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

void MusicStream::read(std::size_t frame, float* out, std::size_t count) const {
  readSong(*song_, frame, out, count, [](float v) { return v; });
}

void MusicStream::readInt16(std::size_t frame, std::int16_t* out, std::size_t count) const {
  const Song& song = *song_;
  if (song.pcm.empty()) return readSong(song, frame, out, count, [](float v) { return AudioClip::toPcm16(v); });
  frame %= song.loop;
  while (count > 0) {
    const std::size_t n = std::min(count, song.loop - frame);
    std::copy_n(song.pcm.data() + 2 * frame, 2 * n, out);
    out += 2 * n;
    count -= n;
    frame = 0;
  }
}

namespace {

std::vector<float> renderMusic(const Definition& d) {
  MusicStream song(d, MusicStream::Keep::Notes);
  std::vector<float> out(song.frames() * 2);
  song.read(0, out.data(), song.frames());
  return out;
}

}  // namespace

std::optional<SynthSound> SynthSound::parse(std::string_view text, std::string_view where, Log& log) {
  Parser p(where, log);
  auto def = p.run(text);
  if (!def) return std::nullopt;
  return SynthSound(std::make_shared<const Definition>(std::move(*def)));
}

bool SynthSound::isMusic() const { return def_->music; }
std::size_t SynthSound::frames() const { return def_->frames; }

std::vector<float> SynthSound::render() const { return def_->music ? renderMusic(*def_) : renderEffect(*def_); }

AudioClip SynthSound::toClip(std::string name) const {
  std::function<std::shared_ptr<const SampleStream>()> stream;
  if (def_->music) stream = [def = def_] { return std::make_shared<const MusicStream>(*def); };
  return AudioClip(
      std::move(name), channels(), frames(),
      [def = def_] { return def->music ? renderMusic(*def) : renderEffect(*def); }, std::move(stream));
}

}  // namespace platform

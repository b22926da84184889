// Reading a sound definition's text into a synth::Definition (the format is described in synth.h).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/audio/synth_definition.h"
#include "platform/core/log.h"

namespace platform::synth {

namespace {

// A named run of steps while it is being read. steps is both the length so far and the grid
// position of the next token; an event's step counts from the pattern's start until finishVoice
// shifts a copy into the song.
struct Pattern {
  std::string name;
  std::vector<Event> events;
  int steps = 0;
};

// 0 for white noise; a note (a4, c#5, eb3) or a number of Hz.
std::optional<int> parseNote(std::string_view s) {
  // Semitones above c, indexed by letter from a, so a and b come first though they sit at the top
  // of the octave. a4 becomes (4 + 1) * 12 + 9 = 69, which midiToHz turns into 440 Hz; eb3 becomes
  // 4 * 12 + 4 - 1 = 51.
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
  // from_chars stops at the first character it can't use, so a4x is caught by p. It also takes a
  // minus sign, so a-1 is caught by the octave range.
  if (ec != std::errc() || p != s.data() + s.size() || octave < 0 || octave > 8) return std::nullopt;
  return (octave + 1) * 12 + semis;
}

std::optional<float> parseFloat(std::string_view s) {
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars accepts inf and nan. A nan must be stopped here because it would pass both
  // comparisons of the range check in number.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> parseInt(std::string_view s) {
  int v = 0;
  // from_chars knows a minus sign but no plus, so the plus is dropped first and riff^+5 reads the
  // same as riff^5.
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

// Splits a line at blanks, counting '\r' as one so that Windows line ends make no difference. The
// results are views into the definition's text and are valid only as long as it is. No token is
// empty, which patternSteps relies on when it calls back().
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

// Works in two stages: statement fills def_, patterns_ and voiceLines_ line by line, then
// finishMusic or finishEffect checks the whole and works out its length. The first mistake sets
// failed_, which stops the loop in run, so statement may ignore what its checks return. An
// instance serves for one run, since run moves def_ out and resets nothing.
class Parser {
 public:
  Parser(std::string_view where, Log& log) : where_(where), log_(log) {}

  std::optional<Definition> run(std::string_view text) {
    std::size_t pos = 0;
    // With <=, an empty text still counts as one line. On a last line without a newline, end
    // becomes the text's size and pos steps past it, which ends the loop.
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
  // Decides what a line's first word may mean. In Pattern a word that is no top-level keyword is a
  // step; in Layer, drive belongs to the layer and not to the finishing limiter. Layer also covers
  // an instrument that has no layer yet, while layer_ is null.
  enum class Context { Top, Layer, Pattern };

  // Messages are pieces appended in order: error("unknown wave '", name, "'").
  template <class... Parts>
  std::nullopt_t fail(int line, const Parts&... parts) {
    // Only the first mistake reaches the log, which keeps the promise of one line per failed parse
    // even if further checks fail before the parser stops.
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
    // t[0] is the keyword itself, so t must not be empty and the values start at t[1].
    std::size_t n = t.size() - 1;
    if (n >= lo && n <= hi) return true;
    std::string want = std::to_string(lo);
    if (hi != lo) want.append(" to ").append(std::to_string(hi));
    return error("'", t[0], "' takes ", want, hi == 1 ? " value" : " values", ", got ", std::to_string(n));
  }

  // Stores the value only if it lies within lo..hi, ends included; otherwise out keeps what it
  // had. Value and bounds are both floats, so a typed 0.95 equals the bound 0.95f and passes.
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
    // %g keeps six significant digits, so the bound 0.95f is shown as 0.95 and not as 0.949999988.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  }
  // A pitch: a note name or Hz.
  bool pitch(std::string_view s, float& hz) {
    if (auto n = parseNote(s)) {
      hz = midiToHz(*n);
      return true;
    }
    // The lower limit of 1 Hz keeps 0 free for its meaning in Layer::pitch, where the layer
    // follows the played note.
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
    // Two values would give an end cutoff without a time to reach it, so only one or three are
    // taken.
    if (t.size() == 3) return error("'", t[0], "' takes a cutoff, or a cutoff, an end cutoff and seconds");
    if (!number(t[1], 10, 22000, s.from, "cutoff Hz")) return false;
    // With time 0, Sweep::at stays at from. Setting both fields again lets a later fixed cutoff
    // replace an earlier sweep.
    s.to = s.from;
    s.time = 0;
    if (t.size() == 4)
      return number(t[2], 10, 22000, s.to, "end cutoff Hz") && number(t[3], 0, 60, s.time, "sweep seconds");
    return true;
  }

  // Words that keep their meaning inside a pattern. A new top-level keyword has to be listed here
  // too, or a line that starts with it after a pattern is read as steps and refused.
  bool isTopKeyword(std::string_view k) const {
    static constexpr std::string_view kTop[] = {"effect", "music", "volume",     "length",  "drive", "tempo", "steps",
                                                "bars",   "swing", "instrument", "pattern", "voice", "layer"};
    return std::find(std::begin(kTop), std::end(kTop), k) != std::end(kTop);
  }

  // Handles one line with at least one word. The order of the tests matters: the kind of sound
  // comes first, then a pattern's steps, then the words that mean the same everywhere, and last
  // those that depend on context_.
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
    // Settings such as volume or tempo leave context_ alone, so step lines after them carry on
    // with the same pattern.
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
      // layerSetting returns false after reporting some of its own errors, so failed_ has to be
      // looked at as well as handled.
      if (handled || failed_) return;
      if (context_ != Context::Layer && isLayerKey(k))
        error("'", k, "' belongs to a layer: start one with 'layer <wave>' first");
      else
        error("unknown setting '", k, "'");
    }
  }

  // Handles the words that only music has. The result says whether the word was recognised, not
  // whether its values were good: errors return true as well, so that statement doesn't go on to
  // try the word as another setting.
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
      // push_back may move the instruments, so instrument_ is taken afresh from back(), and
      // layer_, which belongs to the previous instrument, is cleared.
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
      // These indices refer to the previous pattern's events. If they were kept, a '-' at the
      // start of this pattern would apply them to the wrong list.
      lastStarted_.clear();
      context_ = Context::Pattern;
      instrument_ = nullptr;
      layer_ = nullptr;
    } else if (k == "voice") {
      if (t.size() < 3) return error("'voice' takes an instrument and at least one pattern"), true;
      // The names are looked up only in finishVoice, after the last line, so a voice may stand
      // above the instrument and patterns it names.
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
      // pattern and voice lines clear instrument_, so an instrument's layers must all come before
      // the next of these.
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
    // statement calls this only while instrument_ is set.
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
      // Three repeats unless the line gives a number; without an echo line echoTaps stays 0.
      in.echoTaps = 3;
      if (t.size() == 4) integer(t[3], 1, 8, in.echoTaps, "echo repeats");
    } else {
      return false;
    }
    return true;
  }

  // Used by layerSetting as its gate and by statement to choose the error text. Each word that
  // layerSetting handles must be listed, because an unlisted one never reaches its branches.
  static bool isLayerKey(std::string_view k) {
    static constexpr std::string_view kKeys[] = {"pitch", "detune",  "bend",     "arp",   "vibrato", "duty", "env",
                                                 "hold",  "lowpass", "highpass", "drive", "gain",    "at",   "repeat"};
    return std::find(std::begin(kKeys), std::end(kKeys), k) != std::end(kKeys);
  }

  bool layerSetting(const std::vector<std::string_view>& t) {
    std::string_view k = t[0];
    if (!isLayerKey(k)) return false;
    // An instrument started without a wave gets this far with layer_ null: it can take mix or echo
    // already, but has no layer for these settings to be written to.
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
      // A second arp line replaces the first instead of adding to it.
      L.arp.clear();
      for (std::size_t i = 2; i < t.size(); ++i) {
        float s = 0;
        if (!number(t[i], -48, 48, s, "arp semitones")) return true;
        L.arp.push_back(s);
      }
    } else if (k == "vibrato") {
      // The size test ends the chain, so t[3] is read only when the optional delay is there.
      // repeat guards its optional gain in the same way.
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
      // The count was read as a float and is cut to a whole number, so 2.5 gives 2 copies. It is
      // still 1 if the line was refused before the count was stored.
      L.repeats = static_cast<int>(count);
    }
    return true;
  }

  // Appends one line of steps to the current pattern, moving p.steps on by one for each token
  // except '|'. From "a1 . a2 - | f1 . x X", a1 starts at step 0, a2 at step 2 with a gate of 2,
  // f1 at 4, x at 6 and X at 7, and the pattern is 8 steps long. lastStarted_ survives the end of
  // the line, so a '-' may open the next line of the same pattern.
  void patternSteps(const std::vector<std::string_view>& t) {
    Pattern& p = *pattern_;
    for (std::string_view tok : t) {
      if (tok == "|") continue;
      if (tok == ".") {
        // After a rest nothing is sounding, so a '-' that follows it is an error.
        lastStarted_.clear();
        ++p.steps;
        continue;
      }
      if (tok == "-") {
        if (lastStarted_.empty()) {
          error("'-' holds a note longer, but no note sounds before it in pattern '", p.name, "'");
          return;
        }
        // Every note of the last sounding step grows, so a chord is held as a whole.
        for (std::size_t i : lastStarted_) ++p.events[i].gate;
        ++p.steps;
        continue;
      }
      // The token now has to start something new, and a later '-' must hold that and not the notes
      // before it.
      lastStarted_.clear();
      if (tok == "x" || tok == "X" || tok == "o") {
        // The index is taken before the push, so it is the new event's own. Indices stay good when
        // p.events moves its storage as it grows; pointers would not.
        lastStarted_.push_back(p.events.size());
        p.events.push_back({p.steps, kTrigger, 1, tok == "X" ? 1.0f : tok == "o" ? 0.5f : 0.8f});
        ++p.steps;
        continue;
      }
      float velocity = 0.8f;
      // The mark is removed before the chord is split, so a3+c4! accents both notes, while a3!+c4
      // is refused.
      if (tok.back() == '!') {
        velocity = 1.0f;
        tok.remove_suffix(1);
      }
      std::size_t start = 0;
      // With <=, an empty last piece is still looked at, so "a3+" and a lone "!" fail in
      // parseNote. After the real last piece, start is one past the size and the loop ends.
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
      // One step for the whole token: the notes of a chord share their start.
      ++p.steps;
    }
  }

  const Pattern* findPattern(std::string_view name) const {
    for (const auto& p : patterns_)
      if (p.name == name) return &p;
    return nullptr;
  }

  // Lays a voice's patterns end to end as one list of events; words[0] is the instrument and the
  // rest are the items. With riff 8 steps long, riff^5*2 adds 16 steps: its notes five semitones
  // up, then the same again with each step 8 higher.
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
        // Without a further operator the length is npos, which substr takes as up to the end. A
        // missing number, as in "riff^", fails in parseInt. The operators may come in either
        // order, and if one is given twice the last counts.
        auto n = parseInt(item.substr(cut + 1, next == std::string_view::npos ? next : next - cut - 1));
        if (!n || (op == '*' && (*n < 1 || *n > 256)) || (op == '^' && (*n < -48 || *n > 48)))
          return fail(line, "bad '", item, "': use name, name^semitones or name*times"), false;
        (op == '^' ? transpose : times) = *n;
        cut = next;
      }
      const Pattern* p = findPattern(name);
      if (!p) return fail(line, "voice plays unknown pattern '", name, "'"), false;
      // Refusing patterns without steps means that each finished voice is at least one step long.
      if (p->steps == 0) return fail(line, "pattern '", p->name, "' has no steps"), false;
      for (int r = 0; r < times; ++r) {
        // e is a copy, so the pattern stays as written for other items and voices.
        for (Event e : p->events) {
          e.step += v.steps;
          // kTrigger is a marker and not a pitch. Transposing it would turn it into an ordinary
          // note number, and the trigger would no longer be recognised.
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
    // Instruments that no voice plays are checked too.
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
    // A bar is 4 beats, so 16 bars at 4 steps per beat make 256 steps. Without bars, the longest
    // voice sets the length.
    def_.songSteps = def_.bars > 0 ? def_.bars * 4 * def_.stepsPerBeat : longest;
    // finishVoice adds exactly one voice for each entry of voiceLines_, in the same order, so
    // index i leads from a voice to the line to name in the message.
    for (std::size_t i = 0; i < def_.voices.size(); ++i)
      if (def_.voices[i].steps > def_.songSteps)
        return fail(voiceLines_[i].first, "voice is ", std::to_string(def_.voices[i].steps),
                    " steps long, longer than the song's ", std::to_string(def_.songSteps), " ('bars')"),
               false;
    // Rounding once, on the whole song, keeps the loop within half a frame of its exact length;
    // rounding each step would let the error add up. At tempo 128 with 4 steps per beat a step
    // lasts 0.1171875 s, so 256 steps make 30 s.
    def_.frames = static_cast<std::size_t>(std::llround(def_.songSteps * def_.stepFrames()));
    return true;
  }

  // Sets the length from the layer that ends last, unless a length line was given. A layer with
  // "env 0.001 0.3 0 0.1" and no hold has a gate of 0.301 s, so it falls silent after 0.401 s.
  bool finishEffect() {
    if (def_.layers.empty()) return fail(line_, "an effect needs at least one 'layer <wave>'"), false;
    float end = 0;
    for (const auto& L : def_.layers) end = std::max(end, L.span(L.gateForEffect()));
    // 0 stands for no length line, since statement accepts nothing below 0.01. A given length wins
    // even if a layer would ring longer.
    float seconds = length_ > 0 ? length_ : end;
    if (seconds > 30) return fail(lengthLine_ ? lengthLine_ : line_, "an effect may last at most 30 s"), false;
    // Rounded up, so a part of a frame at the end still gets a whole one.
    def_.frames = static_cast<std::size_t>(std::ceil(seconds * kRate));
    return true;
  }

  // A view, so the caller's string must outlive the parser.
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
  // The line number of each voice line, for messages from finishVoice, with its words after the
  // keyword.
  std::vector<std::pair<int, std::vector<std::string>>> voiceLines_;
  float length_ = 0;
  int lengthLine_ = 0;
  // Counts layers of any wave across the whole definition. Since seedLayer derives the seed from
  // it, putting in a layer changes the seeds of all layers after it.
  int layerCount_ = 0;
};

}  // namespace

std::optional<Definition> parse(std::string_view text, std::string_view where, Log& log) {
  return Parser(where, log).run(text);
}

}  // namespace platform::synth

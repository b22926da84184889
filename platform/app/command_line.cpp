/*
 * Turns the argument list into an Options value, or into a one-line error. Arguments are read from
 * left to right, and small local helpers fetch and check each option's value before it is stored.
 * The first mistake ends the parse, so after an error the options hold only what came before it
 * and should not be acted on. A repeated option overwrites its earlier value. Nothing is opened or
 * run here.
 */
#include "platform/app/command_line.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {
// from_chars stops at the first character that does not fit, so the end pointer must reach the end
// of the text: "12x" is refused. So are a sign, leading spaces and a number too big for 64 bits.
bool parseU64(const std::string& s, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
// Accepts a minus sign, so the caller has to rule out negative counts itself.
bool parseLL(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
// stod throws when there is no number or it is out of range, which the catch turns into false. It
// does accept "inf" and "nan", hence isfinite, and `used` catches trailing text as in "3s".
bool parseDouble(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}
}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=', so "--save=a=b" gives the value "a=b". Only arguments starting with
    // "--" are split: "-h=1" stays whole and ends up as an unknown option.
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inlineValue = true;
    }
    // Takes the text after '=' if there was one, even if empty, and otherwise the next argument.
    // Moving i on keeps the loop from reading that value as an option. A leading '-' is let
    // through: for "--seconds -5" it is the range check that refuses.
    auto needValue = [&](const char* what) -> bool {
      if (!inlineValue) {
        if (i + 1 >= args.size()) {
          r.error = a + " needs " + what;
          return false;
        }
        value = args[++i];
      }
      if (value.empty()) {
        r.error = a + " needs " + what + ", not an empty value";
        return false;
      }
      return true;
    };
    // A path that starts with '-' is nearly always a forgotten value ("--save --headless" would
    // save to a file called --headless and start the desktop game). A file of such a name can
    // still be given as ./-name.
    auto needPath = [&](const char* what, std::string& out) -> bool {
      if (!needValue(what)) return false;
      if (value[0] == '-') {
        r.error = a + " needs " + what + ", not '" + value + "', which reads as an option";
        return false;
      }
      out = value;
      return true;
    };
    // Refuses "--demo=0", which would otherwise switch the demo on.
    auto noValue = [&]() -> bool {
      if (inlineValue) r.error = a + " takes no value";
      return !inlineValue;
    };
    if (a == "--headless") {
      if (!noValue()) return r;
      o.headless = true;
    } else if (a == "--autoplay") {
      if (!noValue()) return r;
      o.autoplay = true;
    } else if (a == "--demo") {
      if (!noValue()) return r;
      o.demo = true;
    } else if (a == "--version") {
      if (!noValue()) return r;
      o.version = true;
    } else if (a == "--help" || a == "-h") {
      if (!noValue()) return r;
      o.help = true;
    } else if (a == "--seed") {
      if (!needValue("a whole number")) return r;
      if (!parseU64(value, o.seed)) {
        r.error = "--seed needs a whole number, not '" + value + "'";
        return r;
      }
      // Kept apart from the seed because 0 is both the default and a seed that can be asked for.
      o.seedGiven = true;
    } else if (a == "--seconds") {
      double s = 0;
      if (!needValue("a number of seconds")) return r;
      // Parsed into a local first, so o.seconds stays unset on failure. 0 is accepted and differs
      // from not giving the option.
      if (!parseDouble(value, s) || s < 0) {
        r.error = "--seconds needs a number of seconds, not '" + value + "'";
        return r;
      }
      o.seconds = s;
    } else if (a == "--frames") {
      long long n = 0;
      if (!needValue("a number of frames")) return r;
      if (!parseLL(value, n) || n < 0) {
        r.error = "--frames needs a number of frames, not '" + value + "'";
        return r;
      }
      o.frames = n;
    } else if (a == "--save") {
      if (!needPath("a file path", o.savePath)) return r;
    } else if (a == "--screenshot") {
      if (!needPath("a PNG file path", o.screenshotPath)) return r;
    } else if (a == "--stats") {
      if (!needPath("a JSON file path", o.statsPath)) return r;
    } else if (a == "--record") {
      if (!needPath("a file path", o.recordPath)) return r;
    } else if (a == "--replay") {
      if (!needPath("a recorded session's file path", o.replayPath)) return r;
    } else {
      // Quotes args[i] rather than `a`, which has lost any "=value". No helper has run on this
      // path, so i still points at the option itself.
      r.error = "unknown option '" + args[i] + "' (try --help)";
      return r;
    }
  }
  return r;
}

// Written by hand, not derived from the parser, so a new option needs a line here too. The
// defaults it names are not filled in by parseCommandLine(), which leaves savePath empty and
// seedGiven false for the caller to act on.
std::string usageText() {
  return "Usage: lanefire [options]\n"
         "  --headless         no window and no sound device; fixed 1/60 s frames, as fast as possible\n"
         "  --seed N           seed of the random numbers (default: from the clock; 1 when headless)\n"
         "  --seconds S        run S seconds of frames, then quit\n"
         "  --frames N         run N frames, then quit\n"
         "  --autoplay         let the built-in autopilot play\n"
         "  --demo             show the runtime's demo scene instead of the game\n"
         "  --save PATH        the save file (default: ~/.local/share/lanefire/save.sqlite; with\n"
         "                     --headless, a fresh save in memory that is gone at exit)\n"
         "  --screenshot PATH  write a PNG of the last frame at exit\n"
         "  --stats PATH       write a JSON summary at exit\n"
         "  --record PATH      write the session's input (touches, keys, focus) and state checks at exit\n"
         "  --replay PATH      play a recorded session back headless; says where it stops matching\n"
         "  --version          print the version and quit\n"
         "  --help             print this help and quit\n";
}

}  // namespace platform

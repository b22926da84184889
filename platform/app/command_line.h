// The command line every Lanefire front end shares. Platform options only; the game has none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Options {
  bool headless = false;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<double> seconds;  // run this long, then quit
  std::optional<long long> frames;
  bool autoplay = false;
  bool demo = false;
  std::string savePath;  // empty: the default save location
  std::string screenshotPath;
  std::string statsPath;
  std::string recordPath;  // write the session's input here at exit
  std::string replayPath;  // play this recorded session back headless and check it
  bool version = false;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the command line is good
  bool ok() const { return error.empty(); }
};

ParseResult parseCommandLine(const std::vector<std::string>& args);  // args without the program name
std::string usageText();

}  // namespace platform

// Finds and reads the game's assets. The asset root is this build's own assets/ folder by default
// (so tests and tools work from any folder), or the one given to the engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Log;

class Resources {
 public:
  Resources(std::string assetRoot, Log& log);

  const std::string& root() const { return root_; }
  // The absolute path of an asset given relative to the root ("sprites/car1.svg").
  std::string path(std::string_view relative) const;
  bool exists(std::string_view relative) const;

  // A text asset by resource path without extension: "localized_texts/LStrings" reads
  // localized_texts/LStrings.xml (then .txt, .json, or the path as given). Missing: logged, nullopt.
  std::optional<std::string> loadText(std::string_view resourcePath) const;
  // Reads a file relative to the root exactly as named. Missing: logged, nullopt.
  std::optional<std::string> readFile(std::string_view relative) const;

  // The default root: LANEFIRE_ASSETS in the environment, else assets/ beside the executable,
  // else the source tree's assets/ this build was made from.
  static std::string defaultRoot();

 private:
  std::string root_;
  Log* log_;
};

}  // namespace platform

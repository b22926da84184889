// Helpers for the localization tests: a string table written into a throw-away asset folder, so the
// tests load it through the same Resources path the game uses, and a guard that leaves the
// process-wide table and culture as it found them.
#pragma once

#include <string>
#include <string_view>

#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace game::testing {

// A small table: Settings in all seven languages (plus an "sk" the game must ignore), a key whose
// languages come in reverse order, and one that has English only (de empty, the rest missing).
extern const char* const kFixtureTable;

class TempAssets {
 public:
  explicit TempAssets(std::string_view lstringsXml = kFixtureTable);
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

// Drops the string table's single instance and restores the environment's culture on destruction.
struct LocalizationSandbox {
  LocalizationSandbox();
  ~LocalizationSandbox();
};

// A bare scene with the table's assets as its Resources, driven by hand: frame() runs what the
// engine runs of a frame for these components (building, first frames, onFrame).
struct LocalizedScene {
  explicit LocalizedScene(const std::string& assetRoot);
  void frame();

  platform::Log log;
  platform::Random random;
  platform::Time time;
  platform::Resources resources;
  platform::Scene scene{log, random, time};
};

}  // namespace game::testing

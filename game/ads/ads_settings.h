// What an installation says about adverts: the ad unit names and the game's identifiers with the
// advertising service per platform, whether to ask for test adverts, and whether to show any. They
// live in assets/ads/installation.json, so a build for another store changes a file, not the code.
#pragma once

#include <string>

namespace game {

struct AdsSettings {
  std::string androidAdUnitId;
  std::string iOsAdUnitId;
  std::string androidGameId;
  std::string iOSGameId;
  bool testMode = true;
  bool adsEnabled = false;
};

inline constexpr const char* kAdsSettingsFile = "ads/installation.json";

// Parses the file's text. False, with the file and the field named in `error`, on anything but an
// object with every field of the right type (names not empty); `out` is then left as it was.
bool parseAdsSettings(const std::string& text, const std::string& file, AdsSettings& out, std::string& error);

}  // namespace game

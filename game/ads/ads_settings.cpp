/*
 * Reads the advert settings out of JSON text, checking one field after another and handing over
 * the result only when all of them pass.
 */
#include "game/ads/ads_settings.h"

#include <nlohmann/json.hpp>

namespace game {

bool parseAdsSettings(const std::string& text, const std::string& file, AdsSettings& out, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file + ": not a JSON object";
    return false;
  }
  // Filled first and moved into out at the end, so a refusal halfway leaves out untouched.
  AdsSettings read;
  auto name = [&](const char* key, std::string& into) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      error = file + ": " + key + " must be a name (a string that is not empty)";
      return false;
    }
    into = it->get<std::string>();
    return true;
  };
  auto flag = [&](const char* key, bool& into) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_boolean()) {
      error = file + ": " + key + " must be true or false";
      return false;
    }
    into = it->get<bool>();
    return true;
  };
  // The chain stops at the first bad field, so error names that one.
  if (!name("androidAdUnitId", read.androidAdUnitId) || !name("iOsAdUnitId", read.iOsAdUnitId) ||
      !name("androidGameId", read.androidGameId) || !name("iOSGameId", read.iOSGameId) ||
      !flag("testMode", read.testMode) || !flag("adsEnabled", read.adsEnabled))
    return false;
  out = std::move(read);
  return true;
}

}  // namespace game

// Full-screen interstitial adverts between a run and its result screen. Ads keeps one advert
// loaded, shows it when asked (the world stands still while it plays), then lets the game go on:
// to the result screen, or, for one advert when a scene sets isEnd to false, to the next level.
// After an advert has played to its end or been skipped, none is shown for the next 30 s of game
// time; a show that fails starts no such pause.
#pragma once

#include <string>
#include <string_view>

#include "game/ads/ad_service.h"
#include "platform/core/single_instance.h"

namespace game {

class AdsInitializer;

class Ads : public platform::SingleInstance<Ads, "Ads Script">, public AdLoadListener, public AdShowListener {
 public:
  // The ad unit names per platform come from the installation's settings (ads_scene.cpp).
  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOsAdUnitId = "Interstitial_iOS";
  std::string _adUnitId;  // the one in use, chosen on creation
  static Ads* instance;
  AdsInitializer* adsInit = nullptr;  // initialises the service again after a failed show
  bool adsEnabled = true;
  bool isEnd = true;  // what follows the advert: true the result screen, false the next level

  // Game time an advert that has played keeps the next one away.
  static constexpr float kReShowPause = 30.0f;

  void LoadAd();
  // Shows an advert if one may be shown, else goes on at once. Bound to buttons and clips.
  void ShowAd();
  // Goes on after an advert, or instead of one.
  void OnComplete();
  // False during the pause after an advert has played.
  bool canShowAgain() const { return canAgainShowAd; }

  void OnAdLoaded(std::string_view adUnit) override;
  void OnAdFailedToLoad(std::string_view adUnit, AdError error, std::string_view message) override;
  void OnShowFailure(std::string_view adUnit, AdError error, std::string_view message) override;
  void OnShowStart(std::string_view adUnit) override;
  void OnShowClick(std::string_view adUnit) override;
  void OnShowComplete(std::string_view adUnit, AdCompletion completion) override;

 protected:
  void onCreated() override;

 private:
  bool canAgainShowAd = true;
};

}  // namespace game

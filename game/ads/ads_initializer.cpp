/*
 * Picks the game's identifier for the platform and asks the service to initialise; success comes
 * back as a report, and that report is what sets off the first LoadAd.
 */
#include "game/ads/ads_initializer.h"

#include "game/ads/ads.h"
#include "platform/core/application.h"
#include "platform/core/scene.h"

namespace game {

void AdsInitializer::onCreate() { InitializeAds(); }

void AdsInitializer::InitializeAds() {
  const platform::Application* app = scene().service<platform::Application>();
  _gameId = app && app->platform == "IPhonePlayer" ? _iOSGameId : _androidGameId;
  AdService* service = scene().service<AdService>();
  // A service that is already initialised is left alone, so further calls do nothing once it is
  // up.
  if (!service || service->isInitialized() || !service->isSupported()) return;
  service->Initialize(_gameId, _testMode, this);
}

void AdsInitializer::OnInitializationComplete() {
  scene().log().write("Advertising service initialised.");
  if (Ads::instance) Ads::instance->LoadAd();
}

void AdsInitializer::OnInitializationFailed(AdError error, std::string_view message) {
  scene().log().print("Advertising service failed to initialise: ", adErrorName(error), " - ", message);
}

}  // namespace game

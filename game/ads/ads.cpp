/*
 * Puts an advert between a run and what follows it. ShowAd either hands the request to the service
 * and sets Stop, or goes straight on; the service's answers come back later through the listener
 * methods, where a failed and a completed show both end in OnComplete, which clears Stop and moves
 * to the result screen or the next level. A completed show also starts the pause kept in
 * canAgainShowAd and asks for the next advert.
 */
#include "game/ads/ads.h"

#include "game/ads/ads_initializer.h"
#include "game/flow/health_controller.h"
#include "game/flow/stop_controller.h"
#include "game/presentation/operations.h"
#include "game/road/spawn_road.h"
#include "platform/core/application.h"
#include "platform/core/scene.h"
#include "platform/core/sequence.h"

namespace game {

Ads* Ads::instance = nullptr;

namespace {

// Without an Application service this is false, so the Android unit is the fallback.
bool onIos(const platform::Scene& scene) {
  const platform::Application* app = scene.service<platform::Application>();
  return app && app->platform == "IPhonePlayer";
}

}  // namespace

std::string_view adErrorName(AdError error) {
  switch (error) {
    case AdError::NotInitialized:
      return "NOT_INITIALIZED";
    case AdError::NotReady:
      return "NOT_READY";
    case AdError::NoFill:
      return "NO_FILL";
    case AdError::Internal:
      break;
  }
  return "INTERNAL_ERROR";
}

void Ads::onCreated() {
  _adUnitId = onIos(scene()) ? _iOsAdUnitId : _androidAdUnitId;
  handle(op::ShowAd, [this] { ShowAd(); });
}

void Ads::LoadAd() {
  scene().log().print("Loading Ad: ", _adUnitId);
  if (AdService* service = scene().service<AdService>()) service->Load(_adUnitId, this);
}

void Ads::ShowAd() {
  if (!adsEnabled || !canAgainShowAd) {
    OnComplete();
    return;
  }
  scene().log().print("Showing Ad: ", _adUnitId);
  AdService* service = scene().service<AdService>();
  if (!service) {
    // No service installed is a show that fails at once; the run must not wait for a report.
    OnShowFailure(_adUnitId, AdError::NotInitialized, "no advertising service is installed");
    return;
  }
  // Relies on the service reporting only after Show has returned: a report handled inside the call
  // would clear Stop first, and the line below would set it again with no report left to clear it.
  service->Show(_adUnitId, this);
  // The run stands still while the advert plays.
  if (StopController::instance) StopController::instance->Stop = true;
}

void Ads::OnComplete() {
  if (StopController::instance) StopController::instance->Stop = false;
  if (isEnd) {
    if (HealthController::instance) HealthController::instance->StartDeathUI();
  } else if (SpawnRoad::Instance) {
    SpawnRoad::Instance->SetNextLevel();
  }
  isEnd = true;
}

void Ads::OnAdLoaded(std::string_view) {}

void Ads::OnAdFailedToLoad(std::string_view adUnit, AdError error, std::string_view message) {
  scene().log().print("Error loading Ad Unit: ", adUnit, " - ", adErrorName(error), " - ", message);
  LoadAd();
}

void Ads::OnShowFailure(std::string_view adUnit, AdError error, std::string_view message) {
  scene().log().print("Error showing Ad Unit ", adUnit, ": ", adErrorName(error), " - ", message);
  const platform::Application* app = scene().service<platform::Application>();
  const AdService* service = scene().service<AdService>();
  if (app && app->internetReachable && service && !service->isInitialized() && adsInit) adsInit->InitializeAds();
  OnComplete();
}

void Ads::OnShowStart(std::string_view) {}

void Ads::OnShowClick(std::string_view) {}

namespace {

// Writes through the pointer again after the wait, so the flag must outlive the sequence.
platform::Sequence reShowPause(bool* canShow, float seconds) {
  *canShow = false;
  co_await platform::waitSeconds(seconds);
  *canShow = true;
}

}  // namespace

void Ads::OnShowComplete(std::string_view, AdCompletion) {
  // Watched or skipped alike: the player has seen an advert, so the next one waits.
  startSequence(reShowPause(&canAgainShowAd, kReShowPause));
  OnComplete();
  // OfflineInterstitial gives one show per load, so without this the next show would be refused as
  // not ready.
  LoadAd();
}

}  // namespace game

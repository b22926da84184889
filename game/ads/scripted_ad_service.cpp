/*
 * Answers each request by queuing a closure that onFrame runs later, so a listener never hears
 * back from inside its own request. Whether a request fails is settled when it is made; changing a
 * fail flag afterwards affects only later requests. A shown advert stays open until endAdvert
 * queues its completion.
 */
#include "game/ads/scripted_ad_service.h"

#include "platform/core/scene.h"

namespace game {

void ScriptedAdService::onCreate() { scene().provide<AdService>(this); }

void ScriptedAdService::onDestroy() {
  // Withdraws the service only while it is still the registered one, so one provided later by
  // another object stays in place.
  if (scene().service<AdService>() == this) scene().provide<AdService>(nullptr);
}

void ScriptedAdService::onFrame() {
  // Reports queued by a report wait for the next frame, as a request made from one would.
  std::vector<std::function<void()>> due;
  due.swap(reports_);
  for (auto& report : due) report();
}

void ScriptedAdService::Initialize(std::string_view gameId, bool testMode, AdInitListener* listener) {
  ++initializeCalls;
  lastGameId = gameId;
  lastTestMode = testMode;
  const bool fail = failInitialize;
  reports_.push_back([this, listener, fail] {
    if (fail) {
      listener->OnInitializationFailed(AdError::Internal, "scripted failure");
      return;
    }
    initialized = true;
    listener->OnInitializationComplete();
  });
}

void ScriptedAdService::Load(std::string_view adUnit, AdLoadListener* listener) {
  ++loadCalls;
  // initialized is set only when the initialisation report runs, so a load asked for before then
  // fails.
  const bool fail = failLoad || !initialized;
  reports_.push_back([listener, fail, unit = std::string(adUnit)] {
    if (fail)
      listener->OnAdFailedToLoad(unit, AdError::NoFill, "scripted failure");
    else
      listener->OnAdLoaded(unit);
  });
}

void ScriptedAdService::Show(std::string_view adUnit, AdShowListener* listener) {
  ++showCalls;
  const bool notInitialized = !initialized;
  const bool fail = failShow || notInitialized;
  std::string unit(adUnit);
  if (!fail) {
    showListener_ = listener;
    showing_ = unit;
  }
  reports_.push_back([listener, fail, notInitialized, unit] {
    if (fail)
      listener->OnShowFailure(unit, notInitialized ? AdError::NotInitialized : AdError::Internal, "scripted failure");
    else
      listener->OnShowStart(unit);
  });
}

void ScriptedAdService::endAdvert(AdCompletion completion) {
  if (!showListener_) return;
  AdShowListener* listener = showListener_;
  // Cleared before queuing, so a second call returns above and the end is reported once.
  showListener_ = nullptr;
  reports_.push_back([listener, completion, unit = showing_] { listener->OnShowComplete(unit, completion); });
}

}  // namespace game

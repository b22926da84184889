/*
 * Stands in for an advertising network with a card and a countdown. Requests only queue a report
 * in reports_; onFrame runs the countdown, then delivers what is queued, in order, so listeners
 * hear back from the tick and not from inside their own call. While an advert is up, listener_ is
 * set, and both the countdown's end and Skip close it through finish.
 */
#include "game/ads/offline_interstitial.h"

#include <charconv>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace game {

void OfflineInterstitial::onCreate() {
  // An installation that brings its own service keeps it.
  if (!scene().service<AdService>()) scene().provide<AdService>(this);
  if (card) card->SetActive(false);
  reports_.reserve(8);
}

void OfflineInterstitial::onDestroy() {
  // Withdraws only its own registration, never another service's.
  if (scene().service<AdService>() == this) scene().provide<AdService>(nullptr);
}

void OfflineInterstitial::Initialize(std::string_view, bool, AdInitListener* listener) {
  reports_.push_back({Report::InitDone, listener});
}

void OfflineInterstitial::Load(std::string_view adUnit, AdLoadListener* listener) {
  // Completion and error are fillers here, needed to reach the unit; delivery of a Loaded report
  // reads neither.
  reports_.push_back({Report::Loaded, listener, AdCompletion::Completed, AdError::Internal, std::string(adUnit)});
}

void OfflineInterstitial::Show(std::string_view adUnit, AdShowListener* listener) {
  unit_ = adUnit;
  // A set listener_ means an advert is already up, so a second show is refused as not ready.
  if (!initialized_ || !loaded_ || listener_) {
    reports_.push_back({Report::ShowFailed, listener, AdCompletion::Completed,
                        initialized_ ? AdError::NotReady : AdError::NotInitialized});
    return;
  }
  loaded_ = false;  // one load, one show
  listener_ = listener;
  started_ = false;
  left_ = kCountdownSeconds;
  // No countdown value is negative, so the first frame is sure to write the text.
  shownSeconds_ = -1;
  if (card) card->SetActive(true);
  reports_.push_back({Report::Started, listener});
}

void OfflineInterstitial::Skip() {
  if (listener_) finish(AdCompletion::Skipped);
}

void OfflineInterstitial::finish(AdCompletion completion) {
  reports_.push_back({Report::Finished, listener_, completion});
  listener_ = nullptr;
  if (card) card->SetActive(false);
}

void OfflineInterstitial::onFrame() {
  // Reports made by this frame's requests wait for the next frame, as a network's would.
  if (listener_ && started_) {
    left_ -= scene().time().unscaledFrameTime;
    if (left_ <= 0) {
      left_ = 0;
      finish(AdCompletion::Completed);
    }
  }
  if (countdownText && listener_) {
    // Rounded up, so 1.2 s left reads 2. Zero is not shown, since finish has cleared listener_ by
    // then.
    const int seconds = static_cast<int>(std::ceil(left_));
    if (seconds != shownSeconds_) {
      char buffer[8];
      countdownText->text.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, seconds).ptr);
      shownSeconds_ = seconds;
    }
  }
  if (reports_.empty()) return;
  std::vector<Report> due;
  // Listeners may make new requests while being told; those land in the emptied reports_ and wait
  // for the next frame, leaving the loop's vector unchanged.
  due.swap(reports_);
  for (const Report& r : due) {
    switch (r.kind) {
      case Report::InitDone:
        initialized_ = true;
        static_cast<AdInitListener*>(r.listener)->OnInitializationComplete();
        break;
      case Report::Loaded:
        // Checked on delivery, not on request, so a Load queued right behind an Initialize
        // succeeds.
        if (!initialized_) {
          static_cast<AdLoadListener*>(r.listener)
              ->OnAdFailedToLoad(r.unit, AdError::NotInitialized, "the service is not initialised");
          break;
        }
        loaded_ = true;
        static_cast<AdLoadListener*>(r.listener)->OnAdLoaded(r.unit);
        break;
      case Report::ShowFailed:
        static_cast<AdShowListener*>(r.listener)
            ->OnShowFailure(unit_, r.error,
                            r.error == AdError::NotReady ? "no advert is loaded" : "the service is not initialised");
        break;
      case Report::Started:
        // The countdown starts on the frame after this one.
        started_ = true;
        static_cast<AdShowListener*>(r.listener)->OnShowStart(unit_);
        break;
      case Report::Finished:
        static_cast<AdShowListener*>(r.listener)->OnShowComplete(unit_, r.completion);
        break;
    }
  }
}

}  // namespace game

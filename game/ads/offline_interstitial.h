// The advert this build can show without a network: a full-screen card the game draws itself, a
// short countdown, and a skip button. It answers like a real service, from its own frame: a show
// reports its start on the next frame and its end (watched when the countdown runs out, skipped
// when the player skips) on the frame after. The countdown runs on real time, so it ends even if
// something has paused the game beneath it.
#pragma once

#include <string>
#include <vector>

#include "game/ads/ad_service.h"
#include "platform/core/component.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace game {

class OfflineInterstitial : public platform::Component, public AdService {
 public:
  static constexpr float kCountdownSeconds = 5.0f;

  platform::SceneObject* card = nullptr;    // the full-screen card, shown while an advert plays
  platform::Text* countdownText = nullptr;  // whole seconds left

  // The skip button's handler.
  void Skip();
  bool playing() const { return listener_ != nullptr; }
  float secondsLeft() const { return left_; }

  bool isInitialized() const override { return initialized_; }
  bool isSupported() const override { return true; }
  void Initialize(std::string_view gameId, bool testMode, AdInitListener* listener) override;
  void Load(std::string_view adUnit, AdLoadListener* listener) override;
  void Show(std::string_view adUnit, AdShowListener* listener) override;

  void onCreate() override;
  void onDestroy() override;
  void onFrame() override;

 private:
  void finish(AdCompletion completion);

  struct Report {
    enum Kind { InitDone, Loaded, ShowFailed, Started, Finished } kind;
    void* listener;
    AdCompletion completion = AdCompletion::Completed;
    AdError error = AdError::Internal;
    std::string unit;
  };
  std::vector<Report> reports_;
  bool initialized_ = false;
  bool loaded_ = false;
  bool started_ = false;
  AdShowListener* listener_ = nullptr;
  std::string unit_;
  float left_ = 0;
  int shownSeconds_ = -1;
};

}  // namespace game

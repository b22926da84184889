// An advertising service whose every answer is chosen by its user: tests make it fail to
// initialise, to load or to show, and end a shown advert as watched or skipped when they like.
// Like a real service it answers from its own frame, never from inside the request.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ads/ad_service.h"
#include "platform/core/component.h"

namespace game {

class ScriptedAdService : public platform::Component, public AdService {
 public:
  bool supported = true;
  bool failInitialize = false;
  bool failLoad = false;
  bool failShow = false;
  // The service forgets its initialisation (a show then fails as not initialised).
  bool initialized = false;

  int initializeCalls = 0;
  int loadCalls = 0;
  int showCalls = 0;
  std::string lastGameId;
  bool lastTestMode = false;

  // True between a show's start and its end.
  bool playing() const { return showListener_ != nullptr; }
  // Ends the advert that plays: its completion report comes on the next frame.
  void endAdvert(AdCompletion completion);

  bool isInitialized() const override { return initialized; }
  bool isSupported() const override { return supported; }
  void Initialize(std::string_view gameId, bool testMode, AdInitListener* listener) override;
  void Load(std::string_view adUnit, AdLoadListener* listener) override;
  void Show(std::string_view adUnit, AdShowListener* listener) override;

  void onCreate() override;
  void onDestroy() override;
  void onFrame() override;

 private:
  std::vector<std::function<void()>> reports_;
  AdShowListener* showListener_ = nullptr;
  std::string showing_;
};

}  // namespace game

// Starts the advertising service when the scene is built, and again when a show fails while the
// device is online and the service says it has lost its initialisation. A failed start is logged
// and not retried here: the next failed show tries again.
#pragma once

#include <string>
#include <string_view>

#include "game/ads/ad_service.h"
#include "platform/core/component.h"

namespace game {

class AdsInitializer : public platform::Component, public AdInitListener {
 public:
  // The game's identifiers with the service and the test-mode flag are installation settings
  // (ads_scene.cpp reads them), never written into the code.
  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = true;
  std::string _gameId;  // the one in use

  void InitializeAds();

  void OnInitializationComplete() override;
  void OnInitializationFailed(AdError error, std::string_view message) override;

  void onCreate() override;
};

}  // namespace game

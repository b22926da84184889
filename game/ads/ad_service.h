// The advertising service as the game sees it: initialise, load and show a full-screen advert, and
// the reports that come back. Reports are delivered on the game's thread, always after the request
// that caused them has returned (a service answers from its own tick, never from inside a call), so
// a listener may make the next request from a report.
//
// Two services live here: OfflineInterstitial, a card the game draws itself (no network on this
// build), and ScriptedAdService, whose every answer a test chooses.
#pragma once

#include <string_view>

namespace game {

// Why a request failed, named as the reports name them.
enum class AdError {
  NotInitialized,  // asked before initialisation succeeded
  NotReady,        // nothing loaded for the unit
  NoFill,          // the service had no advert to give
  Internal,        // anything else the service reports
};
std::string_view adErrorName(AdError error);

// How an advert that played ended.
enum class AdCompletion { Completed, Skipped };

class AdInitListener {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdError error, std::string_view message) = 0;

 protected:
  ~AdInitListener() = default;
};

class AdLoadListener {
 public:
  virtual void OnAdLoaded(std::string_view adUnit) = 0;
  virtual void OnAdFailedToLoad(std::string_view adUnit, AdError error, std::string_view message) = 0;

 protected:
  ~AdLoadListener() = default;
};

class AdShowListener {
 public:
  virtual void OnShowFailure(std::string_view adUnit, AdError error, std::string_view message) = 0;
  virtual void OnShowStart(std::string_view adUnit) = 0;
  virtual void OnShowClick(std::string_view adUnit) = 0;
  virtual void OnShowComplete(std::string_view adUnit, AdCompletion completion) = 0;

 protected:
  ~AdShowListener() = default;
};

// A scene service (scene.service<AdService>()): whoever installs adverts provides one.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool isInitialized() const = 0;
  virtual bool isSupported() const = 0;
  virtual void Initialize(std::string_view gameId, bool testMode, AdInitListener* listener) = 0;
  virtual void Load(std::string_view adUnit, AdLoadListener* listener) = 0;
  virtual void Show(std::string_view adUnit, AdShowListener* listener) = 0;
};

}  // namespace game

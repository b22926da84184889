// How far the player has driven, the level, what was destroyed and collected, and the result screen
// that turns a finished run into coins. Distance is driving time, not road travelled: a kilometre is
// 28 seconds of play whatever the speed. The checkpoint (saveDistance) is where the last boss died;
// restarts resume there and the next boss comes a fixed distance beyond it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/flow/play_counters.h"
#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"

namespace platform {
class Text;
}

namespace game {

class ScoreController : public platform::SingleInstance<ScoreController, "ScoreController"> {
 public:
  static ScoreController* instance;

  // Seconds of driving per kilometre.
  static constexpr float kSecondsPerKm = 28.0f;

  int KilledCars = 0;         // this run
  int OverallKilledCars = 0;  // ever
  int KilledBosses = 0;       // this run
  float OverallDistance = 0;  // km ever
  int level = 1;
  float distance = 0;       // km
  float startDistance = 0;  // km at which this run began
  float saveDistance = 0;   // the checkpoint, km
  float BestDistance = 0;
  platform::Text* distanceText = nullptr;
  // Result screen figures; each text carries a CountUpTo that counts to its figure.
  platform::Text* killedCarsText = nullptr;
  platform::Text* distanceResultText = nullptr;
  platform::Text* killedbossesText = nullptr;
  platform::SceneObject* NewBestUI = nullptr;
  // The result panel: a DeathScreenScript and an animator with the trigger "NewBest".
  platform::SceneObject* DeathUI = nullptr;
  platform::Text* totalText = nullptr;
  int total = 0;  // coins earned by the last finished run
  // Lifetime counters the quests and trophies read.
  int boosters = 0;
  int policeCars = 0;
  int heals = 0;
  int nitros = 0;
  int lasers = 0;
  int rockets = 0;
  int revives = 0;
  // This session's runs, deaths, revives, bosses and purchases (not saved).
  PlayCounters counters;

  // The first-run tutorial pays at least this much for its first run.
  static constexpr int kOnboardingMinimumMoney = 150;

  float GetDistanceFromLevelStart() const;
  // The level banner in the player's language: "Level 3", "Stufe 3"...
  std::string LevelBanner() const;
  void updateDistanceUI();
  void SetStartUI();
  void SetDeathResultScreen();

  // "500 m" under a kilometre, "12.35 km" from one on; the decimal mark is '.' in every language.
  // Returns a view of `buffer`.
  using DistanceBuffer = std::array<char, 32>;
  static std::string_view FormatDistance(float km, DistanceBuffer& buffer);

  void onPhysicsStep() override;

 private:
  // Writes the text only when it reads differently, so the running HUD costs nothing per step.
  static void ShowDistance(platform::Text* text, float km);

  // A float figure that grows by a small amount every step, summed in double. Adding 1/1400 km to a
  // float drifts as it grows: a lifetime total of a few thousand kilometres would gain or lose
  // percents per step and stop growing altogether past 32768 km.
  struct PreciseSum {
    double sum = 0;
    float written = 0;  // what add() last stored in the figure
    void add(float& field, double amount);
  };
  PreciseSum distanceSum_;
  PreciseSum overallDistanceSum_;
};

}  // namespace game

// One row of the trophy screen: shows a trophy (its name, its reward or "collected", the trophy
// icon lit once collected) and collects its reward. The row's animation plays the collection: its
// "Collect" trigger starts it, and an event of it (StartCountingMoney) counts the reward down.
#pragma once

#include "platform/core/component.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace game {

class TrophyAchievement;

class AchievementUIController : public platform::Component {
 public:
  platform::SceneObject* TrophyIconOn = nullptr;  // with an Image
  platform::SceneObject* TrophyIconOff = nullptr;
  platform::Text* Name = nullptr;
  platform::Text* PriceAndStatus = nullptr;  // its object also carries a CountDownTo
  platform::SceneObject* MoneyIcon1 = nullptr;
  platform::SceneObject* MoneyIcon2 = nullptr;
  platform::SceneObject* CollectButton = nullptr;
  platform::SceneObject* shine1 = nullptr;
  platform::SceneObject* shine2 = nullptr;
  platform::SceneObject* shine3 = nullptr;

  void SetUI(TrophyAchievement* model);
  // Pays the reward once and saves at once; a second tap pays nothing.
  void CollectAchievement();
  void StartCountingMoney();
  void StopCountingAnim();
  TrophyAchievement* Model() const { return model; }

  void onCreate() override;

 private:
  TrophyAchievement* model = nullptr;
};

}  // namespace game

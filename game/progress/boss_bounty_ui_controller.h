// One row of the bounty board: the boss's picture, name and level, wanted until beaten, then crossed
// out with its reward to collect, then faded with "defeated". The row's animation plays the
// collection: its "Collect" trigger starts it, and an event of it (StartCountingMoney) counts the
// reward down.
#pragma once

#include "platform/core/component.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace game {

class BossBounty;

class BossBountyUIController : public platform::Component {
 public:
  platform::SceneObject* BossIcon = nullptr;
  platform::SceneObject* BossIconFaded = nullptr;
  platform::Text* Name = nullptr;
  platform::SceneObject* CrossIcon = nullptr;
  platform::SceneObject* DefeatedText = nullptr;
  platform::SceneObject* MoneyIcon1 = nullptr;
  platform::SceneObject* MoneyIcon2 = nullptr;
  platform::SceneObject* RewardText = nullptr;
  platform::SceneObject* RewardNumber = nullptr;  // a Text and a CountDownTo
  platform::SceneObject* CollectButton = nullptr;
  platform::SceneObject* WantedIcon = nullptr;
  platform::SceneObject* Stick = nullptr;    // joins the row to the next one
  platform::SceneObject* BossLvl = nullptr;  // a Text
  platform::SceneObject* Shine1 = nullptr;
  platform::SceneObject* Shine2 = nullptr;
  platform::SceneObject* Shine3 = nullptr;

  void SetUI(BossBounty* model, bool isLast);
  // Pays the reward once and saves at once; a second tap pays nothing.
  void CollectBounty();
  void StartCountingMoney();
  void StopCountingAnim();
  BossBounty* Model() const { return model; }

  void onCreate() override;

 private:
  BossBounty* model = nullptr;
};

}  // namespace game

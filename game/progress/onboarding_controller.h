// The first-run tutorial. Onboarded is 0 while a new player is walked through one guided pass (the
// instructions, a first run with its own rules, a gun upgrade in the shop, the onboarding trophy)
// and 1 for good afterwards; an empty save reads as 0, so a new player starts with the instructions.
// The controller owns the flag and shows the blockers and hands of each step: dark overlays with a
// spotlight on the one control to press, and a hand that points at it.
#pragma once

#include "platform/core/single_instance.h"

namespace game {

class OnboardingController : public platform::SingleInstance<OnboardingController, "OnboardingController"> {
 public:
  static OnboardingController* instance;

  platform::SceneObject* InstructionsMenu = nullptr;  // the how-to-play screen of the first start
  platform::SceneObject* ShopBlocker1 = nullptr;      // first shop step: the way to the gun upgrade
  platform::SceneObject* ShopHand1 = nullptr;
  platform::SceneObject* ShopBlocker2 = nullptr;  // second shop step, once the gun is bought: to the trophies
  platform::SceneObject* ShopHand2 = nullptr;
  platform::SceneObject* TrophyBlocker1 = nullptr;  // first trophy step: over all but the onboarding row
  platform::SceneObject* TrophyHand1 = nullptr;
  platform::SceneObject* OnboardingAchievement = nullptr;  // a row showing trophy 0 during the tutorial
  platform::SceneObject* TrophyBlocker2 = nullptr;         // second step: points the way out
  platform::SceneObject* TrophyHand2 = nullptr;

  int Onboarded = 0;
  bool UpgradeOnboarded = false;  // the tutorial's gun upgrade was bought since the game started; not saved

  // The start screen after a load: the shop once onboarded, else the instructions.
  void UpdateUI();
  // The instructions' close control: brings the car on screen (it hides itself on its first frame
  // during the tutorial). Nothing once onboarded.
  void InstructionsClosed();
  // Hides both shop steps; every shop refresh calls it, then shows the step that is due.
  void DisableShopAll();
  // The onboarding trophy was collected: the tutorial is over, and saved as over at once, before the
  // second trophy step shows.
  void OnboardingAchievementCollected();
  void TrophyAchievementUIStep2();

  void onCreated() override;
};

}  // namespace game

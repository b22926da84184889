/*
 * Runs the first-run tutorial by switching scene objects on and off around one flag, Onboarded.
 * InstructionsClosed acts while the flag is 0; collecting the trophy sets it to 1, saves it and
 * schedules the last step. Show skips null objects, so a scene may leave some of them unset.
 */
#include "game/progress/onboarding_controller.h"

#include "game/player/car_change_controller.h"
#include "game/presentation/operations.h"
#include "game/save/save_controller.h"
#include "game/shop/shop_controller.h"

namespace game {

OnboardingController* OnboardingController::instance = nullptr;

namespace {

constexpr float kTrophyStep2Delay = 2.5f;

void Show(platform::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void OnboardingController::onCreated() {
  // Uses the same operation name as the delayed invoke in OnboardingAchievementCollected, so both
  // lead to one method.
  handle(op::TrophyAchievementUIStep2, [this] { TrophyAchievementUIStep2(); });
}

void OnboardingController::UpdateUI() {
  if (Onboarded == 1) {
    if (ShopController::instance) Show(ShopController::instance->ShopRoot, true);
    return;
  }
  Show(InstructionsMenu, true);
}

void OnboardingController::InstructionsClosed() {
  if (Onboarded != 0) return;
  const CarChangeController* cars = CarChangeController::instance;
  // actualCar indexes the list directly, so a value below 0 or past the end shows no car.
  if (!cars || cars->actualCar < 0 || cars->actualCar >= static_cast<int>(cars->cars.size())) return;
  Show(cars->cars[static_cast<std::size_t>(cars->actualCar)], true);
}

void OnboardingController::DisableShopAll() {
  Show(ShopBlocker1, false);
  Show(ShopBlocker2, false);
  Show(ShopHand1, false);
  Show(ShopHand2, false);
}

void OnboardingController::OnboardingAchievementCollected() {
  Show(TrophyHand1, false);
  invoke(op::TrophyAchievementUIStep2, kTrophyStep2Delay, [this] { TrophyAchievementUIStep2(); });
  // SaveOnboarded is passed no value, so the flag has to be 1 before it runs.
  Onboarded = 1;
  if (SaveController::instance) SaveController::instance->SaveOnboarded();
}

void OnboardingController::TrophyAchievementUIStep2() {
  Show(TrophyBlocker1, false);
  Show(TrophyBlocker2, true);
  Show(TrophyHand2, true);
}

}  // namespace game

/*
 * Lets the result panel's animation lock and unlock its two buttons through operations, changing
 * whether they react and not whether they show.
 */
#include "game/flow/death_screen_script.h"

#include "game/presentation/operations.h"
#include "game/progress/onboarding_controller.h"
#include "platform/ui/button.h"

namespace game {

void DeathScreenScript::onCreate() {
  handle(op::ActivateRestartAndShopButtons, [this] { ActivateRestartAndShopButtons(); });
  handle(op::DeactivateRestartAndShopButtons, [this] { DeactivateRestartAndShopButtons(); });
}

void DeathScreenScript::DeactivateRestartAndShopButtons() {
  if (RestartButton) RestartButton->interactable = false;
  if (ShopButton) ShopButton->interactable = false;
}

void DeathScreenScript::ActivateRestartAndShopButtons() {
  if (ShopButton) ShopButton->interactable = true;
  // With no OnboardingController the player counts as onboarded, so restart unlocks too. Otherwise
  // it is written as false, which keeps it locked whatever its earlier state.
  const bool onboarded = !OnboardingController::instance || OnboardingController::instance->Onboarded == 1;
  if (RestartButton) RestartButton->interactable = onboarded;
}

}  // namespace game

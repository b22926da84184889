/*
 * Draws one trophy into its row and pays its reward. SetUI copies the trophy's state into the row,
 * while CollectAchievement changes the trophy, the balance and the save at once and leaves the
 * row's look to the animation. The collected look is set by the next SetUI, so the model and the
 * row may differ in between.
 */
#include "game/progress/achievement_ui_controller.h"

#include "game/audio/button_click.h"
#include "game/flow/money_controller.h"
#include "game/localization/localization_manager.h"
#include "game/localization/text_keys.h"
#include "game/presentation/operations.h"
#include "game/progress/count_down_to.h"
#include "game/progress/onboarding_controller.h"
#include "game/progress/trophy_achievement.h"
#include "game/save/save_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

void Show(platform::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void AchievementUIController::onCreate() {
  handle(op::StartCountingMoney, [this] { StartCountingMoney(); });
  handle(op::StopCountingAnim, [this] { StopCountingAnim(); });
}

void AchievementUIController::SetUI(TrophyAchievement* m) {
  model = m;
  if (!model) return;
  if (Name) Name->text = model->GetName();
  if (model->IsCompleted() && model->IsCollected()) {
    Show(CollectButton, false);
    if (PriceAndStatus) {
      // The count has to stop before the label is written, or its next frame would put a number
      // over the text.
      if (auto* count = PriceAndStatus->object().get<CountDownTo>()) count->StopCounting();
      PriceAndStatus->text = LocalizedWithLineBreaks(TextKeys::collected);
    }
    Show(MoneyIcon1, false);
    Show(MoneyIcon2, false);
    Show(TrophyIconOn, true);
    if (TrophyIconOn)
      if (auto* image = TrophyIconOn->get<platform::Image>()) image->color = platform::Color::white();
    Show(TrophyIconOff, false);
    Show(shine1, false);
    Show(shine2, false);
    Show(shine3, false);
    return;
  }
  Show(CollectButton, model->IsCompleted());
  // Must stay a plain number, because CountDownTo reads its starting value back from this text.
  if (PriceAndStatus) PriceAndStatus->text = std::to_string(model->GetReward());
  Show(TrophyIconOn, false);
  Show(TrophyIconOff, true);
}

void AchievementUIController::CollectAchievement() {
  if (!model || model->IsCollected()) return;
  if (auto* anim = object().get<platform::Animator>()) anim->SetTrigger("Collect");
  // Marked before the payout, so the check at the top turns away a repeated call. The saves come
  // after AddMoney so that they hold the new balance.
  model->SetCollected(true);
  if (MoneyController::instance) MoneyController::instance->AddMoney(model->GetReward());
  if (SaveController* save = SaveController::instance) {
    save->SaveTrophyAchievements();
    save->SaveMoney();
  }
  if (ButtonClick::instance) ButtonClick::instance->PlayCollectRewardSound();
  if (OnboardingController* onboarding = OnboardingController::instance; onboarding && onboarding->Onboarded == 0)
    onboarding->OnboardingAchievementCollected();
}

void AchievementUIController::StartCountingMoney() {
  if (PriceAndStatus)
    if (auto* count = PriceAndStatus->object().get<CountDownTo>()) count->StartCounting();
  if (auto* anim = object().get<platform::Animator>()) anim->SetBool("Counting", true);
  // Ends only the animator's Counting state; the number runs on its own CountDownTo duration.
  invoke(op::StopCountingAnim, 0.9f, [this] { StopCountingAnim(); });
}

void AchievementUIController::StopCountingAnim() {
  if (auto* anim = object().get<platform::Animator>()) anim->SetBool("Counting", false);
}

}  // namespace game

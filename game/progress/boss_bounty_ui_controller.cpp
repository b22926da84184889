/*
 * Draws one bounty into its row and pays its reward. SetUI picks one of three looks from the
 * bounty: wanted, beaten with a reward to collect, or collected. CollectBounty updates the bounty,
 * the balance and the save at once, while the animation plays the change and the next SetUI sets
 * the final look.
 */
#include "game/progress/boss_bounty_ui_controller.h"

#include <string>

#include "game/audio/button_click.h"
#include "game/flow/money_controller.h"
#include "game/presentation/operations.h"
#include "game/progress/boss_bounty.h"
#include "game/progress/count_down_to.h"
#include "game/save/save_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace game {

namespace {

void Show(platform::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

void Write(platform::SceneObject* o, std::string text) {
  if (o)
    if (auto* t = o->getInChildren<platform::Text>(true)) t->text = std::move(text);
}

}  // namespace

void BossBountyUIController::onCreate() {
  handle(op::StartCountingMoney, [this] { StartCountingMoney(); });
  handle(op::StopCountingAnim, [this] { StopCountingAnim(); });
}

// The last row has nothing to join on to, so it hides both its stick and its level number,
// although the number is still written.
void BossBountyUIController::SetUI(BossBounty* m, bool isLast) {
  model = m;
  if (!model) return;
  if (Name) Name->text = model->GetBossName();
  Write(BossLvl, std::to_string(model->GetBossLvl()));
  // Each redraw puts the full reward back after a countdown has run it down, and CountDownTo reads
  // its start from this text.
  Write(RewardNumber, std::to_string(model->GetReward()));
  if (model->IsCompleted()) {
    Show(WantedIcon, false);
    // Shown for any beaten boss, then hidden again below if the reward is collected, so the
    // collected branch must come after it.
    Show(CollectButton, true);
    Show(CrossIcon, true);
    if (model->IsCollected()) {
      for (platform::SceneObject* o : {CollectButton, MoneyIcon1, MoneyIcon2, RewardText, RewardNumber}) Show(o, false);
      Show(DefeatedText, true);
      Show(BossIconFaded, true);
      for (platform::SceneObject* o : {BossIcon, Shine1, Shine2, Shine3}) Show(o, false);
    } else {
      Show(DefeatedText, false);
    }
  } else {
    Show(CrossIcon, false);
    Show(CollectButton, false);
    Show(WantedIcon, true);
    Show(DefeatedText, false);
  }
  Show(Stick, !isLast);
  Show(BossLvl, !isLast);
}

void BossBountyUIController::CollectBounty() {
  if (!model || model->IsCollected()) return;
  if (auto* anim = object().get<platform::Animator>()) anim->SetTrigger("Collect");
  // Set before the money is added, so a repeated call stops at the check above; both saves follow
  // the changes they store.
  model->SetCollected(true);
  if (MoneyController::instance) MoneyController::instance->AddMoney(model->GetReward());
  if (SaveController* save = SaveController::instance) {
    save->SaveBounties();
    save->SaveMoney();
  }
  if (ButtonClick::instance) ButtonClick::instance->PlayCollectRewardSound();
}

void BossBountyUIController::StartCountingMoney() {
  if (RewardNumber)
    if (auto* count = RewardNumber->get<CountDownTo>()) count->StartCounting();
  if (auto* anim = object().get<platform::Animator>()) anim->SetBool("Counting", true);
  // Clears only the animator flag after the delay and does not stop the number's own count.
  invoke(op::StopCountingAnim, 0.9f, [this] { StopCountingAnim(); });
}

void BossBountyUIController::StopCountingAnim() {
  if (auto* anim = object().get<platform::Animator>()) anim->SetBool("Counting", false);
}

}  // namespace game

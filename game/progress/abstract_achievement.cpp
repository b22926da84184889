/*
 * Tests the quests of the locked cars and carries out a purchase. Each CheckAch stores its three
 * answers in ach1 to ach3, which IsCompleted reads later, so an answer is as old as the last test.
 * The paid flags live in AchievementController; Buy and ShowLock get a pointer to one of them, or
 * null when there is no controller. Once Buy has set the flag, it has the controller run CheckAch
 * on its sets again, and that puts the locks right.
 */
#include "game/progress/abstract_achievement.h"

#include "game/flow/money_controller.h"
#include "game/flow/score_controller.h"
#include "game/progress/achievement_controller.h"
#include "game/progress/quests.h"
#include "game/shop/shop_controller.h"
#include "platform/core/scene.h"

namespace game {

namespace {

// A quest the scene left out counts as not done, so the car stays locked rather than free.
template <class Q, class Test>
bool Passes(Q* quest, Test test) {
  return quest && (quest->*test)();
}

bool* Paid(bool AchievementController::*flag) {
  AchievementController* a = AchievementController::instance;
  return a ? &(a->*flag) : nullptr;
}

}  // namespace

// Checks neither quests nor balance: AchievementController::BuyCar does so before it gets here.
// The flag must be set before CheckForCarAchievements, because ShowLock reads it there.
void AbstractAchievement::Buy(bool* paid) {
  if (!paid) return;  // nowhere to keep the car as bought: sell nothing
  if (MoneyController::instance) MoneyController::instance->SubstractMoney(carPrice);
  *paid = true;
  if (ScoreController::instance) ++ScoreController::instance->counters.purchases;
  if (AchievementController::instance) AchievementController::instance->CheckForCarAchievements();
  if (ShopController::instance) ShopController::instance->LoadUI();
}

// With no flag to read the overlay stays up, even when the quests are done.
void AbstractAchievement::ShowLock(const bool* paid) {
  if (lockedUI) lockedUI->SetActive(!(IsCompleted() && paid && *paid));
}

// The quests are tested one by one rather than joined with &&, so a failed one doesn't keep the
// next from being tested. ShowLock comes last because it reads the three fresh answers.
void AchievementsCar2::CheckAch() {
  ach1 = Passes(achLvl, &ReachLvl::CheckForLvl);
  ach2 = Passes(achCars, &DestroyCars::CheckForLvl);
  ach3 = Passes(achKm, &DriveKm::CheckForLvl);
  ShowLock(Paid(&AchievementController::car2Paid));
}
void AchievementsCar2::BuyCar() { Buy(Paid(&AchievementController::car2Paid)); }

void AchievementsCar3::CheckAch() {
  ach1 = Passes(achKm, &ReachKm::Check);
  ach2 = Passes(achCars, &DestroyPolice::CheckForLvl);
  ach3 = Passes(achBoost, &TookBoosters::CheckForLvl);
  ShowLock(Paid(&AchievementController::car3Paid));
}
void AchievementsCar3::BuyCar() { Buy(Paid(&AchievementController::car3Paid)); }

void AchievementsCar4::CheckAch() {
  ach1 = Passes(achLvl, &ReachLvl::CheckForLvl);
  ach2 = Passes(achHeals, &QuestHeals::CheckHeals);
  ach3 = Passes(achRevive, &QuestRevive::CheckRevives);
  ShowLock(Paid(&AchievementController::car4Paid));
}
void AchievementsCar4::BuyCar() { Buy(Paid(&AchievementController::car4Paid)); }

void AchievementsCar5::CheckAch() {
  ach1 = Passes(achLvl1, &ReachLvl::CheckForLvl);
  ach2 = Passes(achCars, &DestroyPolice::CheckForLvl);
  ach3 = Passes(achLvl2, &ReachLvl::CheckForLvl);
  ShowLock(Paid(&AchievementController::car5Paid));
}
void AchievementsCar5::BuyCar() { Buy(Paid(&AchievementController::car5Paid)); }

}  // namespace game

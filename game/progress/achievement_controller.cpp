/*
 * Looks after two separate things: the trophy list with its rows and badge, and the cars' paid
 * flags and quest sets. The trophy refreshes build the list on first use, then either re-test and
 * redraw, or only redraw what the last test found. The car answers rest in the same way on the
 * last CheckForCarAchievements, which runs on the first frame and after a purchase. Set numbers
 * start at 0 for car 2 while car numbers start at 0 for car 1, so the two differ by one.
 */
#include "game/progress/achievement_controller.h"

#include <cstddef>
#include <string>

#include "game/flow/money_controller.h"
#include "game/localization/text_keys.h"
#include "game/player/car_change_controller.h"
#include "game/progress/abstract_achievement.h"
#include "game/progress/achievement_ui_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/progress/trophy_achievement.h"
#include "platform/core/scene.h"

namespace game {

AchievementController* AchievementController::instance = nullptr;

namespace {

void Show(platform::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

AchievementUIController* RowOf(platform::SceneObject* o) { return o ? o->get<AchievementUIController>() : nullptr; }

}  // namespace

const std::vector<std::unique_ptr<TrophyAchievement>>& AchievementController::GetTrophyAchievements() {
  return InitializeTrophyAchievements();
}

// Rows keep raw pointers to the trophies; they stay valid because the early return keeps a
// finished list from being built again. A trophy added anywhere but at the end shifts the index of
// those after it, and with it their name key, their row and their place in the save.
const std::vector<std::unique_ptr<TrophyAchievement>>& AchievementController::InitializeTrophyAchievements() {
  if (achievementsInitialized) return trophyAchievements;
  auto& l = trophyAchievements;
  l.clear();
  l.push_back(std::make_unique<OnboardingAchievement>(100));
  l.push_back(std::make_unique<UpgradeCarAchievement>(100, 3));
  l.push_back(std::make_unique<KillBossAchievement>(150, 1));
  l.push_back(std::make_unique<UpgradePowerUpAchievement>(150, 1));
  l.push_back(std::make_unique<DestroyCarsAchievement>(250, 150));
  l.push_back(std::make_unique<HealPowerUpAchievement>(300, 25));
  l.push_back(std::make_unique<NitroPowerUpAchievement>(350, 10));
  l.push_back(std::make_unique<LaserPowerUpAchievement>(400, 15));
  l.push_back(std::make_unique<DestroyCarsAchievement>(500, 500));
  l.push_back(std::make_unique<RevivesAchievement>(500, 1));
  l.push_back(std::make_unique<HealPowerUpAchievement>(600, 50));
  l.push_back(std::make_unique<TravelKmAchievement>(650, 30));
  l.push_back(std::make_unique<UpgradeCarAchievement>(500, 30));
  l.push_back(std::make_unique<DestroyCarsAchievement>(600, 1000));
  l.push_back(std::make_unique<HealPowerUpAchievement>(700, 75));
  l.push_back(std::make_unique<UnlockCarAchievement>(500));
  l.push_back(std::make_unique<RocketsPowerUpAchievement>(400, 25));
  l.push_back(std::make_unique<DestroyCarsAchievement>(800, 3000));
  l.push_back(std::make_unique<TravelKmAchievement>(750, 100));
  l.push_back(std::make_unique<RevivesAchievement>(500, 15));
  l.push_back(std::make_unique<DestroyCarsAchievement>(700, 5000));
  l.push_back(std::make_unique<KillBossAchievement>(1000, 20));
  // Every trophy gets a slot even when the scene has fewer rows, so SetRow can index without a
  // range check. With 5 children, slots 0 to 4 are filled and 5 to 21 stay null, which RowOf
  // accepts.
  trophyAchievementUIs.assign(l.size(), nullptr);
  const int rows = trophyAchievementUIParent ? trophyAchievementUIParent->transform.childCount() : 0;
  for (std::size_t i = 0; i < l.size(); ++i) {
    l[i]->SetLocalizationKey(TextKeys::achievements[i]);
    if (static_cast<int>(i) < rows)
      trophyAchievementUIs[i] = &trophyAchievementUIParent->transform.GetChild(static_cast<int>(i))->object();
    if (auto* row = RowOf(trophyAchievementUIs[i])) row->SetUI(l[i].get());
  }
  // Only the first trophy is tested here, because the tutorial's own row for it is drawn next; the
  // others wait for a refresh that calls Update.
  l[0]->Update();
  if (OnboardingController* onboarding = OnboardingController::instance)
    if (auto* row = RowOf(onboarding->OnboardingAchievement)) row->SetUI(l[0].get());
  achievementsInitialized = true;
  return trophyAchievements;
}

// The names are read from the string table again on every redraw, so a change of language shows.
void AchievementController::SetRow(std::size_t i) {
  trophyAchievements[i]->SetLocalizationKey(TextKeys::achievements[i]);
  if (auto* row = RowOf(trophyAchievementUIs[i])) row->SetUI(trophyAchievements[i].get());
}

// Reads the state left by the last Update and tests nothing itself. On a list not built yet it
// finds nothing, so UpdateTrophyNotification then hides the badge.
bool AchievementController::AnyWaiting() const {
  for (const auto& a : trophyAchievements)
    if (a->IsCompleted() && !a->IsCollected()) return true;
  return false;
}

void AchievementController::UpdateTrophyAchievementsFull() {
  GetTrophyAchievements();
  for (std::size_t i = 0; i < trophyAchievements.size(); ++i) {
    // The test must come before SetRow, or the row would show the previous state; the badge waits
    // until the loop has tested the whole list.
    trophyAchievements[i]->Update();
    SetRow(i);
  }
  Show(trophyNotification, AnyWaiting());
}

// Tests no trophy and leaves the badge alone. The tutorial's second step is put away each time,
// and its first step shows only while Onboarded is 0.
void AchievementController::UpdateTrophyAchievementsUI() {
  GetTrophyAchievements();
  for (std::size_t i = 0; i < trophyAchievements.size(); ++i) SetRow(i);
  OnboardingController* onboarding = OnboardingController::instance;
  if (!onboarding) return;
  Show(onboarding->TrophyBlocker2, false);
  Show(onboarding->TrophyHand2, false);
  const bool teaching = onboarding->Onboarded == 0;
  Show(onboarding->TrophyBlocker1, teaching);
  Show(onboarding->TrophyHand1, teaching);
  Show(onboarding->OnboardingAchievement, teaching);
  if (auto* row = RowOf(onboarding->OnboardingAchievement)) row->SetUI(trophyAchievements[0].get());
}

void AchievementController::OpenTrophyScreen() {
  Show(trophyScreen, true);
  UpdateTrophyAchievementsUI();
}

// A collection redraws nothing until the next refresh; closing is one, so the badge goes off.
void AchievementController::CloseTrophyScreen() {
  Show(trophyScreen, false);
  UpdateTrophyAchievementsFull();
}

void AchievementController::UpdateTrophyNotification() { Show(trophyNotification, AnyWaiting()); }

// Unlike AnyWaiting it builds the list if needed and tests as it goes. Trophies after the first
// hit keep their older state, and neither rows nor badge are redrawn.
bool AchievementController::HasCompletedAndUncollected() {
  for (const auto& a : GetTrophyAchievements()) {
    a->Update();
    if (a->IsCompleted() && !a->IsCollected()) return true;
  }
  return false;
}

void AchievementController::onFirstFrame() { CheckForCarAchievements(); }

void AchievementController::CheckForCarAchievements() {
  for (AbstractAchievement* set : CarAchievements)
    if (set) set->CheckAch();
}

// Set 0 gives car2Paid and set 3 gives car5Paid; -1 or 4 gives null, which BuyCar takes as a
// refusal.
bool* AchievementController::PaidFlag(int set) {
  bool* flags[] = {&car2Paid, &car3Paid, &car4Paid, &car5Paid};
  return set >= 0 && set < 4 ? flags[set] : nullptr;
}

// The result is a car number as actualCar counts them, not a set number. With car 2 paid and car 3
// done but unpaid, set 0 is passed over and set 1 returns 2.
int AchievementController::FindUnlockedAndUnownedCar() const {
  const bool paid[] = {car2Paid, car3Paid, car4Paid, car5Paid};
  for (std::size_t set = 0; set < CarAchievements.size() && set < 4; ++set)
    if (!paid[set] && CarAchievements[set] && CarAchievements[set]->IsCompleted()) return static_cast<int>(set) + 1;
  return -1;
}

// Without a CarChangeController the current car counts as car 1, which has no quests, so the
// answer is true. A car whose set is absent counts as not done.
bool AchievementController::IsCurrentCarAchievementsCompleted() const {
  const CarChangeController* cars = CarChangeController::instance;
  const int car = cars ? cars->actualCar : 0;
  if (car == 0) return true;
  const int set = car - 1;
  if (set < 0 || static_cast<std::size_t>(set) >= CarAchievements.size() || !CarAchievements[set]) return false;
  return CarAchievements[set]->IsCompleted();
}

// A quest set's own price wins over the carPrice list, even when it is 0.
int AchievementController::CarPrice(int set) const {
  if (set < 0) return 0;
  const auto i = static_cast<std::size_t>(set);
  if (i < CarAchievements.size() && CarAchievements[i]) return CarAchievements[i]->carPrice;
  return i < carPrice.size() ? carPrice[i] : 0;
}

// The buy button shows only with the quests done and takes taps only when the balance pays; the
// same is held here, so a stray call never sells a locked car or runs the balance below zero.
void AchievementController::BuyCar(int set) {
  bool* paid = PaidFlag(set);
  if (!paid || *paid || !IsCurrentCarAchievementsCompleted()) return;
  if (static_cast<std::size_t>(set) >= CarAchievements.size() || !CarAchievements[set]) return;
  const MoneyController* money = MoneyController::instance;
  // A balance equal to the price is enough: at a price of 500, 500 buys and 499 does not. The set
  // is known to exist by now, so CarPrice returns the same carPrice that Buy charges.
  if (!money || money->money < CarPrice(set)) return;
  CarAchievements[set]->BuyCar();
}

}  // namespace game

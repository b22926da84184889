/*
 * Turns a counter of ScoreController into a quest's verdict and its drawing. The checks at the
 * bottom pass one counter and their own goal to Show, which compares them, calls Draw and returns
 * whether the goal is reached. The verdict is not kept, so a caller checks again after a counter
 * changes.
 */
#include "game/progress/quests.h"

#include <charconv>
#include <cmath>

#include "game/flow/score_controller.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

const ScoreController* Score() { return ScoreController::instance; }

}  // namespace

void Quest::Draw(bool done, float fill, long long shown, int goal) {
  if (ProgressBar) ProgressBar->fillAmount = fill;
  if (CheckIcon) CheckIcon->SetActive(done);
  if (!setText) return;
  // Written into a buffer and only when it changes: a quest is tested on every change of the balance.
  char buffer[48];
  char* end = std::to_chars(buffer, buffer + 20, shown).ptr;
  *end++ = ' ';
  *end++ = '/';
  *end++ = ' ';
  // The first number takes at most 20 characters, sign included, the separator 3 and an int 11, so
  // 34 of the 48 are needed.
  end = std::to_chars(end, buffer + sizeof buffer, goal).ptr;
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  if (setText->text != text) setText->text.assign(text);
}

bool Quest::Show(int counter, int goal) {
  // 12 of 30 fills 0.4 of the bar. A counter of 0 against a goal of 0 counts as done, which avoids
  // dividing 0 by 0.
  if (counter < goal) {
    Draw(false, static_cast<float>(counter) / static_cast<float>(goal), counter, goal);
    return false;
  }
  Draw(true, 1, goal, goal);
  return true;
}

bool Quest::Show(float counter, int goal) {
  // Negated so that a NaN counter stays open. 2.7 of 5 shows 2, while the bar fills to 0.54.
  if (!(counter >= static_cast<float>(goal))) {
    const float whole = std::isfinite(counter) ? std::floor(counter) : 0.0f;
    Draw(false, counter / static_cast<float>(goal), static_cast<long long>(whole), goal);
    return false;
  }
  Draw(true, 1, goal, goal);
  return true;
}

bool DestroyCars::CheckForLvl() { return Show(Score() ? Score()->OverallKilledCars : 0, destroyedCars); }
bool DestroyPolice::CheckForLvl() { return Show(Score() ? Score()->policeCars : 0, destroyedCars); }
bool DriveKm::CheckForLvl() { return Show(Score() ? Score()->OverallDistance : 0.0f, drivedKm); }
bool QuestHeals::CheckHeals() { return Show(Score() ? Score()->heals : 0, healsToTake); }
bool QuestRevive::CheckRevives() { return Show(Score() ? Score()->revives : 0, revivesToUse); }
bool ReachKm::Check() { return Show(Score() ? Score()->BestDistance : 0.0f, reachKm); }
// Without a score controller the level reads as 1, where the other counters read as 0.
bool ReachLvl::CheckForLvl() { return Show(Score() ? Score()->level : 1, reachLvl); }
bool TookBoosters::CheckForLvl() { return Show(Score() ? Score()->boosters : 0, tookBooster); }

}  // namespace game

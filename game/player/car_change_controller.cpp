/*
 * Changes the current car and keeps the car objects, the shop's screens and the upgrade levels in
 * step. The arrows and the direct jump only choose an index and a direction; one shared switch
 * does the rest. It first lets the outgoing car save the shop's levels, then moves the index, then
 * lets the incoming car load its own, and redraws the shop last. That order matters because the
 * shop holds one set of levels, which the incoming car overwrites.
 */
#include "game/player/car_change_controller.h"

#include <cstddef>

#include "game/flow/stop_controller.h"
#include "game/player/car_stats.h"
#include "game/player/touch_move.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/achievement_controller.h"
#include "game/shop/shop_controller.h"
#include "platform/animation/animator.h"

namespace game {

CarChangeController* CarChangeController::instance = nullptr;

namespace {

// Null for an index outside the list, so callers test the result instead of the index, and the car
// and screen lists may differ in length.
platform::SceneObject* At(const std::vector<platform::SceneObject*>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

void SetPanelBool(platform::SceneObject* panel, const char* name) {
  if (!panel) return;
  if (auto* animator = panel->get<platform::Animator>()) animator->SetBool(name, true);
}

}  // namespace

// The arrows wrap by the number of shop screens, not by the size of `cars`. Without a shop the
// count is 0 and setToCar refuses every index.
int CarChangeController::PanelCount() const {
  return ShopController::instance ? static_cast<int>(ShopController::instance->shopUIs.size()) : 0;
}

void CarChangeController::RightArrow() {
  StopController* stop = StopController::instance;
  if (stop && stop->wait) return;
  // Raised before the switch and not lowered anywhere in this class, so presses are ignored until
  // other code clears it.
  if (stop) stop->wait = true;
  int next = actualCar + 1;
  if (next > PanelCount() - 1) next = 0;
  Switch(next, Slide::ToTheLeft);
}

void CarChangeController::LeftArrow() {
  StopController* stop = StopController::instance;
  if (stop && stop->wait) return;
  if (stop) stop->wait = true;
  int next = actualCar - 1;
  // With five screens, going back from 0 gives -1, which becomes 4.
  if (next < 0) next = PanelCount() - 1;
  Switch(next, Slide::ToTheRight);
}

void CarChangeController::setToCar(int carIndex) {
  // A car the shop has no screen for cannot be shown.
  if (carIndex < 0 || carIndex >= PanelCount()) return;
  if (StopController::instance) StopController::instance->wait = true;
  Switch(carIndex, Slide::ToTheLeft);
}

// ToTheLeft: the screens move leftwards, the outgoing one goes left and the next comes from the
// right (the right arrow); ToTheRight mirrors it.
void CarChangeController::Switch(int to, Slide slide) {
  ShopController* shop = ShopController::instance;
  const bool leftwards = slide == Slide::ToTheLeft;
  if (shop) SetPanelBool(At(shop->shopUIs, actualCar), leftwards ? "GoLeft" : "GoRight");
  if (platform::SceneObject* outgoing = At(cars, actualCar)) {
    if (auto* move = outgoing->get<TouchMove>()) move->StartFadeAwayAnim();
    // Must run before the incoming car's SetStatsForController, which overwrites these same shop
    // values; otherwise the outgoing car would store the other car's levels.
    if (auto* stats = outgoing->get<CarStats>()) stats->LoadStatsFromController();
  }

  actualCar = to;
  platform::SceneObject* incoming = At(cars, actualCar);
  if (incoming) {
    incoming->SetActive(true);
    auto* stats = incoming->get<CarStats>();
    // The right arrow points the power-ups at the new car before its levels come in, the left one
    // after: either way both are done before the shop redraws.
    if (!leftwards && stats) stats->SetStatsForController();
    if (PowerUpController::instance) PowerUpController::instance->actualPlayer = incoming;
    if (auto* move = incoming->get<TouchMove>()) move->StartFadeInAnim();
    if (leftwards && stats) stats->SetStatsForController();
  }

  // Without a shop the cars still change; only the screens are skipped.
  if (!shop) return;
  platform::SceneObject* panel = At(shop->shopUIs, actualCar);
  if (panel) panel->SetActive(true);
  // Set before LoadUI, and null when the new index has no screen.
  shop->actualUI = panel;
  shop->LoadUI();
  SetPanelBool(panel, leftwards ? "ComeRight" : "ComeLeft");
}

// Index n stands for car n+1, hence case 1 reads car2Paid. Without an AchievementController only
// the first car counts as owned.
bool CarChangeController::IsCurrentCarOwned() const {
  const AchievementController* a = AchievementController::instance;
  switch (actualCar) {
    case 0:
      return true;
    case 1:
      return a && a->car2Paid;
    case 2:
      return a && a->car3Paid;
    case 3:
      return a && a->car4Paid;
    case 4:
      return a && a->car5Paid;
    default:
      return false;
  }
}

}  // namespace game

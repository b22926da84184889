/*
 * Runs a chain of read-only checks over the live controllers once a frame and stops at the first
 * rule that fails. Each check reaches its controller through a static instance pointer and passes
 * when that pointer is null, so the component also works in a scene that has only some of them. A
 * failing check words its own message, hands it to the shared failure routine and returns false,
 * which keeps the later checks from running. The stored message doubles as the stop flag: once it
 * is set, later frames do nothing.
 */
#include "game/scene/invariant_checks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/flow/health_controller.h"
#include "game/flow/money_controller.h"
#include "game/flow/score_controller.h"
#include "game/player/car_change_controller.h"
#include "game/player/car_stats.h"
#include "game/road/object_pooler.h"
#include "game/shop/shop_controller.h"
#include "platform/core/scene.h"

namespace game {

namespace {

constexpr int kMaxLevel = ShopController::kMaxLevel;

bool inLevelRange(int level) { return level >= 0 && level <= kMaxLevel; }

}  // namespace

// The message is stored before the handler runs, so a handler that calls broken() already sees it.
// With a handler set, control comes back here, so callers must return straight after failing.
void InvariantChecks::fail(const std::string& line) {
  if (!broken_.empty()) return;  // the first broken rule is the one worth reading
  broken_ = "invariant broken at frame " + std::to_string(scene().time().frameCount) + ": " + line;
  if (onBroken) {
    onBroken(broken_);
    return;
  }
  std::fprintf(stderr, "%s\n", broken_.c_str());
  // _Exit runs no destructors or atexit handlers and need not flush streams, so the line is pushed
  // out first.
  std::fflush(stderr);
  std::_Exit(70);
}

// Takes the baseline for the first comparison; while it is still -1, onFrame only records a count.
void InvariantChecks::onFirstFrame() {
  if (allocationCount) lastAllocations_ = allocationCount();
}

void InvariantChecks::onFrame() {
  if (!broken_.empty()) return;
  // Counted across one whole frame: from this hook in the last frame to this hook now.
  if (allocationCount) {
    const long now = allocationCount();
    // With 5000 at the last reading and 5003 now, frame 3601 fails with "3 times" under the
    // default settling, while frame 3600 passes. The checks further down run after the new
    // reading, so any allocation of theirs counts against the next frame.
    if (lastAllocations_ >= 0 && now != lastAllocations_ && scene().time().frameCount > settleFrames)
      return fail("the frame allocated " + std::to_string(now - lastAllocations_) +
                  " times on the heap after play had settled");
    // The rule's own work (the strings above) happens only on failure, so this reading is clean.
    lastAllocations_ = allocationCount();
  }
  if (!checkPools() || !checkMoneyAndLevels()) return;
  checkHealth();
}

bool InvariantChecks::checkPools() {
  const ObjectPooler* pooler = ObjectPooler::instance;
  if (!pooler) return true;
  for (const ObjectPooler::Pool& pool : pooler->pools) {
    const PoolQueue* queue = pooler->queue(pool.tag);
    // A missing queue counts as empty, so it breaks the rule unless the pool's size is 0.
    const std::size_t size = queue ? queue->size() : 0;
    if (size != static_cast<std::size_t>(pool.size)) {
      fail("pool '" + pool.tag + "' holds " + std::to_string(size) + " objects, not its " + std::to_string(pool.size));
      return false;
    }
    for (std::size_t i = 0; i < size; ++i)
      if (!(*queue)[i]) {
        fail("pool '" + pool.tag + "' lost its object " + std::to_string(i));
        return false;
      }
  }
  return true;
}

bool InvariantChecks::checkMoneyAndLevels() {
  if (const MoneyController* money = MoneyController::instance; money && money->money < 0) {
    fail("money is " + std::to_string(money->money));
    return false;
  }
  if (const ScoreController* score = ScoreController::instance; score && score->level < 1) {
    fail("the level is " + std::to_string(score->level));
    return false;
  }
  if (const ShopController* shop = ShopController::instance) {
    const struct {
      const char* name;
      int level;
    } levels[] = {{"shield", shop->shield}, {"gun", shop->gun},     {"side guns", shop->doubleGun},
                  {"magnet", shop->magnet}, {"nitro", shop->nitro}, {"laser", shop->laser},
                  {"rocket", shop->rocket}, {"heal", shop->heal},   {"rapid shot", shop->rapidshot}};
    for (const auto& l : levels)
      if (!inLevelRange(l.level)) {
        fail(std::string("the shop's ") + l.name + " level is " + std::to_string(l.level));
        return false;
      }
  }
  if (const CarChangeController* cars = CarChangeController::instance) {
    for (std::size_t i = 0; i < cars->cars.size(); ++i) {
      const CarStats* stats = cars->cars[i] ? cars->cars[i]->get<CarStats>() : nullptr;
      // Empty slots and cars without stats are skipped, but still count in the one-based number
      // reported.
      if (!stats) continue;
      if (!inLevelRange(stats->shield) || !inLevelRange(stats->gun) || !inLevelRange(stats->doubleGun)) {
        fail("car " + std::to_string(i + 1) + "'s levels are shield " + std::to_string(stats->shield) + ", gun " +
             std::to_string(stats->gun) + ", side guns " + std::to_string(stats->doubleGun));
        return false;
      }
    }
  }
  return true;
}

bool InvariantChecks::checkHealth() {
  const HealthController* health = HealthController::instance;
  // Full health is taken on the first frame of a life; before it there is nothing to compare.
  if (!health || health->GetStartHealth() <= 0) return true;
  // Both ends are allowed: exactly full and exactly 0 pass.
  if (health->health > health->GetStartHealth() || health->health < 0) {
    fail("health is " + std::to_string(health->health) + " of a full " + std::to_string(health->GetStartHealth()));
    return false;
  }
  return true;
}

}  // namespace game

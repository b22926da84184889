// Twenty minutes of the autopilot on a fresh save, as `lanefire --headless --autoplay --seed 5
// --seconds 1200` plays them: it must get past bosses, try again after dying, spend its coins in the
// shop and collect what it earned, all through taps and drags. (Its first run, the tutorial's, lasts
// about eleven of them on this seed.)
#include <gtest/gtest.h>

#include "game/autopilot/autopilot.h"
#include "game/game.h"
#include "game/scene/autopilot_scene.h"
#include "platform/app/engine.h"

namespace {

TEST(AutopilotRun, TwentyMinutesFromAFreshSaveReachLevelTwoAndSpendAndCollect) {
  platform::Engine engine(platform::EngineConfig{.seed = 5, .echoLog = false});
  game::GameSceneObjects o;
  ASSERT_TRUE(game::GameScene::build(engine, nullptr, &o));
  game::Autopilot* pilot = game::buildAutopilot(engine, o);
  ASSERT_NE(pilot, nullptr);
  engine.runSeconds(1200);

  EXPECT_GE(game::ScoreController::instance->level, 2);
  EXPECT_GE(pilot->tally.runs, 3) << "it should die, and try again, more than once in twenty minutes";

  const game::ShopController* shop = game::ShopController::instance;
  const int levels = shop->shield + shop->gun + shop->doubleGun + shop->magnet + shop->nitro + shop->laser +
                     shop->rocket + shop->heal + shop->rapidshot;
  EXPECT_GE(levels, 1) << "no upgrade was bought";

  int trophies = 0;
  for (const auto& t : game::AchievementController::instance->GetTrophyAchievements()) trophies += t->IsCollected();
  for (const auto& b : game::BountiesController::instance->GetBossBounties()) trophies += b->IsCollected();
  EXPECT_GE(trophies, 1) << "no trophy or bounty was collected";
}

}  // namespace

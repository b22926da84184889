// The autopilot of --autoplay gets into a run by the play button and then steers across the road,
// using nothing but the input a player gives; on a first start it gets through the tutorial first.
#include "game/autopilot/autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/game.h"
#include "game/scene/autopilot_scene.h"
#include "platform/app/engine.h"

using namespace platform;

namespace {

// Plays until `done` holds or `seconds` have gone; whether it held.
template <class F>
bool playUntil(Engine& engine, F done, double seconds) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    if (done()) return true;
    engine.runFrames(1);
  }
  return done();
}
// A run is being played (the flags are clear before the shop's first frame sets them, so the shop
// must have gone too).
auto running(const game::GameSceneObjects& o) {
  return [&o] { return !game::StopController::instance->End && !o.startScreen->activeInHierarchy(); };
}

TEST(Autopilot, StartsARunAndSweepsTheCarAcrossTheLanes) {
  Engine engine(EngineConfig{.seed = 5, .echoLog = false});
  game::GameSceneObjects o;
  ASSERT_TRUE(game::GameScene::build(engine, nullptr, &o));
  game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
  ASSERT_NE(game::buildAutopilot(engine, o), nullptr);

  // It looks round the shop first (rewards, the next car, what it can buy), then plays.
  ASSERT_TRUE(playUntil(engine, running(o), 15)) << "the play button was not tapped";

  // Twenty seconds of traffic to shoot and to get out of the way of.
  float left = 1e9f, right = -1e9f;
  for (int i = 0; i < 1200; ++i) {
    engine.runFrames(1);
    const float x = o.cars[0]->transform.position().x;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  EXPECT_GT(right - left, 2.0f) << "the car should cross at least two lanes";
  EXPECT_GT(game::ScoreController::instance->distance, 0.3f);
}

TEST(Autopilot, TakesAReviveAndTriesAgainFromTheResultScreenOnceItsButtonsUnlock) {
  Engine engine(EngineConfig{.seed = 5, .echoLog = false});
  game::GameSceneObjects o;
  ASSERT_TRUE(game::GameScene::build(engine, nullptr, &o));
  game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
  ASSERT_NE(game::buildAutopilot(engine, o), nullptr);
  ASSERT_TRUE(playUntil(engine, running(o), 15));
  engine.runSeconds(1);
  // A held revive is taken first; the next death goes to the result screen.
  game::PowerUpController::instance->revives = 1;
  game::HealthController::instance->substractHealth(5000, false);
  engine.runSeconds(2);
  ASSERT_FALSE(game::StopController::instance->End) << "the revive was not taken";
  EXPECT_EQ(game::PowerUpController::instance->revives, 0);
  game::PowerUpController::instance->nitro = false;  // the revive's nitro would shield the car
  game::HealthController::instance->substractHealth(5000, true);
  engine.runSeconds(1.5);
  ASSERT_TRUE(game::StopController::instance->End) << "tapped before the figures had counted up";
  // From the result screen it tries again, or looks round the shop and plays from there.
  EXPECT_TRUE(playUntil(engine, running(o), 15));
  EXPECT_GT(game::HealthController::instance->health, 0);
  EXPECT_TRUE(o.cars[0]->activeSelf());
}

// The second car's quests done: the coins are kept for it while they fall short of its price,
// and once they cover it the car is bought from its button and driven.
TEST(Autopilot, KeepsItsCoinsForAnUnlockedCarThenBuysItAndDrivesIt) {
  Engine engine(EngineConfig{.seed = 5, .echoLog = false});
  game::GameSceneObjects o;
  ASSERT_TRUE(game::GameScene::build(engine, nullptr, &o));
  game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
  engine.runFrames(3);                                  // the save is loaded
  game::ScoreController* score = game::ScoreController::instance;
  score->level = 2;
  score->OverallKilledCars = 150;
  score->OverallDistance = 20;
  game::MoneyController* money = game::MoneyController::instance;
  money->money = 1000;  // a good few upgrades, but not the car
  game::ShopController::instance->LoadUI();
  game::Autopilot* pilot = game::buildAutopilot(engine, o);
  ASSERT_NE(pilot, nullptr);
  const game::AchievementController* cars = game::AchievementController::instance;
  engine.runFrames(2);
  EXPECT_EQ(pilot->screen().money, 1000) << "the coins in the bank, read off the shop";
  EXPECT_EQ(pilot->screen().carOnShow, 0);

  const game::ShopController* shop = game::ShopController::instance;
  auto levels = [shop] {
    return shop->shield + shop->gun + shop->doubleGun + shop->magnet + shop->nitro + shop->laser + shop->rocket +
           shop->heal + shop->rapidshot;
  };
  const int before = levels();

  ASSERT_TRUE(playUntil(engine, running(o), 20));
  EXPECT_FALSE(cars->car2Paid);
  EXPECT_EQ(levels(), before) << "coins spent on upgrades with a car waiting to be bought";
  EXPECT_GE(money->money, 1000);
  EXPECT_EQ(game::CarChangeController::instance->actualCar, 0);

  money->money = 5000;
  game::HealthController::instance->substractHealth(5000, true);
  engine.runSeconds(1);
  ASSERT_TRUE(playUntil(engine, running(o), 30));
  EXPECT_TRUE(cars->car2Paid);
  EXPECT_EQ(game::CarChangeController::instance->actualCar, 1) << "the new car is the one driven";
  EXPECT_TRUE(o.cars[1]->activeSelf());
}

// From an empty save: the instructions, the first run, the shop's way past the locked restart, the
// gun under the first hand, the trophies under the second, the trophy and the way out, then play.
// The first run lasts as long as the autopilot survives it: it dodges the tutorial boss's fire, and
// on this seed it gets past five bosses and lasts about eleven minutes.
TEST(Autopilot, GetsThroughTheFirstStartsTutorialByTappingWhatTheHandsPointAt) {
  Engine engine(EngineConfig{.seed = 5, .echoLog = false});
  game::GameSceneObjects o;
  ASSERT_TRUE(game::GameScene::build(engine, nullptr, &o));
  ASSERT_NE(game::buildAutopilot(engine, o), nullptr);
  const auto* onboarding = game::OnboardingController::instance;
  const auto* stop = game::StopController::instance;
  bool taughtTheGun = false;
  for (int f = 0; f < 1200 * 60 && (onboarding->Onboarded == 0 || stop->Stop); ++f) {
    engine.runFrames(1);
    taughtTheGun = taughtTheGun || onboarding->ShopBlocker2->activeInHierarchy();
  }
  EXPECT_TRUE(taughtTheGun);
  EXPECT_EQ(onboarding->Onboarded, 1);
  EXPECT_GE(game::ShopController::instance->gun, 1);
  EXPECT_TRUE(game::AchievementController::instance->GetTrophyAchievements().front()->IsCollected())
      << "the onboarding trophy";
  EXPECT_FALSE(o.trophyScreen->activeSelf());
  EXPECT_FALSE(stop->Stop) << "after the tutorial the autopilot plays on";
}

}  // namespace

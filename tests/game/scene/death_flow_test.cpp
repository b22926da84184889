// A run that ends in death, played on the whole scene through its buttons: the result screen comes
// once per death and pays once, whatever still hits the wreck, and its figures reach the save on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "tests/support/allocation_counter.h"

using namespace platform;

namespace {

struct DeathFlow : ::testing::Test {
  // One file per test and process: ctest runs the tests of this file side by side.
  std::string path = ::testing::TempDir() + "lanefire_death_flow_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid()) +
                     ".sqlite";
  Engine* engine = nullptr;
  game::GameSceneObjects o;

  void SetUp() override {
    std::remove(path.c_str());
    engine = new Engine(EngineConfig{.seed = 3, .storePath = path, .echoLog = false});
    std::string error;
    ASSERT_TRUE(game::GameScene::build(*engine, &error, &o)) << error;
    game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    engine->runFrames(3);
    tap(*o.playButton);
  }
  void TearDown() override {
    delete engine;
    std::remove(path.c_str());
  }
  void tap(SceneObject& widget) {
    Rect r = widget.get<RectLayout>()->screenRect();
    engine->input().pointerDown(r.x + r.w / 2, r.y + r.h / 2);
    engine->runFrames(1);
    engine->input().pointerUp(r.x + r.w / 2, r.y + r.h / 2);
    engine->runFrames(1);
  }
  bool shown(SceneObject* screen) { return screen->find("Panel")->activeInHierarchy(); }
  // A fatal hit, then what else reaches the wreck in the same step and in the seconds after.
  void die() {
    game::HealthController* health = game::HealthController::instance;
    health->substractHealth(health->health, false);
    health->substractHealth(5000, true);
    for (int s = 0; s < 3; ++s) {
      engine->runSeconds(1);
      health->substractHealth(5000, true);
    }
  }
  game::StopController& stop() { return *game::StopController::instance; }
  game::ScoreController& score() { return *game::ScoreController::instance; }
  int money() { return game::MoneyController::instance->money; }
};

TEST_F(DeathFlow, ADeathReachesTheResultScreenOncePaysOnceAndSaves) {
  engine->runSeconds(6);
  const int before = money();
  const float distance = score().distance;
  die();

  const int paid = score().total;
  EXPECT_EQ(paid, static_cast<int>(distance * 100));  // no kills yet: distance points only
  EXPECT_EQ(money(), before + paid);
  EXPECT_TRUE(stop().End);
  EXPECT_FALSE(stop().Stop);
  EXPECT_EQ(score().distance, distance);  // the result screen does not drive on
  EXPECT_TRUE(shown(o.deathUI));
  EXPECT_FALSE(shown(o.reviveUI));
  EXPECT_EQ(score().totalText->text, std::to_string(paid));
  EXPECT_FALSE(o.pauseButton->activeSelf());
  EXPECT_FALSE(game::PowerUpController::instance->actualPlayer->activeSelf());  // the wreck is off the road

  // The figures reached the save on disk.
  SettingsStore saved(path, engine->log());
  EXPECT_FLOAT_EQ(saved.GetFloat("BestScore", -1), distance);

  // Try again: a new life, on the road, and its own death pays its own run once.
  SceneObject& restart = *o.deathUI->find("Panel/Box/RestartButton");
  ASSERT_TRUE(restart.get<Button>()->interactable);
  tap(restart);
  EXPECT_FALSE(stop().End);
  EXPECT_EQ(game::HealthController::instance->health, game::HealthController::instance->GetStartHealth());
  EXPECT_TRUE(game::PowerUpController::instance->actualPlayer->activeSelf());
  EXPECT_TRUE(o.pauseButton->activeSelf());
  EXPECT_FALSE(shown(o.deathUI));
  engine->runSeconds(3);
  const int second = money();
  die();
  EXPECT_EQ(money(), second + score().total);
  EXPECT_TRUE(shown(o.deathUI));
}

// Trying again onto a hazard still in the car's place: the new life ends in the very frame it
// starts. Its result screen must still unlock its buttons, or the player is stuck on it for good.
TEST_F(DeathFlow, ADeathInTheFrameOfTheRestartStillUnlocksTheResultScreensButtons) {
  engine->runSeconds(3);
  die();
  SceneObject& restart = *o.deathUI->find("Panel/Box/RestartButton");
  ASSERT_TRUE(restart.get<Button>()->interactable);
  game::StartGameController::instance->restartButton();
  game::HealthController::instance->substractHealth(5000, false);
  engine->runSeconds(3);
  EXPECT_TRUE(shown(o.deathUI));
  EXPECT_TRUE(restart.get<Button>()->interactable);
  EXPECT_TRUE(o.deathUI->find("Panel/Box/ShopButton")->get<Button>()->interactable);
}

TEST_F(DeathFlow, AHeldReviveIsOfferedFirstAndDecliningItOpensTheResultScreen) {
  engine->runSeconds(3);
  game::PowerUpController::instance->revives = 1;
  const int before = money();
  die();
  EXPECT_TRUE(shown(o.reviveUI));
  EXPECT_FALSE(shown(o.deathUI));
  EXPECT_EQ(money(), before);
  EXPECT_TRUE(stop().End);

  tap(*o.reviveUI->find("Panel/Box/DeclineButton"));
  // An advert plays first, the world standing still under it; its end opens the result screen.
  engine->runSeconds(1.5);
  EXPECT_FALSE(shown(o.reviveUI));
  EXPECT_FALSE(shown(o.deathUI));
  EXPECT_TRUE(stop().Stop);
  engine->runSeconds(game::OfflineInterstitial::kCountdownSeconds);
  EXPECT_TRUE(shown(o.deathUI));
  EXPECT_EQ(money(), before + score().total);
  EXPECT_EQ(game::PowerUpController::instance->revives, 0);
}

TEST_F(DeathFlow, TakingTheReviveDrivesOnWithTheRunKept) {
  engine->runSeconds(3);
  game::PowerUpController::instance->revives = 1;
  const int before = money();
  die();
  const float distance = score().distance;
  tap(*o.reviveUI->find("Panel/Box/ReviveButton"));
  engine->runSeconds(1);
  EXPECT_FALSE(stop().End);
  EXPECT_FALSE(shown(o.reviveUI));
  EXPECT_FALSE(shown(o.deathUI));
  EXPECT_TRUE(game::PowerUpController::instance->actualPlayer->activeSelf());
  EXPECT_TRUE(o.pauseButton->activeSelf());
  EXPECT_GT(score().distance, distance);  // the same run goes on from where it ended
  EXPECT_EQ(money(), before);
  // The revive is spent and counted, and the car drives on under nitro.
  game::PowerUpController* p = game::PowerUpController::instance;
  EXPECT_EQ(p->revives, 0);
  EXPECT_FALSE(p->reviveHearts[0]->activeSelf());
  EXPECT_TRUE(p->nitro);
  EXPECT_EQ(score().revives, 1);
}

// The screen effects as the player sees them: every hit flashes, again and again; below a fifth of
// health the red pulses without a hit until a heal; a heal flashes green.
TEST_F(DeathFlow, EveryHitFlashesLowHealthPulsesAndAHealFlashesGreen) {
  game::HealthController* health = game::HealthController::instance;
  auto alpha = [&](const char* overlay) {
    return engine->scene().find(std::string("Canvas/") + overlay)->get<Image>()->color.a;
  };
  // The most an overlay shows over `seconds`.
  auto peak = [&](const char* overlay, float seconds) {
    float most = 0;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      engine->runFrames(1);
      most = std::max(most, alpha(overlay));
    }
    return most;
  };
  engine->runSeconds(1);
  for (int hit = 0; hit < 2; ++hit) {
    health->substractHealth(1, false);
    EXPECT_GT(peak("DamageGradient", 0.3f), 0.5f) << "hit " << hit;
    engine->runSeconds(0.3f);
    EXPECT_EQ(alpha("DamageGradient"), 0) << "hit " << hit;
  }
  health->substractHealth(health->health - health->GetStartHealth() / 10, false);
  engine->runSeconds(1);
  EXPECT_GT(peak("DamageGradient", 1.0f), 0.5f);
  health->AddHealth(0);
  health->AddHealth(0);  // 10 % and two sevenths: out of the red
  EXPECT_GT(peak("HealGradient", 0.4f), 0.5f);
  engine->runSeconds(1);
  EXPECT_EQ(peak("DamageGradient", 1.0f), 0);
  EXPECT_EQ(alpha("HealGradient"), 0);
}

// Everything a death shows was made with the scene: dying, counting up, paying out and trying again
// touch the heap not once, the first death of a fresh save file included (its first new best).
TEST_F(DeathFlow, DyingAndTryingAgainAllocateNothing) {
  engine->runSeconds(2);
  for (int life = 0; life < 3; ++life) {
    const long before = lanefire::testing::allocationCount();
    die();
    game::StartGameController::instance->restartButton();
    engine->runSeconds(2);
    EXPECT_EQ(lanefire::testing::allocationCount() - before, 0) << "life " << life;
  }
}

}  // namespace

// Restarting and reviving on the whole scene, through the buttons a player taps: a restart resumes
// the level from its checkpoint as a new run, a revive continues the same run.
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"

using namespace platform;

namespace {

struct RunFlow : ::testing::Test {
  Engine engine{EngineConfig{.seed = 7, .storePath = ":memory:", .echoLog = false}};
  game::GameSceneObjects o;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
    game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    engine.runFrames(3);
    tap(*o.playButton);
  }
  void tap(SceneObject& widget) {
    Rect r = widget.get<RectLayout>()->screenRect();
    engine.input().pointerDown(r.x + r.w / 2, r.y + r.h / 2);
    engine.runFrames(1);
    engine.input().pointerUp(r.x + r.w / 2, r.y + r.h / 2);
    engine.runFrames(1);
  }
  void die() {
    game::HealthController::instance->substractHealth(5000, true);
    engine.runSeconds(3);
  }
  int trafficOnTheRoad() {
    int n = 0;
    for (const char* tag : {"TrafficCar", "Truck", "Police"})
      for (SceneObject* car : *game::ObjectPooler::instance->queue(tag)) n += car->activeSelf() ? 1 : 0;
    return n;
  }
  game::ScoreController& score() { return *game::ScoreController::instance; }
  SettingsStore& store() { return *engine.scene().service<SettingsStore>(); }
};

TEST_F(RunFlow, ARestartAfterDeathResumesTheLevelAtItsCheckpointAndCountsOnlyTheNewRun) {
  // A boss of level 2 fell at 0.4 km: that is the checkpoint.
  score().level = 3;
  score().saveDistance = 0.4f;
  score().distance = 0.45f;
  game::EnemySpawner::instance->canSpawn = false;
  engine.runSeconds(4);
  score().KilledCars = 12;
  const float reached = score().distance;
  die();
  ASSERT_TRUE(o.deathUI->find("Panel")->activeInHierarchy());

  tap(*o.restartButton);
  EXPECT_FALSE(game::StopController::instance->End);
  EXPECT_FLOAT_EQ(score().distance, 0.4f);
  EXPECT_FLOAT_EQ(score().startDistance, 0.4f);
  EXPECT_EQ(score().level, 3);
  EXPECT_FLOAT_EQ(score().BestDistance, reached);
  EXPECT_EQ(score().KilledCars, 0);
  EXPECT_EQ(game::SpawnHole::instance->carsDestroyed, 30);
  EXPECT_FALSE(game::EnemySpawner::instance->canSpawn);  // no boss was on the road to send back
  EXPECT_EQ(store().GetInt("Level", 0), 3);              // the restart saved the game

  // The new run's result counts its own kills and its own kilometres, not the checkpoint's.
  engine.runSeconds(5.6);
  score().KilledCars = 4;
  const float driven = score().distance - 0.4f;
  EXPECT_NEAR(driven, 0.2f, 0.01f);
  die();
  EXPECT_EQ(score().total, 4 + static_cast<int>(driven * 100));
}

TEST_F(RunFlow, ARestartDuringABossFightSendsTheBossBackAndLetsItComeAgain) {
  game::HealthController::instance->godMode = true;
  game::EnemySpawner* spawner = game::EnemySpawner::instance;
  score().distance = score().saveDistance + spawner->getDistanceToNextBoss();
  engine.runFrames(3);
  ASSERT_NE(spawner->actualBoss, nullptr);
  ASSERT_TRUE(spawner->actualBoss->activeSelf());
  spawner->canSpawn = false;
  game::StartGameController::instance->restartButton();
  EXPECT_FALSE(spawner->actualBoss->activeSelf());
  EXPECT_TRUE(spawner->canSpawn);
  EXPECT_FALSE(game::StopController::instance->BossFight);
}

TEST_F(RunFlow, ARevivePicksTheSameRunUpWithItsKillsTrafficAndANitro) {
  game::EnemySpawner::instance->canSpawn = false;
  engine.runSeconds(8);
  game::PowerUpController::instance->revives = 1;
  game::HealthController::instance->substractHealth(5000, true);
  engine.runSeconds(1.5);
  ASSERT_GT(trafficOnTheRoad(), 0);
  const float distance = score().distance;
  const int kills = score().KilledCars = 9;
  tap(*o.reviveUI->find("Panel/Box/ReviveButton"));
  engine.runFrames(2);
  EXPECT_FALSE(game::StopController::instance->End);
  EXPECT_EQ(score().KilledCars, kills);
  EXPECT_GE(score().distance, distance);
  EXPECT_GT(trafficOnTheRoad(), 0);  // the road was not cleared
  EXPECT_TRUE(game::PowerUpController::instance->nitro);
  EXPECT_EQ(game::HealthController::instance->health, game::HealthController::instance->GetStartHealth());

  // A restart from there drops what the revive left: the nitro and any revive held.
  game::PowerUpController::instance->revives = 1;
  game::StartGameController::instance->restartButton();
  engine.runFrames(2);  // a timed power-up with no time left ends on the next step
  EXPECT_FALSE(game::PowerUpController::instance->nitro);
  EXPECT_EQ(game::PowerUpController::instance->revives, 0);
  EXPECT_EQ(trafficOnTheRoad(), 0);
}

}  // namespace

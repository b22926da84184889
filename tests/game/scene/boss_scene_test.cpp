// The bosses in the whole scene: the roster as the bounty board names it, and a fight from the
// checkpoint to the next level's road.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/ui/button.h"

using namespace platform;

namespace {

struct Game {
  Engine engine{EngineConfig{.storePath = ":memory:", .echoLog = false}};
  game::GameSceneObjects o;
  Game() {
    std::string error;
    EXPECT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
    game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    engine.runFrames(2);
  }
  game::EnemyController& boss(int level) {
    return *o.bosses->transform.GetChild(level - 1)->object().get<game::EnemyController>();
  }
};

TEST(BossScene, TwentyBossesInLevelOrderNamedAsTheBountiesWithEveryKind) {
  Game g;
  const char* names[] = {"Mr. White", "Archer",     "Ms. Fast",   "Lord Destroyer", "Snake",
                         "Rat King",  "The Hammer", "The Pirate", "Sir Skeleton",   "Gideon",
                         "Dwayne",    "Otaktay",    "The Wolf",   "Rouncey",        "Rhino",
                         "Joker",     "Freak",      "The Prince", "Shade",          "Mr Inferno"};
  ASSERT_EQ(g.o.bosses->transform.childCount(), 20);
  std::set<std::string> kinds;
  for (int level = 1; level <= 20; ++level) {
    SceneObject& b = g.o.bosses->transform.GetChild(level - 1)->object();
    EXPECT_EQ(b.name, names[level - 1]);
    EXPECT_EQ(g.boss(level).enemyLevel, level);
    EXPECT_FALSE(b.activeSelf());
    kinds.insert(b.tag);
    if (b.tag == "Spider") {
      EXPECT_EQ(g.boss(level).guns.size(), 4u) << b.name;
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"Pickup", "Helicopter", "Spider", "APC", "Buggy", "Tank"}));
  EXPECT_NE(g.o.onboardingBoss, nullptr);
  EXPECT_EQ(game::EnemySpawner::instance->OnboardingBoss, g.o.onboardingBoss);
}

TEST(BossScene, BeatingTheBossFromACheckpointRaisesTheLevelMovesTheCheckpointAndChangesTheRoad) {
  Game g;
  auto* score = game::ScoreController::instance;
  auto* spawner = game::EnemySpawner::instance;
  auto* road = game::SpawnRoad::Instance;
  game::HealthController::instance->godMode = true;
  score->level = 1;
  score->saveDistance = 10;
  g.o.playButton->get<Button>()->click();
  g.engine.runFrames(2);
  ASSERT_NEAR(score->distance, 10, 0.01f);  // the run starts from the checkpoint
  const float first = spawner->getDistanceToNextBoss();
  score->distance = 10 + first - 0.05f;  // the last stretch before the boss, about 1.4 s
  g.engine.runSeconds(1);
  EXPECT_EQ(spawner->actualBoss, nullptr);
  g.engine.runSeconds(0.6);
  ASSERT_NE(spawner->actualBoss, nullptr);
  EXPECT_EQ(spawner->actualBoss->name, "Mr. White");
  EXPECT_TRUE(game::StopController::instance->BossFight);

  game::EnemyController& b = g.boss(1);
  for (int f = 0; f < 900 && !b.canHit; ++f) g.engine.runFrames(1);  // it drives down to its row
  ASSERT_TRUE(b.canHit);
  b.SubstractHealth(b.health);
  const float kill = score->distance;
  EXPECT_EQ(score->KilledBosses, 1);
  EXPECT_NEAR(score->saveDistance, kill, 1e-4f);
  g.engine.runSeconds(3);  // the death animation ends the fight and the level
  EXPECT_EQ(score->level, 2);
  EXPECT_FALSE(spawner->actualBoss->activeSelf());
  EXPECT_FALSE(game::StopController::instance->BossFight);
  EXPECT_TRUE(spawner->canSpawn);
  EXPECT_EQ(road->nextRoad, 1);

  // The road scrolls on in the new kind: within a few seconds new segments are desert.
  g.engine.runSeconds(4);
  int desert = 0;
  for (SceneObject* s : *game::ObjectPooler::instance->queue("RoadDesert")) desert += s->activeSelf() ? 1 : 0;
  EXPECT_GT(desert, 0);
  EXPECT_FALSE(road->boost);

  // The next boss comes the second level's distance after the kill.
  score->distance = kill + spawner->getDistanceToNextBoss() - 0.01f;
  g.engine.runFrames(2);
  EXPECT_EQ(spawner->actualBoss->name, "Mr. White");
  score->distance = kill + spawner->getDistanceToNextBoss();
  g.engine.runFrames(2);
  EXPECT_EQ(spawner->actualBoss->name, "Archer");
}

TEST(BossScene, ARestartInTheMiddleOfAFightSendsTheBossBackToComeAgainAtTheSameDistance) {
  Game g;
  auto* score = game::ScoreController::instance;
  auto* spawner = game::EnemySpawner::instance;
  game::HealthController::instance->godMode = true;
  score->level = 4;  // the tank, which drops mines
  g.o.playButton->get<Button>()->click();
  g.engine.runFrames(2);
  score->distance = score->saveDistance + spawner->getDistanceToNextBoss();
  g.engine.runSeconds(12);  // down to its row and a few mines on the road
  ASSERT_NE(spawner->actualBoss, nullptr);
  game::EnemyController& b = g.boss(4);
  b.SubstractHealth(b.health / 2);
  int mines = 0;
  for (SceneObject* mine : *game::ObjectPooler::instance->queue("Mine")) mines += mine->activeSelf() ? 1 : 0;
  ASSERT_GT(mines, 0);
  game::StartGameController::instance->restartButton();
  EXPECT_FALSE(spawner->actualBoss->activeSelf());
  EXPECT_EQ(spawner->actualBoss->transform.position(), game::EnemyController::kWaitingPlace);
  EXPECT_EQ(b.health, b.StartEnemyHealth());
  EXPECT_FALSE(b.canHit);
  EXPECT_TRUE(spawner->canSpawn);
  for (SceneObject* mine : *game::ObjectPooler::instance->queue("Mine")) EXPECT_FALSE(mine->activeSelf());
  // Back at the checkpoint, the same boss comes after the same distance.
  g.engine.runFrames(2);
  EXPECT_FALSE(spawner->actualBoss->activeSelf());
  score->distance = score->saveDistance + spawner->getDistanceToNextBoss();
  g.engine.runFrames(2);
  EXPECT_TRUE(g.boss(4).object().activeSelf());
}

}  // namespace

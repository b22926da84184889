// When a boss comes and which: the wanted level, the distance from the checkpoint, the river hold,
// the endless tables and the onboarding boss.
#include <gtest/gtest.h>

#include "boss_support.h"
#include "game/road/object_pooler.h"

namespace game::testing {
namespace {

// Past the roster the wanted level is (level - 20) % 14 + 6. Level 21 gives 1 + 6 = 7, so the
// first pass starts at 7, while level 34 gives 14 % 14 + 6 = 6, and level 100 gives 80 % 14 + 6 =
// 16.
TEST(EnemySpawnerLevels, TheRosterLevelEachLevelWants) {
  struct Case {
    int level, wanted;
  };
  // The roster first; then the middle of it comes round again, levels 6 to 19, for ever.
  const Case cases[] = {{1, 1},  {5, 5},  {20, 20}, {21, 7}, {22, 8},  {33, 19},
                        {34, 6}, {35, 7}, {47, 19}, {48, 6}, {100, 16}};
  for (const Case& c : cases) EXPECT_EQ(EnemySpawner::WantedLevel(c.level, 20), c.wanted) << "level " << c.level;
}

// Twenty bosses of levels 1 to 20, so bosses[n] is the boss of level n + 1. SetUp leaves build()
// to each test, which can first change distances or add a boss of its own.
struct Spawner : BossFixture {
  std::vector<platform::SceneObject*> bosses;
  void SetUp() override {
    for (int level = 1; level <= 20; ++level) bosses.push_back(&boss({.level = level}));
  }
  EnemyController& at(int level) { return *bosses[static_cast<std::size_t>(level - 1)]->get<EnemyController>(); }
};

TEST_F(Spawner, TheBossComesOnTheFirstStepTheDistanceReachesTheCheckpointPlusItsLevelsDistance) {
  // Index 4 belongs to level 5: with the checkpoint at 20 the boss is due at 20 + 3 = 23, so 22.99
  // is still too early.
  spawner->DistancesToBoss[4] = 3.0f;
  build();
  score->level = 5;
  score->saveDistance = 20;
  score->distance = 22.99f;
  frames(3);
  EXPECT_EQ(spawner->actualBoss, nullptr);
  EXPECT_TRUE(spawner->canSpawn);
  score->distance = 23.0f;
  frames(2);
  EXPECT_EQ(spawner->actualBoss, bosses[4]);
  EXPECT_TRUE(bosses[4]->activeSelf());
  EXPECT_TRUE(stop->BossFight);
  EXPECT_FALSE(spawner->canSpawn);
  // One boss at a time.
  score->level = 6;
  score->distance = 100;
  frames(2);
  EXPECT_EQ(spawner->actualBoss, bosses[4]);
}

TEST_F(Spawner, NoBossWhileARiverIsOnTheRoadNorWhileTheWorldIsStopped) {
  build();
  // The distance stays at 50 throughout. The spawn at the end shows it was enough all along, so
  // the two empty results come from the river and from Stop alone.
  score->distance = 50;
  platform::SceneObject* river = pooler->SpawnFromPool("River", {3, 40, 0}, platform::Quat::identity());
  ASSERT_NE(river, nullptr);
  frames(5);
  EXPECT_EQ(spawner->actualBoss, nullptr);
  // The river goes before the stop is set, so each hold is tested by itself.
  river->SetActive(false);
  stop->Stop = true;
  frames(3);
  EXPECT_EQ(spawner->actualBoss, nullptr);
  stop->Stop = false;
  frames(2);
  EXPECT_EQ(spawner->actualBoss, bosses[0]);
}

TEST_F(Spawner, EndlessLevelsComeTenKilometresApartWithTheTablesThenTheMaximum) {
  build();
  struct Case {
    int level, boss, damage, health;
  };
  // Levels 27 and 34 share damage 70 and health 47000, the maximum, though different bosses come.
  // No boss appears twice, so the values read belong to the row at hand.
  const Case cases[] = {{21, 7, 61, 21000}, {26, 12, 66, 26000}, {27, 13, 70, 47000}, {34, 6, 70, 47000}};
  for (const Case& c : cases) {
    score->level = c.level;
    score->saveDistance = 100;
    score->distance = 109.9f;
    // The previous row's spawn cleared canSpawn and set actualBoss. No fight is played to its end
    // here, so both are put back by hand.
    spawner->canSpawn = true;
    spawner->actualBoss = nullptr;
    frames(1);
    EXPECT_EQ(spawner->actualBoss, nullptr) << "level " << c.level;
    score->distance = 110;
    frames(2);
    ASSERT_EQ(spawner->actualBoss, bosses[static_cast<std::size_t>(c.boss - 1)]) << "level " << c.level;
    EXPECT_EQ(at(c.boss).damage, c.damage) << "level " << c.level;
    EXPECT_EQ(at(c.boss).health, c.health) << "level " << c.level;
    spawner->actualBoss->SetActive(false);
  }
}

TEST_F(Spawner, BeforeOnboardingTheOnboardingBossComesInsteadOfTheFirst) {
  platform::SceneObject& apart = engine.scene().create("Apart");
  platform::SceneObject& rookie = boss({.level = 0}, &apart);
  spawner->OnboardingBoss = &rookie;
  build();
  onboarding->Onboarded = 0;
  score->distance = 2;
  frames(2);
  EXPECT_EQ(spawner->actualBoss, &rookie);
  EXPECT_TRUE(rookie.activeSelf());
  EXPECT_FALSE(bosses[0]->activeSelf());
}

// The roster stops at level 2, so level 3 finds no match. canSpawn must stay true, or the spawner
// would stop looking after one failed search.
TEST(EnemySpawnerRoster, ARosterWithNoBossForTheLevelSpawnsNothingAndKeepsLooking) {
  BossWorld w;
  w.boss({.level = 1});
  w.boss({.level = 2});
  w.build();
  w.score->level = 3;
  w.score->distance = 100;
  w.frames(5);
  EXPECT_EQ(w.spawner->actualBoss, nullptr);
  EXPECT_TRUE(w.spawner->canSpawn);
}

}  // namespace
}  // namespace game::testing

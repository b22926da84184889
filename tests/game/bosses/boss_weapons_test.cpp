// Boss weapons: each kind's gun order and counts, the count running on while the run is ended,
// mines, sweeping turrets and the side guns.
#include <gtest/gtest.h>

#include <cmath>

#include "boss_support.h"
#include "game/bosses/enemy_gun_rotation.h"
#include "game/bosses/mine_controller.h"
#include "game/bosses/shot_enemy_side.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/rigidbody.h"

namespace game::testing {
namespace {

// One boss kind with its gun count and pattern length, and the order its guns must fire in.
struct Pattern {
  const char* kind;
  int guns;
  float bulletsInPattern;
  std::vector<int> order;  // the gun of each shot, in turn
};

struct Shooters : BossFixture, ::testing::WithParamInterface<Pattern> {};

TEST_P(Shooters, FireTheirGunsInTheirOrder) {
  const Pattern& p = GetParam();
  platform::SceneObject& o = boss({.kind = p.kind, .guns = p.guns});
  build();
  EnemyController& b = fighting(o);
  b.ShootPatternInterval = 0.3f;
  b.PatternBulletInterval = 0.05f;
  b.BulletsInPattern = p.bulletsInPattern;
  // The length of the expected order decides how many shots to wait for, so a boss that stops
  // early fails on size as well as content.
  EXPECT_EQ(firedGuns(b, static_cast<int>(p.order.size())), p.order);
}

// The lists run past one pattern where the restart matters. The APC gives each gun a whole pattern
// of 3 and returns to gun 0 after 9 shots. The Spider changes gun with each shot, so 6 bullets on
// 4 guns go 0 1 2 3 0 1, and the next pattern begins at gun 0 again instead of going on to 2.
// Buggy and Pickup have two guns here but fire only the first.
INSTANTIATE_TEST_SUITE_P(Kinds, Shooters,
                         ::testing::Values(Pattern{"APC", 3, 3, {0, 0, 0, 1, 1, 1, 2, 2, 2, 0}},
                                           Pattern{"Spider", 4, 6, {0, 1, 2, 3, 0, 1, 0, 1}},
                                           Pattern{"Buggy", 2, 3, {0, 0, 0, 0}}, Pattern{"Pickup", 2, 3, {0, 0, 0}},
                                           Pattern{"Helicopter", 1, 1, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.kind); });

// The spacing of the shots tells the patterns apart: at most one shot per interval.
std::vector<int> shotFrames(BossWorld& w, EnemyController& b, int shots) {
  std::vector<int> frames;
  std::vector<platform::SceneObject*> bullets(w.pooler->queue("EnemyShot1")->begin(),
                                              w.pooler->queue("EnemyShot1")->end());
  for (int f = 0; f < 3000 && static_cast<int>(frames.size()) < shots; ++f) {
    w.frames(1);
    for (platform::SceneObject* bullet : bullets)
      if (bullet->activeSelf()) {
        frames.push_back(f);
        // Switched off once counted; left active, the same bullet would be counted again on the
        // next frame.
        bullet->SetActive(false);
      }
  }
  (void)b;
  return frames;
}

TEST(BossPatterns, APatternHasAtLeastTwoShotsAndTheTanksFourAfterTwoSlowOnes) {
  struct Case {
    const char* kind;
    float bulletsInPattern;
    int perPattern;
  };
  // The last column is the pattern length expected after the minimum is applied: 1 becomes 2 for
  // Buggy and Spider and 4 for the Tank, while a Tank's 6 stays 6.
  const Case cases[] = {{"Buggy", 1, 2}, {"Spider", 1, 2}, {"Tank", 1, 4}, {"Tank", 4, 4}, {"Tank", 6, 6}};
  for (const Case& c : cases) {
    // A new world for each case keeps timers, counts and spent bullets from leaking into the next
    // one.
    BossWorld w;
    platform::SceneObject& o = w.boss({.kind = c.kind, .guns = 4});
    w.build();
    EnemyController& b = w.fighting(o);
    b.ShootPatternInterval = 0.5f;   // 30 frames
    b.PatternBulletInterval = 0.1f;  // 6 frames
    b.BulletsInPattern = c.bulletsInPattern;
    // Two patterns' worth of shots, so the pause between one pattern and the next is measured too.
    const std::vector<int> at = shotFrames(w, b, c.perPattern * 2);
    ASSERT_EQ(static_cast<int>(at.size()), c.perPattern * 2) << c.kind;
    // A long gap starts each pattern: for the tank, its first three shots are all long gaps.
    const int longGaps = std::string(c.kind) == "Tank" ? 3 : 1;
    for (int i = 1; i < static_cast<int>(at.size()); ++i) {
      // Shot i is measured against the one before it, so the loop starts at 1. With 4 per pattern
      // the Tank's shots 1 and 2 follow long gaps, 3 a short one, and 4, the start of the next
      // pattern, a long one again.
      const int inPattern = i % c.perPattern;
      const bool longGap = inPattern < longGaps;
      const int gap = at[static_cast<std::size_t>(i)] - at[static_cast<std::size_t>(i - 1)];
      // 20 frames lies between the short interval of 6 and the long one of 30, which leaves room
      // for a frame or two of rounding.
      EXPECT_EQ(gap > 20, longGap) << c.kind << " " << c.bulletsInPattern << " shot " << i << " gap " << gap;
    }
  }
}

TEST(BossPatterns, TheTankWindsUpOnItsThirdShotAndCoolsAtTheEndOfItsBurst) {
  BossWorld w;
  platform::SceneObject& o = w.boss({.kind = "Tank"});
  w.build();
  EnemyController& b = w.fighting(o);
  b.ShootPatternInterval = 0.2f;
  b.PatternBulletInterval = 0.05f;
  b.BulletsInPattern = 5;
  auto* gun = b.guns[0]->get<platform::Animator>();
  std::vector<bool> fast;
  for (int shots = 1; shots <= 6; ++shots) {
    // Waits for exactly one more shot, so the flag is read as it stands right after that shot.
    // With 5 bullets in a pattern, the fifth reading is the end of the burst and the sixth is the
    // first shot of the next.
    w.firedGuns(b, 1);
    fast.push_back(gun->GetBool("ShootingFast"));
  }
  EXPECT_EQ(fast, (std::vector<bool>{false, false, true, true, false, false}));
}

TEST(BossPatterns, WhileTheRunIsEndedNothingFiresButTheCountRunsOnAndTheFirstDueShotFiresAtOnce) {
  BossWorld w;
  platform::SceneObject& o = w.boss({.kind = "Spider", .guns = 4, .mineDrops = 1});
  w.build();
  EnemyController& b = w.fighting(o);
  b.ShootPatternInterval = 0.1f;
  b.PatternBulletInterval = 0.1f;
  b.BulletsInPattern = 6;
  b.DropMines = true;
  b.MinePatternInterval = 0.1f;
  b.MineInPatternInterval = 0.1f;
  b.MinesInPattern = 3;
  w.stop->End = true;
  w.frames(1);
  w.frames(30);  // the timers stand past the interval: a count rises every frame
  EXPECT_EQ(w.activeOf("EnemyShot1"), 0);
  EXPECT_EQ(w.activeOf("Mine"), 0);
  const int before = b.PatternBullet();
  w.frames(1);
  // Checked for a change and not for a rise, so a count that starts over at the end of its pattern
  // passes as well.
  EXPECT_NE(b.PatternBullet(), before);
  w.stop->End = false;
  w.frames(1);
  // Exactly one bullet: the shots that fell due during the 32 ended frames are not made up for.
  EXPECT_EQ(w.activeOf("EnemyShot1"), 1);
}

TEST(BossMines, APatternOfThreeDropsFromTwoPointsLaysSixMines) {
  BossWorld w;
  platform::SceneObject& o = w.boss({.kind = "APC", .mineDrops = 2});
  w.build();
  EnemyController& b = w.fighting(o, {3, 8, 0});
  b.Shoot = false;
  b.DropMines = true;
  b.MinePatternInterval = 1.0f;
  b.MineInPatternInterval = 0.1f;
  b.MinesInPattern = 3;
  w.frames(80);  // one pattern: a second's wait, then three drops 0.1 s apart
  // The drops come at about 1.0, 1.1 and 1.2 s, and 80 frames are 1.33 s, so all three are done.
  // After 30 more frames the time is 1.83 s, short of the next pattern at about 2.2 s.
  EXPECT_EQ(w.activeOf("Mine"), 6);
  w.frames(30);  // the next pattern waits a second from the last drop
  EXPECT_EQ(w.activeOf("Mine"), 6);
}

TEST(BossMines, AMineGoesOffByItselfLowOnTheScreenAndNitroLetsTheCarThrough) {
  BossWorld w;
  w.build();
  // At x = 0 the mine is well away from the car at x = 3, so touching the car cannot be what sets
  // it off.
  platform::SceneObject* mine = w.pooler->SpawnFromPool("Mine", {0, 5, 0}, platform::Quat::identity());
  auto* m = mine->get<MineController>();
  m->PrepareForSpawn();
  m->speed = 5;
  w.frames(20);
  EXPECT_FALSE(m->HasExploded());
  w.frames(60);
  EXPECT_LT(mine->transform.position().y, m->ExplodeY() + 0.2f);
  EXPECT_TRUE(m->HasExploded());

  w.health->health = 100;
  w.health->startHealt = 100;
  w.powerUps->nitro = true;
  w.player->transform.setPosition({3, 3, 0});  // above the line where mines go off by themselves
  // Spawned right on the car, so the two overlap from the first frame and only nitro can explain a
  // mine that stays whole.
  platform::SceneObject* under =
      w.pooler->SpawnFromPool("Mine", w.player->transform.position(), platform::Quat::identity());
  under->get<MineController>()->PrepareForSpawn();
  w.frames(3);
  EXPECT_FALSE(under->get<MineController>()->HasExploded());
  EXPECT_EQ(w.health->health, 100);
  w.powerUps->nitro = false;
  // Taken away before more frames run; with nitro off, this mine would hit the car as well and the
  // health below would not be 75.
  under->SetActive(false);
  platform::SceneObject* hit =
      w.pooler->SpawnFromPool("Mine", w.player->transform.position(), platform::Quat::identity());
  hit->get<MineController>()->PrepareForSpawn();
  w.frames(3);
  EXPECT_TRUE(hit->get<MineController>()->HasExploded());
  EXPECT_EQ(w.health->health, 75);  // a quarter of the car's full health
}

TEST(BossTurrets, ASweepTurnsBackPastItsLimits) {
  BossWorld w;
  platform::SceneObject& gun = w.engine.scene().create("Turret");
  auto* turn = gun.add<EnemyGunRotation>();
  turn->rotateRandom = true;
  turn->RandomRotationSpeed = 60;
  w.build();
  float highest = 0, lowest = 0;
  int reversals = 0;
  bool wasLeft = turn->SweepingLeft();
  for (int f = 0; f < 600; ++f) {
    w.frames(1);
    // This is the z component of the quaternion, the sine of half the angle, and not degrees; the
    // limits are compared on the same scale.
    const float z = gun.transform.rotation().z;
    highest = std::max(highest, z);
    lowest = std::min(lowest, z);
    reversals += turn->SweepingLeft() != wasLeft ? 1 : 0;
    wasLeft = turn->SweepingLeft();
  }
  // At 1 degree a frame, 600 frames give the turret 600 degrees of travel, enough for several full
  // sweeps.
  EXPECT_GE(reversals, 4);
  // One frame's turn (1 degree, about 0.009 of z) past a limit at most.
  EXPECT_GT(highest, EnemyGunRotation::kMaxAngle);
  EXPECT_LT(highest, EnemyGunRotation::kMaxAngle + 0.01f);
  EXPECT_LE(lowest, EnemyGunRotation::kMinAngle);
  EXPECT_GT(lowest, EnemyGunRotation::kMinAngle - 0.01f);
}

TEST(BossTurrets, AnAimingTurretPointsItsFireAtTheCar) {
  BossWorld w;
  platform::SceneObject& gun = w.engine.scene().create("Turret");
  gun.transform.localPosition = {1, 6, 0};
  gun.add<EnemyGunRotation>();
  w.player->transform.setPosition({5, -2, 0});
  w.build();
  w.frames(120);
  // The barrel points down its own -y, which must now point from the gun to the car.
  const platform::Vec3 down = gun.transform.TransformDirection({0, -1, 0});
  // From the gun at (1, 6) to the car at (5, -2). Divided by its length of 8.94 it gives the
  // direction (0.447, -0.894).
  const platform::Vec3 to{4, -8, 0};
  const float len = std::sqrt(to.x * to.x + to.y * to.y);
  EXPECT_NEAR(down.x, to.x / len, 0.01f);
  EXPECT_NEAR(down.y, to.y / len, 0.01f);
}

TEST(BossSideGuns, FireOnlyBelowTheirLineAndAtMostOnceAnInterval) {
  BossWorld w;
  platform::SceneObject& side = w.engine.scene().create("SideGuns");
  side.transform.localPosition = {3, 9, 0};
  auto* guns = side.add<ShotEnemySide>();
  guns->spawnTime = 0.5f;
  for (float x : {-1.0f, 1.0f}) {
    platform::SceneObject& m = w.engine.scene().create("Muzzle", &side);
    m.transform.localPosition = {x, 0, 0};
    guns->BulletSpawnPlace.push_back(&m);
  }
  w.build();
  // 90 frames are 1.5 s, three intervals, so it is the height of 9 and not the timer that holds
  // the guns back.
  w.frames(90);
  EXPECT_EQ(w.activeOf("EnemyShot4"), 0);
  side.transform.setPosition({3, 6.9f, 0});
  w.frames(2);
  EXPECT_EQ(w.activeOf("EnemyShot4"), 2);  // the time had come long ago: the first volley is at once
  w.frames(25);
  // At most 27 frames after the first volley, still inside the interval of 30. Ten more pass it
  // but stay short of a third volley, and as spent bullets stay active the count adds up to 4.
  EXPECT_EQ(w.activeOf("EnemyShot4"), 2);
  w.frames(10);
  EXPECT_EQ(w.activeOf("EnemyShot4"), 4);
}

}  // namespace
}  // namespace game::testing

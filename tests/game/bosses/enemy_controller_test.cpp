// A boss in its fight: the movement modes at their bounds, damage, the health bar, smoke and fire,
// death and reset.
#include <gtest/gtest.h>

#include "boss_support.h"
#include "game/bosses/mine_controller.h"
#include "game/flow/score_controller.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace game::testing {
namespace {

struct Boss : BossFixture {
  platform::SceneObject* o = nullptr;
  void SetUp() override {
    o = &boss({.health = 1000});
    build();
  }
  EnemyController& e() { return *o->get<EnemyController>(); }
  float x() const { return o->transform.position().x; }
};

TEST_F(Boss, APatrolTurnsAtEachEdgeOfTheRoad) {
  EnemyController& b = fighting(*o, {3, 4, 0});
  b.Shoot = false;
  b.move = true;
  float lowest = 10, highest = -10;
  bool turnedAtLeft = false;
  for (int f = 0; f < 600; ++f) {
    frames(1);
    lowest = std::min(lowest, x());
    highest = std::max(highest, x());
    turnedAtLeft = turnedAtLeft || !b.MovingLeft();
    if (turnedAtLeft && highest >= 6.2f && !b.MovingLeft()) break;
  }
  // A step of 2 units a second at 60 frames overshoots an edge by at most one step.
  EXPECT_NEAR(lowest, 0, 0.04f);
  EXPECT_GE(highest, 6.2f);
  EXPECT_LE(highest, 6.24f);
}

TEST_F(Boss, FollowingSettlesUnderTheCarAndKeepingAwayStopsAtItsBound) {
  EnemyController& b = fighting(*o, {3, 4, 0});
  b.Shoot = false;
  b.follow = true;
  player->transform.setPosition({4.5f, -4, 0});
  frames(600);
  EXPECT_NEAR(x(), 4.5f, 0.02f);
  // Within one step of the car it holds still.
  const float settled = x();
  frames(30);
  EXPECT_EQ(x(), settled);

  b.follow = false;
  b.followReverse = true;
  player->transform.setPosition({5.5f, -4, 0});
  frames(900);
  // Left of the car it drifts left while at 1 or more, so it stops just under 1.
  EXPECT_LT(x(), 1.0f);
  EXPECT_GT(x(), 0.98f);
}

TEST_F(Boss, NoSidewaysMoveWhileTheRunIsEndedButADescentGoesOn) {
  EnemyController& b = fighting(*o, {3, 4, 0});
  b.Shoot = false;
  b.move = true;
  stop->End = true;
  frames(30);
  EXPECT_EQ(x(), 3);
  o->transform.setPosition({3, 14, 0});
  frames(30);
  EXPECT_LT(o->transform.position().y, 14);
}

TEST_F(Boss, SeveralHitsInOneStepPastZeroKillItOnce) {
  EnemyController& b = fighting(*o);
  b.Shoot = false;
  score->distance = 12.5f;
  for (int i = 0; i < 4; ++i) {
    platform::SceneObject* bullet = &engine.scene().create("Bullet");
    bullet->tag = "Bullet";
    bullet->transform.setPosition(o->transform.position());
    bullet->add<platform::Rigidbody>()->setBodyType(platform::BodyType::Kinematic);
    bullet->add<platform::BoxShape>()->isTrigger = true;
  }
  b.health = 25;  // three main-gun hits of 10 take it below zero, the fourth comes after
  engine.scene().flush();
  frames(3);
  EXPECT_TRUE(b.IsDead());
  EXPECT_EQ(score->KilledBosses, 1);
  EXPECT_NEAR(score->saveDistance, 12.5f, 0.01f);  // the kill, a step or two into the frame
  EXPECT_EQ(activeOf("TrafficParticle"), 1);
}

TEST_F(Boss, TheBarWarnsBelowAFifthAndSmokeAndFireStartOncePerFight) {
  EnemyController& b = fighting(*o);
  auto* bar = b.healthUI->get<platform::SpriteRenderer>();
  struct Case {
    int damage;  // taken on top of the rows above
    bool warn, smoke, fire;
  };
  const Case cases[] = {{300, false, false, false},  // 70 % left
                        {50, false, true, false},    // 65 %
                        {330, false, true, true},    // 32 %
                        {120, false, true, true},    // 20 %: not yet below a fifth
                        {1, true, true, true}};      // 19.9 %
  int taken = 0;
  for (const Case& c : cases) {
    b.SubstractHealth(c.damage);
    taken += c.damage;
    SCOPED_TRACE(::testing::Message() << "health " << b.health);
    EXPECT_EQ(bar->color == b.halfHealth, c.warn);
    EXPECT_EQ(b.smoke->activeSelf(), c.smoke);
    EXPECT_EQ(b.furnace->activeSelf(), c.fire);
  }
  EXPECT_NEAR(b.healthUI->transform.localScale.x, (1000.0f - taken) / 1000.0f, 1e-5f);
  b.ResetBoss();
  EXPECT_EQ(b.health, 1000);
  EXPECT_EQ(bar->color, b.startColor);
  EXPECT_FALSE(b.smoke->activeSelf());
  EXPECT_FALSE(b.furnace->activeSelf());
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(o->transform.position(), EnemyController::kWaitingPlace);
}

TEST_F(Boss, ItCannotBeHurtUntilItReachesItsRowButRammingEndsItAtOnce) {
  o->SetActive(true);
  o->get<EnemyController>()->SetYPostion();
  frames(2);
  EnemyController& b = e();
  ASSERT_GT(o->transform.position().y, b.Row());
  b.SubstractHealth(500);
  EXPECT_EQ(b.health, 1000);
  health->health = 100;
  o->transform.setPosition(player->transform.position());
  frames(3);
  EXPECT_TRUE(b.IsDead());
  EXPECT_EQ(health->health, 80);
}

TEST_F(Boss, ABossWhoseHealthWasRaisedAfterItsFirstFrameMeasuresFromItsStart) {
  EnemyController& b = fighting(*o);
  b.health = 3000;  // as the endless table writes into a boss already used
  b.SubstractHealth(100);
  EXPECT_GT(b.healthUI->transform.localScale.x, 1.0f);
  EXPECT_FALSE(b.smoke->activeSelf());
  b.SubstractHealth(2400);  // 500 of its 1000 start
  EXPECT_TRUE(b.smoke->activeSelf());
  EXPECT_EQ(b.StartEnemyHealth(), 1000);
}

}  // namespace
}  // namespace game::testing

/*
 * Checks the power-up controller on its own, setting levels, timers and run flags directly and
 * reading back the result, with no car or items in the scene. Start calls change timers and counts
 * at once, while the flags, countdown objects and laser hum catch up when the engine steps. Tests
 * of durations therefore do not step, and tests of what is shown advance in frames of 0.02 s. A
 * held revive outlives the end of the run and the death, but a reset drops it unless told to keep
 * it.
 */
#include "game/powerups/power_up_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "game/traffic/traffic_car_health.h"
#include "powerups_fixture.h"

namespace game {
namespace {

using platform::SceneObject;

struct PowerUpController_ : testing::PowerUpsFixture {
  void SetUp() override { buildControllers(); }
  bool shown(const SceneObject* o) const { return o->activeSelf(); }
};

// A timed power-up by its parts, so one table covers all four.
struct Timed {
  const char* name;
  void (*start)(PowerUpController&);
  // Pointers to members let a row name its timer and level without holding an object; they are
  // applied as p->*timer and shop->*level.
  float PowerUpController::*timer;
  int ShopController::*level;
  float levelBonus;  // the fixture's tenths for this power-up
};
const Timed kTimed[] = {
    {"magnet", [](PowerUpController& c) { c.StartMagnet(); }, &PowerUpController::magnetTime, &ShopController::magnet,
     0.1f},
    {"nitro", [](PowerUpController& c) { c.StartNitro(); }, &PowerUpController::nitroTime, &ShopController::nitro,
     0.2f},
    {"laser", [](PowerUpController& c) { c.StartLaser(); }, &PowerUpController::laserTime, &ShopController::laser,
     0.3f},
    {"rapid shot", [](PowerUpController& c) { c.StartRapidShot(); }, &PowerUpController::rapidshotTime,
     &ShopController::rapidshot, 0.4f},
};

TEST_F(PowerUpController_, ACollectedPowerUpAddsItsLevelsDurationToWhatIsLeft) {
  for (const Timed& t : kTimed) {
    shop->*t.level = 4;
    // A remainder of 3 s tells adding from replacing: the magnet at level 4 gives 3 + 4.1 = 7.1.
    // No step runs in between, so no time is lost.
    p->*t.timer = 3;
    t.start(*p);
    EXPECT_FLOAT_EQ(p->*t.timer, 3 + 4 + t.levelBonus) << t.name;
    // Once the run is over an item is still taken but adds nothing.
    stop->End = true;
    t.start(*p);
    stop->End = false;
    // End and Stop are set one at a time, so each must block the start by itself.
    stop->Stop = true;
    t.start(*p);
    stop->Stop = false;
    EXPECT_FLOAT_EQ(p->*t.timer, 3 + 4 + t.levelBonus) << t.name;
    p->*t.timer = 0;
  }
}

TEST_F(PowerUpController_, ANitroBeforeNitroIsBoughtRunsTheSecondLevelsTime) {
  shop->nitro = 0;
  p->StartNitro();
  // Level n of nitro lasts n + 0.2 s in the fixture, so 2.2 is the entry for level 2, not the 1.2
  // of level 1.
  EXPECT_FLOAT_EQ(p->nitroTime, 2.2f);
}

TEST_F(PowerUpController_, TheLaserTakesItsDamageFromTheDistanceEvenWhenTheRunIsOver) {
  shop->laser = 1;
  score->distance = 30;
  stop->End = true;
  p->StartLaser();
  EXPECT_EQ(p->laserTime, 0);
  EXPECT_EQ(p->laserDamage, TrafficCarHealth::GetCarHeath(30) / 18);
  // The check above ties the damage to the traffic cars' health at this distance. The literal pins
  // the number too, so a change in the health formula also fails here.
  EXPECT_EQ(p->laserDamage, 20);
}

TEST_F(PowerUpController_, NitroKeepsTheBeamsDamageInStepWithTheDistance) {
  // The laser is never started here, so the damage has to come from the nitro's running time.
  p->nitroTime = 5;
  score->distance = 84;
  step();
  // Whole-number division: 685 / 18 gives 38, and 50 / 18 below gives 2. Going back to distance 0
  // shows that the damage can also fall.
  EXPECT_EQ(p->laserDamage, 685 / 18);
  score->distance = 0;
  step();
  EXPECT_EQ(p->laserDamage, 50 / 18);
}

TEST_F(PowerUpController_, ACountdownShowsTheSecondsStartedAndGoesWithItsFlag) {
  struct Case {
    float PowerUpController::*timer;
    SceneObject* PowerUpController::*countdown;
    bool PowerUpController::*flag;
  };
  const Case cases[] = {
      {&PowerUpController::magnetTime, &PowerUpController::TextMagnet, &PowerUpController::magnet},
      {&PowerUpController::nitroTime, &PowerUpController::TextNitro, &PowerUpController::nitro},
      {&PowerUpController::laserTime, &PowerUpController::TextLaser, &PowerUpController::laser},
      {&PowerUpController::rapidshotTime, &PowerUpController::TextRapidshot, &PowerUpController::rapidShot},
  };
  for (const Case& c : cases) {
    SceneObject* countdown = p->*c.countdown;
    // One step of 0.02 s leaves 4.20, and a second that has begun counts in full, so the text
    // reads 5.
    p->*c.timer = 4.22f;
    step();  // 4.2 s left
    EXPECT_TRUE(shown(countdown));
    EXPECT_TRUE(p->*c.flag);
    EXPECT_EQ(countdownText(countdown).text, "5");
    // The step leaves 0.01 - 0.02 = -0.01 s. The time was above 0 when the step began, so the flag
    // and countdown last through this frame and go in the next.
    p->*c.timer = 0.01f;
    step();  // just past 0, the step still shows its last second
    EXPECT_LT(p->*c.timer, 0);
    EXPECT_EQ(countdownText(countdown).text, "1");
    EXPECT_TRUE(p->*c.flag);
    step();
    EXPECT_FALSE(shown(countdown));
    EXPECT_FALSE(p->*c.flag);
  }
}

TEST_F(PowerUpController_, TheLasersHumPlaysExactlyWhileTheLaserRuns) {
  p->laserTime = 0.03f;
  step();
  EXPECT_TRUE(p->laser);
  EXPECT_TRUE(shown(p->laserSound));
  // The time fell to 0.01 in the first step and reaches -0.01 in the second, which still counts as
  // running. Only the third step switches the laser and its hum off, hence two steps here.
  step(2);
  EXPECT_FALSE(p->laser);
  EXPECT_FALSE(shown(p->laserSound));
  EXPECT_FALSE(shown(p->TextLaser));
}

TEST_F(PowerUpController_, LaserAndRapidShotEndEachOtherOnTheNextStep) {
  shop->laser = shop->rapidshot = 1;
  p->StartRapidShot();
  step();
  ASSERT_TRUE(p->rapidShot);
  p->StartLaser();
  // The other timer is zeroed at once, but its flag waits for the step. Code that reads the flags
  // in between still sees the old power-up as running.
  EXPECT_EQ(p->rapidshotTime, 0);
  EXPECT_TRUE(p->rapidShot) << "the flag goes with the countdown, on the next step";
  step();
  EXPECT_FALSE(p->rapidShot);
  EXPECT_FALSE(shown(p->TextRapidshot));
  EXPECT_TRUE(p->laser);

  p->StartRapidShot();
  EXPECT_EQ(p->laserTime, 0);
  step();
  EXPECT_FALSE(p->laser);
  EXPECT_TRUE(p->rapidShot);
}

TEST_F(PowerUpController_, EveryStepOfAnEndedRunClearsPowerUpsAndRocketsButKeepsTheRevive) {
  // Rapid shot is left out because starting it would end the laser, and the laser must be running
  // when the run ends.
  shop->magnet = shop->nitro = shop->laser = shop->rocket = 2;
  p->StartMagnet();
  p->StartNitro();
  p->StartLaser();
  p->AddRockets();
  p->AddRevive();
  step();
  ASSERT_TRUE(p->magnet && p->nitro && p->laser);
  stop->End = true;
  step();
  EXPECT_FALSE(p->magnet || p->nitro || p->laser || p->rapidShot);
  EXPECT_EQ(p->magnetTime + p->nitroTime + p->laserTime + p->rapidshotTime, 0);
  EXPECT_EQ(p->rockets, 0);
  for (SceneObject* o : {p->TextMagnet, p->TextNitro, p->TextLaser, p->laserSound, p->RocketIcons[0]})
    EXPECT_FALSE(shown(o)) << o->name;
  EXPECT_EQ(p->revives, 1);
  EXPECT_TRUE(shown(p->reviveHearts[0]));
}

TEST_F(PowerUpController_, RocketsAreSetToTheLevelsNumberAndTheIconsFollowTheCount) {
  shop->rocket = 1;  // three rockets
  p->AddRockets();
  EXPECT_EQ(p->rockets, 3);
  // Seven is more than the five icons, so the icons are also updated with a count beyond the end
  // of their list.
  shop->rocket = 5;  // seven
  p->AddRockets();
  EXPECT_EQ(p->rockets, 7);
  shop->rocket = 1;  // fewer than held: the count is set, not added to
  p->AddRockets();
  EXPECT_EQ(p->rockets, 3);
  // One shot leaves 2 of the 3 rockets, so icons 0 and 1 stay shown and 2 to 4 are hidden.
  p->RocketShot();
  ASSERT_EQ(p->RocketIcons.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shown(p->RocketIcons[static_cast<std::size_t>(i)]), i < 2) << i;
}

TEST_F(PowerUpController_, OneReviveIsHeldAndShownAsTheFirstHeart) {
  EXPECT_FALSE(p->HasRevive());
  p->AddRevive();
  // The second add must not stack: the count stays at 1 and the other two hearts stay hidden.
  p->AddRevive();
  EXPECT_EQ(p->revives, 1);
  EXPECT_TRUE(p->hadReviveThisGame);
  EXPECT_TRUE(shown(p->reviveHearts[0]));
  EXPECT_FALSE(shown(p->reviveHearts[1]) || shown(p->reviveHearts[2]));

  p->UseRevive();
  EXPECT_FALSE(p->HasRevive());
  EXPECT_FALSE(shown(p->reviveHearts[0]));
  p->UseRevive();  // nothing to spend
  EXPECT_EQ(p->revives, 0);
}

TEST_F(PowerUpController_, ResettingKeepsTheReviveOnlyWhenAskedTo) {
  shop->rocket = 3;
  // Keeping comes first, so the second pass starts with a revive already held, and the reset
  // without keeping must still remove it.
  for (bool keep : {true, false}) {
    p->AddRevive();
    p->AddRockets();
    // The timers are written directly because StartLaser and StartRapidShot would each zero the
    // other's time.
    p->magnetTime = p->nitroTime = p->laserTime = p->rapidshotTime = 4;
    p->ResetPowerUps(keep);
    EXPECT_EQ(p->magnetTime + p->nitroTime + p->laserTime + p->rapidshotTime, 0) << keep;
    EXPECT_EQ(p->rockets, 0) << keep;
    EXPECT_FALSE(shown(p->RocketIcons[0])) << keep;
    EXPECT_EQ(p->HasRevive(), keep);
    EXPECT_EQ(shown(p->reviveHearts[0]), keep);
  }
  // The death itself never takes the revive: the revive offer needs it.
  p->AddRevive();
  p->PlayerDeath();
  EXPECT_TRUE(p->HasRevive());
}

TEST_F(PowerUpController_, TheMagnetAloneDoesNotCountAsARunningPowerUp) {
  p->magnetTime = 5;
  EXPECT_FALSE(p->IsAnyPowerupActive());
  // The magnet still has its 5 s, so it is the single rocket that changes the answer.
  p->rockets = 1;
  EXPECT_TRUE(p->IsAnyPowerupActive());
}

TEST_F(PowerUpController_, RapidShotBonusByLevelAndOnlyWhileItRuns) {
  // The levels are the two ends of each band: 0 and 1 give no bonus, 2 to 4 give 5 %, 5 to 7 give
  // 10 % and 8 to 10 give 15 %.
  const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 1.0f}, {2, 1.05f}, {4, 1.05f},
                                         {5, 1.1f}, {7, 1.1f}, {8, 1.15f}, {10, 1.15f}};
  for (auto [level, bonus] : cases) {
    shop->rapidshot = level;
    p->rapidshotTime = 1;
    EXPECT_FLOAT_EQ(p->GetRapidShotDmgBonus(), bonus) << level;
    p->rapidshotTime = 0;
    // With no time left the factor falls back to 1, whatever the level.
    EXPECT_FLOAT_EQ(p->GetRapidShotDmgBonus(), 1.0f) << level;
  }
}

TEST_F(PowerUpController_, TheHealAmountFollowsTheHealLevelAndIsNothingBeforeItIsBought) {
  shop->heal = 3;
  EXPECT_EQ(p->GetPowerupHPAmount(), 30);
  // Level 0 has no entry in the amounts, which begin with level 1, so it must give 0 and not read
  // before the list.
  shop->heal = 0;
  EXPECT_EQ(p->GetPowerupHPAmount(), 0);
}

}  // namespace
}  // namespace game

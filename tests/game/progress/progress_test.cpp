// Trophies, car quests and bounties on the built game scene: what completes them, what their rows
// show, what collecting pays and saves, and where the bounty board scrolls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/game.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "tests/support/allocation_counter.h"

namespace game {
namespace {

using platform::SceneObject;

// Builds the whole game scene afresh for each fixture test and works its progress controllers
// directly. The tests write counters such as level, distance or kills into the score controller,
// call the refresh that reads them, then look at the completion flags, the row widgets, the money
// and the settings store. Setting a counter changes nothing on screen by itself, so the refresh
// must come between. The controllers are static instances that the scene build sets up, which is
// why the accessors are of use only after SetUp.
struct Progress : ::testing::Test {
  platform::Engine engine{platform::EngineConfig{.seed = 1, .echoLog = false}};
  GameSceneObjects o;

  void SetUp() override {
    std::string error;
    // A fatal failure here makes gtest skip the test body, so no test runs against a half-built
    // scene.
    ASSERT_TRUE(GameScene::build(engine, &error, &o)) << error;
    engine.runFrames(3);
  }
  ScoreController& score() { return *ScoreController::instance; }
  AchievementController& trophies() { return *AchievementController::instance; }
  BountiesController& bounties() { return *BountiesController::instance; }
  platform::SettingsStore& store() { return *engine.scene().service<platform::SettingsStore>(); }
  // Trophies count from 0, and row i of the screen shows trophy i; the first test below holds the
  // two lists together by comparing names.
  TrophyAchievement& trophy(int i) { return *trophies().GetTrophyAchievements()[static_cast<std::size_t>(i)]; }
  AchievementUIController& trophyRow(int i) {
    return *trophies().trophyAchievementUIs[static_cast<std::size_t>(i)]->get<AchievementUIController>();
  }
  // Cars count from 0 here, while flags such as car2Paid count from 1: stats(1) belongs to the car
  // that car2Paid marks.
  CarStats& stats(int car) { return *o.cars[static_cast<std::size_t>(car)]->get<CarStats>(); }
  int money() const { return MoneyController::instance->money; }
};

TEST_F(Progress, TheTrophyListHasItsOrderKeysAndRewards) {
  const int rewards[] = {100, 100, 150, 150, 250, 300, 350, 400, 500, 500, 600,
                         650, 500, 600, 700, 500, 400, 800, 750, 500, 700, 1000};
  const auto& list = trophies().GetTrophyAchievements();
  // Must be fatal: the loop indexes rewards by the list's position and would run off the array if
  // the list were longer.
  ASSERT_EQ(list.size(), std::size(rewards));
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]->GetReward(), rewards[i]) << i;
    // The text keys count from 1, so trophy 0 reads ach_1 and trophy 21 reads ach_22, whereas the
    // save keys count from 0.
    EXPECT_EQ(list[i]->GetName(), LocalizationManager::i().GetText("ach_" + std::to_string(i + 1))) << i;
    EXPECT_EQ(trophyRow(static_cast<int>(i)).Name->text, list[i]->GetName()) << i;
  }
  // A fresh game: only the onboarding trophy is done, and only its row offers the reward.
  EXPECT_TRUE(list[0]->IsCompleted());
  EXPECT_TRUE(trophyRow(0).CollectButton->activeSelf());
  for (int i = 1; i < 22; ++i) {
    EXPECT_FALSE(list[static_cast<std::size_t>(i)]->IsCompleted()) << i;
    EXPECT_FALSE(trophyRow(i).CollectButton->activeSelf()) << i;
    // Until a trophy is done, the field shared by price and status shows the reward.
    EXPECT_EQ(trophyRow(i).PriceAndStatus->text, std::to_string(rewards[i])) << i;
  }
  // The badge is lit because the onboarding trophy is done and its reward still waits.
  EXPECT_TRUE(trophies().trophyNotification->activeSelf());
}

// Covers the wordings that depend on the goal: one revive drops the count, bosses 1 and 20 have
// phrases of their own, and a car upgrade goal has a name for 3 and for 30 but gives an empty one
// for 7.
TEST(TrophyNames, EachClassNamesItselfFromItsGoal) {
  const struct {
    std::function<TrophyAchievement*()> make;
    const char* name;
  } cases[] = {
      {[] { return new DestroyCarsAchievement(1, 150); }, "Destroy 150 cars"},
      {[] { return new HealPowerUpAchievement(1, 25); }, "Heal 25 times"},
      {[] { return new KillBossAchievement(1, 1); }, "Beat first Boss"},
      {[] { return new KillBossAchievement(1, 20); }, "Beat Mr. Inferno"},
      {[] { return new LaserPowerUpAchievement(1, 15); }, "Use Laser 15 times"},
      {[] { return new NitroPowerUpAchievement(1, 10); }, "Use Nitro 10 times"},
      {[] { return new OnboardingAchievement(1); }, "Finish Onboarding"},
      {[] { return new RevivesAchievement(1, 1); }, "Use Revive"},
      {[] { return new RevivesAchievement(1, 15); }, "Use Revive 15 times"},
      {[] { return new RocketsPowerUpAchievement(1, 25); }, "Use Rockets 25 times"},
      {[] { return new TravelKmAchievement(1, 30); }, "Travel 30 km"},
      {[] { return new UnlockCarAchievement(1); }, "Unlock a new car"},
      {[] { return new UpgradeCarAchievement(1, 3); }, "Upgrade all parts"},
      {[] { return new UpgradeCarAchievement(1, 30); }, "Upgrade your car to maximum"},
      {[] { return new UpgradeCarAchievement(1, 7); }, ""},
      {[] { return new UpgradePowerUpAchievement(1, 1); }, "Unlock first powerup"},
  };
  for (const auto& c : cases) {
    // Takes ownership of the raw pointer the factory returns, so the trophy is freed at the end of
    // the pass.
    std::unique_ptr<TrophyAchievement> t(c.make());
    EXPECT_EQ(t->GetName(), c.name);
    // Update has not been called, so a new trophy is neither done nor collected, the onboarding
    // one included.
    EXPECT_FALSE(t->IsCompleted());
    EXPECT_FALSE(t->IsCollected());
  }
}

// Every visit to the shop redraws the trophy list from the string table: after the first, the
// names reuse their room, so a long session of shop visits allocates nothing for them.
TEST_F(Progress, RedrawingTheTrophyListAgainAllocatesNothing) {
  trophies().UpdateTrophyAchievementsFull();
  // Read after the first redraw, so the room the names take up then is not counted.
  const long before = lanefire::testing::allocationCount();
  trophies().UpdateTrophyAchievementsFull();
  trophies().UpdateTrophyAchievementsUI();
  EXPECT_EQ(lanefire::testing::allocationCount() - before, 0);
  // Empty names would also allocate nothing; this shows that the redraws above had real text to
  // write.
  EXPECT_FALSE(trophy(1).GetName().empty());
}

// Takes each listed trophy to one step below its goal and then onto it. A boss goal is met one
// level later, since level is the boss now faced: goal 1 needs level 2 and goal 20 needs level 21.
// For the bought car, car1Paid does not count but car4Paid does.
TEST_F(Progress, EachTrophyCompletesAtItsGoalAndNotBefore) {
  const struct {
    int index;
    const char* what;
    std::function<void(Progress&)> justShort, reached;
  } cases[] = {
      {11, "30 km", [](Progress& p) { p.score().OverallDistance = 29.99f; },
       [](Progress& p) { p.score().OverallDistance = 30.0f; }},
      {2, "first boss", [](Progress& p) { p.score().level = 1; }, [](Progress& p) { p.score().level = 2; }},
      {21, "last boss", [](Progress& p) { p.score().level = 20; }, [](Progress& p) { p.score().level = 21; }},
      {4, "150 cars", [](Progress& p) { p.score().OverallKilledCars = 149; },
       [](Progress& p) { p.score().OverallKilledCars = 150; }},
      {5, "25 heals", [](Progress& p) { p.score().heals = 24; }, [](Progress& p) { p.score().heals = 25; }},
      {6, "10 nitros", [](Progress& p) { p.score().nitros = 9; }, [](Progress& p) { p.score().nitros = 10; }},
      {7, "15 lasers", [](Progress& p) { p.score().lasers = 14; }, [](Progress& p) { p.score().lasers = 15; }},
      {16, "25 rockets", [](Progress& p) { p.score().rockets = 24; }, [](Progress& p) { p.score().rockets = 25; }},
      {19, "15 revives", [](Progress& p) { p.score().revives = 14; }, [](Progress& p) { p.score().revives = 15; }},
      // One part on each of three cars is not every part of one car.
      {1, "all parts of one car",
       [](Progress& p) {
         p.stats(0).shield = 1;
         p.stats(1).gun = 1;
         p.stats(2).doubleGun = 1;
       },
       [](Progress& p) { p.stats(3).shield = p.stats(3).gun = p.stats(3).doubleGun = 1; }},
      {12, "one car at the top",
       [](Progress& p) {
         // Levels 10, 10 and 9 add up to 29, one short of three tens. This case has to stay after
         // the one for all parts of one car: it leaves car index 1 with every part, which would
         // already meet that goal.
         p.stats(1).shield = p.stats(1).gun = 10;
         p.stats(1).doubleGun = 9;
       },
       [](Progress& p) { p.stats(1).doubleGun = 10; }},
      {3, "a power-up", [](Progress&) {}, [](Progress&) { ShopController::instance->rapidshot = 1; }},
      {15, "a car bought", [](Progress& p) { p.trophies().car1Paid = true; },
       [](Progress& p) { p.trophies().car4Paid = true; }},
  };
  for (const auto& c : cases) {
    // The cases share one scene and nothing is reset between them, so justShort must itself write
    // a value below the goal, whatever earlier cases left behind.
    c.justShort(*this);
    // Tests this one trophy; no frames run, so the result comes from this call and not from a
    // refresh elsewhere.
    trophy(c.index).Update();
    EXPECT_FALSE(trophy(c.index).IsCompleted()) << c.what;
    c.reached(*this);
    trophy(c.index).Update();
    EXPECT_TRUE(trophy(c.index).IsCompleted()) << c.what;
  }
  // Once met, a goal stays met.
  score().level = 1;
  // The level no longer meets the goal, so completion must be remembered rather than worked out
  // anew.
  trophy(2).Update();
  EXPECT_TRUE(trophy(2).IsCompleted());
}

TEST_F(Progress, CollectingATrophyPaysOnceAndSavesAtOnce) {
  const int before = money();
  // Calls the row's method directly, without the button and its clip, so that paying and saving
  // can be checked with no frame run.
  trophyRow(0).CollectAchievement();
  EXPECT_EQ(money(), before + 100);
  EXPECT_EQ(store().GetInt("TrophyAchievement0"), 1);
  EXPECT_EQ(store().GetInt("TrophyAchievement1"), 0);
  // The balance is stored together with the flag. With just one of them saved, a restart could pay
  // the reward again or lose it.
  EXPECT_EQ(store().GetInt("Money"), before + 100);
  // The second call finds the trophy collected and must leave the money alone.
  trophyRow(0).CollectAchievement();
  EXPECT_EQ(money(), before + 100);
  // The badge waits for a refresh; the refresh shows the row as collected.
  EXPECT_TRUE(trophies().trophyNotification->activeSelf());
  trophies().UpdateTrophyAchievementsFull();
  EXPECT_FALSE(trophies().trophyNotification->activeSelf());
  EXPECT_EQ(trophyRow(0).PriceAndStatus->text, LocalizationManager::i().GetText("collected"));
  EXPECT_FALSE(trophyRow(0).CollectButton->activeSelf());
  EXPECT_TRUE(trophyRow(0).TrophyIconOn->activeSelf());
  EXPECT_FALSE(trophyRow(0).TrophyIconOff->activeSelf());
}

TEST_F(Progress, TheCollectClipCountsTheRewardDown) {
  trophies().OpenTrophyScreen();
  platform::Button* collect = trophyRow(0).CollectButton->get<platform::Button>();
  collect->click();
  engine.runSeconds(2);
  // The count down ends at 0 and stays there; the collected text of the test above comes with a
  // full refresh, which this test never calls itself.
  EXPECT_EQ(trophyRow(0).PriceAndStatus->text, "0");
  EXPECT_FALSE(trophyRow(0).CollectButton->activeSelf());
  trophies().CloseTrophyScreen();
  EXPECT_FALSE(o.trophyScreen->activeSelf());
  EXPECT_FALSE(trophies().trophyNotification->activeSelf());
}

// The test walks the list from trophy 0, updates each one as it goes and returns at the first that
// is done but not collected. The first call stops at trophy 0, so 5000 kills leave trophy 4
// unmarked. With trophy 0 collected, the second call passes 1 to 3, marks 4 and stops before 8.
TEST_F(Progress, TheResultScreensTestStopsAtTheFirstRewardWaiting) {
  score().OverallKilledCars = 5000;
  EXPECT_TRUE(trophies().HasCompletedAndUncollected());
  EXPECT_FALSE(trophy(4).IsCompleted()) << "tested past the first reward waiting";
  trophy(0).SetCollected(true);
  EXPECT_TRUE(trophies().HasCompletedAndUncollected());
  EXPECT_TRUE(trophy(4).IsCompleted());
  EXPECT_FALSE(trophy(8).IsCompleted()) << "tested past the first reward waiting";
}

// The quest panel of car index `car`: its three rows' texts, bars and ticks.
struct QuestRowView {
  // A copy of one row, so what a test compares is the state at the moment it was taken.
  std::string text;
  float fill;
  bool tick;
};

TEST_F(Progress, QuestsShowTheirCountersAgainstTheirGoals) {
  // The first quest set belongs to car 2, because car 1 has none; the cast gives access to that
  // car's own quest fields.
  auto* car2 = static_cast<AchievementsCar2*>(trophies().CarAchievements[0]);
  auto view = [](Quest* q) {
    return QuestRowView{q->setText->text, q->ProgressBar->fillAmount, q->CheckIcon->activeSelf()};
  };
  // The goals are read from the scene, so new goal values do not by themselves break the
  // expectations.
  const int km = car2->achKm->drivedKm, cars = car2->achCars->destroyedCars, lvl = car2->achLvl->reachLvl;
  // With a goal of 30 this is 29.7: the text drops the fraction and shows 29 / 30, while the bar
  // keeps it and fills to 0.99.
  score().OverallDistance = static_cast<float>(km) - 0.3f;
  // Twice the goal, to show that a counter past it is held at the goal in the text and at 1 in the
  // bar.
  score().OverallKilledCars = 2 * cars;
  score().level = 1;
  trophies().CheckForCarAchievements();
  QuestRowView d = view(car2->achKm);
  EXPECT_EQ(d.text, std::to_string(km - 1) + " / " + std::to_string(km));
  EXPECT_FLOAT_EQ(d.fill, (static_cast<float>(km) - 0.3f) / static_cast<float>(km));
  EXPECT_FALSE(d.tick);
  QuestRowView c = view(car2->achCars);
  EXPECT_EQ(c.text, std::to_string(cars) + " / " + std::to_string(cars));  // a done quest shows its goal twice
  EXPECT_EQ(c.fill, 1);
  EXPECT_TRUE(c.tick);
  EXPECT_EQ(view(car2->achLvl).text, "1 / " + std::to_string(lvl));
  // One finished quest is not enough: the car stays locked while the others are open.
  EXPECT_FALSE(car2->IsCompleted());
  EXPECT_TRUE(car2->lockedUI->activeSelf());

  // The float quests read whole kilometres: 12.7 of 30 shows 12.
  DriveKm probe;
  probe.drivedKm = 30;
  platform::Text text;
  platform::Image bar;
  // The quest holds plain pointers to these locals, so they have to live until its check has run.
  probe.setText = &text;
  probe.ProgressBar = &bar;
  score().OverallDistance = 12.7f;
  // Returns whether the goal is met and, on the way, rewrites the text and the bar, which the next
  // two lines read.
  EXPECT_FALSE(probe.CheckForLvl());
  EXPECT_EQ(text.text, "12 / 30");
  EXPECT_FLOAT_EQ(bar.fillAmount, 12.7f / 30);
}

// The search returns a car index from 0, or -1 for none. Quest set n belongs to car index n + 1,
// so finishing set 1 gives 2, the car whose flag is car3Paid. Once that is paid, the search moves
// on to 3.
TEST_F(Progress, TheFirstUnlockedUnboughtCarComesFirst) {
  EXPECT_EQ(trophies().FindUnlockedAndUnownedCar(), -1);
  auto& sets = trophies().CarAchievements;
  sets[1]->ach1 = sets[1]->ach2 = sets[1]->ach3 = true;  // car 3
  sets[2]->ach1 = sets[2]->ach2 = sets[2]->ach3 = true;  // car 4
  EXPECT_EQ(trophies().FindUnlockedAndUnownedCar(), 2);
  trophies().car3Paid = true;
  EXPECT_EQ(trophies().FindUnlockedAndUnownedCar(), 3);
  trophies().car4Paid = true;
  EXPECT_EQ(trophies().FindUnlockedAndUnownedCar(), -1);
  // Car 1 needs no quests, whatever the flags say.
  CarChangeController::instance->actualCar = 0;
  // Set 0 is car 2's, so clearing its flag must not matter while car index 0 is selected.
  sets[0]->ach1 = false;
  EXPECT_TRUE(trophies().IsCurrentCarAchievementsCompleted());
}

TEST_F(Progress, BuyingAnUnlockedCarChargesItsPriceAndUnlocksIt) {
  auto* car2 = trophies().CarAchievements[0];
  const int price = car2->carPrice;
  score().level = 99;
  score().OverallKilledCars = 100000;
  score().OverallDistance = 100000;
  // Seven coins over the price, so a balance of 7 afterwards proves that exactly the price was
  // taken.
  MoneyController::instance->money = price + 7;
  MoneyController::instance->UpdateMoneyUI();  // re-tests the quests
  ASSERT_TRUE(car2->IsCompleted());
  EXPECT_TRUE(car2->lockedUI->activeSelf()) << "unlocked is not bought";
  // Index 1 is car 2. BuyCar takes no argument and acts on the selected car, so the selection has
  // to come first.
  CarChangeController::instance->setToCar(1);
  engine.runFrames(2);
  ShopController::instance->BuyCar();
  EXPECT_EQ(money(), 7);
  EXPECT_TRUE(trophies().car2Paid);
  EXPECT_FALSE(car2->lockedUI->activeSelf());
  EXPECT_EQ(store().GetInt("car2"), 1);
  EXPECT_TRUE(CarChangeController::instance->IsCurrentCarOwned());
  ShopController::instance->BuyCar();
  EXPECT_EQ(money(), 7) << "a car is sold once";
}

// Follows the first bounty from wanted, through beaten with its reward waiting, to collected.
// Level 1 means no boss is beaten yet and level 2 means the first is.
TEST_F(Progress, BountiesCompleteByLevelAndPayOnce) {
  BossBountyUIController& first = *bounties().bossBountyUIs[0];
  score().level = 1;
  bounties().UpdateBounties();
  EXPECT_FALSE(bounties().HasCompletedAndUncollected());
  EXPECT_FALSE(bounties().BountyNotification->activeSelf());
  EXPECT_TRUE(first.WantedIcon->activeSelf());
  EXPECT_EQ(first.Name->text, "Mr. White");
  score().level = 2;
  bounties().UpdateBounties();
  EXPECT_TRUE(bounties().BountyNotification->activeSelf());
  EXPECT_TRUE(first.CollectButton->activeSelf());
  EXPECT_TRUE(first.CrossIcon->activeSelf());
  EXPECT_FALSE(bounties().bossBountyUIs[1]->CollectButton->activeSelf());
  const int before = money();
  first.CollectBounty();
  // The second call comes straight after the first, with no refresh between, so the collected flag
  // itself must stop a second payment.
  first.CollectBounty();
  EXPECT_EQ(money(), before + 100);
  EXPECT_EQ(store().GetInt("BossBounty0"), 1);
  EXPECT_EQ(store().GetInt("Money"), before + 100);
  // Collecting does not redraw the board in this test; this refresh puts out the badge and swaps
  // the icons.
  bounties().UpdateBounties();
  EXPECT_FALSE(bounties().BountyNotification->activeSelf());
  EXPECT_TRUE(first.DefeatedText->activeSelf());
  EXPECT_TRUE(first.BossIconFaded->activeSelf());
  EXPECT_FALSE(first.BossIcon->activeSelf());
  // Level 21 is one past the twentieth boss, so the whole list counts as beaten.
  score().level = 21;
  bounties().UpdateBounties();
  for (const auto& b : bounties().GetBossBounties()) EXPECT_TRUE(b->IsCompleted()) << b->GetBossName();
  // The last row has nothing to join and no level plate; every other has both.
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(bounties().bossBountyUIs[i]->Stick->activeSelf(), i != 19) << i;
    EXPECT_EQ(bounties().bossBountyUIs[i]->BossLvl->activeSelf(), i != 19) << i;
  }
}

// From level 3 to 18 the position is (level - 1) / 21 × 1.21, where 21 is the 20 bounties plus
// one: level 10 gives 9 / 21 × 1.21, about 0.519. Levels 1 and 2 stay at 0, and from 19 up it is
// fixed at 1.13.
TEST_F(Progress, TheBoardOpensAtThePlayersProgress) {
  const struct {
    int level;
    float position;
  } cases[] = {{1, 0},      {2, 0},     {3, 2.0f / 21 * 1.21f}, {10, 9.0f / 21 * 1.21f}, {18, 17.0f / 21 * 1.21f},
               {19, 1.13f}, {40, 1.13f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(BountiesController::BoardPosition(c.level, 20), c.position) << c.level;
    score().level = c.level;
    bounties().OpenBountyBoard();
    engine.runFrames(1);
    // The scroll view stops at 1, so the 1.13 of the high levels shows as the end of the board.
    EXPECT_NEAR(bounties().bountyScroll->verticalNormalizedPosition(), std::min(c.position, 1.0f), 1e-4) << c.level;
  }
}

TEST_F(Progress, CollectedFlagsComeBackFromTheSave) {
  store().SetInt("Money", 10);
  store().SetInt("TrophyAchievement3", 1);
  store().SetInt("TrophyAchievement4", 2);  // only 1 is true
  store().SetInt("BossBounty5", 1);
  // Loads into the controllers already running, so the flags must be taken from the store over
  // what they held before.
  SaveController::instance->LoadGame();
  EXPECT_TRUE(trophy(3).IsCollected());
  EXPECT_FALSE(trophy(4).IsCollected());
  EXPECT_EQ(store().GetInt("TrophyAchievement4"), 0) << "written back as 0 or 1";
  // Trophy 21 and bounty 19 are the last of their lists and were not written by this test; after
  // loading, their keys exist all the same.
  EXPECT_TRUE(store().HasKey("TrophyAchievement21"));
  EXPECT_TRUE(bounties().GetBossBounties()[5]->IsCollected());
  EXPECT_TRUE(store().HasKey("BossBounty19"));
}

}  // namespace
}  // namespace game

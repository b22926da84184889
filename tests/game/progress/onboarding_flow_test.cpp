// The first start, played from an empty save through the taps a player makes: the instructions, a
// first run to its end, the result screen's way to the shop, the gun upgrade under the first
// spotlight, the trophies under the second, the onboarding trophy, and the way out. The next start on
// the same save opens on the shop.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"

using namespace platform;

namespace {

struct FirstStart : ::testing::Test {
  const std::string path = ::testing::TempDir() + "lanefire_onboarding_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite";
  std::unique_ptr<Engine> engine;
  game::GameSceneObjects o;

  void SetUp() override { std::remove(path.c_str()); }
  void TearDown() override {
    engine.reset();
    std::remove(path.c_str());
  }
  // The game as it opens on the save at `path`; a new start's controllers replace the last one's.
  void start() {
    engine.reset();
    engine = std::make_unique<Engine>(EngineConfig{.seed = 2, .storePath = path, .echoLog = false});
    ASSERT_TRUE(game::GameScene::build(*engine, nullptr, &o));
    engine->runFrames(3);
  }
  // A tap where the widget is on screen, through the hit test: whatever lies on top there takes it.
  void tap(SceneObject& widget) {
    const Rect r = widget.get<RectLayout>()->screenRect();
    engine->input().pointerDown(r.x + r.w / 2, r.y + r.h / 2);
    engine->runFrames(1);
    engine->input().pointerUp(r.x + r.w / 2, r.y + r.h / 2);
    engine->runFrames(1);
  }
  SceneObject& at(SceneObject* root, const char* path) {
    SceneObject* found = root->find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  game::OnboardingController& onboarding() { return *game::OnboardingController::instance; }
  game::StopController& stop() { return *game::StopController::instance; }
  int money() { return game::MoneyController::instance->money; }
  int storedInt(const char* key) { return SettingsStore(path, engine->log()).GetInt(key, -1); }
};

TEST_F(FirstStart, TeachesTheGameOnceAndTheNextStartOpensOnTheShop) {
  start();
  ASSERT_TRUE(o.instructions->activeInHierarchy());
  EXPECT_FALSE(o.startScreen->activeInHierarchy());
  EXPECT_FALSE(o.cars[0]->activeSelf());
  EXPECT_EQ(onboarding().Onboarded, 0);

  tap(at(o.instructions, "InstructionsCloseButton"));
  EXPECT_FALSE(o.instructions->activeSelf());
  EXPECT_FALSE(stop().End) << "closing the instructions starts the first run";
  EXPECT_TRUE(o.cars[0]->activeSelf());

  // The first run, left to itself, ends: the road's traffic or the onboarding boss's one-hit shot.
  SceneObject& result = at(o.deathUI, "Panel");
  for (int s = 0; s < 150 && !result.activeInHierarchy(); ++s) engine->runSeconds(1);
  ASSERT_TRUE(result.activeInHierarchy());
  engine->runSeconds(2);  // the figures count up, then the buttons unlock
  EXPECT_FALSE(o.restartButton->get<Button>()->interactable);
  EXPECT_GE(money(), 150);
  const int coins = money();

  tap(at(o.deathUI, "Panel/Box/ShopButton"));
  ASSERT_TRUE(stop().Stop);
  ASSERT_TRUE(onboarding().ShopBlocker1->activeInHierarchy());
  EXPECT_TRUE(onboarding().ShopHand1->activeInHierarchy());
  EXPECT_FALSE(onboarding().ShopBlocker2->activeSelf());
  EXPECT_FALSE(o.settingsButton->activeSelf());

  // The shade takes the taps outside its hole: the play button under it does not start a run.
  tap(*o.playButton);
  EXPECT_TRUE(stop().Stop);
  auto* shop = game::ShopController::instance;
  tap(at(o.startScreen, "CarUpgrades/Car1Upgrades/Content/MainGun/Buy"));
  EXPECT_EQ(shop->gun, 1);
  EXPECT_EQ(money(), coins - shop->Car1Prices[0]);
  EXPECT_FALSE(onboarding().ShopBlocker1->activeSelf());
  EXPECT_TRUE(onboarding().ShopBlocker2->activeInHierarchy());
  EXPECT_TRUE(onboarding().ShopHand2->activeInHierarchy());

  tap(at(o.startScreen, "TrophiesButton"));
  ASSERT_TRUE(o.trophyScreen->activeInHierarchy());
  EXPECT_FALSE(onboarding().ShopBlocker2->activeSelf());
  EXPECT_TRUE(onboarding().TrophyBlocker1->activeInHierarchy());
  EXPECT_TRUE(onboarding().TrophyHand1->activeInHierarchy());
  ASSERT_TRUE(onboarding().OnboardingAchievement->activeInHierarchy());

  // Closing is blocked until the trophy is collected; collecting ends the tutorial and saves it at
  // once, well before the last step shows.
  tap(at(o.trophyScreen, "Close"));
  ASSERT_TRUE(o.trophyScreen->activeInHierarchy());
  const int beforeTrophy = money();
  tap(at(onboarding().OnboardingAchievement, "CollectButton"));
  EXPECT_EQ(onboarding().Onboarded, 1);
  EXPECT_EQ(storedInt("Onboarded"), 1);
  EXPECT_EQ(money(), beforeTrophy + 100);
  EXPECT_FALSE(onboarding().TrophyHand1->activeSelf());
  EXPECT_FALSE(onboarding().TrophyBlocker2->activeSelf());
  engine->runSeconds(2.6);
  EXPECT_FALSE(onboarding().TrophyBlocker1->activeSelf());
  EXPECT_TRUE(onboarding().TrophyBlocker2->activeInHierarchy());
  EXPECT_TRUE(onboarding().TrophyHand2->activeInHierarchy());
  tap(at(o.trophyScreen, "Close"));
  EXPECT_FALSE(o.trophyScreen->activeSelf());

  // Onboarded, the shop's refreshes show no step any more, and play is open.
  shop->LoadUI();
  for (SceneObject* step :
       {onboarding().ShopBlocker1, onboarding().ShopHand1, onboarding().ShopBlocker2, onboarding().ShopHand2})
    EXPECT_FALSE(step->activeSelf()) << step->name;
  tap(*o.playButton);
  EXPECT_FALSE(stop().Stop);

  start();
  EXPECT_FALSE(o.instructions->activeSelf());
  EXPECT_TRUE(o.startScreen->activeInHierarchy());
  EXPECT_TRUE(o.cars[0]->activeSelf());
  EXPECT_FALSE(onboarding().ShopBlocker1->activeSelf());
  EXPECT_TRUE(o.settingsButton->activeSelf());
  EXPECT_EQ(game::ShopController::instance->gun, 1);
}

// Without a pointer: under a shade the only button the focus can reach is the one in the spotlight.
TEST_F(FirstStart, TheFocusReachesOnlyTheControlInTheSpotlight) {
  start();
  std::vector<Button*> focusable;
  auto only = [&](SceneObject& expected) {
    engine->ui().focusables(focusable);
    ASSERT_EQ(focusable.size(), 1u);
    EXPECT_EQ(&focusable[0]->object(), &expected)
        << focusable[0]->object().name << " under " << focusable[0]->object().parent()->name;
  };
  only(at(o.instructions, "InstructionsCloseButton"));
  tap(at(o.instructions, "InstructionsCloseButton"));
  game::HealthController::instance->substractHealth(5000, true);
  engine->runSeconds(5);
  tap(at(o.deathUI, "Panel/Box/ShopButton"));
  engine->runSeconds(1);  // the result panel has gone
  only(at(o.startScreen, "CarUpgrades/Car1Upgrades/Content/MainGun/Buy"));
  ASSERT_TRUE(engine->ui().navigate(NavCommand::Next));
  ASSERT_TRUE(engine->ui().navigate(NavCommand::Submit));
  engine->runFrames(2);
  EXPECT_EQ(game::ShopController::instance->gun, 1);
  only(at(o.startScreen, "TrophiesButton"));
}

// The gun upgrade bought, the game quits before the trophies: on the next start the flag that it was
// bought is gone, yet the shop must not ask for a gun level the tutorial's coins cannot pay again.
TEST_F(FirstStart, AStartInTheMiddleOfTheTutorialLeadsOnToTheTrophies) {
  {
    Log log;
    SettingsStore saved(path, log);
    saved.SetInt("Money", 50);
    saved.SetInt("Onboarded", 0);
    saved.SetInt("carGun0", 1);
  }
  start();
  ASSERT_TRUE(o.instructions->activeInHierarchy());
  tap(at(o.instructions, "InstructionsCloseButton"));
  game::HealthController::instance->substractHealth(5000, true);
  engine->runSeconds(5);
  tap(at(o.deathUI, "Panel/Box/ShopButton"));
  ASSERT_TRUE(stop().Stop);
  EXPECT_FALSE(onboarding().UpgradeOnboarded);
  EXPECT_FALSE(onboarding().ShopBlocker1->activeSelf());
  EXPECT_TRUE(onboarding().ShopBlocker2->activeInHierarchy());
}

}  // namespace

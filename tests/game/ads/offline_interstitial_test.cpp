// The advert the game draws itself, on the whole scene: the card covers the screen while it plays,
// counts down on real time, and ends watched when the count runs out or skipped by its button.
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace platform;

namespace {

TEST(OfflineInterstitial, PlaysItsCardUntilTheCountRunsOutOrThePlayerSkips) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    Engine engine{EngineConfig{.seed = 5, .echoLog = false}};
    game::GameSceneObjects o;
    ASSERT_TRUE(game::GameScene::build(engine, nullptr, &o));
    engine.runFrames(3);
    SceneObject& card = *engine.scene().find("Ads/AdvertCanvas/Card");
    auto* advert = engine.scene().find("Ads")->get<game::OfflineInterstitial>();
    EXPECT_FALSE(card.activeInHierarchy());

    game::Ads::instance->ShowAd();
    engine.runFrames(1);
    EXPECT_TRUE(card.activeInHierarchy());
    EXPECT_TRUE(game::StopController::instance->Stop);
    // Paused beneath the card, the count still runs: it is real time.
    engine.time().timeScale = 0;
    engine.runSeconds(2);
    EXPECT_EQ(card.find("Box/Countdown/Seconds")->get<Text>()->text, "3");
    if (skip) {
      card.find("SkipButton")->get<Button>()->click();
      engine.runFrames(1);
    } else {
      engine.runSeconds(game::OfflineInterstitial::kCountdownSeconds - 2 + 0.1);
    }
    engine.runFrames(1);
    EXPECT_FALSE(advert->playing());
    EXPECT_FALSE(card.activeInHierarchy());
    EXPECT_FALSE(game::StopController::instance->Stop);
    EXPECT_TRUE(o.deathUI->get<Animator>()->GetBool("Death"));
    EXPECT_FALSE(game::Ads::instance->canShowAgain());
  }
}

TEST(OfflineInterstitial, AShowBeforeAnAdvertIsLoadedFailsAndTheGameGoesOn) {
  Engine engine{EngineConfig{.seed = 5, .echoLog = false}};
  game::GameSceneObjects o;
  ASSERT_TRUE(game::GameScene::build(engine, nullptr, &o));
  game::Ads::instance->ShowAd();  // before the first frame: the service has not even started
  engine.runFrames(1);
  EXPECT_TRUE(o.deathUI->get<Animator>()->GetBool("Death"));
  EXPECT_TRUE(engine.log().contains("Error showing Ad Unit Interstitial_Android: NOT_INITIALIZED"));
  EXPECT_TRUE(game::Ads::instance->canShowAgain());
}

}  // namespace

/*
 * Checks the distance read-out, the counting of kilometres, the payout and best score of the
 * result screen, and the money balance. The table cases call the formatter alone, while the other
 * tests share a scene holding the controllers, the result texts and a small animator, stepped one
 * frame before the test body. Result screen tests do not drive: finishRun writes a run's figures
 * into the controllers and calls SetDeathResultScreen. Its effects are then read from the
 * counters' targets, the balance, the settings store and the animator's state.
 */
#include "game/flow/score_controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "game/flow/death_screen_script.h"
#include "game/flow/money_controller.h"
#include "game/flow/stop_controller.h"
#include "game/progress/count_up_to.h"
#include "game/progress/onboarding_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/app/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/support/case_name.h"

namespace game {
namespace {

using platform::SceneObject;

// ---------------------------------------------------------------- the distance read-out

struct DistanceText {
  float km;
  const char* shown;
};

class DistanceFormat : public ::testing::TestWithParam<DistanceText> {};

TEST_P(DistanceFormat, MetresUnderAKilometreThenKilometresWithTwoDecimals) {
  // The buffer is the caller's and lives through the comparison, so a result that refers to it
  // stays valid while it is compared.
  ScoreController::DistanceBuffer buffer;
  EXPECT_EQ(ScoreController::FormatDistance(GetParam().km, buffer), GetParam().shown) << GetParam().km;
}

// The values sit on rounding edges. The unit is chosen before rounding: 0.9999 km is 999.9 m, so
// it reads 1000 m and not 1.00 km. The float nearest 12.345 lies slightly above it, which is why
// it rounds up to 12.35.
INSTANTIATE_TEST_SUITE_P(Table, DistanceFormat,
                         ::testing::Values(DistanceText{0, "0 m"},             //
                                           DistanceText{0.0004f, "0 m"},       //
                                           DistanceText{0.0126f, "13 m"},      //
                                           DistanceText{0.5f, "500 m"},        //
                                           DistanceText{0.9994f, "999 m"},     //
                                           DistanceText{0.9999f, "1000 m"},    // rounds up, still metres
                                           DistanceText{1, "1.00 km"},         //
                                           DistanceText{1.25f, "1.25 km"},     //
                                           DistanceText{2.999f, "3.00 km"},    // the carry reaches the km
                                           DistanceText{12.345f, "12.35 km"},  //
                                           DistanceText{10.5f, "10.50 km"},    //
                                           DistanceText{1234.5f, "1234.50 km"}),
                         [](const ::testing::TestParamInfo<DistanceText>& info) {
                           // GoogleTest takes only letters, digits and underscores in a
                           // parameter's name and needs each name to be unique, so a text such as
                           // "1.00 km" cannot serve as it stands.
                           return lanefire::testing::caseName(info.index, info.param.shown);
                         });

// ---------------------------------------------------------------- a scene with the result screen

struct ScoreFixture : ::testing::Test {
  // Members are initialised in the order they are declared: the engine has to come first, then the
  // scene, then each object before the components added to it.
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  platform::Scene& scene = engine.scene();
  SceneObject& controllers = scene.create("Controllers");
  StopController* stop = controllers.add<StopController>();
  ScoreController* score = controllers.add<ScoreController>();
  MoneyController* money = controllers.add<MoneyController>();
  OnboardingController* onboarding = controllers.add<OnboardingController>();
  SceneObject& deathUI = scene.create("DeathUI");
  platform::Animator* deathAnim = deathUI.add<platform::Animator>();
  DeathScreenScript* deathScreen = deathUI.add<DeathScreenScript>();
  SceneObject& newBest = scene.create("NewBest");
  platform::Text* moneyText = scene.create("Money").add<platform::Text>();

  ScoreFixture() {
    score->distanceText = scene.create("Distance").add<platform::Text>();
    score->killedCarsText = counted("Cars");
    score->distanceResultText = counted("Points");
    score->killedbossesText = counted("Bosses");
    score->totalText = counted("Total");
    score->NewBestUI = &newBest;
    score->DeathUI = &deathUI;
    money->moneyTextUI = moneyText;
    deathScreen->RestartButton = scene.create("Restart").add<platform::Button>();
    deathScreen->ShopButton = scene.create("Shop").add<platform::Button>();
    auto panel = std::make_shared<platform::AnimatorController>();
    // The trigger moves the animator from Idle to Best, so a test can tell from the state's name
    // whether the result screen fired it.
    panel->addTrigger("NewBest").emptyState("Idle").emptyState("Best");
    panel->transition("Idle", "Best", {.when = {platform::Condition::If("NewBest")}});
    deathAnim->controller = panel;
    engine.runFrames(1);
  }
  // Makes a result figure: a text and its CountUpTo on one object, where target() looks for it.
  platform::Text* counted(const char* name) {
    SceneObject& o = scene.create(name);
    auto* text = o.add<platform::Text>();
    text->text = "17";  // what the previous result screen left
    o.add<CountUpTo>();
    return text;
  }
  // Reads the number being counted to, since the text itself starts at 0 and needs time to get
  // there. Works only on texts made by counted().
  static int target(platform::Text* text) { return text->object().get<CountUpTo>()->TargetNumber(); }
  platform::SettingsStore& store() { return engine.store(); }
  // The result screen of a run that drove `km` from the checkpoint at `from`.
  void finishRun(float from, float km, int cars, int bosses) {
    stop->End = true;
    // The distance includes the checkpoint: from 0.5 and km 1.25 give a distance of 1.75, and the
    // result screen has to take startDistance off again to find what was driven.
    score->startDistance = from;
    score->distance = from + km;
    score->KilledCars = cars;
    score->KilledBosses = bosses;
    score->SetDeathResultScreen();
  }
};

TEST_F(ScoreFixture, AKilometreIs28SecondsOfPlayAndNothingCountsWhileTheRunIsNotPlayed) {
  // Starting from 3 shows that the lifetime total is added to, rather than copied from the run's
  // distance.
  score->OverallDistance = 3;
  engine.runSeconds(28);
  EXPECT_NEAR(score->distance, 1.0f, 1e-6f);
  EXPECT_NEAR(score->OverallDistance, 4.0f, 1e-6f);
  EXPECT_EQ(score->distanceText->text, "1.00 km");

  stop->End = true;  // paused, revive offer, result screen or shop
  engine.runSeconds(5);
  EXPECT_NEAR(score->distance, 1.0f, 1e-6f);
  EXPECT_NEAR(score->OverallDistance, 4.0f, 1e-6f);
}

TEST_F(ScoreFixture, CountingGoesOnFromValuesSetElsewhereWithoutDriftingOnLongTotals) {
  // Half a kilometre is driven first, so the values set next have to replace progress already
  // counted.
  engine.runSeconds(14);
  // A restart puts the distance back to the checkpoint; a save brings a long lifetime total.
  score->distance = 12;
  // Between 4096 and 8192 neighbouring floats are about 0.00049 apart. Adding 1/1400, about
  // 0.00071, would round to one such gap each time, and 1400 of them make only 0.68 km.
  score->OverallDistance = 5000;
  engine.runSeconds(28);
  EXPECT_NEAR(score->distance, 13.0f, 1e-3f);
  EXPECT_EQ(score->distanceText->text, "13.00 km");
  // A float grown by 1/1400 km a step at 5000 km would gain about 0.7 km here instead of 1.
  EXPECT_NEAR(score->OverallDistance, 5001.0f, 2e-3f);
}

TEST_F(ScoreFixture, StartTextShowsTheCheckpointAndTheLevelCountsFromIt) {
  score->saveDistance = 0.75f;
  score->distance = 0.8f;
  score->SetStartUI();
  // The text takes saveDistance, not the 0.8 in distance. The level's own distance is the
  // difference, 0.8 - 0.75 = 0.05.
  EXPECT_EQ(score->distanceText->text, "750 m");
  EXPECT_NEAR(ScoreController::instance->GetDistanceFromLevelStart(), 0.05f, 1e-6f);
}

TEST_F(ScoreFixture, ResultScreenCountsTheRunAndPaysItOut) {
  money->money = 40;
  // A car and a boss count one point each and a kilometre counts 100: 7 + 125 + 1 = 133, which
  // takes the balance from 40 to 173.
  finishRun(0.5f, 1.25f, 7, 1);
  EXPECT_EQ(score->killedCarsText->text, "0");
  EXPECT_EQ(target(score->killedCarsText), 7);
  EXPECT_EQ(target(score->distanceResultText), 125);  // the checkpoint's half kilometre not counted
  EXPECT_EQ(target(score->killedbossesText), 1);
  EXPECT_EQ(score->total, 133);
  EXPECT_EQ(target(score->totalText), 133);
  EXPECT_EQ(score->totalText->text, "0");
  // The balance is paid in full at once; only the result figures take time to count up.
  EXPECT_EQ(money->money, 173);
  EXPECT_EQ(moneyText->text, "173");
  EXPECT_FALSE(deathScreen->RestartButton->interactable);
  EXPECT_FALSE(deathScreen->ShopButton->interactable);

  // The figures then count up from 0 and arrive.
  engine.runSeconds(2);
  EXPECT_EQ(score->totalText->text, "133");
}

TEST_F(ScoreFixture, TheFirstRunOfANewPlayerPaysAtLeast150) {
  // The 150 is a floor under the balance after the payout, not under the run's earnings: 125 + 20
  // = 145 is raised to 150, while 140 + 20 = 160 is already above it and stays. An onboarded
  // player gets just the 20.
  struct Case {
    int onboarded, before, cars, after;
  } cases[] = {{0, 0, 20, 150}, {1, 0, 20, 20}, {0, 125, 20, 150}, {0, 140, 20, 160}};
  for (const Case& c : cases) {
    onboarding->Onboarded = c.onboarded;
    money->money = c.before;
    finishRun(0, 0, c.cars, 0);
    EXPECT_EQ(money->money, c.after) << "onboarded " << c.onboarded << ", " << c.before << " before";
  }
}

TEST_F(ScoreFixture, NewBestWhenNoneIsStoredOrTheStoredOneIsBeaten) {
  ASSERT_FALSE(store().HasKey("BestScore"));
  finishRun(0, 0.3f, 0, 0);
  EXPECT_TRUE(newBest.activeSelf());
  // The default of -1 is no possible distance, so a missing key would fail here.
  EXPECT_FLOAT_EQ(store().GetFloat("BestScore", -1), 0.3f);
  engine.runFrames(1);
  EXPECT_EQ(deathAnim->currentState(), "Best");

  // Equalling it is not a new best. The whole distance counts, checkpoint included: a run that
  // drove nothing from a checkpoint past the best is one.
  deathAnim->Play("Idle");
  finishRun(0.3f, 0, 0, 0);
  EXPECT_FALSE(newBest.activeSelf());
  EXPECT_FLOAT_EQ(store().GetFloat("BestScore", -1), 0.3f);
  // The animator needs a frame to act on a trigger. Without it, Idle would be read even if the
  // trigger had been set by mistake.
  engine.runFrames(1);
  EXPECT_EQ(deathAnim->currentState(), "Idle");

  finishRun(0.5f, 0, 0, 0);
  EXPECT_TRUE(newBest.activeSelf());
  EXPECT_FLOAT_EQ(store().GetFloat("BestScore", -1), 0.5f);
}

TEST_F(ScoreFixture, MoneyShowsEveryChangeAndNeitherWrapsNorChecksTheBalance) {
  money->AddMoney(25);
  EXPECT_EQ(moneyText->text, "25");
  money->SubstractMoney(30);  // the shop checks prices; this does not
  EXPECT_EQ(money->money, -5);
  EXPECT_EQ(moneyText->text, "-5");
  money->AddMoney(INT_MAX);
  // The first addition reaches INT_MAX - 5; this one would overflow, so the balance has to stop at
  // INT_MAX.
  money->AddMoney(INT_MAX);
  EXPECT_EQ(money->money, INT_MAX);
  EXPECT_EQ(moneyText->text, std::to_string(INT_MAX));
  money->money = INT_MIN + 3;
  // Only 3 are left above INT_MIN, so taking 10 has to stop there instead of wrapping to a large
  // positive balance.
  money->SubstractMoney(10);
  EXPECT_EQ(money->money, INT_MIN);
}

}  // namespace
}  // namespace game

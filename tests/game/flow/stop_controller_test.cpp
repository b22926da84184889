/*
 * Checks how pausing, the settings panel, the shop, the back key and focus changes move the game
 * between playing and stopped. The state is read from Stop, End and the engine's time scale taken
 * together, since no single one tells a pause from the shop or the result screen. StopFixture
 * holds a lone StopController with bare panels and buttons; RunFlowFixture adds the controllers
 * and the car that entering the shop and starting a run also change. The back key tests depend on
 * physics steps, which do not run while the time scale is 0.
 */
#include "game/flow/stop_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/bosses/enemy_spawner.h"
#include "game/flow/back_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/start_game_controller.h"
#include "game/player/touch_move.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/road/spawn_hole.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/app/engine.h"

namespace game {
namespace {

using platform::SceneObject;

struct StopFixture : ::testing::Test {
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  StopController* stop = nullptr;
  platform::Animator* pauseAnim = nullptr;
  platform::Animator* settingsAnim = nullptr;

  StopFixture() {
    platform::Scene& s = engine.scene();
    auto panels = std::make_shared<platform::AnimatorController>();
    // Both panels share this controller, so it declares the parameters of both: isPause is read on
    // the pause panel and Show on the settings panel.
    panels->addBool("isPause").addBool("Show").emptyState("Idle");
    SceneObject& pauseUI = s.create("PauseUI");
    pauseAnim = pauseUI.add<platform::Animator>();
    pauseAnim->controller = panels;
    SceneObject& settingsUI = s.create("SettingsUI");
    settingsAnim = settingsUI.add<platform::Animator>();
    settingsAnim->controller = panels;

    stop = s.create("Stop").add<StopController>();
    stop->pauseUI = &pauseUI;
    stop->settingsUI = &settingsUI;
    stop->pauseButton = &s.create("PauseButton");
    stop->settingsButton = &s.create("SettingsButton");
    engine.runFrames(1);
  }
  float timeScale() { return engine.time().timeScale; }
  // End alone does not mean paused: the shop and the result screen set it too, with time still
  // running.
  bool paused() { return stop->End && timeScale() == 0; }
  // The key goes down and stays down. The three frames give a physics step time to act on it.
  void press() {
    engine.input().backKeyDown();
    engine.runFrames(3);
  }
  // While the game is paused these frames run no physics step, so the release goes unseen by the
  // controller's step.
  void release() {
    engine.input().backKeyUp();
    engine.runFrames(3);
  }
};

TEST_F(StopFixture, StartsPlayableWithTheMenuUp) {
  EXPECT_EQ(StopController::instance, stop);
  EXPECT_FALSE(stop->Stop);
  EXPECT_FALSE(stop->End);
  EXPECT_FALSE(stop->BossFight);
  EXPECT_FALSE(stop->wait);
  EXPECT_TRUE(stop->menu);
  EXPECT_TRUE(stop->key);

  // A second controller must not take over instance; it only logs a message.
  engine.scene().create("Stop2").add<StopController>();
  engine.runFrames(1);
  EXPECT_EQ(StopController::instance, stop);
  EXPECT_TRUE(engine.log().contains("One more StopController is used!"));
}

TEST_F(StopFixture, PauseAndUnpause) {
  stop->PauseGame();
  EXPECT_TRUE(paused());
  EXPECT_TRUE(pauseAnim->GetBool("isPause"));
  EXPECT_FALSE(stop->pauseButton->activeSelf());
  EXPECT_FALSE(stop->settingsButton->activeSelf());

  stop->UnPauseGame();
  EXPECT_FALSE(stop->End);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(pauseAnim->GetBool("isPause"));
  EXPECT_TRUE(stop->pauseButton->activeSelf());
  EXPECT_TRUE(stop->settingsButton->activeSelf());
}

TEST_F(StopFixture, SettingsDuringARunPauseAndResumeIt) {
  stop->SetSettings();
  EXPECT_TRUE(paused());
  EXPECT_TRUE(settingsAnim->GetBool("Show"));

  // Hidden by hand, so the check below proves that UnsetSettings shows the button again.
  stop->pauseButton->SetActive(false);
  stop->UnsetSettings();
  EXPECT_FALSE(settingsAnim->GetBool("Show"));
  EXPECT_FALSE(stop->End);
  EXPECT_TRUE(stop->pauseButton->activeSelf());
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(StopFixture, SettingsClosedInTheShopStayInTheShop) {
  stop->SetShop();
  stop->pauseButton->SetActive(false);  // the shop shows no pause button
  stop->SetSettings();
  // The same call resumes a run in the test above. Opened from the shop, it must leave Stop and
  // End set and the pause button hidden, and only let time run again.
  stop->UnsetSettings();
  EXPECT_TRUE(stop->Stop);
  EXPECT_TRUE(stop->End);
  EXPECT_FALSE(stop->pauseButton->activeSelf());
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(StopFixture, MenuSettingsCloseWithoutTouchingTheFlags) {
  stop->SetShop();
  stop->SetSettings();
  stop->UnsetMenuSettings();
  EXPECT_TRUE(stop->Stop);
  EXPECT_TRUE(stop->End);
  EXPECT_FALSE(settingsAnim->GetBool("Show"));
  EXPECT_EQ(timeScale(), 1);
  stop->SetMenu(false);
  EXPECT_FALSE(stop->menu);
}

TEST_F(StopFixture, HeldBackKeyPausesOnceAndNeedsAReleaseSeenByAStep) {
  press();
  EXPECT_TRUE(paused());
  // key is the latch: true means that a press may pause. Pausing uses it up.
  EXPECT_FALSE(stop->key);

  stop->UnPauseGame();  // the key is still held
  // With the latch used up, twenty frames of a held key must not pause again. Otherwise the player
  // could not resume before letting go.
  engine.runFrames(20);
  EXPECT_FALSE(stop->End);

  release();
  press();
  EXPECT_TRUE(paused());

  // Released while paused: no step sees it, so the next press only re-arms the latch.
  release();
  stop->UnPauseGame();
  press();
  EXPECT_FALSE(stop->End);
  // The game is running now, so a step sees this release and sets the latch, and the next press
  // pauses.
  release();
  press();
  EXPECT_TRUE(paused());
}

TEST_F(StopFixture, BackKeyInTheShopDoesNotPause) {
  stop->SetShop();
  press();
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(pauseAnim->GetBool("isPause"));
}

// Frames outnumber physics steps; a quick tap in frames that run no step must still pause.
TEST_F(StopFixture, TapBetweenPhysicsStepsStillPauses) {
  // Short frames until one runs a step: what is left over is then less than one short frame.
  for (auto before = engine.time().stepCount; engine.time().stepCount == before;) engine.frame(0.004f);
  // Less than 4 ms is left over after the loop, and the two short frames bring it to less than 12
  // ms, under the 20 ms of a physics step. Press and release therefore both come before the next
  // step, which the 0.02 s frame then forces.
  const auto steps = engine.time().stepCount;
  engine.input().backKeyDown();
  engine.frame(0.004f);
  engine.input().backKeyUp();
  engine.frame(0.004f);
  ASSERT_EQ(engine.time().stepCount, steps) << "the tap must fall between steps for this test";
  engine.frame(0.02f);
  EXPECT_TRUE(paused());
  EXPECT_TRUE(stop->key) << "the release came too";
}

// One state of the game before the event, and whether the event should pause it.
struct FocusCase {
  const char* state;
  bool stopFlag, endFlag;
  float timeScale;
  bool pauses;
};

TEST_F(StopFixture, LosingFocusOrResumingPausesOnlyARunningDrive) {
  // Only the row with both flags clear pauses. The advert row has Stop alone and the result screen
  // End alone, so each flag is shown to be enough to prevent it.
  const FocusCase cases[] = {
      {"playing", false, false, 1, true},       {"paused", false, true, 0, false}, {"shop", true, true, 1, false},
      {"result screen", false, true, 1, false}, {"advert", true, false, 1, false},
  };
  for (const FocusCase& c : cases) {
    for (int how = 0; how < 2; ++how) {
      stop->Stop = c.stopFlag;
      stop->End = c.endFlag;
      engine.time().timeScale = c.timeScale;
      if (how == 0)
        engine.setFocus(false);
      else
        engine.setPaused(false);  // the application comes back
      const char* what = how == 0 ? " focus lost" : " resumed";
      EXPECT_EQ(stop->Stop, c.stopFlag) << c.state << what;
      // A pause sets End; otherwise it keeps the value it had.
      EXPECT_EQ(stop->End, c.pauses || c.endFlag) << c.state << what;
      EXPECT_EQ(timeScale(), c.pauses ? 0 : c.timeScale) << c.state << what;
      EXPECT_EQ(pauseAnim->GetBool("isPause"), c.pauses) << c.state << what;
      // The top of the loop resets the flags and the time scale but not the animator or the focus.
      // Without these two lines a pause in one round would show up in the next.
      pauseAnim->SetBool("isPause", false);
      engine.setFocus(true);
    }
  }
  // Gaining focus or going into the background changes nothing.
  stop->Stop = stop->End = false;
  engine.time().timeScale = 1;
  engine.setFocus(true);
  engine.setPaused(true);
  EXPECT_FALSE(stop->End);
  EXPECT_EQ(timeScale(), 1);
}

// The run flow around the flags: entering the shop and starting a run from it.
struct RunFlowFixture : StopFixture {
  ScoreController* score = nullptr;
  SpawnHole* hazards = nullptr;
  EnemySpawner* bosses = nullptr;
  BackController* back = nullptr;
  OnboardingController* onboarding = nullptr;
  SceneObject* car = nullptr;
  TouchMove* carMove = nullptr;

  // The base constructor has already made the StopController and run a frame, so the objects added
  // here need a frame of their own.
  RunFlowFixture() {
    platform::Scene& s = engine.scene();
    score = s.create("Score").add<ScoreController>();
    hazards = s.create("Hazards").add<SpawnHole>();
    bosses = s.create("Bosses").add<EnemySpawner>();
    back = s.create("Back").add<BackController>();
    onboarding = s.create("Onboarding").add<OnboardingController>();
    s.create("StartGame").add<StartGameController>();
    car = &s.create("Car");
    carMove = car->add<TouchMove>();
    s.create("PowerUps").add<PowerUpController>()->actualPlayer = car;
    engine.runFrames(1);
  }
};

TEST_F(RunFlowFixture, SetShopStopsTheWorldAndShowsSettingsOnlyOnceOnboarded) {
  for (int onboarded : {0, 1}) {
    onboarding->Onboarded = onboarded;
    // Set again in each round, so the second SetShop also has something to undo: it must end the
    // boss fight and let bosses spawn again.
    stop->BossFight = true;
    bosses->canSpawn = false;
    stop->SetShop();
    EXPECT_TRUE(stop->Stop);
    EXPECT_TRUE(stop->End);
    EXPECT_FALSE(stop->BossFight);
    EXPECT_TRUE(bosses->canSpawn);
    EXPECT_EQ(stop->settingsButton->activeSelf(), onboarded == 1) << "Onboarded " << onboarded;
  }
}

TEST_F(RunFlowFixture, PlayGameStartsARunFromTheCheckpoint) {
  // The values up to the call all differ from those expected after it, so none of the checks can
  // pass on a value that was merely left alone.
  stop->SetShop();
  back->MenuShop = true;
  car->SetActive(false);
  carMove->moveSpeedCurrent = 0;
  score->KilledCars = 12;
  score->KilledBosses = 1;
  score->saveDistance = 3.5f;
  score->distance = 7.25f;
  score->BestDistance = 6;
  hazards->carsDestroyed = 80;

  stop->PlayGame();
  EXPECT_FALSE(stop->Stop);
  EXPECT_FALSE(stop->End);
  EXPECT_FALSE(stop->BossFight);
  EXPECT_FALSE(stop->menu);
  EXPECT_FALSE(back->MenuShop);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_EQ(carMove->moveSpeedCurrent, carMove->moveSpeed);
  EXPECT_EQ(score->KilledCars, 0);
  EXPECT_EQ(score->KilledBosses, 0);
  // The 7.25 just driven beats the old best of 6 and has to be recorded before distance goes back
  // to the checkpoint. In the other order 3.5 would be compared and the new best lost.
  EXPECT_EQ(score->BestDistance, 7.25f);
  EXPECT_EQ(score->distance, 3.5f);
  EXPECT_EQ(score->startDistance, 3.5f);
  // Goes from 80 to 30, so it is not cleared like the kill counts.
  EXPECT_EQ(hazards->carsDestroyed, 30);

  // A shorter run than the best keeps the best.
  score->distance = 5;
  stop->PlayGame();
  // 5 is below 7.25, so the best only ever moves up.
  EXPECT_EQ(score->BestDistance, 7.25f);
}

}  // namespace
}  // namespace game

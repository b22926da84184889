/*
 * Moves the game between driving, pause, settings and shop by changing the shared flags together
 * with the time scale, the panel animators and the buttons. Registered operations call the
 * transitions by request, while the back key, focus loss and application pause go through
 * PauseFromOutside, which acts only when neither Stop nor End is set. Opening the settings records
 * End and the time scale, and UnsetSettings uses that record to decide where to return. Physics
 * steps read the back key, and frames without a step carry its edges forward to them.
 */
#include "game/flow/stop_controller.h"

#include "game/audio/play_music.h"
#include "game/bosses/enemy_spawner.h"
#include "game/flow/back_controller.h"
#include "game/flow/health_controller.h"
#include "game/flow/start_game_controller.h"
#include "game/player/car_change_controller.h"
#include "game/player/touch_move.h"
#include "game/powerups/power_up_controller.h"
#include "game/presentation/camera_script.h"
#include "game/presentation/comfort_settings.h"
#include "game/presentation/operations.h"
#include "game/progress/achievement_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/shop/shop_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace game {

StopController* StopController::instance = nullptr;

namespace {

constexpr float kChangeCarDelay = 0.2f;

void setAnimatorBool(platform::SceneObject* target, const char* name, bool value) {
  if (!target) return;
  if (auto* animator = target->get<platform::Animator>()) animator->SetBool(name, value);
}

void setShown(platform::SceneObject* target, bool shown) {
  if (target) target->SetActive(shown);
}

void pausePlayerCar() {
  if (!PowerUpController::instance || !PowerUpController::instance->actualPlayer) return;
  if (auto* car = PowerUpController::instance->actualPlayer->get<TouchMove>()) car->PauseCar();
}

CameraScript* mainCameraScript() {
  return platform::Camera::main ? platform::Camera::main->object().get<CameraScript>() : nullptr;
}

}  // namespace

void StopController::onCreated() {
  handle(op::PauseGame, [this] { PauseGame(); });
  handle(op::UnPauseGame, [this] { UnPauseGame(); });
  handle(op::SetSettings, [this] { SetSettings(); });
  handle(op::UnsetSettings, [this] { UnsetSettings(); });
  handle(op::UnsetMenuSettings, [this] { UnsetMenuSettings(); });
  handle(op::PlayGame, [this] { PlayGame(); });
  handle(op::SetShop, [this] { SetShop(); });
  handle(op::CheckNewCarUnlocked, [this] { CheckNewCarUnlocked(); });
}

void StopController::SetMenu(bool boolean) { menu = boolean; }

void StopController::PauseGame() {
  pausePlayerCar();
  setAnimatorBool(pauseUI, "isPause", true);
  End = true;
  // At zero no physics step runs, so the back key is not read again by onPhysicsStep until the
  // time scale is raised.
  scene().time().timeScale = 0;
  setShown(pauseButton, false);
  setShown(settingsButton, false);
}

void StopController::UnPauseGame() {
  setAnimatorBool(pauseUI, "isPause", false);
  End = false;
  scene().time().timeScale = 1;
  setShown(pauseButton, true);
  setShown(settingsButton, true);
}

void StopController::SetSettings() {
  // Only the first opening is recorded. A second call with the panel open would store the End and
  // zero time scale set below, and closing would then mistake a running drive for a paused one.
  if (!settingsOpen_) {
    settingsOpen_ = true;
    endBeforeSettings_ = End;
    timeScaleBeforeSettings_ = scene().time().timeScale;
  }
  pausePlayerCar();
  setAnimatorBool(settingsUI, "Show", true);
  End = true;
  scene().time().timeScale = 0;
}

void StopController::UnsetSettings() {
  setAnimatorBool(settingsUI, "Show", false);
  // Closed from the shop the game stays in the shop; closed over the pause panel (or any other
  // screen that had stopped the run) it stays there; closed from a running drive, the drive goes on.
  const bool backToTheRun = !(settingsOpen_ && endBeforeSettings_) && !(Stop && End);
  // Read before the record is dropped. Opened over the pause panel, End was true and the scale 0,
  // so the scale goes back to 0; opened from a drive, End was false and the scale becomes 1. With
  // no recorded opening the fallback is 1.
  const float timeScaleBefore = settingsOpen_ ? timeScaleBeforeSettings_ : 1;
  settingsOpen_ = false;
  if (backToTheRun) {
    End = false;
    setShown(pauseButton, true);
  }
  scene().time().timeScale = backToTheRun ? 1 : timeScaleBefore;
}

// Leaves End as it stands, unlike UnsetSettings; PlayGame clears it when a run starts.
void StopController::UnsetMenuSettings() {
  settingsOpen_ = false;
  setAnimatorBool(settingsUI, "Show", false);
  scene().time().timeScale = 1;
}

void StopController::PlayGame() {
  if (BackController::instance) BackController::instance->MenuShop = false;
  if (StartGameController::instance) StartGameController::instance->restartButton();
  // The restart above leaves Stop and menu alone, so they are cleared here. Clearing End and
  // BossFight again also covers a scene without a StartGameController.
  Stop = false;
  End = false;
  BossFight = false;
  menu = false;
  if (HealthController::instance) HealthController::instance->ResetHealth();
  if (StartGameController::instance) StartGameController::instance->ShowLvlText();
  if (CameraScript* camera = mainCameraScript()) camera->AnimateRinkGame();
}

void StopController::SetShop() {
  BossFight = false;
  Stop = true;
  End = true;
  if (EnemySpawner::instance) EnemySpawner::instance->canSpawn = true;
  if (ShopController::instance) ShopController::instance->LoadUI();
  // Without an OnboardingController the button is hidden, just as it is before onboarding is done.
  setShown(settingsButton, OnboardingController::instance && OnboardingController::instance->Onboarded == 1);
  if (CameraScript* camera = mainCameraScript()) camera->AnimateRinkShop();
}

void StopController::CheckNewCarUnlocked() {
  invoke("ChangeCar", kChangeCarDelay, [this] { ChangeCar(); });
}

// A car whose quests have just been finished is shown in the shop, ready to be bought.
void StopController::ChangeCar() {
  // Both -1 and car 0 fail the test below, so the shown car changes only for an index of 1 or
  // more.
  const int car = AchievementController::instance ? AchievementController::instance->FindUnlockedAndUnownedCar() : -1;
  if (car > 0 && CarChangeController::instance) CarChangeController::instance->setToCar(car);
}

void StopController::PauseFromOutside() {
  // PauseGame sets End, so a focus loss followed by an application pause pauses once and starts
  // the menu music once.
  if (Stop || End) return;
  PauseGame();
  if (PlayMusic::instance) PlayMusic::instance->PlayMenuMusic();
}

void StopController::onPhysicsStep() {
  const platform::Input* input = scene().service<platform::Input>();
  if (!input) return;
  // An edge counts whether it belongs to this frame or was carried from an earlier one. The
  // carried pair is cleared straight after, so one step uses it up.
  const bool wentDown = input->backKeyWentDown() || carriedDown_;
  const bool wentUp = input->backKeyWentUp() || carriedUp_;
  carriedDown_ = carriedUp_ = false;
  lastStepFrame_ = scene().time().frameCount;

  // The press is handled before the release, so a quick tap with both edges in one step pauses and
  // then re-arms the latch.
  if (wentDown && key) {
    key = false;
    PauseFromOutside();
  }
  if (wentUp && !key) key = true;
}

void StopController::onFrame() {
  const platform::Time& time = scene().time();
  if (time.timeScale <= 0) {
    // Paused: no step runs, so the back key means nothing here (its panel navigation is elsewhere).
    carriedDown_ = carriedUp_ = false;
    return;
  }
  // A step in this frame has already seen these edges; carrying them too would deliver the same
  // press twice.
  if (lastStepFrame_ == time.frameCount) return;
  const platform::Input* input = scene().service<platform::Input>();
  if (!input) return;
  // Edges add up until a step takes them: with three frames to a step, a press in the first is
  // still set after the other two.
  carriedDown_ = carriedDown_ || input->backKeyWentDown();
  carriedUp_ = carriedUp_ || input->backKeyWentUp();
}

void StopController::onFocusChanged(bool hasFocus) {
  // The player may turn this off (a second screen, a video beside the game): the run then drives on.
  const ComfortSettings* comfort = ComfortSettings::instance;
  // Without ComfortSettings, losing the focus pauses.
  if (!hasFocus && (!comfort || comfort->pauseOnFocusLoss())) PauseFromOutside();
}

void StopController::onPauseChanged(bool paused) {
  // The application coming back (paused == false) lands on the pause screen, not mid-run.
  if (!paused) PauseFromOutside();
}

}  // namespace game

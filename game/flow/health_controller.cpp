#include "game/flow/health_controller.h"

#include <charconv>
#include <cstddef>

#include "game/audio/button_click.h"
#include "game/audio/explosion_sound.h"
#include "game/audio/play_music.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/player/touch_move.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/achievement_controller.h"
#include "game/progress/bounties_controller.h"
#include "game/progress/onboarding_controller.h"
#include "game/shop/shop_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace game {

HealthController* HealthController::instance = nullptr;

namespace {

// The car's death sound comes a moment after the bang, so the two are heard apart.
constexpr float kDeathSoundDelay = 0.3f;

platform::SceneObject* playerCar() {
  return PowerUpController::instance ? PowerUpController::instance->actualPlayer : nullptr;
}

void setShown(platform::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

bool onboarded() { return !OnboardingController::instance || OnboardingController::instance->Onboarded == 1; }

}  // namespace

void HealthController::onCreated() {
  // Until a run starts, the full mark is whatever the scene gave; ResetHealth sets the real one.
  startHealt = health;
}

void HealthController::onFirstFrame() { startHealt = health; }

int HealthController::Percent(int health, int full) {
  // In double: a full health of 0 must read 0, not divide by zero into a huge integer.
  const double share = full != 0 ? static_cast<double>(health) / full * 100.0 : 0.0;
  int percent = share >= 2147483647.0 ? 2147483647 : share <= -2147483647.0 ? -2147483647 : static_cast<int>(share);
  // One point left still reads as alive.
  if (percent == 0 && health > 0) percent = 1;
  if (percent < 0) percent = 0;
  return percent;
}

void HealthController::ResetHealth() {
  int base = 0;
  if (platform::SceneObject* car = playerCar())
    if (const TouchMove* move = car->get<TouchMove>()) base = move->health;
  int bonus = 0;
  if (const ShopController* shop = ShopController::instance)
    // A shield level the table does not reach (a bad save) adds nothing rather than reading past it.
    if (shop->shield >= 0 && static_cast<std::size_t>(shop->shield) < shop->health.size())
      bonus = shop->health[static_cast<std::size_t>(shop->shield)];
  health = base + bonus;
  startHealt = health;
  UpdateHealthUI();
}

void HealthController::substractHealth(int healthToSubstract, bool overrideNitro) {
  if (godMode) return;
  const PowerUpController* p = PowerUpController::instance;
  if (p && p->nitro && !overrideNitro) return;
  // Once a life is lost nothing more is taken until the next life starts: one death, one payout.
  if (health <= 0) return;
  SetGradient(DamageGradient, "Blick", true);
  // Widened, so a huge hit on a small health cannot wrap round into a healthy car.
  const long long left = static_cast<long long>(health) - healthToSubstract;
  health = left < -2147483647LL ? -2147483647 : left > 2147483647LL ? 2147483647 : static_cast<int>(left);
  UpdateHealthUI();
  if (health <= 0) {
    PlayerDeath();
    health = 0;
  }
}

void HealthController::AddHealth(int /*healthToAdd*/) {
  // A wreck is not healed: a health item reached in the moment after death would bring the car
  // back to life without a new life, and the next hit would kill it and pay the run out again.
  if (health <= 0) return;
  // Every health item gives back a seventh of the life's full health, whatever it carries.
  const int heal = static_cast<int>(static_cast<double>(startHealt) / kHealShareDivisor);
  const long long healed = static_cast<long long>(health) + heal;
  health = healed < startHealt ? static_cast<int>(healed) : startHealt;
  UpdateHealthUI();
  SetGradient(HealGradient, "Blick", true);
}

void HealthController::UpdateHealthUI() {
  const int percent = Percent(health, startHealt);
  if (HealthText && percent != shownPercent_) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, percent).ptr;
    HealthText->text.assign(buffer, end);
    shownPercent_ = percent;
  }
  const bool low = startHealt != 0 && static_cast<double>(health) / startHealt < kLowHealthShare;
  SetGradient(DamageGradient, "Blicking", low);
  if (lowHealthMark && lowHealthMark->activeSelf() != low) {
    lowHealthMark->SetActive(low);
    if (healthIcon) healthIcon->SetActive(!low);
  }
}

void HealthController::PlayerDeath() {
  if (ScoreController::instance) ++ScoreController::instance->counters.deaths;
  if (ExplosionSound::instance) ExplosionSound::instance->PlayExplosionBoss();
  // The call's name is short enough to live inside the string itself: a death allocates nothing.
  invoke("DeathSound", kDeathSoundDelay, [this] { PlayPlayerDeathSound(); });
  if (PlayMusic::instance) PlayMusic::instance->PlayMenuMusic();
  platform::SceneObject* car = playerCar();
  if (car)
    if (auto* anim = car->get<platform::Animator>()) anim->SetBool("Death", true);
  setShown(pauseButton, false);
  if (car)
    if (TouchMove* move = car->get<TouchMove>()) move->StopCarVelocity();
  PowerUpController* powerUps = PowerUpController::instance;
  if (powerUps && powerUps->HasRevive())
    StartReviveUI();
  else
    StartDeathUI();
  if (powerUps) powerUps->PlayerDeath();
  SetGradient(DamageGradient, "Blicking", false);
  SetGradient(DamageGradient, "Blick", false);
}

void HealthController::PlayPlayerDeathSound() {
  if (ButtonClick::instance) ButtonClick::instance->PlayPlayerDeathSound();
}

void HealthController::StartReviveUI() {
  if (reviveUI)
    if (auto* anim = reviveUI->get<platform::Animator>()) anim->SetTrigger("ShowRevive");
  if (StopController::instance) StopController::instance->End = true;
}

void HealthController::HideReviveUI() {
  if (reviveUI)
    if (auto* anim = reviveUI->get<platform::Animator>()) anim->SetTrigger("HideRevive");
}

void HealthController::StartDeathUI() {
  if (ScoreController::instance) ScoreController::instance->SetDeathResultScreen();
  if (PowerUpController::instance) PowerUpController::instance->ResetRevives();
  if (deathUI)
    if (auto* anim = deathUI->get<platform::Animator>()) {
      // A restart and a death in one frame (a hazard still where the new life starts) leave the
      // panel in its shown state, its clip long over: it would never unlock the buttons again.
      const bool stillShown = !anim->GetBool("Death") && anim->currentState() == "Shown";
      anim->SetBool("Death", true);
      if (stillShown) anim->Play("Shown");
    }
  StopController* stop = StopController::instance;
  if (stop) {
    stop->End = true;
    setShown(stop->settingsButton, false);
  }
  // Asked in this order and no further than the first yes: each question may do real work.
  const bool something =
      (ShopController::instance && ShopController::instance->CanBuy()) ||
      (BountiesController::instance && BountiesController::instance->HasCompletedAndUncollected()) ||
      (AchievementController::instance && AchievementController::instance->HasCompletedAndUncollected());
  setShown(canBuyItem, something);
}

void HealthController::EndDeathUI() {
  if (deathUI)
    if (auto* anim = deathUI->get<platform::Animator>()) anim->SetBool("Death", false);
  const bool shown = onboarded();
  setShown(pauseButton, shown);
  if (StopController::instance) setShown(StopController::instance->settingsButton, shown);
}

void HealthController::SetGradient(platform::Animator* gradient, const char* name, bool value) {
  if (gradient) gradient->SetBool(name, value);
}

}  // namespace game

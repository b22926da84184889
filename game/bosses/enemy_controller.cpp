/*
 * Runs a boss through its fight: down to its row, then moving, shooting and dropping mines every
 * frame until its health is gone. Shots and the laser go through SubstractHealth, which updates
 * the bar and smoke or hands over to Death. Death scores the kill and starts the death animation;
 * the EndDeathAnimation operation then raises the level, resets the boss and moves the road on.
 * SetYPostion must run before the descent, because onFrame stops descending at the row it works
 * out. Two timers and two counters carry the shot and mine patterns from frame to frame.
 */
#include "game/bosses/enemy_controller.h"

#include <cmath>
#include <string>

#include "game/audio/explosion_sound.h"
#include "game/bosses/gun_script.h"
#include "game/bosses/mine_controller.h"
#include "game/flow/health_controller.h"
#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/player/car_rocket.h"
#include "game/powerups/power_up_controller.h"
#include "game/presentation/operations.h"
#include "game/road/object_pooler.h"
#include "game/road/spawn_road.h"
#include "game/shop/shop_controller.h"
#include "game/traffic/health_bar.h"
#include "game/traffic/traffic_car_particle.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace game {

using platform::SceneObject;

namespace {
constexpr float kHalfHealthShare = 0.2f;  // the bar turns its warning colour below this
constexpr float kSmokeShare = 0.66f;
constexpr float kFireShare = 0.33f;
// Following and keeping away move at a fraction of the patrol speed, so the boss drifts rather
// than snaps after the car.
constexpr float kFollowFactor = 0.3f;
constexpr int kRamDamage = 20;
constexpr int kSpiderGuns = 4;

bool RunEnded() { return StopController::instance && StopController::instance->End; }

void SetStart(SceneObject* effect, bool on) {
  if (!effect) return;
  if (auto* a = effect->get<platform::Animator>()) a->SetBool("Start", on);
}
}  // namespace

void EnemyController::onCreate() {
  handle(op::EndHitAnimation, [this] { EndHitAnimation(); });
  handle(op::EndDeathAnimation, [this] { EndDeathAnimation(); });
}

// health must hold its full value by now: it becomes the base for every health share and the value
// ResetBoss restores.
void EnemyController::onFirstFrame() {
  localScale = transform().localScale;
  anim = object().get<platform::Animator>();
  startEnemyHealth = health;
  CheckForSmoke();
}

void EnemyController::SetAnim(const char* name, bool value) {
  if (!anim) anim = object().get<platform::Animator>();
  if (anim) anim->SetBool(name, value);
}

void EnemyController::SetYPostion() {
  // The fighting row hangs from the top edge of the screen, whatever the screen's shape.
  const platform::Camera* cam = platform::Camera::main;
  // Viewport y 1 is the top edge, so a top at y 10 puts the row at 6.5. Without a camera the row
  // falls back to 18 - 3.5 - 3.5 = 11, still below the waiting place.
  const float top = cam ? cam->ViewportToWorldPoint({1, 1, 0}).y : kWaitingPlace.y - kRowBelowTop;
  YPostion = top - kRowBelowTop;
}

void EnemyController::onFrame() {
  const float dt = scene().time().deltaTime();
  shootActTime += dt;
  mineActTime += dt;
  const platform::Vec3 p = transform().position();
  // Nothing below runs until the row is reached, so the boss neither shoots nor can be hurt on the
  // way down. The timers above do run, so a first shot may be due on arrival: 11.5 units at 2.8
  // per second take about 4 seconds.
  if (p.y > YPostion) {
    transform().Translate({0, -kDescendSpeed * dt, 0}, platform::Space::World);
    return;
  }
  Move();
  DoShoot();
  DoDropMines();
}

void EnemyController::Move() {
  if (RunEnded()) return;
  const float s = moveSpeed * scene().time().deltaTime();
  const PowerUpController* p = PowerUpController::instance;
  const SceneObject* car = p ? p->actualPlayer : nullptr;
  // Without a car the boss's own x stands in, which leaves the follow mode with no distance to
  // close.
  const float carX = car ? car->transform.position().x : transform().position().x;
  auto x = [this] { return transform().position().x; };
  auto shift = [this](float dx) { transform().Translate({dx, 0, 0}, platform::Space::World); };
  // The modes are not exclusive: each one switched on adds its own shift in the same frame.
  if (move) {
    if (x() >= maxBounds) left = true;
    if (x() <= minBounds) left = false;
    shift(left ? -s : s);
  }
  if (follow) {
    left = x() >= carX;
    const float step = kFollowFactor * s;
    // Within one step of the car the boss holds still; otherwise it would overshoot and tremble
    // from side to side. At speed 2 and 60 frames a second that step is 0.01 units.
    if (std::fabs(x() - carX) > step) shift(left ? -step : step);
  }
  if (followReverse) {
    left = x() <= carX;
    const float step = kFollowFactor * s;
    // Fleeing stops one unit inside the patrol bounds, so with bounds 0 and 6.2 it takes no step
    // left below 1 and none right above 5.2.
    if (left && x() >= minBounds + 1) {
      shift(-step);
    } else if (!left && x() <= maxBounds - 1) {
      shift(step);
    }
  }
}

void EnemyController::ShowBar(float share) {
  if (healthUI) healthUI->transform.localScale = {share, health_bar::kHeight, localScale.z};
}

// canHit stays true during the death animation, so late hits still arrive here; health is already
// at or below zero, and Death returns at once because dead is set.
void EnemyController::SubstractHealth(int amount) {
  if (!canHit) return;
  health -= amount;
  if (health <= 0) {
    SetAnim("Hit", false);
    Death();
    return;
  }
  // The casts keep this from being an integer division, which would give 0 for any partly damaged
  // boss. With 19 of 100 left the share is 0.19, and the bar changes colour.
  const float share = startEnemyHealth > 0 ? static_cast<float>(health) / static_cast<float>(startEnemyHealth) : 0;
  ShowBar(share);
  if (share < kHalfHealthShare)
    if (auto* bar = health_bar::Sprite(healthUI)) bar->color = halfHealth;
  CheckForSmoke();
}

// The flags make each effect start once per fight, not again on every hit. From 100 health, smoke
// starts at 65 and fire joins it at 32, with the smoke still showing.
void EnemyController::CheckForSmoke() {
  const float r = startEnemyHealth > 0 ? static_cast<float>(health) / static_cast<float>(startEnemyHealth) : 1;
  if (r < kSmokeShare && !bSmoke) {
    SetStart(smoke, true);
    if (smoke) smoke->SetActive(true);
    bSmoke = true;
  } else if (r > kSmokeShare && smoke) {
    smoke->SetActive(false);
  }
  if (r < kFireShare && !bFurnace) {
    SetStart(furnace, true);
    if (furnace) furnace->SetActive(true);
    bFurnace = true;
  } else if (r > kFireShare && furnace) {
    furnace->SetActive(false);
  }
}

void EnemyController::DisableSmoke() {
  if (smoke) smoke->SetActive(false);
  if (furnace) furnace->SetActive(false);
  bFurnace = false;
  bSmoke = false;
}

void EnemyController::onTriggerEnter(SceneObject& other) {
  const ShopController* shop = ShopController::instance;
  if (other.tag == "Bullet" || other.tag == "Bullet-side") {
    // Hit is set before the damage because a killing shot clears it again in SubstractHealth; in
    // the other order it would stay set alongside Death.
    if (canHit) SetAnim("Hit", true);
    const bool side = other.tag == "Bullet-side";
    SubstractHealth(shop ? (side ? shop->GetSideGunDamage() : shop->GetMainGunDamage()) : 0);
    // A bullet is used up on the boss even while it cannot be hurt yet.
    other.SetActive(false);
  } else if (other.tag == "PlayerRocket") {
    if (!canHit) return;
    SetAnim("Hit", true);
    if (auto* rocket = other.get<CarRocket>()) {
      if (!rocket->exploded) rocket->Explode();
      SubstractHealth(rocket->GetDamage());
    }
  } else if (other.tag == "Player") {
    // Ramming costs the car a little and ends the boss at once, whether it can be hit or not.
    if (HealthController::instance) HealthController::instance->substractHealth(kRamDamage, false);
    // Set directly, since SubstractHealth would ignore the hit while canHit is false.
    health = 0;
    Death();
  }
}

// Damage is taken on every contact callback while the beam overlaps the boss, so laserDamage is an
// amount per physics step, not per second.
void EnemyController::onTriggerStay(SceneObject& other) {
  if (other.tag != "Laser") return;
  SubstractHealth(PowerUpController::instance ? PowerUpController::instance->laserDamage : 0);
}

void EnemyController::Death() {
  // Several hits can arrive after the fatal one; this keeps the score, the boss count and the
  // explosion to one per fight.
  if (dead) return;
  if (ExplosionSound::instance) ExplosionSound::instance->PlayExplosionBoss();
  DisableSmoke();
  if (ScoreController* score = ScoreController::instance) {
    // The next boss is measured from here, and a restart comes back here.
    score->saveDistance = score->distance;
    ++score->KilledBosses;
    ++score->counters.bossesBeaten;
  }
  if (explode && platform::Camera::main)
    if (auto* shake = platform::Camera::main->object().get<platform::CameraShake>()) shake->Play(explosionShake);
  if (ObjectPooler* pool = ObjectPooler::instance) {
    // The queue also holds mines waiting to be used, so only the active ones are blown up.
    if (const PoolQueue* mines = pool->queue("Mine"))
      for (SceneObject* mine : *mines)
        if (mine->activeSelf())
          if (auto* m = mine->get<MineController>()) m->Explode();
    if (SceneObject* burst = pool->SpawnFromPool("TrafficParticle", transform().position(), platform::Quat::identity()))
      if (auto* particles = burst->get<TrafficCarParticle>()) particles->DropParticles();
  }
  // Stops shooting and mine dropping until ResetBoss clears it. Move does not look at it, so a
  // moving boss keeps drifting while it dies.
  dead = true;
  SetAnim("Death", true);
}

void EnemyController::EndHitAnimation() { SetAnim("Hit", false); }

void EnemyController::EndDeathAnimation() {
  SetAnim("Death", false);
  // Raised before SetNextLevel, so that call already runs with the new level in place.
  if (ScoreController::instance) ++ScoreController::instance->level;
  ResetBoss();
  object().SetActive(false);
  if (SpawnRoad::Instance) SpawnRoad::Instance->SetNextLevel();
}

void EnemyController::ResetBoss() {
  patternBullet = 0;
  patternMine = 0;
  health = startEnemyHealth;
  ShowBar(1);
  shootActTime = 0;
  mineActTime = 0;
  if (auto* bar = health_bar::Sprite(healthUI)) bar->color = startColor;
  object().SetActive(false);
  transform().setPosition(kWaitingPlace);
  dead = false;
  // Closed again for the next fight; DoShoot reopens it once the boss is back at its row.
  canHit = false;
  CheckForSmoke();
  DisableSmoke();
}

// ---- weapons ----

void EnemyController::FireGun(int index, bool fastAnim) {
  // A missing gun fires nothing, but the pattern that asked for it still counts the shot.
  if (index < 0 || index >= static_cast<int>(guns.size()) || !guns[static_cast<std::size_t>(index)]) return;
  if (auto* gun = guns[static_cast<std::size_t>(index)]->get<GunScript>()) gun->SpawnBullet(fastAnim);
}

void EnemyController::SetShootingFast(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(guns.size()) || !guns[static_cast<std::size_t>(index)]) return;
  if (auto* a = guns[static_cast<std::size_t>(index)]->get<platform::Animator>()) a->SetBool("ShootingFast", on);
}

void EnemyController::DoShoot() {
  // onFrame first gets here when the row is reached, which is what makes the boss vulnerable. It
  // comes before the Shoot test so that a boss that never shoots can be hurt too.
  if (!canHit) canHit = true;
  if (dead || !Shoot) return;
  const std::string& tag = object().tag;
  if (tag == "Pickup" || tag == "Helicopter") {
    shootPickup();
  } else if (tag == "Spider") {
    shootSpider();
  } else if (tag == "APC") {
    shootAPC();
  } else if (tag == "Buggy") {
    shootBuggy();
  } else if (tag == "Tank") {
    shootTank();
  }
}

void EnemyController::shootPickup() {
  // The timer is left alone while the run is ended, so a shot already due is fired as soon as play
  // resumes.
  if (RunEnded() || shootActTime < ShootPatternInterval) return;
  shootActTime = 0;
  FireGun(gunIndex, false);
}

// In every counted pattern a shot that comes due is counted even while the run is not being played;
// it is only not fired, and the timer not reset, so the count runs on until play resumes.

void EnemyController::shootSpider() {
  const int k = patternBullet;
  if (shootActTime < (k <= 0 ? ShootPatternInterval : PatternBulletInterval)) return;
  ++patternBullet;
  if (!RunEnded()) {
    shootActTime = 0;
    // Every pattern starts at gun 0 and goes round: six shots use guns 0, 1, 2, 3, 0, 1.
    gunIndex = k % kSpiderGuns;
    FireGun(gunIndex, false);
  }
  // The k > 0 test means a pattern has at least two shots, even with BulletsInPattern at 1.
  if (k > 0 && BulletsInPattern <= static_cast<float>(patternBullet)) patternBullet = 0;
}

// BulletsInPattern includes the openers: with 3 openers and 8 bullets, three shots come at the
// slow interval and five at the fast one. The end is tested only in the burst, so at least one
// fast shot follows the openers.
bool EnemyController::shootBurst(int gun, int openers) {
  const int k = patternBullet;
  if (k < openers) {
    if (shootActTime < ShootPatternInterval) return false;
    ++patternBullet;
    if (!RunEnded()) {
      shootActTime = 0;
      // The last opening shot winds the gun up for the burst.
      const bool windUp = k == openers - 1;
      FireGun(gun, windUp);
      if (windUp) SetShootingFast(gun, true);
    }
    return false;
  }
  if (shootActTime < PatternBulletInterval) return false;
  ++patternBullet;
  if (!RunEnded()) {
    shootActTime = 0;
    FireGun(gun, true);
  }
  if (BulletsInPattern > static_cast<float>(patternBullet)) return false;
  patternBullet = 0;
  SetShootingFast(gun, false);
  return true;
}

// shootBurst returns true only on the call that counts the last shot, so the gun never changes
// mid-burst and has already been wound down. Three guns take turns as 0, 1, 2, 0.
void EnemyController::shootAPC() {
  // Each pattern comes from the next gun round the boss.
  if (shootBurst(gunIndex, 1)) gunIndex = gunIndex + 1 >= static_cast<int>(guns.size()) ? 0 : gunIndex + 1;
}

void EnemyController::shootBuggy() { shootBurst(0, 1); }

// Two slow single shots, a third that winds the gun up, then a fast burst.
void EnemyController::shootTank() { shootBurst(0, 3); }

// patternMine counts the drops so far. With MinesInPattern at 3, the first waits
// MinePatternInterval, the next two MineInPatternInterval, and then the count returns to 0. The
// timer restarts only at a drop, so the long wait is measured from the last one.
void EnemyController::DoDropMines() {
  if (dead || !DropMines) return;
  int next = 0;
  float interval = 0;
  if (patternMine == 0) {
    next = 1;
    interval = MinePatternInterval;
  } else if (MinesInPattern > static_cast<float>(patternMine)) {
    next = patternMine + 1;
    interval = MineInPatternInterval;
  } else {
    // One frame of rest between patterns.
    patternMine = 0;
    return;
  }
  if (mineActTime < interval) return;
  // Stored only once the interval has passed; earlier, the count would climb every frame without a
  // drop.
  patternMine = next;
  if (!RunEnded()) {
    DropMine();
    mineActTime = 0;
  }
}

void EnemyController::DropMine() {
  ObjectPooler* pool = ObjectPooler::instance;
  if (!pool) return;
  // A point for which the pool has no free mine simply drops none this time.
  for (SceneObject* point : MineSpawnPlace) {
    if (!point) continue;
    // A reused mine still needs PrepareForSpawn after the pool has placed it.
    if (SceneObject* mine = pool->SpawnFromPool("Mine", point->transform.position(), point->transform.rotation()))
      if (auto* m = mine->get<MineController>()) m->PrepareForSpawn();
  }
}

}  // namespace game

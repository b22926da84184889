/*
 * Carries a pooled vehicle through one life after another. SetNewCar gives it health, look and
 * drop; the trigger callbacks take health off through SubstractHealth, which calls Death at zero
 * or below, while ramming the player calls Death directly. Death counts the kill and calls
 * DropSomething, which sets the `death` flag that keeps later hits from killing the vehicle twice.
 * The animation events bound in onCreate then mark the wreck and switch its collider off, until
 * the next SetNewCar turns it on again.
 */
#include "game/traffic/traffic_car_health.h"

#include <cmath>

#include "game/audio/explosion_sound.h"
#include "game/flow/health_controller.h"
#include "game/flow/score_controller.h"
#include "game/player/car_rocket.h"
#include "game/player/touch_move.h"
#include "game/powerups/power_up_controller.h"
#include "game/presentation/operations.h"
#include "game/road/object_pooler.h"
#include "game/shop/shop_controller.h"
#include "game/traffic/health_bar.h"
#include "game/traffic/traffic_car_particle.h"
#include "game/traffic/traffic_car_select_sprite.h"
#include "platform/animation/animator.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace game {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {
// Beyond this distance every vehicle is as tough as it gets and ramming costs a flat amount.
constexpr int kLastDistance = 260;
// The drop's sideways nudge: just enough to break ties between drops from one spot.
constexpr float kDropSidewaysForce = 0.005f;
constexpr const char* kBasicTrafficCar = "BasicTrafficCar";
constexpr const char* kAmbulance = "Ambulance";

Vec2 xy(Vec3 v) { return {v.x, v.y}; }
}  // namespace

int TrafficCarHealth::GetCarHeath(float distance) {
  // Health climbs every two kilometres, in steps that slow down and then speed up again along the
  // road, so each stretch between bosses feels tougher than the last.
  const int d = static_cast<int>(std::floor(distance));
  // The fraction of a kilometre is dropped and the integer division makes the steps: 23.7 km gives
  // d = 23, (23 - 20) / 2 = 1 and 1 * 15 + 290 = 305. The branches must stay in rising order,
  // since each relies on the earlier tests for its lower bound.
  if (d < 20) return (d / 2) * 25 + 50;
  if (d < 30) return ((d - 20) / 2) * 15 + 290;
  if (d < 66) return ((d - 30) / 2) * 10 + 360;
  if (d < 84) return ((d - 66) / 2) * 15 + 545;
  if (d <= kLastDistance) return ((d - 84) / 2) * 20 + 685;
  return 2800;
}

int TrafficCarHealth::getCollisionDmg(float distance) {
  if (distance >= kLastDistance) return 265;
  const int d = static_cast<int>(std::floor(distance));
  // Dividing and multiplying by 2 rounds an odd d down to even, so the cost climbs by 2 every two
  // kilometres: 15.9 km gives 7 * 2 + 5 = 19. The flat amount above starts at 260 km itself,
  // whereas the health table still uses its last slope there.
  return (d / 2) * 2 + 5;
}

void TrafficCarHealth::onCreate() {
  handle(op::EndHitAnimation, [this] { EndHitAnimation(); });
  handle(op::EndDeathAnimation, [this] { EndDeathAnimation(); });
  handle(op::DisableCollider, [this] { DisableCollider(); });
  handle(op::testCarStats, [this] { testCarStats(); });
}

void TrafficCarHealth::onFirstFrame() {
  // Of this copy only z reaches the bar as it is: ShowHealth writes x and y afresh before using
  // it.
  localScale = transform().localScale;
  anim = object().get<platform::Animator>();
}

void TrafficCarHealth::SetAnim(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void TrafficCarHealth::ShowHealth() {
  // startHealth is 0 until the first SetNewCar, and dividing by it would give the bar no usable
  // scale.
  if (!healthUI || startHealth == 0) return;
  localScale.x = static_cast<float>(health) / static_cast<float>(startHealth);
  localScale.y = health_bar::kHeight;
  healthUI->transform.localScale = localScale;
}

void TrafficCarHealth::PlayShake() {
  if (!platform::Camera::main) return;
  if (auto* s = platform::Camera::main->object().get<platform::CameraShake>()) s->Play(shake);
}

void TrafficCarHealth::SetNewCar() {
  deathRoad = false;
  if (!anim) anim = object().get<platform::Animator>();
  SetAnim("Death", false);
  const float distance = ScoreController::instance ? ScoreController::instance->distance : 0;
  // Both are set together, so the bar starts full and half health is measured against this life's
  // total.
  health = startHealth = GetCarHeath(distance);
  ShowHealth();
  if (auto* bar = health_bar::Sprite(healthUI)) bar->color = startColor;
  if (object().transform.childCount() > 0) object().transform.GetChild(0)->object().SetActive(true);
  // A wreck's trigger was switched off as it burnt out; the new life meets bullets again.
  if (auto* shape = object().get<platform::Shape>()) shape->setEnabled(true);
  death = false;
  if (object().tag == kBasicTrafficCar) {
    if (auto* look = object().get<TrafficCarSelectSprite>()) look->SelectRandomSprite();
  }
  // Has to follow SelectRandomSprite: this call may put on the taxi sprite, which a later random
  // pick could replace.
  setDropAndSpriteChange();
}

void TrafficCarHealth::setDropAndSpriteChange() {
  const ShopController* shop = ShopController::instance;
  if (object().tag == kBasicTrafficCar) {
    // The default is written at every spawn, since a pooled vehicle still holds the drop of its
    // previous life.
    OnDeathPowerUp = "Coin";
    if (!shop) return;
    // Every unlocked power-up gets its roll; the last success wins.
    bool any = false;
    // `|=` on a bool does not short-circuit, so a later roll still runs after an earlier success
    // and can overwrite OnDeathPowerUp. If only the magnet and laser rolls succeed, the laser
    // drops.
    if (shop->magnet > 0) any |= rollForPowerUp("Magnet");
    if (shop->nitro > 0) any |= rollForPowerUp("Nitro");
    if (shop->laser > 0) any |= rollForPowerUp("Laser");
    if (shop->rocket > 0) any |= rollForPowerUp("RocketPowerUp");
    if (shop->rapidshot > 0) any |= rollForPowerUp("RapidShot");
    // Half the cars carrying a power-up are taxis, so a sharp eye learns what to shoot first.
    if (any) rollForSpriteChange();
  } else if (object().tag == kAmbulance) {
    OnDeathPowerUp = "Health";
    const PowerUpController* p = PowerUpController::instance;
    if (!p || !p->HasRevive()) rollForPowerUp("Revive");
  }
}

bool TrafficCarHealth::rollForSpriteChange() {
  if (scene().random().Range(0, 2) != 1) return false;
  if (auto* look = object().get<TrafficCarSelectSprite>()) look->SetTaxiSprite();
  return true;
}

bool TrafficCarHealth::rollForPowerUp(std::string_view powerUpName) {
  // On failure OnDeathPowerUp is left as it was, so the default or an earlier success stands.
  if (scene().random().value() > getPowerupProbability(powerUpName)) return false;
  OnDeathPowerUp = powerUpName;
  return true;
}

// The chance of one roll as a fraction of 1. Levels are tested from the highest threshold down and
// the first match wins: nitro 6 misses 8, meets 5 and gets 0.011, against 0.01 at levels 1 and 2.
// An unknown name, or a missing shop for anything but Revive, gives 0.01. hadReviveThisGame lowers
// Revive from 0.07 to 0.02.
float TrafficCarHealth::getPowerupProbability(std::string_view powerUpName) const {
  if (powerUpName == "Revive") {
    const PowerUpController* p = PowerUpController::instance;
    return p && p->hadReviveThisGame ? 0.02f : 0.07f;
  }
  const ShopController* shop = ShopController::instance;
  if (!shop) return 0.01f;
  // Upgrading a power-up makes its item a little more common.
  if (powerUpName == "Magnet") {
    if (shop->magnet == 10) return 0.011f;
    return shop->magnet >= 4 ? 0.0105f : 0.01f;
  }
  if (powerUpName == "Nitro") {
    if (shop->nitro >= 8) return 0.0115f;
    if (shop->nitro >= 5) return 0.011f;
    return shop->nitro >= 3 ? 0.0105f : 0.01f;
  }
  if (powerUpName == "Laser") {
    if (shop->laser >= 8) return 0.0115f;
    if (shop->laser >= 6) return 0.011f;
    return shop->laser >= 3 ? 0.0105f : 0.01f;
  }
  if (powerUpName == "RocketPowerUp") {
    if (shop->rocket >= 9) return 0.0115f;
    if (shop->rocket >= 6) return 0.011f;
    return shop->rocket >= 3 ? 0.0105f : 0.01f;
  }
  if (powerUpName == "RapidShot") return shop->rapidshot >= 7 ? 0.0105f : 0.01f;
  return 0.01f;
}

// May be called again after death: health keeps falling, and Death's own guard ignores the repeat.
void TrafficCarHealth::SubstractHealth(int damage) {
  health -= damage;
  if (health <= 0) {
    SetAnim("Hit", false);
    Death(true);
    // Leaving here keeps a negative health from reaching ShowHealth, where it would give the bar a
    // negative scale.
    return;
  }
  ShowHealth();
  if (static_cast<float>(startHealth) * 0.5f > static_cast<float>(health)) {
    if (auto* bar = health_bar::Sprite(healthUI)) bar->color = halfHealth;
  }
}

void TrafficCarHealth::onTriggerEnter(SceneObject& other) {
  const ShopController* shop = ShopController::instance;
  if (other.tag == "Bullet") {
    // The flag goes up before the damage, because a killing hit lowers it again in
    // SubstractHealth.
    SetAnim("Hit", true);
    SubstractHealth(shop ? shop->GetMainGunDamage() : 0);
    other.SetActive(false);
  }
  if (other.tag == "Bullet-side") {
    SetAnim("Hit", true);
    SubstractHealth(shop ? shop->GetSideGunDamage() : 0);
    other.SetActive(false);
  }
  if (other.tag == "PlayerRocket") {
    SetAnim("Hit", true);
    // A blast already lying on the road still hurts whatever drives into it.
    if (auto* rocket = other.get<CarRocket>()) {
      if (!rocket->exploded) rocket->Explode();
      SubstractHealth(rocket->GetDamage());
    }
  }
  if (other.tag == "Player") {
    const float distance = ScoreController::instance ? ScoreController::instance->distance : 0;
    if (HealthController::instance) HealthController::instance->substractHealth(getCollisionDmg(distance), false);
    if (auto* move = other.get<TouchMove>()) move->StartHitAnimation();
    // Zero health matters for a vehicle tagged "explode": Death calls ExplodeAll only when health
    // is 0 or less.
    health = 0;
    // Death shakes the camera itself when `explode` is set, so this covers the other vehicles
    // without a second shake.
    if (!explode) PlayShake();
    Death(true);
  }
}

void TrafficCarHealth::onTriggerStay(SceneObject& other) {
  if (other.tag != "Laser") return;
  // laserDamage comes off on each call and is not scaled by elapsed time, so the total depends on
  // how often onTriggerStay runs.
  SubstractHealth(PowerUpController::instance ? PowerUpController::instance->laserDamage : 0);
  SetAnim("Hit", true);
}

void TrafficCarHealth::Death(bool playExplosion) {
  if (death) return;
  // ExplodeAll passes false, so a blast that takes many vehicles plays this sound only for the one
  // that set it off.
  if (playExplosion && ExplosionSound::instance) ExplosionSound::instance->PlayExplosionNormal();
  if (ScoreController* score = ScoreController::instance) {
    ++score->KilledCars;
    ++score->OverallKilledCars;
  }
  if (explode) PlayShake();
  if (ObjectPooler* pool = ObjectPooler::instance) {
    if (SceneObject* burst =
            pool->SpawnFromPool("TrafficParticle", transform().position(), platform::Quat::identity())) {
      if (auto* particles = burst->get<TrafficCarParticle>()) particles->DropParticles();
    }
  }
  DropSomething();
  SetAnim("Death", true);
  // Live vehicles caught by ExplodeAll still have health left, so another one tagged "explode"
  // among them dies without starting a second sweep.
  if (object().tag == "explode" && health <= 0) ExplodeAll();
  if (police && ScoreController::instance) ++ScoreController::instance->policeCars;
}

void TrafficCarHealth::DropSomething() {
  if (death) return;
  const PowerUpController* p = PowerUpController::instance;
  // One timed power-up at a time: while one runs, the others turn into coins. The magnet, health
  // and revive mix with anything.
  if (p && p->IsAnyPowerupActive() &&
      (OnDeathPowerUp == "Nitro" || OnDeathPowerUp == "Laser" || OnDeathPowerUp == "RocketPowerUp" ||
       OnDeathPowerUp == "RapidShot")) {
    OnDeathPowerUp = "Coin";
  }
  // Set before the pool is looked up, so the vehicle counts as dead even when nothing can be
  // dropped.
  death = true;
  ObjectPooler* pool = ObjectPooler::instance;
  if (!pool) return;
  SceneObject* drop = pool->SpawnFromPool(OnDeathPowerUp, transform().position(), platform::Quat::identity());
  if (!drop) return;
  if (auto* body = drop->get<platform::Rigidbody>()) {
    body->AddForce(xy(transform().up()) * dropForce);
    const float side = scene().random().Range(0, 2) == 1 ? kDropSidewaysForce : -kDropSidewaysForce;
    body->AddForce(xy(transform().right()) * side);
  }
}

void TrafficCarHealth::ExplodeAll() {
  SceneObject* parent = object().parent();
  if (!parent) return;
  // By index: a Death below may spawn into the pool, but never re-parents the spawner's children.
  for (int i = 0; i < parent->transform.childCount(); ++i) {
    SceneObject& child = parent->transform.GetChild(i)->object();
    // Passes over this vehicle and inactive ones waiting for reuse; wrecks that are still active
    // are stopped by the guard in Death.
    if (&child == &object() || !child.activeInHierarchy()) continue;
    if (auto* other = child.get<TrafficCarHealth>()) other->Death(false);
  }
}

void TrafficCarHealth::EndHitAnimation() { SetAnim("Hit", false); }
void TrafficCarHealth::EndDeathAnimation() { deathRoad = true; }

void TrafficCarHealth::DisableCollider() {
  if (auto* shape = object().get<platform::Shape>()) shape->setEnabled(false);
}

// A label holds the distance, a slash and the expected result, so "22/305 :" agrees when 305 is
// printed after it. The labels are plain text: a change to either formula means editing them by
// hand.
void TrafficCarHealth::testCarStats() {
  struct Row {
    const char* label;
    float distance;
  };
  static constexpr Row kHealth[] = {
      {"0/50 :", 0},         {"1/50 :", 1},       {"2/75 :", 2},           {"4.5/100 :", 4.5f}, {"10/175 :", 10},
      {"15.9/225 :", 15.9f}, {"20/290 :", 20},    {"21.8/290 :", 21.8f},   {"22/305 :", 22},    {"23.7/305 :", 23.7f},
      {"30/360 :", 30},      {"39/400 :", 39},    {"47.23/440 :", 47.23f}, {"50/460 :", 50},    {"66.99/545 :", 66.99f},
      {"71/575 :", 71},      {"84/685 :", 84},    {"100/845 :", 100},      {"134/1185 :", 134}, {"244/2285 :", 244},
      {"260/2445 :", 260},   {"300/2800 :", 300},
  };
  static constexpr Row kCollision[] = {
      {"1/5 :", 1},    {"2/7 :", 2},     {"15/19 :", 15},    {"42/47 :", 42},
      {"68/73 :", 68}, {"99/103 :", 99}, {"253/257 :", 253}, {"300/265 :", 300},
  };
  platform::Log& log = scene().log();
  for (const Row& r : kHealth) log.print(r.label, GetCarHeath(r.distance));
  log.write("--------------");
  for (const Row& r : kCollision) log.print(r.label, getCollisionDmg(r.distance));
}

}  // namespace game

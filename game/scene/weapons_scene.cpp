// The player's weapons: the pooled bullets of the main and side guns, the pooled rockets with their
// blast, and the guns on each car (muzzles, extra barrels by gun level, side guns, muzzle flashes).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/draw_layers.h"
#include "game/scene/gun_look.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"

namespace game {

using namespace platform;

namespace {

// Bullets and rockets fly over the cars but under bridges; a blast's scorch lies on the road under
// the traffic, its fire and flash over it.
constexpr int kProjectileOrder = 5;
constexpr int kScorchLayer = layer::kShadow + 1;

Template bulletTemplate(SpriteLibrary& sprites, const char* tag, const char* sprite, Vec2 size, float radius,
                        float speed) {
  return [&sprites, tag, sprite, size, radius, speed](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(tag, parent);
    o.tag = tag;
    addSprite(sprites, o, sprite, layer::kVehicle, kProjectileOrder)->size = size;
    o.add<Rigidbody>()->setBodyType(BodyType::Kinematic);
    auto* shape = o.add<CircleShape>();
    // At the nose, where the bullet meets what it hits.
    shape->radius = radius;
    shape->offset = {0, size.y * 0.2f};
    shape->isTrigger = true;
    o.add<CarShot>()->speed = speed;
    return o;
  };
}

std::shared_ptr<AnimatorController> rocketController() {
  const Color clearWhite{1, 1, 1, 0};
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Explode");
  c->state("Fly", Clip("Fly", 0.12f)
                      .loop()
                      .active("Body", {{0, true}})
                      .scale("Body/Flame", {{0, {1, 1, 1}}, {0.06f, {0.8f, 1.3f, 1}}, {0.12f, {1, 1, 1}}}))
      // The flash bursts and fades; the fire burns down, the scorch fades and the blast leaves the
      // road.
      .state("Blast", Clip("Blast", 2.6f)
                          .active("Body", {{0, false}})
                          .active("Flash", {{0, true}, {0.35f, false}})
                          .scale("Flash", {{0, {0.3f, 0.3f, 1}}, {0.12f, {1.2f, 1.2f, 1}}, {0.35f, {1.35f, 1.35f, 1}}})
                          .color("Flash", {{0, Color::white()}, {0.15f, Color::white()}, {0.35f, clearWhite}})
                          .active("Scorch", {{0, true}})
                          .active("Fire", {{0.05f, true}, {1.6f, false}})
                          .scale("Fire", {{0.05f, {0.6f, 0.6f, 1}},
                                          {0.25f, {1.1f, 1.15f, 1}},
                                          {0.5f, {0.95f, 1.05f, 1}},
                                          {0.75f, {1.05f, 1.1f, 1}},
                                          {1.0f, {0.9f, 0.95f, 1}},
                                          {1.6f, {0.45f, 0.5f, 1}}})
                          .color("Fire", {{0.05f, Color::white()}, {1.0f, Color::white()}, {1.6f, clearWhite}})
                          .color("Scorch", {{0, Color::white()}, {1.8f, Color::white()}, {2.6f, clearWhite}})
                          .event(2.6f, op::EndBlast))
      .transition("Fly", "Blast", {.when = {Condition::If("Explode")}});
  return c;
}

Template rocketTemplate(SpriteLibrary& sprites, const Tuning::Weapons& w,
                        std::shared_ptr<AnimatorController> controller) {
  return [&sprites, w, controller](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("PlayerRocket", parent);
    o.tag = "PlayerRocket";
    SceneObject& body = s.create("Body", &o);
    addSprite(sprites, body, "rocket_player", layer::kVehicle, kProjectileOrder + 1);
    SceneObject& flame = s.create("Flame", &body);
    flame.transform.localPosition = {0, -0.5f, 0};
    addSprite(sprites, flame, "rocket_flame", layer::kVehicle, kProjectileOrder);
    SceneObject& scorch = s.create("Scorch", &o);
    addSprite(sprites, scorch, "blast_scorch", kScorchLayer)->size = {w.blastRadius * 2, w.blastRadius * 2};
    scorch.SetActive(false);
    SceneObject& fire = s.create("Fire", &o);
    addSprite(sprites, fire, "blast_fire", layer::kVehicle, kProjectileOrder)->size = {w.blastRadius * 1.3f,
                                                                                       w.blastRadius * 1.3f};
    fire.SetActive(false);
    SceneObject& flash = s.create("Flash", &o);
    addSprite(sprites, flash, "rocket_blast", layer::kVehicle, kProjectileOrder + 2)->size = {w.blastRadius * 2.4f,
                                                                                              w.blastRadius * 2.4f};
    flash.SetActive(false);

    o.add<Rigidbody>()->setBodyType(BodyType::Kinematic);
    auto* shape = o.add<CircleShape>();
    shape->isTrigger = true;
    o.add<Animator>()->controller = controller;
    auto* rocket = o.add<CarRocket>();
    rocket->speed = w.rocketSpeed;
    rocket->ExplosionDelay = w.explosionDelay;
    rocket->blastRadius = w.blastRadius;
    rocket->flightRadius = 0.2f;
    shape->radius = rocket->flightRadius;
    rocket->ExplodeShake =
        CameraShakeDescription{w.explodeShakeDuration, w.explodeShakeAmplitude, 22, ShakeDecay::Exponential, 1.5f};
    return o;
  };
}

// Where each car's guns sit, in world units from the car's centre (the car art's own barrels are
// the level 0-3 gun): the main-gun muzzles and the side gun mounts.
struct CarGuns {
  std::vector<float> muzzleX;  // one main barrel, or the fifth car's two
  float muzzleY;
  Vec2 sideGun;  // the right-hand side gun's centre
};

const std::array<CarGuns, kCarCount> kCarGuns = {{
    {{0}, 0.60f, {0.43f, 0.05f}},
    {{0}, 0.90f, {0.46f, 0.10f}},
    {{0}, 0.84f, {0.46f, 0.05f}},
    {{0}, 0.64f, {0.50f, 0.05f}},
    {{-0.14f, 0.14f}, 0.90f, {0.47f, 0.10f}},
}};

// A side gun's muzzle is at the top of its picture.
constexpr float kSideMuzzle = 0.26f;

struct Muzzle {
  float x, y, tilt;  // tilt in degrees, positive to the left
  bool extraBarrel;  // a barrel of its own; otherwise it fires from the car art's barrel
};

// The barrels of one gun level set: the car's own barrels, then pairs fanning out beside them.
std::vector<Muzzle> muzzleSet(const CarGuns& g, int set) {
  std::vector<Muzzle> out;
  for (float x : g.muzzleX) out.push_back({x, g.muzzleY, 0, false});
  const float outer = g.muzzleX.size() > 1 ? g.muzzleX.back() : 0;
  if (set >= 1)
    for (float sign : {-1.0f, 1.0f}) out.push_back({sign * (outer + 0.1f), g.muzzleY - 0.08f, -sign * 6, true});
  if (set >= 2)
    for (float sign : {-1.0f, 1.0f}) out.push_back({sign * (outer + 0.2f), g.muzzleY - 0.2f, -sign * 13, true});
  return out;
}

}  // namespace

void buildWeapons(SceneContext& ctx) {
  const Tuning::Weapons& w = ctx.tuning.weapons;
  ctx.pool("bullet1", bulletTemplate(ctx.sprites, "Bullet", "bullet_player", {0.21f, 0.63f}, 0.1f, w.bulletSpeed));
  ctx.pool("bulletSide",
           bulletTemplate(ctx.sprites, "Bullet-side", "bullet_side", {0.16f, 0.5f}, 0.08f, w.sideBulletSpeed));
  ctx.pool("PlayerRocket", rocketTemplate(ctx.sprites, w, rocketController()));
}

void buildCarGuns(SceneContext& ctx, SceneObject& car, SceneObject& body, int carIndex) {
  const CarGuns& g = kCarGuns[static_cast<std::size_t>(carIndex)];
  const Tuning::Weapons& w = ctx.tuning.weapons;
  Scene& scene = ctx.scene;

  SceneObject& gunObject = scene.create("MainGun", &body);
  gunObject.tag = "MainGun";
  auto* look = gunObject.add<GunLook>();
  // The shot kick: every muzzle of the set in use flashes for a moment.
  auto shoot = std::make_shared<AnimatorController>();
  shoot->addTrigger("Shoot");
  Clip flashClip("Shoot", 0.07f);
  auto* gun = gunObject.add<CarSpawnBullet>();
  gun->SpawnTime = w.mainSpawnTime;
  gun->RocketInterval = w.rocketInterval;
  gun->playSound = true;
  std::vector<SceneObject*>* spawns[] = {&gun->BulletSpawn1, &gun->BulletSpawn2, &gun->BulletSpawn3};
  for (int set = 0; set < 3; ++set) {
    const std::string setName = "Set" + std::to_string(set + 1);
    SceneObject& setObject = scene.create(setName, &gunObject);
    look->sets[static_cast<std::size_t>(set)] = &setObject;
    int i = 0;
    for (const Muzzle& m : muzzleSet(g, set)) {
      const std::string name = "Muzzle" + std::to_string(i++);
      SceneObject& muzzle = scene.create(name, &setObject);
      muzzle.transform.localPosition = {m.x, m.y, 0};
      muzzle.transform.setLocalEulerZ(m.tilt);
      if (m.extraBarrel) {
        // Its tip at the muzzle, its breech back on the car.
        SceneObject& barrel = scene.create("Barrel", &muzzle);
        const bool heavy = set == 2;
        barrel.transform.localPosition = {0, heavy ? -0.25f : -0.22f, 0};
        ctx.sprite(barrel, heavy ? "gun_barrel_heavy" : "gun_barrel", layer::kVehicle, 1);
      }
      SceneObject& flash = scene.create("Flash", &muzzle);
      flash.transform.localPosition = {0, 0.18f, 0};
      ctx.sprite(flash, "muzzle_flash", layer::kVehicle, 3)->size = {0.3f, 0.36f};
      flash.SetActive(false);
      flashClip.active(setName + "/" + name + "/Flash", {{0, true}, {0.06f, false}});
      spawns[set]->push_back(&muzzle);
    }
  }
  shoot->emptyState("Idle")
      .state("Shoot", std::move(flashClip))
      .transition("Shoot", "Idle", {.exitTime = 1.0f})
      .anyState("Shoot", {.when = {Condition::If("Shoot")}, .toSelf = true});
  gunObject.add<Animator>()->controller = shoot;

  // The side guns: hidden until their upgrade is bought. One on the right flank; the fifth car
  // carries one on each side and fires from both.
  SceneObject& doubleGuns = scene.create("DoubleGuns", &body);
  auto* side = doubleGuns.add<CarSpawnBullet>();
  side->side = true;
  side->bulletName = "bulletSide";
  side->SpawnTime = w.sideSpawnTime;
  std::vector<float> flanks = {1};
  if (g.muzzleX.size() > 1) flanks.push_back(-1);
  for (float flank : flanks) {
    SceneObject& mount = scene.create(flank > 0 ? "SideGunRight" : "SideGunLeft", &doubleGuns);
    mount.transform.localPosition = {flank * g.sideGun.x, g.sideGun.y, 0};
    ctx.sprite(mount, "side_gun", layer::kVehicle, 1);
    SceneObject& muzzle = scene.create("Muzzle", &mount);
    muzzle.transform.localPosition = {0, kSideMuzzle, 0};
    side->BulletSpawn1.push_back(&muzzle);
  }
  doubleGuns.SetActive(false);
  car.add<CarStats>()->DoubleGuns = &doubleGuns;
}

}  // namespace game

// The bosses: the roster of twenty under one parent in level order, the onboarding boss, the boss
// bullets (turret fire tagged "EnemyBullet", side-gun fire "EnemySide") and the rolling mines, and
// the spawner's schedule from the tuning file.
#include <memory>
#include <string>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/boss_vehicle.h"
#include "game/scene/draw_layers.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"

namespace game {

using namespace platform;

namespace {

// Returns a recipe, not an object: each run builds one more bullet under the parent it is given.
// The strings and speed are copied into the lambda, but the sprite library is held by reference,
// so it must outlive the pool that keeps the recipe.
Template bossBulletTemplate(SpriteLibrary& sprites, std::string pool, std::string tag, std::string picture,
                            float speed) {
  return [&sprites, pool, tag, picture, speed](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(pool, parent);
    o.tag = tag;
    addSprite(sprites, o, picture, layer::kEffects, 2);
    o.add<Rigidbody>()->setBodyType(BodyType::Kinematic);
    auto* shape = o.add<BoxShape>();
    shape->size = {0.14f, 0.3f};
    shape->isTrigger = true;
    o.add<CarShot>()->speed = speed;
    return o;
  };
}

// A mine rolls until its trigger fires; the blast swells, fades and hands the mine back.
std::shared_ptr<AnimatorController> mineController() {
  // Roll is an empty state and no transition leads out of Blast. The Exploded event sits on the
  // clip's last key, at 0.5 s, where the blast's alpha reaches 0, so it is raised only once the
  // picture has faded out.
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Explode");
  c->emptyState("Roll")
      .state("Blast",
             Clip("Blast", 0.5f)
                 .active("Body", {{0, false}})
                 .active("Blast", {{0, true}})
                 .scale("Blast", {{0, {0.4f, 0.4f, 1}}, {0.15f, {1.3f, 1.3f, 1}}, {0.5f, {1.6f, 1.6f, 1}}})
                 .color("Blast", {{0, Color::white()}, {0.25f, Color{1, 1, 1, 0.85f}}, {0.5f, Color{1, 1, 1, 0}}})
                 .event(0.5f, op::Exploded))
      .transition("Roll", "Blast", {.when = {Condition::If("Explode")}});
  return c;
}

// The children must keep the names "Body" and "Blast", which the tracks in mineController address.
// One controller is shared by every mine the recipe makes.
Template mineTemplate(SpriteLibrary& sprites, float speed, std::shared_ptr<AnimatorController> controller) {
  return [&sprites, speed, controller](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("Mine", parent);
    o.tag = "Mine";
    SceneObject& body = s.create("Body", &o);
    addSprite(sprites, body, "mine", layer::kVehicle, 5);
    SceneObject& blast = s.create("Blast", &o);
    addSprite(sprites, blast, "explosion_puff", layer::kEffects, 3);
    // Off until the Blast clip's first key switches it on, in the same instant as the body goes
    // off.
    blast.SetActive(false);
    o.add<Rigidbody>()->setBodyType(BodyType::Kinematic);
    auto* shape = o.add<CircleShape>();
    shape->radius = 0.26f;
    shape->isTrigger = true;
    o.add<Animator>()->controller = controller;
    o.add<MineController>()->speed = speed;
    return o;
  };
}

}  // namespace

// The controllers' object has to exist in the context before this runs, or the spawner is not
// wired.
void buildBosses(SceneContext& ctx) {
  const Tuning::Bosses& t = ctx.tuning.bosses;
  SceneObject& parent = ctx.scene.create("Bosses");
  ctx.out.bosses = &parent;
  // The index plus one is the level, since 0 marks the onboarding boss; roster entry 0 is level 1.
  for (std::size_t i = 0; i < t.roster.size(); ++i) buildBossVehicle(ctx, t.roster[i], static_cast<int>(i) + 1, parent);
  // The onboarding boss stands apart: the roster is every child of the parent.
  SceneObject& apart = ctx.scene.create("OnboardingBosses");
  SceneObject& onboarding = buildBossVehicle(ctx, t.onboarding, 0, apart);
  ctx.out.onboardingBoss = &onboarding;

  // Without a controllers' object or a spawner on it, this step is skipped and the bosses and
  // pools are still built.
  if (auto* spawner = ctx.out.controllers ? ctx.out.controllers->get<EnemySpawner>() : nullptr) {
    spawner->EnemyParent = &parent;
    spawner->OnboardingBoss = &onboarding;
    spawner->DistancesToBoss = t.distancesToBoss;
    spawner->EndlessBossDamage = t.endlessBossDamage;
    spawner->EndlessBossHealth = t.endlessBossHealth;
  }

  // The pool name has to match the BulletType that buildGun gives every turret.
  ctx.pool("EnemyShot1", bossBulletTemplate(ctx.sprites, "EnemyShot1", "EnemyBullet", "bullet_enemy", t.bulletSpeed));
  ctx.pool("EnemyShot4",
           bossBulletTemplate(ctx.sprites, "EnemyShot4", "EnemySide", "bullet_enemy_side", t.sideBulletSpeed));
  ctx.pool("Mine", mineTemplate(ctx.sprites, t.mineSpeed, mineController()));
}

}  // namespace game

// The player's five cars: one drives at a time, each with its shadow, nitro flame, laser glow and the
// animations of hits, fades, jumps and death. The shop's car choice switches them.
#include <memory>
#include <string>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/draw_layers.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_shake.h"

namespace game {

using namespace platform;

namespace {

std::shared_ptr<AnimatorController> carController() {
  const Color red{1, 0.35f, 0.35f, 1};
  const Color white = Color::white();
  const Color clearWhite{1, 1, 1, 0};
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Hit").addBool("Nitro").addBool("Laser").addBool("FadeIn").addBool("FadeAway").addBool("Death");
  c->addTrigger("ShortJump");
  c->emptyState("Drive")
      .state("Hit", Clip("Hit", 0.4f)
                        .color("carSprite", {{0, white}, {0.1f, red}, {0.2f, white}, {0.3f, red}, {0.4f, white}})
                        .event(0.4f, op::EndHitAnimation))
      .state("FadeIn", Clip("FadeIn", 0.4f)
                           .color("carSprite", {{0, clearWhite}, {0.4f, white}})
                           .event(0, op::CheckForDoubleGuns)
                           .event(0.4f, op::EndFadeInAnim))
      .state(
          "FadeAway",
          Clip("FadeAway", 0.35f).color("carSprite", {{0, white}, {0.35f, clearWhite}}).event(0.35f, op::EndFadeAway))
      .state("Jump",
             Clip("Jump", 0.9f)
                 .scale("carSprite", {{0, {1, 1, 1}}, {0.45f, {1.35f, 1.35f, 1}}, {0.85f, {1, 1, 1}}})
                 .scale("Shadow", {{0, {1, 1, 1}}, {0.45f, {0.7f, 0.7f, 1}}, {0.85f, {1, 1, 1}}})
                 .position("Shadow", {{0, {0.08f, -0.10f, 0}}, {0.45f, {0.5f, -0.6f, 0}}, {0.85f, {0.08f, -0.10f, 0}}})
                 .event(0.05f, op::CarJumped)
                 .event(0.85f, op::CarLanded))
      .state("Death",
             Clip("Death", 1.0f)
                 .rotation("carSprite", {{0, 0}, {1.0f, 540}})
                 .color("carSprite", {{0, white}, {1.0f, Color{0.25f, 0.25f, 0.25f, 1}}})
                 .active("DeathBlast", {{0, true}, {0.8f, false}})
                 .scale("DeathBlast", {{0, {0.3f, 0.3f, 1}}, {0.25f, {2.2f, 2.2f, 1}}, {0.8f, {2.6f, 2.6f, 1}}})
                 .color("DeathBlast", {{0, white}, {0.3f, white}, {0.8f, clearWhite}})
                 .event(0.9f, op::EndDeathAnim)
                 .event(1.0f, op::setDeathCar))
      .transition("Drive", "Hit", {.when = {Condition::If("Hit")}})
      .transition("Hit", "Drive", {.when = {Condition::IfNot("Hit")}})
      .transition("Drive", "FadeIn", {.when = {Condition::If("FadeIn")}})
      .transition("FadeIn", "Drive", {.when = {Condition::IfNot("FadeIn")}})
      .transition("Drive", "Jump", {.when = {Condition::If("ShortJump")}})
      .transition("Hit", "Jump", {.when = {Condition::If("ShortJump")}})
      .transition("Jump", "Drive", {.exitTime = 1.0f})
      .anyState("FadeAway", {.when = {Condition::If("FadeAway")}})
      .anyState("Death", {.when = {Condition::If("Death")}});
  // The nitro and laser looks sit on layers of their own so they stay on through hits and jumps,
  // and each on its own so both show when both run: the laser's beam is part of its look.
  c->addLayer("NitroLooks")
      .state("NoNitro", Clip("NoNitro", 0.05f).active("NitroGlow", {{0, false}}))
      .state("NitroLook",
             Clip("NitroLook", 0.3f)
                 .loop()
                 .active("NitroGlow", {{0, true}})
                 .scale("NitroGlow", {{0, {0.9f, 0.9f, 1}}, {0.15f, {1.15f, 1.25f, 1}}, {0.3f, {0.9f, 0.9f, 1}}}))
      .transition("NoNitro", "NitroLook", {.when = {Condition::If("Nitro")}})
      .transition("NitroLook", "NoNitro", {.when = {Condition::IfNot("Nitro")}});
  c->addLayer("LaserLooks")
      .state("NoLaser", Clip("NoLaser", 0.05f).active("LaserGlow", {{0, false}}))
      .state("LaserLook", Clip("LaserLook", 0.4f)
                              .loop()
                              .active("LaserGlow", {{0, true}})
                              .color("LaserGlow", {{0, Color{1, 0.3f, 0.3f, 0.5f}},
                                                   {0.2f, Color{1, 0.5f, 0.5f, 0.9f}},
                                                   {0.4f, Color{1, 0.3f, 0.3f, 0.5f}}}))
      .transition("NoLaser", "LaserLook", {.when = {Condition::If("Laser")}})
      .transition("LaserLook", "NoLaser", {.when = {Condition::IfNot("Laser")}});
  return c;
}

}  // namespace

void buildPlayer(SceneContext& ctx) {
  const Tuning::Player& t = ctx.tuning.player;
  Scene& scene = ctx.scene;
  SceneObject& cars = scene.create("Cars");
  SceneObject& start = scene.create("StartPlace", &cars);
  start.transform.localPosition = {t.startPlace.x, t.startPlace.y, 0};
  SceneObject& death = scene.create("DeathPlace", &cars);
  death.transform.localPosition = {t.deathPlace.x, t.deathPlace.y, 0};
  auto controller = carController();
  for (int i = 0; i < kCarCount; ++i) {
    SceneObject& car = scene.create("Car" + std::to_string(i + 1), &cars);
    car.tag = "Player";
    car.transform.localPosition = {t.startPlace.x, t.startPlace.y, 0};
    SceneObject& shadowObj = scene.create("Shadow", &car);
    shadowObj.transform.localPosition = {0.08f, -0.10f, 0};
    auto* shadow = ctx.sprite(shadowObj, "shadow_car", layer::kVehicleShadow);
    shadow->color = {1, 1, 1, 0.8f};
    buildCarPowerUpLooks(ctx, car);
    // The fireball of the car's death, over the car; its animation shows and grows it.
    SceneObject& blast = scene.create("DeathBlast", &car);
    ctx.sprite(blast, "blast_fire", layer::kVehicle, 5)->size = {1.2f, 1.2f};
    blast.SetActive(false);
    SceneObject& body = scene.create("carSprite", &car);
    ctx.sprite(body, "car_" + std::to_string(i + 1), layer::kVehicle);
    buildCarGuns(ctx, car, body, i);

    auto* rb = car.add<Rigidbody>();
    rb->setBodyType(BodyType::Kinematic);
    auto* shape = car.add<BoxShape>();
    shape->size = {0.8f, 1.6f};
    // Solid: power-up items are collected only by the car's body, not by anything brushing past.
    shape->isTrigger = false;
    auto* anim = car.add<Animator>();
    anim->controller = controller;
    auto* move = car.add<TouchMove>();
    move->moveSpeed = t.moveSpeed;
    move->health = t.health[static_cast<std::size_t>(i)];
    move->StartPlace = &start;
    move->DeathPlace = &death;
    move->carLandShake = CameraShakeDescription{t.landShakeDuration, t.landShakeAmplitude, 18, ShakeDecay::EaseOut, 0};
    // One car drives at a time; the shop's car choice switches them.
    if (i != 0) car.SetActive(false);
    ctx.out.cars[static_cast<std::size_t>(i)] = &car;
  }
  ctx.powerUps->actualPlayer = ctx.out.cars[0];
  // Made after the cars, so it runs after their steering in every step.
  auto* edges = cars.add<RoadEdges>();
  edges->left = t.roadEdges.x;
  edges->right = t.roadEdges.y;
}

}  // namespace game

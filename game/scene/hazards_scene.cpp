// The road's hazards: the places where holes open and rockets start, the five lanes' warning
// signs, and the pooled holes and rockets. The hazard schedule and the rockets' launcher live on the
// controllers; this builder gives them their places and signs.
#include <memory>
#include <string>

#include "game/game.h"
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

// Above the road pieces, under shadows, vehicles and bridges: a hole is part of the road.
constexpr int kHoleOrder = 5;
// The deadly part of a hole is its dark middle, not the broken rim around it.
constexpr float kHoleRadius = 0.5f;

// A road hole's template. It comes down at the road's own speed, so it reads as part of the road.
Template holeTemplate(SpriteLibrary& sprites, float roadSpeed) {
  return [&sprites, roadSpeed](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("Hole", parent);
    o.tag = "Hole";
    addSprite(sprites, o, "hole", layer::kRoad, kHoleOrder);
    o.add<Rigidbody>()->setBodyType(BodyType::Kinematic);
    auto* shape = o.add<CircleShape>();
    shape->radius = kHoleRadius;
    shape->isTrigger = true;
    o.add<Hole>()->speed = roadSpeed;
    return o;
  };
}

// The rocket's exhaust flickers, so a rocket reads as flying even where it crosses a still picture.
std::shared_ptr<AnimatorController> rocketController() {
  auto c = std::make_shared<AnimatorController>();
  c->state("Fly",
           Clip("Fly", 0.16f).loop().scale("Flame", {{0, {1, 1, 1}}, {0.08f, {0.8f, 1.35f, 1}}, {0.16f, {1, 1, 1}}}));
  return c;
}

Template rocketTemplate(SpriteLibrary& sprites, float speed, std::shared_ptr<AnimatorController> controller) {
  return [&sprites, speed, controller](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("Rocket", parent);
    o.tag = "Rocket";
    addSprite(sprites, o, "rocket_road", layer::kEffects, 1);
    // Nose down the road, flame behind it, up the screen.
    SceneObject& flame = s.create("Flame", &o);
    flame.transform.localPosition = {0, 0.72f, 0};
    addSprite(sprites, flame, "rocket_flame", layer::kEffects)->flipY = true;
    o.add<Rigidbody>()->setBodyType(BodyType::Kinematic);
    auto* shape = o.add<BoxShape>();
    shape->size = {0.3f, 1.1f};
    shape->isTrigger = true;
    o.add<Animator>()->controller = controller;
    o.add<Rocket>()->speed = speed;
    return o;
  };
}

// A warning sign blinks and throbs for as long as it stands: it reads as danger by its motion and
// its shape, not by its colour alone.
std::shared_ptr<AnimatorController> signController() {
  const Color on = Color::white();
  const Color dim{1, 1, 1, 0.25f};
  auto c = std::make_shared<AnimatorController>();
  c->state("Blink", Clip("Blink", 0.5f)
                        .loop()
                        .color("", {{0, on}, {0.22f, on}, {0.25f, dim}, {0.47f, dim}, {0.5f, on}})
                        .scale("", {{0, {1.12f, 1.12f, 1}}, {0.25f, {0.94f, 0.94f, 1}}, {0.5f, {1.12f, 1.12f, 1}}}));
  return c;
}

}  // namespace

void buildHazards(SceneContext& ctx) {
  const Tuning::Hazards& t = ctx.tuning.hazards;
  SpawnHole* holes = ctx.out.controllers->get<SpawnHole>();
  SpawnRocket* rockets = ctx.out.controllers->get<SpawnRocket>();

  SceneObject& root = ctx.scene.create("Hazards");
  SceneObject& holePlaces = ctx.scene.create("HolePlaces", &root);
  for (std::size_t i = 0; i < t.holePlaces.size(); ++i) {
    SceneObject& place = ctx.scene.create("HolePlace" + std::to_string(i), &holePlaces);
    place.transform.localPosition = {t.holePlaces[i].x, t.holePlaces[i].y, 0};
    holes->holePlaces.push_back(&place);
  }
  SceneObject& rocketPlaces = ctx.scene.create("RocketPlaces", &root);
  SceneObject& signs = ctx.scene.create("RocketSigns", &root);
  auto blink = signController();
  for (std::size_t i = 0; i < t.rocketPlaces.size(); ++i) {
    SceneObject& place = ctx.scene.create("RocketPlace" + std::to_string(i), &rocketPlaces);
    place.transform.localPosition = {t.rocketPlaces[i].x, t.rocketPlaces[i].y, 0};
    rockets->rocketPlaces.push_back(&place);

    SceneObject& sign = ctx.scene.create("RocketSign" + std::to_string(i), &signs);
    sign.transform.localPosition = {t.rocketPlaces[i].x, t.rocketSignY, 0};
    ctx.sprite(sign, "sign_rocket", layer::kEffects, 5);
    sign.add<Animator>()->controller = blink;
    sign.add<SignDeactivateTimer>()->timer = t.rocketSignTime;
    sign.SetActive(false);
    rockets->rocketSigns.push_back(&sign);
  }

  ctx.pool("Hole", holeTemplate(ctx.sprites, ctx.tuning.road.speed));
  ctx.pool("Rocket", rocketTemplate(ctx.sprites, t.rocketSpeed, rocketController()));
}

}  // namespace game

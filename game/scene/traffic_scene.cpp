// The traffic: the spawner with its lanes, and the pooled vehicles it sends (ordinary cars in several
// liveries and the taxi, the truck, the police car with its guns, the special cars, the fuel tanker
// among them, and the ambulance), each with its shadow, health bar, hit flash, death and burning
// wreck; the debris bursts they leave and the police bullets.
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/draw_layers.h"
#include "game/scene/physics_layers.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_shake.h"

namespace game {

using namespace platform;

namespace {

constexpr Color kBarFull{0.36f, 0.86f, 0.36f, 1};
constexpr Color kBarHalf{0.98f, 0.45f, 0.2f, 1};
constexpr Color kBarBack{0.1f, 0.11f, 0.16f, 0.85f};
constexpr Color kWreck{0.34f, 0.32f, 0.32f, 1};
constexpr Color kHitFlash{1, 0.55f, 0.5f, 1};

const std::vector<std::string> kCarPictures = {"traffic_car_blue", "traffic_car_green", "traffic_car_white",
                                               "traffic_car_orange", "traffic_car_purple"};
const std::vector<std::string> kDebris = {"DebrisPanel", "DebrisWheel", "DebrisBolt"};

// One vehicle kind as the pool copies it.
struct Kind {
  std::string pool;     // pool tag, also the object's name
  std::string tag;      // what contacts and the health rules read
  std::string picture;  // default picture
  Vec2 hitbox;          // the trigger, a little inside the picture
  float speed = 4;
  bool police = false;
  bool explode = false;
  bool laser = false;  // leaves early when the laser comes on
  std::string drop = "Coin";
  float shotInterval = 1;  // police only
};

std::shared_ptr<AnimatorController> vehicleController(float barY) {
  const Color white = Color::white();
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Hit").addBool("Death");
  c->emptyState("Drive")
      .state("Hit", Clip("Hit", 0.18f)
                        .color("", {{0, white}, {0.06f, kHitFlash}, {0.18f, white}})
                        .position("Bar", {{0, {0, barY, 0}}, {0.06f, {0.03f, barY + 0.03f, 0}}, {0.18f, {0, barY, 0}}})
                        .event(0.18f, op::EndHitAnimation))
      // The vehicle bursts into flames, its bar goes, and it burns out into a wreck on the road.
      .state("Death",
             Clip("Death", 1.4f)
                 .color("", {{0, white}, {0.25f, kWreck}})
                 .active("Bar", {{0, false}})
                 .active("Fire", {{0, true}})
                 .scale("Fire", {{0, {0.4f, 0.4f, 1}},
                                 {0.15f, {1.3f, 1.3f, 1}},
                                 {0.5f, {0.9f, 0.9f, 1}},
                                 {0.8f, {1.05f, 1.05f, 1}},
                                 {1.4f, {0.55f, 0.55f, 1}}})
                 .color("Fire", {{0, white}, {0.7f, Color{1, 0.9f, 0.8f, 0.9f}}, {1.4f, Color{1, 0.8f, 0.7f, 0.6f}}})
                 .event(0, op::DisableCollider)
                 .event(0.6f, op::EndDeathAnimation))
      .transition("Drive", "Hit", {.when = {Condition::If("Hit")}})
      .transition("Hit", "Drive", {.when = {Condition::IfNot("Hit")}})
      .anyState("Death", {.when = {Condition::If("Death")}});
  return c;
}

// The police light bar flashes red and blue on a layer of its own, through hits and all.
void addSirenLayer(AnimatorController& c) {
  const Color red{1, 0.25f, 0.25f, 0.95f};
  const Color blue{0.3f, 0.5f, 1, 0.95f};
  const Color off{1, 1, 1, 0};
  c.addLayer("Siren").state("Flash", Clip("Siren", 0.5f)
                                         .loop()
                                         .color("SirenLeft", {{0, red}, {0.24f, red}, {0.25f, off}, {0.5f, off}})
                                         .color("SirenRight", {{0, off}, {0.24f, off}, {0.25f, blue}, {0.5f, blue}}));
}

Template vehicleTemplate(SpriteLibrary& sprites, Kind kind, std::shared_ptr<AnimatorController> controller,
                         CameraShakeDescription shake) {
  return [&sprites, kind, controller, shake](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(kind.pool, parent);
    o.tag = kind.tag;
    auto* body = addSprite(sprites, o, kind.picture, layer::kVehicle);
    const float length = body->drawSize().y;
    const float barY = length * 0.5f + 0.05f;

    // First child: the health bar, switched on again by every new life. It sits over every vehicle
    // body but under the bridges, like the vehicle it belongs to.
    SceneObject& bar = s.create("Bar", &o);
    bar.transform.localPosition = {0, barY, 0};
    auto* back = addSprite(sprites, bar, "hp_bar", layer::kVehicle, 6);
    back->size = {0.86f, 0.16f};
    back->color = kBarBack;
    // The fill grows from its left end, so its pivot sits there.
    SceneObject& fill = s.create("Fill", &bar);
    fill.transform.localPosition = {-0.4f, 0, 0};
    SceneObject& fillPicture = s.create("Picture", &fill);
    fillPicture.transform.localPosition = {0.4f, 0, 0};
    auto* f = addSprite(sprites, fillPicture, "hp_bar", layer::kVehicle, 7);
    f->size = {0.8f, 0.1f};
    f->color = kBarFull;

    SceneObject& shadow = s.create("Shadow", &o);
    shadow.transform.localPosition = {0.08f, -0.10f, 0};
    auto* sh = addSprite(sprites, shadow, "shadow_car", layer::kVehicleShadow);
    sh->size = {1.2f, length + 0.2f};
    sh->color = {1, 1, 1, 0.8f};

    SceneObject& fire = s.create("Fire", &o);
    fire.transform.localPosition = {0, length * 0.12f, 0};
    addSprite(sprites, fire, "wreck_fire", layer::kVehicle, 2);
    fire.SetActive(false);

    if (kind.police) {
      for (float side : {-1.0f, 1.0f}) {
        SceneObject& light = s.create(side < 0 ? "SirenLeft" : "SirenRight", &o);
        light.transform.localPosition = {side * 0.2f, -0.06f, 0};
        addSprite(sprites, light, "siren_glow", layer::kVehicle, 1)->color = {1, 1, 1, 0};
      }
    }

    auto* rb = o.add<Rigidbody>();
    rb->setBodyType(BodyType::Kinematic);
    auto* shape = o.add<BoxShape>();
    shape->size = kind.hitbox;
    shape->isTrigger = true;
    o.add<Animator>()->controller = controller;

    auto* health = o.add<TrafficCarHealth>();
    health->healthUI = &fill;
    health->startColor = kBarFull;
    health->halfHealth = kBarHalf;
    health->explode = kind.explode;
    health->shake = shake;
    health->police = kind.police;
    health->OnDeathPowerUp = kind.drop;
    auto* drive = o.add<TrafficCarScript>();
    drive->SetSpeed(kind.speed);
    drive->nitro = true;  // nitro clears the road ahead of whatever has not reached the screen
    drive->laser = kind.laser;

    if (kind.tag == "BasicTrafficCar") {
      auto* look = o.add<TrafficCarSelectSprite>();
      for (const std::string& name : kCarPictures) look->cars.push_back(sprites.get(name));
      look->taxiSprite = sprites.get("traffic_taxi");
      body->mayShow = look->cars;
      body->mayShow.push_back(look->taxiSprite);
    }
    if (kind.police) {
      // Two guns in the rear bumper, firing back down the road at the player.
      auto* gun = o.add<PoliceShoot>();
      gun->BulletType = "PoliceBullet";
      gun->spawnTime = kind.shotInterval;
      for (float side : {-1.0f, 1.0f}) {
        SceneObject& muzzle = s.create(side < 0 ? "MuzzleLeft" : "MuzzleRight", &o);
        muzzle.transform.localPosition = {side * 0.28f, -length * 0.5f, 0};
        muzzle.transform.setLocalEulerZ(180);
        gun->BulletSpawnPlace.push_back(&muzzle);
      }
    }
    return o;
  };
}

Template policeBulletTemplate(SpriteLibrary& sprites, float speed) {
  return [&sprites, speed](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("PoliceBullet", parent);
    o.tag = "PoliceBullet";
    addSprite(sprites, o, "police_bullet", layer::kEffects);
    o.add<Rigidbody>()->setBodyType(BodyType::Kinematic);
    auto* shape = o.add<BoxShape>();
    shape->size = {0.14f, 0.3f};
    shape->isTrigger = true;
    o.add<CarShot>()->speed = speed;
    return o;
  };
}

// The burst a destroyed vehicle leaves: a fireball that swells and fades, and the pieces it throws.
Template burstTemplate(SpriteLibrary& sprites, std::shared_ptr<AnimatorController> controller) {
  return [&sprites, controller](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("TrafficParticle", parent);
    SceneObject& blast = s.create("Blast", &o);
    // Drawn at the size it swells to and scaled down from there: the picture made ahead of need is
    // then the largest one, so the first burst of a run rasterises nothing.
    addSprite(sprites, blast, "explosion_puff", layer::kVehicle, 5)->size = {1.5f * 1.9f, 1.5f * 1.9f};
    o.add<Animator>()->controller = controller;
    o.add<TrafficCarParticle>()->particle = kDebris;
    return o;
  };
}

std::shared_ptr<AnimatorController> burstController() {
  auto c = std::make_shared<AnimatorController>();
  c->state("Blast",
           Clip("Blast", 0.7f)
               .scale("Blast",
                      {{0, {0.5f / 1.9f, 0.5f / 1.9f, 1}}, {0.18f, {1.5f / 1.9f, 1.5f / 1.9f, 1}}, {0.7f, {1, 1, 1}}})
               .color("Blast", {{0, Color::white()}, {0.3f, Color{1, 1, 1, 0.8f}}, {0.7f, Color{1, 1, 1, 0}}})
               .rotation("Blast", {{0, 0}, {0.7f, 40}}));
  return c;
}

std::shared_ptr<AnimatorController> debrisController() {
  // A piece falls still and fades, then goes back to its pool.
  auto c = std::make_shared<AnimatorController>();
  c->state("Fade", Clip("Fade", 1.6f)
                       .color("", {{0, Color::white()}, {1.1f, Color::white()}, {1.6f, Color{1, 1, 1, 0}}})
                       .event(1.6f, op::DeactivateObject));
  return c;
}

Template debrisTemplate(SpriteLibrary& sprites, std::string tag, std::string picture,
                        std::shared_ptr<AnimatorController> controller) {
  return [&sprites, tag, picture, controller](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(tag, parent);
    o.layer = physics_layer::kDebris;
    addSprite(sprites, o, picture, layer::kVehicle, 3);
    auto* rb = o.add<Rigidbody>();
    rb->setBodyType(BodyType::Dynamic);
    rb->setDrag(1.5f);
    rb->setAngularDrag(3);
    // Solid, so the body has the inertia to spin; wide, so the burst's spin stays readable.
    auto* shape = o.add<CircleShape>();
    shape->radius = 0.45f;
    o.add<Animator>()->controller = controller;
    o.add<AnimationSetBool>();
    return o;
  };
}

}  // namespace

void buildTraffic(SceneContext& ctx) {
  const Tuning::Traffic& t = ctx.tuning.traffic;
  PhysicsWorld& physics = ctx.engine.physics();
  for (int other = 0; other < PhysicsWorld::kLayerCount; ++other)
    if (other != physics_layer::kDebris) physics.setLayersCollide(physics_layer::kDebris, other, false);

  // The spawner is the parent of all live traffic; it stays at the origin so spawn points are world points.
  SceneObject& traffic = ctx.scene.create("Traffic");
  auto* spawner = traffic.add<SpawnCars>();
  spawner->car = "TrafficCar";
  spawner->truck = "Truck";
  spawner->police = "Police";
  spawner->healthCar = "HealthCar";
  spawner->specialCars = {"Tanker", "CashVan", "IceCreamVan"};
  spawner->spawnRate = t.spawnRate;
  spawner->maxSpawnRate = t.maxSpawnRate;
  spawner->spawnTrucks = t.spawnTrucks;
  spawner->spawnPolice = t.spawnPolice;
  spawner->StartSpawnRate.keys = t.startSpawnRate;
  for (std::size_t i = 0; i < t.lanes.size(); ++i) {
    SceneObject& lane = ctx.scene.create("Lane" + std::to_string(i), &traffic);
    lane.transform.localPosition = {t.lanes[i], t.spawnY, 0};
    spawner->placePosition.push_back(&lane);
  }

  // Ramming shakes the camera a little; a tanker going up shakes it hard.
  const CameraShakeDescription ram{0.25f, 0.18f, 22, ShakeDecay::EaseOut, 1.5f};
  const CameraShakeDescription blast{0.55f, 0.42f, 16, ShakeDecay::EaseOut, 3.0f};
  const Vec2 carBox{0.8f, 1.6f};
  const Vec2 truckBox{0.9f, 3.3f};
  const Kind kinds[] = {
      {"TrafficCar", "BasicTrafficCar", "traffic_car_blue", carBox, t.carSpeed},
      {"Truck", "Truck", "traffic_truck", truckBox, t.truckSpeed, false, false, true},
      {"Police", "Police", "traffic_police", carBox, t.policeSpeed, true, false, false, "Coin", t.policeShotInterval},
      {"Tanker", "explode", "traffic_tanker", truckBox, t.specialSpeed, false, true, true},
      // The vans drop coins: a power-up item must never drop before its upgrade is bought.
      {"CashVan", "CashVan", "traffic_cashvan", {0.85f, 1.8f}, t.specialSpeed},
      {"IceCreamVan", "IceCreamVan", "traffic_icecream", {0.85f, 1.8f}, t.specialSpeed},
      {"HealthCar", "Ambulance", "traffic_ambulance", {0.85f, 1.8f}, t.ambulanceSpeed},
  };
  for (const Kind& kind : kinds) {
    const float barY = ctx.sprites.get(kind.picture)->size.y * 0.5f + 0.05f;
    auto controller = vehicleController(barY);
    if (kind.police) addSirenLayer(*controller);
    ctx.pool(kind.pool, vehicleTemplate(ctx.sprites, kind, controller, kind.explode ? blast : ram));
  }

  ctx.pool("PoliceBullet", policeBulletTemplate(ctx.sprites, t.policeBulletSpeed));
  ctx.pool("TrafficParticle", burstTemplate(ctx.sprites, burstController()));
  auto fade = debrisController();
  ctx.pool("DebrisPanel", debrisTemplate(ctx.sprites, "DebrisPanel", "debris_panel", fade));
  ctx.pool("DebrisWheel", debrisTemplate(ctx.sprites, "DebrisWheel", "debris_wheel", fade));
  ctx.pool("DebrisBolt", debrisTemplate(ctx.sprites, "DebrisBolt", "debris_bolt", fade));
}

}  // namespace game

// Power-ups and pickups: the coin and the seven power-up items with the physics that carries them
// down the road, the floating "+2" of a collected coin, the laser's beam and hum, the car's nitro
// flame and laser glow, and on the HUD the four countdowns, the rocket charges and the revive heart.
#include <algorithm>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/draw_layers.h"
#include "game/scene/physics_layers.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/world_text.h"

namespace game {

using namespace platform;

namespace {

constexpr float kCoinSize = 0.5f;
constexpr float kItemSize = 0.64f;
// The beam reaches from the car's nose past the top of the screen.
constexpr float kBeamLength = 12.5f;
constexpr float kBeamWidth = 0.4f;
constexpr float kBeamHitWidth = 0.3f;

// How a pickup rides the road: its drag brings a dropped item to rest on the road, and a steady
// pull of its own (the world has no gravity) keeps it there, moving down at the road's speed.
struct PickupRide {
  float drag;
  float roadSpeed;
};

template <class Item>
Template pickupTemplate(SpriteLibrary& sprites, std::string name, std::string tag, std::string picture, float size,
                        PickupRide ride) {
  return [&sprites, name, tag, picture, size, ride](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(name, parent);
    o.tag = tag;
    o.layer = physics_layer::kPickups;
    addSprite(sprites, o, picture, layer::kEffects)->size = {size, size};
    auto* body = o.add<Rigidbody>();
    body->setBodyType(BodyType::Dynamic);
    body->setGravityScale(0);
    body->setMass(1);
    body->setDrag(ride.drag);
    body->setFreezeRotation(true);
    o.add<ConstantForce>()->force = {0, -ride.roadSpeed * ride.drag};
    // Solid: a flying pickup, collected by the car's solid body.
    o.add<CircleShape>()->radius = size * 0.5f;
    o.add<Item>();
    return o;
  };
}

// The "+2" of a collected coin: it rises from where the coin was and fades, then leaves play. It
// keeps one size (a world text's glyphs are made per size), so its glyphs are made before play.
std::shared_ptr<AnimatorController> coinTextController() {
  const Color gold = ui::kAccent;
  const Color clearGold{gold.r, gold.g, gold.b, 0};
  auto c = std::make_shared<AnimatorController>();
  c->state("Rise", Clip("Rise", 0.8f)
                       .position("Label", {{0, {0, 0.2f, 0}}, {0.8f, {0, 1.3f, 0}}})
                       .color("Label", {{0, gold}, {0.45f, gold}, {0.8f, clearGold}})
                       .event(0.8f, op::EndAnimation));
  return c;
}

Template coinTextTemplate(std::shared_ptr<AnimatorController> controller) {
  return [controller](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("CoinText", parent);
    // Pooled UI keeps the parent it was made with, rather than moving under the pooler.
    o.tag = "UI";
    SceneObject& label = s.create("Label", &o);
    auto* text = label.add<WorldText>();
    text->text = "+2";
    text->size = 0.55f;
    text->color = ui::kAccent;
    text->outlineColor = ui::kInk;
    text->outlineWidth = 0.05f;
    text->sortingLayer = layer::kEffects;
    text->sortingOrder = 20;
    o.add<Animator>()->controller = controller;
    o.add<TextScript>();
    return o;
  };
}

void registerPools(SceneContext& ctx) {
  PhysicsWorld& physics = ctx.engine.physics();
  physics.setLayersCollide(physics_layer::kPickups, physics_layer::kPickups, false);
  const PickupRide ride{ctx.tuning.powerUps.pickupDrag, ctx.tuning.road.speed};
  SpriteLibrary& sp = ctx.sprites;
  ctx.pool("text", coinTextTemplate(coinTextController()));
  ctx.pool("Coin", pickupTemplate<CoinScript>(sp, "Coin", "Coin", "coin", kCoinSize, ride));
  ctx.pool("Magnet", pickupTemplate<PowerUpMagnet>(sp, "Magnet", "PowerUp", "pickup_magnet", kItemSize, ride));
  ctx.pool("Nitro", pickupTemplate<PowerUpNitro>(sp, "Nitro", "PowerUp", "pickup_nitro", kItemSize, ride));
  // Not tagged "Laser": that tag is the beam's, and traffic takes damage from it.
  ctx.pool("Laser", pickupTemplate<PowerUpLaser>(sp, "LaserItem", "PowerUp", "pickup_laser", kItemSize, ride));
  ctx.pool("RocketPowerUp",
           pickupTemplate<PowerUpRocket>(sp, "RocketPowerUp", "PowerUp", "pickup_rocket", kItemSize, ride));
  ctx.pool("RapidShot",
           pickupTemplate<PowerUpRapidShot>(sp, "RapidShot", "PowerUp", "pickup_rapidshot", kItemSize, ride));
  ctx.pool("Health", pickupTemplate<PowerUpHealth>(sp, "Health", "PowerUp", "pickup_health", kItemSize, ride));
  ctx.pool("Revive", pickupTemplate<PowerUpRevive>(sp, "Revive", "PowerUp", "pickup_revive", kItemSize, ride));
}

// A countdown of the HUD: the power-up's token and the seconds left, hidden until it runs.
SceneObject& countdown(SceneContext& ctx, SceneObject& hud, const char* name, const char* token, float y) {
  SceneObject& box = ctx.ui.panel(hud, name, {0, 1}, {40, y}, {230, 116}, Color{0.1f, 0.11f, 0.17f, 0.8f});
  box.get<Image>()->raycastTarget = false;
  SceneObject& icon = ctx.ui.node(box, "Icon", {0, 0.5f}, {16, 0}, {92, 92});
  ctx.ui.image(icon, token)->raycastTarget = false;
  SceneObject& seconds = ctx.ui.node(box, "Seconds", {1, 0.5f}, {-22, 0}, {100, 100});
  Text* t = ctx.ui.text(seconds, "0", 68, ui::kText, TextAlign::MiddleRight);
  t->outlineWidth = 4;
  box.SetActive(false);
  return box;
}

void buildHud(SceneContext& ctx, PowerUpController& p) {
  SceneObject* hud = ctx.out.hud;
  if (!hud) return;
  // Under the distance read-out, in the order they are most often seen together.
  p.TextMagnet = &countdown(ctx, *hud, "MagnetCountdown", "pickup_magnet", -200);
  p.TextNitro = &countdown(ctx, *hud, "NitroCountdown", "pickup_nitro", -330);
  p.TextLaser = &countdown(ctx, *hud, "LaserCountdown", "pickup_laser", -460);
  p.TextRapidshot = &countdown(ctx, *hud, "RapidShotCountdown", "pickup_rapidshot", -590);

  // A rocket for every charge held, in the bottom left corner (the health read-out has the right):
  // the first in the corner, so the row shortens from its inner end as rockets fly. As many as the
  // best level grants.
  const auto& counts = ctx.tuning.powerUps.rocketsNumber;
  const int icons = *std::max_element(counts.begin(), counts.end());
  SceneObject& rockets = ctx.ui.node(*hud, "Rockets", {0, 0}, {40, 40}, {56.0f * static_cast<float>(icons), 110});
  for (int i = 0; i < icons; ++i) {
    SceneObject& r = ctx.ui.node(rockets, "Rocket" + std::to_string(i + 1), {0, 0.5f},
                                 {56.0f * static_cast<float>(i), 0}, {48, 100});
    ctx.ui.image(r, "icon_rocket")->raycastTarget = false;
    r.SetActive(false);
    p.RocketIcons.push_back(&r);
  }

  // The held revive, under the pause and settings buttons. Three places, one ever shown.
  for (int i = 0; i < 3; ++i) {
    SceneObject& h = ctx.ui.node(*hud, "ReviveHeart" + std::to_string(i + 1), {1, 1},
                                 {-40.0f - 120.0f * static_cast<float>(i), -205}, {110, 110});
    ctx.ui.image(h, "icon_heart")->raycastTarget = false;
    h.SetActive(false);
    p.reviveHearts.push_back(&h);
  }
}

}  // namespace

void buildCarPowerUpLooks(SceneContext& ctx, SceneObject& car) {
  Scene& scene = ctx.scene;
  SceneObject& nitro = scene.create("NitroGlow", &car);
  nitro.transform.localPosition = {0, -1.2f, 0};
  // The flame points back down the road, out of the car's tail.
  auto* flame = ctx.sprite(nitro, "nitro_flame", layer::kVehicleShadow, 1);
  flame->size = {0.55f, 0.85f};
  nitro.SetActive(false);

  SceneObject& laser = scene.create("LaserGlow", &car);
  ctx.sprite(laser, "laser_glow", layer::kVehicleShadow, 2)->size = {1.4f, 2.0f};
  // The beam comes and goes with the glow; traffic hurts on every step it touches it.
  SceneObject& beam = scene.create("LaserBeam", &laser);
  beam.tag = "Laser";
  beam.transform.localPosition = {0, 0.85f + kBeamLength * 0.5f, 0};
  ctx.sprite(beam, "laser_beam", layer::kEffects, 5)->size = {kBeamWidth, kBeamLength};
  auto* hit = beam.add<BoxShape>();
  hit->size = {kBeamHitWidth, kBeamLength};
  hit->isTrigger = true;
  laser.SetActive(false);
}

void buildPowerUps(SceneContext& ctx) {
  PowerUpController& p = *ctx.powerUps;
  const Tuning::PowerUps& t = ctx.tuning.powerUps;
  p.magnetForce = t.magnetForce;
  p.MagnetDurations.assign(t.magnetDurations.begin(), t.magnetDurations.end());
  p.NitroDurations.assign(t.nitroDurations.begin(), t.nitroDurations.end());
  p.LaserDurations.assign(t.laserDurations.begin(), t.laserDurations.end());
  p.RapidShotDurations.assign(t.rapidShotDurations.begin(), t.rapidShotDurations.end());
  p.RocketsNumber.assign(t.rocketsNumber.begin(), t.rocketsNumber.end());
  p.HealAmount.assign(t.healAmount.begin(), t.healAmount.end());

  // The beam's hum: it plays while its object is active, which is exactly while the laser runs.
  SceneObject& hum = ctx.scene.create("LaserSound");
  auto* source = hum.add<AudioSource>();
  source->clip = ctx.engine.audio().clip("LaserBeam");
  source->loop = true;
  source->playOnActivate = true;
  source->volume = 0.5f;
  hum.SetActive(false);
  p.laserSound = &hum;
  // The sound switch of the settings mutes it with the other effects (the audio is built first).
  if (SceneObject* audio = ctx.scene.find("Audio"))
    if (auto* mutes = audio->get<AudioCotroller>()) mutes->audioSounds.push_back(source);

  buildHud(ctx, p);
  registerPools(ctx);
}

}  // namespace game

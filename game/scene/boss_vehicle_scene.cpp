// The boss vehicles. Each of the six kinds has its own silhouette and gun layout: the pickup's
// gunner in the bed, the helicopter's chin gun under a spinning rotor, the spider's four turrets,
// the armoured carrier's three guns, the buggy's roll-cage gun and the tank's cannon. A boss of the
// roster wears its own paint on the body and another on its guns.
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/presentation/operations.h"
#include "game/scene/boss_vehicle.h"
#include "game/scene/draw_layers.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/rigidbody.h"

namespace game {

using namespace platform;

namespace {

// buildBar hands the full and low colours to the enemy controller as startColor and halfHealth.
constexpr Color kBarFull{0.36f, 0.86f, 0.36f, 1};
constexpr Color kBarLow{0.98f, 0.3f, 0.2f, 1};
constexpr Color kBarBack{0.1f, 0.11f, 0.16f, 0.85f};
constexpr float kBarWidth = 2.0f;
// The Death clip scales this size: 0.8 gives a first swell of 3.84 units at 0.3 s, 0.55 a dip to
// 2.64 at 0.9 s, and 1 the full 4.8 at 1.6 s.
constexpr float kBlastSize = 4.8f;
constexpr float kPuffSize = 1.1f;

// A gun's place is measured from the boss's centre. The scale applies to the whole gun object, so
// its muzzles move in with it: a spider turret at 0.8 has its muzzle 0.464 below the mount instead
// of 0.58.
struct Gun {
  Vec2 at;
  bool cannon = false;
  float scale = 1;
};

// Everything that differs in shape between the kinds; colours, health and fire patterns come from
// the tuning instead. Offsets are from the boss's centre, with negative y down the screen, the way
// the guns fire.
struct Layout {
  std::string_view kind;
  const char* picture;
  Vec2 size;    // the picture's size, world units
  Vec2 hitbox;  // the trigger, a little inside the picture
  std::vector<Gun> guns;
  float sideX = 0, sideY = 0;  // side guns at ±sideX
  float mineY = 0;             // drop points sit here, behind the boss
  bool rotor = false;
};

// Built on the first call and kept for the whole run, so pointers and references into it stay
// valid. Two orders matter here: the first entry stands in for an unknown kind, and a gun's place
// in its list decides which way it sweeps.
const std::vector<Layout>& layouts() {
  static const std::vector<Layout> all = {
      {"Pickup", "boss_pickup", {2.0f, 3.2f}, {1.7f, 2.9f}, {{{0, -0.55f}}}, 1.02f, 0.3f, -1.7f},
      {"Helicopter", "boss_helicopter", {2.4f, 3.4f}, {1.8f, 2.6f}, {{{0, 0.2f}}}, 0.95f, 0.4f, -1.2f, true},
      {"Spider",
       "boss_spider",
       {2.8f, 2.8f},
       {2.0f, 2.0f},
       {{{-0.45f, 0.3f}, false, 0.8f},
        {{0.45f, 0.3f}, false, 0.8f},
        {{-0.45f, -0.35f}, false, 0.8f},
        {{0.45f, -0.35f}, false, 0.8f}},
       1.2f,
       0.0f,
       -1.2f},
      {"APC",
       "boss_apc",
       {2.3f, 3.7f},
       {2.0f, 3.4f},
       {{{-0.5f, -0.9f}}, {{0, 0.45f}}, {{0.5f, -0.9f}}},
       1.05f,
       0.9f,
       -1.9f},
      {"Buggy", "boss_buggy", {2.1f, 2.8f}, {1.7f, 2.5f}, {{{0, -0.1f}}}, 0.95f, 0.6f, -1.5f},
      {"Tank", "boss_tank", {2.6f, 3.8f}, {2.2f, 3.5f}, {{{0, 0.25f}, true}}, 1.2f, -0.6f, -1.95f},
  };
  return all;
}

// The match is exact, capitals included, and null means the kind is unknown; callers have to
// handle that.
const Layout* layoutOf(std::string_view kind) {
  for (const Layout& l : layouts())
    if (l.kind == kind) return &l;
  return nullptr;
}

// The boss's own clips: the hit flash, and the death that burns it out and ends the fight.
std::shared_ptr<AnimatorController> bossController(Color paint, bool rotor, bool walks) {
  // The burnt-out colour is the paint at 30% brightness and fully opaque: a paint of (0.8, 0.5,
  // 0.2) ends as (0.24, 0.15, 0.06).
  const Color wreck{paint.r * 0.3f, paint.g * 0.3f, paint.b * 0.3f, 1};
  const Color flashOff{1, 0.7f, 0.6f, 0};
  const Color flashOn{1, 0.7f, 0.6f, 0.7f};
  auto c = std::make_shared<AnimatorController>();
  // Both are bools, so they hold until cleared: Hit goes back to Drive only when its bool is
  // false, and the clip raises EndHitAnimation at its end. Death can start from any state and has
  // no way out. Its order matters: the blast is gone at 1.6 s, the fight's end and the boss's
  // death are signalled at 1.7 s, and EndDeathAnimation comes last, at 2.4 s.
  c->addBool("Hit").addBool("Death");
  c->emptyState("Drive")
      .state("Hit", Clip("Hit", 0.15f)
                        .color("Flash", {{0, flashOff}, {0.04f, flashOn}, {0.15f, flashOff}})
                        .event(0.15f, op::EndHitAnimation))
      .state("Death",
             Clip("Death", 2.4f)
                 .color("Body", {{0, paint}, {0.5f, wreck}})
                 .active("Bar", {{0, false}})
                 .active("Blast", {{0, true}, {1.6f, false}})
                 .scale("Blast", {{0, {0.1f, 0.1f, 1}},
                                  {0.3f, {0.8f, 0.8f, 1}},
                                  {0.9f, {0.55f, 0.55f, 1}},
                                  {1.2f, {0.88f, 0.88f, 1}},
                                  {1.6f, {1, 1, 1}}})
                 .color("Blast", {{0, Color::white()}, {1.0f, Color{1, 0.9f, 0.8f, 0.85f}}, {1.6f, Color{1, 1, 1, 0}}})
                 .active("Burn", {{0.3f, true}})
                 .scale("", {{0, {1, 1, 1}}, {1.8f, {1, 1, 1}}, {2.4f, {0.2f, 0.2f, 1}}})
                 .event(1.7f, op::SetBossfigtStop)
                 .event(1.7f, op::SetBossDeath)
                 .event(2.4f, op::EndDeathAnimation))
      .transition("Drive", "Hit", {.when = {Condition::If("Hit")}})
      .transition("Hit", "Drive", {.when = {Condition::IfNot("Hit")}})
      .anyState("Death", {.when = {Condition::If("Death")}});
  // Extra layers run beside the first one, so the rotor turns and the legs stride through a hit as
  // well. They stay clear of its tracks: Walk changes the body's scale, Death only its colour. A
  // full 360 degrees per loop makes the end of a turn meet its start.
  if (rotor) c->addLayer("Rotor").state("Spin", Clip("Spin", 0.3f).loop().rotation("Rotor", {{0, 0}, {0.3f, 360}}));
  // A walker's legs push it along in a steady stride, its body rising and squatting with each step.
  if (walks)
    c->addLayer("Walk").state("Stride", Clip("Stride", 0.5f)
                                            .loop()
                                            .scale("Body", {{0, {1, 1, 1}},
                                                            {0.125f, {1.05f, 0.96f, 1}},
                                                            {0.25f, {1, 1, 1}},
                                                            {0.375f, {0.96f, 1.05f, 1}},
                                                            {0.5f, {1, 1, 1}}}));
  return c;
}

// A gun kicks its barrel back on every shot, a shorter kick in fast patterns, and glows while a
// fast pattern lasts.
std::shared_ptr<AnimatorController> gunController(float barrelY) {
  // The rest height is written into the clip, so turret and cannon need controllers of their own.
  // The kick is upwards, against the line of fire: a turret's barrel jumps from -0.13 to -0.03 and
  // slides back.
  const Vec3 rest{0, barrelY, 0};
  const Vec3 kicked{0, barrelY + 0.1f, 0};
  auto c = std::make_shared<AnimatorController>();
  // Both shot states may be re-entered from themselves, so a shot that comes before the last kick
  // has ended starts the kick again. With no new shot, the exit time of 1 lets the clip finish
  // before Idle.
  c->addTrigger("Shot").addTrigger("ShotFast1").addBool("ShootingFast");
  c->emptyState("Idle")
      .state("Shot", Clip("Shot", 0.2f)
                         .position("Barrel", {{0, kicked}, {0.2f, rest}})
                         .active("MuzzleFlash", {{0, true}, {0.07f, false}}))
      .state("ShotFast", Clip("ShotFast1", 0.09f)
                             .position("Barrel", {{0, kicked}, {0.09f, rest}})
                             .active("MuzzleFlash", {{0, true}, {0.05f, false}}))
      .anyState("Shot", {.when = {Condition::If("Shot")}, .toSelf = true})
      .anyState("ShotFast", {.when = {Condition::If("ShotFast1")}, .toSelf = true})
      .transition("Shot", "Idle", {.exitTime = 1.0f})
      .transition("ShotFast", "Idle", {.exitTime = 1.0f});
  const Color cool{1, 0.3f, 0.2f, 0};
  const Color hot{1, 0.3f, 0.2f, 0.85f};
  // The glow has a layer of its own, so it can pulse while the first layer is busy with the kicks.
  c->addLayer("Heat")
      .emptyState("Cool")
      .state("Hot",
             Clip("Hot", 0.3f).loop().color("Heat", {{0, hot}, {0.15f, Color{1, 0.6f, 0.2f, 0.5f}}, {0.3f, hot}}))
      .transition("Cool", "Hot", {.when = {Condition::If("ShootingFast")}})
      .transition("Hot", "Cool", {.when = {Condition::IfNot("ShootingFast")}});
  (void)cool;
  return c;
}

// Shot is a bool here, not a trigger: the clip's closing event names it for clearing, and Fire
// returns to Idle only once it is false. Both flashes run in one clip, so the two sides light up
// together.
std::shared_ptr<AnimatorController> sideGunController() {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Shot");
  c->emptyState("Idle")
      .state("Fire", Clip("Volley", 0.2f)
                         .active("LeftFlash", {{0, true}, {0.08f, false}})
                         .active("RightFlash", {{0, true}, {0.08f, false}})
                         .event(0.2f, op::SetAnimBoolFalse, "Shot"))
      .transition("Idle", "Fire", {.when = {Condition::If("Shot")}})
      .transition("Fire", "Idle", {.when = {Condition::IfNot("Shot")}});
  return c;
}

// Smoke rises in two puffs half a beat apart; fire flickers.
std::shared_ptr<AnimatorController> smokeController() {
  // PuffB is keyed as PuffA's cycle started halfway: PuffA is at scale 0.65 and alpha 0.45 after
  // 0.5 s, which is where PuffB begins. PuffB's jump back to the bottom falls between 0.50 and
  // 0.51 s, just after it has faded to nothing. No transition leads back to Idle, so clearing
  // Start does not stop the smoke.
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Start");
  const Color thick{1, 1, 1, 0.9f};
  const Color gone{1, 1, 1, 0};
  c->emptyState("Idle")
      .state(
          "Smoke",
          Clip("Smoke", 1.0f)
              .loop()
              .position("PuffA", {{0, {0, 0, 0}}, {1.0f, {0.2f, 0.9f, 0}}})
              .scale("PuffA", {{0, {0.3f, 0.3f, 1}}, {1.0f, {1, 1, 1}}})
              .color("PuffA", {{0, thick}, {1.0f, gone}})
              .position(
                  "PuffB",
                  {{0, {-0.1f, 0.45f, 0}}, {0.5f, {0.05f, 0.9f, 0}}, {0.51f, {-0.1f, 0, 0}}, {1.0f, {-0.1f, 0.45f, 0}}})
              .scale("PuffB",
                     {{0, {0.65f, 0.65f, 1}}, {0.5f, {1, 1, 1}}, {0.51f, {0.3f, 0.3f, 1}}, {1.0f, {0.65f, 0.65f, 1}}})
              .color("PuffB",
                     {{0, Color{1, 1, 1, 0.45f}}, {0.5f, gone}, {0.51f, thick}, {1.0f, Color{1, 1, 1, 0.45f}}}))
      .transition("Idle", "Smoke", {.when = {Condition::If("Start")}});
  return c;
}

// The flame stretches more in height than in width, and its first and last keys are equal so the
// loop shows no jump. As with the smoke, there is no transition back to Idle.
std::shared_ptr<AnimatorController> fireController() {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Start");
  c->emptyState("Idle")
      .state("Burn", Clip("Burn", 0.3f)
                         .loop()
                         .scale("Flame", {{0, {0.9f, 0.9f, 1}}, {0.12f, {1.15f, 1.25f, 1}}, {0.3f, {0.9f, 0.9f, 1}}}))
      .transition("Idle", "Burn", {.when = {Condition::If("Start")}});
  return c;
}

// The position is relative to the parent, so a part moves, turns and scales with the object it
// hangs on. Depth stays 0; the draw layers settle what covers what.
SceneObject& child(Scene& s, SceneObject& parent, const char* name, Vec2 at) {
  SceneObject& o = s.create(name, &parent);
  o.transform.localPosition = {at.x, at.y, 0};
  return o;
}

// Builds one gun and appends it to the enemy's list, so that list follows the layout's order.
// "Barrel", "Heat" and "MuzzleFlash" are the names gunController's tracks address; renaming a
// child here means renaming its track there.
void buildGun(SceneContext& ctx, SceneObject& boss, const Tuning::Boss& t, const Gun& g, int index,
              EnemyController& enemy) {
  Scene& s = ctx.scene;
  SceneObject& gun = child(s, boss, ("Gun" + std::to_string(index)).c_str(), g.at);
  gun.transform.localScale = {g.scale, g.scale, 1};
  // The mount sits on the gun's pivot and the barrel points down the screen, the way it fires.
  const float barrelY = g.cannon ? -0.52f : -0.13f;
  const float muzzleY = g.cannon ? -1.5f : -0.58f;
  SceneObject& barrel = child(s, gun, "Barrel", {0, barrelY});
  ctx.sprite(barrel, g.cannon ? "boss_cannon" : "boss_turret", layer::kVehicle, 4)->color = t.accent;
  // The glow sits 60% of the way to the muzzle: at -0.348 on a turret, at -0.9 on a cannon.
  SceneObject& heat = child(s, gun, "Heat", {0, muzzleY * 0.6f});
  auto* glow = ctx.sprite(heat, "siren_glow", layer::kVehicle, 5);
  // Transparent at the start, in the tint of the Hot clip's first key, so nothing shows before the
  // first fast pattern.
  glow->color = {1, 0.3f, 0.2f, 0};
  SceneObject& flash = child(s, gun, "MuzzleFlash", {0, muzzleY - 0.1f});
  flash.transform.setLocalEulerZ(180);
  ctx.sprite(flash, "muzzle_flash", layer::kEffects, 1);
  flash.SetActive(false);
  auto* script = gun.add<GunScript>();
  script->BulletType = "EnemyShot1";
  script->DoubleGun = t.doubleGun;
  // A double turret has its muzzles at -0.12 and 0.12. A single one fires from the middle, yet its
  // second muzzle is still built at 0.12, so the script holds both pointers either way. On a
  // cannon the two coincide.
  const float spread = g.cannon ? 0.0f : 0.12f;
  SceneObject& m1 = child(s, gun, "Muzzle1", {t.doubleGun ? -spread : 0, muzzleY});
  m1.transform.setLocalEulerZ(180);
  SceneObject& m2 = child(s, gun, "Muzzle2", {spread, muzzleY});
  m2.transform.setLocalEulerZ(180);
  script->BulletSpawnPlace1 = &m1;
  script->BulletSpawnPlace2 = &m2;
  auto* turn = gun.add<EnemyGunRotation>();
  turn->rotateRandom = t.sweep;
  // Neighbouring sweeping turrets swing opposite ways, so their fire crosses.
  turn->randomInverse = index % 2 == 1;
  gun.add<Animator>()->controller = gunController(barrelY);
  enemy.guns.push_back(&gun);
}

// One shooter and one animator serve both guns. The flashes hang on "SideGuns" itself, not on the
// guns, because the Volley clip names them as direct children of the animator's object. The caller
// only comes here with an interval above 0.
void buildSideGuns(SceneContext& ctx, SceneObject& boss, const Layout& l, float interval) {
  Scene& s = ctx.scene;
  SceneObject& side = child(s, boss, "SideGuns", {0, l.sideY});
  auto* shooter = side.add<ShotEnemySide>();
  shooter->spawnTime = interval;
  // Left comes first, and so it does in the shooter's list of spawn places. The sign of x tells
  // the sides apart, so a layout's sideX must be above 0.
  for (float x : {-l.sideX, l.sideX}) {
    const bool leftSide = x < 0;
    SceneObject& gun = child(s, side, leftSide ? "Left" : "Right", {x, 0});
    auto* r = ctx.sprite(gun, "side_gun", layer::kVehicle, 3);
    r->flipY = true;
    // A half turn would fire straight down; 12 degrees less or more tilts the shot outwards, about
    // 0.21 units sideways for each unit down.
    SceneObject& muzzle = child(s, gun, "Muzzle", {0, -0.3f});
    // Each side fires a little outwards, so a volley fans across the lanes.
    muzzle.transform.setLocalEulerZ(leftSide ? 168.0f : 192.0f);
    shooter->BulletSpawnPlace.push_back(&muzzle);
    SceneObject& flash = child(s, side, leftSide ? "LeftFlash" : "RightFlash", {x, -0.45f});
    flash.transform.setLocalEulerZ(180);
    ctx.sprite(flash, "muzzle_flash", layer::kEffects, 1);
    flash.SetActive(false);
  }
  side.add<Animator>()->controller = sideGunController();
  side.add<AnimationSetBool>();
}

// The bar is a child of the boss and travels with it; the Death clip switches it off by the name
// "Bar".
void buildBar(SceneContext& ctx, SceneObject& boss, float y, EnemyController& enemy) {
  Scene& s = ctx.scene;
  SceneObject& bar = child(s, boss, "Bar", {0, y});
  auto* back = ctx.sprite(bar, "hp_bar", layer::kEffects, 2);
  // Slightly larger than the fill, which leaves a dark rim of 0.05 units at either end.
  back->size = {kBarWidth + 0.1f, 0.2f};
  back->color = kBarBack;
  // The fill shrinks towards its left end, so its pivot sits there.
  SceneObject& fill = child(s, bar, "Fill", {-kBarWidth / 2, 0});
  // The picture is centred half a width right of the pivot. With the fill's x scale at 0.5 its
  // centre moves from 1 to 0.5 and its width halves to 1, so it spans -1 to 0 on the bar and the
  // left end stays put.
  SceneObject& picture = child(s, fill, "Picture", {kBarWidth / 2, 0});
  auto* f = ctx.sprite(picture, "hp_bar", layer::kEffects, 3);
  f->size = {kBarWidth, 0.13f};
  f->color = kBarFull;
  fill.transform.localScale = {1, 0.9f, 1};
  // The controller gets the pivot object, not the picture: scaling the picture would shrink it
  // towards its middle.
  enemy.healthUI = &fill;
  enemy.startColor = kBarFull;
  enemy.halfHealth = kBarLow;
}

}  // namespace

float bossLength(std::string_view kind) {
  const Layout* l = layoutOf(kind);
  return l ? l->size.y : 0;
}

// Puts the parts together and hands the enemy controller pointers to those it drives. "Body",
// "Flash", "Bar", "Blast", "Burn" and "Rotor" are also track names in bossController, so they have
// to change together.
SceneObject& buildBossVehicle(SceneContext& ctx, const Tuning::Boss& t, int level, SceneObject& parent) {
  Scene& s = ctx.scene;
  const Layout& l = layoutOf(t.kind) ? *layoutOf(t.kind) : layouts().front();
  SceneObject& boss = s.create(level > 0 ? t.name : "OnboardingBoss", &parent);
  // Taken from the layout, not the tuning: an unknown kind is built as a Pickup and tagged as one
  // too.
  boss.tag = std::string(l.kind);
  boss.transform.localPosition = EnemyController::kWaitingPlace;

  SceneObject& shadow = child(s, boss, "Shadow", {0.12f, -0.15f});
  auto* sh = ctx.sprite(shadow, "shadow_car", layer::kVehicleShadow);
  sh->size = {l.size.x * 0.9f, l.size.y * 0.95f};
  sh->color = {1, 1, 1, l.rotor ? 0.45f : 0.8f};
  if (l.rotor) shadow.transform.localPosition = {0.5f, -0.6f, 0};  // it flies: the shadow falls further off

  SceneObject& body = child(s, boss, "Body", {0, 0});
  auto* picture = ctx.sprite(body, l.picture, layer::kVehicle, 1);
  picture->size = l.size;
  picture->color = t.color;
  // The body's own picture again, one step above it and transparent; the Hit clip raises its alpha
  // to 0.7 for a moment, which leaves the paint underneath untouched.
  SceneObject& flash = child(s, boss, "Flash", {0, 0});
  auto* fl = ctx.sprite(flash, l.picture, layer::kVehicle, 2);
  fl->size = l.size;
  fl->color = {1, 0.7f, 0.6f, 0};

  // Added before the guns and the bar, because building those fills in its fields.
  auto* enemy = boss.add<EnemyController>();
  enemy->enemyLevel = level;
  enemy->health = t.health;
  enemy->damage = t.damage;
  enemy->move = t.move;
  enemy->follow = t.follow;
  enemy->followReverse = t.followReverse;
  enemy->moveSpeed = t.moveSpeed;
  enemy->Shoot = true;
  // The shots are read by position: pause between patterns, pause between bullets, bullets per
  // pattern. The mines below follow the same order.
  enemy->ShootPatternInterval = t.shots[0];
  enemy->PatternBulletInterval = t.shots[1];
  enemy->BulletsInPattern = t.shots[2];
  // Having drop points is what turns mines on; with none, MineSpawnPlace stays empty.
  enemy->DropMines = t.mineDrops > 0;
  enemy->MinePatternInterval = t.mines[0];
  enemy->MineInPatternInterval = t.mines[1];
  enemy->MinesInPattern = t.mines[2];
  enemy->explode = t.explode;
  enemy->explosionShake = {0.6f, 0.5f, 14, ShakeDecay::EaseOut, 3.0f};

  for (std::size_t i = 0; i < l.guns.size(); ++i) buildGun(ctx, boss, t, l.guns[i], static_cast<int>(i), *enemy);
  // One number does two jobs: 0 means no side guns, anything above it is their firing interval.
  if (t.sideGuns > 0) buildSideGuns(ctx, boss, l, t.sideGuns);
  for (int i = 0; i < t.mineDrops; ++i) {
    // Spreads the points evenly from -0.6 to 0.6: three drops land at -0.6, 0 and 0.6, two at the
    // ends. A single drop is handled apart, as the formula would divide 0 by 0.
    const float x = t.mineDrops == 1 ? 0 : -0.6f + 1.2f * static_cast<float>(i) / static_cast<float>(t.mineDrops - 1);
    SceneObject& point = child(s, boss, ("MinePoint" + std::to_string(i)).c_str(), {x, l.mineY});
    enemy->MineSpawnPlace.push_back(&point);
  }
  if (l.rotor) {
    SceneObject& rotor = child(s, boss, "Rotor", {0, 0.35f});
    ctx.sprite(rotor, "boss_rotor", layer::kBridge, 1)->size = {3.2f, 3.2f};
  }

  SceneObject& smoke = child(s, boss, "Smoke", {0.3f, 0.2f});
  for (const char* puff : {"PuffA", "PuffB"})
    ctx.sprite(child(s, smoke, puff, {0, 0}), "boss_smoke", layer::kEffects)->size = {kPuffSize, kPuffSize};
  // Smoke and fire have animators of their own, so they loop independently of the boss's hit and
  // death states.
  smoke.add<Animator>()->controller = smokeController();
  smoke.SetActive(false);
  enemy->smoke = &smoke;
  SceneObject& fire = child(s, boss, "Fire", {-0.35f, -0.3f});
  ctx.sprite(child(s, fire, "Flame", {0, 0}), "wreck_fire", layer::kEffects);
  fire.add<Animator>()->controller = fireController();
  fire.SetActive(false);
  enemy->furnace = &fire;

  // Blast and burn start switched off; the Death clip turns the blast on at once and the burn at
  // 0.3 s.
  SceneObject& blast = child(s, boss, "Blast", {0, 0});
  // Drawn at its largest and scaled down by the clip, so its picture is made big enough up front.
  ctx.sprite(blast, "explosion_puff", layer::kEffects, 4)->size = {kBlastSize, kBlastSize};
  blast.SetActive(false);
  SceneObject& burn = child(s, boss, "Burn", {0, 0.2f});
  ctx.sprite(burn, "wreck_fire", layer::kEffects, 3)->size = {1.4f, 1.6f};
  burn.SetActive(false);
  // Just beyond the picture's upper edge: for the tank, 3.8 units long, at 1.9 + 0.2 = 2.1.
  buildBar(ctx, boss, l.size.y * 0.5f + 0.2f, *enemy);

  auto* rb = boss.add<Rigidbody>();
  rb->setBodyType(BodyType::Kinematic);
  auto* shape = boss.add<BoxShape>();
  shape->size = l.hitbox;
  shape->isTrigger = true;
  // Made per boss, since the death clip fades from this boss's own paint. The walk is chosen by
  // the layout's kind, so it always matches the picture shown.
  boss.add<Animator>()->controller = bossController(t.color, l.rotor, l.kind == "Spider");
  boss.add<AnimationSetBool>();
  // Switched off last, once every part is in place and wired.
  boss.SetActive(false);
  return boss;
}

}  // namespace game

/*
 * Places coins and power-up items in a small scene and runs the engine, checking how the magnet
 * moves them, who may collect them, and what a collection changes in the controllers, score, money
 * and sounds. Tests call build() first, since it creates the controllers that the later lines
 * write to, then place an item and step. Contacts are found while the engine steps, so the
 * assertions come after step(). An item that was taken or left play shows up as an inactive
 * object, which can still be read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/powerups/coin_script.h"
#include "game/powerups/power_up_items.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/world_text.h"
#include "powerups_fixture.h"

namespace game {
namespace {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

struct Pickups : testing::PowerUpsFixture {
  ObjectPooler* pooler = nullptr;

  // The controllers, a pool of floating texts of `texts` objects, and the car at the origin.
  void build(int texts = 2, bool triggerCar = false) {
    buildControllers();
    SceneObject& poolObject = scene.create("Pooler");
    pooler = poolObject.add<ObjectPooler>();
    // The pool is described before build() steps the engine, so the factory is in place when the
    // pooler first runs.
    pooler->pools.push_back({"text",
                             [](platform::Scene& s, SceneObject* parent) -> SceneObject& {
                               SceneObject& o = s.create("CoinText", parent);
                               o.tag = "UI";
                               // The label sits on a child object, so a test has to look for the
                               // text among the children of the pooled object.
                               platform::WorldText* t = s.create("Label", &o).add<platform::WorldText>();
                               t->color = {1, 0.8f, 0.2f, 0};  // faded out by its last use
                               return o;
                             },
                             texts});
    buildCar(triggerCar);
    step();
  }

  // A pickup with component T, a dynamic body and a circle, `trigger` or solid. Far off the car
  // unless placed.
  template <class T>
  T& pickup(Vec3 at = {50, 50, 0}, bool trigger = false) {
    SceneObject& o = scene.create("Pickup");
    o.transform.setPosition(at);
    auto* body = o.add<platform::Rigidbody>();
    // Without gravity, a velocity seen on an item far from the car comes from the magnet.
    body->setGravityScale(0);
    o.add<platform::CircleShape>()->radius = 0.25f;
    // A coin with a trigger circle counts as static and one with a solid circle as flying. The
    // flag is set before T is added, so it is already right whenever T reads it.
    o.get<platform::CircleShape>()->isTrigger = trigger;
    T* t = o.add<T>();
    // Flushing brings the new object into the scene now, so the caller's very next step already
    // counts for it.
    engine.scene().flush();
    return *t;
  }
  Vec2 velocity(const platform::Component& c) { return c.object().get<platform::Rigidbody>()->velocity(); }
};

TEST_F(Pickups, TheMagnetPullsStraightAtTheCarAtItsSpeed) {
  build();
  p->magnet = true;
  // From (3, 4) the car is 5 units away, so the direction is (-0.6, -0.8). Times the fixture's
  // magnetForce of 5 that gives (-3, -4).
  PowerUpMagnet& item = pickup<PowerUpMagnet>({3, 4, 0});
  step();
  // The velocity is set, not added to: one step's value is the whole pull.
  EXPECT_NEAR(velocity(item).x, -3.0f, 1e-4f);
  EXPECT_NEAR(velocity(item).y, -4.0f, 1e-4f);
  step();
  const Vec3 at = item.transform().position();
  const float length = std::sqrt(at.x * at.x + at.y * at.y);
  // The position is read after the move, while the velocity was chosen before it. On a straight
  // line to the origin both give the same direction, and the speed stays 5.
  EXPECT_NEAR(velocity(item).x, -at.x / length * 5, 1e-3f);

  // When the magnet ends, the item flies on as the magnet left it.
  const Vec2 last = velocity(item);
  p->magnet = false;
  step();
  EXPECT_NEAR(velocity(item).x, last.x, 1e-4f);
  EXPECT_NEAR(velocity(item).y, last.y, 1e-4f);
}

TEST_F(Pickups, AStaticCoinIsPulledOnlyWithinTenUnitsAheadOfTheCar) {
  build();
  p->magnet = true;
  struct Case {
    float y;
    bool trigger;
    bool pulled;
  };
  // The bound is exclusive: a static coin at 10.0 is left alone and one at 9.9 is pulled. The one
  // at -3 is behind the car and is pulled too.
  const Case cases[] = {
      {10.0f, true, false},
      {9.9f, true, true},
      {-3, true, true},
      {20.0f, false, true},  // a flying coin is pulled from anywhere
  };
  for (const Case& c : cases) {
    CoinScript& coin = pickup<CoinScript>({0.5f, c.y, 0}, c.trigger);
    step();
    EXPECT_EQ(coin.isStatic(), c.trigger);
    // No case lies level with the car, so a pull must give a vertical velocity, and exactly zero
    // means no pull.
    EXPECT_EQ(velocity(coin).y != 0, c.pulled) << "y " << c.y << (c.trigger ? " static" : " flying");
    // Taken out of the scene so that this coin plays no part in the cases after it.
    coin.object().SetActive(false);
  }
}

TEST_F(Pickups, APickupLeavesPlayBelowTheScreenEvenWhilePulledAndWhenTheWorldStops) {
  build();
  p->magnet = true;
  // At speed 5 a step of 0.02 s covers 0.1 units, so the pull could lift this item back above -10.
  // It must leave play all the same.
  PowerUpNitro& low = pickup<PowerUpNitro>({2, -10.01f, 0});
  CoinScript& coin = pickup<CoinScript>({2, 5, 0});
  step();
  EXPECT_FALSE(low.object().activeSelf());
  EXPECT_TRUE(coin.object().activeSelf());
  // The coin is still high above the lower limit, so only the stopped world can account for its
  // leaving.
  stop->Stop = true;
  step();
  EXPECT_FALSE(coin.object().activeSelf());
}

// One pairing of item and car: whether the item is a coin, whether the car's box is a trigger, and
// whether the item should be taken. The item's own circle is solid in all of them.
struct ContactCase {
  bool coin;
  bool triggerCar;
  bool collected;
};
struct PickupContacts : Pickups, ::testing::WithParamInterface<ContactCase> {};

TEST_P(PickupContacts, ACoinIsCollectedThroughAnyContactAPowerUpOnlyThroughTheCarsBody) {
  const ContactCase& c = GetParam();
  build(2, c.triggerCar);
  // Level 1 lasts 1.1 s, so a collected magnet still has time left after the step.
  shop->magnet = 1;
  // The branches create different component types, so both are cast to the base for the
  // conditional to yield one reference.
  platform::Component& item = c.coin ? static_cast<platform::Component&>(pickup<CoinScript>({0, 0.5f, 0}))
                                     : static_cast<platform::Component&>(pickup<PowerUpMagnet>({0, 0.5f, 0}));
  step();
  EXPECT_EQ(!item.object().activeSelf(), c.collected);
  // The effect must agree with the disappearance: 2 for a coin left at its default amount, or
  // running time for the magnet. With a trigger car the power-up must give neither.
  EXPECT_EQ(c.coin ? money->money == 2 : p->magnetTime > 0, c.collected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickupContacts,
                         ::testing::Values(ContactCase{true, false, true}, ContactCase{true, true, true},
                                           ContactCase{false, false, true}, ContactCase{false, true, false}),
                         [](const ::testing::TestParamInfo<ContactCase>& info) {
                           return std::string(info.param.coin ? "Coin" : "PowerUp") +
                                  (info.param.triggerCar ? "TriggerCar" : "SolidCar");
                         });

TEST_F(Pickups, OnlyThePlayersCarCollects) {
  build();
  // Only the tag changes. The car keeps its body and box, so touching it is not enough to collect.
  car->tag = "BasicTrafficCar";
  CoinScript& coin = pickup<CoinScript>({0, 0.5f, 0});
  // The centres are 1 unit apart and the radii 0.25, so the rocket and the coin do not touch each
  // other.
  PowerUpRocket& rocket = pickup<PowerUpRocket>({0, -0.5f, 0});
  step(2);
  EXPECT_TRUE(coin.object().activeSelf());
  EXPECT_TRUE(rocket.object().activeSelf());
  EXPECT_EQ(money->money, 0);
}

// A power-up item collected by the car: what it starts, what it counts, what it plays.
struct ItemCase {
  const char* name;
  // A plain function pointer lets a row carry its component type: onTheCar<T> is a separate
  // function for each T, and the running test passes itself in.
  platform::Component& (*make)(Pickups&);
  bool (*started)(const PowerUpController&);
  int boosters, heals, lasers, nitros, rockets;
  const char* clip;
};
struct PowerUpItems : Pickups, ::testing::WithParamInterface<ItemCase> {};

template <class T>
platform::Component& onTheCar(Pickups& f) {
  return f.pickup<T>({0, 0.5f, 0});
}

TEST_P(PowerUpItems, EachItemStartsItsPowerUpCountsAndSounds) {
  const ItemCase& c = GetParam();
  build();
  // Level 3 gives the timed items a duration and the rocket item 3 + 2 = 5 rockets, the number the
  // Rocket case expects.
  shop->magnet = shop->nitro = shop->laser = shop->rocket = shop->heal = shop->rapidshot = 3;
  // Cleared so that the single play checked below belongs to this pickup.
  engine.audio().clearPlays();
  platform::Component& item = c.make(*this);
  step();
  EXPECT_FALSE(item.object().activeSelf());
  EXPECT_TRUE(c.started(*p));
  EXPECT_EQ(score->boosters, c.boosters);
  EXPECT_EQ(score->heals, c.heals);
  EXPECT_EQ(score->lasers, c.lasers);
  EXPECT_EQ(score->nitros, c.nitros);
  EXPECT_EQ(score->rockets, c.rockets);
  EXPECT_EQ(engine.audio().playCount(c.clip), 1);
}

// Health has no timer to look at, so its check always passes and the heals count shows that it
// worked. Revive is the one item here that does not count as a booster.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PowerUpItems,
    ::testing::Values(
        ItemCase{"Health", onTheCar<PowerUpHealth>, [](const PowerUpController&) { return true; }, 1, 1, 0, 0, 0,
                 "HealthPickup"},
        ItemCase{"Laser", onTheCar<PowerUpLaser>, [](const PowerUpController& p) { return p.laserTime > 0; }, 1, 0, 1,
                 0, 0, "LaserPickup"},
        ItemCase{"Magnet", onTheCar<PowerUpMagnet>, [](const PowerUpController& p) { return p.magnetTime > 0; }, 1, 0,
                 0, 0, 0, "MagnetPickup"},
        ItemCase{"Nitro", onTheCar<PowerUpNitro>, [](const PowerUpController& p) { return p.nitroTime > 0; }, 1, 0, 0,
                 1, 0, "NitroPickup"},
        ItemCase{"RapidShot", onTheCar<PowerUpRapidShot>,
                 [](const PowerUpController& p) { return p.rapidshotTime > 0; }, 1, 0, 0, 0, 0, "RapidShotPickup"},
        ItemCase{"Revive", onTheCar<PowerUpRevive>, [](const PowerUpController& p) { return p.revives == 1; }, 0, 0, 0,
                 0, 0, "RevivePickup"},
        ItemCase{"Rocket", onTheCar<PowerUpRocket>, [](const PowerUpController& p) { return p.rockets == 5; }, 1, 0, 0,
                 0, 1, "RocketPickup"}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST_F(Pickups, ASecondReviveIsTakenAndSoundsButChangesNothing) {
  build();
  p->AddRevive();
  // The first AddRevive set this flag. Clearing it would reveal a second grant, which would set it
  // again.
  p->hadReviveThisGame = false;
  PowerUpRevive& item = pickup<PowerUpRevive>({0, 0.5f, 0});
  step();
  EXPECT_FALSE(item.object().activeSelf());
  EXPECT_EQ(p->revives, 1);
  EXPECT_FALSE(p->hadReviveThisGame);
  EXPECT_EQ(engine.audio().playCount("RevivePickup"), 1);
}

TEST_F(Pickups, AnItemTakenAfterTheRunEndedIsCountedButAddsNoTime) {
  build();
  shop->nitro = 2;
  // Level 2 would add 2.2 s, so a time of exactly 0 shows that the ended run blocked it, while the
  // score still counts the item.
  stop->End = true;
  PowerUpNitro& item = pickup<PowerUpNitro>({0, 0.5f, 0});
  step();
  EXPECT_FALSE(item.object().activeSelf());
  EXPECT_EQ(p->nitroTime, 0);
  EXPECT_EQ(score->nitros, 1);
  EXPECT_EQ(score->boosters, 1);
}

TEST_F(Pickups, ACollectedCoinShowsItsAmountOpaqueWhereItWas) {
  build();
  CoinScript& coin = pickup<CoinScript>({0.2f, 0.6f, 0});
  coin.ammountMoney = 15;
  step();
  const Vec3 where = coin.transform().position();
  EXPECT_EQ(money->money, 15);
  EXPECT_EQ(engine.audio().playCount("Coin"), 1);
  SceneObject* shownText = nullptr;
  // One coin was taken, so the one active text in the pool is the one shown for it.
  for (SceneObject* t : *pooler->queue("text"))
    if (t->activeSelf()) shownText = t;
  ASSERT_NE(shownText, nullptr);
  EXPECT_NEAR(shownText->transform.position().x, where.x, 1e-5f);
  EXPECT_NEAR(shownText->transform.position().y, where.y, 1e-5f);
  const platform::WorldText* t = shownText->getInChildren<platform::WorldText>(true);
  EXPECT_EQ(t->text, "+15");
  // The pool made the label with alpha 0, so a spawned text stays invisible unless collecting sets
  // alpha to 1. The other channels must not change.
  EXPECT_EQ(t->color, (platform::Color{1, 0.8f, 0.2f, 1}));
}

TEST_F(Pickups, ACoinIsStillCreditedAndHeardWhenNoTextIsFree) {
  build(1);
  pooler->SpawnFromPool("text", {}, platform::Quat::identity());  // the only text is in use
  CoinScript& coin = pickup<CoinScript>({0, 0.5f, 0});
  step();
  EXPECT_FALSE(coin.object().activeSelf());
  EXPECT_EQ(money->money, 2);
  EXPECT_EQ(engine.audio().playCount("Coin"), 1);
}

}  // namespace
}  // namespace game

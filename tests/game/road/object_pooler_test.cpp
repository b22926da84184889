/*
 * Exercises the object pooler and its ring queue on a small scene, then checks the game's real
 * scene against the tags it spawns by. The pooler tests describe pools by template, tag and size,
 * let a scene flush bring the pooler up, and then watch what spawning does to the queue's order
 * and to the objects' active state. A probe component on the pooled objects records what they saw
 * when switched on. The pooler is reached through a static instance that the newest one takes
 * over, so a pooler has to be flushed in before that pointer is read.
 */
#include "game/road/object_pooler.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/road/spawn_road.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"

namespace game {
namespace {

using platform::SceneObject;
using platform::Vec3;

// Remembers where its object stood when it was switched on.
struct ActivationProbe : platform::Component {
  bool created = false;
  int activations = 0;
  Vec3 positionAtActivation{};
  void onCreate() override { created = true; }
  void onActivate() override {
    ++activations;
    // Read during activation itself, so it shows whether placement came before or after the
    // switch-on.
    positionAtActivation = transform().position();
  }
};

platform::Template probeTemplate(std::string tag = "Untagged") {
  // The tag is captured by value because the template runs later, when the pool is built. It is
  // the object's own tag, separate from the tag its pool is looked up by.
  return [tag](platform::Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("pooled", parent);
    o.tag = tag;
    o.add<ActivationProbe>();
    return o;
  };
}

// The engine must stay declared before poolObject, whose initializer creates an object in the
// engine's scene.
struct PoolFixture : ::testing::Test {
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  SceneObject& poolObject = engine.scene().create("Pooler");
  ObjectPooler* pooler = nullptr;

  void build(std::vector<ObjectPooler::Pool> pools) {
    pooler = poolObject.add<ObjectPooler>();
    pooler->pools = std::move(pools);
    // The pool list has to be set before this flush, as the tests read the finished queues right
    // after it.
    engine.scene().flush();
  }
  // Returns a copy in queue order at the time of the call, so indexes into it stay fixed while
  // later spawns rotate the queue. An unknown tag gives an empty list.
  std::vector<SceneObject*> objects(const char* tag) const {
    const PoolQueue* q = pooler->queue(tag);
    return q ? std::vector<SceneObject*>(q->begin(), q->end()) : std::vector<SceneObject*>{};
  }
  SceneObject* spawn(const char* tag, Vec3 at = {}) {
    return pooler->SpawnFromPool(tag, at, platform::Quat::identity());
  }
};

TEST_F(PoolFixture, BuildsEveryCopyInactiveUnderThePoolerExceptUi) {
  SceneObject& canvas = engine.scene().create("Canvas");
  // Ignores the parent it is handed and hangs the label under the canvas, so the parent check
  // below also fails if the pooler moves UI objects to itself.
  platform::Template uiTemplate = [&canvas](platform::Scene& s, SceneObject*) -> SceneObject& {
    SceneObject& o = s.create("label", &canvas);
    o.tag = "UI";
    o.add<ActivationProbe>();
    return o;
  };
  build({{"A", probeTemplate(), 3}, {"text", uiTemplate, 2}});

  ASSERT_EQ(ObjectPooler::instance, pooler);
  ASSERT_EQ(objects("A").size(), 3u);
  for (SceneObject* o : objects("A")) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), &poolObject);
    EXPECT_TRUE(o->get<ActivationProbe>()->created);
    EXPECT_EQ(o->get<ActivationProbe>()->activations, 0);  // a pooled object is not "in play" yet
  }
  ASSERT_EQ(objects("text").size(), 2u);
  for (SceneObject* o : objects("text")) EXPECT_EQ(o->parent(), &canvas);
}

TEST_F(PoolFixture, BrokenPoolDescriptionsAreLoggedAndLeftOut) {
  // The second "A" asks for 5 copies, yet the queue must keep the 2 of the first. A size of zero
  // or a missing template leaves no queue at all, not an empty one.
  build({{"A", probeTemplate(), 2}, {"A", probeTemplate(), 5}, {"Empty", probeTemplate(), 0}, {"NoTemplate", {}, 3}});
  EXPECT_EQ(objects("A").size(), 2u);
  EXPECT_EQ(pooler->queue("Empty"), nullptr);
  EXPECT_EQ(pooler->queue("NoTemplate"), nullptr);
  EXPECT_EQ(spawn("Empty"), nullptr);
  EXPECT_FALSE(pooler->isAvailable("NoTemplate"));
}

TEST_F(PoolFixture, NewestPoolerTakesOverSilently) {
  build({{"A", probeTemplate(), 1}});
  auto* second = engine.scene().create("Pooler2").add<ObjectPooler>();
  engine.scene().flush();
  EXPECT_EQ(ObjectPooler::instance, second);
  EXPECT_FALSE(engine.log().contains("One more"));
}

TEST_F(PoolFixture, OnlyTheFrontIsTriedAndEveryAttemptMovesTheQueueOn) {
  build({{"A", probeTemplate(), 3}});
  const std::vector<SceneObject*> o = objects("A");

  EXPECT_EQ(spawn("A"), o[0]);
  EXPECT_EQ(spawn("A"), o[1]);
  EXPECT_EQ(spawn("A"), o[2]);
  EXPECT_EQ(spawn("A"), nullptr);  // all in use; the front (o[0]) went to the back
  EXPECT_EQ(pooler->queue("A")->front(), o[1]);

  o[0]->SetActive(false);  // free, but two busy objects stand before it now
  // The queue is o[1], o[2], o[0] here. The two failed attempts each send a busy front to the
  // back, and the third reaches o[0].
  EXPECT_EQ(spawn("A"), nullptr);
  EXPECT_EQ(spawn("A"), nullptr);
  EXPECT_EQ(spawn("A"), o[0]);
}

TEST_F(PoolFixture, BusyFrontHidesAFreeObjectBehindItForOneAttempt) {
  build({{"A", probeTemplate(), 2}});
  SceneObject* a = spawn("A");
  SceneObject* b = spawn("A");
  b->SetActive(false);  // queue: A (in use), B (free)

  EXPECT_EQ(spawn("A"), nullptr);
  EXPECT_EQ(spawn("A"), b);
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolFixture, ActivationSeesTheOldPositionAndThePlacementFollows) {
  build({{"A", probeTemplate(), 1}});
  SceneObject* o = spawn("A", {5, 6, 0});
  ASSERT_NE(o, nullptr);
  auto* probe = o->get<ActivationProbe>();
  EXPECT_EQ(probe->positionAtActivation, (Vec3{0, 0, 0}));
  EXPECT_EQ(o->transform.position(), (Vec3{5, 6, 0}));

  o->SetActive(false);
  platform::Quat turned = platform::Quat::fromEulerZ(90);
  // With one object in the pool, the same one must come back, so the probe's last position is the
  // place of the previous use.
  ASSERT_EQ(pooler->SpawnFromPool("A", {7, 8, 0}, turned), o);
  EXPECT_EQ(probe->positionAtActivation, (Vec3{5, 6, 0}));
  EXPECT_EQ(o->transform.position(), (Vec3{7, 8, 0}));
  EXPECT_NEAR(o->transform.eulerZ(), 90, 1e-3);
}

TEST_F(PoolFixture, IsAvailableTellsExactlyWhetherTheNextSpawnSucceeds) {
  build({{"A", probeTemplate(), 3}});
  const std::vector<SceneObject*> o = objects("A");
  // A mix of busy and free objects, changing as we go; the answer must match the spawn every time.
  for (int i = 0; i < 12; ++i) {
    // Frees o[0], o[1] and o[2] before attempts 3, 7 and 11, each just as it has come round to the
    // front. Attempts 0 to 3, 7 and 11 therefore succeed, while 4 to 6 and 8 to 10 meet a busy
    // front.
    if (i % 4 == 3) o[static_cast<std::size_t>(i % 3)]->SetActive(false);
    SceneObject* front = pooler->queue("A")->front();
    bool available = pooler->isAvailable("A");
    EXPECT_EQ(pooler->queue("A")->front(), front) << "isAvailable must not move the queue";
    SceneObject* got = spawn("A");
    EXPECT_EQ(got != nullptr, available) << "attempt " << i;
  }
  EXPECT_FALSE(pooler->isAvailable("Missing"));
}

TEST_F(PoolFixture, DeactivateAllOfTypeSwitchesOffEveryObjectAndKeepsTheOrder) {
  build({{"Mine", probeTemplate(), 3}, {"Other", probeTemplate(), 1}});
  spawn("Mine");
  spawn("Mine");  // two in use, one free
  SceneObject* other = spawn("Other");
  // After two spawns the front is the third, unused object. It must still be there afterwards,
  // since switching off a pool is no spawn attempt and must not rotate the queue.
  SceneObject* front = pooler->queue("Mine")->front();

  pooler->DeactivateAllOfType("Mine");
  for (SceneObject* m : objects("Mine")) EXPECT_FALSE(m->activeSelf());
  EXPECT_TRUE(other->activeSelf());
  EXPECT_EQ(pooler->queue("Mine")->front(), front);
}

TEST_F(PoolFixture, UnknownTagIsLoggedAndGivesNothing) {
  build({{"A", probeTemplate(), 1}});
  EXPECT_EQ(spawn("Missing"), nullptr);
  EXPECT_TRUE(engine.log().contains("Pool with tag: Missing doesn't exist."));
  pooler->DeactivateAllOfType("AlsoMissing");
  EXPECT_TRUE(engine.log().contains("Pool with tag: AlsoMissing doesn't exist."));
}

TEST(PoolQueueTest, WalksFromTheFrontRoundTheRing) {
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  std::vector<SceneObject*> made;
  PoolQueue q;
  for (int i = 0; i < 4; ++i) {
    made.push_back(&engine.scene().create("o"));
    q.push_back(made.back());
  }
  // Two rotations bring made[2] to the front, so the walk has to wrap past the end of the storage
  // to reach made[0] and made[1].
  q.rotate();
  q.rotate();
  std::vector<SceneObject*> walked(q.begin(), q.end());
  EXPECT_EQ(walked, (std::vector<SceneObject*>{made[2], made[3], made[0], made[1]}));
  // As many rotations as there are objects make a full circle and restore the front.
  for (int i = 0; i < 4; ++i) q.rotate();
  EXPECT_EQ(q.front(), made[2]);
}

// Every tag the game's code spawns by, or walks the queue of, must have a pool in the shipped scene:
// a missing one would only show as a log line and an empty road, hazard or drop.
TEST(ScenePools, EveryTagTheGameUsesHasAPool) {
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  std::string error;
  ASSERT_TRUE(GameScene::build(engine, &error)) << error;
  ObjectPooler* pooler = ObjectPooler::instance;
  ASSERT_NE(pooler, nullptr);
  ASSERT_NE(SpawnRoad::Instance, nullptr);

  // Kept by hand: a tag that code newly spawns by has to be added here to be covered. The road's
  // tags are read from SpawnRoad below instead.
  std::vector<std::string> tags = {"Hole",      "Rocket", "Mine",   "PoliceBullet", "PlayerRocket", "TrafficParticle",
                                   "text",      "Coin",   "Magnet", "Nitro",        "Laser",        "RocketPowerUp",
                                   "RapidShot", "Health", "Revive", "bullet1",      "EnemyShot4"};
  const SpawnRoad& road = *SpawnRoad::Instance;
  // Guards the loop below, which would check no road tags if the list were empty.
  ASSERT_EQ(road.Roads.size(), 5u);
  for (const auto* list : {&road.Roads, &road.Decorations, &road.shadows})
    tags.insert(tags.end(), list->begin(), list->end());
  tags.push_back(road.River);

  for (const std::string& tag : tags) {
    const PoolQueue* q = pooler->queue(tag);
    ASSERT_NE(q, nullptr) << "no pool for " << tag;
    EXPECT_GE(q->size(), 1u) << tag;
  }
  for (const ObjectPooler::Pool& pool : pooler->pools) {
    const PoolQueue* q = pooler->queue(pool.tag);
    ASSERT_NE(q, nullptr) << pool.tag;
    // Two pools sharing a tag but differing in size fail here, because one queue cannot match
    // both.
    EXPECT_EQ(q->size(), static_cast<std::size_t>(pool.size)) << pool.tag;
  }
  EXPECT_FALSE(engine.log().contains("Pool with tag: "));
}

}  // namespace
}  // namespace game

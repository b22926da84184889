// The order of the component hooks and what activation does to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"

using namespace platform;

namespace {

std::vector<std::string>* journal = nullptr;

struct Recorder : Component {
  std::string id;
  float seenXOnActivate = 0;
  void note(const std::string& what) {
    if (journal) journal->push_back(id + "." + what);  // the engine outlives the journal in teardown
  }
  void onCreate() override { note("create"); }
  void onActivate() override {
    seenXOnActivate = transform().position().x;
    note("activate");
  }
  void onDeactivate() override { note("deactivate"); }
  void onFirstFrame() override { note("first"); }
  void onPhysicsStep() override { note("step"); }
  void onFrame() override { note("frame"); }
  void onLateFrame() override { note("late"); }
  void onDestroy() override { note("destroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> log;
  Engine engine{EngineConfig{.echoLog = false}};
  Recorder* make(const std::string& id, SceneObject* parent = nullptr) {
    auto* r = engine.scene().create(id, parent).add<Recorder>();
    r->id = id;
    return r;
  }
};

TEST_F(LifecycleTest, CreateThenActivateThenFirstFrameThenStepsThenFrames) {
  make("a");
  make("b");
  engine.runFrames(2);  // 1/60 s frames: the first frame owes no step, the second owes one
  std::vector<std::string> expected = {"a.create", "b.create", "a.activate", "b.activate", "a.first", "b.first",
                                       "a.frame",  "b.frame",  "a.late",     "b.late",     "a.step",  "b.step",
                                       "a.frame",  "b.frame",  "a.late",     "b.late"};
  EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, FieldsSetAfterAddAreSeenByOnCreate) {
  struct Reads : Component {
    int value = 0, seen = -1;
    void onCreate() override { seen = value; }
  };
  auto* r = engine.scene().create("x").add<Reads>();
  r->value = 42;
  engine.runFrames(1);
  EXPECT_EQ(r->seen, 42);
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndInactiveObjectsGetNoHooks) {
  Recorder* parent = make("p");
  Recorder* child = make("c", &parent->object());
  engine.runFrames(1);
  log.clear();
  parent->object().SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p.deactivate", "c.deactivate"}));
  EXPECT_TRUE(child->object().activeSelf());
  EXPECT_FALSE(child->object().activeInHierarchy());
  log.clear();
  engine.runFrames(3);
  EXPECT_TRUE(log.empty());
  // Deactivating an object already inactive in the hierarchy changes nothing.
  child->object().SetActive(false);
  parent->object().SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"p.activate"}));
}

TEST_F(LifecycleTest, ActivationIsImmediateAndFirstFrameComesOnce) {
  Recorder* r = make("r");
  r->object().SetActive(false);
  engine.runFrames(1);  // created while inactive: no activation, no first frame
  EXPECT_EQ(log, (std::vector<std::string>{"r.create"}));
  r->transform().localPosition = {1, 0, 0};
  r->object().SetActive(true);
  r->transform().localPosition = {5, 0, 0};  // moved after activation: onActivate saw the old place
  EXPECT_FLOAT_EQ(r->seenXOnActivate, 1);
  engine.runFrames(1);
  r->object().SetActive(false);
  r->object().SetActive(true);
  engine.runFrames(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.first"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.activate"), 2);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFramesButItsObjectStaysActive) {
  Recorder* r = make("r");
  engine.runFrames(1);
  log.clear();
  r->setEnabled(false);
  engine.runFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"r.deactivate"}));
}

TEST_F(LifecycleTest, DestroyAtEndOfFrameRunsOnDestroyOnce) {
  struct Killer : Component {
    SceneObject* victim = nullptr;
    void onFrame() override {
      if (victim) engine_scene_destroy(*victim);
      victim = nullptr;
    }
    static void engine_scene_destroy(SceneObject& o) { o.scene().destroy(o); }
  };
  Recorder* r = make("victim");
  make("kid", &r->object());
  auto* k = engine.scene().create("killer").add<Killer>();
  k->victim = &r->object();
  engine.runFrames(2);
  EXPECT_EQ(engine.scene().find("victim"), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "victim.destroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "kid.destroy"), 1);
}

struct Boss : Component {
  static Boss* instance;
  void onCreate() override { claimInstance(this, "Boss"); }
  void onDestroy() override { releaseInstance(this); }
};
Boss* Boss::instance = nullptr;

TEST(SingleInstance, SecondInstanceIsLoggedAndTheFirstKept) {
  {
    Engine engine(EngineConfig{.echoLog = false});
    auto* first = engine.scene().create("a").add<Boss>();
    engine.scene().create("b").add<Boss>();
    engine.runFrames(1);
    EXPECT_EQ(Boss::instance, first);
    EXPECT_TRUE(engine.log().contains("One more Boss is used!"));
    EXPECT_EQ(engine.log().count("One more Boss is used!"), 1u);
  }
  EXPECT_EQ(Boss::instance, nullptr);  // a fresh scene starts clean
}

}  // namespace

// The order of the component hooks and what activation does to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "tests/support/allocation_counter.h"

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

// A pooled object switched on by a spawner in the middle of a walk has had no onFirstFrame yet: it
// must get it before any tick reaches it, wherever it stands in the order.
TEST_F(LifecycleTest, ObjectSwitchedOnMidWalkGetsFirstFrameBeforeAnyTick) {
  struct Spawner : Component {
    SceneObject* pooled = nullptr;
    bool inStep = true;
    void fire() {
      if (pooled && !pooled->activeSelf()) pooled->SetActive(true);
    }
    void onPhysicsStep() override {
      if (inStep) fire();
    }
    void onFrame() override {
      if (!inStep) fire();
    }
  };
  for (bool inStep : {true, false}) {
    SCOPED_TRACE(inStep ? "switched on in a step" : "switched on in a frame");
    log.clear();
    Engine local{EngineConfig{.echoLog = false}};
    auto* spawner = local.scene().create("spawner").add<Spawner>();
    spawner->inStep = inStep;
    auto* r = local.scene().create("pooled").add<Recorder>();
    r->id = "r";
    r->object().SetActive(false);
    local.runFrames(1);
    spawner->pooled = &r->object();
    local.runFrames(3);
    auto at = [&](const char* what) { return std::find(log.begin(), log.end(), what) - log.begin(); };
    ASSERT_LT(at("r.first"), std::ssize(log)) << testing::PrintToString(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.first"), 1);
    for (const char* tick : {"r.step", "r.frame", "r.late"})
      EXPECT_GT(at(tick), at("r.first")) << tick << ": " << testing::PrintToString(log);
  }
}

// Hooks the host sends between frames walk the same list: an object destroyed by one of them must
// not make the walk skip or repeat anyone.
TEST_F(LifecycleTest, DestroyingFromAHostNotificationKeepsTheWalkWhole) {
  struct Listener : Component {
    SceneObject* victim = nullptr;
    int heard = 0;
    void onFocusChanged(bool) override {
      ++heard;
      if (victim) object().scene().destroy(*std::exchange(victim, nullptr));
    }
  };
  auto* first = engine.scene().create("first").add<Listener>();
  auto* middle = engine.scene().create("middle").add<Listener>();
  auto* last = engine.scene().create("last").add<Listener>();
  first->victim = &middle->object();
  engine.runFrames(1);
  engine.setFocus(false);
  EXPECT_EQ(first->heard, 1);
  EXPECT_EQ(last->heard, 1);
  EXPECT_EQ(engine.scene().find("middle"), nullptr);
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

// A template is called once per copy: every copy is a whole new tree, built and created (onCreate)
// by the time instantiate returns, with the pose and the active flags the template gave it.
TEST_F(LifecycleTest, TemplateCopiesAreWholeIndependentTrees) {
  const Template car = [](Scene& s, SceneObject* parent) -> SceneObject& {
    return build(s, parent,
                 {.name = "Car",
                  .tag = "Player",
                  .position = {1, 2, 0},
                  .children = {{.name = "Gun", .position = {0, 1, 0}},
                               {.name = "Shield",
                                .active = false,
                                .setup = [](SceneObject& o) { o.add<Recorder>()->id = "shield"; }}},
                  .setup = [](SceneObject& o) { o.add<Recorder>()->id = "car"; }});
  };
  SceneObject& road = engine.scene().create("Road");
  road.transform.localPosition = {10, 0, 0};
  SceneObject& a = engine.scene().instantiate(car, &road);
  EXPECT_EQ(log, (std::vector<std::string>{"shield.create", "car.create", "car.activate"}));
  SceneObject& b = engine.scene().instantiate(car);
  ASSERT_NE(&a, &b);
  EXPECT_EQ(engine.scene().find("Road/Car/Gun"), a.find("Gun"));
  EXPECT_EQ(a.find("Gun")->transform.position(), (Vec3{11, 3, 0}));
  EXPECT_EQ(b.find("Gun")->transform.position(), (Vec3{1, 3, 0}));
  EXPECT_EQ(b.tag, "Player");
  EXPECT_FALSE(b.find("Shield")->activeSelf());
  a.find("Shield")->SetActive(true);
  EXPECT_FALSE(b.find("Shield")->activeSelf());
  EXPECT_EQ(std::count(log.begin(), log.end(), "shield.create"), 2);
}

// The walks visit a component only for the hooks its class overrides; however the override is
// written, it must still be called.
struct TickCounts {
  int step = 0, frame = 0, late = 0, gui = 0;
  bool operator==(const TickCounts&) const = default;
};
struct PublicTicks : Component {
  TickCounts n;
  void onPhysicsStep() override { ++n.step; }
  void onFrame() override { ++n.frame; }
  void onLateFrame() override { ++n.late; }
  void onGui() override { ++n.gui; }
};
class PrivateTicks : public Component {
 public:
  TickCounts n;

 private:
  void onPhysicsStep() override { ++n.step; }
  void onFrame() override { ++n.frame; }
  void onLateFrame() override { ++n.late; }
  void onGui() override { ++n.gui; }
};
struct InheritedTicks : PublicTicks {};
struct OverloadedTicks : PublicTicks {
  using PublicTicks::onFrame;
  void onFrame(int times) { n.frame += times; }
};

TEST_F(LifecycleTest, EveryWayOfOverridingATickHookIsTicked) {
  auto* pub = engine.scene().create("public").add<PublicTicks>();
  auto* priv = engine.scene().create("private").add<PrivateTicks>();
  auto* inherited = engine.scene().create("inherited").add<InheritedTicks>();
  auto* overloaded = engine.scene().create("overloaded").add<OverloadedTicks>();
  engine.runFrames(6);  // 1/60 s frames owe 0, 1, 1, 1, 1, 1 steps
  const TickCounts expected{.step = 5, .frame = 6, .late = 6, .gui = 6};
  EXPECT_EQ(pub->n, expected);
  EXPECT_EQ(priv->n, expected);
  EXPECT_EQ(inherited->n, expected);
  EXPECT_EQ(overloaded->n, expected);
}

// One component switches others on or off from its onFrame; the walk under way sees each change
// when the other's turn comes, in creation order.
TEST_F(LifecycleTest, ChangesDuringAWalkAreSeenWhenTheirTurnComes) {
  struct Actor : Component {
    std::function<void()> act;
    void onFrame() override {
      if (act) std::exchange(act, nullptr)();
    }
  };
  struct Case {
    const char* what;
    bool earlyOff, lateOff;  // switched off (after their first frame) before the frame that acts
    std::function<void(SceneObject& early, SceneObject& late)> act;
    int earlyTicks, lateTicks;  // onFrame calls in the frame that acts
  };
  const Case cases[] = {
      {"late switched off", false, false, [](SceneObject&, SceneObject& l) { l.SetActive(false); }, 1, 0},
      {"early switched off after its turn", false, false, [](SceneObject& e, SceneObject&) { e.SetActive(false); }, 1,
       1},
      {"late switched off and on", false, false,
       [](SceneObject&, SceneObject& l) {
         l.SetActive(false);
         l.SetActive(true);
       },
       1, 1},
      {"early switched off and on", false, false,
       [](SceneObject& e, SceneObject&) {
         e.SetActive(false);
         e.SetActive(true);
       },
       1, 1},
      {"late switched back on", false, true, [](SceneObject&, SceneObject& l) { l.SetActive(true); }, 1, 1},
      {"early switched back on", true, false, [](SceneObject& e, SceneObject&) { e.SetActive(true); }, 0, 1},
      {"late component disabled", false, false,
       [](SceneObject&, SceneObject& l) { l.components()[0]->setEnabled(false); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine local{EngineConfig{.echoLog = false}};
    Scene& s = local.scene();
    auto* early = s.create("early").add<Recorder>();
    auto* actor = s.create("actor").add<Actor>();
    auto* late = s.create("late").add<Recorder>();
    early->id = "early";
    late->id = "late";
    local.runFrames(1);
    if (c.earlyOff) early->object().SetActive(false);
    if (c.lateOff) late->object().SetActive(false);
    local.runFrames(1);
    log.clear();
    actor->act = [&] { c.act(early->object(), late->object()); };
    local.runFrames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "early.frame"), c.earlyTicks) << testing::PrintToString(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late.frame"), c.lateTicks) << testing::PrintToString(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "early.first") + std::count(log.begin(), log.end(), "late.first"), 0);
  }
}

// A walk that switches off most of a big pool, on both sides of itself, sweeps the lists of the
// ones that left while it is under way: it still reaches each one after it that stays on exactly
// once, in creation order, and none that is off.
TEST(Walks, AWalkThatEmptiesMostOfAPoolVisitsTheRestOnceInOrder) {
  struct Ticked : Component {
    std::vector<int>* seen = nullptr;
    int index = 0;
    void onFrame() override { seen->push_back(index); }
  };
  struct Culler : Component {
    std::vector<SceneObject*> pool;
    bool act = false;
    void onFrame() override {
      if (!std::exchange(act, false)) return;
      for (std::size_t i = 0; i < pool.size(); ++i)
        if (i < 250 || i % 2) pool[i]->SetActive(false);
    }
  };
  Engine engine{EngineConfig{.echoLog = false}};
  std::vector<int> seen;
  std::vector<SceneObject*> pool;
  auto makeTicked = [&](int i) {
    auto* t = engine.scene().create("pooled").add<Ticked>();
    t->seen = &seen;
    t->index = i;
    pool.push_back(&t->object());
  };
  for (int i = 0; i < 250; ++i) makeTicked(i);  // ticked before the culler acts
  auto* culler = engine.scene().create("culler").add<Culler>();
  for (int i = 250; i < 300; ++i) makeTicked(i);
  culler->pool = pool;
  engine.runFrames(2);
  seen.clear();
  culler->act = true;
  engine.runFrames(1);
  std::vector<int> want, next;
  for (int i = 0; i < 300; ++i) {
    if (i < 250 || i % 2 == 0) want.push_back(i);
    if (i >= 250 && i % 2 == 0) next.push_back(i);
  }
  EXPECT_EQ(seen, want);
  seen.clear();
  engine.runFrames(1);
  EXPECT_EQ(seen, next);
}

// Pooled objects switched on in any order start in the order they were made.
TEST_F(LifecycleTest, NewcomersGetFirstFrameInCreationOrder) {
  struct Spawner : Component {
    std::vector<SceneObject*> toSwitchOn;
    void onFrame() override {
      for (SceneObject* o : std::exchange(toSwitchOn, {})) o->SetActive(true);
    }
  };
  auto* spawner = engine.scene().create("spawner").add<Spawner>();
  std::vector<Recorder*> pool;
  for (const char* id : {"a", "b", "c", "d"}) {
    pool.push_back(make(id));
    pool.back()->object().SetActive(false);
  }
  engine.runFrames(1);
  pool[1]->object().SetActive(true);  // b switched on between frames, the rest from a walk
  spawner->toSwitchOn = {&pool[3]->object(), &pool[0]->object(), &pool[2]->object()};
  log.clear();
  engine.runFrames(1);
  std::vector<std::string> firsts;
  std::copy_if(log.begin(), log.end(), std::back_inserter(firsts),
               [](const std::string& e) { return e.ends_with(".first"); });
  EXPECT_EQ(firsts, (std::vector<std::string>{"b.first", "a.first", "c.first", "d.first"}));
}

// An onFirstFrame that switches on other newcomers: the later one in creation order starts in the
// same turn, the earlier one at the next point, and neither is ticked before it starts.
TEST_F(LifecycleTest, NewcomersSwitchedOnByAFirstFrameStartInTurnOrAtTheNextPoint) {
  struct Waker : Recorder {
    std::vector<SceneObject*> wake;
    void onFirstFrame() override {
      Recorder::onFirstFrame();
      for (SceneObject* o : wake) o->SetActive(true);
    }
  };
  Recorder* x = make("x");
  auto* y = engine.scene().create("y").add<Waker>();
  y->id = "y";
  Recorder* z = make("z");
  for (Component* c : {static_cast<Component*>(x), static_cast<Component*>(y), static_cast<Component*>(z)})
    c->object().SetActive(false);
  y->wake = {&x->object(), &z->object()};
  engine.runFrames(1);  // the first frame owes no step
  y->object().SetActive(true);
  log.clear();
  engine.runFrames(1);  // one step, then the frame
  std::vector<std::string> seen;
  std::copy_if(log.begin(), log.end(), std::back_inserter(seen), [](const std::string& e) {
    return e.ends_with(".first") || e.ends_with(".step") || e.ends_with(".frame");
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"y.first", "z.first", "y.step", "z.step", "x.first", "x.frame", "y.frame",
                                            "z.frame"}));
}

TEST_F(LifecycleTest, DestroyedComponentsLeaveEveryWalk) {
  Recorder* ticking = make("ticking");
  Recorder* pooled = make("pooled");
  pooled->object().SetActive(false);
  engine.runFrames(1);
  Recorder* fresh = make("fresh");  // created, never had a frame
  engine.scene().flush();
  for (Recorder* r : {ticking, pooled, fresh}) engine.scene().destroy(r->object());
  log.clear();
  engine.runFrames(3);
  engine.setFocus(false);
  EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
}

// Pools are sized up front; bringing their objects in and out of play, many at once, must not grow
// anything the frame walks.
TEST(Walks, SwitchingPooledObjectsDuringPlayAllocatesNothing) {
  struct Pooled : Component {
    int ticks = 0;
    void onPhysicsStep() override { ++ticks; }
    void onFrame() override { ++ticks; }
  };
  struct Cycler : Component {
    std::vector<SceneObject*> pool;
    int frame = 0;
    void onFrame() override {
      ++frame;
      // Every fourth frame all of them come in at once; in between a sliding window, some disabled.
      for (std::size_t i = 0; i < pool.size(); ++i) {
        const bool on = frame % 4 == 0 || (i + static_cast<std::size_t>(frame)) % 5 == 0;
        pool[i]->SetActive(on);
        pool[i]->components()[0]->setEnabled(i % 3 != 0 || frame % 2 == 0);
      }
    }
  };
  Engine engine{EngineConfig{.echoLog = false}};
  auto* cycler = engine.scene().create("cycler").add<Cycler>();
  for (int i = 0; i < 300; ++i) {
    SceneObject& o = engine.scene().create("pooled");
    o.add<Pooled>();
    o.SetActive(false);
    cycler->pool.push_back(&o);
  }
  cycler->setEnabled(false);
  engine.runFrames(2);  // built and created, nothing in play yet
  cycler->setEnabled(true);
  const long before = lanefire::testing::allocationCount();
  engine.runFrames(40);
  EXPECT_EQ(lanefire::testing::allocationCount() - before, 0);
  EXPECT_GT(static_cast<Pooled*>(cycler->pool.back()->components()[0].get())->ticks, 0);
}

struct Boss : SingleInstance<Boss, "Boss"> {
  static Boss* instance;
  bool created = false;
  void onCreated() override { created = true; }
};
Boss* Boss::instance = nullptr;
struct QuietBoss : SingleInstance<QuietBoss, "QuietBoss", InstancePolicy::KeepFirstSilently> {
  static QuietBoss* Instance;  // the name a controller has always had is the one claimed
};
QuietBoss* QuietBoss::Instance = nullptr;
struct NewestBoss : SingleInstance<NewestBoss, "NewestBoss", InstancePolicy::TakeNewest> {
  static NewestBoss* instance;
};
NewestBoss* NewestBoss::instance = nullptr;

TEST(SingleInstance, SecondInstanceIsLoggedAndTheFirstKept) {
  {
    Engine engine(EngineConfig{.echoLog = false});
    auto* first = engine.scene().create("a").add<Boss>();
    auto* second = engine.scene().create("b").add<Boss>();
    engine.runFrames(1);
    EXPECT_EQ(Boss::instance, first);
    EXPECT_EQ(engine.log().count("One more Boss is used!"), 1u);
    // The controller's own creation work runs for both: the claim does not replace it.
    EXPECT_TRUE(first->created);
    EXPECT_TRUE(second->created);
    // A duplicate going away leaves the instance alone; the instance going away clears it, and the
    // next one made claims it.
    engine.scene().destroy(second->object());
    EXPECT_EQ(Boss::instance, first);
    engine.scene().destroy(first->object());
    EXPECT_EQ(Boss::instance, nullptr);
    auto* third = engine.scene().create("c").add<Boss>();
    engine.runFrames(1);
    EXPECT_EQ(Boss::instance, third);
    EXPECT_EQ(engine.log().count("One more Boss is used!"), 1u);
  }
  EXPECT_EQ(Boss::instance, nullptr);  // a fresh scene starts clean
}

TEST(SingleInstance, PoliciesKeepTheFirstSilentlyOrTakeTheNewest) {
  Engine engine(EngineConfig{.echoLog = false});
  auto* quietFirst = engine.scene().create("q1").add<QuietBoss>();
  engine.scene().create("q2").add<QuietBoss>();
  engine.scene().create("n1").add<NewestBoss>();
  auto* newest = engine.scene().create("n2").add<NewestBoss>();
  engine.runFrames(1);
  EXPECT_EQ(QuietBoss::Instance, quietFirst);
  EXPECT_EQ(NewestBoss::instance, newest);
  EXPECT_FALSE(engine.log().contains("One more"));
}

}  // namespace

// A pool-like component: creating it builds another object, which the same flush creates too.
struct Spawner : Recorder {
  void onCreate() override {
    Recorder::onCreate();
    auto* child = scene().create(id + "'").add<Recorder>();
    child->id = id + "'";
  }
};

TEST_F(LifecycleTest, FlushInSharesKeepsTheOrderOfAWholeFlush) {
  auto run = [&](std::size_t most) {
    log.clear();
    Engine e{EngineConfig{.echoLog = false}};
    for (const char* id : {"a", "b"}) e.scene().create(id).add<Spawner>()->id = id;
    e.scene().create("c").add<Recorder>()->id = "c";
    int calls = 1;
    if (most == 0)
      e.scene().flush();
    else
      while (!e.scene().flushSome(most)) ++calls;
    // Nothing is left for a frame to create or activate a second time.
    e.runFrames(1);
    return std::pair{log, calls};
  };
  const auto [whole, wholeCalls] = run(0);
  const std::vector<std::string> expected = {"a.create",   "b.create",   "c.create",   "a'.create",   "b'.create",
                                             "a.activate", "b.activate", "c.activate", "a'.activate", "b'.activate"};
  ASSERT_GE(whole.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(whole.begin(), whole.begin() + expected.size()), expected);
  for (std::size_t most : {1, 2, 3, 7}) {
    const auto [shared, calls] = run(most);
    EXPECT_EQ(shared, whole) << most;
    EXPECT_GE(calls, static_cast<int>(expected.size() / most)) << most;
  }
}

// The animation state machine: transitions, triggers, events, tracks, time and the reset that pools
// rely on.
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/allocation_counter.h"

using namespace platform;

namespace {

// Declares operations by name and writes each call into a shared journal, the way game components
// receive animation events.
struct Receiver : Component {
  // Belongs to the test and has to outlive the calls made here.
  std::vector<std::string>* journal = nullptr;
  // Runs after the entry is written, so a handler that deactivates the object or switches state
  // still leaves its name in the journal.
  std::function<void(const std::string&)> extra;
  explicit Receiver(std::vector<std::string>* j, std::vector<std::string> names) : journal(j) {
    // The handler keeps its own copy of n, because names is gone once the constructor returns.
    for (auto& n : names)
      handle(n, [this, n] {
        journal->push_back(n);
        if (extra) extra(n);
      });
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() { log.echoToStderr = false; }

  // An object with an animator playing `controller`, built and activated the way a scene builds it.
  Animator* make(std::shared_ptr<AnimatorController> controller, const std::string& name = "Obj") {
    SceneObject& o = scene.create(name);
    // Added but not yet in play: a test attaches receivers and children next and then calls
    // scene.flush(), after which the animator can be driven.
    auto* a = o.add<Animator>();
    a->controller = std::move(controller);
    return a;
  }
  // Calls update() directly, so dt reaches the animator exactly as given, without the scene's
  // frame loop or Time in between.
  void run(Animator* a, float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) a->update(dt);
  }

  Log log;
  Random random;
  Time time;
  // Takes references to the three members above. Members are built in order of declaration and
  // destroyed in reverse, so log, random and time have to stand before the scene to outlive it.
  Scene scene{log, random, time};
  std::vector<std::string> journal;
};

// ---- transitions ----

TEST_F(AnimatorTest, TransitionsFireOnTheirConditionsOrAtClipEnd) {
  using Act = std::function<void(Animator&)>;
  struct Case {
    const char* name;
    std::function<void(AnimatorController&)> wire;  // transitions out of "A" (a 1 s clip, looping or not)
    bool loop;
    // Runs after the flush and before the frames. It may call update() itself to reach a later
    // point of the clip before it sets a parameter.
    Act act;
    std::vector<float> frames;
    const char* expected;
  };
  auto nothing = [](Animator&) {};
  std::vector<Case> cases = {
      {"bool true",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::If("On")}}); },
       false,
       [](Animator& a) { a.SetBool("On", true); },
       {0.1f},
       "B"},
      {"bool false stays",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::If("On")}}); },
       false,
       nothing,
       {0.1f, 0.1f},
       "A"},
      {"bool IfNot",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::IfNot("On")}}); },
       false,
       nothing,
       {0.1f},
       "B"},
      {"trigger",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::If("Go")}}); },
       false,
       [](Animator& a) { a.SetTrigger("Go"); },
       {0.1f},
       "B"},
      {"trigger reset before use",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::If("Go")}}); },
       false,
       [](Animator& a) {
         // Set and taken back with no update between, so no transition has had the chance to use
         // the trigger.
         a.SetTrigger("Go");
         a.ResetTrigger("Go");
       },
       {0.1f},
       "A"},
      {"float greater",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::Greater("Speed", 0.5f)}}); },
       false,
       [](Animator& a) { a.SetFloat("Speed", 0.6f); },
       {0.1f},
       "B"},
      {"float not greater",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::Greater("Speed", 0.5f)}}); },
       false,
       [](Animator& a) { a.SetFloat("Speed", 0.5f); },
       {0.1f},
       "A"},
      {"float less",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::Less("Speed", 0.5f)}}); },
       false,
       nothing,
       {0.1f},
       "B"},
      {"int equals",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::Equals("Lane", 2)}}); },
       false,
       [](Animator& a) { a.SetInteger("Lane", 2); },
       {0.1f},
       "B"},
      {"all conditions must hold",
       [](auto& c) {
         // The case sets On alone; Lane keeps its starting value, which is not 2, so one condition
         // holds and the other does not.
         c.transition("A", "B", {.when = {Condition::If("On"), Condition::Equals("Lane", 2)}});
       },
       false,
       [](Animator& a) { a.SetBool("On", true); },
       {0.1f},
       "A"},
      {"clip end: not yet",
       [](auto& c) { c.transition("A", "B", {.exitTime = 1.0f}); },
       false,
       nothing,
       {0.5f, 0.25f},
       "A"},
      {"clip end: reached",
       [](auto& c) { c.transition("A", "B", {.exitTime = 1.0f}); },
       false,
       nothing,
       {0.5f, 0.25f, 0.25f},
       "B"},
      {"clip end jumped over",
       [](auto& c) { c.transition("A", "B", {.exitTime = 1.0f}); },
       false,
       nothing,
       {3.0f},
       "B"},
      {"exit time and condition, held clip: any time after",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::If("On")}, .exitTime = 1.0f}); },
       false,
       [](Animator& a) {
         // The first update passes the exit point at 1 s while On is still false. A clip that does
         // not loop stays past that point, so the condition may come late and is taken on the next
         // update.
         a.update(2.0f);
         a.SetBool("On", true);
       },
       {0.1f},
       "B"},
      {"exit time waits for the condition",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::If("On")}, .exitTime = 1.0f}); },
       false,
       nothing,
       {2.0f},
       "A"},
      // On a loop the exit point comes round once per pass: a condition that turns true mid-loop
      // waits for the end of that loop.
      {"looping: waits for the loop's end",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::If("On")}, .exitTime = 1.0f}); },
       true,
       [](Animator& a) {
         // 1.25 s is a quarter into the second loop. The frame of 0.5 brings it to 1.75, short of
         // the exit at 2, so the state stays A even though On is true.
         a.update(1.25f);
         a.SetBool("On", true);
       },
       {0.5f},
       "A"},
      {"looping: leaves at the loop's end",
       [](auto& c) { c.transition("A", "B", {.when = {Condition::If("On")}, .exitTime = 1.0f}); },
       true,
       [](Animator& a) {
         // The same start as the case before, with one more frame: 1.25 + 0.5 + 0.25 = 2, the end
         // of the second loop, where the exit opens.
         a.update(1.25f);
         a.SetBool("On", true);
       },
       {0.5f, 0.25f},
       "B"},
      {"any state first, in order",
       [](auto& c) {
         // Both transitions are open in the same update. The one from any state wins although it
         // is declared second.
         c.transition("A", "B", {.when = {Condition::If("On")}});
         c.anyState("C", {.when = {Condition::If("On")}});
       },
       false,
       [](Animator& a) { a.SetBool("On", true); },
       {0.1f},
       "C"},
      {"one transition per update",
       [](auto& c) {
         // With On true both steps of the chain are open, but the update that moves from A to B
         // stops there; C would need another update.
         c.transition("A", "B", {.when = {Condition::If("On")}});
         c.transition("B", "C", {.when = {Condition::If("On")}});
       },
       false,
       [](Animator& a) { a.SetBool("On", true); },
       {0.1f},
       "B"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = std::make_shared<AnimatorController>();
    // Declares the parameters that the cases' conditions use, whichever case runs, so an
    // undeclared name cannot show up as a problem below.
    c->addBool("On").addTrigger("Go").addFloat("Speed").addInteger("Lane");
    c->state("A", Clip("A", 1).loop(k.loop)).state("B", Clip("B", 1)).state("C", Clip("C", 1));
    k.wire(*c);
    // The message is built when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(c->problems().empty()) << c->problems().front();
    Animator* a = make(c);
    scene.flush();
    // Parameters go in after the flush, once the animator is in its first state.
    k.act(*a);
    for (float dt : k.frames) a->update(dt);
    EXPECT_EQ(a->currentState(), k.expected);
  }
}

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndWaitsUntilOneTestsIt) {
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Shoot").addBool("Armed");
  c->state("Idle", Clip("Idle", 1).loop())
      .state("Ready", Clip("Ready", 1).loop())
      .state("Shoot", Clip("Shoot", 0.5f))
      .transition("Idle", "Ready", {.when = {Condition::If("Armed")}})
      .transition("Ready", "Shoot", {.when = {Condition::If("Shoot")}})
      .transition("Shoot", "Ready", {.exitTime = 1.0f});
  // The exit time on the way back from Shoot counts in clip lengths: 1.0 of the 0.5 s clip is half
  // a second.
  Animator* a = make(c);
  scene.flush();

  a->SetTrigger("Shoot");  // nothing in Idle tests it: it waits
  run(a, 0.1f, 3);
  EXPECT_EQ(a->currentState(), "Idle");
  // Armed opens Idle to Ready, and the trigger set earlier is still waiting. As an update takes
  // one transition, it needs the next update to fire Ready to Shoot.
  a->SetBool("Armed", true);
  run(a, 0.1f);
  EXPECT_EQ(a->currentState(), "Ready");
  run(a, 0.1f);
  EXPECT_EQ(a->currentState(), "Shoot");
  // Covers the whole 0.5 s clip in one frame, which reaches the exit and returns to Ready.
  run(a, 0.5f);
  EXPECT_EQ(a->currentState(), "Ready");
  run(a, 0.1f, 5);  // consumed: no second shot
  EXPECT_EQ(a->currentState(), "Ready");
}

TEST_F(AnimatorTest, AnyStateRestartsItsOwnTargetOnlyWhenAllowed) {
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Shot").addBool("Death");
  // Events at time 0 fire on entry, so the journal counts how often a state was entered or
  // restarted.
  c->state("Idle", Clip("Idle", 1))
      .state("Shot", Clip("Shot", 1).event(0, "ShotStart"))
      .state("Death", Clip("Death", 1).event(0, "DeathStart"))
      .anyState("Shot", {.when = {Condition::If("Shot")}, .toSelf = true})
      .anyState("Death", {.when = {Condition::If("Death")}});
  Animator* a = make(c);
  a->object().add<Receiver>(&journal, std::vector<std::string>{"ShotStart", "DeathStart"});
  scene.flush();

  a->SetTrigger("Shot");
  run(a, 0.1f);
  run(a, 0.1f);
  a->SetTrigger("Shot");  // again mid-shot: restarts it
  run(a, 0.1f);
  run(a, 0.1f);
  EXPECT_EQ(a->currentState(), "Shot");
  // The update that restarts the clip leaves it at time 0 and the next one adds 0.1. Without the
  // restart the time would be about 0.3.
  EXPECT_NEAR(a->normalizedTime(), 0.1f, 1e-5f);
  a->SetBool("Death", true);  // a bool that stays true must not restart Death every frame
  // Five updates with Death true give one DeathStart, because this transition lacks toSelf. The
  // two ShotStart entries are the first shot and its restart.
  run(a, 0.1f, 5);
  EXPECT_EQ(journal, (std::vector<std::string>{"ShotStart", "ShotStart", "DeathStart"}));
}

// ---- events ----

TEST_F(AnimatorTest, EventsFireOncePerPassThroughJumpsLoopsAndTheEnd) {
  struct Case {
    const char* name;
    bool loop;
    std::vector<float> frames;
    std::vector<std::string> expected;
  };
  // An event is due when a frame reaches or passes its time. Where a loop ends, End of the old
  // pass comes before Start of the new one: nine frames of 0.25 reach 2.25 s and give seven
  // events, the last being Start at 2. Held clips must not fire End again.
  std::vector<Case> cases = {
      {"small steps", false, std::vector<float>(12, 0.125f), {"Start", "Mid", "End"}},
      {"one frame over everything", false, {5.0f}, {"Start", "Mid", "End"}},
      {"a frame that ends on the event", false, {0.5f, 0.5f, 0.5f}, {"Start", "Mid", "End"}},
      {"held after the end", false, {1.0f, 1.0f, 1.0f}, {"Start", "Mid", "End"}},
      // Loop k passes Start at k, Mid at k + 0.5 and End at k + 1.
      {"looping", true, std::vector<float>(9, 0.25f), {"Start", "Mid", "End", "Start", "Mid", "End", "Start"}},
      {"looping, one long frame over two passes",
       true,
       {0.25f, 2.0f},
       {"Start", "Mid", "End", "Start", "Mid", "End", "Start"}},
      {"looping, frames landing on the loop point",
       true,
       {1.0f, 1.0f},
       {"Start", "Mid", "End", "Start", "Mid", "End", "Start"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The journal is shared by the cases, so the previous one's events are dropped first.
    journal.clear();
    auto c = std::make_shared<AnimatorController>();
    // The events are added in reverse order, while the journal must show them in order of time.
    c->state("S", Clip("S", 1).loop(k.loop).event(1, "End").event(0.5f, "Mid").event(0, "Start"));
    Animator* a = make(c);
    a->object().add<Receiver>(&journal, std::vector<std::string>{"Start", "Mid", "End"});
    scene.flush();
    for (float dt : k.frames) a->update(dt);
    EXPECT_EQ(journal, k.expected);
  }
}

TEST_F(AnimatorTest, AnEventThatDeactivatesItsObjectStopsTheUpdateAndTheObjectComesBackNew) {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Death");
  c->state("Drive", Clip("Drive", 1).loop())
      .state("Death", Clip("Death", 0.5f)
                          .scale("", {{0, {1, 1, 1}}, {0.5f, {0, 0, 1}}})
                          .event(0.5f, "DestroyParticle")
                          .event(0.5f, "AfterDeath"))
      .transition("Drive", "Death", {.when = {Condition::If("Death")}});
  Animator* a = make(c, "Wreck");
  auto* r = a->object().add<Receiver>(&journal, std::vector<std::string>{"DestroyParticle", "AfterDeath"});
  // Takes the object out of play from inside its own animation event, while the update that fired
  // the event is still running.
  r->extra = [&](const std::string& n) {
    if (n == "DestroyParticle") r->object().SetActive(false);
  };
  scene.flush();

  a->SetBool("Death", true);
  run(a, 0.1f);
  // The frame reaches both events at 0.5 s. Deactivation in the first resets the animator, so
  // AfterDeath, which stands second at the same time, must be dropped.
  run(a, 1.0f);  // passes the end: the first event takes the object out of play
  EXPECT_FALSE(a->object().activeSelf());
  EXPECT_EQ(journal, std::vector<std::string>{"DestroyParticle"});
  EXPECT_EQ(a->object().transform.localScale, (Vec3{1, 1, 1}));  // back to its built pose
  EXPECT_EQ(a->currentState(), "Drive");
  // A Death that survived the reset would send the reused object straight back into its death
  // clip.
  EXPECT_FALSE(a->GetBool("Death"));

  a->object().SetActive(true);  // the pool hands it out again
  run(a, 0.1f);
  EXPECT_EQ(a->currentState(), "Drive");
  a->SetBool("Death", true);
  // The second life repeats the first step by step: one more DestroyParticle and again no
  // AfterDeath.
  run(a, 0.1f);
  run(a, 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"DestroyParticle", "DestroyParticle"}));
}

TEST_F(AnimatorTest, EventsMaySetParametersAndPlayStatesWhileTheyRun) {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Hit");
  c->state("Idle", Clip("Idle", 1).loop())
      .state("Hit", Clip("Hit", 0.25f).event(0.25f, "EndHitAnimation"))
      .state("Jump", Clip("Jump", 1).event(0.5f, "CarLanded").event(0.75f, "NeverReached"))
      .transition("Idle", "Hit", {.when = {Condition::If("Hit")}})
      .transition("Hit", "Idle", {.when = {Condition::IfNot("Hit")}});
  Animator* a = make(c);
  auto* r =
      a->object().add<Receiver>(&journal, std::vector<std::string>{"EndHitAnimation", "CarLanded", "NeverReached"});
  // Both handlers call back into the animator in the middle of its update: one changes a
  // parameter, the other switches the state.
  r->extra = [&](const std::string& n) {
    if (n == "EndHitAnimation") a->SetBool("Hit", false);
    if (n == "CarLanded") a->Play("Idle");
  };
  scene.flush();

  a->SetBool("Hit", true);
  // Enters Hit with the clip at time 0, so the event at 0.25 is still ahead.
  run(a, 0.1f);
  EXPECT_EQ(a->currentState(), "Hit");
  // Transitions have to be tested after the events for this to work: 0.3 s passes the event at
  // 0.25, which clears the bool, and Hit to Idle then opens without another frame.
  run(a, 0.3f);  // the event clears "Hit" and the same update leaves the state
  EXPECT_EQ(a->currentState(), "Idle");

  a->Play("Jump");
  // One second would pass both 0.5 and 0.75 of the Jump clip. CarLanded moves to Idle at 0.5,
  // which has to end the walk through Jump's events.
  run(a, 1.0f);  // the first event switches state: the second, from the old clip, must not run
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_EQ(journal, (std::vector<std::string>{"EndHitAnimation", "CarLanded"}));
}

TEST_F(AnimatorTest, AReceiverReadsTheEventParameter) {
  auto c = std::make_shared<AnimatorController>();
  // Starts out true, so the false checked at the end can come from the event alone.
  c->addBool("Nitro", true);
  c->state("S", Clip("S", 1).event(0.5f, "SetAnimBoolFalse", "Nitro"));
  Animator* a = make(c);
  struct SetsBool : Component {
    SetsBool() {
      handle("SetAnimBoolFalse", [this] {
        // currentEvent() has a value while a handler runs, which is how one handler can serve
        // events with different parameters. After the update it is null again, as checked at the
        // end.
        auto* anim = object().get<Animator>();
        anim->SetBool(anim->currentEvent()->parameter, false);
      });
    }
  };
  a->object().add<SetsBool>();
  scene.flush();
  run(a, 0.6f);
  EXPECT_FALSE(a->GetBool("Nitro"));
  EXPECT_EQ(a->currentEvent(), nullptr);
}

// ---- tracks ----

TEST_F(AnimatorTest, TracksSampleTheirTargets) {
  // The tracks keep pointers to these two sprites, so they have to live as long as the clip is
  // played.
  Sprite open{.name = "open"}, shut{.name = "shut"};
  SceneObject& root = scene.create("Car");
  SceneObject& body = scene.create("Body", &root);
  auto* renderer = body.add<SpriteRenderer>();
  renderer->sprite = &shut;
  SceneObject& panel = scene.create("Panel", &root);
  SceneObject& bar = scene.create("Bar", &panel);
  auto* image = bar.add<Image>();
  auto* label = scene.create("Label", &panel).add<Text>();
  SceneObject& glow = scene.create("Glow", &root);

  // Paths start at the animator's own object: an empty one means that object, and "Panel/Label"
  // goes down through children by name. The scale track has its first key at 0.5 and the sprite
  // and active tracks switch without blending, which the rows below check.
  Clip clip = Clip("Show", 1)
                  .position("", {{0, {0, 0}}, {1, {2, 4}}})
                  .rotation("Body", {{0, 0}, {1, 90}})
                  .scale("Body", {{0.5f, {1, 1, 1}}, {1, {3, 3, 1}}})
                  .color("Panel/Label", {{0, Color::clear()}, {1, Color::white()}})
                  .sprite("Body", {{0, &open}, {0.5f, &shut}})
                  .active("Glow", {{0, false}, {0.75f, true}})
                  .fill("Panel/Bar", {{0, 0}, {1, 1}});
  auto c = std::make_shared<AnimatorController>();
  c->state("Show", clip);
  auto* a = root.add<Animator>();
  a->controller = c;
  scene.flush();

  struct Row {
    float at;
    Vec3 position;
    float degrees;
    float scale;
    float alpha;
    const Sprite* sprite;
    bool glowing;
    float fill;
  };
  // Values between keys are linear. At 0.25 the position is a quarter of (2, 4), that is (0.5, 1),
  // and the angle 90 * 0.25 = 22.5. The scale runs from 1 at 0.5 to 3 at 1, so 0.75 lies halfway
  // and gives 2.
  std::vector<Row> rows = {
      {0.0f, {0, 0}, 0, 1, 0, &open, false, 0},  // before a track's first key: its first value
      {0.25f, {0.5f, 1}, 22.5f, 1, 0.25f, &open, false, 0.25f},
      {0.5f, {1, 2}, 45, 1, 0.5f, &shut, false, 0.5f},  // a step key takes over at its time
      {0.75f, {1.5f, 3}, 67.5f, 2, 0.75f, &shut, true, 0.75f},
      {1.0f, {2, 4}, 90, 3, 1, &shut, true, 1},
      {3.0f, {2, 4}, 90, 3, 1, &shut, true, 1},  // held after the end
  };
  float now = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.at);
    // update() takes the time passed, not a point in time, hence the difference from the previous
    // row. The first row passes 0 and must still write the first pose.
    a->update(r.at - now);
    now = r.at;
    EXPECT_NEAR(root.transform.localPosition.x, r.position.x, 1e-4f);
    EXPECT_NEAR(root.transform.localPosition.y, r.position.y, 1e-4f);
    EXPECT_NEAR(body.transform.localEulerZ(), r.degrees, 1e-3f);
    EXPECT_NEAR(body.transform.localScale.x, r.scale, 1e-4f);
    EXPECT_NEAR(label->color.a, r.alpha, 1e-4f);
    EXPECT_EQ(renderer->sprite, r.sprite);
    EXPECT_EQ(glow.activeSelf(), r.glowing);
    EXPECT_NEAR(image->fillAmount, r.fill, 1e-4f);
  }
}

TEST_F(AnimatorTest, ColourDrivesWhicheverDrawingComponentsTheTargetHas) {
  SceneObject& root = scene.create("Boss");
  auto* renderer = scene.create("Hull", &root).add<SpriteRenderer>();
  auto* image = scene.create("Icon", &root).add<Image>();
  auto* words = scene.create("Name", &root).add<WorldText>();
  const Color red{1, 0, 0, 1};
  auto c = std::make_shared<AnimatorController>();
  // One key at time 0 holds its colour for the whole clip, so any frame length would do. The same
  // kind of track is aimed at three children that draw with different components.
  c->state("Hit", Clip("Hit", 1).color("Hull", {{0, red}}).color("Icon", {{0, red}}).color("Name", {{0, red}}));
  auto* a = root.add<Animator>();
  a->controller = c;
  scene.flush();
  a->update(0.1f);
  EXPECT_EQ(renderer->color, red);
  EXPECT_EQ(image->color, red);
  EXPECT_EQ(words->color, red);
  // Put back as it was when the object leaves play.
  root.SetActive(false);
  EXPECT_EQ(words->color, Color::white());
}

TEST_F(AnimatorTest, LoopingTracksWrap) {
  auto c = std::make_shared<AnimatorController>();
  c->state("Bob", Clip("Bob", 1).loop().position("", {{0, {0, 0}}, {1, {0, 1}}}));
  Animator* a = make(c);
  scene.flush();
  // Five frames of 0.5 s make 2.5 s.
  run(a, 0.5f, 5);  // 2.5 s: halfway through the third loop
  EXPECT_NEAR(a->object().transform.localPosition.y, 0.5f, 1e-4f);
  // normalizedTime() counts full passes and does not wrap, so the third loop's middle reads 2.5,
  // while the position above has wrapped to 0.5.
  EXPECT_NEAR(a->normalizedTime(), 2.5f, 1e-4f);
}

TEST_F(AnimatorTest, EnteringAStatePutsBackWhatItLeavesAloneUnlessTheControllerSaysNot) {
  const Color red{1, 0, 0, 1};
  // The passes differ in this setting alone, so the two outcomes at the end come from it.
  for (bool writeDefaults : {true, false}) {
    SCOPED_TRACE(writeDefaults);
    SceneObject& root = scene.create("Car");
    auto* renderer = scene.create("carSprite", &root).add<SpriteRenderer>();
    auto c = std::make_shared<AnimatorController>();
    c->addBool("Hit").writeDefaults(writeDefaults);
    c->state("Drive", Clip("Drive", 1).loop())
        .state("Hit", Clip("Hit", 1).color("carSprite", {{0, Color::white()}, {0.1f, red}, {1, Color::white()}}))
        .transition("Drive", "Hit", {.when = {Condition::If("Hit")}})
        .transition("Hit", "Drive", {.when = {Condition::IfNot("Hit")}});
    auto* a = root.add<Animator>();
    a->controller = c;
    scene.flush();

    a->SetBool("Hit", true);
    // The first update enters Hit at time 0, where the colour is white; the second reaches 0.1,
    // the red key.
    run(a, 0.1f, 2);
    EXPECT_EQ(renderer->color, red);
    a->SetBool("Hit", false);  // cut short while red
    run(a, 0.1f);
    EXPECT_EQ(a->currentState(), "Drive");
    // Drive has no colour track. With writeDefaults the renderer returns to the white it had when
    // built; without it the red from the interrupted clip stays.
    EXPECT_EQ(renderer->color == Color::white(), writeDefaults);
  }
}

TEST_F(AnimatorTest, LayersRunSideBySideAndTheLaterOneWins) {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Nitro");
  // The three clips write the same value, y of the animator's own object, with 1, 2 or 3, so the
  // number read back tells which one wrote last.
  c->state("Drive", Clip("Drive", 1).loop().position("", {{0, {0, 1}}}))
      .state("Boost", Clip("Boost", 1).loop().position("", {{0, {0, 2}}}))
      .transition("Drive", "Boost", {.when = {Condition::If("Nitro")}});
  // States and transitions chained from here belong to the new layer. Its empty first state
  // animates nothing, so the base layer shows through until Glow starts.
  c->addLayer("Flash")
      .emptyState("None")
      .state("Glow", Clip("Glow", 1).position("", {{0, {0, 3}}}))
      .transition("None", "Glow", {.when = {Condition::If("Nitro")}});
  Animator* a = make(c);
  scene.flush();

  run(a, 0.1f);
  EXPECT_EQ(a->object().transform.localPosition.y, 1.0f);
  a->SetBool("Nitro", true);
  run(a, 0.1f);  // each layer takes its own transition in the same update
  EXPECT_EQ(a->currentState(0), "Boost");
  EXPECT_EQ(a->currentState(1), "Glow");
  // Boost wrote 2 in this update as well; the later layer is applied after it, so its 3 remains.
  EXPECT_EQ(a->object().transform.localPosition.y, 3.0f);
}

// ---- time ----

TEST_F(AnimatorTest, UnscaledAnimatorsPlayWhileTheGameIsPaused) {
  auto c = std::make_shared<AnimatorController>();
  c->state("Show", Clip("Show", 1).position("", {{0, {0, 0}}, {1, {1, 0}}}));
  Animator* world = make(c, "World");
  Animator* pausePanel = make(c, "PausePanel");
  pausePanel->updateUnscaled = true;
  scene.flush();

  // Sets up a paused frame by hand: the scaled frame time is 0 while 0.25 s of real time passes.
  time.timeScale = 0;
  time.frameTime = 0;
  time.unscaledFrameTime = 0.25f;
  for (int i = 0; i < 2; ++i) {
    // The frame callback is called here instead of update(), because it is what chooses between
    // scaled and unscaled time. Two frames of 0.25 s take the pause panel to 0.5 and leave the
    // other at 0.
    world->onLateFrame();
    pausePanel->onLateFrame();
  }
  EXPECT_FLOAT_EQ(world->object().transform.localPosition.x, 0);
  EXPECT_FLOAT_EQ(pausePanel->object().transform.localPosition.x, 0.5f);
}

// ---- activation ----

TEST_F(AnimatorTest, DeactivationResetsStateParametersAndPoseUnlessAskedToKeepThem) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "reset");
    auto c = std::make_shared<AnimatorController>();
    c->addBool("Show").addTrigger("Pulse");
    c->state("Hidden", Clip("Hidden", 1))
        .state("Shown", Clip("Shown", 1).position("", {{0, {0, 5}}}).active("Title", {{0, false}}))
        .transition("Hidden", "Shown", {.when = {Condition::If("Show")}});
    Animator* a = make(c, keep ? "Kept" : "Reset");
    a->keepStateOnDisable = keep;
    SceneObject& title = scene.create("Title", &a->object());
    scene.flush();

    // Drives the object away from its starting values, so that a reset has a state, a bool, a
    // position and a child's active flag to undo.
    a->SetBool("Show", true);
    a->SetTrigger("Pulse");
    // The first update enters Shown at time 0 and the second brings it to 0.5, the time that the
    // kept animator must still show at the end.
    run(a, 0.5f, 2);
    ASSERT_EQ(a->currentState(), "Shown");
    a->object().SetActive(false);
    a->object().SetActive(true);
    EXPECT_EQ(a->currentState(), keep ? "Shown" : "Hidden");
    EXPECT_EQ(a->GetBool("Show"), keep);
    EXPECT_EQ(a->object().transform.localPosition.y, keep ? 5.0f : 0.0f);
    // Shown hides the title. A reset turns it on again, as it was built, and a kept animator
    // leaves it hidden.
    EXPECT_EQ(title.activeSelf(), !keep);
    if (keep) {
      EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5f);
    }
  }
}

TEST_F(AnimatorTest, ParametersSetWhileInactiveTakeEffectOnActivation) {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Start");
  c->state("Off", Clip("Off", 1))
      .state("Smoke", Clip("Smoke", 1))
      .transition("Off", "Smoke", {.when = {Condition::If("Start")}});
  Animator* a = make(c, "smoke");
  // Done before the flush, so the parameter is set on an animator whose object is out of play.
  a->object().SetActive(false);
  scene.flush();

  // Activation must not clear parameters: the value set here has to last through SetActive(true)
  // and open the transition on the first update.
  a->SetBool("Start", true);  // the boss primes the smoke, then shows it
  a->object().SetActive(true);
  run(a, 0.1f);
  EXPECT_EQ(a->currentState(), "Smoke");
}

TEST_F(AnimatorTest, DestroyingAnAnimatedTreeTouchesNoChildThatWentFirst) {
  // The scene destroys children before their parent, whose deactivation then resets the animator:
  // the reset must not write to the children already gone (the sanitizer build catches it).
  auto c = std::make_shared<AnimatorController>();
  // Both tracks aim at the child, one through its active flag and one through its renderer, so the
  // animator has two things on it to put back.
  c->state("Blink", Clip("Blink", 1).active("Light", {{0, false}}).color("Light", {{0, Color::clear()}}));
  Animator* a = make(c, "Police");
  scene.create("Light", &a->object()).add<SpriteRenderer>();
  scene.flush();
  // Plays a frame first, so the child really is changed when the reset comes.
  run(a, 0.1f);
  scene.destroy(a->object());
  EXPECT_EQ(scene.find("Police"), nullptr);
}

// ---- sharing and steady state ----

TEST_F(AnimatorTest, AnimatorsSharingAControllerKeepTheirOwnStateAndDoNotAllocatePerFrame) {
  auto c = std::make_shared<AnimatorController>();
  // The controller is shared by the 50 animators below, so the state reached and the parameter
  // values must live in the animators and not in it.
  c->addBool("Hit").addTrigger("Shoot");
  c->state("Idle", Clip("Idle", 0.5f).loop().position("Gun", {{0, {0, 0}}, {0.5f, {0, 1}}}).event(0.25f, "Tick"))
      .state("Hit", Clip("Hit", 0.2f).color("", {{0, Color::white()}, {0.2f, Color::clear()}}).event(0.2f, "Tick"))
      .transition("Idle", "Hit", {.when = {Condition::If("Hit")}})
      .transition("Hit", "Idle", {.exitTime = 1.0f})
      .anyState("Idle", {.when = {Condition::If("Shoot")}, .toSelf = true});
  std::vector<Animator*> cars;
  // Growing the journal would count as an allocation. The loop makes 600 * 50 = 30000 updates of
  // 1/60 s, too short to pass more than one Tick each, so 100000 entries leave room.
  journal.reserve(100000);
  for (int i = 0; i < 50; ++i) {
    Animator* a = make(c, "Car" + std::to_string(i));
    a->object().add<SpriteRenderer>();
    scene.create("Gun", &a->object());
    a->object().add<Receiver>(&journal, std::vector<std::string>{"Tick"});
    cars.push_back(a);
  }
  scene.flush();
  // One animator is sent to Hit while the rest are left alone; its neighbour staying in Idle shows
  // that the bool did not leak through the shared controller.
  cars[0]->SetBool("Hit", true);
  run(cars[0], 0.1f);
  EXPECT_EQ(cars[0]->currentState(), "Hit");
  EXPECT_EQ(cars[1]->currentState(), "Idle");

  // Read after the objects are built and flushed, so the set-up is not counted.
  const long before = lanefire::testing::allocationCount();
  for (int frame = 0; frame < 600; ++frame) {
    for (std::size_t i = 0; i < cars.size(); ++i) {
      // Flips the bool for a third of a second at a time, with neighbours set opposite: at frame 0
      // the even cars get true, at frame 20 the odd ones.
      if (frame % 20 == 0) cars[i]->SetBool("Hit", (frame / 20 + i) % 2 == 0);
      // Restarts Idle from whatever state the car is in. 33 does not divide by 20, so the restarts
      // fall at different points of the clips.
      if (frame % 33 == 0) cars[i]->SetTrigger("Shoot");
      cars[i]->update(1.0f / 60);
    }
  }
  EXPECT_EQ(lanefire::testing::allocationCount() - before, 0);
  // Shows that the clips really played and fired their events; an animator that did nothing would
  // pass the allocation check too.
  EXPECT_GT(journal.size(), 1000u);
}

// ---- mistakes ----

TEST_F(AnimatorTest, MistakesAreLoggedOnceAndIgnored) {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("Hit").addTrigger("Go");
  c->state("S", Clip("S", 0.5f).loop().event(0.25f, "NobodyHome").color("Missing", {{0, Color::clear()}}))
      .transition("S", "Nowhere", {.when = {Condition::If("Hit")}})
      .transition("S", "S", {.when = {Condition::If("Undeclared")}});
  // One for the transition to the state Nowhere and one for the parameter Undeclared. The missing
  // child and receiver do not count here, since they depend on the object that plays the clip.
  EXPECT_EQ(c->problems().size(), 2u);
  Animator* a = make(c, "Car");
  // Shares the controller with the first, so a mistake in it is met twice but must be logged once.
  Animator* b = make(c, "Car2");
  scene.flush();
  for (Animator* x : {a, b}) {
    x->SetBool("Laser", true);
    x->SetBool("Laser", true);
    x->SetBool("Go", true);  // a trigger is not a bool
    x->Play("Fly");
    // Twelve frames of 0.125 s are 1.5 s, three passes of the 0.5 s loop, with the event due at
    // 0.25, 0.75 and 1.25.
    run(x, 0.125f, 12);  // passes the event three times
  }
  EXPECT_FALSE(a->GetBool("Laser"));
  // SetBool("Laser") ran four times, twice on each animator, and still leaves a single line.
  EXPECT_EQ(log.count("parameter 'Laser' does not exist."), 1u);
  EXPECT_EQ(log.count("parameter 'Go' is a trigger, not a bool."), 1u);
  EXPECT_EQ(log.count("state 'Fly' does not exist in layer 'Base Layer'."), 1u);
  // This message names its object, and the quotes keep 'Car' from matching 'Car2', so the count is
  // for the first animator's three passes.
  EXPECT_EQ(log.count("Animation event 'NobodyHome' in clip 'S' has no receiver on 'Car'."), 1u);
  EXPECT_EQ(log.count("'Missing' does not exist, so its colour is not animated."), 1u);
  EXPECT_EQ(log.count("state 'Nowhere' does not exist"), 1u);
  EXPECT_EQ(log.count("parameter 'Undeclared' is not declared."), 1u);
  // Play("Fly") and the two broken transitions leave the state as it was.
  EXPECT_EQ(a->currentState(), "S");
}

}  // namespace

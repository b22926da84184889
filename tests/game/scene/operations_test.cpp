// Animation events against their receivers, over the whole built scene: a clip that raises an event
// nothing on its object answers, a name a component answers that is not declared, or an operation
// declared as a clip's that no clip raises, each names the object and the event.
#include "game/presentation/operations.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/scene/game_scene.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"

using namespace platform;

namespace {

// Walks up to the root and puts each parent's name in front, so a Text under HUD under Canvas
// reads Canvas/HUD/Text.
std::string pathOf(const SceneObject& o) {
  std::string path = o.name;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Compares three things: the names components answer, the events clips raise and the declared
// table. One walk over the scene checks each object on its own and gathers the names seen
// anywhere; the table is then checked against those. An empty result means that all three agree.
std::vector<std::string> operationProblems(const Scene& scene) {
  std::vector<std::string> problems;
  // These two sets span the whole scene, while answers below covers a single object. They keep
  // their own copies of the names, and std::less<> lets them be searched with a declared name
  // without first making a std::string.
  std::set<std::string, std::less<>> raised, handled;
  scene.forEachObject([&](const SceneObject& o) {
    std::set<std::string_view> answers;
    // All receivers of the object are gathered before any clip is looked at, since the component
    // that answers may come after the Animator in the list.
    for (const auto& c : o.components())
      for (std::string_view name : c->operationNames()) {
        answers.insert(name);
        handled.emplace(name);
        if (!game::op::find(name))
          problems.push_back(pathOf(o) + " answers '" + std::string(name) + "', which is not declared");
      }
    for (const auto& c : o.components()) {
      const auto* animator = dynamic_cast<const Animator*>(c.get());
      // An Animator that has not been given a controller has no clips to check and is passed over.
      if (!animator || !animator->controller) continue;
      for (const auto& layer : animator->controller->layers())
        for (const auto& state : layer.states)
          for (const AnimationEvent& e : state.clip.events()) {
            raised.insert(e.function);
            const game::op::Declared* d = game::op::find(e.function);
            // A name that is declared but for another caller fails here just like an unknown one.
            if (!d || d->caller != game::op::Caller::Clip)
              problems.push_back("clip '" + state.clip.name() + "' on " + pathOf(o) + " raises '" + e.function +
                                 "', which is not declared as a clip event");
            // Only components on the Animator's own object count; a receiver on a parent or child
            // does not help. This is separate from the check above, so an event that is both
            // undeclared and unanswered gives two lines.
            if (!answers.contains(e.function))
              problems.push_back("clip '" + state.clip.name() + "' on " + pathOf(o) + " raises '" + e.function +
                                 "', which nothing there answers");
          }
    }
  });
  // The reverse direction has to wait until the walk is over, because any object may still raise
  // or answer a name. A declared clip event that is neither raised nor answered is listed twice,
  // once for each reason.
  for (const game::op::Declared& d : game::op::kDeclared) {
    if (d.caller == game::op::Caller::Clip && !raised.contains(d.name))
      problems.push_back("'" + std::string(d.name) + "' is declared as a clip event, but no clip raises it");
    if (d.caller == game::op::Caller::Clip && !handled.contains(d.name))
      problems.push_back("'" + std::string(d.name) + "' is declared as a clip event, but nothing answers it");
  }
  return problems;
}

TEST(SceneOperations, EveryClipEventOfTheBuiltSceneHasItsReceiverAndEveryReceiverItsName) {
  Engine engine(EngineConfig{.echoLog = false});
  std::string error;
  ASSERT_TRUE(game::GameScene::build(engine, &error)) << error;
  // Each problem is its own failure, so one run lists them all instead of stopping at the first.
  for (const std::string& p : operationProblems(engine.scene())) ADD_FAILURE() << p;
}

// The check itself: a clip event nothing on the object answers, a misspelt event, a receiver of a
// name nobody declared, and a declared clip event that nothing raises are each reported.
TEST(SceneOperations, TheCheckNamesEachKindOfMismatch) {
  // The handlers are empty because only their names are examined; no frame is run and no event
  // fires.
  struct Receiver : Component {
    Receiver() {
      handle(game::op::EndHitAnimation, [] {});
      handle("EndHitAnimaton", [] {});
    }
  };
  Engine engine(EngineConfig{.echoLog = false});
  SceneObject& car = engine.scene().create("Car");
  car.add<Receiver>();
  auto controller = std::make_shared<AnimatorController>();
  // Each event takes a different path: EndHitAnimation is declared and answered, EndHitAnimaton is
  // answered but not declared, and CarJumped is declared but not answered here.
  controller->state("Hit", Clip("Hit", 0.4f)
                               .event(0.4f, game::op::EndHitAnimation)
                               .event(0.4f, "EndHitAnimaton")
                               .event(0.2f, game::op::CarJumped));
  car.add<Animator>()->controller = controller;
  engine.scene().flush();

  const std::vector<std::string> problems = operationProblems(engine.scene());
  // Compares whole lines, so the object's path and the wording are tested along with the name.
  auto reported = [&](const std::string& text) {
    for (const std::string& p : problems)
      if (p == text) return true;
    return false;
  };
  EXPECT_TRUE(reported("Car answers 'EndHitAnimaton', which is not declared"));
  EXPECT_TRUE(reported("clip 'Hit' on Car raises 'EndHitAnimaton', which is not declared as a clip event"));
  EXPECT_TRUE(reported("clip 'Hit' on Car raises 'CarJumped', which nothing there answers"));
  EXPECT_TRUE(reported("'CarLanded' is declared as a clip event, but no clip raises it"));
  EXPECT_TRUE(reported("'CarLanded' is declared as a clip event, but nothing answers it"));
  // The correct event has to stay unreported, or a check that complained about everything would
  // pass too.
  EXPECT_FALSE(reported("clip 'Hit' on Car raises 'EndHitAnimation', which nothing there answers"));
}

}  // namespace

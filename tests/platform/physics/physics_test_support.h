// A scene with a physics world, stepped the way the engine steps it, and a component that writes
// down every contact notification it hears as "enter:Other@step" words.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/scene.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_shape.h"
#include "platform/physics/rigidbody.h"

namespace platform::test {

struct PhysicsScene {
  Log log;
  Random random{1};
  Time time;
  Scene scene{log, random, time};
  PhysicsWorld world{scene};

  PhysicsScene() {
    log.echoToStderr = false;
    scene.provide<PhysicsWorld>(&world);
  }

  // What the engine does per fixed step, minus everything that is not physics.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      scene.flush();
      ++time.stepCount;
      time.inPhysicsStep = true;
      scene.runFirstFrames();
      scene.forEachActive([](Component& c) { c.onPhysicsStep(); });
      world.step(time.fixedDeltaTime);
      time.inPhysicsStep = false;
      scene.flush();
    }
  }

  SceneObject& object(const std::string& name, Vec2 at = {}, SceneObject* parent = nullptr) {
    SceneObject& o = scene.create(name, parent);
    o.transform.localPosition = {at.x, at.y, 0};
    return o;
  }
};

class ContactLog : public Component {
 public:
  std::string heard;  // "enter:B@3 stay:B@4 exit:B@5"
  // Runs after a notification is written down: handlers under test go here.
  std::function<void(const char* event, SceneObject& other)> react;

  void onCreate() override { created_ = true; }
  void onTriggerEnter(SceneObject& o) override { note("enter", o); }
  void onTriggerStay(SceneObject& o) override { note("stay", o); }
  void onTriggerExit(SceneObject& o) override { note("exit", o); }
  void onCollisionEnter(SceneObject& o) override { note("hit", o); }
  void onCollisionExit(SceneObject& o) override { note("unhit", o); }

 private:
  void note(const char* event, SceneObject& other) {
    if (!created_) ADD_FAILURE() << "a contact reached a component before its onCreate";
    if (!object().activeInHierarchy()) ADD_FAILURE() << "a contact reached an inactive object";
    if (!heard.empty()) heard += ' ';
    heard += std::string(event) + ":" + other.name + "@" + std::to_string(scene().time().stepCount);
    if (react) react(event, other);
  }
  bool created_ = false;
};

}  // namespace platform::test

// Keeps a UI object on another one's rect, wherever that one is laid out and on any screen shape:
// the tutorial's spotlight holes sit exactly over the control to press (grown by `margin`), and its
// pointing hands just below it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace game {

class FollowTarget : public platform::Component {
 public:
  platform::SceneObject* target = nullptr;
  bool matchSize = true;              // take the target's size, grown by margin on every side
  float margin = 0;                   // reference pixels
  platform::Vec2 anchor{0.5f, 0.5f};  // the point of the target's rect this object's pivot goes to
  platform::Vec2 offset{0, 0};        // from there, reference pixels, y up

  void Follow();

  void onActivate() override { Follow(); }
  void onLateFrame() override { Follow(); }
};

}  // namespace game

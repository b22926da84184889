// Sits on every road segment: takes the segment out of play once it has scrolled off the bottom and
// asks the scroller for the next one, and now and then lays a shadow or a bridge across it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace game {

class RoadDespawn : public platform::Component {
 public:
  // Segments, decorations and rivers below this world y are gone for good.
  static constexpr float kLeaveY = -50;

  platform::SceneObject* shadowPoint = nullptr;   // where a shadow may go; absent on some segments
  platform::SceneObject* shadowObject = nullptr;  // the shadow or bridge on this segment now

  // One chance in four of a random shadow at shadowPoint, if that shadow's pool has one free.
  void SpawnShadow();
  // Takes a bridge (not a plain shadow) off this segment.
  void HideBridge();

  void onPhysicsStep() override;
};

}  // namespace game

// Dresses a pooled road piece (a decoration, a bridge) for the road kind in use when it comes into
// play: one pooled object serves every kind, so a cactus never stands in the snow.
#pragma once

#include <array>
#include <vector>

#include "game/road/road_kinds.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class RoadKindLook : public platform::Component {
 public:
  // Per road kind, the pictures to choose from; one is drawn at random for each target.
  std::array<std::vector<const platform::Sprite*>, kRoadKindCount> choices;
  std::vector<platform::SpriteRenderer*> targets;

  void onCreate() override;
  void onActivate() override;
};

}  // namespace game

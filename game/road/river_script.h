// The river piece: laid by the scroller in place of two segments when the hazard schedule asks for
// one. Each use dresses it in the current road kind and opens one lane of three with a springboard,
// closing the other two with roadblocks; a level change turns any river still on the road into
// plain road of the new kind. It recycles itself like a segment and lets traffic come back once it
// has passed.
#pragma once

#include <array>
#include <vector>

#include "game/road/road_kinds.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite.h"

namespace game {

class RiverScript : public platform::Component {
 public:
  // Traffic may spawn again once the river is below this world y.
  static constexpr float kReleaseTrafficY = 20;

  platform::SceneObject* SpringBoardLeft = nullptr;
  platform::SceneObject* SpringBoardCenter = nullptr;
  platform::SceneObject* SpringBoardRight = nullptr;
  platform::SceneObject* RoadblocksLeft = nullptr;
  platform::SceneObject* RoadblocksCenter = nullptr;
  platform::SceneObject* RoadblocksRight = nullptr;
  platform::SceneObject* AllRoadblocks = nullptr;
  platform::SceneObject* River = nullptr;  // the water
  std::vector<platform::SceneObject*> coinsLeft;
  std::vector<platform::SceneObject*> coinsRight;
  std::vector<platform::SceneObject*> coinsCenter;
  std::vector<platform::SceneObject*> coinsLeftPostions;  // home of each coin, same order
  std::vector<platform::SceneObject*> coinsRightPostions;
  std::vector<platform::SceneObject*> coinsCenterPostions;
  std::array<const platform::Sprite*, kRoadKindCount> roadSprites{};  // the road picture of each kind
  std::vector<platform::SceneObject*> roads;       // the piece's road parts, dressed in the kind's picture
  std::vector<platform::SceneObject*> riverRoads;  // road that covers the water once it is plain road

  void PrepareForSpawn(int roadType);
  void TransformToRoad(int roadType);

  void onPhysicsStep() override;
};

}  // namespace game

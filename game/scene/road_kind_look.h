// Dresses a pooled road piece (a decoration, a bridge) for the road kind in use when it comes into
// play: one pooled object serves every kind, so a cactus never stands in the snow.
#pragma once

#include <array>
#include <vector>

#include "game/road/road_kinds.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_library.h"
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

// Keeps the pictures of the road kind in play and of the kind after it made ahead, and sets the
// other kinds' aside. A kind's road, verges and bridge are some megabytes at the window's scale, and
// a level change only ever moves on to the next kind: when it does, the kind after that is made on
// the raster workers long before another level can pass, and the old kind's pictures go once the
// last of its road has scrolled away.
class RoadKindPictures : public platform::Component {
 public:
  platform::SpriteLibrary* library = nullptr;
  // Per road kind, every picture only that kind shows.
  std::array<std::vector<const platform::Sprite*>, kRoadKindCount> pictures;

  // Sets ahead the pictures of `kind` and the next, aside the rest (a picture two kinds share
  // stays ahead while either is near).
  void follow(int kind);
  void onFrame() override;

 private:
  int followed_ = -1;
};

}  // namespace game

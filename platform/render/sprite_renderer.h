// Draws a sprite at its object's world pose, tinted, in the order given by sorting layer then order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace platform {

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::white();
  int sortingLayer = 0;  // draw order band: lower draws first (road 0, decorations 10, vehicles 20...)
  int sortingOrder = 0;  // order inside the band
  bool flipX = false;
  bool flipY = false;
  Vec2 size{0, 0};  // world size override; zero means the sprite's own size
  // Other pictures play may give this renderer (a decoration dressed for each road kind): they are
  // made ready with its own before the first frame is drawn, so swapping one in costs nothing.
  std::vector<const Sprite*> mayShow;
  // The drawn area in world space (axis-aligned, rotation included).
  Rect bounds() const;
  Vec2 drawSize() const { return drawSize(sprite); }
  // The world size this renderer would draw `shown` at.
  Vec2 drawSize(const Sprite* shown) const {
    return (size.x > 0 && size.y > 0) ? size : (shown ? shown->size : Vec2{0, 0});
  }
};

}  // namespace platform

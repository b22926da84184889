// Screen-space drawing for everything that is not a world sprite: UI widgets, labels, overlays.
// Coordinates are screen pixels with y down. The render module implements it over SDL's renderer;
// the UI draws through it, so the UI never touches SDL.
#pragma once

#include <algorithm>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace platform {

struct TextStyle {
  float pixelSize = 24;  // font size in screen pixels
  Color color = Color::white();
  bool bold = true;
  // 0 left/top, 0.5 centre, 1 right/bottom: where the text block sits inside its rect.
  float alignX = 0.5f;
  float alignY = 0.5f;
  bool wrap = true;  // wrap at the rect's width; '\n' always breaks
  Color outlineColor = Color::clear();
  float outlineWidth = 0;  // pixels
  // The glyphs made at pixelSize (and outlineWidth), drawn this many times larger about the
  // block's place in its rect, which is this many times the rect the text was laid out for.
  float scale = 1;
};

struct PainterVertex {
  Vec2 position;  // screen pixels
  Color color = Color::white();
  Vec2 uv;  // 0..1 across the sprite's picture, y down
};

// Whether p lies in r with its corners rounded by `radius` (clamped to half the shorter side), the
// shape pushClip cuts; the UI's hit test asks the same of a rounded mask.
inline bool roundedRectContains(const Rect& r, float radius, Vec2 p) {
  if (!r.contains(p)) return false;
  const float k = std::min(radius, std::min(r.w, r.h) * 0.5f);
  if (k <= 0) return true;
  const float dx = std::max({r.x + k - p.x, p.x - (r.x + r.w - k), 0.0f});
  const float dy = std::max({r.y + k - p.y, p.y - (r.y + r.h - k), 0.0f});
  return dx * dx + dy * dy <= k * k;
}

class Painter {
 public:
  virtual ~Painter() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void fillRect(const Rect& r, Color color) = 0;
  // The whole sprite (or the part `uv` selects, 0..1, y down) stretched into r, rotated about r's
  // centre by `degrees` (clockwise on screen).
  virtual void drawSprite(const Sprite& sprite, const Rect& r, Color tint, float degrees = 0, bool flipX = false,
                          bool flipY = false, const Rect& uv = {0, 0, 1, 1}) = 0;
  // A 9-slice: the sprite's borders keep their size (times borderScale), the middle stretches.
  virtual void drawSpriteSliced(const Sprite& sprite, const Rect& r, Color tint, float borderScale = 1) = 0;
  // Triangles, textured by the sprite when given (vertices' uv), else flat coloured.
  virtual void drawTriangles(const Sprite* sprite, const PainterVertex* vertices, int vertexCount, const int* indices,
                             int indexCount) = 0;
  virtual void drawText(std::string_view utf8, const Rect& r, const TextStyle& style) = 0;
  // Width and height the text would take with this style inside a box `maxWidth` wide (wrap).
  virtual Vec2 measureText(std::string_view utf8, const TextStyle& style, float maxWidth) = 0;

  // Clipping for masks. pushClip limits drawing to r (intersected with the current clip); an inverted
  // clip allows drawing everywhere except inside r (the spotlight's hole). With a corner radius
  // (pixels) the shape is r with rounded corners: a radius of half the shorter side or more makes a
  // pill, or a circle on a square. pop undoes the last push.
  virtual void pushClip(const Rect& r, bool inverted = false, float cornerRadius = 0) = 0;
  virtual void popClip() = 0;
};

}  // namespace platform

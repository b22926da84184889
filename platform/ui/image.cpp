#include "platform/ui/image.h"

#include <cmath>

#include "platform/render/painter.h"

namespace platform {

namespace {

// The largest rect of the sprite's shape centred in r.
Rect fitAspect(const Rect& r, const Sprite& sprite) {
  if (sprite.size.x <= 0 || sprite.size.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  float aspect = sprite.size.x / sprite.size.y;
  float w = r.w, h = r.h;
  if (w / h > aspect)
    w = h * aspect;
  else
    h = w / aspect;
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

bool hasBorder(const Sprite& s) { return s.border.x > 0 || s.border.y > 0 || s.border.w > 0 || s.border.h > 0; }

void drawPart(Painter& painter, const Sprite* sprite, const Rect& r, const Rect& uv, Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  if (sprite)
    painter.drawSprite(*sprite, r, c, 0, false, false, uv);
  else
    painter.fillRect(r, c);
}

// A point on the unit square's outline (-1..1 each way, y down) in the direction `degrees`
// clockwise from straight up. Radial fills sweep in the rect's normalised space, so a quarter fill is
// always exactly a quarter of the rect, whatever its shape.
Vec2 squarePoint(float degrees) {
  float a = degrees * kDeg2Rad;
  Vec2 d{std::sin(a), -std::cos(a)};
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return {d.x / m, d.y / m};
}

void drawRadial(Painter& painter, const Sprite* sprite, const Rect& r, Color c, float amount, FillOrigin360 origin,
                bool clockwise) {
  float sweep = 360.0f * amount;
  float start = 90.0f * static_cast<float>(static_cast<int>(origin));
  float lo = clockwise ? start : start - sweep;
  float hi = lo + sweep;

  // The centre, the sweep's two ends and at most four corners in between.
  PainterVertex v[7];
  int n = 0;
  Vec2 centre = r.center();
  auto add = [&](Vec2 q) {  // q on the unit square, y down
    v[n].position = {centre.x + q.x * r.w * 0.5f, centre.y + q.y * r.h * 0.5f};
    v[n].color = c;
    v[n].uv = {(q.x + 1) * 0.5f, (q.y + 1) * 0.5f};
    ++n;
  };
  add({0, 0});
  add(squarePoint(lo));
  // Corners sit at 45 + 90k degrees; take those strictly inside the sweep.
  for (float corner = 45.0f + 90.0f * std::floor((lo - 45.0f) / 90.0f + 1.0f); corner < hi && n < 6; corner += 90.0f)
    if (corner > lo) add(squarePoint(corner));
  add(squarePoint(hi));

  int idx[15];
  int k = 0;
  for (int i = 1; i + 1 < n; ++i) {
    idx[k++] = 0;
    idx[k++] = i;
    idx[k++] = i + 1;
  }
  if (k > 0) painter.drawTriangles(sprite, v, n, idx, k);
}

}  // namespace

void Image::draw(Painter& painter, const UiDrawArgs& args) const {
  Color c = drawColor();
  c.a *= args.alpha;
  if (c.a <= 0) return;
  Rect r = args.screen;
  if (r.w <= 0 || r.h <= 0) return;
  if (sprite && preserveAspect && type != ImageType::Sliced) r = fitAspect(r, *sprite);

  switch (type) {
    case ImageType::Simple:
      if (sprite)
        painter.drawSprite(*sprite, r, c, args.degrees);
      else
        painter.fillRect(r, c);
      return;
    case ImageType::Sliced:
      if (sprite && hasBorder(*sprite))
        painter.drawSpriteSliced(*sprite, r, c, args.pixelScale * pixelsPerUnitMultiplier);
      else if (sprite)
        painter.drawSprite(*sprite, r, c, args.degrees);
      else
        painter.fillRect(r, c);
      return;
    case ImageType::Filled:
      break;
  }

  float a = clamp01(fillAmount);
  if (a <= 0) return;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillFromEnd)
        drawPart(painter, sprite, {r.x + r.w * (1 - a), r.y, r.w * a, r.h}, {1 - a, 0, a, 1}, c);
      else
        drawPart(painter, sprite, {r.x, r.y, r.w * a, r.h}, {0, 0, a, 1}, c);
      return;
    case FillMethod::Vertical:
      // Screen and picture y both run down, so "from the bottom" takes the lower part of both.
      if (fillFromEnd)
        drawPart(painter, sprite, {r.x, r.y, r.w, r.h * a}, {0, 0, 1, a}, c);
      else
        drawPart(painter, sprite, {r.x, r.y + r.h * (1 - a), r.w, r.h * a}, {0, 1 - a, 1, a}, c);
      return;
    case FillMethod::Radial360:
      drawRadial(painter, sprite, r, c, a, fillOrigin360, fillClockwise);
      return;
  }
}

}  // namespace platform

#include "platform/render/sdl_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_atlas.h"
#include "platform/render/text_renderer.h"

namespace platform {
namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }
SDL_Color toSdl(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

// Pixel edges of a rect: rounded to the nearest pixel so that a clip and its inverse meet exactly.
SDL_Rect pixelRect(const Rect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text)
    : renderer_(renderer), atlas_(&atlas), text_(&text) {
  SDL_RendererInfo info{};
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlPainter::beginFrame() {
  clipDepth_ = 0;
  applyClip(nullptr);
  drawCalls = 0;
  textureSwitches = 0;
  lastTexture_ = nullptr;
  glyphsLeft_ = glyphShare_;
}

void SdlPainter::applyClip(const SDL_Rect* r) {
  if (!r) {
    if (sdlClipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    sdlClipOn_ = false;
    return;
  }
  if (sdlClipOn_ && SDL_RectEquals(r, &sdlClip_)) return;
  SDL_RenderSetClipRect(renderer_, r);
  sdlClip_ = *r;
  sdlClipOn_ = true;
}

const std::vector<SDL_Rect>& SdlPainter::clipRects() const {
  static const std::vector<SDL_Rect> none;
  return clipDepth_ == 0 ? none : clips_[clipDepth_ - 1];
}

template <class F>
void SdlPainter::clippedDraw(F&& draw) {
  if (clipDepth_ == 0) {
    applyClip(nullptr);
    draw();
    return;
  }
  for (const SDL_Rect& r : clips_[clipDepth_ - 1]) {
    applyClip(&r);
    draw();
  }
}

void SdlPainter::bind(SDL_Texture* t) {
  if (t != lastTexture_) {
    ++textureSwitches;
    lastTexture_ = t;
  }
}

// The clip's shape as rectangles: r itself, or with rounded corners a stack of rows that narrow
// towards the top and bottom edges. Rows are a pixel high on small corners and grow with the radius,
// so a large rounded hole stays a few dozen pieces.
void SdlPainter::shapeRows(const SDL_Rect& c, float cornerRadius) {
  shape_.clear();
  const int k = static_cast<int>(std::lround(std::min(cornerRadius, std::min(c.w, c.h) * 0.5f)));
  if (k <= 0) {
    shape_.push_back(c);
    return;
  }
  const int step = std::max(1, k / 24);
  const float radius = static_cast<float>(k);
  for (int y = 0; y < k; y += step) {
    const int h = std::min(step, k - y);
    // The row's middle, measured from the corner circles' centre line.
    const float dy = radius - (static_cast<float>(y) + static_cast<float>(h) * 0.5f);
    const int in = static_cast<int>(std::lround(radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy))));
    shape_.push_back({c.x + in, c.y + y, c.w - 2 * in, h});
    shape_.push_back({c.x + in, c.y + c.h - y - h, c.w - 2 * in, h});
  }
  if (c.h > 2 * k) shape_.push_back({c.x, c.y + k, c.w, c.h - 2 * k});
}

void SdlPainter::pushClip(const Rect& rect, bool inverted, float cornerRadius) {
  if (clips_.size() < clipDepth_ + 1) clips_.resize(clipDepth_ + 1);
  std::vector<SDL_Rect>& next = clips_[clipDepth_];
  next.clear();
  const SDL_Rect whole{0, 0, width_, height_};
  const SDL_Rect* from = clipDepth_ ? clips_[clipDepth_ - 1].data() : &whole;
  std::size_t count = clipDepth_ ? clips_[clipDepth_ - 1].size() : 1;
  shapeRows(pixelRect(rect), cornerRadius);
  if (!inverted) {
    for (std::size_t i = 0; i < count; ++i)
      for (const SDL_Rect& c : shape_) {
        SDL_Rect in{};
        if (SDL_IntersectRect(&from[i], &c, &in) == SDL_TRUE) next.push_back(in);
      }
    ++clipDepth_;
    return;
  }
  next.assign(from, from + count);
  // Each row of the hole is cut out of every piece left so far.
  for (const SDL_Rect& c : shape_) {
    cut_.clear();
    for (const SDL_Rect& a : next) {
      SDL_Rect in{};
      if (SDL_IntersectRect(&a, &c, &in) != SDL_TRUE) {
        cut_.push_back(a);
        continue;
      }
      // a minus the hole: the full-width bands above and below it, then left and right of it.
      if (in.y > a.y) cut_.push_back({a.x, a.y, a.w, in.y - a.y});
      if (in.y + in.h < a.y + a.h) cut_.push_back({a.x, in.y + in.h, a.w, a.y + a.h - (in.y + in.h)});
      if (in.x > a.x) cut_.push_back({a.x, in.y, in.x - a.x, in.h});
      if (in.x + in.w < a.x + a.w) cut_.push_back({in.x + in.w, in.y, a.x + a.w - (in.x + in.w), in.h});
    }
    next.swap(cut_);
  }
  ++clipDepth_;
}

void SdlPainter::popClip() {
  if (clipDepth_ > 0) --clipDepth_;
  if (clipDepth_ == 0) applyClip(nullptr);
}

void SdlPainter::fillRect(const Rect& r, Color color) {
  if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
  SDL_Color c = toSdl(color);
  SDL_FRect fr{r.x, r.y, r.w, r.h};
  // An opaque fill blended is the fill itself, pixel for pixel; SDL's software renderer blends
  // every pixel one by one but copies a plain fill a row at a time (a full-screen background is
  // a millisecond or two of the frame otherwise).
  const SDL_BlendMode mode = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  clippedDraw([&] {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &fr);
    ++drawCalls;
  });
}

void SdlPainter::drawSprite(const Sprite& sprite, const Rect& r, Color tint, float degrees, bool flipX, bool flipY,
                            const Rect& uv) {
  drawSpriteAbout(sprite, r, tint, degrees, {r.w * 0.5f, r.h * 0.5f}, flipX, flipY, uv);
}

void SdlPainter::drawSpriteAbout(const Sprite& sprite, const Rect& r, Color tint, float degrees, Vec2 center,
                                 bool flipX, bool flipY, const Rect& uv) {
  if (tint.a <= 0 || r.w <= 0 || r.h <= 0 || uv.w <= 0 || uv.h <= 0) return;
  // Texels needed: the drawn part's pixels over its share of the sprite's world size.
  float ppu = SpriteAtlas::texelsPerUnit(sprite, r.w / uv.w, r.h / uv.h);
  const SpriteAtlas::Region* reg = atlas_->region(sprite, ppu);
  if (!reg) return;
  SDL_Rect src{reg->x + static_cast<int>(std::lround(uv.x * reg->w)),
               reg->y + static_cast<int>(std::lround(uv.y * reg->h)),
               std::max(1, static_cast<int>(std::lround(uv.w * reg->w))),
               std::max(1, static_cast<int>(std::lround(uv.h * reg->h)))};
  SDL_Color c = toSdl(tint);
  SDL_FRect dst{r.x, r.y, r.w, r.h};
  SDL_FPoint pivot{center.x, center.y};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // Snap the edges, not the size: SDL would truncate position and size apart, and two pieces
  // laid end to end (the road) would gain a gap or an overlap row between them. Even so, the two
  // pieces' shared edge is worked out twice, from each one's own centre, and the two results can
  // fall a hair either side of a half pixel and round apart, leaving a row of background between
  // them. So an opaque picture's far edges round a quarter pixel late: neighbours then overlap
  // by a row instead, which cannot be seen, while a see-through picture never blends a row twice.
  const float late = reg->opaque ? 0.25f : 0.0f;
  float x0 = std::round(r.x), y0 = std::round(r.y);
  dst = {x0, y0, std::round(r.x + r.w + late) - x0, std::round(r.y + r.h + late) - y0};
  if (dst.w <= 0 || dst.h <= 0) return;
  // A picture rasterised for this size is at most a pixel larger than the rounded rect (it was
  // rounded up): draw it texel for texel. A stretch by one pixel cannot be seen, but it blurs the
  // whole sprite and costs the software renderer an extra pass (before a rotation, too).
  if (src.w >= dst.w && src.w <= dst.w + 1 && src.h >= dst.h && src.h <= dst.h + 1) {
    pivot.x *= src.w / r.w;
    pivot.y *= src.h / r.h;
    dst.w = static_cast<float>(src.w);
    dst.h = static_cast<float>(src.h);
  }
  // A turned picture has soft, half-covered edges, and opaque pieces laid edge to edge (the road
  // under a rolling camera shake) would let the background through in a line between them: an
  // opaque picture turned grows by a pixel on every side, so neighbours overlap instead. Quarter
  // turns keep their edges on whole pixels and stay as they are.
  const float offQuarter = std::fabs(std::remainder(degrees, 90.0f));
  if (offQuarter > 1e-3f && reg->opaque) {
    dst = {dst.x - 1, dst.y - 1, dst.w + 2, dst.h + 2};
    pivot = {pivot.x + 1, pivot.y + 1};
  }
  // An opaque picture drawn upright and untinted in alpha needs no blending: a plain copy.
  bool copy = degrees == 0 && reg->opaque && c.a == 255;
  clippedDraw([&] {
    bind(reg->texture);
    SDL_SetTextureBlendMode(reg->texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(reg->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(reg->texture, c.a);
    if (degrees == 0 && flip == 0 && software_ &&
        (src.w != static_cast<int>(dst.w) || src.h != static_cast<int>(dst.h)))
      copyScaledInside(reg->texture, src, dst);
    else if (degrees == 0 && flip == 0)
      SDL_RenderCopyF(renderer_, reg->texture, &src, &dst);
    else
      SDL_RenderCopyExF(renderer_, reg->texture, &src, &dst, degrees, &pivot, static_cast<SDL_RendererFlip>(flip));
    ++drawCalls;
  });
}

void SdlPainter::copyScaledInside(SDL_Texture* texture, SDL_Rect src, SDL_FRect dst) {
  // SDL's software renderer scales a copy that reaches past the screen's edge into a scratch
  // picture of the whole copy's size first (a road piece is megabytes, most of it off screen),
  // then copies that. Cut to the screen here, on whole texels: the cut edge moves by less than
  // a texel, at the screen's edge, where nobody can tell.
  const float kx = static_cast<float>(src.w) / dst.w, ky = static_cast<float>(src.h) / dst.h;
  auto cut = [](int& s0, int& sLen, float& d0, float& dLen, float k, float lo, float hi) {
    if (d0 < lo) {
      const int texels = std::min(sLen - 1, static_cast<int>(std::floor((lo - d0) * k)));
      s0 += texels, sLen -= texels;
      const float end = d0 + dLen;
      d0 = lo, dLen = end - lo;
    }
    if (d0 + dLen > hi) {
      const int texels = std::min(sLen - 1, static_cast<int>(std::floor((d0 + dLen - hi) * k)));
      sLen -= texels;
      dLen = hi - d0;
    }
  };
  // The area drawn into: the screen, or a larger picture (a rolled frame's upright world).
  SDL_Rect area{};
  SDL_RenderGetViewport(renderer_, &area);
  cut(src.x, src.w, dst.x, dst.w, kx, 0, static_cast<float>(area.w));
  cut(src.y, src.h, dst.y, dst.h, ky, 0, static_cast<float>(area.h));
  if (dst.w <= 0 || dst.h <= 0) return;
  SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

void SdlPainter::drawSpriteSliced(const Sprite& sprite, const Rect& r, Color tint, float borderScale) {
  const Rect& b = sprite.border;  // user units: x left, y bottom, w right, h top
  if (b.x <= 0 && b.y <= 0 && b.w <= 0 && b.h <= 0) {
    drawSprite(sprite, r, tint);
    return;
  }
  if (tint.a <= 0 || r.w <= 0 || r.h <= 0) return;
  borderScale = std::max(borderScale, 1e-3f);
  const float ppu = SpriteAtlas::slicedTexelsPerUnit(sprite, r.w, r.h, borderScale);
  const SpriteAtlas::Region* reg = atlas_->region(sprite, ppu);
  if (!reg) return;
  float texPerUser = reg->pixelsPerUnit / 100.0f;
  // Borders on screen; a rect smaller than its borders shrinks them in proportion.
  float L = b.x * borderScale, R = b.w * borderScale, T = b.h * borderScale, B = b.y * borderScale;
  if (L + R > r.w) {
    float k = r.w / (L + R);
    L *= k;
    R *= k;
  }
  if (T + B > r.h) {
    float k = r.h / (T + B);
    T *= k;
    B *= k;
  }
  int sl = static_cast<int>(std::lround(b.x * texPerUser)), sr = static_cast<int>(std::lround(b.w * texPerUser));
  int st = static_cast<int>(std::lround(b.h * texPerUser)), sb = static_cast<int>(std::lround(b.y * texPerUser));
  int sx[4] = {reg->x, reg->x + sl, reg->x + reg->w - sr, reg->x + reg->w};
  int sy[4] = {reg->y, reg->y + st, reg->y + reg->h - sb, reg->y + reg->h};
  float dx[4] = {std::round(r.x), std::round(r.x + L), std::round(r.x + r.w - R), std::round(r.x + r.w)};
  float dy[4] = {std::round(r.y), std::round(r.y + T), std::round(r.y + r.h - B), std::round(r.y + r.h)};
  SDL_Color c = toSdl(tint);
  clippedDraw([&] {
    bind(reg->texture);
    SDL_SetTextureBlendMode(reg->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(reg->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(reg->texture, c.a);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
        SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
        SDL_RenderCopyF(renderer_, reg->texture, &src, &dst);
        ++drawCalls;
      }
  });
}

void SdlPainter::drawTriangles(const Sprite* sprite, const PainterVertex* v, int vertexCount, const int* indices,
                               int indexCount) {
  if (!v || vertexCount < 3) return;
  const SpriteAtlas::Region* reg = nullptr;
  if (sprite) {
    // Texels needed, from how far the triangles stretch the part of the picture they show.
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    float minU = v[0].uv.x, maxU = minU, minV = v[0].uv.y, maxV = minV;
    for (int i = 1; i < vertexCount; ++i) {
      minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
      minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
      minU = std::min(minU, v[i].uv.x), maxU = std::max(maxU, v[i].uv.x);
      minV = std::min(minV, v[i].uv.y), maxV = std::max(maxV, v[i].uv.y);
    }
    float ppu = SpriteAtlas::texelsPerUnit(*sprite, (maxX - minX) / std::max(maxU - minU, 1e-3f),
                                           (maxY - minY) / std::max(maxV - minV, 1e-3f));
    reg = atlas_->region(*sprite, ppu);
    if (!reg) return;
  }
  vertices_.resize(static_cast<std::size_t>(vertexCount));
  const float pageW = reg ? static_cast<float>(reg->pageW) : 1, pageH = reg ? static_cast<float>(reg->pageH) : 1;
  for (int i = 0; i < vertexCount; ++i) {
    SDL_Vertex& o = vertices_[static_cast<std::size_t>(i)];
    o.position = {v[i].position.x, v[i].position.y};
    o.color = toSdl(v[i].color);
    if (reg)
      o.tex_coord = {(reg->x + v[i].uv.x * reg->w) / pageW, (reg->y + v[i].uv.y * reg->h) / pageH};
    else
      o.tex_coord = {0, 0};
  }
  SDL_Texture* tex = reg ? reg->texture : nullptr;
  clippedDraw([&] {
    if (tex) {
      bind(tex);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), vertexCount, indexCount > 0 ? indices : nullptr,
                       indexCount > 0 ? indexCount : 0);
    ++drawCalls;
  });
}

namespace {

TextKey keyFor(const TextStyle& style, float boxWidth) {
  TextKey k;
  k.pixelSize = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
  k.bold = style.bold;
  k.wrapWidth = (style.wrap && boxWidth > 0) ? static_cast<int>(std::floor(boxWidth + 1e-3f)) : 0;
  k.outline = style.outlineColor.a > 0 ? std::max(0, static_cast<int>(std::lround(style.outlineWidth))) : 0;
  k.alignX = clamp01(style.alignX);
  return k;
}

}  // namespace

void SdlPainter::prepareText(std::string_view utf8, const TextStyle& style, float boxWidth) {
  if (!utf8.empty()) text_->prepare(renderer_, utf8, keyFor(style, boxWidth));
}

void SdlPainter::drawText(std::string_view utf8, const Rect& r, const TextStyle& style) {
  if (utf8.empty() || style.color.a <= 0) return;
  const float s = style.scale > 0 ? style.scale : 1.0f;
  TextKey key = keyFor(style, r.w / s);
  // The share is of time spent making glyphs, not of the frame: a frame whose world took longer
  // than the share to draw still makes its texts' glyphs.
  std::chrono::steady_clock::time_point started{}, until{};
  std::int64_t made = 0;
  if (glyphShare_ > 0) {
    started = std::chrono::steady_clock::now();
    made = text_->rasterised();
    until = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(std::max(0.0, glyphsLeft_)));
  }
  const TextRenderer::Block& t = text_->prepare(renderer_, utf8, key, until);
  if (glyphShare_ > 0 && text_->rasterised() != made)
    glyphsLeft_ -= std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (t.fillCount == 0 && t.outlineCount == 0) return;
  float x = r.x + (r.w - static_cast<float>(t.width) * s) * clamp01(style.alignX);
  float y = r.y + (r.h - static_cast<float>(t.height) * s) * clamp01(style.alignY);
  if (s == 1) {
    // Whole pixels: a text drawn between pixels blurs.
    x = std::round(x);
    y = std::round(y);
  }
  SDL_Color fill = toSdl(style.color);
  SDL_Color edge = toSdl(style.outlineColor);
  edge.a = static_cast<Uint8>(edge.a * fill.a / 255);
  clippedDraw([&] {
    if (edge.a > 0) drawGlyphs(t.outline, t.outlineCount, x, y, edge, s);
    drawGlyphs(t.fill, t.fillCount, x, y, fill, s);
  });
}

void SdlPainter::drawGlyphs(const GlyphQuad* quads, int count, float x, float y, SDL_Color c, float scale) {
  SDL_Texture* current = nullptr;
  for (int i = 0; i < count; ++i) {
    const GlyphQuad& q = quads[i];
    if (q.texture != current) {
      // A run of glyphs from one atlas page is one batch: one tint, one texture.
      current = q.texture;
      bind(current);
      SDL_SetTextureColorMod(current, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(current, c.a);
      ++drawCalls;
    }
    const SDL_Rect src{q.srcX, q.srcY, q.w, q.h};
    if (scale == 1) {
      const SDL_Rect dst{static_cast<int>(x) + q.x, static_cast<int>(y) + q.y, q.w, q.h};
      SDL_RenderCopy(renderer_, current, &src, &dst);
    } else {
      const SDL_FRect dst{x + static_cast<float>(q.x) * scale, y + static_cast<float>(q.y) * scale,
                          static_cast<float>(q.w) * scale, static_cast<float>(q.h) * scale};
      SDL_RenderCopyF(renderer_, current, &src, &dst);
    }
  }
}

Vec2 SdlPainter::measureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  TextKey key = keyFor(style, maxWidth);
  return text_->measure(utf8, key);
}

}  // namespace platform

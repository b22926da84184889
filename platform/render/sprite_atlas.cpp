#include "platform/render/sprite_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/sprite_library.h"
#include "platform/render/svg_raster.h"

namespace platform {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, SpriteLibrary* library, Log& log)
    : renderer_(renderer), library_(library), log_(&log) {}

SpriteAtlas::~SpriteAtlas() { clear(); }

void SpriteAtlas::clear() {
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
  byId_.clear();
  byName_.clear();
}

bool SpriteAtlas::place(int w, int h, int& page, int& x, int& y) {
  int pw = w + kPadding, ph = h + kPadding;
  if (pw > kPageSize || ph > kPageSize) return false;
  // A shelf takes a picture that would not waste more than a third of its height.
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].shelves.place(pw, ph, 2, 3, &x, &y)) {
      page = static_cast<int>(i);
      return true;
    }
  if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
  Page p;
  p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
  if (!p.texture) {
    log_->print("Could not make a sprite page: ", SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
  // A fresh page starts transparent rather than with whatever the driver left in it.
  std::vector<std::uint32_t> zero(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
  SDL_UpdateTexture(p.texture, nullptr, zero.data(), kPageSize * 4);
  p.shelves.place(pw, ph, 2, 3, &x, &y);
  pages_.push_back(std::move(p));
  page = static_cast<int>(pages_.size()) - 1;
  return true;
}

RasterImage SpriteAtlas::rasterise(const Sprite& sprite, int w, int h) {
  if (sprite.placeholder || !library_) return placeholderImage(w, h);
  std::string error;
  RasterImage img = rasteriseSvgFile(library_->svgPath(sprite), w, h, &error);
  if (!img.ok()) {
    if (!failed_[sprite.name]) {
      failed_[sprite.name] = true;
      log_->print("Sprite '", sprite.name, "' could not be drawn (", error, "); drawing a magenta placeholder instead");
    }
    return placeholderImage(w, h);
  }
  return img;
}

const SpriteAtlas::Region* SpriteAtlas::region(const Sprite& sprite, float pixelsPerUnit) {
  Region* r = nullptr;
  if (sprite.id >= 0) {
    if (static_cast<std::size_t>(sprite.id) >= byId_.size()) byId_.resize(static_cast<std::size_t>(sprite.id) + 1);
    r = &byId_[static_cast<std::size_t>(sprite.id)];
  } else {
    r = &byName_[sprite.name];
  }
  // Never smaller than what is cached, never larger than a page; a placeholder needs few texels.
  float sx = std::max(sprite.size.x, 1e-3f), sy = std::max(sprite.size.y, 1e-3f);
  float limit = (kPageSize - kPadding) / std::max(sx, sy);
  if (sprite.placeholder) limit = std::min(limit, 64.0f);
  if (r->texture && (pixelsPerUnit <= r->pixelsPerUnit * kGrowth || r->pixelsPerUnit >= limit * 0.99f)) return r;
  float ppu = std::clamp(std::max(pixelsPerUnit, r->pixelsPerUnit), 1.0f, limit);
  int w = std::max(1, static_cast<int>(std::ceil(sx * ppu - 1e-3f)));
  int h = std::max(1, static_cast<int>(std::ceil(sy * ppu - 1e-3f)));

  int page = 0, x = 0, y = 0;
  if (!place(w, h, page, x, y)) {
    // Full: start over. Every region handed out so far is invalid; callers ask again each draw.
    log_->print("Sprite pages full (", static_cast<int>(pages_.size()), " of ", kPageSize, "x", kPageSize,
                "); rasterising again");
    clear();
    ++startedOver_;
    if (sprite.id >= 0) {
      byId_.resize(static_cast<std::size_t>(sprite.id) + 1);
      r = &byId_[static_cast<std::size_t>(sprite.id)];
    } else {
      r = &byName_[sprite.name];
    }
    if (!place(w, h, page, x, y)) return nullptr;
  }
  RasterImage img = rasterise(sprite, w, h);
  ++rasterisations_;
  // The cell: the picture one texel in from every side, the ring round it a copy of its edge.
  const int cw = w + kPadding, ch = h + kPadding, in = kPadding / 2;
  std::vector<std::uint32_t> cell(static_cast<std::size_t>(cw) * ch);
  for (int cy = 0; cy < ch; ++cy) {
    int sy = std::clamp(cy - in, 0, h - 1);
    for (int cx = 0; cx < cw; ++cx)
      cell[static_cast<std::size_t>(cy) * cw + cx] =
          img.pixels[static_cast<std::size_t>(sy) * w + std::clamp(cx - in, 0, w - 1)];
  }
  SDL_Rect dst{x, y, cw, ch};
  SDL_UpdateTexture(pages_[static_cast<std::size_t>(page)].texture, &dst, cell.data(), cw * 4);
  bool opaque = std::all_of(img.pixels.begin(), img.pixels.end(), [](std::uint32_t p) { return (p >> 24) == 255; });
  *r = Region{pages_[static_cast<std::size_t>(page)].texture, x + in, y + in, w, h, w / sx, opaque};
  return r;
}

}  // namespace platform

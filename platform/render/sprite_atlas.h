// Rasterised sprites packed into a few large textures (pages), so a frame of many sprites binds few
// textures. Each sprite is rasterised on first use at the size it is drawn, and again only when it
// is later drawn much larger (a sprite drawn smaller uses the larger picture). Pages are filled by
// a shelf packer: rows of similar height, left to right. Each picture's outermost texels are
// repeated once round it, so that filtering at its edge never reaches a neighbour or an empty
// texel (a dark fringe, and a seam between turned road pieces).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/shelf_packer.h"
#include "platform/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Log;
class SpriteLibrary;
struct RasterImage;

class SpriteAtlas {
 public:
  static constexpr int kPageSize = 2048;
  static constexpr int kPadding = 2;      // texels round each picture: a copy of its edge on every side
  static constexpr float kGrowth = 1.3f;  // re-rasterise when drawn this much larger than cached
  static constexpr int kMaxPages = 8;     // past this the atlas starts over (a rare resize storm)

  SpriteAtlas(SDL_Renderer* renderer, SpriteLibrary* library, Log& log);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  struct Region {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // texels of the page
    float pixelsPerUnit = 0;         // texels per world unit of the sprite
    bool opaque = false;             // every texel fully opaque: may be copied without blending
  };
  // The sprite's picture with at least about `pixelsPerUnit` texels per world unit.
  const Region* region(const Sprite& sprite, float pixelsPerUnit);
  // Texels per world unit the whole sprite needs to be drawn w x h pixels without blur.
  static float texelsPerUnit(const Sprite& sprite, float w, float h) {
    return std::max(w / std::max(sprite.size.x, 1e-3f), h / std::max(sprite.size.y, 1e-3f));
  }

  int pageCount() const { return static_cast<int>(pages_.size()); }
  int rasterisations() const { return rasterisations_; }
  int timesStartedOver() const { return startedOver_; }  // pages full, every picture dropped
  void clear();

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    ShelfPacker shelves{kPageSize, kPageSize};
  };
  bool place(int w, int h, int& page, int& x, int& y);
  RasterImage rasterise(const Sprite& sprite, int w, int h);

  SDL_Renderer* renderer_;
  SpriteLibrary* library_;
  Log* log_;
  std::vector<Page> pages_;
  std::vector<Region> byId_;                        // sprites from the library, by id
  std::unordered_map<std::string, Region> byName_;  // sprites made elsewhere (id -1)
  std::unordered_map<std::string, bool> failed_;    // logged once per sprite
  int rasterisations_ = 0;
  int startedOver_ = 0;
};

}  // namespace platform

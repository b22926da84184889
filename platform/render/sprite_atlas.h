// Rasterised sprites packed into textures, so a frame of many sprites binds few textures. Each
// sprite is rasterised at the size it is drawn, and again only when it is later drawn much larger
// (a sprite drawn smaller uses the larger picture). Small pictures share pages, filled bottom-left
// on a skyline (sprites come in every height); a picture larger than half a page gets a texture
// of its own at its exact size, so memory follows what the scene shows rather than a count of
// big pages. Each picture's outermost texels are repeated once round it, so that filtering at its
// edge never reaches a neighbour or an empty texel (a dark fringe, and a seam between road pieces).
//
// Pictures can be made on a worker thread (setBackground): request() then only queues a picture,
// pump() uploads what the worker has finished, a bounded amount a frame, and a draw of a sprite
// whose picture is not there yet waits for it (or draws the smaller picture it already has).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/skyline_packer.h"
#include "platform/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Log;
class SpriteLibrary;
class RasterWorker;
struct RasterCell;

class SpriteAtlas {
 public:
  static constexpr int kPageSize = 1024;        // side of a page that small pictures share
  static constexpr int kPadding = 2;            // texels round each picture: a copy of its edge on every side
  static constexpr int kLargestPicture = 2046;  // texels on a picture's longer side, at most
  static constexpr float kGrowth = 1.3f;        // re-rasterise when drawn this much larger than cached
  // Texels the atlas may hold before it starts over (a rare resize storm): 128 MB.
  static constexpr std::int64_t kMostTexels = 32LL << 20;

  SpriteAtlas(SDL_Renderer* renderer, SpriteLibrary* library, Log& log);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  struct Region {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // texels of the page
    int pageW = 0, pageH = 0;        // the page's size in texels
    float pixelsPerUnit = 0;         // texels per world unit of the sprite
    bool opaque = false;             // every texel fully opaque: may be copied without blending
  };
  // The sprite's picture with at least about `pixelsPerUnit` texels per world unit, made now if
  // need be. With a worker, a picture already on its way is waited for, unless a smaller one of
  // the same sprite is there to draw meanwhile.
  const Region* region(const Sprite& sprite, float pixelsPerUnit);
  // Makes sure the picture will be there when drawn: made now without a worker; queued with one
  // (nothing happens when the picture or one on its way is large enough).
  void request(const Sprite& sprite, float pixelsPerUnit, bool urgent = false);
  // Texels per world unit the whole sprite needs to be drawn w x h pixels without blur.
  static float texelsPerUnit(const Sprite& sprite, float w, float h) {
    return std::max(w / std::max(sprite.size.x, 1e-3f), h / std::max(sprite.size.y, 1e-3f));
  }

  // Texels per world unit a 9-slice of the sprite needs drawn w x h pixels with its borders
  // borderScale pixels per user unit: the borders' own, since the corners are drawn as they are and
  // the edges and middle stretch (a panel the size of the screen is a picture the size of its
  // corners). An axis with no border at all stretches the whole picture, so it needs its full size.
  static float slicedTexelsPerUnit(const Sprite& sprite, float w, float h, float borderScale) {
    const Rect& b = sprite.border;
    float ppu = borderScale * 100.0f;
    if (b.x <= 0 && b.w <= 0) ppu = std::max(ppu, w / std::max(sprite.size.x, 1e-3f));
    if (b.y <= 0 && b.h <= 0) ppu = std::max(ppu, h / std::max(sprite.size.y, 1e-3f));
    return ppu;
  }

  // Rasterise on `threads` worker threads from now on (0: on the calling thread, as drawn).
  void setBackground(int threads);
  bool background() const { return worker_ != nullptr; }
  // Uploads pictures the worker has finished, until about `texels` texels have gone up (at least
  // one picture when any is ready). Returns how many were uploaded.
  int pump(std::int64_t texels);
  // Pictures queued or being made on the worker (or made and not yet uploaded); made and not yet uploaded.
  int waiting() const;
  int readyToUpload() const;
  // Pictures a draw had to make (or wait for) on the drawing thread: none foreseen the ahead-of-need pass.
  int madeWhileDrawing() const { return madeWhileDrawing_; }
  // While collecting, a draw of a sprite whose picture is not there queues it ahead of the rest
  // and draws nothing; the end of collecting waits for every picture so queued.
  void collect(bool on);
  // With a worker, how long a draw waits for a picture not made yet before drawing without it
  // (the picture then shows once it is uploaded, a frame or a few later); negative: as long as it
  // takes (the first picture on screen, and whatever has no worker).
  void setDrawWait(double seconds) { drawWait_ = seconds; }
  bool collecting() const { return collecting_; }
  // Starts a frame. A picture with a texture of its own whose sprite is set aside
  // (Sprite::madeAhead false) goes once nothing has drawn or kept it for kIdleFrames frames:
  // another road kind's look is megabytes, and the game sets it ahead again before it returns.
  // (Pictures on shared pages stay: their room would not come back.)
  void beginFrame();
  // The sprite is in play this frame though it may not be drawn (an active object off screen).
  void keep(const Sprite& sprite);
  static constexpr std::uint32_t kIdleFrames = 30;
  int picturesLetGo() const { return letGo_; }

  int pageCount() const { return static_cast<int>(pages_.size()); }
  std::int64_t texelsHeld() const { return texels_; }  // in pages and textures of their own
  int rasterisations() const { return rasterisations_; }
  int timesStartedOver() const { return startedOver_; }  // full, every picture dropped
  void clear();

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool shared = false;  // small pictures packed on shelves; otherwise one picture's own
    SkylinePacker sky{0, 0, 0};
  };
  struct Slot {
    Region region;
    int page = -1;             // of the region, while it has one
    std::uint64_t ticket = 0;  // the picture on its way from the worker (0: none)
    float ticketPpu = 0;
    const Sprite* sprite = nullptr;  // whose picture (library sprites only)
    std::uint32_t lastUsed = 0;      // frame it was last drawn or kept
  };
  Slot& slotFor(const Sprite& sprite);
  // The size of the picture a draw at `pixelsPerUnit` needs; false if the cached one will do.
  bool wanted(const Sprite& sprite, const Slot& s, float pixelsPerUnit, int& w, int& h, float& ppu) const;
  RasterCell rasterise(const Sprite& sprite, int w, int h);
  const Region* upload(const Sprite& sprite, Slot& s, const RasterCell& cell);
  bool place(int cw, int ch, int& page, int& x, int& y);
  void dropPage(int page);

  SDL_Renderer* renderer_;
  SpriteLibrary* library_;
  Log* log_;
  std::vector<Page> pages_;
  std::vector<Slot> byId_;                        // sprites from the library, by id
  std::unordered_map<std::string, Slot> byName_;  // sprites made elsewhere (id -1)
  std::unordered_map<std::string, bool> failed_;  // logged once per sprite
  std::unique_ptr<RasterWorker> worker_;
  std::vector<std::uint32_t> blank_;  // transparent rows for clearing a fresh shared page
  std::int64_t texels_ = 0;
  std::uint64_t lastTicket_ = 0;
  bool collecting_ = false;
  double drawWait_ = -1;
  struct Collected {
    const Sprite* sprite;
    float ppu;
  };
  std::vector<Collected> collected_;
  int rasterisations_ = 0;
  int madeWhileDrawing_ = 0;
  int startedOver_ = 0;
  std::uint32_t frame_ = 0;
  int letGo_ = 0;
};

}  // namespace platform

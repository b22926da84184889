#include "platform/render/sprite_atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/raster_worker.h"
#include "platform/render/sprite_library.h"

namespace platform {

namespace {
// A page's outline has a step per picture at most; room for a page's worth of the game's sprites.
constexpr std::size_t kSkylineSteps = 256;
}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, SpriteLibrary* library, Log& log)
    : renderer_(renderer), library_(library), log_(&log) {}

SpriteAtlas::~SpriteAtlas() {
  worker_.reset();  // no thread may still be drawing for us
  clear();
}

void SpriteAtlas::setBackground(int threads) {
  if (threads <= 0) {
    worker_.reset();
  } else if (!worker_) {
    worker_ = std::make_unique<RasterWorker>(threads);
  }
  for (Slot& s : byId_) s.ticket = 0;
  for (auto& [name, s] : byName_) s.ticket = 0;
}

void SpriteAtlas::clear() {
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
  byId_.clear();
  byName_.clear();
  texels_ = 0;
  if (worker_) worker_->dropQueued();
}

SpriteAtlas::Slot& SpriteAtlas::slotFor(const Sprite& sprite) {
  if (sprite.id < 0) return byName_[sprite.name];
  const auto id = static_cast<std::size_t>(sprite.id);
  if (id >= byId_.size()) byId_.resize(id + 1);
  Slot& s = byId_[id];
  s.sprite = &sprite;
  return s;
}

void SpriteAtlas::keep(const Sprite& sprite) { slotFor(sprite).lastUsed = frame_; }

void SpriteAtlas::beginFrame() {
  ++frame_;
  for (Slot& s : byId_) {
    if (!s.sprite || s.sprite->madeAhead || s.page < 0 || frame_ - s.lastUsed <= kIdleFrames) continue;
    if (pages_[static_cast<std::size_t>(s.page)].shared) continue;
    dropPage(s.page);
    s.page = -1;
    s.region = {};
    ++letGo_;
  }
}

void SpriteAtlas::dropPage(int page) {
  Page& p = pages_[static_cast<std::size_t>(page)];
  if (p.texture) SDL_DestroyTexture(p.texture);
  texels_ -= static_cast<std::int64_t>(p.w) * p.h;
  p = Page{};  // the entry stays, so other slots' page numbers hold, and is reused
}

bool SpriteAtlas::place(int cw, int ch, int& page, int& x, int& y) {
  if (cw > kLargestPicture + kPadding || ch > kLargestPicture + kPadding) return false;
  // A picture larger than half a page would waste most of a shared one: it gets its own texture.
  const bool own = cw > kPageSize / 2 || ch > kPageSize / 2;
  if (!own) {
    for (std::size_t i = 0; i < pages_.size(); ++i)
      if (pages_[i].shared && pages_[i].sky.place(cw, ch, &x, &y)) {
        page = static_cast<int>(i);
        return true;
      }
  }
  // The first shared page is a whole page. What spills past it is usually a little (in the game a
  // sixth of a page), so the next is a quarter page and each after it twice the one before, up to a
  // whole page: memory follows the pictures, and a scene of many still needs few pages.
  int sharedPages = 0;
  for (const Page& q : pages_) sharedPages += q.texture && q.shared;
  int sharedH = sharedPages == 0 ? kPageSize : std::min(kPageSize, (kPageSize / 4) << std::min(sharedPages - 1, 2));
  while (sharedH < ch) sharedH *= 2;
  const int pw = own ? cw : kPageSize, ph = own ? ch : sharedH;
  if (texels_ + static_cast<std::int64_t>(pw) * ph > kMostTexels) return false;
  Page p;
  p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
  if (!p.texture) {
    log_->print("Could not make a sprite page: ", SDL_GetError());
    return false;
  }
  p.w = pw;
  p.h = ph;
  p.shared = !own;
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
  if (p.shared) {
    // A fresh shared page starts transparent rather than with whatever the driver left in it,
    // cleared a band at a time so that no page-sized buffer is ever made for it.
    constexpr int kBand = 64;
    blank_.assign(static_cast<std::size_t>(pw) * kBand, 0);
    for (int by = 0; by < ph; by += kBand) {
      SDL_Rect band{0, by, pw, std::min(kBand, ph - by)};
      SDL_UpdateTexture(p.texture, &band, blank_.data(), pw * 4);
    }
    p.sky = SkylinePacker(pw, ph, kSkylineSteps);
    p.sky.place(cw, ch, &x, &y);
  } else {
    x = y = 0;  // a texture of its own is wholly covered by the picture and its ring
  }
  texels_ += static_cast<std::int64_t>(pw) * ph;
  // Reuse the entry of a texture that was let go, so page numbers stay small.
  auto freeEntry = std::find_if(pages_.begin(), pages_.end(), [](const Page& q) { return !q.texture; });
  if (freeEntry != pages_.end()) {
    *freeEntry = std::move(p);
    page = static_cast<int>(freeEntry - pages_.begin());
  } else {
    pages_.push_back(std::move(p));
    page = static_cast<int>(pages_.size()) - 1;
  }
  return true;
}

bool SpriteAtlas::wanted(const Sprite& sprite, const Slot& s, float pixelsPerUnit, int& w, int& h, float& ppu) const {
  // Never smaller than what is cached, never larger than the largest picture; a placeholder needs few texels.
  const float sx = std::max(sprite.size.x, 1e-3f), sy = std::max(sprite.size.y, 1e-3f);
  float limit = kLargestPicture / std::max(sx, sy);
  if (sprite.placeholder) limit = std::min(limit, 64.0f);
  // A soft picture (a vignette, a shade) stretches without loss: more texels would be memory only.
  if (sprite.detail > 0) limit = std::min(limit, std::max(1.0f, 100.0f / sprite.detail));
  const Region& r = s.region;
  if (r.texture && (pixelsPerUnit <= r.pixelsPerUnit * kGrowth || r.pixelsPerUnit >= limit * 0.99f)) return false;
  ppu = std::clamp(std::max(pixelsPerUnit, r.pixelsPerUnit), 1.0f, limit);
  w = std::max(1, static_cast<int>(std::ceil(sx * ppu - 1e-3f)));
  h = std::max(1, static_cast<int>(std::ceil(sy * ppu - 1e-3f)));
  return true;
}

RasterCell SpriteAtlas::rasterise(const Sprite& sprite, int w, int h) {
  const bool placeholder = sprite.placeholder || !library_;
  return makeCell(placeholder ? std::string() : library_->svgPath(sprite), placeholder, w, h);
}

const SpriteAtlas::Region* SpriteAtlas::upload(const Sprite& sprite, Slot& s, const RasterCell& cell) {
  ++rasterisations_;
  if (!cell.error.empty() && !failed_[sprite.name]) {
    failed_[sprite.name] = true;
    log_->print("Sprite '", sprite.name, "' could not be drawn (", cell.error,
                "); drawing a magenta placeholder instead");
  }
  const int cw = cell.w + kPadding, ch = cell.h + kPadding, in = kPadding / 2;
  // The picture this one replaces: a texture of its own goes now; a shared page keeps the cell.
  if (s.page >= 0 && !pages_[static_cast<std::size_t>(s.page)].shared) {
    dropPage(s.page);
    s.page = -1;
    s.region = {};
  }
  int page = 0, x = 0, y = 0;
  Slot* slot = &s;
  if (!place(cw, ch, page, x, y)) {
    // Full: start over. Every region handed out so far is invalid; callers ask again each draw.
    log_->print("Sprite pictures full (", static_cast<int>(texels_ >> 20), "M texels in ",
                static_cast<int>(pages_.size()), " textures); rasterising again");
    clear();
    ++startedOver_;
    slot = &slotFor(sprite);
    if (!place(cw, ch, page, x, y)) return nullptr;
  }
  Page& p = pages_[static_cast<std::size_t>(page)];
  SDL_Rect dst{x, y, cw, ch};
  SDL_UpdateTexture(p.texture, &dst, cell.texels.data(), cw * 4);
  const float sx = std::max(sprite.size.x, 1e-3f);
  slot->region = Region{p.texture, x + in, y + in, cell.w, cell.h, p.w, p.h, cell.w / sx, cell.opaque};
  slot->page = page;
  return &slot->region;
}

void SpriteAtlas::collect(bool on) {
  collecting_ = on && worker_;
  if (collecting_) return;
  for (const Collected& c : collected_) region(*c.sprite, c.ppu);
  collected_.clear();
}

void SpriteAtlas::request(const Sprite& sprite, float pixelsPerUnit, bool urgent) {
  if (!worker_) {
    region(sprite, pixelsPerUnit);
    return;
  }
  Slot& s = slotFor(sprite);
  int w = 0, h = 0;
  float ppu = 0;
  if (!wanted(sprite, s, pixelsPerUnit, w, h, ppu)) return;
  if (s.ticket && s.ticketPpu >= ppu) return;  // a large enough one is on its way
  s.ticket = ++lastTicket_;
  s.ticketPpu = ppu;
  const bool placeholder = sprite.placeholder || !library_;
  worker_->post({s.ticket, &sprite, placeholder ? std::string() : library_->svgPath(sprite), placeholder, w, h},
                urgent);
}

const SpriteAtlas::Region* SpriteAtlas::region(const Sprite& sprite, float pixelsPerUnit) {
  Slot& s = slotFor(sprite);
  s.lastUsed = frame_;
  int w = 0, h = 0;
  float ppu = 0;
  if (!wanted(sprite, s, pixelsPerUnit, w, h, ppu)) return &s.region;
  if (collecting_) {
    request(sprite, pixelsPerUnit, true);
    collected_.push_back({&sprite, pixelsPerUnit});
    return nullptr;
  }
  if (worker_ && drawWait_ >= 0) {
    // Play is on screen: a picture nobody foresaw (a panel's icon) is made by a worker, and this
    // frame waits only a moment for it, drawing the smaller one it has (or nothing) meanwhile.
    if (!s.ticket || s.ticketPpu < ppu) request(sprite, pixelsPerUnit, true);
    Slot& queued = slotFor(sprite);
    const std::uint64_t ticket = queued.ticket;
    RasterWorker::Done d = worker_->waitAtMost(ticket, drawWait_);
    Slot& again = slotFor(sprite);
    if (d.ticket == ticket && again.ticket == ticket) {
      again.ticket = 0;
      return upload(sprite, again, d.cell);
    }
    return again.region.texture ? &again.region : nullptr;
  }
  if (worker_ && s.ticket && s.ticketPpu >= ppu) {
    // On its way: draw the smaller picture meanwhile, or wait for this one if there is none.
    if (s.region.texture) return &s.region;
    const std::uint64_t ticket = s.ticket;
    RasterWorker::Done d = worker_->wait(ticket);
    ++madeWhileDrawing_;
    Slot& again = slotFor(sprite);
    if (d.ticket == ticket && again.ticket == ticket) {
      again.ticket = 0;
      return upload(sprite, again, d.cell);
    }
  }
  // Nobody foresaw this picture (or the one on its way is too small): make it here and now.
  if (worker_) ++madeWhileDrawing_;
  Slot& now = slotFor(sprite);
  now.ticket = 0;
  RasterCell cell = rasterise(sprite, w, h);
  return upload(sprite, slotFor(sprite), cell);
}

int SpriteAtlas::waiting() const { return worker_ ? worker_->outstanding() : 0; }
int SpriteAtlas::readyToUpload() const { return worker_ ? worker_->finished() : 0; }

int SpriteAtlas::pump(std::int64_t texels) {
  if (!worker_) return 0;
  int uploaded = 0;
  std::int64_t sent = 0;
  RasterWorker::Done d;
  while (sent < texels && worker_->take(d)) {
    Slot& s = slotFor(*d.sprite);
    if (s.ticket != d.ticket) continue;  // superseded by a larger request, or from before a start-over
    s.ticket = 0;
    upload(*d.sprite, s, d.cell);
    sent += static_cast<std::int64_t>(d.cell.w) * d.cell.h;
    ++uploaded;
  }
  return uploaded;
}

}  // namespace platform

#include "platform/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/whole_file.h"
#include "platform/render/camera.h"
#include "platform/render/render_system_impl.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/render/world_text.h"

namespace platform {
namespace {
// About 4 MB of pictures a frame: a few milliseconds of upload at most, and the warm-up of a whole
// scene is through within a second.
constexpr std::int64_t kUploadTexelsPerFrame = 1 << 20;
// How long a frame on screen waits for a picture it did not see coming: a small icon is made in
// that time and shows at once, a large one a few frames later.
constexpr double kDrawWaitSeconds = 0.004;
// The pictures a rolled frame is sheared through go this many frames after the last roll.
constexpr int kRollIdleFrames = 120;
}  // namespace

void RenderSystem::Impl::makeTarget() {
  if (window) {
    renderer = SDL_GetRenderer(window);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) log->print("Could not make a renderer for the window: ", SDL_GetError());
  }
  if (!renderer) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) log->print("Could not make a software renderer: ", SDL_GetError());
  }
  if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  rollWhole = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
              (info.flags & SDL_RENDERER_TARGETTEXTURE);
  atlas = std::make_unique<SpriteAtlas>(renderer, sprites, *log);
  atlas->setBackground(backgroundThreads);
  if (!text) text = std::make_unique<TextRenderer>(*log);
  painter = std::make_unique<SdlPainter>(renderer, *atlas, *text);
  painter->setSize(width, height);
  warmObjects = -1;
  presented = false;
}

namespace {
// How a world text is drawn at `ppu` pixels per world unit: it keeps its size in world units and
// grows with its object's scale.
TextStyle worldTextStyle(const WorldText& t, float ppu) {
  const float scaleY = std::fabs(t.transform().lossyScale().y);
  TextStyle style;
  style.pixelSize = t.size * scaleY * ppu;
  style.color = t.color;
  style.bold = t.bold;
  style.alignX = clamp01(t.alignX);
  style.alignY = 1 - clamp01(t.alignY);  // world y goes up, the painter's down
  style.wrap = t.maxWidth > 0;
  style.outlineColor = t.outlineColor;
  style.outlineWidth = t.outlineWidth * scaleY * ppu;
  return style;
}
}  // namespace

void RenderSystem::Impl::warmSprites(float ppu) {
  // Every sprite of the scene, shown or not (a pooled car, the next road kind's verges), gets its
  // picture ahead of need, at the size it is drawn at, so play never stalls to rasterise one when it
  // first appears. With a worker every picture is queued at once, those in play first; without
  // one, one new picture a frame: the menu's first frames stay quick, and the rest are ready long
  // before a run can reach them.
  const auto count = static_cast<std::ptrdiff_t>(scene->objectCount());
  // The draw list has room for one item per object, so a busier road than any before it (a lane
  // full of traffic, each with its bar, shadow and flames) never grows it in the middle of a frame.
  if (items.capacity() < static_cast<std::size_t>(count)) items.reserve(static_cast<std::size_t>(count));
  // The atlas keeps a picture until it is drawn kGrowth times larger: a zoom within that needs nothing.
  // Nor does a frame whose sprites are set ahead and aside as they were.
  const std::uint64_t aheadChanges = sprites->madeAheadChanges();
  if (count == warmObjects && ppu <= warmPpu * SpriteAtlas::kGrowth && aheadChanges == warmAhead) return;
  const bool background = atlas->background();
  const int before = atlas->rasterisations(), startedOver = atlas->timesStartedOver();
  const std::int64_t glyphsBefore = text->rasterised();
  bool made = false;
  auto walk = [&](bool active) {
    scene->forEachObject([&](const SceneObject& o) {
      if (made || o.activeInHierarchy() != active) return;
      made = warmObject(o, ppu, !background, before, glyphsBefore);
    });
  };
  walk(true);
  walk(false);
  // A whole walk found nothing new, or the pages cannot hold every sprite at once (a huge screen):
  // done until objects come or go or the camera zooms in. Pictures then come as they are first drawn.
  if (!made || atlas->timesStartedOver() != startedOver) {
    warmObjects = count;
    warmPpu = ppu;
    warmAhead = aheadChanges;
  }
}

bool RenderSystem::Impl::warmObject(const SceneObject& o, float ppu, bool stopAtPicture, int before,
                                    std::int64_t glyphsBefore) {
  for (const auto& c : o.components()) {
    // A pooled world text (a coin's "+2") has the glyphs of what it says made too, at its size,
    // here on this thread: glyphs are quick, and one text's worth a frame.
    if (auto* t = dynamic_cast<WorldText*>(c.get())) {
      const TextStyle style = worldTextStyle(*t, ppu);
      if (style.pixelSize >= 1) painter->prepareText(t->text, style, t->maxWidth > 0 ? t->maxWidth * ppu : 0);
      if (glyphsBefore >= 0 && text->rasterised() != glyphsBefore) return true;
      continue;
    }
    auto* s = dynamic_cast<SpriteRenderer*>(c.get());
    if (!s) continue;
    const Vec3 scale = s->transform().lossyScale();
    bool made = false;
    // A sprite set aside is made only for a renderer showing it now.
    const bool showing = o.activeInHierarchy();
    auto ready = [&](const Sprite* sprite) {
      if (!sprite || made || (!sprite->madeAhead && (!showing || sprite != s->sprite))) return;
      // In pixels, as drawWorld will draw it.
      const Vec2 size = s->drawSize(sprite);
      const float need =
          SpriteAtlas::texelsPerUnit(*sprite, size.x * std::fabs(scale.x) * ppu, size.y * std::fabs(scale.y) * ppu);
      if (need < 0.01f) return;
      atlas->request(*sprite, need);
      made = stopAtPicture && atlas->rasterisations() != before;
    };
    ready(s->sprite);
    for (const Sprite* other : s->mayShow) ready(other);
    if (made) return true;
  }
  return false;
}

int RenderSystem::Impl::warmOther(Scene& other, float ppu) {
  // The same walk as warmSprites for a scene that is not drawn yet. A walk stops at the first
  // world text whose glyphs it had to make (here, on this thread): walk again until one makes none.
  Scene* own = scene;
  const std::ptrdiff_t warmed = warmObjects;
  const float warmedPpu = warmPpu;
  const int before = atlas->waiting();
  scene = &other;
  for (int pass = 0; pass < 64; ++pass) {
    const std::int64_t glyphs = text->rasterised();
    warmObjects = -1;
    warmSprites(ppu);
    if (text->rasterised() == glyphs) break;
  }
  scene = own;
  warmObjects = warmed;
  warmPpu = warmedPpu;
  return std::max(0, atlas->waiting() - before);
}

void RenderSystem::Impl::dropTarget() {
  // Textures belong to their renderer: they go first.
  dropRollPictures();
  painter.reset();
  atlas.reset();
  if (text) text->clearTextures();
  if (renderer && (!window || SDL_GetRenderer(window) == renderer)) SDL_DestroyRenderer(renderer);
  renderer = nullptr;
  if (surface) SDL_FreeSurface(surface);
  surface = nullptr;
}

RenderSystem::RenderSystem(Scene& scene, Resources& resources, Log& log, SpriteLibrary& sprites, SDL_Window* window,
                           int width, int height)
    : impl_(std::make_unique<Impl>()) {
  impl_->scene = &scene;
  impl_->resources = &resources;
  impl_->log = &log;
  impl_->sprites = &sprites;
  impl_->window = window;
  impl_->width = std::max(1, width);
  impl_->height = std::max(1, height);
  impl_->makeTarget();
}

RenderSystem::~RenderSystem() {
  impl_->dropTarget();
  impl_->text.reset();
}

void RenderSystem::resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == impl_->width && height == impl_->height) return;
  impl_->width = width;
  impl_->height = height;
  if (impl_->surface) {
    // A software target is a surface of the screen's size: make a new one (sprites rasterise again).
    impl_->dropTarget();
    impl_->makeTarget();
  } else if (impl_->painter) {
    impl_->painter->setSize(width, height);
  }
  impl_->drawnFrame = -1;
}

void RenderSystem::rasteriseInBackground(int threads) {
  impl_->backgroundThreads = std::max(0, threads);
  if (impl_->atlas) impl_->atlas->setBackground(impl_->backgroundThreads);
  impl_->warmObjects = -1;
}

void RenderSystem::setGlyphShare(double seconds) {
  impl_->glyphShare = std::max(0.0, seconds);
  if (impl_->painter && impl_->presented) impl_->painter->setGlyphShare(impl_->glyphShare);
}

void RenderSystem::prepareSprites() {
  Impl& m = *impl_;
  Camera* cam = Camera::main;
  if (!m.atlas || !m.atlas->background() || !cam || !cam->isActiveAndEnabled()) return;
  m.warmSprites(static_cast<float>(m.height) / std::max(cam->worldHeight(), 1e-6f));
}

namespace {

// A painter that draws nothing: each draw makes ready what a real one would need, at the same size.
class PreparingPainter : public Painter {
 public:
  PreparingPainter(SdlPainter& real, SpriteAtlas& atlas) : real_(real), atlas_(atlas) {}

  int width() const override { return real_.width(); }
  int height() const override { return real_.height(); }
  void fillRect(const Rect&, Color) override {}
  void drawSprite(const Sprite& sprite, const Rect& r, Color tint, float, bool, bool, const Rect& uv) override {
    if (tint.a <= 0 || r.w <= 0 || r.h <= 0 || uv.w <= 0 || uv.h <= 0) return;
    request(sprite, SpriteAtlas::texelsPerUnit(sprite, r.w / uv.w, r.h / uv.h));
  }
  void drawSpriteSliced(const Sprite& sprite, const Rect& r, Color tint, float borderScale) override {
    const Rect& b = sprite.border;
    if (b.x <= 0 && b.y <= 0 && b.w <= 0 && b.h <= 0) return drawSprite(sprite, r, tint, 0, false, false, {0, 0, 1, 1});
    if (tint.a <= 0 || r.w <= 0 || r.h <= 0) return;
    request(sprite, SpriteAtlas::slicedTexelsPerUnit(sprite, r.w, r.h, std::max(borderScale, 1e-3f)));
  }
  void drawTriangles(const Sprite* sprite, const PainterVertex* v, int count, const int*, int) override {
    if (!sprite || !v || count < 3) return;
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    float minU = v[0].uv.x, maxU = minU, minV = v[0].uv.y, maxV = minV;
    for (int i = 1; i < count; ++i) {
      minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
      minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
      minU = std::min(minU, v[i].uv.x), maxU = std::max(maxU, v[i].uv.x);
      minV = std::min(minV, v[i].uv.y), maxV = std::max(maxV, v[i].uv.y);
    }
    request(*sprite, SpriteAtlas::texelsPerUnit(*sprite, (maxX - minX) / std::max(maxU - minU, 1e-3f),
                                                (maxY - minY) / std::max(maxV - minV, 1e-3f)));
  }
  void drawText(std::string_view utf8, const Rect& r, const TextStyle& style) override {
    if (!utf8.empty() && style.color.a > 0) real_.prepareText(utf8, style, r.w / (style.scale > 0 ? style.scale : 1));
  }
  Vec2 measureText(std::string_view utf8, const TextStyle& style, float maxWidth) override {
    return real_.measureText(utf8, style, maxWidth);
  }
  void pushClip(const Rect&, bool, float) override {}
  void popClip() override {}

 private:
  void request(const Sprite& sprite, float ppu) {
    if (ppu >= 0.01f) atlas_.request(sprite, ppu);
  }
  SdlPainter& real_;
  SpriteAtlas& atlas_;
};

}  // namespace

void RenderSystem::prepareDrawing(const std::function<void(Painter&)>& draw) {
  Impl& m = *impl_;
  if (!m.atlas || !m.painter) return;
  PreparingPainter painter(*m.painter, *m.atlas);
  draw(painter);
}

int RenderSystem::prepareSprites(Scene& scene) {
  Impl& m = *impl_;
  if (!m.atlas || !m.atlas->background()) return 0;
  // The first camera the scene made stands for its view, as Camera::main does on screen.
  Camera* cam = nullptr;
  scene.forEachObject([&](SceneObject& o) {
    if (!cam && o.activeInHierarchy()) cam = o.get<Camera>();
  });
  if (!cam) return 0;
  return m.warmOther(scene, static_cast<float>(m.height) / std::max(cam->worldHeight(), 1e-6f));
}

bool RenderSystem::prepareSprites(Scene& scene, std::size_t& walked, std::size_t most) {
  Impl& m = *impl_;
  if (!m.atlas || !m.atlas->background()) return true;
  if (walked == 0) {
    Camera* cam = nullptr;
    scene.forEachObject([&](SceneObject& o) {
      if (!cam && o.activeInHierarchy()) cam = o.get<Camera>();
    });
    if (!cam) return true;
    m.otherPpu = static_cast<float>(m.height) / std::max(cam->worldHeight(), 1e-6f);
  }
  // The active objects first, then the rest, as the whole walk takes them; every world text's
  // glyphs are made on the way, so one walk is enough.
  const std::size_t count = scene.objectCount(), end = std::min(2 * count, walked + std::max<std::size_t>(1, most));
  for (; walked < end; ++walked) {
    const SceneObject* o = scene.objectAt(walked % count);
    if (o && o->activeInHierarchy() == (walked < count)) m.warmObject(*o, m.otherPpu, false, 0, -1);
  }
  return walked >= 2 * count;
}

int RenderSystem::uploadUntil(std::chrono::steady_clock::time_point until) {
  Impl& m = *impl_;
  if (!m.atlas || !m.atlas->background()) return 0;
  m.uploadedAhead = true;
  int uploaded = 0;
  // One picture at least; another only if it should go up in the time left, judged by the one
  // before (a large picture, or the first on a fresh page, takes a few milliseconds).
  auto last = std::chrono::steady_clock::duration::zero();
  for (auto now = std::chrono::steady_clock::now(); uploaded == 0 || now + last < until;) {
    if (m.atlas->pump(1) == 0) break;
    ++uploaded;
    const auto then = std::chrono::steady_clock::now();
    last = then - now;
    now = then;
  }
  return uploaded;
}

void RenderSystem::setScene(Scene& scene) {
  impl_->scene = &scene;
  impl_->warmObjects = -1;
  impl_->drawnFrame = -1;
}

int RenderSystem::spritesWaiting() const { return impl_->atlas ? impl_->atlas->waiting() : 0; }
int RenderSystem::spritesMadeWhileDrawing() const { return impl_->atlas ? impl_->atlas->madeWhileDrawing() : 0; }
long long RenderSystem::spriteTexels() const { return impl_->atlas ? impl_->atlas->texelsHeld() : 0; }

void RenderSystem::setOrigin(int x, int y) {
  impl_->originX = x;
  impl_->originY = y;
}

void RenderSystem::setWindow(SDL_Window* window) {
  if (window == impl_->window) return;
  impl_->dropTarget();
  impl_->window = window;
  impl_->makeTarget();
  impl_->drawnFrame = -1;
}

SDL_Renderer* RenderSystem::sdlRenderer() const { return impl_->renderer; }
int RenderSystem::width() const { return impl_->width; }
int RenderSystem::height() const { return impl_->height; }
RenderSystem::Stats RenderSystem::stats() const { return impl_->stats; }
long long RenderSystem::textRasterisations() const { return impl_->text ? impl_->text->rasterised() : 0; }
int RenderSystem::spriteRasterisations() const { return impl_->atlas ? impl_->atlas->rasterisations() : 0; }
Painter& RenderSystem::painter() { return *impl_->painter; }

void RenderSystem::addScreenPass(int order, std::function<void(Painter&)> pass) {
  auto& p = impl_->passes;
  auto at = std::upper_bound(p.begin(), p.end(), order, [](int o, const auto& e) { return o < e.first; });
  p.insert(at, {order, std::move(pass)});
}

bool RenderSystem::drawing() const {
  return impl_->drawnFrame >= 0 && impl_->drawnFrame == impl_->scene->time().frameCount;
}

void RenderSystem::Impl::drawWorld(Camera& cam, int w, int h, float roll) {
  // World to screen for drawing: the camera's shaken pose, y up to y down, pixels square.
  const float ppu = static_cast<float>(height) / std::max(cam.worldHeight(), 1e-6f);
  const Vec3 c = cam.renderPosition();
  const float cr = std::cos(-roll * kDeg2Rad), sr = std::sin(-roll * kDeg2Rad);
  const float halfW = static_cast<float>(w) * 0.5f, halfH = static_cast<float>(h) * 0.5f;
  auto toScreen = [&](Vec3 p) {
    float dx = p.x - c.x, dy = p.y - c.y;
    float rx = dx * cr - dy * sr, ry = dx * sr + dy * cr;
    return Vec2{halfW + rx * ppu, halfH - ry * ppu};
  };
  // Anything whose bounding circle misses the screen is skipped (with a margin for the roll).
  const float viewR = std::sqrt(halfW * halfW + halfH * halfH);
  // With a worker the whole scene is queued before drawing, what is in play first; the first
  // picture's pass that only collects what it shows leaves the rest for after it.
  if (atlas->background() && !atlas->collecting()) warmSprites(ppu);

  items.clear();
  std::uint32_t seq = 0;
  scene->forEachActive([&](Component& comp) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(&comp)) {
      if (s->sprite && !s->sprite->madeAhead) atlas->keep(*s->sprite);  // in play, on screen or not
      if (s->sprite && s->color.a > 0) items.push_back({s->sortingLayer, s->sortingOrder, seq++, s, nullptr});
    } else if (auto* t = dynamic_cast<WorldText*>(&comp)) {
      if (!t->text.empty() && t->color.a > 0) items.push_back({t->sortingLayer, t->sortingOrder, seq++, nullptr, t});
    }
  });
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });

  for (const Item& it : items) {
    if (SpriteRenderer* s = it.sprite) {
      Transform& tr = s->transform();
      Vec3 scale = tr.lossyScale();
      Vec2 size = s->drawSize();
      float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
      if (w < 0.01f || h < 0.01f) continue;
      Vec2 at = toScreen(tr.position());
      if (std::fabs(at.x - halfW) > viewR + w + h || std::fabs(at.y - halfH) > viewR + w + h) continue;
      bool flipX = s->flipX != (scale.x < 0), flipY = s->flipY != (scale.y < 0);
      Vec2 pivot = s->sprite->pivot;
      // A flip mirrors the picture about its pivot.
      float px = flipX ? 1 - pivot.x : pivot.x, py = flipY ? 1 - pivot.y : pivot.y;
      Rect dst{at.x - px * w, at.y - (1 - py) * h, w, h};
      // Counter-clockwise in the world is clockwise on a y-down screen.
      float degrees = roll - tr.eulerZ();
      if (std::fabs(degrees) < 1e-3f || std::fabs(std::fabs(degrees) - 360.0f) < 1e-3f) degrees = 0;
      painter->drawSpriteAbout(*s->sprite, dst, s->color, degrees, {px * w, (1 - py) * h}, flipX, flipY);
    } else if (WorldText* t = it.text) {
      const TextStyle style = worldTextStyle(*t, ppu);
      if (style.pixelSize < 1) continue;
      Vec2 at = toScreen(t->transform().position());
      float boxW = t->maxWidth > 0 ? t->maxWidth * ppu : 0;
      painter->drawText(t->text, {at.x - boxW * style.alignX, at.y, boxW, 0}, style);
    }
  }
  if (!atlas->background()) warmSprites(ppu);
}

void RenderSystem::render() {
  Impl& m = *impl_;
  if (!m.renderer) return;
  m.atlas->beginFrame();
  // Pictures the workers have finished go up a bounded amount a frame (unless this frame's share
  // for them has gone already).
  if (!m.uploadedAhead) m.atlas->pump(kUploadTexelsPerFrame);
  m.uploadedAhead = false;
  if (m.atlas->background() && !m.presented) {
    // The first picture on screen: a pass that draws no sprite finds every one it shows, the
    // workers and this thread make them side by side, and then the picture is drawn whole.
    m.atlas->collect(true);
    m.drawFrame();
    m.atlas->collect(false);
  }
  m.drawFrame();
}

void RenderSystem::Impl::drawFrame() {
  Impl& m = *this;
  m.painter->beginFrame();
  m.painter->setSize(m.width, m.height);

  // Letterbox bars are black; the picture itself starts with the camera's background.
  SDL_RenderSetViewport(m.renderer, nullptr);
  SDL_RenderSetClipRect(m.renderer, nullptr);
  SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
  SDL_RenderClear(m.renderer);
  SDL_Rect area{m.originX, m.originY, m.width, m.height};
  SDL_RenderSetViewport(m.renderer, &area);

  Camera* cam = Camera::main;
  if (cam && !cam->isActiveAndEnabled()) cam = nullptr;
  if (cam) {
    // The camera draws at the screen's size whatever it was told before.
    if (cam->pixelWidth() != m.width || cam->pixelHeight() != m.height) cam->setPixelSize(m.width, m.height);
    Color bg = cam->backgroundColor;
    SDL_SetRenderDrawColor(m.renderer, static_cast<Uint8>(std::lround(clamp01(bg.r) * 255)),
                           static_cast<Uint8>(std::lround(clamp01(bg.g) * 255)),
                           static_cast<Uint8>(std::lround(clamp01(bg.b) * 255)), 255);
    SDL_Rect all{0, 0, m.width, m.height};
    // Opaque: a plain fill, not a blend of every pixel (SDL's software renderer does those one by one).
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(m.renderer, &all);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    const float roll = cam->shakeRotation;
    const SDL_Color bgColor{static_cast<Uint8>(std::lround(clamp01(bg.r) * 255)),
                            static_cast<Uint8>(std::lround(clamp01(bg.g) * 255)),
                            static_cast<Uint8>(std::lround(clamp01(bg.b) * 255)), 255};
    if (roll == 0 || !m.rollWhole || !m.drawRolled(*cam, roll, bgColor)) m.drawWorld(*cam, m.width, m.height, roll);
  }
  if (cam && cam->shakeRotation != 0)
    m.framesSinceRoll = 0;
  else if (++m.framesSinceRoll > kRollIdleFrames)
    m.dropRollPictures();
  for (auto& [order, pass] : m.passes) {
    pass(*m.painter);
    // A pass that forgot to pop its clips must not clip the next one.
    while (m.painter->clipped()) m.painter->popClip();
  }
  m.drawnFrame = m.scene->time().frameCount;
  m.stats = {m.painter->drawCalls, m.painter->textureSwitches};
}

void RenderSystem::present() {
  Impl& m = *impl_;
  // Labels drawn after render() are in this frame's stats too.
  if (m.painter) m.stats = {m.painter->drawCalls, m.painter->textureSwitches};
  if (m.renderer && m.window) {
    SDL_RenderPresent(m.renderer);
    // From the second picture on, a frame never stalls for a sprite nobody foresaw.
    if (!m.presented && m.painter) m.painter->setGlyphShare(m.glyphShare);
    if (!m.presented && m.atlas) {
      m.atlas->setDrawWait(kDrawWaitSeconds);
#ifdef __GLIBC__
      // The first picture's scratch pictures, made on this thread, are freed: give the memory back.
      malloc_trim(0);
#endif
    }
    m.presented = true;
    // SDL rewrites every touch event to be relative to the viewport set when the event arrives,
    // and events arrive between frames: leave the whole window set, so that touches reach the
    // host in window coordinates (it maps them through the letterbox itself, bars included).
    SDL_RenderSetViewport(m.renderer, nullptr);
  }
  m.drawnFrame = -1;
}

namespace {
// An SDL stream that appends to a string, for encoding a picture in memory.
SDL_RWops* growingBuffer(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) {
    return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I" is answered: the stream is written front to back.
    const auto at = static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return at;
    return SDL_SetError("a growing buffer cannot seek");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
    static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
    return n;
  };
  rw->close = [](SDL_RWops* c) {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}
}  // namespace

bool RenderSystem::saveScreenshot(const std::string& path) {
  Impl& m = *impl_;
  if (!m.renderer) {
    m.log->print("Could not write the screenshot to ", path, ": nothing to draw with");
    return false;
  }
  SDL_Surface* shot = nullptr;
  if (m.surface) {
    shot = SDL_ConvertSurfaceFormat(m.surface, SDL_PIXELFORMAT_RGB24, 0);
  } else {
    shot = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Rect area{m.originX, m.originY, m.width, m.height};
    SDL_RenderSetViewport(m.renderer, &area);
    if (shot && SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
      m.log->print("Could not read the window's picture: ", SDL_GetError());
      SDL_FreeSurface(shot);
      shot = nullptr;
    }
  }
  if (!shot) {
    m.log->print("Could not write the screenshot to ", path, ": ", SDL_GetError());
    return false;
  }
  // Encoded in memory, then written whole: SDL_image's own file writing does not report a disk
  // that fills up halfway, and would leave a cut-off PNG behind.
  std::string png;
  int rc = IMG_SavePNG_RW(shot, growingBuffer(png), 1);
  SDL_FreeSurface(shot);
  if (rc != 0) {
    m.log->print("Could not write the screenshot to ", path, ": ", IMG_GetError());
    return false;
  }
  std::string error;
  if (!writeWholeFile(path, png, error)) {
    m.log->print("Could not write the screenshot to ", path, ": ", error);
    return false;
  }
  return true;
}

}  // namespace platform

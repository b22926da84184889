// Draws the scene: the main camera's view of every active SpriteRenderer and world text in sorting
// order (with the camera's shake offset), then every UI canvas, then immediate-mode labels. Draws into
// an SDL renderer: the desktop window's, or a software renderer over a surface when headless.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

class Scene;
class Resources;
class Log;
class SpriteLibrary;
class Painter;

class RenderSystem {
 public:
  // window == nullptr: draw off screen (software renderer on a width x height surface).
  RenderSystem(Scene& scene, Resources& resources, Log& log, SpriteLibrary& sprites, SDL_Window* window, int width,
               int height);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void resize(int width, int height);
  // Where the drawing area's top-left corner sits in the window (the letterbox offset); the area
  // itself is width x height. Off-screen targets ignore it.
  void setOrigin(int x, int y);
  // Draw into this window from now on (nullptr: off screen). Sprites and texts rasterise again.
  void setWindow(SDL_Window* window);
  // Rasterise sprites ahead of need on this many worker threads (0, the default: on this thread,
  // one a frame, which keeps headless runs and tests deterministic). Pictures then reach the
  // screen a bounded amount a frame, and a frame that draws one not yet made waits for it.
  void rasteriseInBackground(int threads);
  // From the second picture on, a frame spends at most this long making glyphs for the texts it
  // draws; a text whose glyphs would take longer shows a frame or a few later (0, the default: no
  // limit, every text drawn whole the first time).
  void setGlyphShare(double seconds);
  // With workers: start making every sprite the scene may show now, so that they are under way
  // while the first frame runs (a host calls it once the scene is built).
  void prepareSprites();
  // The same for a scene not yet on screen (one loading behind a loading screen), at the scale of
  // its own camera, the first it made. Returns how many pictures were queued (0 without workers).
  int prepareSprites(Scene& scene);
  // The same walk a slice at a time: `most` more of its steps from `walked` (which it moves on; 0
  // to start), so a big scene's walk spreads over frames. True once the walk is over.
  bool prepareSprites(Scene& scene, std::size_t& walked, std::size_t most);
  // Runs `draw` (a pass that would draw a scene not yet on screen: its UI) with a painter that draws
  // nothing and makes ready what the pass would need: sprite pictures queued on the workers, text
  // glyphs made here.
  void prepareDrawing(const std::function<void(Painter&)>& draw);
  // Uploads pictures the workers have finished, one at a time, until `until` (at least one when
  // any is ready); how many. The frame's drawing then uploads none of its own: a frame that spends
  // a share of its time on a scene loading behind it takes the uploads into that share, rather
  // than drawing with up to 4 MB of them on top.
  int uploadUntil(std::chrono::steady_clock::time_point until);
  // Draw this scene from now on (the one that replaced the scene on screen); pictures already made stay.
  void setScene(Scene& scene);
  // Draws one frame (does not present): clear, world sprites and texts, then the screen passes in
  // order (the UI registers one), leaving the painter ready for immediate-mode labels.
  void render();
  // Screen-space drawing, valid after render() until present().
  Painter& painter();
  // A pass drawn over the world every frame, lower order first.
  void addScreenPass(int order, std::function<void(Painter&)> pass);
  // Whether render() ran this frame (labels draw only then).
  bool drawing() const;
  void present();
  // Writes what was last drawn as PNG. False (and a log line) if it cannot.
  bool saveScreenshot(const std::string& path);

  SDL_Renderer* sdlRenderer() const;
  int width() const;
  int height() const;

  // Texture switches and draw calls of the last frame, for benchmarks.
  struct Stats {
    int drawCalls = 0;
    int textureSwitches = 0;
  };
  Stats stats() const;
  // Pictures made so far (cache misses), for benchmarks and tests of the caches.
  long long textRasterisations() const;
  int spriteRasterisations() const;
  // Sprite pictures queued or being made on the workers; pictures a frame had to make or wait
  // for itself (with workers); texels held by the sprite textures.
  int spritesWaiting() const;
  int spritesMadeWhileDrawing() const;
  long long spriteTexels() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform

// The desktop host: a resizable portrait window that shows the game letterboxed at its own aspect,
// the mouse as the player's finger, real touch screens, the keyboard, game pads (PadHub), the back
// key, full screen on F11 or
// Alt+Enter, and frames paced by vsync or a frame cap.
//
// The engine's screen is the letterboxed picture in window pixels: cameras, the UI and input all
// work in that rectangle, so the game never knows the window is wider than it is. Clicks and touches
// that start on the black bars are ignored.
#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unordered_map>

#include "platform/app/engine.h"
#include "platform/app/pad_hub.h"
#include "platform/app/run.h"
#include "platform/app/scene_loader.h"
#include "platform/input/input_script.h"
#include "platform/render/letterbox.h"
#include "platform/render/render_system.h"

namespace platform {
namespace {

constexpr float kMaxFrameSeconds = 0.1f;  // a longer frame (a drag of the window, a breakpoint) counts as this
constexpr int kFallbackFrameCap = 120;    // frames per second when vsync is not there to pace us
// What a frame may spend on a scene loading behind the one on screen: a 60 Hz frame stays on time.
// The new scene's uploads are in it too.
constexpr double kLoadSecondsPerFrame = 0.012;
// What a frame on screen may spend making glyphs for texts it meets for the first time (a screen
// opened before its glyphs were made ahead); the rest of them show a frame or a few later.
constexpr double kGlyphSecondsPerFrame = 0.004;

// glibc's allocator keeps what a program frees for its next allocations, which suits a game that
// allocates nothing in play but costs a window the transients of loading for good: pictures on
// their way from the raster workers, a song's analysis. Buffers of this size and more are mapped
// on their own, so freeing one gives it back (left to itself glibc raises this threshold to the
// largest buffer freed so far, and such buffers then stay in its pools). Threads share two pools,
// not one each.
constexpr int kOwnMappingBytes = 256 * 1024;
constexpr int kMallocArenas = 2;
// Once loading is over, the transients are gone, but SDL's software renderer makes and frees a
// scratch picture for many a scaled or tinted copy, some of them megabytes: mapped on their own,
// each was fresh zeroed pages and a page fault per 4 kB, every frame (a third of a frame's time
// on the first screens). In play such buffers come from the pools again.
constexpr int kOwnMappingBytesInPlay = 16 * 1024 * 1024;

// Not under AddressSanitizer: its allocator replaces glibc's, whose trim would walk an arena that
// was never set up.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define LANEFIRE_GLIBC_MALLOC 1
#endif

void settleAllocator() {
#ifdef LANEFIRE_GLIBC_MALLOC
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_ARENA_MAX, kMallocArenas);
#endif
}

// Once a load is over, what it freed inside the pools goes back too.
void giveBackFreedMemory() {
#ifdef LANEFIRE_GLIBC_MALLOC
  malloc_trim(0);
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytesInPlay);
  mallopt(M_TRIM_THRESHOLD, 2 * kOwnMappingBytesInPlay);  // nor handed back at the top of the heap
#endif
}

class DesktopHost {
 public:
  DesktopHost(Engine& engine, const Options& options, SDL_Window* window, InputRecorder* recorder)
      : engine_(engine), options_(options), window_(window), recorder_(recorder), pads_(engine.input()) {
    aspect_ = static_cast<float>(engine.screenWidth()) / static_cast<float>(std::max(1, engine.screenHeight()));
  }

  int run(const AppDefinition& app);

 private:
  bool open();
  void close();
  void layout();
  void handle(const SDL_Event& e);
  bool toPicture(float windowX, float windowY, float& x, float& y, bool clampInside) const;
  int fingerFor(SDL_FingerID id, bool create);

  Engine& engine_;
  const Options& options_;
  SDL_Window* window_ = nullptr;
  InputRecorder* recorder_ = nullptr;  // --record
  float aspect_ = 9.0f / 16.0f;
  Letterbox box_;                                    // the picture inside the window, output pixels
  float pixelsPerPointX_ = 1, pixelsPerPointY_ = 1;  // window coordinates to output pixels (high-DPI)
  bool quit_ = false;
  bool minimised_ = false;
  bool mouseHeld_ = false;
  bool vsync_ = false;
  int fastFrames_ = 0;                             // frames in a row that vsync did not hold back
  double refreshRate_ = 60;                        // of the display the window is on, Hz
  std::unordered_map<SDL_FingerID, int> fingers_;  // SDL's touch ids to the game's small finger ids
  PadHub pads_;
};

// Whether SDL's renderer for a new window will be its OpenGL one: the one asked for by name
// (SDL_RENDER_DRIVER), else the first it has.
bool willDrawWithOpenGl() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && *asked) return SDL_strcasecmp(asked, "opengl") == 0;
  SDL_RendererInfo first{};
  return SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &first) == 0 && first.name &&
         SDL_strcmp(first.name, "opengl") == 0;
}

}  // namespace

SDL_Window* openDesktopWindow(int w, int h) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "lanefire: no display to open a window on (%s); use --headless to run without one\n",
                 SDL_GetError());
    return nullptr;
  }
  // With no display SDL may settle for a driver that shows nothing. Asked for by name
  // (SDL_VIDEODRIVER=dummy) that is a test of this host; picked on its own it means nobody would see the game.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (!asked || !*asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    std::fprintf(
        stderr,
        "lanefire: no display to open a window on (only SDL's %s video driver); use --headless to run without one\n",
        driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Fit the window to the desktop: a 960-pixel-tall window does not fit every laptop.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h - 40) {
    float k = static_cast<float>(usable.h - 40) / static_cast<float>(h);
    w = std::max(90, static_cast<int>(w * k));
    h = std::max(160, static_cast<int>(h * k));
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  // The mouse plays the finger itself; touches arrive as touches, never as a second pointer.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // A window made for OpenGL from the start, when that is what SDL's renderer will draw with:
  // the OpenGL renderer would otherwise make the window again (some 30 ms of the start).
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window = nullptr;
  if (willDrawWithOpenGl())  // a video driver without OpenGL (dummy) refuses it: a plain window then
    window =
        SDL_CreateWindow("Lanefire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags | SDL_WINDOW_OPENGL);
  if (!window) window = SDL_CreateWindow("Lanefire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window) {
    std::fprintf(stderr, "lanefire: could not open a window (%s); use --headless to run without one\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 90, 160);
  return window;
}

namespace {

bool DesktopHost::open() {
  settleAllocator();
  if (!window_) window_ = openDesktopWindow(engine_.screenWidth(), engine_.screenHeight());
  if (!window_) return false;
  // SDL's software renderer draws into the window's surface. Left to choose how to show that
  // surface, SDL opens an OpenGL context just to ask whose driver it is, which loads the whole GL
  // stack (60 MB with Mesa's llvmpipe) into a game that never uses it. Shared memory it is
  // (SDL_FRAMEBUFFER_ACCELERATION in the environment still decides).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  engine_.setWindow(window_);
  RenderSystem& r = engine_.renderer();
  if (!r.sdlRenderer()) {
    std::fprintf(stderr, "lanefire: could not draw into the window (%s)\n", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r.sdlRenderer(), &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    engine_.log().print("Drawing with SDL's ", info.name, " renderer on the ", SDL_GetCurrentVideoDriver(),
                        " video driver, vsync ", vsync_ ? "on" : "off");
  }
  engine_.drawEachFrame = true;
  // Sprites are rasterised ahead of need on worker threads, so that no frame on screen waits
  // for one; the main thread only uploads the finished pictures. Up to three: the game's hundred
  // and seventy pictures are the last part of the start to finish.
  r.rasteriseInBackground(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 4u)) - 1);
  r.prepareSprites();
  r.setGlyphShare(kGlyphSecondsPerFrame);
  engine_.scenes().budgetSeconds = kLoadSecondsPerFrame;
  layout();
  if (!pads_.open()) engine_.log().print("No game pads: ", SDL_GetError());
  return true;
}

void DesktopHost::close() {
  pads_.close();
  if (!window_) return;
  // The renderer belongs to the window: hand the engine an off-screen one before the window goes.
  engine_.renderer().rasteriseInBackground(0);
  engine_.setWindow(nullptr);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopHost::layout() {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(engine_.renderer().sdlRenderer(), &ow, &oh);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  ow = std::max(1, ow);
  oh = std::max(1, oh);
  pixelsPerPointX_ = ww > 0 ? static_cast<float>(ow) / ww : 1.0f;
  pixelsPerPointY_ = wh > 0 ? static_cast<float>(oh) / wh : 1.0f;
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    refreshRate_ = mode.refresh_rate;
  Letterbox b = fitLetterbox(ow, oh, aspect_);
  box_ = b;
  engine_.renderer().setOrigin(b.x, b.y);
  engine_.setScreenSize(b.w, b.h);
}

bool DesktopHost::toPicture(float wx, float wy, float& x, float& y, bool clampInside) const {
  bool inside = box_.contains(wx * pixelsPerPointX_, wy * pixelsPerPointY_);
  x = wx * pixelsPerPointX_ - box_.x;
  y = wy * pixelsPerPointY_ - box_.y;
  if (clampInside) {
    x = std::clamp(x, 0.0f, static_cast<float>(box_.w - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(box_.h - 1));
  }
  return inside;
}

int DesktopHost::fingerFor(SDL_FingerID id, bool create) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The smallest id not in use, as a phone numbers its fingers.
  int n = 0;
  for (;;) {
    bool used = false;
    for (auto& [sdl, mine] : fingers_) used = used || mine == n;
    if (!used) break;
    ++n;
  }
  fingers_[id] = n;
  return n;
}

void DesktopHost::handle(const SDL_Event& e) {
  Input& in = engine_.input();
  if (pads_.handle(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      engine_.setPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine_.setPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          layout();
          break;  // another refresh rate or pixel density
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (recorder_) recorder_->focus(engine_.time().frameCount, true);
          engine_.setFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (mouseHeld_) SDL_CaptureMouse(SDL_FALSE);
          mouseHeld_ = false;
          fingers_.clear();
          if (recorder_) recorder_->focus(engine_.time().frameCount, false);
          engine_.setFocus(false);  // the engine lets go of every finger
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimised_) engine_.setPaused(true);
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (minimised_) engine_.setPaused(false);
          minimised_ = false;
          layout();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      SDL_Scancode sc = e.key.keysym.scancode;
      bool altEnter = (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
      if ((sc == SDL_SCANCODE_F11 || altEnter) && !e.key.repeat) {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
          engine_.log().print("Could not switch full screen ", full ? "off" : "on", ": ", SDL_GetError());
        layout();
      } else if (!e.key.repeat) {
        if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) in.backKeyDown();
        in.keyDown(static_cast<int>(sc));  // scancodes are the key codes Input counts in
      }
      break;
    }
    case SDL_KEYUP:
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) in.backKeyUp();
      in.keyUp(static_cast<int>(e.key.keysym.scancode));
      break;
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      float x = 0, y = 0;
      if (!toPicture(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y, false)) break;  // a bar
      mouseHeld_ = true;
      SDL_CaptureMouse(SDL_TRUE);  // the release reaches us even outside the window
      in.pointerDown(x, y);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      float x = 0, y = 0;
      // A held mouse keeps steering at the picture's edge; a free one only hovers over the picture.
      bool inside = toPicture(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y, mouseHeld_);
      if (mouseHeld_ || inside) in.pointerMove(x, y);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
      float x = 0, y = 0;
      toPicture(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y, true);
      mouseHeld_ = false;
      SDL_CaptureMouse(SDL_FALSE);
      in.pointerUp(x, y);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions are 0..1 across the window.
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      float x = 0, y = 0;
      bool inside = toPicture(e.tfinger.x * ww, e.tfinger.y * wh, x, y, e.type != SDL_FINGERDOWN);
      if (e.type == SDL_FINGERDOWN) {
        if (!inside) break;
        in.touchBegin(fingerFor(e.tfinger.fingerId, true), x, y);
      } else {
        int f = fingerFor(e.tfinger.fingerId, false);
        if (f < 0) break;  // began on a bar
        if (e.type == SDL_FINGERMOTION) {
          in.touchMove(f, x, y);
        } else {
          in.touchEnd(f, x, y);
          fingers_.erase(e.tfinger.fingerId);
        }
      }
      break;
    }
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      // The textures are gone: draw through a fresh renderer, which rasterises everything again.
      engine_.renderer().setWindow(nullptr);
      engine_.renderer().setWindow(window_);
      layout();
      break;
    default:
      break;
  }
}

// Sleeps until `seconds` after `start`: whole milliseconds first, then the last part yielding, so
// the picture goes up on time rather than up to a millisecond late.
void waitUntil(Uint64 start, double freq, double seconds) {
  auto left = [&] { return seconds - static_cast<double>(SDL_GetPerformanceCounter() - start) / freq; };
  if (const double ms = left() * 1000.0 - 1.0; ms >= 1.0) SDL_Delay(static_cast<Uint32>(ms));
  while (left() > 0) std::this_thread::yield();
}

int DesktopHost::run(const AppDefinition& app) {
  if (!open()) {
    close();
    return 1;
  }
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  Uint64 lastShown = 0;  // when the last picture was presented (0: none yet)
  long long frames = 0;
  bool artifactsWritten = false, artifactsOk = true;
  double elapsed = 0;
  double presentAt = 0;  // seconds since start when the last picture was due to go up
  // How long a present has taken lately. A software GL draws the whole picture in it (2 ms for the
  // loading screen, 15 ms for a busy road), so the wait ends that much before the picture is due:
  // waiting out the whole period first put every change in a present's length into the frame's.
  double presentCost = 0;

  while (!quit_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    engine_.frameTimes.mark(FramePhase::Events);
    if (quit_ || engine_.application().quitRequested) break;

    if (minimised_) {
      // Nothing to show and the game is paused: sleep until the window comes back (or time is up).
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
      elapsed = static_cast<double>(last - start) / freq;
      if (options_.seconds && elapsed >= *options_.seconds) break;
      continue;
    }

    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / freq);
    last = now;
    dt = std::clamp(dt, 0.0f, kMaxFrameSeconds);
    const bool loadingFrame = engine_.scenes().loading();
    RenderSystem& render = engine_.renderer();
    const long long glyphsBefore = render.textRasterisations();
    const int spritesBefore = render.spritesMadeWhileDrawing();
    engine_.frame(dt);
    if (loadingFrame && !engine_.scenes().loading()) giveBackFreedMemory();
    pads_.update();
    ++frames;
    elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;

    bool limitReached = (options_.frames && frames >= *options_.frames) ||
                        (options_.seconds && elapsed >= *options_.seconds) || engine_.application().quitRequested;
    if (limitReached) {
      // Before present: the back buffer still holds this frame, labels included.
      artifactsOk = writeExitArtifacts(engine_, options_, app, elapsed);
      artifactsWritten = true;
    }
    const double workSeconds = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;

    // Pacing: vsync paces a display-rate game; a set frame rate (or no vsync) waits before the
    // picture goes up, so that pictures go up a whole period apart. Waiting after it instead, to
    // start frames a period apart, shows a frame that costs more than the one before it (the first
    // loading frame after the wait, the shop's first after the loading screen) as a longer frame.
    const int target = engine_.application().targetFrameRate;
    const int cap = target > 0 ? target : (vsync_ ? 0 : kFallbackFrameCap);
    if (cap > 0 && lastShown != 0) {
      // On a grid of whole periods, so the millisecond steps of SDL_Delay never add up into a
      // slower game; a frame that ran late goes up at once and starts the grid afresh.
      const double nowSeconds = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
      const double ahead = std::min(presentCost, 0.5 / cap);
      presentAt = std::max(presentAt + 1.0 / cap, nowSeconds + ahead);
      waitUntil(start, freq, presentAt - ahead);
    }
    engine_.frameTimes.mark(FramePhase::Wait);
    const Uint64 presenting = SDL_GetPerformanceCounter();
    render.present();
    const Uint64 shown = SDL_GetPerformanceCounter();
    FrameTimes& times = engine_.frameTimes;
    times.mark(FramePhase::Present);
    const double presentSeconds = static_cast<double>(shown - presenting) / freq;
    presentCost = lastShown == 0 ? presentSeconds : 0.75 * presentCost + 0.25 * presentSeconds;
    if (lastShown == 0) {
      times.setFirst(static_cast<double>(shown - start) / freq);
      times.timePhases(true);  // the frames are timed from the first picture on
      presentAt = static_cast<double>(shown - start) / freq;
    } else {
      times.note(engine_.time().frameCount, engine_.scenes().activeIndex(),
                 static_cast<int>(render.textRasterisations() - glyphsBefore),
                 render.spritesMadeWhileDrawing() - spritesBefore, render.stats().drawCalls);
      times.record(static_cast<double>(shown - lastShown) / freq, loadingFrame);
    }
    lastShown = shown;
    if (limitReached) break;

    // Some drivers claim vsync and never wait (dummy, software, some virtual displays): a run of
    // frames whose work and present took well under the display's refresh period means the claim
    // is false, and the fallback cap takes over a display-rate game.
    const double frameSeconds = workSeconds + static_cast<double>(shown - presenting) / freq;
    if (vsync_ && frameSeconds < 0.6 / refreshRate_) {
      if (++fastFrames_ > 30) vsync_ = false;
    } else {
      fastFrames_ = 0;
    }
  }
  if (!artifactsWritten) artifactsOk = writeExitArtifacts(engine_, options_, app, elapsed);
  close();
  return artifactsOk ? 0 : 1;
}

}  // namespace

int runDesktop(Engine& engine, const Options& options, const AppDefinition& app, SDL_Window* window,
               InputRecorder* recorder) {
  DesktopHost host(engine, options, window, recorder);
  return host.run(app);
}

}  // namespace platform

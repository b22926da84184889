// The desktop host on SDL's dummy video driver: a real window and event loop with no display, fed
// synthetic SDL events. The window is made landscape so that the picture is letterboxed, which is
// where touch and mouse mapping goes wrong if it does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/app/engine.h"
#include "platform/app/run.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

using namespace platform;

namespace {

// Runs one step of the script each frame; the events it pushes reach the game next frame.
struct Script : Component {
  std::function<void(int)> step;
  int frame = 0;
  int focusLost = 0, paused = 0;
  void onFrame() override { step(frame++); }
  void onFocusChanged(bool has) override { focusLost += has ? 0 : 1; }
  void onPauseChanged(bool p) override { paused += p ? 1 : 0; }
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Scancode sc) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  return e;
}

TEST(DesktopHost, LetterboxesAWideWindowAndMapsTouchesMouseAndKeysIntoThePicture) {
  const char* was = std::getenv("SDL_VIDEODRIVER");
  std::string saved = was ? was : "";
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine engine(EngineConfig{.width = 540, .height = 960, .echoLog = false});
  Camera* cam = engine.scene().create("Camera").add<Camera>();
  auto* script = engine.scene().create("Script").add<Script>();
  Input& in = engine.input();
  // A 960x540 window holds a 304x540 picture of the game's 9:16, 328 pixels in from the left.
  const int boxX = 328;
  script->step = [&](int f) {
    SDL_Window* window = SDL_RenderGetWindow(engine.renderer().sdlRenderer());
    switch (f) {
      case 0:
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window, 960, 540);
        break;
      case 1:
        EXPECT_EQ(engine.screenWidth(), 304);
        EXPECT_EQ(engine.screenHeight(), 540);
        EXPECT_EQ(cam->pixelWidth(), 304);
        EXPECT_EQ(cam->pixelHeight(), 540);
        push(finger(SDL_FINGERDOWN, 77, 0.05f, 0.5f));  // on the left bar: not the game's
        push(finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f));
        break;
      case 2:
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.GetTouch(0).fingerId, 0);
        EXPECT_NEAR(in.GetTouch(0).position.x, 480 - boxX, 0.5f);
        EXPECT_NEAR(in.GetTouch(0).position.y, 135, 0.5f);
        push(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));  // the bar's finger stays ignored
        push(finger(SDL_FINGERUP, 42, 0.5f, 0.25f));
        break;
      case 3:
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
        push(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));  // a bar again
        break;
      case 4:
        EXPECT_FALSE(in.pointerHeld());
        push(mouse(SDL_MOUSEBUTTONDOWN, boxX + 10, 300));
        break;
      case 5:
        EXPECT_TRUE(in.pointerPressed());
        EXPECT_NEAR(in.pointerPosition().x, 10, 0.5f);
        EXPECT_NEAR(in.pointerPosition().y, 300, 0.5f);
        ASSERT_EQ(in.touchCount(), 1);  // the mouse plays finger 0
        EXPECT_EQ(in.GetTouch(0).fingerId, 0);
        push(mouse(SDL_MOUSEBUTTONUP, 5, 300));  // released over the bar: clamped to the picture's edge
        break;
      case 6:
        EXPECT_TRUE(in.pointerReleased());
        EXPECT_NEAR(in.pointerPosition().x, 0, 0.5f);
        push(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
        break;
      case 7: {
        EXPECT_TRUE(in.backKeyWentDown());
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        push(e);
        e = {};
        e.type = SDL_APP_WILLENTERBACKGROUND;
        push(e);
        break;
      }
      default:
        break;
    }
  };
  Options options;
  options.frames = 9;
  options.screenshotPath = (std::filesystem::temp_directory_path() / "lanefire_desktop_host_test.png").string();
  EXPECT_EQ(runDesktop(engine, options, AppDefinition{}), 0);
  if (was)
    ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(script->frame, 9);
  EXPECT_EQ(script->focusLost, 1);
  EXPECT_EQ(script->paused, 1);
  // Every frame shown after the first is timed for the stats.
  EXPECT_EQ(engine.frameTimes.count(), 8);
  EXPECT_GT(engine.frameTimes.firstMs(), 0);

  // The screenshot is the picture, without the bars: the PNG header's width and height.
  std::ifstream png(options.screenshotPath, std::ios::binary);
  unsigned char header[24] = {};
  ASSERT_TRUE(png.read(reinterpret_cast<char*>(header), sizeof header));
  auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  EXPECT_EQ(be32(16), 304);
  EXPECT_EQ(be32(20), 540);
  png.close();
  std::filesystem::remove(options.screenshotPath);
}

}  // namespace

namespace {

// Sets an environment variable (or removes it, for nullptr) for one scope.
struct ScopedEnv {
  std::string name;
  std::optional<std::string> before;
  ScopedEnv(const char* n, const char* value) : name(n) {
    if (const char* v = std::getenv(n)) before = v;
    if (value)
      setenv(n, value, 1);
    else
      unsetenv(n);
  }
  ~ScopedEnv() {
    if (before)
      setenv(name.c_str(), before->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

// With no display to open a window on, the start stops before it makes anything: no save file, no
// sound device opened, no scene built.
TEST(DesktopStart, WithoutADisplayStopsBeforeTheSaveIsCreated) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "lanefire-no-display";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string save = (dir / "save.sqlite").string();
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");  // the X11 driver, and no X display for it
  ScopedEnv display("DISPLAY", nullptr);
  const char* argv[] = {"lanefire", "--save", save.c_str(), "--seconds", "1"};
  bool built = false;
  AppDefinition app;
  app.buildScene = [&](Engine&, const Options&) { return built = true; };
  testing::internal::CaptureStderr();
  const int rc = runMain(5, const_cast<char**>(argv), app);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("no display to open a window on"), std::string::npos) << err;
  EXPECT_EQ(err.find("Audio:"), std::string::npos) << err;
  EXPECT_FALSE(built);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace

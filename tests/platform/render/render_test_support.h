// A small world to draw in tests: its own asset folder (SVGs written by the test), a scene with a
// camera, and an off-screen RenderSystem of a fixed size drawing with SDL's software renderer.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace platform::test {

// A fresh folder under the system's temp dir, removed with the object.
std::filesystem::path makeTempDir(const std::string& tag);

// An SVG of w x h user units filled with one colour (and opacity), for sprites of exact colour.
std::string solidSvg(float w, float h, const std::string& fill, float opacity = 1);

struct RenderWorld {
  RenderWorld(int width, int height);
  ~RenderWorld();

  std::filesystem::path root;
  Log log;
  Random random;
  Time time;
  Resources resources;
  Scene scene;
  SpriteLibrary sprites;
  std::unique_ptr<RenderSystem> render;
  Camera* camera = nullptr;

  void addSvg(const std::string& name, const std::string& svg);
  // A camera at (x, y) showing 2 * halfHeight world units from top to bottom.
  Camera& makeCamera(float halfHeight, Color background, Vec2 at = {0, 0});
  SpriteRenderer& makeSprite(const std::string& sprite, Vec2 at, int layer = 0, int order = 0);
  // Builds pending components, then draws one frame.
  void draw();
  // The drawn pixel, 0xRRGGBB.
  std::uint32_t pixel(int x, int y);
};

// Red, green and blue of 0xRRGGBB.
inline int red(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int green(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int blue(std::uint32_t c) { return static_cast<int>(c & 0xFF); }

}  // namespace platform::test

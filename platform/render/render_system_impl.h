// What the render system holds and does inside, shared by the files that implement it (the
// drawing itself, and the software renderer's rolled frame); nothing outside platform/render uses it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text_renderer.h"

namespace platform {

class Camera;
class SceneObject;
class SpriteRenderer;
class WorldText;

struct RenderSystem::Impl {
  Scene* scene;
  Resources* resources;
  Log* log;
  SpriteLibrary* sprites;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the off-screen picture when there is no window
  SDL_Renderer* renderer = nullptr;
  int width = 0, height = 0;
  int originX = 0, originY = 0;  // the drawing area inside the window (letterboxing)
  std::unique_ptr<SpriteAtlas> atlas;
  std::unique_ptr<TextRenderer> text;
  std::unique_ptr<SdlPainter> painter;
  std::vector<std::pair<int, std::function<void(Painter&)>>> passes;
  std::int64_t drawnFrame = -1;
  Stats stats;

  struct Item {
    int layer, order;
    std::uint32_t seq;
    SpriteRenderer* sprite;
    WorldText* text;
  };
  std::vector<Item> items;
  // The scene's object count and camera scale when every sprite was last made ready (-1: never).
  std::ptrdiff_t warmObjects = -1;
  int backgroundThreads = 0;  // sprites rasterised on this many worker threads (0: as drawn)
  float warmPpu = 0;
  std::uint64_t warmAhead = 0;  // the sprite library's set-ahead changes as of that walk

  void makeTarget();
  void warmSprites(float ppu);
  // Queues every picture `other` may show (with a worker); how many were queued.
  int warmOther(Scene& other, float ppu);
  // Asks for the pictures (and makes the world texts' glyphs) of one object's sprites. True when it
  // stopped early: a picture rasterised here (`stopAtPicture`), or glyphs made (`glyphsBefore` the
  // count before the walk; negative: never stop for glyphs).
  bool warmObject(const SceneObject& o, float ppu, bool stopAtPicture, int before, std::int64_t glyphsBefore);
  float otherPpu = 0;  // the scale of a sliced walk over a scene not yet drawn
  void dropTarget();
  // The world as the camera sees it, into a picture of w x h pixels (the screen, or larger) centred
  // on the camera, rolled by `roll` degrees.
  void drawWorld(Camera& cam, int w, int h, float roll);
  void drawFrame();

  // A rolling camera shake under the software renderer. Turning each sprite there costs a scratch
  // picture and a filtered pass per sprite (hundreds of milliseconds for a road and its traffic),
  // so the world is drawn upright into a picture a little larger than the screen, which is turned
  // once by three shears (rows slid sideways, columns slid up or down, rows again), each a few dozen
  // plain copies of whole strips. Other renderers turn sprites for free and draw them as they are.
  bool rollWhole = false;
  SDL_Texture* rollUpright = nullptr;  // the upright world, then the second shear's result
  SDL_Texture* rollSheared = nullptr;  // the first shear's result
  int rollUprightW = 0, rollUprightH = 0, rollShearedW = 0, rollShearedH = 0;
  int framesSinceRoll = 0;
  bool drawRolled(Camera& cam, float roll, SDL_Color bg);
  void dropRollPictures();
  bool presented = false;      // a picture of this target has been on screen
  bool uploadedAhead = false;  // uploadUntil ran since the last frame was drawn
  double glyphShare = 0;       // setGlyphShare's, from the second picture on
};

}  // namespace platform

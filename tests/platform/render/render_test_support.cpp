/*
 * Builds throwaway worlds for rendering tests. A test writes SVGs into the world's own folder,
 * places a camera and sprites that look those pictures up by name, draws a frame and reads pixels
 * back. An SVG has to be written before the sprite that names it is made.
 */
#include "render_test_support.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace platform::test {

std::filesystem::path makeTempDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  // The process id separates test processes running at once and the counter separates calls within
  // one, as in lanefire_render_4242_0 and then lanefire_render_4242_1.
  auto dir = std::filesystem::temp_directory_path() /
             ("lanefire_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  return dir;
}

std::string solidSvg(float w, float h, const std::string& fill, float opacity) {
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
    << " " << h << "\"><rect x=\"0\" y=\"0\" width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill
    << "\" fill-opacity=\"" << opacity << "\"/></svg>";
  return s.str();
}

namespace {
std::filesystem::path freshRoot() {
  auto dir = makeTempDir("render");
  std::filesystem::create_directories(dir / "sprites");
  return dir;
}
}  // namespace

// Members initialise in declaration order, so the folder exists before resources takes its path.
RenderWorld::RenderWorld(int width, int height)
    : root(freshRoot()), resources(root.string(), log), scene(log, random, time), sprites(resources, log) {
  log.echoToStderr = false;
  render = std::make_unique<RenderSystem>(scene, resources, log, sprites, nullptr, width, height);
}

RenderWorld::~RenderWorld() {
  // The renderer refers to the scene and sprites, so it goes first, while they and the folder
  // still exist.
  render.reset();
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void RenderWorld::addSvg(const std::string& name, const std::string& svg) {
  // The temporary stream closes at the end of this statement, so the file is complete for the next
  // lookup.
  std::ofstream(root / "sprites" / (name + ".svg")) << svg;
}

Camera& RenderWorld::makeCamera(float halfHeight, Color background, Vec2 at) {
  SceneObject& o = scene.create("Camera");
  o.transform.localPosition = {at.x, at.y, -10};
  camera = o.add<Camera>();
  camera->orthographicSize = halfHeight;
  camera->backgroundColor = background;
  camera->setPixelSize(render->width(), render->height());
  scene.flush();
  return *camera;
}

SpriteRenderer& RenderWorld::makeSprite(const std::string& sprite, Vec2 at, int layer, int order) {
  SceneObject& o = scene.create(sprite);
  o.transform.localPosition = {at.x, at.y, 0};
  auto* r = o.add<SpriteRenderer>();
  r->sprite = sprites.get(sprite);
  r->sortingLayer = layer;
  r->sortingOrder = order;
  return *r;
}

void RenderWorld::draw() {
  scene.flush();
  ++time.frameCount;
  render->render();
}

std::uint32_t RenderWorld::pixel(int x, int y) {
  Uint32 p = 0;
  SDL_Rect r{x, y, 1, 1};
  // The pitch is 4 bytes, one ARGB pixel; if the read fails, p stays 0 and reads as black.
  SDL_RenderReadPixels(render->sdlRenderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
  // Drops alpha: 0xFFFF0000 becomes 0xFF0000.
  return p & 0xFFFFFF;
}

}  // namespace platform::test

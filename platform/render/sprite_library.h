// Every sprite the game can draw, by name (the SVG file stem under assets/sprites/). Looking a sprite
// up reads only the SVG's size, so headless runs and tests never rasterise; the renderer rasterises
// each sprite once, on first draw, at the resolution the screen needs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/sprite.h"

namespace platform {

class Resources;
class Log;

class SpriteLibrary {
 public:
  SpriteLibrary(Resources& resources, Log& log);
  ~SpriteLibrary();

  // The sprite of that name; a missing or unreadable file logs once and gives a visible placeholder
  // (a magenta square of one unit) rather than null, so the game never draws nothing silently.
  const Sprite* get(std::string_view name);
  bool has(std::string_view name) const;
  std::string svgPath(const Sprite& sprite) const;
  std::size_t size() const { return sprites_.size(); }

 private:
  Resources* resources_;
  Log* log_;
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
  int nextId_ = 0;
};

}  // namespace platform

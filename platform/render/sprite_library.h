// Every sprite the game can draw, by name (the SVG file stem under assets/sprites/). Looking a sprite
// up reads only the SVG's size, so headless runs and tests never rasterise; the renderer rasterises
// each sprite once, on first draw, at the resolution the screen needs.
#pragma once

#include <cstdint>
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
  // Whether the sprite's picture is made ahead of need for renderers that may show it but do not
  // (a pooled object, a look play may swap in). A sprite set aside is made only once an active
  // renderer shows it, and a picture of its own size is let go once nothing has drawn it for a
  // moment: play that will swap such pictures in (the next road kind's look) sets them ahead again
  // in good time, and the workers make them before they are needed.
  void setMadeAhead(const Sprite& sprite, bool ahead);
  // Bumped whenever a sprite is set ahead or aside, so the renderer knows to look again.
  std::uint64_t madeAheadChanges() const { return madeAheadChanges_; }

 private:
  Resources* resources_;
  Log* log_;
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
  int nextId_ = 0;
  std::uint64_t madeAheadChanges_ = 0;
};

}  // namespace platform

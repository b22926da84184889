#include "platform/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/render/svg_size.h"

namespace platform {

namespace {
// The game's largest art is about 1500 user units on a side. A declared size far past that is a
// slip in the file (width="100000"), and a sprite that large makes SDL's software renderer build a
// scratch picture of the whole drawn size for a turned draw: gigabytes. Such a sprite is drawn at
// this size instead, its shape kept.
constexpr float kMaxDeclaredSide = 4096;  // user units
}  // namespace

SpriteLibrary::SpriteLibrary(Resources& resources, Log& log) : resources_(&resources), log_(&log) {}
SpriteLibrary::~SpriteLibrary() = default;

const Sprite* SpriteLibrary::get(std::string_view name) {
  auto it = sprites_.find(std::string(name));
  if (it != sprites_.end()) return it->second.get();

  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::string(name);
  sprite->id = nextId_++;
  std::string rel = "sprites/" + sprite->name + ".svg";
  std::optional<std::string> text;
  if (resources_->exists(rel)) text = resources_->readFile(rel);
  std::optional<SvgInfo> info = text ? readSvgInfo(*text) : std::nullopt;
  if (!info) {
    // Logged once: the failed lookup stays in the map as its placeholder.
    log_->print("Sprite '", sprite->name, "' could not be read from ", resources_->path(rel),
                text ? " (no usable size on its <svg> element)" : " (no such file)",
                "; drawing a magenta placeholder instead");
    sprite->placeholder = true;
    sprite->size = {1, 1};
  } else {
    const float longest = std::max(info->width, info->height);
    const float k = longest > kMaxDeclaredSide ? kMaxDeclaredSide / longest : 1.0f;
    if (k < 1) {
      auto whole = [](float v) { return std::lround(v); };
      log_->print("Sprite '", sprite->name, "' declares ", whole(info->width), "x", whole(info->height),
                  " user units, more than ", whole(kMaxDeclaredSide), " on a side; drawing it at ",
                  whole(info->width * k), "x", whole(info->height * k));
    }
    sprite->size = {info->width * k / 100.0f, info->height * k / 100.0f};
    // Borders are user units of the declared size: they shrink with it.
    sprite->border = {info->border.x * k, info->border.y * k, info->border.w * k, info->border.h * k};
    if (info->hasPivot) sprite->pivot = info->pivot;
    sprite->detail = info->detail * k;
  }
  const Sprite* out = sprite.get();
  sprites_.emplace(sprite->name, std::move(sprite));
  return out;
}

bool SpriteLibrary::has(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  if (it != sprites_.end()) return !it->second->placeholder;
  return resources_->exists("sprites/" + std::string(name) + ".svg");
}

void SpriteLibrary::setMadeAhead(const Sprite& sprite, bool ahead) {
  auto it = sprites_.find(sprite.name);
  if (it == sprites_.end() || it->second.get() != &sprite || it->second->madeAhead == ahead) return;
  it->second->madeAhead = ahead;
  ++madeAheadChanges_;
}

std::string SpriteLibrary::svgPath(const Sprite& sprite) const {
  return resources_->path("sprites/" + sprite.name + ".svg");
}

}  // namespace platform

#include "platform/render/sprite_library.h"

#include <cstdlib>
#include <optional>

#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/render/svg_size.h"

namespace platform {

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
    sprite->size = {info->width / 100.0f, info->height / 100.0f};
    sprite->border = info->border;
    if (info->hasPivot) sprite->pivot = info->pivot;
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

std::string SpriteLibrary::svgPath(const Sprite& sprite) const {
  return resources_->path("sprites/" + sprite.name + ".svg");
}

}  // namespace platform

// Text for the painter: DejaVu Sans (regular and bold) through SDL_ttf, laid out into lines (word
// wrap at a width, '\n' always breaks) and kept as white textures that the painter tints, so a
// colour change never re-rasterises. Textures live in an LRU cache keyed by string, pixel size,
// style and wrap width: a frame of unchanging texts rasterises nothing.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace platform {

class Log;

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> lineWidths;  // pixels
  int width = 0;                // the widest line
  int lineHeight = 0;           // pixels from one baseline to the next
  int height() const { return lineHeight * static_cast<int>(lines.size()); }
};

struct TextKey {
  int pixelSize = 0;
  bool bold = true;
  int wrapWidth = 0;    // 0: no wrapping
  int outline = 0;      // pixels; 0: none
  float alignX = 0.5f;  // line alignment inside the block
};

class TextRenderer {
 public:
  // The default font folder is Debian's fonts-dejavu-core.
  static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

  explicit TextRenderer(Log& log, std::size_t capacity = 512);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Lines and sizes as they would be drawn. Without a font, an estimate (so layout still works).
  TextLayout layout(std::string_view utf8, int pixelSize, bool bold, int wrapWidth);

  // Width and height of the block (the fill, without outline); cached like the textures.
  Vec2 measure(std::string_view utf8, const TextKey& key);

  struct Rendered {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;  // drawn first, `outline` pixels larger on every side
    int width = 0, height = 0;       // of the fill
    int outlinePixels = 0;
  };
  // The textures for this text, made on a cache miss. Null textures if the text is empty or no font.
  const Rendered& render(SDL_Renderer* renderer, std::string_view utf8, const TextKey& key);
  // Forget every texture (the renderer they belong to is going).
  void clearTextures();

  std::size_t cachedTextures() const { return entries_.size(); }
  std::int64_t rasterised() const { return rasterised_; }  // cache misses so far, for tests

 private:
  _TTF_Font* font(int pixelSize, bool bold, int outline);
  struct Entry {
    std::uint64_t hash;
    std::string text;
    TextKey key;
    Rendered rendered;
  };
  void destroy(Entry& e);

  Log* log_;
  std::size_t capacity_;
  bool ownsTtf_ = false;
  bool fontMissingLogged_ = false;
  std::unordered_map<std::uint64_t, _TTF_Font*> fonts_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::uint64_t, std::list<Entry>::iterator> index_;
  struct Measured {
    std::string text;
    TextKey key;
    Vec2 size;
  };
  std::unordered_map<std::uint64_t, Measured> measured_;  // dropped whole when it grows past capacity
  Rendered empty_;
  std::int64_t rasterised_ = 0;
};

}  // namespace platform

// Text for the painter: DejaVu Sans (regular and bold) through SDL_ttf, laid out into lines (word
// wrap at a width, '\n' always breaks) and drawn glyph by glyph from white glyph pictures packed
// into a few atlas textures, which the painter tints, so a colour change never re-rasterises and a
// new string of glyphs seen before (the HUD's distance, a score) costs no picture at all.
//
// Layout follows SDL_ttf's own: pen positions in 1/64 pixel from each glyph's advance as SDL_ttf's
// shaper lays it out, every glyph placed at the floor of its pen position, so a text looks the same
// glyph for glyph as a whole string rasterised by SDL_ttf. Laying out and measuring use buffers kept
// between calls and a measurement cache of fixed size: once play is under way, neither allocates.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/shelf_packer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace platform {

class Log;

// The lines of a text as strings, for tests and tools (it allocates; drawing never uses it).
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

// One glyph picture to draw: its place in an atlas page and its top-left, in pixels from the block's.
struct GlyphQuad {
  SDL_Texture* texture = nullptr;
  int srcX = 0, srcY = 0, w = 0, h = 0;
  int x = 0, y = 0;
};

class TextRenderer {
 public:
  // The default font folder is Debian's fonts-dejavu-core.
  static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
  // Atlas pages: a page holds a few hundred glyphs of HUD size. When every page is full, all
  // pictures are dropped and the glyphs in use are rasterised again.
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 6;
  // Glyph metrics and pictures kept, over every font size; the table starts over when it is full.
  static constexpr std::size_t kGlyphSlots = 8192;
  // Fonts open at once, over every size and outline; the rest open again for a glyph not made yet.
  static constexpr int kOpenFaces = 8;
  // Texts up to this many bytes are kept in the measurement cache; longer ones are measured anew.
  static constexpr std::size_t kMeasuredTextBytes = 96;

  explicit TextRenderer(Log& log, std::size_t measureCapacity = 2048);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Lines and sizes as they would be drawn. Without a font, an estimate (so layout still works).
  TextLayout layout(std::string_view utf8, int pixelSize, bool bold, int wrapWidth);

  // Width and height of the block (the fill, without outline).
  Vec2 measure(std::string_view utf8, const TextKey& key);

  struct Block {
    int width = 0, height = 0;  // of the fill
    const GlyphQuad* fill = nullptr;
    int fillCount = 0;
    const GlyphQuad* outline = nullptr;  // drawn first, each `outline` pixels larger on every side
    int outlineCount = 0;
  };
  // The glyphs of this text, laid out, with pictures made for glyphs not seen before. Valid until
  // the next call. Empty if the text is or no font could be opened. With `makeUntil` set, a text
  // that needs a glyph not made yet is left empty once that time has passed (it is made when
  // asked again: a frame that meets a whole new screen shows its texts over a few frames rather
  // than making a hundred glyphs in one).
  const Block& prepare(SDL_Renderer* renderer, std::string_view utf8, const TextKey& key,
                       std::chrono::steady_clock::time_point makeUntil = {});
  // Texts left empty so far because their glyphs could wait (see prepare).
  std::int64_t putOff() const { return putOff_; }
  // Forget every texture (the renderer they belong to is going).
  void clearTextures();

  int atlasPages() const { return static_cast<int>(pages_.size()); }
  std::int64_t rasterised() const { return rasterised_; }  // glyph pictures made so far, for tests

 private:
  struct Face {
    _TTF_Font* font = nullptr;
    int pixelSize = 0;
    bool bold = true;
    int outline = 0;
    int lineSkip = 0;
    int ascent = 0;
    std::uint64_t lastUse = 0;  // when its font was last needed (fonts of faces long unused are closed)
  };
  // Metrics of one glyph of one face, and where its picture is once drawn.
  struct Glyph {
    std::uint64_t key = 0;                      // (face + 1) << 32 | code point; 0: a free slot
    std::int32_t advance = 0;                   // 1/64 pixel
    std::int16_t minX = 0, maxX = 0, maxY = 0;  // pixels from the pen, y up from the baseline
    std::int8_t picture = 0;                    // kNone, kInk or kBlank
    std::uint8_t page = 0;
    std::int16_t srcX = 0, srcY = 0, w = 0, h = 0;
    std::int16_t offX = 0, offY = 0;  // picture's top-left from the pen at the line's top
  };
  struct Char {
    std::uint32_t code;
    std::uint32_t byte;  // where it starts in the text
    std::int32_t advance;
    std::int16_t minX, maxX, maxY;
  };
  struct Line {
    std::uint32_t begin, end;  // chars_ indices
    int width, minX, minY;     // as SDL_ttf sizes the line
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    ShelfPacker shelves;
  };

  int face(int pixelSize, bool bold, int outline);  // index into faces_, -1 without a font
  // The font file's bytes, read once: every size is a face of its own, and one read from the
  // file would seek and read for every glyph it loads.
  const std::string& fontBytes(const std::string& path);
  Glyph& glyph(int face, std::uint32_t code);
  // Whether every glyph of the text has its picture (or needs none) in these faces, making nothing.
  bool madeAlready(std::string_view utf8, int pixelSize, bool bold, int outline) const;
  const Glyph* findGlyph(int face, std::uint32_t code) const;
  int findFace(int pixelSize, bool bold, int outline) const;
  int advanceOf(Face& f, std::uint32_t code);
  // The face's font, opened again if it was closed; it then counts as the most recently used.
  _TTF_Font* fontOf(Face& face);
  _TTF_Font* openFont(Face& face);  // sets face.font (null if it cannot)
  void closeOldFonts(const Face& keep);
  void resetGlyphs();
  void dropPictures();
  // Makes the glyph's picture; offsets from the fill glyph's metrics (the outline's sit around it).
  void rasterise(Glyph& g, Face& f, const Char& fillMetrics, int fillAscent);
  bool pack(int w, int h, int* page, int* x, int* y);
  // Fills chars_ and lines_ for the text; returns the block's width.
  int layOut(std::string_view utf8, int face, int pixelSize, int wrapWidth);
  Line lineOf(std::uint32_t begin, std::uint32_t end, int ascent) const;
  int widthOf(std::uint32_t begin, std::uint32_t end) const { return lineOf(begin, end, 0).width; }

  Log* log_;
  bool ownsTtf_ = false;
  std::unordered_map<std::string, std::string> fontFiles_;  // path -> bytes (empty: unreadable)
  // Made once, so opening a face again allocates nothing of ours.
  const std::string regularPath_ = std::string(kFontDir) + "DejaVuSans.ttf";
  const std::string boldPath_ = std::string(kFontDir) + "DejaVuSans-Bold.ttf";
  std::uint64_t useClock_ = 0;
  bool fontMissingLogged_ = false;
  std::vector<Face> faces_;
  std::unordered_map<std::uint64_t, int> faceIndex_;
  std::unique_ptr<Glyph[]> glyphs_;
  std::size_t glyphCount_ = 0;
  std::uint64_t generation_ = 0;  // bumped whenever pictures are dropped
  SDL_Renderer* pagesRenderer_ = nullptr;
  std::vector<Page> pages_;
  std::vector<std::uint32_t> scratch_;  // one glyph's cell on its way into a page
  std::string repeat_;                  // a character many times over, to measure its advance

  std::vector<Char> chars_;
  std::vector<Line> lines_;
  std::vector<GlyphQuad> fillQuads_, outlineQuads_;
  Block block_;

  struct Measured {
    std::uint64_t hash = 0;
    std::uint32_t length = 0;  // 0: free
    TextKey key;
    Vec2 size;
    char text[kMeasuredTextBytes];
  };
  std::unique_ptr<Measured[]> measured_;
  std::size_t measuredMask_ = 0;
  std::int64_t rasterised_ = 0;
  std::int64_t putOff_ = 0;
};

}  // namespace platform

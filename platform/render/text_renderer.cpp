#include "platform/render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/hash.h"
#include "platform/core/log.h"

namespace platform {
namespace {

constexpr std::int8_t kNone = 0;   // no picture made yet
constexpr std::int8_t kInk = 1;    // a picture in a page
constexpr std::int8_t kBlank = 2;  // nothing to draw (a space), or it could not be made

// The measurement cache's key: what changes a block's size (not its alignment or outline).
std::uint64_t measureHash(std::string_view text, const TextKey& k) {
  const int ints[3] = {k.pixelSize, k.bold ? 1 : 0, k.wrapWidth};
  return fnv1a(fnv1a(kFnvOffset, text.data(), text.size()), ints, sizeof ints);
}

// Measuring ignores alignment and outline: they change where glyphs go, not the block's size.
bool sameMeasureKey(const TextKey& a, const TextKey& b) {
  return a.pixelSize == b.pixelSize && a.bold == b.bold && a.wrapWidth == b.wrapWidth;
}

// The next code point; malformed bytes read as U+FFFD, one byte at a time, as SDL_ttf reads them.
std::uint32_t decode(std::string_view s, std::size_t& i) {
  auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 4;
  if (n == 0) {
    ++i;
    return c;
  }
  if (n == 4 || i + n >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  std::uint32_t v = c & (0x3Fu >> n);
  for (std::size_t k = 1; k <= n; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    v = (v << 6) | (b & 0x3F);
  }
  i += n + 1;
  if ((v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF) return 0xFFFD;
  return v;
}

void encode(std::uint32_t v, std::string& out) {
  if (v < 0x80) {
    out += static_cast<char>(v);
  } else if (v < 0x800) {
    out += static_cast<char>(0xC0 | (v >> 6));
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else if (v < 0x10000) {
    out += static_cast<char>(0xE0 | (v >> 12));
    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (v >> 18));
    out += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (v & 0x3F));
  }
}

std::size_t slotOf(std::uint64_t key) {
  static_assert((TextRenderer::kGlyphSlots & (TextRenderer::kGlyphSlots - 1)) == 0);
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 40) & (TextRenderer::kGlyphSlots - 1);
}

}  // namespace

TextRenderer::TextRenderer(Log& log, std::size_t measureCapacity)
    : log_(&log), glyphs_(std::make_unique<Glyph[]>(kGlyphSlots)) {
  // SDL_ttf counts its users: every renderer's text takes one reference and gives it back.
  if (TTF_Init() == 0)
    ownsTtf_ = true;
  else
    log_->print("SDL_ttf could not start: ", TTF_GetError(), "; texts will not be drawn");
  std::size_t cap = 64;
  while (cap < measureCapacity) cap *= 2;
  measured_ = std::make_unique<Measured[]>(cap);
  measuredMask_ = cap - 1;
  // Room for the texts a screen shows, so the first frames of play do not grow them.
  chars_.reserve(512);
  lines_.reserve(32);
  fillQuads_.reserve(512);
  outlineQuads_.reserve(512);
  // A first sight of a glyph during play (the HUD's first 9) should not allocate either.
  scratch_.reserve(160 * 160);
  repeat_.reserve(4 * 128 + 1);
}

TextRenderer::~TextRenderer() {
  clearTextures();
  if (TTF_WasInit())
    for (Face& f : faces_)
      if (f.font) TTF_CloseFont(f.font);
  faces_.clear();
  if (ownsTtf_) TTF_Quit();
}

namespace {
std::uint64_t faceKey(int pixelSize, bool bold, int outline) {
  return static_cast<std::uint64_t>(std::clamp(pixelSize, 1, 1000)) | (bold ? 1ULL << 20 : 0) |
         (static_cast<std::uint64_t>(outline) << 21);
}
}  // namespace

int TextRenderer::findFace(int pixelSize, bool bold, int outline) const {
  auto it = faceIndex_.find(faceKey(pixelSize, bold, outline));
  return it == faceIndex_.end() ? -2 : it->second;  // -2: never asked for; -1: no font
}

const TextRenderer::Glyph* TextRenderer::findGlyph(int faceIndex, std::uint32_t code) const {
  const std::uint64_t key = (static_cast<std::uint64_t>(faceIndex + 1) << 32) | code;
  for (std::size_t i = slotOf(key); glyphs_[i].key != 0; i = (i + 1) & (kGlyphSlots - 1))
    if (glyphs_[i].key == key) return &glyphs_[i];
  return nullptr;
}

bool TextRenderer::madeAlready(std::string_view text, int pixelSize, bool bold, int outline) const {
  const int fill = findFace(pixelSize, bold, 0);
  const int edge = outline > 0 ? findFace(pixelSize, bold, outline) : -1;
  if (fill == -2 || edge == -2) return false;
  if (fill < 0) return true;  // no font: nothing would be made
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t code = decode(text, i);
    if (code == '\n' || code == 0xFEFF) continue;
    for (int f : {fill, edge}) {
      if (f < 0) continue;
      const Glyph* g = findGlyph(f, code);
      if (!g || g->picture == kNone) return false;
    }
  }
  return true;
}

int TextRenderer::face(int pixelSize, bool bold, int outline) {
  pixelSize = std::clamp(pixelSize, 1, 1000);
  const std::uint64_t key = faceKey(pixelSize, bold, outline);
  auto it = faceIndex_.find(key);
  if (it != faceIndex_.end()) return it->second;
  Face made{nullptr, pixelSize, bold, outline};
  int index = -1;
  if (TTF_Font* f = openFont(made)) {
    index = static_cast<int>(faces_.size());
    made.lineSkip = TTF_FontLineSkip(f);
    made.ascent = TTF_FontAscent(f);
    made.lastUse = ++useClock_;
    faces_.push_back(made);
    closeOldFonts(faces_.back());
  }
  faceIndex_[key] = index;
  return index;
}

TTF_Font* TextRenderer::openFont(Face& face) {
  if (!TTF_WasInit()) return nullptr;
  auto open = [&](const std::string& path) -> TTF_Font* {
    const std::string& bytes = fontBytes(path);
    if (bytes.empty()) return TTF_OpenFont(path.c_str(), face.pixelSize);  // for SDL_ttf's own message
    return TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, face.pixelSize);
  };
  TTF_Font* f = open(face.bold ? boldPath_ : regularPath_);
  if (!f && face.bold) f = open(regularPath_);
  if (!f && !fontMissingLogged_) {
    fontMissingLogged_ = true;
    log_->print("The font ", face.bold ? boldPath_ : regularPath_, " could not be opened (", TTF_GetError(),
                "); install fonts-dejavu-core. Texts will not be drawn");
  }
  if (f) {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (face.outline > 0) TTF_SetFontOutline(f, face.outline);
  }
  face.font = f;
  return f;
}

TTF_Font* TextRenderer::fontOf(Face& face) {
  face.lastUse = ++useClock_;
  if (face.font) return face.font;
  if (openFont(face)) closeOldFonts(face);
  return face.font;
}

void TextRenderer::closeOldFonts(const Face& keep) {
  // A face holds a few hundred kilobytes (the shaper's tables, the font engine's, a glyph
  // cache), and the texts of a game come in dozens of sizes: only the faces that made glyphs
  // last stay open. Glyphs once made need none, so a face closed is opened again only for a
  // glyph it has not made yet.
  int open = 0;
  for (const Face& f : faces_) open += f.font != nullptr;
  while (open > kOpenFaces) {
    Face* oldest = nullptr;
    for (Face& f : faces_)
      if (f.font && &f != &keep && (!oldest || f.lastUse < oldest->lastUse)) oldest = &f;
    if (!oldest) break;
    TTF_CloseFont(oldest->font);
    oldest->font = nullptr;
    --open;
  }
}

const std::string& TextRenderer::fontBytes(const std::string& path) {
  auto it = fontFiles_.find(path);
  if (it != fontFiles_.end()) return it->second;
  std::string bytes;
  std::size_t size = 0;
  if (void* data = SDL_LoadFile(path.c_str(), &size)) {
    bytes.assign(static_cast<const char*>(data), size);
    SDL_free(data);
  }
  return fontFiles_.emplace(path, std::move(bytes)).first->second;
}

int TextRenderer::advanceOf(Face& f, std::uint32_t code) {
  // SDL_ttf's shaper advances the pen in 1/64 pixel, and a whole string is placed from those
  // positions; the glyph metrics give the advance only rounded up to a pixel, which would drift a
  // pixel every few glyphs. A line of 64 and one of 128 copies differ by exactly 64 advances, and
  // SDL_ttf reports a line's end as the whole pixel its pen reaches.
  repeat_.clear();
  for (int i = 0; i < 64; ++i) encode(code, repeat_);
  int w64 = 0, w128 = 0, h = 0;
  TTF_Font* font = fontOf(f);
  bool ok = TTF_SizeUTF8(font, repeat_.c_str(), &w64, &h) == 0;
  repeat_ += repeat_;
  ok = ok && TTF_SizeUTF8(font, repeat_.c_str(), &w128, &h) == 0;
  if (ok) return std::max(0, w128 - w64);
  int adv = 0;
  TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &adv);
  return adv * 64;
}

TextRenderer::Glyph& TextRenderer::glyph(int faceIndex, std::uint32_t code) {
  const std::uint64_t key = (static_cast<std::uint64_t>(faceIndex + 1) << 32) | code;
  std::size_t i = slotOf(key);
  while (glyphs_[i].key != 0) {
    if (glyphs_[i].key == key) return glyphs_[i];
    i = (i + 1) & (kGlyphSlots - 1);
  }
  if (glyphCount_ >= kGlyphSlots * 3 / 4) {
    // Full: start over. Glyphs in use come back as texts ask for them.
    resetGlyphs();
    i = slotOf(key);
  }
  Glyph& g = glyphs_[i];
  g = Glyph{};
  g.key = key;
  ++glyphCount_;
  Face& f = faces_[static_cast<std::size_t>(faceIndex)];
  if (f.outline == 0) {
    // The outline's glyphs are placed by the fill's metrics, so only fill faces need them.
    int minX = 0, maxX = 0, minY = 0, maxY = 0, adv = 0;
    if (TTF_GlyphMetrics32(fontOf(f), code, &minX, &maxX, &minY, &maxY, &adv) == 0) {
      g.minX = static_cast<std::int16_t>(minX);
      g.maxX = static_cast<std::int16_t>(maxX);
      g.maxY = static_cast<std::int16_t>(maxY);
    }
    g.advance = advanceOf(f, code);
  }
  return g;
}

void TextRenderer::resetGlyphs() {
  for (std::size_t i = 0; i < kGlyphSlots; ++i) glyphs_[i] = Glyph{};
  glyphCount_ = 0;
  dropPictures();
}

void TextRenderer::dropPictures() {
  for (std::size_t i = 0; i < kGlyphSlots; ++i) glyphs_[i].picture = kNone;
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
  ++generation_;
}

void TextRenderer::clearTextures() {
  dropPictures();
  pagesRenderer_ = nullptr;
}

bool TextRenderer::pack(int w, int h, int* page, int* x, int* y) {
  const bool oversize = w > kPageSize || h > kPageSize;
  // A shelf a little taller than the glyph takes it; a much taller one is left for tall glyphs.
  if (!oversize)
    for (std::size_t p = 0; p < pages_.size(); ++p)
      if (pages_[p].shelves.place(w, h, 3, 5, x, y)) {
        *page = static_cast<int>(p);
        return true;
      }
  if (pages_.size() >= static_cast<std::size_t>(kMaxPages)) return false;
  // A glyph larger than a page gets a page of its own size.
  const int pw = oversize ? w : kPageSize, ph = oversize ? h : kPageSize;
  SDL_Texture* texture = SDL_CreateTexture(pagesRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
  if (!texture) {
    log_->print("Could not make a glyph atlas page: ", SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Glyphs are drawn texel for texel.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  pages_.push_back({texture, ShelfPacker(pw, ph, 256)});
  pages_.back().shelves.place(w, h, 3, 5, x, y);
  *page = static_cast<int>(pages_.size() - 1);
  return true;
}

void TextRenderer::rasterise(Glyph& g, Face& f, const Char& fill, int fillAscent) {
  ++rasterised_;
  g.picture = kBlank;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderGlyph32_Blended(fontOf(f), static_cast<Uint32>(g.key & 0xFFFFFFFFu), white);
  if (!s) return;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return;
    s = c;
  }
  auto row = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  };
  // Only the inked part is kept: the picture SDL_ttf makes is a whole line tall.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (row(y)[x] >> 24) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) {
    SDL_FreeSurface(s);
    return;
  }
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  // A clear border of one texel around each picture, so a filtered draw never picks up a neighbour.
  const int cw = w + 2, ch = h + 2;
  int page = 0, px = 0, py = 0;
  if (!pack(cw, ch, &page, &px, &py)) {
    // Every page is full: start the pages over; the glyphs in use come back as they are drawn.
    dropPictures();
    g.picture = kBlank;
    if (!pack(cw, ch, &page, &px, &py)) {
      SDL_FreeSurface(s);
      return;
    }
  }
  scratch_.assign(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch), 0x00FFFFFFu);
  for (int y = 0; y < h; ++y)
    std::memcpy(&scratch_[static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(cw) + 1], row(y0 + y) + x0,
                static_cast<std::size_t>(w) * 4);
  SDL_FreeSurface(s);
  SDL_Rect cell{px, py, cw, ch};
  SDL_Texture* tex = pages_[static_cast<std::size_t>(page)].texture;
  if (SDL_UpdateTexture(tex, &cell, scratch_.data(), cw * 4) != 0) return;
  // SDL_ttf's picture of one glyph has the pen at (xs, ys): past any part of the glyph left of
  // the pen or above the ascent, and the outline's width.
  const int xs = std::max(0, -static_cast<int>(fill.minX)) + f.outline;
  const int ys = std::max(0, static_cast<int>(fill.maxY) - fillAscent) + f.outline;
  g.picture = kInk;
  g.page = static_cast<std::uint8_t>(page);
  g.srcX = static_cast<std::int16_t>(px + 1);
  g.srcY = static_cast<std::int16_t>(py + 1);
  g.w = static_cast<std::int16_t>(w);
  g.h = static_cast<std::int16_t>(h);
  g.offX = static_cast<std::int16_t>(x0 - xs);
  g.offY = static_cast<std::int16_t>(y0 - ys);
}

TextRenderer::Line TextRenderer::lineOf(std::uint32_t begin, std::uint32_t end, int ascent) const {
  // As SDL_ttf sizes a line: each glyph at the whole pixel its pen is in, the line from the
  // leftmost ink (or the start) to the rightmost ink (or where the pen ends).
  int pen = 0, minX = 0, maxX = 0, minY = 0;
  for (std::uint32_t k = begin; k < end; ++k) {
    const Char& c = chars_[k];
    const int px = pen >> 6;
    minX = std::min(minX, px + c.minX);
    maxX = std::max(maxX, px + c.maxX);
    minY = std::min(minY, ascent - c.maxY);
    pen += c.advance;
  }
  maxX = std::max(maxX, pen >> 6);
  return {begin, end, end > begin ? maxX - minX : 0, minX, minY};
}

int TextRenderer::layOut(std::string_view text, int faceIndex, int pixelSize, int wrapWidth) {
  chars_.clear();
  lines_.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<std::uint32_t>(i);
    const std::uint32_t code = decode(text, i);
    if (code == 0xFEFF) continue;  // a byte order mark takes no room
    Char c{code, byte, 0, 0, 0, 0};
    if (code == '\n') {
      // Breaks the line; never measured.
    } else if (faceIndex >= 0) {
      const Glyph& g = glyph(faceIndex, code);
      c.advance = g.advance, c.minX = g.minX, c.maxX = g.maxX, c.maxY = g.maxY;
    } else {
      // No font: an estimate from the bytes, so layout still works.
      c.advance = static_cast<std::int32_t>(std::lround((i - byte) * pixelSize * 0.55f * 64));
    }
    chars_.push_back(c);
  }
  const int ascent = faceIndex >= 0 ? faces_[static_cast<std::size_t>(faceIndex)].ascent : 0;
  auto code = [&](std::uint32_t k) { return chars_[k].code; };
  int width = 0;
  auto emit = [&](std::uint32_t b, std::uint32_t e) {
    // Trailing spaces never count towards a line's width: alignment would look off by one space.
    while (e > b && code(e - 1) == ' ') --e;
    lines_.push_back(lineOf(b, e, ascent));
    width = std::max(width, lines_.back().width);
  };

  const auto n = static_cast<std::uint32_t>(chars_.size());
  std::uint32_t start = 0;
  for (;;) {
    std::uint32_t nl = start;
    while (nl < n && code(nl) != '\n') ++nl;
    std::uint32_t paraEnd = nl;
    if (paraEnd > start && code(paraEnd - 1) == '\r') --paraEnd;
    if (wrapWidth <= 0 || widthOf(start, paraEnd) <= wrapWidth) {
      emit(start, paraEnd);
    } else {
      // Greedy: as many words as fit; a word wider than the box alone breaks between characters.
      std::uint32_t lineStart = start;
      while (lineStart < paraEnd) {
        while (lineStart < paraEnd && code(lineStart) == ' ') ++lineStart;
        if (lineStart >= paraEnd) break;
        std::uint32_t fitEnd = lineStart;  // end of the longest run of whole words that fits
        std::uint32_t pos = lineStart;
        while (pos < paraEnd) {
          std::uint32_t wordEnd = pos;
          while (wordEnd < paraEnd && code(wordEnd) != ' ') ++wordEnd;
          if (widthOf(lineStart, wordEnd) > wrapWidth) break;
          fitEnd = wordEnd;
          pos = wordEnd;
          while (pos < paraEnd && code(pos) == ' ') ++pos;
        }
        if (fitEnd == lineStart) {
          // Not even one word fits: take as many characters as fit (at least one).
          std::uint32_t end = lineStart + 1;
          while (end < paraEnd && code(end) != ' ' && widthOf(lineStart, end + 1) <= wrapWidth) ++end;
          fitEnd = end;
        }
        emit(lineStart, fitEnd);
        lineStart = fitEnd;
      }
    }
    if (nl >= n) break;
    start = nl + 1;
  }
  return width;
}

TextLayout TextRenderer::layout(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
  TextLayout out;
  const int f = face(pixelSize, bold, 0);
  out.lineHeight =
      f >= 0 ? faces_[static_cast<std::size_t>(f)].lineSkip : static_cast<int>(std::lround(pixelSize * 1.17f));
  out.width = layOut(text, f, pixelSize, wrapWidth);
  auto byteAt = [&](std::uint32_t k) {
    return k < chars_.size() ? chars_[k].byte : static_cast<std::uint32_t>(text.size());
  };
  for (const Line& l : lines_) {
    out.lines.emplace_back(l.end > l.begin ? text.substr(byteAt(l.begin), byteAt(l.end) - byteAt(l.begin)) : "");
    out.lineWidths.push_back(l.width);
  }
  return out;
}

Vec2 TextRenderer::measure(std::string_view text, const TextKey& key) {
  if (text.empty()) return {0, 0};
  const bool cacheable = text.size() <= kMeasuredTextBytes;
  const std::uint64_t h = measureHash(text, key);
  Measured* slot = nullptr;
  if (cacheable) {
    // Open addressing over a few neighbours; a miss takes a free one or overwrites the first.
    for (std::size_t probe = 0; probe < 4; ++probe) {
      Measured& m = measured_[(h + probe) & measuredMask_];
      if (m.length == text.size() && m.hash == h && sameMeasureKey(m.key, key) &&
          std::memcmp(m.text, text.data(), text.size()) == 0)
        return m.size;
      if (!slot && m.length == 0) slot = &m;
    }
    if (!slot) slot = &measured_[h & measuredMask_];
  }
  const int f = face(key.pixelSize, key.bold, 0);
  const int lineHeight =
      f >= 0 ? faces_[static_cast<std::size_t>(f)].lineSkip : static_cast<int>(std::lround(key.pixelSize * 1.17f));
  const int width = layOut(text, f, key.pixelSize, key.wrapWidth);
  const Vec2 size{static_cast<float>(width), static_cast<float>(lineHeight * static_cast<int>(lines_.size()))};
  if (slot) {
    slot->hash = h;
    slot->length = static_cast<std::uint32_t>(text.size());
    slot->key = key;
    slot->size = size;
    std::memcpy(slot->text, text.data(), text.size());
  }
  return size;
}

const TextRenderer::Block& TextRenderer::prepare(SDL_Renderer* renderer, std::string_view text, const TextKey& key,
                                                 std::chrono::steady_clock::time_point makeUntil) {
  block_ = {};
  if (text.empty() || key.pixelSize <= 0 || !renderer) return block_;
  if (makeUntil != std::chrono::steady_clock::time_point{} && std::chrono::steady_clock::now() > makeUntil &&
      (renderer != pagesRenderer_ || !madeAlready(text, key.pixelSize, key.bold, key.outline))) {
    ++putOff_;
    return block_;
  }
  const int f = face(key.pixelSize, key.bold, 0);
  if (f < 0) return block_;
  const int of = key.outline > 0 ? face(key.pixelSize, key.bold, key.outline) : -1;
  if (renderer != pagesRenderer_) {
    clearTextures();
    pagesRenderer_ = renderer;
  }
  const int width = layOut(text, f, key.pixelSize, key.wrapWidth);
  if (width <= 0) return block_;
  const int lineSkip = faces_[static_cast<std::size_t>(f)].lineSkip;
  const int ascent = faces_[static_cast<std::size_t>(f)].ascent;

  auto add = [&](std::vector<GlyphQuad>& quads, int faceIndex, const Char& c, int x, int y) {
    Glyph& g = glyph(faceIndex, c.code);
    if (g.picture == kNone) rasterise(g, faces_[static_cast<std::size_t>(faceIndex)], c, ascent);
    if (g.picture == kInk) quads.push_back({pages_[g.page].texture, g.srcX, g.srcY, g.w, g.h, x + g.offX, y + g.offY});
  };
  // A picture made for this text can drop the others (a full atlas): then the text starts over,
  // on pages that now hold its glyphs.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::uint64_t generation = generation_;
    fillQuads_.clear();
    outlineQuads_.clear();
    for (std::size_t li = 0; li < lines_.size(); ++li) {
      const Line& l = lines_[li];
      // As SDL_ttf draws a line: shifted right past ink left of the start, down past ink above the ascent.
      const int x = static_cast<int>(std::lround((width - l.width) * key.alignX)) + std::max(0, -l.minX);
      const int y = static_cast<int>(li) * lineSkip + std::max(0, -l.minY);
      int pen = 0;
      for (std::uint32_t k = l.begin; k < l.end; ++k) {
        const Char& c = chars_[k];
        const int px = x + (pen >> 6);
        pen += c.advance;
        if (of >= 0) add(outlineQuads_, of, c, px, y);
        add(fillQuads_, f, c, px, y);
      }
    }
    if (generation == generation_) break;
  }
  block_.width = width;
  block_.height = lineSkip * static_cast<int>(lines_.size());
  block_.fill = fillQuads_.data();
  block_.fillCount = static_cast<int>(fillQuads_.size());
  block_.outline = outlineQuads_.data();
  block_.outlineCount = static_cast<int>(outlineQuads_.size());
  return block_;
}

}  // namespace platform

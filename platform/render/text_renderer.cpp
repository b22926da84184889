#include "platform/render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {
namespace {

std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ULL;
  }
  return h;
}

std::uint64_t hashOf(std::string_view text, const TextKey& k) {
  std::uint64_t h = 1469598103934665603ULL;
  h = fnv(h, text.data(), text.size());
  int ints[4] = {k.pixelSize, k.bold ? 1 : 0, k.wrapWidth, k.outline};
  h = fnv(h, ints, sizeof ints);
  int align = static_cast<int>(std::lround(k.alignX * 1000));
  return fnv(h, &align, sizeof align);
}

bool sameKey(const TextKey& a, const TextKey& b) {
  return a.pixelSize == b.pixelSize && a.bold == b.bold && a.wrapWidth == b.wrapWidth && a.outline == b.outline &&
         std::lround(a.alignX * 1000) == std::lround(b.alignX * 1000);
}

// Byte length of the UTF-8 sequence starting with c (1 for stray continuation bytes).
std::size_t utf8Length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

TextRenderer::TextRenderer(Log& log, std::size_t capacity) : log_(&log), capacity_(std::max<std::size_t>(capacity, 8)) {
  // SDL_ttf counts its users: every renderer's text takes one reference and gives it back.
  if (TTF_Init() == 0)
    ownsTtf_ = true;
  else
    log_->print("SDL_ttf could not start: ", TTF_GetError(), "; texts will not be drawn");
}

TextRenderer::~TextRenderer() {
  clearTextures();
  if (TTF_WasInit())
    for (auto& [key, f] : fonts_)
      if (f) TTF_CloseFont(f);
  fonts_.clear();
  if (ownsTtf_) TTF_Quit();
}

TTF_Font* TextRenderer::font(int pixelSize, bool bold, int outline) {
  pixelSize = std::clamp(pixelSize, 1, 1000);
  std::uint64_t key =
      static_cast<std::uint64_t>(pixelSize) | (bold ? 1ULL << 20 : 0) | (static_cast<std::uint64_t>(outline) << 21);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (TTF_WasInit()) {
    std::string path = std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f && bold) f = TTF_OpenFont((std::string(kFontDir) + "DejaVuSans.ttf").c_str(), pixelSize);
    if (!f && !fontMissingLogged_) {
      fontMissingLogged_ = true;
      log_->print("The font ", path, " could not be opened (", TTF_GetError(),
                  "); install fonts-dejavu-core. Texts will not be drawn");
    }
    if (f) {
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
      if (outline > 0) TTF_SetFontOutline(f, outline);
    }
  }
  fonts_[key] = f;
  return f;
}

TextLayout TextRenderer::layout(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
  TextLayout out;
  TTF_Font* f = font(pixelSize, bold, 0);
  out.lineHeight = f ? TTF_FontLineSkip(f) : static_cast<int>(std::lround(pixelSize * 1.17f));
  std::string scratch;
  auto measure = [&](std::string_view s) -> int {
    if (s.empty()) return 0;
    if (!f) return static_cast<int>(std::lround(s.size() * pixelSize * 0.55f));
    scratch.assign(s);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, scratch.c_str(), &w, &h);
    return w;
  };
  auto emit = [&](std::string_view line) {
    // Trailing spaces never count towards a line's width: alignment would look off by one space.
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    out.lines.emplace_back(line);
    out.lineWidths.push_back(measure(line));
    out.width = std::max(out.width, out.lineWidths.back());
  };

  std::size_t start = 0;
  for (;;) {
    std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (wrapWidth <= 0 || measure(para) <= wrapWidth) {
      emit(para);
    } else {
      // Greedy: as many words as fit; a word wider than the box alone breaks between characters.
      std::size_t lineStart = 0;
      while (lineStart < para.size()) {
        while (lineStart < para.size() && para[lineStart] == ' ') ++lineStart;
        if (lineStart >= para.size()) break;
        std::size_t fitEnd = lineStart;  // end of the longest prefix of whole words that fits
        std::size_t pos = lineStart;
        while (pos < para.size()) {
          std::size_t wordEnd = para.find(' ', pos);
          if (wordEnd == std::string_view::npos) wordEnd = para.size();
          if (measure(para.substr(lineStart, wordEnd - lineStart)) > wrapWidth) break;
          fitEnd = wordEnd;
          pos = wordEnd;
          while (pos < para.size() && para[pos] == ' ') ++pos;
        }
        if (fitEnd == lineStart) {
          // Not even one word fits: take as many characters as fit (at least one).
          std::size_t end = lineStart + utf8Length(static_cast<unsigned char>(para[lineStart]));
          while (end < para.size() && para[end] != ' ') {
            std::size_t next = end + utf8Length(static_cast<unsigned char>(para[end]));
            if (measure(para.substr(lineStart, next - lineStart)) > wrapWidth) break;
            end = next;
          }
          fitEnd = std::min(end, para.size());
        }
        emit(para.substr(lineStart, fitEnd - lineStart));
        lineStart = fitEnd;
      }
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

Vec2 TextRenderer::measure(std::string_view text, const TextKey& key) {
  if (text.empty()) return {0, 0};
  std::uint64_t h = hashOf(text, key);
  auto it = measured_.find(h);
  if (it != measured_.end() && it->second.text == text && sameKey(it->second.key, key)) return it->second.size;
  if (measured_.size() >= capacity_ * 4) measured_.clear();
  TextLayout l = layout(text, key.pixelSize, key.bold, key.wrapWidth);
  Vec2 size{static_cast<float>(l.width), static_cast<float>(l.height())};
  measured_[h] = Measured{std::string(text), key, size};
  return size;
}

void TextRenderer::destroy(Entry& e) {
  if (e.rendered.fill) SDL_DestroyTexture(e.rendered.fill);
  if (e.rendered.outline) SDL_DestroyTexture(e.rendered.outline);
  e.rendered = {};
}

void TextRenderer::clearTextures() {
  for (Entry& e : entries_) destroy(e);
  entries_.clear();
  index_.clear();
}

namespace {

// The layout's lines drawn white into one surface (nullptr if empty).
SDL_Surface* rasterise(TTF_Font* f, const TextLayout& l, float alignX, int pad) {
  if (l.width <= 0 || l.lines.empty()) return nullptr;
  int w = l.width + 2 * pad, h = l.height() + 2 * pad;
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  SDL_FillRect(block, nullptr, 0x00FFFFFF);  // transparent white: filtered edges stay white
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    if (l.lines[i].empty()) continue;
    SDL_Surface* line = TTF_RenderUTF8_Blended(f, l.lines[i].c_str(), white);
    if (!line) continue;
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);  // copy: lines never overlap
    SDL_Rect dst{static_cast<int>(std::lround((l.width - l.lineWidths[i]) * alignX)),
                 static_cast<int>(i) * l.lineHeight, line->w, line->h};
    SDL_BlitSurface(line, nullptr, block, &dst);
    SDL_FreeSurface(line);
  }
  return block;
}

}  // namespace

const TextRenderer::Rendered& TextRenderer::render(SDL_Renderer* renderer, std::string_view text, const TextKey& key) {
  if (text.empty() || key.pixelSize <= 0) return empty_;
  std::uint64_t h = hashOf(text, key);
  auto found = index_.find(h);
  if (found != index_.end()) {
    Entry& e = *found->second;
    if (e.text == text && sameKey(e.key, key)) {
      entries_.splice(entries_.begin(), entries_, found->second);
      return e.rendered;
    }
    destroy(e);  // a hash collision: the newcomer takes the slot
    entries_.erase(found->second);
    index_.erase(found);
  }
  while (entries_.size() >= capacity_) {
    Entry& last = entries_.back();
    index_.erase(last.hash);
    destroy(last);
    entries_.pop_back();
  }

  ++rasterised_;
  Entry e{h, std::string(text), key, {}};
  TTF_Font* f = font(key.pixelSize, key.bold, 0);
  if (f) {
    TextLayout l = layout(text, key.pixelSize, key.bold, key.wrapWidth);
    if (SDL_Surface* s = rasterise(f, l, key.alignX, 0)) {
      e.rendered.fill = SDL_CreateTextureFromSurface(renderer, s);
      e.rendered.width = s->w;
      e.rendered.height = s->h;
      SDL_FreeSurface(s);
    }
    if (key.outline > 0) {
      // The outlined font draws each glyph grown by `outline` on every side, so a line rendered with
      // it and placed where the fill's line starts (in a block grown by the outline) sits exactly
      // around the fill.
      if (TTF_Font* of = font(key.pixelSize, key.bold, key.outline)) {
        if (SDL_Surface* s = rasterise(of, l, key.alignX, key.outline)) {
          e.rendered.outline = SDL_CreateTextureFromSurface(renderer, s);
          SDL_FreeSurface(s);
          e.rendered.outlinePixels = key.outline;
        }
      }
    }
    for (SDL_Texture* t : {e.rendered.fill, e.rendered.outline})
      if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      }
  }
  entries_.push_front(std::move(e));
  index_[h] = entries_.begin();
  return entries_.front().rendered;
}

}  // namespace platform

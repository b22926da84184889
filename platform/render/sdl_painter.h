// The Painter over an SDL renderer: sprites come from the SpriteAtlas, texts from the TextRenderer.
//
// Clipping keeps a stack of allowed areas, each a list of rectangles. A plain clip intersects the
// list with its rect; an inverted clip (everything except r, for the onboarding spotlight) cuts r out
// of every rectangle, leaving up to four pieces per rectangle: the bands above and below r and the
// parts left and right of it. A rounded clip is a stack of rows, each cut or kept the same way. SDL clips to one
// rectangle at a time, so a draw under a clip of several pieces is issued once per piece with that piece as SDL's clip
// rect.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/render/painter.h"

namespace platform {

class SpriteAtlas;
class TextRenderer;
struct GlyphQuad;

class SdlPainter final : public Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text);

  void setSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // A fresh frame: no clip, stats at zero.
  void beginFrame();
  // How long a frame may spend making glyphs for the texts it draws; once that is spent, a text
  // still missing some waits for a later frame (see TextRenderer::prepare). Zero: no limit.
  void setGlyphShare(double seconds) { glyphShare_ = seconds; }

  int width() const override { return width_; }
  int height() const override { return height_; }
  void fillRect(const Rect& r, Color color) override;
  void drawSprite(const Sprite& sprite, const Rect& r, Color tint, float degrees = 0, bool flipX = false,
                  bool flipY = false, const Rect& uv = {0, 0, 1, 1}) override;
  void drawSpriteSliced(const Sprite& sprite, const Rect& r, Color tint, float borderScale = 1) override;
  void drawTriangles(const Sprite* sprite, const PainterVertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
  void drawText(std::string_view utf8, const Rect& r, const TextStyle& style) override;
  Vec2 measureText(std::string_view utf8, const TextStyle& style, float maxWidth) override;
  void pushClip(const Rect& r, bool inverted = false, float cornerRadius = 0) override;
  void popClip() override;

  // Makes the glyph pictures of a text ahead of its first draw, so that drawing it later makes none.
  void prepareText(std::string_view utf8, const TextStyle& style, float boxWidth);

  // Like drawSprite, but rotating about `center` (pixels from r's top-left), as world sprites turn
  // about their pivot.
  void drawSpriteAbout(const Sprite& sprite, const Rect& r, Color tint, float degrees, Vec2 center, bool flipX,
                       bool flipY, const Rect& uv = {0, 0, 1, 1});

  // The rectangles the current clip allows (empty list with clipped() true: nothing is drawn).
  bool clipped() const { return clipDepth_ > 0; }
  const std::vector<SDL_Rect>& clipRects() const;

  // Batches: a text's glyphs from one atlas page count as one, as a batching renderer sends them.
  int drawCalls = 0;
  int textureSwitches = 0;

 private:
  template <class F>
  void clippedDraw(F&& draw);
  void applyClip(const SDL_Rect* r);
  void shapeRows(const SDL_Rect& r, float cornerRadius);
  void bind(SDL_Texture* t);
  void drawGlyphs(const GlyphQuad* quads, int count, float x, float y, SDL_Color tint, float scale);
  // A scaled copy with the software renderer, cut to the screen first.
  void copyScaledInside(SDL_Texture* texture, SDL_Rect src, SDL_FRect dst);

  SDL_Renderer* renderer_;
  SpriteAtlas* atlas_;
  TextRenderer* text_;
  int width_ = 0, height_ = 0;
  bool software_ = false;  // SDL's software renderer draws
  double glyphShare_ = 0;
  double glyphsLeft_ = 0;  // of the share, this frame
  // clips_[0 .. clipDepth_) are in use; the lists beyond are kept for their storage, so masks
  // pushed every frame allocate nothing once play has started.
  std::vector<std::vector<SDL_Rect>> clips_;
  std::size_t clipDepth_ = 0;
  std::vector<SDL_Rect> shape_, cut_;  // scratch for a push: the clip's rows, the pieces being cut
  bool sdlClipOn_ = false;
  SDL_Rect sdlClip_{};
  SDL_Texture* lastTexture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace platform

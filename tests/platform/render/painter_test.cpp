#include "platform/render/painter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_atlas.h"
#include "render_test_support.h"

namespace platform {
namespace {

using test::RenderWorld;

// Fills the whole screen red under the clip the test sets up, then reports which probes were painted.
std::string paintedUnder(RenderWorld& w, const std::function<void(Painter&)>& clip,
                         std::initializer_list<std::pair<int, int>> probes) {
  w.render->addScreenPass(0, [&](Painter& p) {
    clip(p);
    p.fillRect({0, 0, 100, 100}, Color::rgb255(255, 0, 0));
  });
  w.draw();
  std::string out;
  for (auto [x, y] : probes) out += w.pixel(x, y) == 0xFF0000u ? '#' : '.';
  return out;
}

TEST(Painter, InvertedClipPaintsEverywhereButTheHole) {
  RenderWorld w(100, 100);
  w.makeCamera(1, Color::black());
  // Probes: inside the hole, each side of it, the corners, and the hole's edges.
  std::string got =
      paintedUnder(w,
                   [](Painter& p) {
                     p.pushClip({30, 40, 20, 10}, true);
                   },
                   {{35, 45}, {29, 45}, {50, 45}, {35, 39}, {35, 50}, {0, 0}, {99, 99}, {30, 40}, {49, 49}});
  EXPECT_EQ(got, ".######..");
}

// A rounded hole (here a circle) keeps its corners: painted outside the circle, inside the rect.
// A plain rounded clip paints exactly the other way round.
TEST(Painter, RoundedClipCutsACircleAndKeepsTheCorners) {
  // Probes: the centre, the rect's corner, the circle's top and right edges, a point well inside,
  // and the screen's corner.
  const std::initializer_list<std::pair<int, int>> probes = {{50, 50}, {22, 22}, {50, 21}, {79, 50}, {30, 50}, {5, 5}};
  for (bool inverted : {true, false}) {
    RenderWorld w(100, 100);
    w.makeCamera(1, Color::black());
    std::string got = paintedUnder(
        w,
        [&](Painter& p) {
          p.pushClip({20, 20, 60, 60}, inverted, 30);
        },
        probes);
    EXPECT_EQ(got, inverted ? ".#...#" : "#.###.") << (inverted ? "inverted" : "plain");
  }
}

TEST(Painter, ClipsNestAndPopBack) {
  RenderWorld w(100, 100);
  w.makeCamera(1, Color::black());
  // A panel clip, a spotlight hole inside it, then the pop: only the panel minus the hole is painted.
  std::string got = paintedUnder(w,
                                 [&](Painter& p) {
                                   p.pushClip({10, 10, 60, 60});
                                   p.pushClip({30, 30, 20, 20}, true);
                                   p.pushClip({0, 0, 100, 100}, true);  // a hole over everything: nothing left
                                   p.fillRect({0, 0, 100, 100}, Color::rgb255(0, 0, 255));
                                   p.popClip();
                                 },
                                 {{5, 5}, {15, 15}, {40, 40}, {65, 40}, {75, 40}, {40, 69}, {40, 70}});
  EXPECT_EQ(got, ".#.#.#.");
  EXPECT_NE(w.pixel(40, 40), 0x0000FFu);  // the hole over everything let nothing through
}

// The glyph share is of the time spent making glyphs: a frame whose world took longer than the
// share to draw (the software renderer's shop) still makes the glyphs of the texts it shows.
TEST(Painter, AFrameSlowToDrawStillMakesItsTextsGlyphs) {
  RenderWorld w(200, 60);
  w.makeCamera(1, Color::black());
  w.draw();
  static_cast<SdlPainter&>(w.render->painter()).setGlyphShare(0.004);
  w.render->addScreenPass(0, [](Painter& p) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the world, drawn slowly
    TextStyle style;
    style.pixelSize = 30;
    p.drawText("1850", {0, 0, 200, 60}, style);
  });
  const long long before = w.render->textRasterisations();
  w.draw();
  EXPECT_GT(w.render->textRasterisations(), before);
  int lit = 0;
  for (int x = 0; x < 200; ++x) lit += w.pixel(x, 30) != 0;
  EXPECT_GT(lit, 0);
}

TEST(Painter, InvertedClipFallsApartIntoAtMostFourPieces) {
  RenderWorld w(100, 100);
  w.makeCamera(1, Color::black());
  w.draw();
  auto& p = static_cast<SdlPainter&>(w.render->painter());
  struct Case {
    Rect hole;
    std::size_t pieces;
  };
  for (Case c : {Case{{30, 30, 20, 20}, 4}, Case{{0, 0, 50, 100}, 1}, Case{{0, 0, 50, 50}, 2},
                 Case{{-10, -10, 200, 200}, 0}, Case{{200, 200, 5, 5}, 1}}) {
    p.pushClip(c.hole, true);
    EXPECT_EQ(p.clipRects().size(), c.pieces) << c.hole.x << "," << c.hole.y << " " << c.hole.w << "x" << c.hole.h;
    int area = 0;
    for (const SDL_Rect& r : p.clipRects()) area += r.w * r.h;
    SDL_Rect screen{0, 0, 100, 100}, hole{static_cast<int>(c.hole.x), static_cast<int>(c.hole.y),
                                          static_cast<int>(c.hole.w), static_cast<int>(c.hole.h)};
    SDL_Rect cut{};
    int holeArea = SDL_IntersectRect(&screen, &hole, &cut) ? cut.w * cut.h : 0;
    EXPECT_EQ(area, 100 * 100 - holeArea);  // the pieces tile the rest exactly, no overlaps
    p.popClip();
  }
}

// Two road pieces meet where each one's own position says the other begins; worked out apart, the
// two edges can land a hair either side of a half pixel. No row of background may show between
// them, whichever way the floats fall.
TEST(Painter, OpaquePiecesMeetingAboutAHalfPixelLeaveNoGap) {
  struct Case {
    float upperEnd, lowerStart;  // pixels
  };
  for (Case c :
       {Case{10.4999f, 10.5001f}, Case{10.5f, 10.5f}, Case{10.45f, 10.55f}, Case{7.2f, 7.35f}, Case{3.0f, 3.0f}}) {
    RenderWorld w(16, 32);
    w.addSvg("slab", test::solidSvg(100, 100, "#808080"));
    w.makeCamera(1, Color::rgb255(255, 0, 0));
    const Sprite* slab = w.sprites.get("slab");
    w.render->addScreenPass(0, [&](Painter& p) {
      p.drawSprite(*slab, {0, 0, 16, c.upperEnd}, Color::white());
      p.drawSprite(*slab, {0, c.lowerStart, 16, 32 - c.lowerStart}, Color::white());
    });
    w.draw();
    for (int y = 0; y < 32; ++y) EXPECT_EQ(w.pixel(8, y), 0x808080u) << "row " << y << " of " << c.upperEnd;
  }
}

TEST(Painter, SlicedSpriteKeepsItsBorders) {
  RenderWorld w(120, 60);
  // A 100x100 panel: a 20-unit dark frame around a light middle, declared as its slicing border.
  w.addSvg("panel",
           "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100' data-border='20 20 20 20'>"
           "<rect width='100' height='100' fill='#202020'/><rect x='20' y='20' width='60' height='60' "
           "fill='#e0e0e0'/></svg>");
  w.makeCamera(1, Color::black());
  const Sprite* panel = w.sprites.get("panel");
  EXPECT_EQ(panel->border, (Rect{20, 20, 20, 20}));
  w.render->addScreenPass(0, [&](Painter& p) { p.drawSpriteSliced(*panel, {0, 0, 120, 60}, Color::white(), 0.5f); });
  w.draw();
  // Borders are 20 units at half a pixel per unit: 10 pixels on every side however wide the panel.
  EXPECT_EQ(w.pixel(9, 30), 0x202020u);
  EXPECT_EQ(w.pixel(10, 30), 0xE0E0E0u);
  EXPECT_EQ(w.pixel(109, 30), 0xE0E0E0u);
  EXPECT_EQ(w.pixel(110, 30), 0x202020u);
  EXPECT_EQ(w.pixel(60, 9), 0x202020u);
  EXPECT_EQ(w.pixel(60, 10), 0xE0E0E0u);
  EXPECT_EQ(w.pixel(60, 50), 0x202020u);
}

// The corners are drawn as they are and the rest stretches, so a panel the size of the screen is a
// picture the size of its borders, not of the screen.
TEST(Painter, ASlicedSpriteDrawnLargeIsMadeAtItsBordersSize) {
  RenderWorld w(120, 60);
  w.addSvg("panel",
           "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100' data-border='20 20 20 20'>"
           "<rect width='100' height='100' fill='#202020'/></svg>");
  w.makeCamera(1, Color::black());
  const Sprite* panel = w.sprites.get("panel");
  w.render->addScreenPass(0, [&](Painter& p) {
    p.drawSpriteSliced(*panel, {-900, -900, 1800, 1800}, Color::white(), 0.5f);
  });
  w.draw();
  EXPECT_EQ(w.pixel(60, 30), 0x202020u);
  EXPECT_LE(w.render->spriteTexels(), static_cast<long long>(SpriteAtlas::kPageSize) * SpriteAtlas::kPageSize);
}

TEST(Painter, TrianglesFlatAndTextured) {
  RenderWorld w(40, 40);
  w.addSvg("blue", test::solidSvg(100, 100, "#0000ff"));
  w.makeCamera(1, Color::black());
  const Sprite* blue = w.sprites.get("blue");
  w.render->addScreenPass(0, [&](Painter& p) {
    PainterVertex flat[3] = {{{0, 0}, Color::rgb255(0, 255, 0), {}},
                             {{40, 0}, Color::rgb255(0, 255, 0), {}},
                             {{0, 40}, Color::rgb255(0, 255, 0), {}}};
    p.drawTriangles(nullptr, flat, 3, nullptr, 0);
    PainterVertex quad[4] = {{{20, 20}, Color::white(), {0, 0}},
                             {{40, 20}, Color::white(), {1, 0}},
                             {{40, 40}, Color::white(), {1, 1}},
                             {{20, 40}, Color::white(), {0, 1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    p.drawTriangles(blue, quad, 4, idx, 6);
  });
  w.draw();
  EXPECT_EQ(w.pixel(5, 5), 0x00FF00u);
  EXPECT_EQ(w.pixel(35, 35), 0x0000FFu);
  EXPECT_EQ(w.pixel(25, 22), 0x0000FFu);
}

}  // namespace
}  // namespace platform

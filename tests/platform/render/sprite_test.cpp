#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/skyline_packer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/svg_raster.h"
#include "platform/render/svg_size.h"
#include "render_test_support.h"
#include "tests/support/case_name.h"

namespace platform {
namespace {

struct SvgCase {
  const char* root;
  bool ok;
  float w, h;
};

class SvgSize : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSize, ReadsTheRootElementOnly) {
  const SvgCase& c = GetParam();
  std::optional<SvgInfo> info = readSvgInfo(c.root);
  ASSERT_EQ(info.has_value(), c.ok);
  if (!c.ok) return;
  EXPECT_FLOAT_EQ(info->width, c.w);
  EXPECT_FLOAT_EQ(info->height, c.h);
}

INSTANTIATE_TEST_SUITE_P(
    Roots, SvgSize,
    ::testing::Values(
        SvgCase{"<svg xmlns='http://www.w3.org/2000/svg' width='800' height='1490' viewBox='0 0 800 1490'>", true, 800,
                1490},
        // The viewBox decides when both are given: user units, not display size.
        SvgCase{"<?xml version='1.0'?>\n<svg width=\"45px\" height=\"85px\"\n viewBox=\"0,0 90 170\">", true, 90, 170},
        SvgCase{"<svg stroke-width='3' width='120px' height='64'>", true, 120, 64},
        SvgCase{"<svgfoo width='1' height='1'/><svg viewBox='-50 -50 100 40'/>", true, 100, 40},
        SvgCase{"<svg viewBox='0 0 0 10'>", false, 0, 0}, SvgCase{"<svg>", false, 0, 0},
        SvgCase{"not an svg at all", false, 0, 0}, SvgCase{"<svg width='10' height=", false, 0, 0}),
    [](const ::testing::TestParamInfo<SvgCase>& info) {
      const SvgCase& c = info.param;
      return lanefire::testing::caseName(
          info.index, c.ok ? std::to_string(static_cast<int>(c.w)) + "x" + std::to_string(static_cast<int>(c.h))
                           : std::string("refused"));
    });

TEST(SvgSize, ReadsSliceBordersAndPivot) {
  auto info = readSvgInfo("<svg viewBox='0 0 200 100' data-border='10 20 30 40' data-pivot='0.5 0.1'>");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->border, (Rect{10, 20, 30, 40}));
  EXPECT_TRUE(info->hasPivot);
  EXPECT_EQ(info->pivot, (Vec2{0.5f, 0.1f}));
  EXPECT_EQ(info->detail, 0);
  EXPECT_EQ(readSvgInfo("<svg viewBox='0 0 200 100' data-detail='8'>")->detail, 8);
  EXPECT_EQ(readSvgInfo("<svg viewBox='0 0 200 100' data-detail='-2'>")->detail, 0);
}

struct BoundsCase {
  float degrees;
  Vec3 scale;
  Vec2 pivot;
  Rect expected;
};

class SpriteBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SpriteBounds, CoverTheTurnedAndScaledPicture) {
  const BoundsCase& c = GetParam();
  test::RenderWorld w(16, 16);
  Sprite car{.name = "car", .size = {1, 2}, .pivot = c.pivot};
  SceneObject& o = w.scene.create("Car");
  o.transform.localPosition = {3, 4, 0};
  o.transform.setLocalEulerZ(c.degrees);
  o.transform.localScale = c.scale;
  auto* r = o.add<SpriteRenderer>();
  r->sprite = &car;
  Rect b = r->bounds();
  EXPECT_NEAR(b.x, c.expected.x, 1e-4);
  EXPECT_NEAR(b.y, c.expected.y, 1e-4);
  EXPECT_NEAR(b.w, c.expected.w, 1e-4);
  EXPECT_NEAR(b.h, c.expected.h, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Poses, SpriteBounds,
                         ::testing::Values(BoundsCase{0, {1, 1, 1}, {0.5f, 0.5f}, {2.5f, 3, 1, 2}},
                                           BoundsCase{90, {1, 1, 1}, {0.5f, 0.5f}, {2, 3.5f, 2, 1}},
                                           BoundsCase{0, {2, -1, 1}, {0.5f, 0.5f}, {2, 3, 2, 2}},
                                           BoundsCase{0, {1, 1, 1}, {0.5f, 0}, {2.5f, 4, 1, 2}},  // pivot at the bottom
                                           BoundsCase{180, {1, 1, 1}, {0.5f, 0}, {2.5f, 2, 1, 2}}),
                         [](const ::testing::TestParamInfo<BoundsCase>& info) {
                           return lanefire::testing::caseName(
                               info.index, "turned " + std::to_string(static_cast<int>(info.param.degrees)));
                         });

TEST(SpriteAtlas, RasterisesAgainOnlyWhenDrawnMuchLarger) {
  test::RenderWorld w(400, 400);
  w.addSvg("chip", test::solidSvg(100, 100, "#123456"));
  SpriteAtlas atlas(w.render->sdlRenderer(), &w.sprites, w.log);
  const Sprite* chip = w.sprites.get("chip");
  const SpriteAtlas::Region* r = atlas.region(*chip, 50);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->w, 50);
  EXPECT_EQ(atlas.region(*chip, 20)->w, 50);  // smaller uses the cached picture
  EXPECT_EQ(atlas.region(*chip, 60)->w, 50);  // a little larger too
  EXPECT_EQ(atlas.rasterisations(), 1);
  EXPECT_EQ(atlas.region(*chip, 100)->w, 100);
  EXPECT_EQ(atlas.rasterisations(), 2);
  // Never past the largest picture, however large it is drawn.
  EXPECT_EQ(atlas.region(*chip, 1e6f)->w, SpriteAtlas::kLargestPicture);
  EXPECT_EQ(atlas.region(*chip, 1e7f)->w, SpriteAtlas::kLargestPicture);
  EXPECT_EQ(atlas.rasterisations(), 3);
}

// A soft picture (a full-screen vignette) is never made finer than its declared detail, however
// large it is drawn: it would only be memory.
TEST(SpriteAtlas, ASoftPictureIsMadeNoFinerThanItsDetail) {
  test::RenderWorld w(64, 64);
  w.addSvg("vignette",
           "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1080 1920' data-detail='8'>"
           "<rect width='1080' height='1920' fill='#ff0000'/></svg>");
  SpriteAtlas atlas(w.render->sdlRenderer(), &w.sprites, w.log);
  const Sprite* vignette = w.sprites.get("vignette");
  const SpriteAtlas::Region* r = atlas.region(*vignette, 100);  // 1080 x 1920 pixels on screen
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->w, 135);
  EXPECT_EQ(r->h, 240);
  atlas.region(*vignette, 400);
  EXPECT_EQ(atlas.rasterisations(), 1);
}

// Sprites come in every height, in whatever order the workers finish them: a page takes them
// without overlap, inside its edges, until most of its area is used.
TEST(SkylinePacker, FillsMostOfAPageWithoutOverlapInAnyOrder) {
  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> side(6, 70);
    SkylinePacker sky(256, 256);
    std::vector<std::array<int, 4>> placed;
    long area = 0;
    for (int tries = 0; tries < 400; ++tries) {
      const int w = side(random), h = side(random);
      int x = -1, y = -1;
      if (!sky.place(w, h, &x, &y)) continue;
      ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= 256 && y + h <= 256) << x << "," << y;
      for (const auto& o : placed)
        ASSERT_FALSE(x < o[0] + o[2] && o[0] < x + w && y < o[1] + o[3] && o[1] < y + h) << "overlap, seed " << seed;
      placed.push_back({x, y, w, h});
      area += static_cast<long>(w) * h;
    }
    EXPECT_GT(area, 256 * 256 * 8 / 10) << "seed " << seed;
  }
  SkylinePacker sky(64, 64);
  int x = 0, y = 0;
  EXPECT_FALSE(sky.place(65, 1, &x, &y));
  EXPECT_TRUE(sky.place(64, 64, &x, &y));
  EXPECT_FALSE(sky.place(1, 1, &x, &y)) << "full";
}

// Memory follows the pictures: small ones share one page, a large one gets a texture of exactly
// its size, and a large one made again at a larger size lets its old texture go.
TEST(SpriteAtlas, HoldsTexturesSizedToThePictures) {
  test::RenderWorld w(64, 64);
  w.addSvg("chip", test::solidSvg(100, 100, "#123456"));
  w.addSvg("wide", test::solidSvg(800, 200, "#654321"));
  SpriteAtlas atlas(w.render->sdlRenderer(), &w.sprites, w.log);
  const std::int64_t page = std::int64_t{SpriteAtlas::kPageSize} * SpriteAtlas::kPageSize;
  for (int i = 0; i < 3; ++i) ASSERT_NE(atlas.region(*w.sprites.get("chip"), 40.0f + 30 * i), nullptr);
  EXPECT_EQ(atlas.texelsHeld(), page);
  ASSERT_NE(atlas.region(*w.sprites.get("wide"), 100), nullptr);  // 800 x 200 texels
  EXPECT_EQ(atlas.texelsHeld(), page + 802 * 202);
  ASSERT_NE(atlas.region(*w.sprites.get("wide"), 200), nullptr);
  EXPECT_EQ(atlas.texelsHeld(), page + 1602 * 402);
}

// What spills past the first shared page is usually a little: the next page is a quarter page (or
// as tall as the picture needs), and pages grow from there.
TEST(SpriteAtlas, APageAfterTheFirstIsSizedToWhatSpills) {
  test::RenderWorld w(64, 64);
  const std::int64_t page = std::int64_t{SpriteAtlas::kPageSize} * SpriteAtlas::kPageSize;
  SpriteAtlas atlas(w.render->sdlRenderer(), &w.sprites, w.log);
  for (int i = 0; i < 4; ++i) {  // a quarter of the first page each, with their rings
    const std::string name = "tile" + std::to_string(i);
    w.addSvg(name, test::solidSvg(510, 510, "#123456"));
    ASSERT_NE(atlas.region(*w.sprites.get(name), 100), nullptr);
  }
  EXPECT_EQ(atlas.texelsHeld(), page);
  w.addSvg("chip", test::solidSvg(100, 100, "#654321"));
  w.addSvg("tall", test::solidSvg(100, 400, "#654321"));
  const SpriteAtlas::Region* chip = atlas.region(*w.sprites.get("chip"), 100);
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->pageH, SpriteAtlas::kPageSize / 4);
  EXPECT_EQ(atlas.texelsHeld(), page + page / 4);
  ASSERT_NE(atlas.region(*w.sprites.get("tall"), 100), nullptr);  // 400 high: a half page
  EXPECT_EQ(atlas.texelsHeld(), page + page / 4 + page / 2);
}

// Finished pictures go up a bounded amount a call: however many are ready, one call uploads about
// its budget, and at least one picture so that a large one is never stuck.
TEST(SpriteAtlas, WorkersPicturesGoUpABoundedAmountACall) {
  test::RenderWorld w(64, 64);
  SpriteAtlas atlas(w.render->sdlRenderer(), &w.sprites, w.log);
  atlas.setBackground(2);
  for (int i = 0; i < 4; ++i) {
    w.addSvg("slab" + std::to_string(i), test::solidSvg(300, 300, "#808080"));
    atlas.request(*w.sprites.get("slab" + std::to_string(i)), 100);  // 300 x 300 texels each
  }
  for (int i = 0; i < 5000 && atlas.readyToUpload() < 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(atlas.readyToUpload(), 4);
  EXPECT_EQ(atlas.pump(1), 1);
  EXPECT_EQ(atlas.pump(2 * 300 * 300), 2);
  EXPECT_EQ(atlas.pump(1 << 30), 1);
  EXPECT_EQ(atlas.pump(1 << 30), 0);
  EXPECT_EQ(atlas.rasterisations(), 4);
  EXPECT_EQ(atlas.madeWhileDrawing(), 0);
}

// Once play is on screen, a picture nobody foresaw (a panel's icon opened mid-run) does not stall
// the frame: the draw goes without it, a worker makes it, and a later frame shows it.
TEST(SpriteAtlas, OnScreenADrawNeverWaitsLongForAnUnforeseenPicture) {
  test::RenderWorld w(64, 64);
  w.addSvg("icon", test::solidSvg(100, 100, "#20c040"));
  SpriteAtlas atlas(w.render->sdlRenderer(), &w.sprites, w.log);
  atlas.setBackground(1);
  atlas.setDrawWait(0);
  const Sprite* icon = w.sprites.get("icon");
  const SpriteAtlas::Region* first = atlas.region(*icon, 40);
  EXPECT_TRUE(first == nullptr || first->w == 40);  // a worker this quick may have it already
  for (int i = 0; i < 5000 && atlas.waiting() > atlas.readyToUpload(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  atlas.pump(1 << 30);
  const SpriteAtlas::Region* later = atlas.region(*icon, 40);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->w, 40);
  EXPECT_EQ(atlas.rasterisations(), 1);
  EXPECT_EQ(atlas.madeWhileDrawing(), 0);
}

// A file that declares a size far past any game art (width="100000") once made a turned draw ask
// the software renderer for gigabytes. It is drawn at the cap, its shape kept, and said once.
TEST(SpriteLibrary, AnAbsurdDeclaredSizeIsDrawnAtTheCapAndSaidOnce) {
  test::RenderWorld w(100, 100);
  w.addSvg("huge", test::solidSvg(100000, 50000, "#ff0000"));
  const Sprite* huge = w.sprites.get("huge");
  EXPECT_FLOAT_EQ(huge->size.x, 40.96f);
  EXPECT_FLOAT_EQ(huge->size.y, 20.48f);
  w.sprites.get("huge");
  EXPECT_EQ(w.log.count("Sprite 'huge' declares 100000x50000 user units"), 1u);

  w.makeCamera(5, {0, 0, 0, 1});
  w.makeSprite("huge", {0, 0}).transform().setEulerZ(10);
  w.draw();
  EXPECT_EQ(w.pixel(50, 50), 0xFF0000u);
}

TEST(SvgRaster, AnOversizedRequestIsMadeAtTheCapWithItsShapeKept) {
  RasterImage img = rasteriseSvgData(test::solidSvg(100, 1, "#00ff00"), 20000, 200);
  ASSERT_TRUE(img.ok());
  EXPECT_EQ(img.width, kMaxRasterSide);
  EXPECT_EQ(img.height, kMaxRasterSide / 100);
}

}  // namespace
}  // namespace platform

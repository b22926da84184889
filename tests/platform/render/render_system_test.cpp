#include "platform/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/render/painter.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/world_text.h"
#include "render_test_support.h"
#include "tests/support/case_name.h"

namespace platform {
namespace {

using test::blue;
using test::green;
using test::red;
using test::RenderWorld;

// Sprites with sharp, pixel-aligned edges at 16 pixels per unit, so the picture is exact.
const char* kArrowSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50'>"
    "<rect width='50' height='50' fill='#d02020'/><rect x='50' width='50' height='25' fill='#2040d0'/>"
    "<rect x='50' y='25' width='50' height='25' fill='#f0f0f0'/></svg>";

void buildGoldenScene(RenderWorld& w) {
  w.addSvg("block", test::solidSvg(50, 100, "#f09020"));
  w.addSvg("arrow", kArrowSvg);
  w.addSvg("glass", test::solidSvg(100, 100, "#20c040", 0.5f));
  w.makeCamera(2, Color::rgb255(30, 34, 44), {0.25f, 0});
  w.makeSprite("block", {-0.75f, 1});
  SpriteRenderer& turned = w.makeSprite("arrow", {0.75f, 1});
  turned.transform().setLocalEulerZ(90);
  SpriteRenderer& flipped = w.makeSprite("arrow", {0.25f, -1});
  flipped.flipX = true;
  flipped.transform().localScale = {1.5f, 1, 1};
  SpriteRenderer& glass = w.makeSprite("glass", {0.25f, 0}, 5);  // over the turned arrow's foot
  glass.transform().localScale = {1.5f, 1.5f, 1};
  SpriteRenderer& tinted = w.makeSprite("block", {1.25f, -1.25f});
  tinted.color = {0.5f, 0.5f, 1, 1};
  SpriteRenderer& missing = w.makeSprite("not_drawn_yet", {-0.75f, -1.25f});
  missing.size = {0.5f, 0.5f};
  SpriteRenderer& hidden = w.makeSprite("block", {0, 0});
  hidden.object().SetActive(false);
}

SDL_Surface* loadRgb(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return nullptr;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(s);
  return rgb;
}

TEST(RenderSystem, DrawsTheWorldPixelForPixelAsTheGoldenPicture) {
  RenderWorld w(48, 64);
  buildGoldenScene(w);
  w.draw();
  std::filesystem::path golden = std::filesystem::path(__FILE__).parent_path() / "golden" / "world_48x64.png";
  std::string actual = (w.root / "actual.png").string();
  ASSERT_TRUE(w.render->saveScreenshot(actual));
  if (std::getenv("LANEFIRE_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden;
  }
  SDL_Surface* want = loadRgb(golden.string());
  ASSERT_NE(want, nullptr) << "no golden picture at " << golden << "; make it with LANEFIRE_UPDATE_GOLDEN=1";
  SDL_Surface* got = loadRgb(actual);
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(got->w, want->w);
  ASSERT_EQ(got->h, want->h);
  int differing = 0;
  for (int y = 0; y < got->h; ++y)
    for (int x = 0; x < got->w * 3; ++x)
      if (static_cast<Uint8*>(got->pixels)[y * got->pitch + x] !=
          static_cast<Uint8*>(want->pixels)[y * want->pitch + x])
        ++differing;
  if (differing) {
    std::filesystem::copy_file(actual, "/tmp/lanefire_world_48x64_actual.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  EXPECT_EQ(differing, 0) << "differs from " << golden << "; this run's picture: /tmp/lanefire_world_48x64_actual.png";
  SDL_FreeSurface(want);
  SDL_FreeSurface(got);
}

TEST(RenderSystem, PlacesTurnsAndFlipsSpritesAboutTheirPivot) {
  // The golden picture, read by probing: each claim is one pixel.
  RenderWorld w(48, 64);
  buildGoldenScene(w);
  w.draw();
  auto at = [&](float x, float y) {
    Vec3 s = w.camera->WorldToScreenPoint({x, y, 0});
    return w.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  EXPECT_EQ(at(-0.75f, 1.2f), 0xF09020u);  // the block, unturned
  // Turned a quarter counter-clockwise, the arrow's red left half is at the bottom.
  EXPECT_EQ(at(0.8f, 0.85f), 0xD02020u);
  EXPECT_EQ(at(0.65f, 1.4f), 0x2040D0u);  // its blue corner now upper left
  // Flipped and stretched 1.5 times: red on the right, reaching 0.75 * 1.5 units out.
  EXPECT_EQ(at(0.25f + 0.7f, -1.05f), 0xD02020u);
  EXPECT_EQ(at(0.25f - 0.5f, -0.9f), 0x2040D0u);
  EXPECT_EQ(at(1.25f, -1.25f), 0x784820u);  // (f0,90,20) tinted by (0.5, 0.5, 1)
  EXPECT_EQ(at(-0.75f, -1.1f), 0xFF00FFu);  // the placeholder's magenta
  EXPECT_EQ(at(-1.1f, 1.9f), 0x1E222Cu);    // background
  // Half-transparent green over the turned arrow's red foot.
  std::uint32_t mixed = at(0.8f, 0.6f);
  EXPECT_NEAR(red(mixed), (0xD0 + 0x20) / 2, 2);
  EXPECT_NEAR(green(mixed), (0x20 + 0xC0) / 2, 2);
}

struct SortCase {
  int layerA, orderA, layerB, orderB;
  bool aOnTop;
};

class SpriteSorting : public ::testing::TestWithParam<SortCase> {};

TEST_P(SpriteSorting, LayerThenOrderThenCreation) {
  const SortCase& c = GetParam();
  RenderWorld w(16, 16);
  w.addSvg("red", test::solidSvg(100, 100, "#ff0000"));
  w.addSvg("blue", test::solidSvg(100, 100, "#0000ff"));
  w.makeCamera(1, Color::black());
  w.makeSprite("red", {0, 0}, c.layerA, c.orderA);   // A, made first
  w.makeSprite("blue", {0, 0}, c.layerB, c.orderB);  // B
  w.draw();
  EXPECT_EQ(w.pixel(8, 8), c.aOnTop ? 0xFF0000u : 0x0000FFu);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteSorting,
                         ::testing::Values(SortCase{0, 0, 0, 0, false},  // ties: the later one on top
                                           SortCase{1, 0, 0, 0, true}, SortCase{0, 5, 0, 2, true},
                                           SortCase{0, -1, 0, 0, false},
                                           SortCase{-3, 9, 0, -9, false},  // the layer outranks the order
                                           SortCase{20, -5, 10, 50, true}),
                         [](const ::testing::TestParamInfo<SortCase>& info) {
                           return lanefire::testing::caseName(info.index,
                                                              info.param.aOnTop ? "first on top" : "second on top");
                         });

// Road pieces laid end to end under a rolling camera shake: the background must not show through
// in a line where they meet.
TEST(RenderSystem, TurnedPiecesLaidEndToEndLeaveNoSeam) {
  for (float roll : {1.5f, -7.0f, 30.0f}) {
    RenderWorld w(64, 96);
    w.addSvg("slab", test::solidSvg(1200, 200, "#808080"));
    w.makeCamera(3, Color::rgb255(255, 0, 0), {0.3f, 0.45f});
    for (int i = -3; i <= 3; ++i) w.makeSprite("slab", {0, i * 2.0f});
    w.camera->shakeRotation = roll;
    w.camera->shakeOffset = {0.13f, 0.37f, 0};
    w.draw();
    int seamPixels = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 64; ++x)
        if (test::red(w.pixel(x, y)) > test::green(w.pixel(x, y)) + 8) ++seamPixels;
    EXPECT_EQ(seamPixels, 0) << "roll " << roll;
  }
}

// A rolled frame turns the whole world about the middle of the screen, by the roll and the right
// way round, whether the renderer turns it whole (small and large rolls) or sprite by sprite (past a
// quarter turn's half): a marker off the centre lands where the camera's roll puts it.
TEST(RenderSystem, ARollTurnsTheWorldAboutTheScreensMiddle) {
  for (float roll : {2.5f, -12.0f, 40.0f, 70.0f}) {
    RenderWorld w(96, 96);
    w.addSvg("marker", test::solidSvg(25, 25, "#0000ff"));
    w.addSvg("slab", test::solidSvg(300, 300, "#808080"));
    w.makeCamera(3, Color::rgb255(255, 0, 0), {0.25f, -0.5f});  // 16 pixels a unit
    w.makeSprite("slab", {0.25f, -0.5f});
    const Vec2 at{1.75f, 0.5f};
    w.makeSprite("marker", at, 1);
    w.camera->shakeRotation = roll;
    w.camera->shakeOffset = {0.1f, -0.2f, 0};
    w.draw();
    const float dx = at.x - 0.35f, dy = at.y + 0.7f;
    const float cr = std::cos(-roll * kDeg2Rad), sr = std::sin(-roll * kDeg2Rad);
    const float wantX = 48 + (dx * cr - dy * sr) * 16, wantY = 48 - (dx * sr + dy * cr) * 16;
    double sx = 0, sy = 0;
    int n = 0, grey = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) {
        const std::uint32_t p = w.pixel(x, y);
        if (blue(p) > 200 && red(p) < 60) {
          sx += x + 0.5;
          sy += y + 0.5;
          ++n;
        }
        if (std::abs(red(p) - 128) < 8 && std::abs(blue(p) - 128) < 8) ++grey;
      }
    // A 4-pixel square, turned (sprite by sprite an opaque picture grows a pixel each side).
    ASSERT_GT(n, 10) << "roll " << roll;
    EXPECT_LE(n, 36) << "roll " << roll;
    EXPECT_NEAR(sx / n, wantX, 1.0) << "roll " << roll;
    EXPECT_NEAR(sy / n, wantY, 1.0) << "roll " << roll;
    EXPECT_NEAR(grey, 48 * 48 - 16, 200) << "roll " << roll;  // the slab keeps its size
  }
}

TEST(RenderSystem, HalfTransparentColoursComeOutStraight) {
  // cairo gives premultiplied colour; drawn as it comes, 50% red over white would be (191, 128, 128).
  RenderWorld w(64, 64);
  w.addSvg("veil", test::solidSvg(100, 100, "#ff0000", 0.5f));
  w.addSvg("disc",
           "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><circle cx='50' cy='50' r='40' "
           "fill='#ff0000'/></svg>");
  w.makeCamera(2, Color::white());
  w.makeSprite("veil", {-1, 1});
  SpriteRenderer& disc = w.makeSprite("disc", {0.5f, -0.5f});
  disc.transform().localScale = {2.5f, 2.5f, 1};
  w.draw();  // the disc is rasterised large...
  std::uint32_t veil = w.pixel(16, 16);
  EXPECT_GE(red(veil), 250);
  EXPECT_NEAR(green(veil), 128, 2);
  EXPECT_NEAR(blue(veil), 128, 2);

  // ...and then drawn smaller from the same picture, filtered: its soft edge must fade from red to
  // white, never through a darker red.
  disc.transform().localScale = {1.3f, 1.3f, 1};
  w.draw();
  int darkest = 255, edgePixels = 0;
  for (int y = 30; y < 64; ++y)
    for (int x = 30; x < 64; ++x) {
      std::uint32_t p = w.pixel(x, y);
      darkest = std::min(darkest, red(p));
      if (green(p) > 20 && green(p) < 235) ++edgePixels;
    }
  EXPECT_GT(edgePixels, 8);  // there is an edge to judge
  EXPECT_GE(darkest, 250);
}

TEST(RenderSystem, MissingSpriteIsLoggedOnceAndDrawnMagenta) {
  RenderWorld w(16, 16);
  w.addSvg("broken", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='10' height='10'/></svg>");  // no size
  w.makeCamera(1, Color::black());
  const Sprite* a = w.sprites.get("no_such_sprite");
  const Sprite* b = w.sprites.get("no_such_sprite");
  const Sprite* c = w.sprites.get("broken");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->placeholder);
  EXPECT_TRUE(c->placeholder);
  EXPECT_EQ(a->size, (Vec2{1, 1}));
  EXPECT_EQ(w.log.count("no_such_sprite"), 1u);
  EXPECT_EQ(w.log.count("'broken'"), 1u);
  EXPECT_FALSE(w.sprites.has("no_such_sprite"));
  w.makeSprite("no_such_sprite", {0, 0});
  w.draw();
  w.draw();
  EXPECT_EQ(w.pixel(5, 8), 0xFF00FFu);
  EXPECT_EQ(w.log.count("no_such_sprite"), 1u);
}

TEST(RenderSystem, ManySpritesShareOnePageAndRasteriseOnce) {
  RenderWorld w(200, 200);
  w.makeCamera(5, Color::black());
  const char* colours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff"};
  for (int i = 0; i < 40; ++i) {
    std::string name = "s" + std::to_string(i % 20);
    if (i < 20) w.addSvg(name, test::solidSvg(40 + i, 60, colours[i % 5]));
    w.makeSprite(name, {static_cast<float>(i % 8) - 4, static_cast<float>(i / 8) - 2}, i % 3);
  }
  w.draw();
  EXPECT_EQ(w.render->stats().drawCalls, 40);
  EXPECT_EQ(w.render->stats().textureSwitches, 1);
  w.draw();
  EXPECT_EQ(w.render->stats().textureSwitches, 1);
}

TEST(RenderSystem, HiddenAndSwappableSpritesAreReadyBeforeTheyAreShown) {
  RenderWorld w(200, 200);
  w.makeCamera(5, Color::black());
  w.addSvg("shown", test::solidSvg(100, 100, "#ff0000"));
  w.addSvg("pooled", test::solidSvg(100, 200, "#00ff00"));
  w.addSvg("other_look", test::solidSvg(200, 100, "#0000ff"));
  SpriteRenderer& shown = w.makeSprite("shown", {-2, 0});
  shown.mayShow.push_back(w.sprites.get("other_look"));
  SpriteRenderer& pooled = w.makeSprite("pooled", {2, 0});
  pooled.transform().localScale = {1.5f, 1.5f, 1};  // made at the size it will be drawn at
  pooled.object().SetActive(false);

  for (int i = 0; i < 5; ++i) w.draw();
  const int ready = w.render->spriteRasterisations();
  EXPECT_EQ(ready, 3);

  // Coming into play costs no picture: the pooled car shows up, the decoration changes its look.
  pooled.object().SetActive(true);
  shown.sprite = w.sprites.get("other_look");
  w.draw();
  w.draw();
  EXPECT_EQ(w.render->spriteRasterisations(), ready);
  EXPECT_EQ(w.pixel(100 + 40, 100), 0x00FF00u);       // the pooled sprite, drawn
  EXPECT_EQ(w.pixel(100 - 40 - 15, 100), 0x0000FFu);  // the new look, drawn
}

// A sprite set aside (another road kind's look) costs nothing until a renderer in play shows it,
// is made again ahead once set ahead, and its picture goes once nothing in play has shown it for a
// while: off screen but in play keeps it.
TEST(RenderSystem, ASpriteSetAsideIsMadeOnlyForWhatShowsItAndLetGoOnceUnused) {
  RenderWorld w(200, 200);
  w.makeCamera(5, Color::black());
  w.addSvg("near", test::solidSvg(100, 100, "#ff0000"));
  w.addSvg("far", test::solidSvg(3000, 3000, "#00ff00"));  // 600x600 texels: a texture of its own
  const Sprite* far = w.sprites.get("far");
  w.sprites.setMadeAhead(*far, false);
  SpriteRenderer& shown = w.makeSprite("near", {0, 0});
  shown.mayShow.push_back(far);
  SpriteRenderer& pooled = w.makeSprite("far", {0, 0});
  pooled.object().SetActive(false);
  for (int i = 0; i < 5; ++i) w.draw();
  EXPECT_EQ(w.render->spriteRasterisations(), 1);

  w.sprites.setMadeAhead(*far, true);
  for (int i = 0; i < 5; ++i) w.draw();
  EXPECT_EQ(w.render->spriteRasterisations(), 2);
  const long long withFar = w.render->spriteTexels();

  // Set aside while in play, off screen: kept.
  pooled.object().SetActive(true);
  pooled.transform().localPosition = {0, 40, 0};
  w.sprites.setMadeAhead(*far, false);
  for (std::uint32_t i = 0; i < SpriteAtlas::kIdleFrames + 5; ++i) w.draw();
  EXPECT_EQ(w.render->spriteTexels(), withFar);

  // Out of play: let go, and nothing is made again for it.
  pooled.object().SetActive(false);
  for (std::uint32_t i = 0; i < SpriteAtlas::kIdleFrames + 5; ++i) w.draw();
  EXPECT_LT(w.render->spriteTexels(), withFar);
  EXPECT_EQ(w.render->spriteRasterisations(), 2);

  // Shown again: made as it is drawn.
  shown.sprite = far;
  w.draw();
  EXPECT_EQ(w.pixel(100, 100), 0x00FF00u);
  EXPECT_EQ(w.render->spriteTexels(), withFar);
}

TEST(RenderSystem, APooledWorldTextHasItsGlyphsBeforeItIsShown) {
  RenderWorld w(200, 200);
  w.makeCamera(5, Color::black());
  SceneObject& o = w.scene.create("Score");
  auto* text = o.add<WorldText>();
  text->text = "+25";
  text->size = 0.6f;
  text->outlineColor = Color::black();
  text->outlineWidth = 0.05f;
  o.SetActive(false);
  for (int i = 0; i < 5; ++i) w.draw();
  const long long ready = w.render->textRasterisations();
  EXPECT_GT(ready, 0);

  o.SetActive(true);
  w.draw();
  EXPECT_EQ(w.render->textRasterisations(), ready);
}

// Drawn with sprites rasterised on worker threads, the first picture is whole: every sprite it
// shows was waited for, and the picture is the one this thread would have drawn alone.
TEST(RenderSystem, WithWorkersTheFirstPictureIsWholeAndTheSame) {
  RenderWorld alone(48, 64), helped(48, 64);
  buildGoldenScene(alone);
  buildGoldenScene(helped);
  helped.render->rasteriseInBackground(2);
  alone.draw();
  helped.draw();
  int differing = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 48; ++x) differing += alone.pixel(x, y) != helped.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// With workers, the pooled and swappable pictures are made off the drawing thread and uploaded in
// later frames; when play shows them, no frame makes or waits for a picture.
TEST(RenderSystem, WithWorkersPooledSpritesAreMadeOffTheDrawingThread) {
  RenderWorld w(200, 200);
  w.makeCamera(5, Color::black());
  w.addSvg("shown", test::solidSvg(100, 100, "#ff0000"));
  w.addSvg("pooled", test::solidSvg(100, 200, "#00ff00"));
  w.addSvg("other_look", test::solidSvg(200, 100, "#0000ff"));
  SpriteRenderer& shown = w.makeSprite("shown", {-2, 0});
  shown.mayShow.push_back(w.sprites.get("other_look"));
  SpriteRenderer& pooled = w.makeSprite("pooled", {2, 0});
  pooled.transform().localScale = {1.5f, 1.5f, 1};
  pooled.object().SetActive(false);
  w.render->rasteriseInBackground(2);

  w.draw();
  const int madeWhileDrawing = w.render->spritesMadeWhileDrawing();
  EXPECT_LE(madeWhileDrawing, 1);  // at most the one sprite on screen
  for (int i = 0; i < 500 && w.render->spritesWaiting() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    w.draw();
  }
  ASSERT_EQ(w.render->spritesWaiting(), 0);
  pooled.object().SetActive(true);
  shown.sprite = w.sprites.get("other_look");
  w.draw();
  EXPECT_EQ(w.render->spritesMadeWhileDrawing(), madeWhileDrawing);
  EXPECT_EQ(w.render->spriteRasterisations(), 3);
  EXPECT_EQ(w.pixel(100 + 40, 100), 0x00FF00u);
  EXPECT_EQ(w.pixel(100 - 40 - 15, 100), 0x0000FFu);
}

TEST(RenderSystem, WorldTextIsDrawnInSortingOrderWithTheSprites) {
  RenderWorld w(64, 64);
  w.addSvg("cover", test::solidSvg(100, 100, "#0000ff"));
  w.makeCamera(1, Color::black());
  SceneObject& o = w.scene.create("Label");
  auto* text = o.add<WorldText>();
  text->text = "H";
  text->size = 1.2f;
  text->color = Color::white();
  text->sortingLayer = 1;
  auto count = [&](std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) n += w.pixel(x, y) == colour;
    return n;
  };
  w.draw();
  EXPECT_GT(count(0xFFFFFFu), 20);
  // A sprite of a higher layer covers the text; one below it does not.
  SpriteRenderer& cover = w.makeSprite("cover", {0, 0}, 2);
  cover.transform().localScale = {3, 3, 1};
  w.draw();
  EXPECT_EQ(count(0xFFFFFFu), 0);
  cover.sortingLayer = 0;
  w.draw();
  EXPECT_GT(count(0xFFFFFFu), 20);
}

TEST(RenderSystem, ScreenPassesRunInOrderAfterTheWorld) {
  RenderWorld w(8, 8);
  w.makeCamera(1, Color::black());
  std::string order;
  w.render->addScreenPass(100, [&](Painter& p) {
    order += "b";
    p.fillRect({0, 0, 4, 8}, Color::rgb255(0, 255, 0));
  });
  w.render->addScreenPass(-5, [&](Painter& p) {
    order += "a";
    p.fillRect({0, 0, 8, 8}, Color::rgb255(255, 0, 0));
    p.pushClip({0, 0, 1, 1});  // never popped: must not leak into the next pass
  });
  w.draw();
  EXPECT_EQ(order, "ab");
  EXPECT_EQ(w.pixel(2, 4), 0x00FF00u);
  EXPECT_EQ(w.pixel(6, 4), 0xFF0000u);
  EXPECT_TRUE(w.render->drawing());
  ++w.time.frameCount;
  EXPECT_FALSE(w.render->drawing());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The software renderer's scaled copies are cut to the screen before SDL sees them: what shows
// must be where an uncut copy would put it, to the pixel.
TEST(RenderSystem, AScaledPictureCutAtTheScreensEdgeKeepsItsPlace) {
  test::RenderWorld w(200, 200);
  w.addSvg("halves",
           "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
           "<rect x='0' y='0' width='50' height='100' fill='#ff0000'/>"
           "<rect x='50' y='0' width='50' height='100' fill='#0000ff'/></svg>");
  Camera& cam = w.makeCamera(1.25f, Color::black());
  // Centred 0.2 units inside the top left corner of the view it is drawn in below: from 30
  // pixels off the screen to 70 on it, both ways, the colours meeting 20 pixels in.
  w.makeSprite("halves", {-0.8f, 0.8f});
  w.draw();  // made at 80 pixels a unit
  cam.orthographicSize = 1;
  w.draw();  // shown at 100: the same picture, scaled
  for (int y : {0, 20, 68}) {
    EXPECT_EQ(w.pixel(0, y), 0xFF0000u) << y;
    EXPECT_EQ(w.pixel(18, y), 0xFF0000u) << y;
    EXPECT_EQ(w.pixel(22, y), 0x0000FFu) << y;
    EXPECT_EQ(w.pixel(68, y), 0x0000FFu) << y;
    EXPECT_EQ(w.pixel(72, y), 0x000000u) << y;
  }
  EXPECT_EQ(w.pixel(10, 72), 0x000000u);
  EXPECT_EQ(w.pixel(60, 72), 0x000000u);
}

}  // namespace
}  // namespace platform

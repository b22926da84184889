// Canvas scaling and rect layout: where things land at different screen shapes.
#include <gtest/gtest.h>

#include "tests/platform/ui/ui_test_support.h"

using namespace platform;
using platform::testing::UiWorld;

namespace {

// The tolerance absorbs float rounding from anchor fractions and scale factors, yet stays far
// below one unit, so a misplaced edge still fails.
void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.w, want.w, 0.01f);
  EXPECT_NEAR(got.h, want.h, 0.01f);
}

// The expected size is the screen size divided by the scale, so the two must agree: 1080 x 1440 at
// 0.75 gives 1440 x 1920.
struct ScaleCase {
  const char* name;
  int w, h;
  CanvasScaleMode mode;
  float match;
  float scale;
  Vec2 size;  // canvas units
};

TEST(CanvasScaling, FitsTheReferenceAreaOnEveryShape) {
  // The expected numbers rest on a 1080 x 1920 reference. Fit takes the smaller of the two ratios:
  // a 1920 x 1080 window has 1.778 across and 0.5625 down, so 0.5625 wins and the width becomes
  // 1920 / 0.5625 = 3413.33. A match of 0.5 blends the ratios geometrically: sqrt(1.0 * 0.75) =
  // 0.8660, where a plain average would give 0.875.
  const ScaleCase cases[] = {
      {"9:16 half size", 540, 960, CanvasScaleMode::Fit, 0, 0.5f, {1080, 1920}},
      {"3:4 tablet keeps the height", 1080, 1440, CanvasScaleMode::Fit, 0, 0.75f, {1440, 1920}},
      {"tall phone keeps the width", 1080, 2340, CanvasScaleMode::Fit, 0, 1.0f, {1080, 2340}},
      {"landscape window", 1920, 1080, CanvasScaleMode::Fit, 0, 0.5625f, {3413.33f, 1920}},
      {"match width", 1080, 1440, CanvasScaleMode::MatchWidthOrHeight, 0, 1.0f, {1080, 1440}},
      {"match height", 1080, 1440, CanvasScaleMode::MatchWidthOrHeight, 1, 0.75f, {1440, 1920}},
      {"log blend", 1080, 1440, CanvasScaleMode::MatchWidthOrHeight, 0.5f, 0.8660f, {1247.08f, 1662.77f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiWorld world(c.w, c.h);
    world.canvas->scaleMode = c.mode;
    world.canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(world.canvas->scaleFactor(), c.scale, 1e-3f);
    EXPECT_NEAR(world.canvas->size().x, c.size.x, 0.05f);
    EXPECT_NEAR(world.canvas->size().y, c.size.y, 0.05f);
  }
}

TEST(CanvasScaling, ScreenAndCanvasUnitsConvertBothWays) {
  UiWorld world(540, 960);  // scale 0.5
  Canvas& c = *world.canvas;
  EXPECT_EQ(c.screenToCanvas({0, 0}), Vec2(0, 1920));  // screen top-left is the canvas's top-left
  EXPECT_EQ(c.screenToCanvas({540, 960}), Vec2(1080, 0));
  // Canvas y grows upward and screen y downward, so y becomes 960 - 200 * 0.5 = 860.
  EXPECT_EQ(c.canvasToScreen({100, 200}), Vec2(50, 860));
  // A canvas rect starts at its lower edge and a screen rect at its upper one. The top edge, 200 +
  // 400 = 600, therefore gives the screen y: 960 - 300 = 660.
  expectRect(c.canvasRectToScreen({100, 200, 300, 400}), {50, 660, 150, 200});
  expectRect(c.screenRectToCanvas(c.canvasRectToScreen({100, 200, 300, 400})), {100, 200, 300, 400});
}

// Both expected rects are in canvas units with y up, so the differing scales of the two screens,
// 0.5 and 0.75, don't enter into them.
struct LayoutCase {
  const char* name;
  std::function<void(RectLayout&)> set;
  Rect narrow;  // canvas 1080 x 1920 (540 x 960 screen)
  Rect wide;    // canvas 1440 x 1920 (1080 x 1440 screen)
};

TEST(RectLayout, AnchorsPivotAndOffsetsAtTwoScreenShapes) {
  const LayoutCase cases[] = {
      {"centred point anchor",
       [](RectLayout& l) {
         l.setRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
       },
       {440, 910, 200, 100},
       {620, 910, 200, 100}},
      {"offset from the centre, pivot at its top",
       [](RectLayout& l) {
         // The pivot lands at (550, 940); being the top middle, it puts the lower-left corner at
         // (550 - 100, 940 - 100).
         l.setRect({0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {200, 100}, {0.5f, 1});
       },
       {450, 840, 200, 100},
       {630, 840, 200, 100}},
      {"stretched, 40 in on each side",
       [](RectLayout& l) {
         // With separated anchors the size is added to the span between them: 1080 - 80 = 1000.
         l.setRect({0, 0}, {1, 1}, {0, 0}, {-80, -80});
       },
       {40, 40, 1000, 1840},
       {40, 40, 1360, 1840}},
      {"pinned to the lower-right corner",
       [](RectLayout& l) {
         // The corner given to place() acts as both anchor and pivot: the right edge sits at 1080
         // - 40 = 1040, hence x = 880.
         l.place({1, 0}, {-40, 40}, {160, 160});
       },
       {880, 40, 160, 160},
       {1240, 40, 160, 160}},
      {"a top bar",
       [](RectLayout& l) {
         // The axes mix here: the width stretches to 1080 - 100, while the height is a plain 300
         // because both anchors share one y.
         l.setRect({0, 1}, {1, 1}, {0, -20}, {-100, 300}, {0.5f, 1});
       },
       {50, 1600, 980, 300},
       {50, 1600, 1340, 300}},
      {"stretch with uneven margins",
       [](RectLayout& l) { l.stretch(10, 20, 30, 40); },
       {10, 20, 1040, 1860},
       {10, 20, 1400, 1860}},
      {"stretch with an off-centre pivot",
       [](RectLayout& l) {
         // Set before stretch(), which must yield the same margins whatever the pivot.
         l.pivot = {0, 1};
         l.stretch(10, 20, 30, 40);
       },
       {10, 20, 1040, 1860},
       {10, 20, 1400, 1860}},
      {"left half",
       [](RectLayout& l) {
         l.setRect({0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
       },
       {0, 0, 540, 1920},
       {0, 0, 720, 1920}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int shape = 0; shape < 2; ++shape) {
      UiWorld world(shape == 0 ? 540 : 1080, shape == 0 ? 960 : 1440);
      SceneObject& o = world.scene.create("o", world.root);
      c.set(*o.add<RectLayout>());
      expectRect(o.get<RectLayout>()->rect(), shape == 0 ? c.narrow : c.wide);
    }
  }
}

TEST(RectLayout, OffsetsReadBackAndMoveOneCornerOnly) {
  UiWorld world;
  SceneObject& o = world.scene.create("o", world.root);
  RectLayout& l = *o.add<RectLayout>();
  l.setRect({0.2f, 0.3f}, {0.6f, 0.7f}, {5, 7}, {30, 40}, {0.25f, 0.75f});
  // A copy taken before any change; both later checks measure against it, so their differences add
  // up.
  Rect before = l.rect();
  l.setOffsetMin(l.offsetMin() + Vec2{10, 20});
  expectRect(l.rect(), {before.x + 10, before.y + 20, before.w - 10, before.h - 20});
  l.setOffsetMax(l.offsetMax() + Vec2{-5, 8});
  // The width has lost 10 at the left and 5 at the right; the height has lost 20 below and gained
  // 8 above.
  expectRect(l.rect(), {before.x + 10, before.y + 20, before.w - 15, before.h - 12});
}

TEST(RectLayout, ChildrenFollowParentRectScaleAndPosition) {
  UiWorld world;
  SceneObject& panel = world.scene.create("Panel", world.root);
  panel.add<RectLayout>()->setRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  SceneObject& inner = world.scene.create("Inner", &panel);  // no RectLayout: the parent's rect
  SceneObject& icon = world.scene.create("Icon", &inner);
  icon.add<RectLayout>()->place({1, 1}, {-10, -10}, {20, 20});
  // The panel's upper-right corner is (640, 1010); 10 in from it and 20 in size gives (610, 980).
  expectRect(icon.get<RectLayout>()->rect(), {610, 980, 20, 20});

  // Scale works about the pivot and carries the children; the transform's position adds an offset.
  panel.transform.localScale = {2, 2, 1};
  panel.transform.localPosition = {100, 0, 0};
  expectRect(panel.get<RectLayout>()->rect(), {440, 860, 400, 200});
  // The parent's scale doubles the icon's inset as well as its size: from the corner (840, 1060),
  // 20 in and 40 in size gives (780, 1000).
  expectRect(icon.get<RectLayout>()->rect(), {780, 1000, 40, 40});
  expectRect(icon.get<RectLayout>()->screenRect(), {390, 440, 20, 20});
}

}  // namespace

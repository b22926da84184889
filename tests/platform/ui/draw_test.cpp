// What the UI hands the painter: fills, slices, text sizes, draw order and mask clips.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_support.h"

using namespace platform;
using platform::testing::PaintCall;
using platform::testing::RecordingPainter;
using platform::testing::UiWorld;

namespace {

void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
  EXPECT_NEAR(got.h, want.h, 1e-3f);
}

const Sprite kBar{"bar", {4, 1}, {0.5f, 0.5f}, {10, 10, 10, 10}, 1};

// A 400 x 200 canvas-unit image (200 x 100 screen pixels at (100, 100)).
struct OneImage : UiWorld {
  Image* image = box("Img", {200, 1520, 400, 200}).add<Image>();
  RecordingPainter painter;
  std::vector<PaintCall>& draw() {
    painter.calls.clear();
    ui.draw(painter);
    return painter.calls;
  }
};

struct FillCase {
  const char* name;
  FillMethod method;
  bool fromEnd;
  Rect rect;  // screen
  Rect uv;
};

TEST(ImageFill, LinearFillsCutTheRectAndThePictureAlike) {
  const FillCase cases[] = {
      {"left to right", FillMethod::Horizontal, false, {100, 100, 50, 100}, {0, 0, 0.25f, 1}},
      {"right to left", FillMethod::Horizontal, true, {250, 100, 50, 100}, {0.75f, 0, 0.25f, 1}},
      {"bottom up", FillMethod::Vertical, false, {100, 175, 200, 25}, {0, 0.75f, 1, 0.25f}},
      {"top down", FillMethod::Vertical, true, {100, 100, 200, 25}, {0, 0, 1, 0.25f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OneImage w;
    w.image->sprite = &kBar;
    w.image->type = ImageType::Filled;
    w.image->fillMethod = c.method;
    w.image->fillFromEnd = c.fromEnd;
    w.image->fillAmount = 0.25f;
    auto& calls = w.draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, PaintCall::Sprite);
    expectRect(calls[0].rect, c.rect);
    expectRect(calls[0].uv, c.uv);
  }
  OneImage empty;
  empty.image->type = ImageType::Filled;
  empty.image->fillAmount = 0;
  EXPECT_TRUE(empty.draw().empty());
}

float fanArea(const PaintCall& call, Vec2 centre, Vec2* centroid = nullptr) {
  float area = 0;
  Vec2 c{};
  for (std::size_t i = 0; i + 2 < call.indices.size(); i += 3) {
    Vec2 a = call.vertices[static_cast<std::size_t>(call.indices[i])].position;
    Vec2 b = call.vertices[static_cast<std::size_t>(call.indices[i + 1])].position;
    Vec2 d = call.vertices[static_cast<std::size_t>(call.indices[i + 2])].position;
    float t = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    area += t;
    c += (a + b + d) * (t / 3);
  }
  if (centroid) *centroid = area > 0 ? c / area - centre : Vec2{};
  return area;
}

struct RadialCase {
  float amount;
  bool clockwise;
  FillOrigin360 origin;
  int triangles;
  Vec2 leaning;  // which way the filled part lies from the centre (signs only), screen y down
};

TEST(ImageFill, RadialFillSweepsItsShareOfTheRect) {
  const RadialCase cases[] = {
      {0.125f, true, FillOrigin360::Top, 1, {1, -1}},  {0.25f, true, FillOrigin360::Top, 2, {1, -1}},
      {0.25f, false, FillOrigin360::Top, 2, {-1, -1}}, {0.25f, true, FillOrigin360::Bottom, 2, {-1, 1}},
      {0.5f, true, FillOrigin360::Top, 3, {1, 0}},     {0.5f, true, FillOrigin360::Left, 3, {0, -1}},
      {0.75f, true, FillOrigin360::Top, 4, {0, 0}},    {1.0f, true, FillOrigin360::Right, 5, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << (c.clockwise ? " cw from " : " ccw from ")
                                      << static_cast<int>(c.origin));
    OneImage w;  // 200 x 100 pixels: the sweep runs in the rect's own proportions
    w.image->type = ImageType::Filled;
    w.image->fillMethod = FillMethod::Radial360;
    w.image->fillAmount = c.amount;
    w.image->fillClockwise = c.clockwise;
    w.image->fillOrigin360 = c.origin;
    auto& calls = w.draw();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].kind, PaintCall::Triangles);
    EXPECT_EQ(calls[0].indices.size(), static_cast<std::size_t>(3 * c.triangles));
    Vec2 lean;
    EXPECT_NEAR(fanArea(calls[0], {200, 150}, &lean), c.amount * 200 * 100, 0.5f);
    if (c.leaning.x != 0) {
      EXPECT_GT(lean.x * c.leaning.x, 1);
    }
    if (c.leaning.y != 0) {
      EXPECT_GT(lean.y * c.leaning.y, 1);
    }
    for (const auto& v : calls[0].vertices) {  // uv follows the position across the rect
      EXPECT_NEAR(v.uv.x, (v.position.x - 100) / 200, 1e-4f);
      EXPECT_NEAR(v.uv.y, (v.position.y - 100) / 100, 1e-4f);
    }
  }
}

TEST(ImageDraw, SlicedBordersScaleWithTheCanvasAndAspectIsKept) {
  OneImage w;
  w.image->sprite = &kBar;
  w.image->type = ImageType::Sliced;
  w.image->color = {1, 0, 0, 1};
  w.root->add<CanvasGroup>()->alpha = 0.5f;
  w.scene.flush();
  auto& sliced = w.draw();
  ASSERT_EQ(sliced.size(), 1u);
  EXPECT_EQ(sliced[0].kind, PaintCall::Sliced);
  EXPECT_FLOAT_EQ(sliced[0].borderScale, 0.5f);
  EXPECT_EQ(sliced[0].color, (Color{1, 0, 0, 0.5f}));

  w.image->type = ImageType::Simple;
  w.image->preserveAspect = true;  // a 4:1 picture in a 2:1 rect: full width, centred
  auto& simple = w.draw();
  ASSERT_EQ(simple.size(), 1u);
  expectRect(simple[0].rect, {100, 125, 200, 50});
}

TEST(TextDraw, SizeAlignmentAndBestFit) {
  UiWorld w;  // scale 0.5
  Text* t = w.box("Title", {0, 0, 400, 100}).add<Text>();
  t->text = "0123456789";  // 10 characters: 5 x pixel size wide in the recording painter
  t->fontSize = 60;
  t->alignment = TextAlign::LowerRight;
  t->outlineColor = Color::black();
  t->outlineWidth = 4;
  RecordingPainter p;
  w.ui.draw(p);
  ASSERT_EQ(p.calls.size(), 1u);
  EXPECT_FLOAT_EQ(p.calls[0].style.pixelSize, 30);
  EXPECT_FLOAT_EQ(p.calls[0].style.alignX, 1);
  EXPECT_FLOAT_EQ(p.calls[0].style.alignY, 1);
  EXPECT_FLOAT_EQ(p.calls[0].style.outlineWidth, 2);
  EXPECT_EQ(p.measureCalls, 0);

  // The rect is 200 x 50 pixels: 10 characters fit at 40 pixels at most.
  t->bestFit = true;
  t->fontSize = 200;
  t->minFontSize = 10;
  for (int frame = 0; frame < 3; ++frame) {
    p.calls.clear();
    w.ui.draw(p);
    EXPECT_FLOAT_EQ(p.calls[0].style.pixelSize, 40);
  }
  int probes = p.measureCalls;
  EXPECT_GT(probes, 0);
  p.calls.clear();
  w.ui.draw(p);
  EXPECT_EQ(p.measureCalls, probes);  // a steady label is not measured again
  t->text = std::string(100, 'x');    // fits nowhere above the floor
  p.calls.clear();
  w.ui.draw(p);
  EXPECT_FLOAT_EQ(p.calls[0].style.pixelSize, 5);
}

// Best fit shrinks a wrapping text until it fits and no word has to break: a long word goes down
// in size rather than across two lines, while words that fit still wrap at full size.
TEST(TextBestFit, ShrinksRatherThanBreakingAWord) {
  struct Case {
    const char* text;
    float expectedPixels;
  };
  // The rect is 100 x 100 pixels and the font at most 40: ten characters are 200 wide at 40.
  for (const Case& c : {Case{"ABCDEFGHIJ", 20}, Case{"ABCDE FGHIJ", 40}}) {
    UiWorld w;  // scale 0.5
    Text* t = w.box("T", {0, 0, 200, 200}).add<Text>();
    t->text = c.text;
    t->fontSize = 80;
    t->minFontSize = 2;
    t->bestFit = true;
    RecordingPainter p;
    w.ui.draw(p);
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_FLOAT_EQ(p.calls[0].style.pixelSize, c.expectedPixels) << c.text;
  }
}

TEST(DrawOrder, SiblingsInOrderCanvasesBySortingOrderMasksAroundTheirChildren) {
  UiWorld w;
  auto fill = [&](SceneObject& parent, const char* name, Rect r, Color c) -> SceneObject& {
    SceneObject& o = w.box(parent, name, r);
    o.add<Image>()->color = c;
    return o;
  };
  const Color first{1, 0, 0, 1}, inside{0, 1, 0, 1}, after{0, 0, 1, 1}, popup{1, 1, 0, 1}, frame{0, 1, 1, 1};
  SceneObject& popupRoot = w.scene.create("Popup");
  popupRoot.add<Canvas>()->sortingOrder = -1;  // joined last, drawn first
  fill(popupRoot, "PopupPanel", {0, 0, 100, 100}, popup);
  fill(*w.root, "First", {0, 0, 100, 100}, first);
  SceneObject& hole = fill(*w.root, "Hole", {0, 0, 50, 50}, frame);
  hole.add<Mask>()->inverted = true;
  fill(hole, "Inside", {0, 0, 100, 100}, inside);
  fill(*w.root, "After", {0, 0, 100, 100}, after);
  w.scene.flush();

  RecordingPainter p;
  w.ui.draw(p);
  std::vector<PaintCall::Kind> kinds;
  std::vector<Color> colors;
  for (const auto& c : p.calls) {
    kinds.push_back(c.kind);
    if (c.kind == PaintCall::Fill) colors.push_back(c.color);
  }
  using K = PaintCall::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Fill, K::Fill, K::Fill, K::PushClip, K::Fill, K::PopClip, K::Fill}));
  EXPECT_EQ(colors, (std::vector<Color>{popup, first, frame, inside, after}));
  EXPECT_TRUE(p.calls[3].inverted);
  expectRect(p.calls[3].rect, {0, 935, 25, 25});

  hole.get<Mask>()->showMaskGraphic = false;
  p.calls.clear();
  w.ui.draw(p);
  EXPECT_EQ(p.calls.size(), 6u);

  // Under a plain mask, what lies wholly outside it is not sent at all.
  hole.get<Mask>()->inverted = false;
  hole.find("Inside")->get<RectLayout>()->anchoredPosition = {60, 0};
  p.calls.clear();
  w.ui.draw(p);
  EXPECT_EQ(p.calls.size(), 5u);
}

}  // namespace

// What a loading screen prepares: every text, inactive or faded out or off screen too, where it
// would be drawn, a few nodes at a time; and the next ordinary draw shows only what is active.
TEST(DrawEverything, MeetsHiddenPanelsWhereTheyWouldShowAndGoesOnWhereItStopped) {
  UiWorld w;  // scale 0.5
  SceneObject& panel = w.box("Panel", {100, 100, 400, 200});
  panel.add<CanvasGroup>()->alpha = 0;  // faded out, waiting to fade in
  panel.SetActive(false);
  for (const char* name : {"A", "B", "C"}) {
    Text* t = w.box(panel, name, {0, 0, 400, 100}).add<Text>();
    t->text = name;
    t->fontSize = 60;
  }
  w.box("OffScreen", {3000, 0, 400, 100}).add<Text>()->text = "D";
  w.scene.flush();
  RecordingPainter p;
  int next = 0, passes = 0;
  do {
    int budget = 1;  // one more node after the first of each pass
    next = w.ui.drawEverything(p, next, [&] { return budget-- > 0; });
    ++passes;
  } while (next >= 0 && passes < 20);
  std::string seen;
  for (const auto& c : p.calls) seen += c.text;
  EXPECT_EQ(seen, "ABCD");
  EXPECT_GT(passes, 2);
  ASSERT_FALSE(p.calls.empty());
  EXPECT_FLOAT_EQ(p.calls[0].style.pixelSize, 30);  // as it would be drawn: the canvas scale
  EXPECT_FLOAT_EQ(p.calls[0].rect.x, 50);

  RecordingPainter shown;
  w.ui.draw(shown);
  EXPECT_TRUE(shown.calls.empty());  // the panel is still hidden and D is off screen
}

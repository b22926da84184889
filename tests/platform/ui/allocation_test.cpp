// Once a screen has been shown, laying it out, taking its input and drawing it allocate nothing.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/allocation_counter.h"

using namespace platform;
using platform::testing::UiWorld;

namespace {

// Counts draw calls and stores nothing.
class CountingPainter : public Painter {
 public:
  int width() const override { return 540; }
  int height() const override { return 960; }
  void fillRect(const Rect&, Color) override { ++calls; }
  void drawSprite(const Sprite&, const Rect&, Color, float, bool, bool, const Rect&) override { ++calls; }
  void drawSpriteSliced(const Sprite&, const Rect&, Color, float) override { ++calls; }
  void drawTriangles(const Sprite*, const PainterVertex*, int, const int*, int) override { ++calls; }
  void drawText(std::string_view, const Rect&, const TextStyle&) override { ++calls; }
  // Width is half the pixel size per byte, so the 19-character label is 380 wide at size 40.
  // Fitting the text thus depends on no real font.
  Vec2 measureText(std::string_view s, const TextStyle& st, float) override {
    return {0.5f * st.pixelSize * static_cast<float>(s.size()), st.pixelSize};
  }
  void pushClip(const Rect&, bool, float) override { ++calls; }
  void popClip() override { ++calls; }
  long calls = 0;
};

// Plays the same gestures twice: first to let buffers grow, then with the allocation count
// watched. Both runs are whole 20-frame cycles, three and then six, so neither ends with a finger
// still down.
TEST(UiAllocation, NoneWhileAScreenIsUsed) {
  UiWorld w;
  SceneObject& view = w.box("List", {0, 400, 1080, 1000});
  view.add<Image>();
  view.add<Mask>();
  SceneObject& content = w.scene.create("Content", &view);
  content.add<RectLayout>()->setRect({0, 1}, {1, 1}, {0, 0}, {0, 3000}, {0.5f, 1});
  ScrollView* scroll = view.add<ScrollView>();
  scroll->content = &content;
  int clicks = 0;
  for (int i = 0; i < 12; ++i) {
    // Rows start at 2800 and step down by 200 to 600 for the twelfth, a longer stretch than the
    // 1000-high view, so there is something to scroll.
    SceneObject& row = w.box(content, "Row", {40, 2800.0f - 200 * static_cast<float>(i), 1000, 160});
    row.add<Image>()->type = ImageType::Filled;
    row.add<Button>()->addListener([&] { ++clicks; });
    SceneObject& label = w.box(row, "Label", {0, 0, 1000, 160});
    Text* t = label.add<Text>();
    t->text = "Row label that fits";
    t->bestFit = true;
  }
  CountingPainter painter;
  auto use = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // One cycle is a tap, down at frame 0 and up at frame 10, and then a drag: down at 15, moves
      // to 640, 680, 720 and 760, and up at 800 in frame 19.
      if (i % 20 == 0) w.press({540, 1320});
      if (i % 20 == 10) w.lift({540, 1320});
      if (i % 20 == 15) w.press({540, 600});
      if (i % 20 > 15) w.move({540, 600.0f + 40 * static_cast<float>(i % 20 - 15)});
      if (i % 20 == 19) w.lift({540, 800});
      w.frame();
      w.ui.draw(painter);
      (void)w.ui.isPointerOverUi(0);
    }
  };
  use(60);  // buffers grow to what the screen needs
  const long before = lanefire::testing::allocationCount();
  use(120);
  EXPECT_EQ(lanefire::testing::allocationCount() - before, 0);
  // Zero allocations would mean little if the taps had missed or nothing had been drawn.
  EXPECT_GT(clicks, 0);
  EXPECT_GT(painter.calls, 0);
}

}  // namespace

// A list longer than its window: position, clamping, dragging and the buttons inside it.
#include "platform/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "tests/platform/ui/ui_test_support.h"

using namespace platform;
using platform::testing::UiWorld;

namespace {

// A 1000-unit window at canvas y 400..1400 onto a 3000-unit list pinned to its top, with a button
// in the list's first row.
struct List : UiWorld {
  SceneObject& view = box("Shop", {0, 400, 1080, 1000});
  SceneObject& content = scene.create("Content", &view);
  SceneObject& row = box(content, "Row", {40, 2800, 1000, 160});
  ScrollView* scroll = view.add<ScrollView>();
  int clicks = 0;
  List() {
    view.add<Image>();
    view.add<Mask>();
    content.add<RectLayout>()->setRect({0, 1}, {1, 1}, {0, 0}, {0, 3000}, {0.5f, 1});
    row.add<Image>();
    row.add<Button>()->addListener([this] { ++clicks; });
    scroll->content = &content;
    scene.flush();
    frame();
  }
  float contentTop() { return content.get<RectLayout>()->rect().y + 3000; }
};

TEST(ScrollView, NormalizedPositionIsClampedBothWays) {
  struct Case {
    float set, read, top;
  };
  const Case cases[] = {{1, 1, 1400}, {0, 0, 3400}, {0.5f, 0.5f, 2400}, {1.5f, 1, 1400}, {-0.2f, 0, 3400}};
  List w;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    w.scroll->setVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(w.scroll->verticalNormalizedPosition(), c.read, 1e-5f);
    EXPECT_NEAR(w.contentTop(), c.top, 0.01f);
  }
  // Shorter than its window: it sits at the top and cannot move.
  w.content.get<RectLayout>()->sizeDelta.y = 600;
  w.scroll->setVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(w.scroll->verticalNormalizedPosition(), 1);
  EXPECT_NEAR(w.content.get<RectLayout>()->rect().y + 600, 1400, 0.01f);
}

TEST(ScrollView, DraggingMovesTheListAndStopsAtItsEnds) {
  List w;
  w.scroll->inertia = false;
  w.press({540, 600});
  w.move({540, 900});
  w.move({540, 1100});  // the move that starts a drag does not scroll; this one does
  w.lift({540, 1100});
  w.frame();
  EXPECT_NEAR(w.contentTop(), 1400 + 200, 0.01f);

  w.press({540, 600});
  for (int y = 700; y <= 3000; y += 100) w.move({540, static_cast<float>(y)});  // on past the screen's top
  w.lift({540, 3000});
  w.frames(2);
  EXPECT_FLOAT_EQ(w.scroll->verticalNormalizedPosition(), 0);  // the bottom end, not past it
}

TEST(ScrollView, APressThatDragsDoesNotClickAndRowsScrolledAwayTakeNoTaps) {
  List w;
  Vec2 onRow{540, 1320};
  w.tap(onRow);
  EXPECT_EQ(w.clicks, 1);

  w.press(onRow);
  w.move({540, 1340});  // under the drag threshold: still a tap
  w.lift({540, 1340});
  EXPECT_EQ(w.clicks, 2);

  w.press(onRow);
  w.move({540, 1000});  // down: the list is at its top, so nothing moves, but it is a drag
  w.lift(onRow);
  EXPECT_EQ(w.clicks, 2);

  w.scroll->setVerticalNormalizedPosition(0.9f);  // the row is now above the window
  w.frame();
  EXPECT_NE(w.ui.buttonAt(w.screen({540, 1420})), w.row.get<Button>());
  w.tap({540, 1420});
  EXPECT_EQ(w.clicks, 2);
}

TEST(ScrollView, AFlickGlidesOnAndSettlesWithinTheEnds) {
  List w;
  w.press({540, 500});
  for (int i = 1; i <= 6; ++i) w.move({540, 500.0f + 60 * i});
  w.lift({540, 860});
  float released = w.contentTop();
  w.frames(10);
  EXPECT_GT(w.contentTop(), released + 50);
  w.frames(600);
  EXPECT_EQ(w.scroll->velocity(), 0);
  EXPECT_GE(w.scroll->verticalNormalizedPosition(), 0);
  EXPECT_LE(w.scroll->verticalNormalizedPosition(), 1);

  // A finger that stops before lifting leaves no glide.
  w.scroll->setVerticalNormalizedPosition(1);
  w.press({540, 500});
  for (int i = 1; i <= 6; ++i) w.move({540, 500.0f + 60 * i});
  w.frames(30);
  w.lift({540, 860});
  float stopped = w.contentTop();
  w.frames(10);
  EXPECT_NEAR(w.contentTop(), stopped, 5);
}

}  // namespace

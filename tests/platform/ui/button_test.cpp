// Button presses as on a phone: a click is a press and a release over the same button.
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "tests/platform/ui/ui_test_support.h"

using namespace platform;
using platform::testing::UiWorld;

namespace {

struct OneButton : UiWorld {
  SceneObject& backdrop = box("Backdrop", {0, 0, 1080, 1920});
  SceneObject& o = box("Play", {340, 860, 400, 200});
  Image* image = o.add<Image>();
  Button* button = o.add<Button>();
  int clicks = 0;
  Vec2 on{540, 960}, off{540, 1500};
  OneButton() {
    backdrop.add<Image>();
    button->colors.fadeDuration = 0;
    button->addListener([this] { ++clicks; });
    scene.flush();
  }
};

struct Gesture {
  const char* name;
  std::vector<Vec2> path;  // down at the first point, moves through the rest, up at the last
  int clicks;
};

TEST(Button, ClicksOnlyWhenLiftedOverTheButtonItWentDownOn) {
  const Vec2 on{540, 960}, on2{700, 1000}, off{540, 1500};
  const Gesture gestures[] = {
      {"tap", {on, on}, 1},
      {"wobble inside", {on, on2, on}, 1},
      {"slide off and lift", {on, off}, 0},
      {"slide off and back", {on, off, on2}, 1},
      {"down beside, slide on", {off, on}, 0},
  };
  for (const auto& g : gestures) {
    SCOPED_TRACE(g.name);
    OneButton w;
    w.press(g.path.front());
    for (std::size_t i = 1; i + 1 < g.path.size(); ++i) w.move(g.path[i]);
    w.lift(g.path.back());
    w.frame();
    EXPECT_EQ(w.clicks, g.clicks);
  }
}

TEST(Button, MouseClicksToo) {
  for (bool mouseIsFinger : {true, false}) {
    SCOPED_TRACE(mouseIsFinger);
    OneButton w;
    w.input.pointerIsFirstFinger = mouseIsFinger;
    Vec2 p = w.screen(w.on);
    w.input.pointerDown(p.x, p.y);
    w.frame();
    EXPECT_EQ(w.button->state(), ButtonState::Pressed);
    w.input.pointerUp(p.x, p.y);
    w.frames(2);
    EXPECT_EQ(w.clicks, 1);
    w.input.pointerDown(p.x, p.y);  // down and up within one frame
    w.input.pointerUp(p.x, p.y);
    w.frames(2);
    EXPECT_EQ(w.clicks, 2);
  }
}

TEST(Button, DisabledSwallowsTheTapWithoutClicking) {
  OneButton w;
  int below = 0;
  w.backdrop.add<Button>()->addListener([&] { ++below; });
  w.scene.flush();
  w.button->interactable = false;
  w.tap(w.on);
  EXPECT_EQ(w.clicks, 0);
  EXPECT_EQ(below, 0);
  EXPECT_FALSE(w.button->click());

  w.button->interactable = true;
  CanvasGroup* group = w.root->add<CanvasGroup>();
  group->interactable = false;
  w.scene.flush();
  w.tap(w.on);
  EXPECT_FALSE(w.button->click());
  EXPECT_EQ(w.clicks, 0);
  EXPECT_EQ(w.button->state(), ButtonState::Disabled);

  group->interactable = true;
  w.o.SetActive(false);
  EXPECT_FALSE(w.button->click());
  EXPECT_EQ(w.clicks, 0);
}

TEST(Button, ClickRunsTheHandlersAsATapDoes) {
  OneButton w;
  std::vector<std::string> heard;
  w.ui.onButtonClicked = [&](Button& b) { heard.push_back("ui:" + b.object().name); };
  w.button->addListener([&] { heard.push_back("second"); });
  // A handler that adds another must not see it run in the same click.
  w.button->addListener([&] { w.button->addListener([&] { heard.push_back("late"); }); });
  EXPECT_TRUE(w.button->click());
  std::vector<std::string> fromClick = heard;
  heard.clear();
  w.button->onClick.pop_back();  // the "late" one
  w.tap(w.on);
  EXPECT_EQ(heard, fromClick);
  EXPECT_EQ(fromClick, (std::vector<std::string>{"ui:Play", "second"}));
  EXPECT_EQ(w.clicks, 2);
}

TEST(Button, OneTapNeverClicksTheButtonThatReplacesIt) {
  // The shop's "back" closes the shop and reveals the menu's "play" at the same spot.
  OneButton w;
  SceneObject& menu = w.box("Menu", {340, 860, 400, 200});
  menu.SetActive(false);
  int plays = 0;
  menu.add<Button>()->addListener([&] { ++plays; });
  w.button->addListener([&] {
    w.o.SetActive(false);
    menu.SetActive(true);
  });
  w.scene.flush();
  w.tap(w.on);
  w.frames(2);
  EXPECT_EQ(w.clicks, 1);
  EXPECT_EQ(plays, 0);
  w.tap(w.on);
  EXPECT_EQ(plays, 1);
}

TEST(Button, TintFollowsTheStateOnItsTarget) {
  OneButton w;
  w.frame();
  EXPECT_EQ(w.image->drawColor(), w.button->colors.normal);
  w.press(w.on);
  EXPECT_EQ(w.image->drawColor(), w.button->colors.pressed);
  w.move(w.off);  // still held, but off the button
  EXPECT_EQ(w.button->state(), ButtonState::Normal);
  w.lift(w.off);
  w.button->interactable = false;
  w.frame();
  EXPECT_EQ(w.image->drawColor(), w.button->colors.disabled);

  // A fade takes fadeDuration of real time, even with the game paused.
  w.button->interactable = true;
  w.button->colors.fadeDuration = 0.1f;
  w.time.timeScale = 0;
  w.frame();
  EXPECT_NE(w.image->drawColor(), w.button->colors.normal);
  w.frames(6);
  EXPECT_EQ(w.image->drawColor(), w.button->colors.normal);
}

TEST(Button, HoverHighlightsOnlyForAMovingMouse) {
  OneButton w;
  Vec2 p = w.screen(w.on);
  w.input.pointerMove(p.x, p.y);
  w.frame();
  EXPECT_EQ(w.button->state(), ButtonState::Highlighted);
  w.input.pointerDown(p.x, p.y);
  w.frame();
  w.input.pointerUp(p.x, p.y);
  w.frames(2);
  EXPECT_EQ(w.button->state(), ButtonState::Normal);  // a lifted finger leaves nothing highlighted
}

}  // namespace

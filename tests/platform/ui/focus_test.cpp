// The keyboard's and the pad's focus: which buttons take it, the order it moves in and wraps,
// pressing the focused button, the ring drawn round it, and lists scrolling a focused row into view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_view.h"
#include "tests/platform/ui/ui_test_support.h"

using namespace platform;
using platform::testing::RecordingPainter;
using platform::testing::UiWorld;

namespace {

// Two rows of two buttons, and one wide button under them:
//   TL TR
//   BL BR
//   Wide
struct Grid : UiWorld {
  std::vector<Button*> buttons;
  std::vector<std::string> clicked;
  Button* add(const std::string& name, Rect r, SceneObject* parent = nullptr) {
    SceneObject& o = box(parent ? *parent : *root, name, r);
    o.add<Image>();
    Button* b = o.add<Button>();
    b->addListener([this, name] { clicked.push_back(name); });
    buttons.push_back(b);
    return b;
  }
  Button* tl = add("TL", {100, 1400, 300, 150});
  Button* tr = add("TR", {600, 1420, 300, 150});  // a little off the row's line: still its row
  Button* bl = add("BL", {100, 1000, 300, 150});
  Button* br = add("BR", {600, 1000, 300, 150});
  Button* wide = add("Wide", {100, 600, 700, 150});
  Grid() { scene.flush(); }
  std::string focusName() {
    Button* f = ui.focused();
    return f ? f->object().name : "none";
  }
  std::string walk(NavCommand c, int steps) {
    std::string out;
    for (int i = 0; i < steps; ++i) {
      ui.navigate(c);
      out += focusName() + " ";
    }
    return out;
  }
};

TEST(Focus, MovesInReadingOrderAndByDirectionWrappingAtTheEnds) {
  struct Case {
    const char* from;
    NavCommand command;
    int steps;
    const char* path;
  };
  const Case cases[] = {
      {"TL", NavCommand::Next, 5, "TR BL BR Wide TL "},
      {"TL", NavCommand::Previous, 2, "Wide BR "},
      {"TL", NavCommand::Down, 3, "BL Wide TL "},  // down the left column, then round to the top
      {"TR", NavCommand::Down, 2, "BR Wide "},
      {"TL", NavCommand::Right, 2, "TR TL "},  // along the row and round
      {"Wide", NavCommand::Up, 1, "BL "},
      {"BR", NavCommand::Left, 1, "BL "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.path);
    Grid g;
    g.frame();
    for (Button* b : g.buttons)
      if (b->object().name == c.from) g.ui.setFocus(b);
    EXPECT_EQ(g.walk(c.command, c.steps), c.path);
  }
}

TEST(Focus, GoesOnlyWhereATapWouldAndTheFirstMoveShowsItOnTheFirstButton) {
  Grid g;
  g.br->interactable = false;
  g.bl->focusable = false;
  // A panel over the wide button swallows taps there; one button on it.
  SceneObject& panel = g.box("Panel", {0, 400, 1080, 450});
  panel.add<Image>();
  Button* ok = g.add("OK", {400, 500, 200, 100}, &panel);
  SceneObject& faded = g.box("Faded", {0, 1800, 1080, 100});
  faded.add<CanvasGroup>()->interactable = false;
  g.add("Hidden", {0, 0, 100, 100}, &faded);
  g.scene.flush();
  g.frame();
  EXPECT_EQ(g.ui.focused(), nullptr) << "no focus shows before a key is pressed";
  std::vector<Button*> f;
  g.ui.focusables(f);
  EXPECT_EQ(f, (std::vector<Button*>{g.tl, g.tr, ok}));
  g.ui.navigate(NavCommand::Down);
  EXPECT_EQ(g.ui.focused(), g.tl);

  // Its panel closing, the focus passes to the first button of what is left.
  g.ui.setFocus(ok);
  panel.SetActive(false);
  g.frame();
  EXPECT_EQ(g.ui.focused(), g.tl);
  // A finger going down hides it; the next move shows it again.
  g.press({5, 5});
  g.lift({5, 5});
  EXPECT_EQ(g.ui.focused(), nullptr);
}

TEST(Focus, SubmitClicksTheFocusedButtonAndTheRingIsDrawnRoundIt) {
  Grid g;
  g.frame();
  EXPECT_FALSE(g.ui.navigate(NavCommand::Submit)) << "nothing is focused yet";
  g.ui.navigationInput = [] { return NavCommand::Down; };
  g.frame();  // the frame's move, asked of the game
  g.ui.navigationInput = [] { return NavCommand::Submit; };
  g.frame();
  g.ui.navigationInput = nullptr;
  EXPECT_EQ(g.clicked, (std::vector<std::string>{"TL"}));
  EXPECT_EQ(g.tl->state(), ButtonState::Highlighted);

  RecordingPainter painter;
  g.ui.draw(painter);
  const Rect r = g.tl->object().get<RectLayout>()->screenRect();
  const float reach = 2 * g.ui.focusWidth * g.canvas->scaleFactor();
  int around = 0;
  for (const auto& c : painter.calls)
    if (c.kind == platform::testing::PaintCall::Fill && c.color.r == g.ui.focusColor.r &&
        c.color.g == g.ui.focusColor.g) {
      EXPECT_FALSE(c.rect.x >= r.x && c.rect.x + c.rect.w <= r.x + r.w && c.rect.y >= r.y &&
                   c.rect.y + c.rect.h <= r.y + r.h)
          << "the ring covers the button";
      if (c.rect.x <= r.x + r.w + reach && c.rect.x + c.rect.w >= r.x - reach && c.rect.y <= r.y + r.h + reach &&
          c.rect.y + c.rect.h >= r.y - reach)
        ++around;
    }
  EXPECT_EQ(around, 4) << "the ring's four sides, close round the button";
}

TEST(Focus, AListScrollsTheFocusedRowIntoView) {
  UiWorld w;
  SceneObject& view = w.box("List", {0, 400, 1080, 1000});
  view.add<Image>();
  view.add<Mask>();
  SceneObject& content = w.scene.create("Content", &view);
  content.add<RectLayout>()->setRect({0, 1}, {1, 1}, {0, 0}, {0, 3000}, {0.5f, 1});
  auto* scroll = view.add<ScrollView>();
  scroll->content = &content;
  std::vector<Button*> rows;
  for (int i = 0; i < 15; ++i) {
    SceneObject& r = w.box(content, "Row" + std::to_string(i), {40, 2800 - 200.0f * i, 1000, 160});
    r.add<Image>();
    rows.push_back(r.add<Button>());
  }
  w.scene.flush();
  w.frame();
  std::vector<Button*> f;
  w.ui.focusables(f);
  EXPECT_EQ(f.size(), rows.size()) << "rows out of view take the focus too";
  const Rect viewRect = view.get<RectLayout>()->screenRect();
  w.ui.setFocus(rows[0]);
  for (int i = 1; i < 15; ++i) {
    w.ui.navigate(NavCommand::Down);
    ASSERT_EQ(w.ui.focused(), rows[static_cast<std::size_t>(i)]);
    const Rect r = rows[static_cast<std::size_t>(i)]->object().get<RectLayout>()->screenRect();
    EXPECT_GE(r.y, viewRect.y - 0.5f) << i;
    EXPECT_LE(r.y + r.h, viewRect.y + viewRect.h + 0.5f) << i;
  }
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 0.05f);
  w.ui.navigate(NavCommand::Down);  // round to the top, which scrolls back
  EXPECT_EQ(w.ui.focused(), rows[0]);
  const Rect top = rows[0]->object().get<RectLayout>()->screenRect();
  EXPECT_GE(top.y, viewRect.y - 0.5f);
}

}  // namespace

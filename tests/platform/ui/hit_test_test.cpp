// Which element a touch lands on: draw order, raycast targets, inactive objects, groups and masks.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_support.h"

using namespace platform;
using platform::testing::UiWorld;

namespace {

// A full-screen backdrop, two overlapping buttons (B drawn over A) and a label across both.
struct Stack : UiWorld {
  SceneObject& backdrop = box("Backdrop", {0, 0, 1080, 1920});
  SceneObject& a = box("A", {100, 100, 400, 400});
  SceneObject& b = box("B", {300, 300, 400, 400});
  SceneObject& label = box("Label", {0, 0, 1080, 1920});
  Stack() {
    backdrop.add<Image>();
    a.add<Image>();
    a.add<Button>();
    b.add<Image>();
    b.add<Button>();
    label.add<Text>()->text = "over everything";
    scene.flush();
    ui.layout();
  }
  // Queries answer from the last layout (made each frame before input); changes between frames
  // need a fresh one.
  SceneObject* at(Vec2 canvasPoint) {
    ui.layout();
    return ui.raycast(screen(canvasPoint));
  }
};

TEST(HitTest, TopMostTargetWinsAndLabelsLetTouchesThrough) {
  Stack s;
  EXPECT_EQ(s.at({400, 400}), &s.b);  // overlap: the later sibling
  EXPECT_EQ(s.at({150, 150}), &s.a);
  EXPECT_EQ(s.at({1000, 1800}), &s.backdrop);

  s.b.get<Image>()->raycastTarget = false;  // B still has its Button: buttons always take hits
  EXPECT_EQ(s.at({400, 400}), &s.b);
  s.b.get<Button>()->setEnabled(false);
  EXPECT_EQ(s.at({400, 400}), &s.a);

  s.label.get<Text>()->raycastTarget = true;
  EXPECT_EQ(s.at({400, 400}), &s.label);
}

TEST(HitTest, InactiveObjectsAndRaycastFreeGroupsAreSkipped) {
  Stack s;
  s.b.SetActive(false);
  EXPECT_EQ(s.at({400, 400}), &s.a);
  s.b.SetActive(true);
  s.b.add<CanvasGroup>()->blocksRaycasts = false;
  s.scene.flush();
  EXPECT_EQ(s.at({400, 400}), &s.a);
  s.backdrop.SetActive(false);
  EXPECT_EQ(s.at({1000, 1800}), nullptr);
}

TEST(HitTest, ChildrenAboveParentsAndHigherCanvasesAboveLower) {
  Stack s;
  SceneObject& badge = s.box(s.a, "Badge", {0, 0, 50, 50});  // A's lower-left corner, clear of B
  badge.add<Image>();
  SceneObject& popupRoot = s.scene.create("Popup");
  Canvas* popup = popupRoot.add<Canvas>();
  SceneObject& dim = s.box(popupRoot, "Dim", {0, 0, 1080, 1920});
  dim.add<Image>();
  s.scene.flush();
  EXPECT_EQ(s.at({120, 120}), &dim);  // the popup canvas joined last
  popup->sortingOrder = -1;
  EXPECT_EQ(s.at({120, 120}), &badge);
  EXPECT_EQ(s.ui.buttonAt(s.screen({120, 120})), s.a.get<Button>());  // the badge's hit reaches A
}

TEST(HitTest, MaskHidesChildrenOutsideItAndAnInvertedHoleLetsTapsThrough) {
  UiWorld w;
  w.box("Back", {0, 0, 1080, 1920}).add<Image>();
  SceneObject& viewport = w.box("Viewport", {0, 0, 300, 300});
  viewport.add<Mask>();
  SceneObject& row = w.box(viewport, "Row", {0, 200, 300, 400});  // half outside its viewport
  row.add<Image>();
  w.scene.flush();
  w.ui.layout();
  EXPECT_EQ(w.ui.raycast(w.screen({100, 250})), &row);
  EXPECT_EQ(w.ui.raycast(w.screen({100, 350}))->name, "Back");

  SceneObject& target = w.box("Target", {400, 800, 200, 200});
  target.add<Image>();
  int clicks = 0;
  target.add<Button>()->addListener([&] { ++clicks; });
  // The spotlight: a dark overlay everywhere except a hole over the middle of the target.
  SceneObject& hole = w.box("Hole", {450, 850, 100, 100});
  hole.add<Mask>()->inverted = true;
  SceneObject& overlay = w.box(hole, "Overlay", {-450, -850, 1080, 1920});
  overlay.add<Image>();
  w.scene.flush();
  w.ui.layout();
  EXPECT_EQ(w.ui.raycast(w.screen({500, 900})), &target);
  EXPECT_EQ(w.ui.raycast(w.screen({420, 900})), &overlay);  // on the target, outside the hole

  w.tap({500, 900});
  EXPECT_EQ(clicks, 1);
  w.tap({420, 900});
  EXPECT_EQ(clicks, 1);

  // Rounded into a circle, the hole's corners are overlay again; its middle and its rim let taps through.
  hole.get<Mask>()->cornerRadius = 50;
  w.ui.layout();
  EXPECT_EQ(w.ui.raycast(w.screen({455, 855})), &overlay);
  EXPECT_EQ(w.ui.raycast(w.screen({500, 852})), &target);
  w.tap({455, 945});
  EXPECT_EQ(clicks, 1);
  w.tap({500, 900});
  EXPECT_EQ(clicks, 2);
}

TEST(HitTest, PointerOverUiPerFinger) {
  UiWorld w;
  w.box("Panel", {0, 0, 500, 500}).add<Image>();
  w.box("Caption", {600, 0, 400, 400}).add<Text>()->text = "score";
  w.scene.flush();
  Vec2 panel = w.screen({100, 100}), caption = w.screen({700, 100}), road = w.screen({700, 1500});
  w.input.touchBegin(3, panel.x, panel.y);
  w.input.touchBegin(5, road.x, road.y);
  w.input.touchBegin(7, caption.x, caption.y);
  w.frame();
  EXPECT_TRUE(w.ui.isPointerOverUi(3));
  EXPECT_FALSE(w.ui.isPointerOverUi(5));
  EXPECT_FALSE(w.ui.isPointerOverUi(7));  // labels are not targets
  EXPECT_FALSE(w.ui.isPointerOverUi(9));  // no such finger
  EXPECT_TRUE(w.ui.isPointerOverUi());    // the pointer follows the first finger

  // A sheet that slides in under a resting finger.
  w.box("Sheet", {0, 1000, 1080, 920}).add<Image>();
  w.scene.flush();
  w.input.touchMove(5, road.x, road.y);
  w.frame();
  EXPECT_TRUE(w.ui.isPointerOverUi(5));
}

}  // namespace

namespace {

// The layout pass remembers what it found on each object between frames. However panels come, go,
// reorder and switch parts on and off, its answers must match a system seeing the scene afresh.
TEST(HitTest, AnswersStayRightAsTheTreeChanges) {
  UiWorld w;
  std::vector<SceneObject*> objects;
  for (int p = 0; p < 4; ++p) {
    SceneObject& panel = w.box("Panel", {100.0f * p, 100.0f * p, 600, 600});
    panel.add<Image>();
    objects.push_back(&panel);
    for (int i = 0; i < 4; ++i) {
      SceneObject& item = w.box(panel, "Item", {120.0f * i, 100.0f * i, 300, 300});  // some stick out
      item.add<Image>();
      if (i % 2) item.add<Button>();
      objects.push_back(&item);
    }
  }
  w.scene.flush();
  Random rng(5);
  for (int step = 0; step < 200; ++step) {
    SceneObject& o = *objects[static_cast<std::size_t>(rng.Range(0, static_cast<int>(objects.size())))];
    switch (rng.Range(0, 4)) {
      case 0:
        o.SetActive(!o.activeSelf());
        break;
      case 1:
        o.get<Image>()->setEnabled(!o.get<Image>()->enabled());
        break;
      case 2:
        o.transform.SetSiblingIndex(rng.Range(0, 4));
        break;
      case 3:  // parts added during play
        if (!o.get<Mask>())
          o.add<Mask>();
        else if (!o.get<Button>())
          o.add<Button>();
        w.scene.flush();
        break;
    }
    w.ui.layout();
    UiSystem fresh(w.scene, w.input);
    fresh.setScreenSize(540, 960);
    for (float x = 50; x < 1080; x += 100)
      for (float y = 50; y < 1100; y += 100) {
        Vec2 p = w.screen({x, y});
        ASSERT_EQ(w.ui.raycast(p), fresh.raycast(p)) << "step " << step << " at " << x << ", " << y;
        ASSERT_EQ(w.ui.buttonAt(p), fresh.buttonAt(p)) << "step " << step << " at " << x << ", " << y;
      }
  }
  w.ui.addCanvas(*w.canvas);
}

}  // namespace

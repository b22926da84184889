// The slider: a finger that goes down on it sets and drags the value, one that went down elsewhere
// does not; with the focus on it Left and Right step the value while Up and Down still move on.
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/platform/ui/ui_test_support.h"

using namespace platform;
using platform::testing::UiWorld;

namespace {

// A slider 800 canvas units wide from x 100, with a button above it.
struct SliderWorld : UiWorld {
  SceneObject& track = box("Track", {100, 800, 800, 100});
  Image* fill = nullptr;
  Slider* slider = nullptr;
  Button* above = nullptr;
  std::vector<float> told;
  SliderWorld() {
    track.add<Image>();
    track.add<Button>();
    SceneObject& f = box(track, "Fill", {0, 0, 800, 100});
    fill = f.add<Image>();
    fill->type = ImageType::Filled;
    slider = track.add<Slider>();
    slider->fill = fill;
    slider->onChanged = [this](float v) { told.push_back(v); };
    SceneObject& b = box("Above", {100, 1200, 800, 100});
    b.add<Image>();
    above = b.add<Button>();
    scene.flush();
    slider->show(0.5f);
    frame();
  }
};

TEST(Slider, AFingerDownOnItSetsAndDragsTheValueAndOneDownElsewhereDoesNot) {
  SliderWorld w;
  w.press({300, 850});  // a quarter along
  EXPECT_NEAR(w.slider->value(), 0.25f, 0.01f);
  w.move({700, 1500});  // dragged on far above the track: the finger still holds it
  EXPECT_NEAR(w.slider->value(), 0.75f, 0.01f);
  w.move({2000, 850});  // past the end
  EXPECT_EQ(w.slider->value(), 1.0f);
  EXPECT_EQ(w.fill->fillAmount, 1.0f);
  w.lift({2000, 850});
  ASSERT_FALSE(w.told.empty());
  EXPECT_EQ(w.told.back(), 1.0f);

  // A finger that went down on the other button and slides over the track moves nothing.
  w.press({500, 1250});
  w.move({200, 850});
  w.lift({200, 850});
  EXPECT_EQ(w.slider->value(), 1.0f);
}

TEST(Slider, WithTheFocusLeftAndRightStepItAndUpAndDownMoveOn) {
  SliderWorld w;
  w.ui.setFocus(w.track.get<Button>());
  struct Case {
    NavCommand command;
    float value;
  };
  // From 0.5 in steps of 0.1, held at the ends.
  const Case cases[] = {{NavCommand::Right, 0.6f},
                        {NavCommand::Right, 0.7f},
                        {NavCommand::Left, 0.6f},
                        {NavCommand::Left, 0.5f},
                        {NavCommand::Left, 0.4f}};
  for (const Case& c : cases) {
    EXPECT_TRUE(w.ui.navigate(c.command));
    EXPECT_NEAR(w.slider->value(), c.value, 1e-4f);
  }
  w.slider->set(0.37f);  // between steps: the next step in the direction pressed
  w.ui.navigate(NavCommand::Right);
  EXPECT_NEAR(w.slider->value(), 0.4f, 1e-4f);
  w.slider->set(0.95f);
  w.ui.navigate(NavCommand::Right);
  w.ui.navigate(NavCommand::Right);
  EXPECT_EQ(w.slider->value(), 1.0f);
  EXPECT_EQ(w.ui.focused(), w.track.get<Button>());
  w.slider->set(0.5f);
  w.ui.navigate(NavCommand::Up);
  EXPECT_EQ(w.ui.focused(), w.above);
  // With the focus on an ordinary button, Left and Right leave the slider alone.
  w.ui.navigate(NavCommand::Right);
  w.ui.navigate(NavCommand::Left);
  EXPECT_EQ(w.slider->value(), 0.5f);
}

}  // namespace

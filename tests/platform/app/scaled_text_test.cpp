// A text whose object's scale is animated (a banner that pops in): with scaleAsPicture its glyphs
// are made once, at the text's size at rest, and drawn stretched; without it every size the
// animation passes through is a font size of its own, with glyphs of its own.
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace {

using namespace platform;

struct Pop {
  bool asPicture;
  bool glyphsAfterTheFirstFrame;
};

class ScaledText : public ::testing::TestWithParam<Pop> {};

TEST_P(ScaledText, APopMakesGlyphsOnlyOnItsFirstFrameWhenScaledAsAPicture) {
  Engine engine(EngineConfig{.width = 540, .height = 960, .echoLog = false});
  SceneObject& canvas = engine.scene().create("Canvas");
  canvas.add<Canvas>();
  SceneObject& banner = engine.scene().create("Banner", &canvas);
  banner.add<RectLayout>()->sizeDelta = {900, 170};
  auto* text = banner.add<Text>();
  text->text = "Level 12";
  text->fontSize = 110;
  text->bestFit = true;
  text->outlineColor = Color::black();
  text->outlineWidth = 4;
  text->scaleAsPicture = GetParam().asPicture;
  RenderSystem& render = engine.renderer();
  auto frameAt = [&](float scale) {
    banner.transform.localScale = {scale, scale, 1};
    engine.runFrames(1);
    render.render();
  };
  frameAt(0.6f);
  const long long first = render.textRasterisations();
  EXPECT_GT(first, 0);
  for (int i = 1; i <= 30; ++i) frameAt(0.6f + 0.5f * static_cast<float>(i) / 30);  // up to 1.1
  frameAt(1);
  EXPECT_EQ(render.textRasterisations() > first, GetParam().glyphsAfterTheFirstFrame);
  // Scaled as a picture, it is still drawn at the size the scale asks for.
  if (GetParam().asPicture) {
    EXPECT_NEAR(text->drawnPixelSize(), 110 * 0.5f, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ScaledText,
                         ::testing::Values(Pop{.asPicture = true, .glyphsAfterTheFirstFrame = false},
                                           Pop{.asPicture = false, .glyphsAfterTheFirstFrame = true}));

}  // namespace

// The small receivers of animation events and buttons: one look of seven, and a pooled effect that
// hands itself back.
#include <gtest/gtest.h>

#include <memory>

#include "game/presentation/inverted_ui_mask.h"
#include "game/presentation/particle_destroy.h"
#include "game/presentation/set_bool_anim.h"
#include "game/road/object_pooler.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "tests/platform/ui/ui_test_support.h"

namespace {

using namespace platform;

TEST(SetBoolAnim, LeavesExactlyTheNamedLookOn) {
  Engine engine(EngineConfig{.echoLog = false});
  SceneObject& o = engine.scene().create("Preview");
  auto c = std::make_shared<AnimatorController>();
  for (std::string_view look : game::SetBoolAnim::kLooks) c->addBool(std::string(look), true);
  c->addBool("Rainbow").emptyState("Idle");
  auto* anim = o.add<Animator>();
  anim->controller = c;
  auto* looks = o.add<game::SetBoolAnim>();
  engine.scene().flush();
  for (const char* pick : {"Nitro", "Default", "Rainbow"}) {
    looks->SetBool(pick);
    int on = 0;
    for (std::string_view look : game::SetBoolAnim::kLooks) on += anim->GetBool(look) ? 1 : 0;
    EXPECT_TRUE(anim->GetBool(pick)) << pick;
    // A name outside the seven still clears them all.
    EXPECT_EQ(on, std::string_view(pick) == "Rainbow" ? 0 : 1) << pick;
  }
}

TEST(ParticleDestroy, ThePooledEffectIsFreeForTheNextUse) {
  Engine engine(EngineConfig{.echoLog = false});
  auto* pooler = engine.scene().create("Pooler").add<game::ObjectPooler>();
  pooler->pools = {{"Puff",
                    [](Scene& s, SceneObject* parent) -> SceneObject& {
                      SceneObject& o = s.create("Puff", parent);
                      o.add<game::ParticleDestroy>();
                      return o;
                    },
                    1}};
  engine.scene().flush();
  engine.runFrames(1);
  SceneObject* puff = pooler->SpawnFromPool("Puff", {0, 0, 0}, Quat::identity());
  ASSERT_NE(puff, nullptr);
  EXPECT_FALSE(pooler->isAvailable("Puff"));
  puff->get<game::ParticleDestroy>()->DestroyParticle();
  EXPECT_TRUE(pooler->isAvailable("Puff"));
  EXPECT_EQ(pooler->SpawnFromPool("Puff", {1, 0, 0}, Quat::identity()), puff);
}

}  // namespace

namespace {

// A dark overlay under a spotlight's mask: it draws everywhere but through the hole, so even the
// parts of it far outside the hole are drawn.
TEST(InvertedUIMask, DrawsEverywhereExceptWhereItsMaskDrew) {
  platform::testing::UiWorld w;
  SceneObject& hole = w.box("Spotlight", {400, 800, 200, 200});
  hole.add<Image>()->color = Color::white();
  hole.add<Mask>()->showMaskGraphic = false;
  SceneObject& overlay = w.box(hole, "Shade", {-400, -800, 1080, 1920});
  overlay.add<game::InvertedUIMask>()->color = Color{0, 0, 0, 0.7f};
  w.scene.flush();
  platform::testing::RecordingPainter p;
  w.ui.draw(p);
  ASSERT_EQ(p.calls.size(), 3u);
  EXPECT_EQ(p.calls[0].kind, platform::testing::PaintCall::PushClip);
  EXPECT_TRUE(p.calls[0].inverted);
  EXPECT_EQ(p.calls[1].kind, platform::testing::PaintCall::Fill);
  EXPECT_EQ(p.calls[1].color, (Color{0, 0, 0, 0.7f}));
}

}  // namespace

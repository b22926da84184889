#include "game/presentation/camera_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/flow/stop_controller.h"
#include "game/powerups/power_up_controller.h"
#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace game {
namespace {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// On the 540 x 960 screen a rink w units wide fits at half-height w * 960 / 540 / 2.
constexpr float kGameRinkWidth = 7.5f;
constexpr float kShopRinkWidth = 9.0f;
constexpr float fit(float width) { return width * 960.0f / 540.0f * 0.5f; }

struct CameraFixture : ::testing::Test {
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  platform::Scene& scene = engine.scene();
  SceneObject& controllers = scene.create("Controllers");
  StopController* stop = controllers.add<StopController>();
  PowerUpController* powerUps = controllers.add<PowerUpController>();
  SceneObject& cameraObject = scene.create("Main Camera");
  platform::Camera* camera = cameraObject.add<platform::Camera>();
  CameraScript* script = cameraObject.add<CameraScript>();
  SceneObject& car = scene.create("Car");
  SceneObject& shopTarget = scene.create("ShopTarget");
  SceneObject& deathTarget = scene.create("DeathTarget");

  CameraFixture() {
    camera->setPixelSize(540, 960);
    camera->orthographicSize = 1;
    cameraObject.transform.localPosition = {3, 0, -10};
    script->gameRink = rink("GameRink", kGameRinkWidth);
    script->shopRink = rink("ShopRink", kShopRinkWidth);
    script->shopTarget = &shopTarget;
    script->deathTarget = &deathTarget;
    powerUps->actualPlayer = &car;
  }
  platform::SpriteRenderer* rink(const char* name, float width) {
    auto* r = scene.create(name).add<platform::SpriteRenderer>();
    r->size = {width, 1};
    return r;
  }
  // Exactly one physics step (and one frame).
  void step() { engine.frame(engine.time().fixedDeltaTime); }
  Vec3 at() const { return cameraObject.transform.position(); }
  float size() const { return camera->orthographicSize; }
};

TEST_F(CameraFixture, FitsTheRoadOnItsFirstFrameAndHoldsStillUntilARinkIsChosen) {
  stop->Stop = true;
  shopTarget.transform.localPosition = {3.2f, 10, 0};
  step();
  EXPECT_FLOAT_EQ(size(), fit(kGameRinkWidth));
  step();
  EXPECT_EQ(at(), (Vec3{3, 0, -10}));
  EXPECT_FLOAT_EQ(size(), fit(kGameRinkWidth));
}

TEST_F(CameraFixture, ZoomAtTheUsualSpeedFitsTheNewRinkInOneStep) {
  step();
  script->AnimateRinkShop();
  step();
  EXPECT_FLOAT_EQ(size(), fit(kShopRinkWidth));
  script->AnimateRinkGame();
  step();
  EXPECT_FLOAT_EQ(size(), fit(kGameRinkWidth));
}

TEST_F(CameraFixture, SlowZoomEasesUntilCloseEnoughThenStopsShortOfTheFit) {
  script->smoothSpeed = 0.05f;  // zoom factor 0.4: each step closes 40 % of the gap
  step();
  script->AnimateRinkShop();
  float gap = fit(kShopRinkWidth) - fit(kGameRinkWidth);
  while (gap >= 0.1f) {
    step();
    gap *= 0.6f;
    ASSERT_NEAR(fit(kShopRinkWidth) - size(), gap, 1e-4f);
  }
  ASSERT_GT(gap, 0.0f);
  const float settled = size();
  for (int i = 0; i < 5; ++i) step();
  EXPECT_FLOAT_EQ(size(), settled);
}

TEST_F(CameraFixture, SwitchingBackMidZoomGoesOnFromTheCurrentSize) {
  script->smoothSpeed = 0.05f;
  step();
  script->AnimateRinkShop();
  step();
  step();
  const float midway = size();
  ASSERT_LT(midway, fit(kShopRinkWidth) - 0.1f);
  script->AnimateRinkGame();
  step();
  EXPECT_NEAR(size(), midway + (fit(kGameRinkWidth) - midway) * 0.4f, 1e-4f);
}

// One glide step from the camera at `from`, in each run state.
enum class State { Shop, Ended, Running };
struct GlideCase {
  const char* name;
  State state;
  Vec2 from;
  Vec2 target;          // the shop target, the death target or the car, as the state picks
  Vec2 gameplayOffset;  // added to the car while running
  bool moves;
  Vec2 expected;  // where the camera ends (its start when it does not move)
};
void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.name; }

struct CameraGlide : CameraFixture, ::testing::WithParamInterface<GlideCase> {};

TEST_P(CameraGlide, GlidesByTheStateEasingOnlyInsideTheBand) {
  const GlideCase& c = GetParam();
  step();
  script->AnimateRinkGame();
  script->offset = {0, 0};
  script->gameplayOffset = c.gameplayOffset;
  cameraObject.transform.localPosition = {c.from.x, c.from.y, -10};
  const Vec3 target{c.target.x, c.target.y, 0};
  shopTarget.transform.localPosition = target;
  deathTarget.transform.localPosition = target;
  car.transform.localPosition = target;
  // The ignored targets point elsewhere, so following the wrong one shows.
  if (c.state != State::Shop) shopTarget.transform.localPosition = {3, 50, 0};
  if (c.state != State::Ended) deathTarget.transform.localPosition = {3, -50, 0};
  if (c.state != State::Running) car.transform.localPosition = {3, 25, 0};
  stop->Stop = c.state == State::Shop;
  stop->End = c.state != State::Running;

  step();
  const Vec3 p = at();
  EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
  EXPECT_EQ(p.z, c.moves ? 0.0f : -10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraGlide,
    ::testing::Values(
        // Shop: five eighths of the gap per step.
        GlideCase{"ShopGlide", State::Shop, {3, 0}, {3.4f, 8}, {}, true, {3.25f, 5}},
        GlideCase{"ShopBelowBand", State::Shop, {3, 0}, {2, 8}, {}, false, {3, 0}},
        // After the run: an eighth of the gap.
        GlideCase{"DeathGlide", State::Ended, {3, 0}, {3.4f, -8}, {}, true, {3.05f, -1}},
        GlideCase{"DeathAboveBand", State::Ended, {3.5f, 0}, {4, -8}, {}, false, {3.5f, 0}},
        // Driving, level with the car: an eighth of the gap on x.
        GlideCase{"FollowLevel", State::Running, {3, 1}, {3.4f, -3.5f}, {0, 4.5f}, true, {3.05f, 1}},
        // Driving, a vertical gap left after the eighth: three eighths on both axes.
        GlideCase{"FollowCatchUp", State::Running, {3, 0}, {3.4f, -4.5f}, {0, 2.5f}, true, {3.15f, -0.75f}},
        // A gap of 0.0028 after the eighth step is close enough: no catching up.
        GlideCase{"FollowTinyGap", State::Running, {3, 0}, {3.4f, 0.0032f}, {}, true, {3.05f, 0.0004f}},
        // The car off to the side: the camera stays put on both axes, though the car is below it.
        GlideCase{"FollowBelowBand", State::Running, {2.5f, 0}, {1, -4.5f}, {}, false, {2.5f, 0}}),
    [](const ::testing::TestParamInfo<GlideCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game

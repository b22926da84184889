/*
 * Pins down the camera's coordinate conversions and the rule that a shake moves only the drawn
 * picture, never what those conversions return. Each test builds its own Scene from a Log, Random
 * and Time, adds components, then calls flush() before checking them. No engine loop runs here:
 * the shake tests set time.frameTime and call onLateFrame() by hand, then read the result from the
 * camera's shakeOffset and shakeRotation.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/render/camera_shake.h"
#include "render_test_support.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/case_name.h"

namespace platform {
namespace {

// size is the orthographic half height in world units, so a 540x960 case of size 5 sees 10 units
// of height, 5.625 of width, at 96 pixels a unit.
struct CameraCase {
  int width, height;
  float size;
  Vec2 position;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, ScreenWorldViewportAgree) {
  const CameraCase& c = GetParam();
  Log log;
  Random random;
  Time time;
  Scene scene(log, random, time);
  SceneObject& o = scene.create("Camera");
  // With the camera at z -10, a screen point of depth 10 lands on the world plane z = 0, which the
  // topLeft.z check relies on.
  o.transform.localPosition = {c.position.x, c.position.y, -10};
  Camera* cam = o.add<Camera>();
  cam->orthographicSize = c.size;
  cam->setPixelSize(c.width, c.height);
  scene.flush();

  EXPECT_FLOAT_EQ(cam->worldHeight(), 2 * c.size);
  EXPECT_FLOAT_EQ(cam->worldWidth(), 2 * c.size * c.width / c.height);
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), c.height / (2 * c.size));

  // The screen's corners and centre are the view's corners and the camera's position (y flips).
  Vec3 topLeft = cam->ScreenToWorldPoint({0, 0, 10});
  EXPECT_NEAR(topLeft.x, c.position.x - cam->worldWidth() / 2, 1e-4);
  EXPECT_NEAR(topLeft.y, c.position.y + c.size, 1e-4);
  EXPECT_NEAR(topLeft.z, 0, 1e-5);
  Vec3 centre = cam->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 0});
  EXPECT_NEAR(centre.x, c.position.x, 1e-4);
  EXPECT_NEAR(centre.y, c.position.y, 1e-4);
  // The view's bottom right corner is (1, 0) in viewport space: unlike screen y, viewport y grows
  // upwards.
  Vec3 vp = cam->WorldToViewportPoint({c.position.x + cam->worldWidth() / 2, c.position.y - c.size, 0});
  EXPECT_NEAR(vp.x, 1, 1e-5);
  EXPECT_NEAR(vp.y, 0, 1e-5);

  // Round trips, including points off screen.
  for (Vec3 w : {Vec3{c.position.x + 1.5f, c.position.y - 2.25f, 0}, Vec3{c.position.x - 40, c.position.y + 33, 0}}) {
    Vec3 s = cam->WorldToScreenPoint(w);
    Vec3 back = cam->ScreenToWorldPoint(s);
    // Tolerances follow the unit: 1e-3 for world units here, a looser 1e-2 for the pixel values
    // below.
    EXPECT_NEAR(back.x, w.x, 1e-3);
    EXPECT_NEAR(back.y, w.y, 1e-3);
    Vec3 v = cam->ScreenToViewportPoint(s);
    Vec3 s2 = cam->ViewportToScreenPoint(v);
    EXPECT_NEAR(s2.x, s.x, 1e-2);
    EXPECT_NEAR(s2.y, s.y, 1e-2);
    Vec3 w2 = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w));
    EXPECT_NEAR(w2.x, w.x, 1e-3);
    EXPECT_NEAR(w2.y, w.y, 1e-3);
  }
  // One world unit is pixelsPerUnit pixels on both axes: pixels are square.
  Vec3 a = cam->WorldToScreenPoint({0, 0, 0}), b = cam->WorldToScreenPoint({1, 1, 0});
  EXPECT_NEAR(b.x - a.x, cam->pixelsPerUnit(), 1e-2);
  // The subtraction is the other way round from x because a higher world point has a smaller
  // screen y.
  EXPECT_NEAR(a.y - b.y, cam->pixelsPerUnit(), 1e-2);
}

// Size 0.5 makes the last view one unit high, so 777 pixels a unit, and its position far from the
// origin puts more strain on float precision.
INSTANTIATE_TEST_SUITE_P(Shapes, CameraConversions,
                         ::testing::Values(CameraCase{1080, 1920, 6.67f, {3.1f, 0}},  // the game's portrait view
                                           CameraCase{540, 960, 5, {0, 0}},
                                           CameraCase{1920, 1080, 3, {-2, 7}},  // landscape
                                           CameraCase{333, 777, 0.5f, {100, -50}}),
                         [](const ::testing::TestParamInfo<CameraCase>& info) {
                           return lanefire::testing::caseName(
                               info.index, std::to_string(info.param.width) + "x" + std::to_string(info.param.height));
                         });

TEST(Camera, MainIsTheFirstAndClearsWhenItGoes) {
  Log log;
  Random random;
  Time time;
  {
    // The inner scope destroys the scene while log, random and time are still alive, so
    // Camera::main can be read after its camera is gone.
    Scene scene(log, random, time);
    Camera* first = scene.create("A").add<Camera>();
    scene.create("B").add<Camera>();
    scene.flush();
    EXPECT_EQ(Camera::main, first);
  }
  EXPECT_EQ(Camera::main, nullptr);
}

TEST(Camera, StartsAtTheScreenSizeTheEngineProvides) {
  Log log;
  Random random;
  Time time;
  Scene scene(log, random, time);
  ScreenSize screen{540, 960};
  // Provided before the camera is added, so that the size is there to be picked up by the time
  // flush() returns.
  scene.provide<ScreenSize>(&screen);
  Camera* cam = scene.create("Camera").add<Camera>();
  scene.flush();
  EXPECT_EQ(cam->pixelWidth(), 540);
  EXPECT_EQ(cam->pixelHeight(), 960);
}

TEST(CameraShake, MovesThePictureOnlyAndEnds) {
  Log log;
  Random random;
  Time time;
  Scene scene(log, random, time);
  SceneObject& o = scene.create("Camera");
  Camera* cam = o.add<Camera>();
  auto* shake = o.add<CameraShake>();
  scene.flush();
  Vec3 before = cam->ScreenToWorldPoint({100, 200, 0});

  // Two overlapping shakes: never further than their amplitudes added, and over when the longer ends.
  shake->Play({.duration = 0.5f, .amplitude = 0.3f, .frequency = 25, .decay = ShakeDecay::Linear});
  shake->Play({.duration = 1.0f, .amplitude = 0.1f, .frequency = 8, .decay = ShakeDecay::None, .rotation = 2});
  float largest = 0;
  int frames = 0;
  // The first pass runs whatever shaking() says, and the cap of 200 stops a shake that never ends
  // from hanging the test.
  for (; frames < 200 && (frames == 0 || shake->shaking()); ++frames) {
    time.frameTime = 1.0f / 60;
    shake->onLateFrame();
    float d = cam->shakeOffset.xy().length();
    largest = std::max(largest, d);
    // 0.4 is the two amplitudes added, 0.3 + 0.1; only the second shake rolls, hence the limit of
    // 2 below.
    EXPECT_LE(std::fabs(cam->shakeOffset.x), 0.4f + 1e-5f);
    EXPECT_LE(std::fabs(cam->shakeRotation), 2.0f + 1e-5f);
    // Camera logic sees no shake.
    Vec3 now = cam->ScreenToWorldPoint({100, 200, 0});
    EXPECT_EQ(now, before);
    EXPECT_EQ(cam->renderPosition(), cam->transform().position() + cam->shakeOffset);
  }
  // Guards against a shake that passes the upper limits by never moving at all.
  EXPECT_GT(largest, 0.05f);
  EXPECT_NEAR(frames, 61, 1);  // one second of frames
  // Exact zeros: a leftover offset would leave the picture displaced for good.
  EXPECT_EQ(cam->shakeOffset, Vec3{});
  EXPECT_EQ(cam->shakeRotation, 0);
}

TEST(CameraShake, AStringOfShakesAllocatesNothingAndKeepsTheNewest) {
  Log log;
  Random random;
  Time time;
  Scene scene(log, random, time);
  SceneObject& o = scene.create("Camera");
  Camera* cam = o.add<Camera>();
  auto* shake = o.add<CameraShake>();
  scene.flush();
  // A chain of explosions: far more shakes than play at once, each frame one more.
  const long before = lanefire::testing::allocationCount();
  // Forty frames last about 0.67 s, less than one 2 s shake, so none runs out in this loop and
  // room for new ones must come from dropping old ones.
  for (int i = 0; i < 40; ++i) {
    shake->Play({.duration = 2.0f, .amplitude = 0.1f, .frequency = 20, .decay = ShakeDecay::None});
    time.frameTime = 1.0f / 60;
    shake->onLateFrame();
    // The factor 1.5 leaves room for both axes at full amplitude at once, a diagonal of about
    // 1.41.
    EXPECT_LE(cam->shakeOffset.xy().length(), CameraShake::kMaxShakes * 0.1f * 1.5f);
  }
  EXPECT_EQ(lanefire::testing::allocationCount() - before, 0);
  // The newest shake is still playing after the oldest ones have been let go.
  for (int i = 0; i < 60; ++i) shake->onLateFrame();
  // The last shake played has had 61 frames by now, about 1.02 of its 2 seconds.
  EXPECT_TRUE(shake->shaking());
}

TEST(CameraShake, EnvelopesStartFullAndEndAtNothing) {
  for (ShakeDecay d : {ShakeDecay::None, ShakeDecay::Linear, ShakeDecay::EaseOut, ShakeDecay::Exponential}) {
    EXPECT_FLOAT_EQ(CameraShake::envelope(d, 0, 2), 1);
    // Even None, which has no fade, must be exactly 0 once the elapsed time reaches the duration.
    EXPECT_EQ(CameraShake::envelope(d, 2, 2), 0);
    EXPECT_EQ(CameraShake::envelope(d, 0.5f, 0), 0);  // a shake of no length does nothing
    float prev = 1;
    for (float t = 0.1f; t < 2; t += 0.1f) {
      float e = CameraShake::envelope(d, t, 2);
      // The envelope may hold level, as None does, but must never rise again.
      EXPECT_LE(e, prev + 1e-6f);
      prev = e;
    }
  }
}

}  // namespace
}  // namespace platform

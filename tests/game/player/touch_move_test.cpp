/*
 * Drives the player's car through the real engine with simulated fingers and checks speed, lean
 * and position. Each test sets up its state on CarFixture, calls begin so that the components get
 * their first frame, then feeds input in screen pixels and runs frames. TouchMove turns the finger
 * into a velocity on the car's Rigidbody and a tilt of the carSprite child. StopController,
 * PowerUpController and OnboardingController are the shared state that can pin the car, change its
 * look or hide it.
 */
#include "game/player/touch_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/audio/explosion_sound.h"
#include "game/flow/stop_controller.h"
#include "game/powerups/power_up_controller.h"
#include "game/progress/onboarding_controller.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"

namespace game {
namespace {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Besides placing the car, this is the fixed height in the steering formula: 4.5 units, wherever
// the finger is vertically.
constexpr float kRowY = -4.5f;

// A camera centred on the origin showing 9 x 16 world units on the 540 x 960 screen, one car on
// its row at x 0, and a 200 px square button in the screen's top-right corner.
struct CarFixture : ::testing::Test {
  // The engine must stay the first member, since the scene and the objects below are created from
  // it in declaration order.
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  platform::Scene& scene = engine.scene();
  SceneObject& controllers = scene.create("Controllers");
  StopController* stop = controllers.add<StopController>();
  PowerUpController* powerUps = controllers.add<PowerUpController>();
  OnboardingController* onboarding = controllers.add<OnboardingController>();
  SceneObject& cameraObject = scene.create("Main Camera");
  SceneObject& startPlace = scene.create("StartPlace");
  SceneObject& car = scene.create("Car");
  SceneObject& carSprite = scene.create("carSprite", &car);
  platform::Rigidbody* rb = car.add<platform::Rigidbody>(platform::BodyType::Kinematic);
  platform::Animator* animator = car.add<platform::Animator>();
  TouchMove* move = nullptr;

  CarFixture() {
    onboarding->Onboarded = 1;  // past the first start's tutorial; one test goes back to it
    auto* camera = cameraObject.add<platform::Camera>();
    camera->orthographicSize = 8;
    camera->setPixelSize(540, 960);
    cameraObject.add<platform::CameraShake>();

    SceneObject& canvas = scene.create("Canvas");
    canvas.add<platform::Canvas>();
    SceneObject& button = scene.create("PauseButton", &canvas);
    // Centred on the corner, only a quarter of the 400 px square is on screen: x 340 to 540 and y
    // 0 to 200. The tests' point (500, 40) lies inside it.
    button.add<platform::RectLayout>()->place({1, 1}, {0, 0}, {400, 400});
    button.add<platform::Image>();

    auto looks = std::make_shared<platform::AnimatorController>();
    looks->addBool("Nitro").addBool("Laser").addBool("Hit").addTrigger("ShortJump").emptyState("Drive");
    animator->controller = looks;

    startPlace.transform.localPosition = {0, kRowY, 0};
    car.transform.localPosition = {0, kRowY, 0};
    move = car.add<TouchMove>();
    move->StartPlace = &startPlace;
  }

  // Screen pixels of a world x on the car's row.
  static Vec2 screenAt(float worldX) { return {(worldX / 9.0f + 0.5f) * 540.0f, 480.0f - kRowY * 60.0f}; }
  // Lets the components start before a test touches anything. State that must be read at the
  // start, such as Onboarded, has to be set before this call.
  void begin() { engine.runFrames(1); }
  float carX() const { return car.transform.position().x; }
  // What one steering command towards targetX gives from where the car stands now.
  float expectedSpeed(float targetX) const {
    // The speed is scaled by the sideways share of a vector dx wide and 4.5 high, so it drops as
    // the car nears the finger. With dx 3 the share is 3 / 5.41 = 0.555, or 2.77 units a second at
    // a speed of 5.
    float dx = targetX - carX();
    return move->moveSpeedCurrent * dx / std::sqrt(dx * dx + kRowY * kRowY);
  }
  // Both lean helpers give the z part of a quaternion, not degrees, so they can only be compared
  // with each other.
  float lean() const { return carSprite.transform.localRotation.z; }
  static float leanFor(float degrees) { return platform::Quat::fromEulerZ(degrees).z; }
};

TEST_F(CarFixture, DragSteersTowardsTheFingerEveryFrameAndReleaseStopsAtOnce) {
  begin();
  // World x 3 becomes pixel x (3 / 9 + 0.5) * 540 = 450, and the row lies at pixel y 480 + 270 =
  // 750, counted from the top.
  Vec2 right = screenAt(3);
  engine.input().pointerDown(right.x, right.y);
  engine.runFrames(1);
  // The velocity is set but the body has not moved yet, so the expected values can be worked out
  // from x 0.
  ASSERT_NEAR(carX(), 0, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, expectedSpeed(3), 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
  // The lean uses the same share as the speed: 30 degrees * 0.555 is about 16.6, negative because
  // clockwise is negative.
  EXPECT_NEAR(lean(), leanFor(-30 * 3 / std::sqrt(9 + kRowY * kRowY)), 1e-4f);  // leans right: clockwise

  engine.runFrames(10);
  EXPECT_GT(carX(), 0.3f);
  EXPECT_NEAR(car.transform.position().y, kRowY, 1e-5f);
  // expectedSpeed now starts from the car's new place, so a velocity set once at the touch and
  // never refreshed would fail here.
  EXPECT_NEAR(rb->velocity().x, expectedSpeed(3), 1e-4f);

  Vec2 left = screenAt(-2);
  engine.input().pointerMove(left.x, left.y);
  engine.runFrames(1);
  EXPECT_LT(rb->velocity().x, 0);
  EXPECT_NEAR(rb->velocity().x, expectedSpeed(-2), 1e-4f);
  EXPECT_GT(lean(), 0);

  engine.input().pointerUp(left.x, left.y);
  engine.runFrames(1);
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_FALSE(move->isMoving);
  EXPECT_EQ(carSprite.transform.localRotation, platform::Quat::identity());
  const float stoppedAt = carX();
  engine.runFrames(5);
  EXPECT_FLOAT_EQ(carX(), stoppedAt);
}

// With dx 0 both speed and lean come out as 0, yet the finger still counts as steering, so
// isMoving is true while the car stands still.
TEST_F(CarFixture, FingerRightAboveTheCarGivesNoSpeedAndNoLean) {
  begin();
  Vec2 above = screenAt(0);
  engine.input().touchBegin(0, above.x, above.y - 300);
  engine.runFrames(1);
  EXPECT_TRUE(move->isMoving);
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_EQ(carSprite.transform.localRotation, platform::Quat::identity());
}

TEST_F(CarFixture, TouchOnTheUiNeverSteersButTheNextTouchOffItDoes) {
  begin();
  const Vec2 onButton{500, 40};
  engine.input().touchBegin(0, onButton.x, onButton.y);
  engine.runFrames(5);
  EXPECT_TRUE(move->uiTouch);
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_FLOAT_EQ(carX(), 0);

  engine.input().touchEnd(0, onButton.x, onButton.y);
  engine.runFrames(1);
  // uiTouch stays set, so the touch path stops the car; the pointer path then steers it anyway.
  Vec2 road = screenAt(2);
  engine.input().touchBegin(0, road.x, road.y);
  engine.runFrames(1);
  EXPECT_TRUE(move->uiTouch);
  EXPECT_NEAR(rb->velocity().x, expectedSpeed(2), 1e-4f);
}

// The release happens at a point covered by the button. Ignoring it as a UI touch would leave the
// car driving with no finger down.
TEST_F(CarFixture, LiftingTheFingerOverTheUiStillStopsTheCar) {
  begin();
  Vec2 road = screenAt(4);
  engine.input().pointerDown(road.x, road.y);
  engine.runFrames(1);
  ASSERT_GT(rb->velocity().x, 0);
  engine.input().pointerMove(500, 40);
  engine.runFrames(1);
  engine.input().pointerUp(500, 40);
  engine.runFrames(1);
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_FALSE(move->isMoving);
}

TEST_F(CarFixture, AFingerDraggedOntoTheUiLeavesTheCarToStopAtItsLastTarget) {
  begin();
  Vec2 road = screenAt(1);
  engine.input().pointerDown(road.x, road.y);
  engine.runFrames(1);
  ASSERT_GT(rb->velocity().x, 0);
  engine.input().pointerMove(500, 40);  // held on the button from now on
  // No new commands arrive from the button, so the car keeps heading for x 1. At about 1.1 units a
  // second it gets there in roughly 0.9 s, well inside the 3 s; one 0.02 s step covers some 0.022
  // units, hence the tolerance below.
  engine.runSeconds(3);
  EXPECT_FALSE(move->isMoving);
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_NEAR(carX(), 1, 0.03f);  // one step's travel past the finger at most
}

TEST_F(CarFixture, JumpHalvesTheSteeringSpeedAndLandingRestoresItWithShakeAndSound) {
  SceneObject& sounds = scene.create("Sounds");
  sounds.add<platform::AudioSource>();
  auto* explosions = sounds.add<ExplosionSound>();
  // With a single clip in the list, whichever one is picked on landing has this name. The samples
  // are silent because only the play count matters.
  explosions->CarDrops = {engine.audio().addClip(platform::AudioClip("CarDrop1", 1, std::vector<float>(441, 0.0f)))};
  begin();

  EXPECT_EQ(car.sendMessage("CarJumped"), 1);
  EXPECT_FLOAT_EQ(move->moveSpeedCurrent, 2.5f);
  Vec2 right = screenAt(3);
  engine.input().pointerDown(right.x, right.y);
  engine.runFrames(1);
  // Half speed keeps the same direction share: 2.5 * 0.555 is about 1.39 units a second.
  EXPECT_NEAR(rb->velocity().x, 2.5f * 3 / std::sqrt(9 + kRowY * kRowY), 1e-4f);

  EXPECT_EQ(car.sendMessage("CarLanded"), 1);
  EXPECT_FLOAT_EQ(move->moveSpeedCurrent, move->moveSpeed);
  EXPECT_TRUE(cameraObject.get<platform::CameraShake>()->shaking());
  EXPECT_EQ(engine.audio().playCount("CarDrop1"), 1);
}

TEST_F(CarFixture, StopPinsTheCarToItsStartPlaceEvenWithAFingerDown) {
  begin();
  // Moved and tilted by hand first, so the test shows that Stop actively puts the car back and
  // straightens it, rather than merely not moving it.
  car.transform.setPosition({2, kRowY, 0});
  carSprite.transform.setLocalEulerZ(20);
  stop->Stop = true;
  stop->End = true;
  Vec2 right = screenAt(4);
  engine.input().pointerDown(right.x, right.y);
  engine.runFrames(3);
  EXPECT_EQ(car.transform.position(), startPlace.transform.position());
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_EQ(carSprite.transform.localRotation, platform::Quat::identity());
}

// The counterpart of the test above: End without Stop cuts the steering but leaves the car where
// it is, here at x 1.5.
TEST_F(CarFixture, EndIgnoresInputAndKeepsThePlace) {
  begin();
  car.transform.setPosition({1.5f, kRowY, 0});
  stop->End = true;
  Vec2 right = screenAt(4);
  engine.input().pointerDown(right.x, right.y);
  engine.runFrames(3);
  EXPECT_FLOAT_EQ(carX(), 1.5f);
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_FALSE(move->isMoving);
}

TEST_F(CarFixture, NitroAndLaserLooksFollowTheirPowerUpsWithinAFrameEvenWhilePaused) {
  begin();
  stop->End = true;
  // A time scale of 0 halts game time while frames still run, so the looks have to be updated per
  // frame, ahead of the checks that cut off steering.
  engine.time().timeScale = 0;
  powerUps->nitro = true;
  engine.runFrames(1);
  EXPECT_TRUE(animator->GetBool("Nitro"));
  EXPECT_FALSE(animator->GetBool("Laser"));
  powerUps->nitro = false;
  powerUps->laser = true;
  engine.runFrames(1);
  EXPECT_FALSE(animator->GetBool("Nitro"));
  EXPECT_TRUE(animator->GetBool("Laser"));
  EXPECT_FALSE(move->NitroAnim);
  EXPECT_TRUE(move->LaserAnim);
}

TEST_F(CarFixture, ANewPlayersCarWaitsOffScreenForTheTutorial) {
  // The constructor marks the player as onboarded, so this has to be undone before the first
  // frame, where the car is moved to its start place and switched off.
  onboarding->Onboarded = 0;
  car.transform.localPosition = {1, kRowY, 0};
  begin();
  EXPECT_FALSE(car.activeSelf());
  EXPECT_EQ(car.transform.position(), startPlace.transform.position());
}

}  // namespace
}  // namespace game

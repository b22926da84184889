#include "platform/input/input.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(InputTest, TouchPhasesAcrossFrames) {
  Input in;
  in.touchBegin(3, 10, 20);
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).fingerId, 3);
  in.beginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.touchMove(3, 15, 20);
  in.beginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{5, 0}));
  in.touchEnd(3, 15, 20);
  in.beginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
  Input in;
  in.touchBegin(0, 1, 1);
  in.touchEnd(0, 1, 1);
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, MouseIsTheFirstFingerAndAFingerDrivesThePointer) {
  Input in;
  in.pointerDown(100, 200);
  in.beginFrame();
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_TRUE(in.pointerPressed());
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  in.pointerUp(120, 200);
  in.beginFrame();
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);

  Input touch;
  touch.touchBegin(7, 5, 6);
  touch.beginFrame();
  EXPECT_TRUE(touch.pointerHeld());
  EXPECT_EQ(touch.pointerPosition(), (Vec2{5, 6}));
  EXPECT_EQ(touch.touchCount(), 1);  // no extra finger made from the pointer
}

TEST(InputTest, BackKeyEdgesOncePerPress) {
  Input in;
  in.backKeyDown();
  in.beginFrame();
  EXPECT_TRUE(in.backKeyWentDown());
  in.backKeyDown();  // key repeat while held
  in.beginFrame();
  EXPECT_FALSE(in.backKeyWentDown());
  EXPECT_TRUE(in.backKeyHeld());
  in.backKeyUp();
  in.beginFrame();
  EXPECT_TRUE(in.backKeyWentUp());
  EXPECT_FALSE(in.backKeyHeld());
}

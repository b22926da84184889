/*
 * Feeds raw touch, pointer, key and pad calls to an Input and checks what its queries answer.
 * Calls made between two frames show up at the next beginFrame, which also ages what was there: a
 * Began phase or a press or release edge lasts one frame, while held state stays until a release.
 * A finger's id is separate from its index in the touch list.
 */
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
  // The delta is taken from the previous frame's position: 15 - 10 = 5 across and 20 - 20 = 0
  // down.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{5, 0}));
  in.touchEnd(3, 15, 20);
  in.beginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for the one frame that reports it and is gone at the next.
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
  Input in;
  in.touchBegin(0, 1, 1);
  // Both calls come before beginFrame, so the end is held back a frame; otherwise code polling
  // once per frame would miss the Began phase.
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

TEST(InputKeys, KeysAndPadButtonsReportTheirEdgesOnceAndReleaseAllLetsGo) {
  Input in;
  in.keyDown(keys::Left);
  in.keyDown(keys::Left);  // a second down without an up (a repeat) is no new press
  in.padButtonDown(PadButton::A);
  in.padAxisMoved(PadAxis::LeftX, -3);  // clamped
  in.keyDown(keys::Count);              // out of range: ignored
  in.beginFrame();
  EXPECT_TRUE(in.keyWentDown(keys::Left));
  EXPECT_TRUE(in.keyHeld(keys::Left));
  EXPECT_EQ(in.firstKeyWentDown(), keys::Left);
  EXPECT_TRUE(in.padWentDown(PadButton::A));
  EXPECT_FLOAT_EQ(in.padAxis(PadAxis::LeftX), -1);
  in.keyDown(keys::Left);
  in.beginFrame();
  EXPECT_FALSE(in.keyWentDown(keys::Left));
  EXPECT_TRUE(in.keyHeld(keys::Left));
  EXPECT_EQ(in.firstKeyWentDown(), -1);
  EXPECT_FALSE(in.padWentDown(PadButton::A));
  // The releases show after the next beginFrame as ordinary up edges, and the axis returns to 0
  // with them.
  in.releaseAll();
  in.beginFrame();
  EXPECT_TRUE(in.keyWentUp(keys::Left));
  EXPECT_FALSE(in.keyHeld(keys::Left));
  EXPECT_TRUE(in.padWentUp(PadButton::A));
  EXPECT_FLOAT_EQ(in.padAxis(PadAxis::LeftX), 0);
}

TEST(InputKeys, NamesGoBothWaysAndRumblesKeepTheStrongest) {
  for (int k : {keys::A, keys::P, 30, 39, keys::Left, keys::Space, keys::Enter, keys::LeftShift})
    EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
  EXPECT_EQ(keyName(keys::A), "A");
  EXPECT_EQ(keyName(39), "0");
  EXPECT_EQ(keyFromName("NoSuchKey"), -1);
  Input in;
  // Strength and seconds are maximised separately: 0.2 for 0.5 and 0.6 for 0.1 combine to 0.6 for
  // 0.5, a pair neither call asked for.
  in.rumble(0.2f, 0.5f);
  in.rumble(0.6f, 0.1f);
  in.rumble(5, -1);  // nonsense: ignored
  Input::Rumble r = in.takeRumble();
  EXPECT_FLOAT_EQ(r.strength, 0.6f);
  EXPECT_FLOAT_EQ(r.seconds, 0.5f);
  // Taking the rumble empties it, so a second take does not repeat it.
  EXPECT_EQ(in.takeRumble().seconds, 0);
}

/*
 * Parses input sessions written as text, feeds their events into an Input one frame at a time and
 * checks what its queries then report. Other tests refuse malformed lines, or record events as
 * text and read them back. Playback keeps one order: feed hands over what is due for a frame, then
 * beginFrame makes it visible. Touch positions in the text are fractions of the screen, so feed
 * also takes a width and height.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(InputScript, PlaysTouchesAndTheBackKeyFrameByFrameScaledToTheScreen) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(
      script.parse("# a tap, a drag and the back key\r\n"
                   "\n"
                   "0 0 began 0.5 0.25   # first finger\n"
                   "0 3 began 1 0\n"
                   "2 0 moved 0.75 0.5\n"
                   "2 3 canceled 0 0\n"
                   "2 back down\n"
                   "5 0 ended 0.75 0.5\n"
                   "5 back up",
                   &error))
      << error;
  // The comment, the blank line, the CR ending and the missing final newline neither add an event
  // nor lose one.
  ASSERT_EQ(script.events().size(), 7u);
  EXPECT_EQ(script.lastFrame(), 5);

  Input in;
  auto frame = [&](long long f) {
    script.feed(f, in, 200, 400);
    in.beginFrame();
  };
  frame(0);
  ASSERT_EQ(in.touchCount(), 2);
  // 0.5 of width 200 and 0.25 of height 400 both come to 100.
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{100, 100}));
  EXPECT_EQ(in.GetTouch(1).fingerId, 3);
  EXPECT_EQ(in.GetTouch(1).position, (Vec2{200, 0}));
  // The script has nothing for frame 1, so a finger that is still down turns Stationary.
  frame(1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  frame(2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{150, 200}));
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Canceled);
  EXPECT_TRUE(in.backKeyWentDown());
  // Frames the host skipped still get their events, late rather than never.
  frame(7);
  // Index 0 is still the first finger, whose end was due at frame 5.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.backKeyWentUp());
}

TEST(InputScript, ABadLineIsRefusedNamingItsNumberAndTheScriptStaysAsItWas) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Each entry pairs a bad line with a fragment its error must contain. The frame 1 entries are
  // refused because the line before them is at frame 2: frames may repeat but not go back.
  const Case cases[] = {
      {"x 0 began 0.5 0.5", "frame"},
      {"-1 0 began 0.5 0.5", "frame"},
      {"3 10 began 0.5 0.5", "finger"},
      {"3 0 pressed 0.5 0.5", "phase"},
      {"3 0 began 1.5 0.5", "x must"},
      {"3 0 began 0.5 nan", "y must"},
      {"3 0 began 0.5", "touch line"},
      {"3 0 began 0.5 0.5 7", "touch line"},
      {"3 back sideways", "back-key line"},
      {"1 0 moved 0.5 0.5", "comes after frame 2"},
      {"3 pointer press 0.5 0.5", "pointer line"},
      {"3 focus away", "focus line"},
      {"3 hash 12ab", "check line"},
      {"1 hash 0123456789abcdef", "comes after frame 2"},
      {"seed -4", "seed line"},
      {"3 key Banana down", "no key"},
      {"3 key A sideways", "key line"},
      {"3 pad z down", "no pad button"},
      {"3 axis leftx 2", "axis value"},
      {"3 axis wobble 0.5", "no pad axis"},
  };
  for (const Case& c : cases) {
    InputScript script;
    // Starts from one event, so a failed parse that appended would leave 2 and one that emptied
    // the script 0.
    ASSERT_TRUE(script.parse("2 0 began 0.1 0.1\n"));
    std::string error;
    EXPECT_FALSE(script.parse(std::string("# header\n2 0 began 0.1 0.1\n") + c.line + "\n", &error)) << c.line;
    EXPECT_NE(error.find("line 3: "), std::string::npos) << c.line << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
    EXPECT_EQ(script.events().size(), 1u) << c.line;
  }
  InputScript missing;
  std::string error;
  EXPECT_FALSE(missing.load("/nonexistent/session.input", &error));
  EXPECT_NE(error.find("/nonexistent/session.input"), std::string::npos);
}

// A recording reads back as the same session: pixel positions to the same float, the pointer,
// the back key and focus changes in the order fed, and the checks and seed it wrote.
TEST(InputRecorder, WhatItWritesPlaysBackAsTheSameFeed) {
  const int w = 540, h = 960;
  InputRecorder recorder(77);
  recorder.record(0, {Input::Kind::PointerDown, 0, {162.00001f, 720.3f}}, w, h);
  recorder.record(0, {Input::Kind::TouchBegin, 2, {539.99f, 0.1f}}, w, h);
  // The top bit is set, so the value is too large for a signed 64-bit integer and must be read
  // back as unsigned.
  recorder.check(1, 0xfedcba9876543210u);
  recorder.record(3, {Input::Kind::PointerMove, 0, {1.0f / 3.0f, 959.0f}}, w, h);
  recorder.focus(3, false);
  recorder.record(4, {Input::Kind::BackDown, 0, {}}, w, h);
  recorder.record(4, {Input::Kind::KeyDown, keys::Left, {}}, w, h);
  recorder.record(4, {Input::Kind::PadAxisMoved, static_cast<int>(PadAxis::LeftY), {-0.123456789f, 0}}, w, h);
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse(recorder.text(), &error)) << error;
  EXPECT_EQ(script.seed(), 77u);
  ASSERT_EQ(script.checks().size(), 1u);
  EXPECT_EQ(script.checks()[0].stateHash, 0xfedcba9876543210u);
  EXPECT_EQ(script.lastFrame(), 4);

  Input in;
  std::vector<bool> focus;
  auto frame = [&](long long f) {
    script.feed(f, in, w, h, [&](bool has) { focus.push_back(has); });
    in.beginFrame();
  };
  frame(0);
  EXPECT_EQ(in.pointerPosition(), (Vec2{162.00001f, 720.3f}));
  // The pointer press counts as a touch of its own, which puts the recorded finger 2 at index 1.
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(1).position, (Vec2{539.99f, 0.1f}));
  frame(3);
  EXPECT_EQ(in.pointerPosition(), (Vec2{1.0f / 3.0f, 959.0f}));
  EXPECT_EQ(focus, std::vector<bool>{false});
  frame(4);
  EXPECT_TRUE(in.backKeyWentDown());
  EXPECT_TRUE(in.keyWentDown(keys::Left));
  // Compared exactly, not within a tolerance: the text must carry enough digits to restore the
  // same float.
  EXPECT_EQ(in.padAxis(PadAxis::LeftY), -0.123456789f);
}

TEST(InputScript, KeysPadButtonsAndAxesArriveAsWritten) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse("0 key Left down\n0 pad start down\n0 axis lefty -0.5\n1 key Left up\n", &error)) << error;
  Input in;
  script.feed(0, in, 100, 100);
  in.beginFrame();
  EXPECT_TRUE(in.keyWentDown(keys::Left));
  EXPECT_TRUE(in.padWentDown(PadButton::Start));
  EXPECT_FLOAT_EQ(in.padAxis(PadAxis::LeftY), -0.5f);
  script.feed(1, in, 100, 100);
  in.beginFrame();
  EXPECT_TRUE(in.keyWentUp(keys::Left));
  // No line releases start, so it stays held after the frame of its press.
  EXPECT_TRUE(in.padHeld(PadButton::Start));
}

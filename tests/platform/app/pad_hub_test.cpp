// Pads through SDL's game controller interface, tried on SDL's virtual joystick: plugged in,
// pressed, pushed and pulled out, as a real pad would be.
#include "platform/app/pad_hub.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"

using namespace platform;

namespace {

// Events go to the hub first and beginFrame comes last, so the button edges and axis values a test
// reads right after a pump are those of the events just handled.
void pump(PadHub& hub, Input& in) {
  SDL_Event e;
  SDL_PumpEvents();
  while (SDL_PollEvent(&e)) hub.handle(e);
  in.beginFrame();
}

TEST(PadHub, AVirtualPadIsOpenedOnPlugInFeedsInputAndLetsGoWhenPulledOut) {
  Input in;
  PadHub hub(in);
  ASSERT_TRUE(hub.open()) << SDL_GetError();
  SDL_VirtualJoystickDesc desc{};
  // SDL checks this field against its own value and refuses the attach when they differ, so the
  // zeroed struct is not enough.
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // With as many axes and buttons as the controller enums have, the SDL_CONTROLLER_ values can
  // serve below as raw joystick indexes.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Lanefire test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index)) << "SDL has no mapping for the virtual pad";
  pump(hub, in);
  ASSERT_EQ(hub.count(), 1);
  EXPECT_EQ(in.padsConnected(), 1);
  // SDL finds a joystick by instance id only while it is open, so a non-null result also shows
  // that the hub opened the pad.
  SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(joy, nullptr);

  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  // Axes run to 32767, so 16384 comes out as about 0.50002.
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 16384);
  pump(hub, in);
  EXPECT_TRUE(in.padWentDown(PadButton::B));
  EXPECT_TRUE(in.backKeyWentDown()) << "B is the back key";
  EXPECT_TRUE(in.padHeld(PadButton::DpadLeft));
  EXPECT_NEAR(in.padAxis(PadAxis::LeftX), 0.5f, 0.01f);

  in.rumble(0.3f, 0.1f);
  hub.update();  // a virtual pad has no motor: refused quietly
  EXPECT_EQ(in.takeRumble().seconds, 0) << "the rumble was passed on";

  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  pump(hub, in);
  pump(hub, in);
  EXPECT_EQ(hub.count(), 0);
  EXPECT_EQ(in.padsConnected(), 0);
  EXPECT_FALSE(in.padHeld(PadButton::DpadLeft)) << "a pulled-out pad left a button held";
  EXPECT_FALSE(in.backKeyHeld());
  EXPECT_EQ(in.padAxis(PadAxis::LeftX), 0);
  hub.close();
}

}  // namespace

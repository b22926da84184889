#include "platform/app/pad_hub.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace platform {

// SDL's button and axis numbers run in the same order as ours.
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(PadButton::DpadRight));
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(PadAxis::RightTrigger));

PadHub::~PadHub() { close(); }

bool PadHub::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  open_ = true;
  // Pads plugged in before the start arrive as SDL_CONTROLLERDEVICEADDED events too.
  return true;
}

void PadHub::close() {
  if (!open_) return;
  for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
  pads_.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

void PadHub::releaseAll() {
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
    if (input_.padHeld(static_cast<PadButton>(b))) input_.padButtonUp(static_cast<PadButton>(b));
  for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) input_.padAxisMoved(static_cast<PadAxis>(a), 0);
  if (input_.backKeyHeld()) input_.backKeyUp();
}

bool PadHub::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is the device index here, an instance id in every later event.
      SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which);
      if (p && std::find(pads_.begin(), pads_.end(), p) == pads_.end()) pads_.push_back(p);
      input_.setPadsConnected(count());
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_GameController* p = SDL_GameControllerFromInstanceID(e.cdevice.which);
      if (p) {
        pads_.erase(std::remove(pads_.begin(), pads_.end(), p), pads_.end());
        SDL_GameControllerClose(p);
      }
      // A pad pulled out mid-press must not leave the car steering or a button held.
      releaseAll();
      input_.setPadsConnected(count());
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (e.cbutton.button >= static_cast<int>(PadButton::Count)) return true;  // paddles, touchpad
      const auto b = static_cast<PadButton>(e.cbutton.button);
      if (down)
        input_.padButtonDown(b);
      else
        input_.padButtonUp(b);
      if (b == PadButton::B) {
        if (down)
          input_.backKeyDown();
        else
          input_.backKeyUp();
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis >= static_cast<int>(PadAxis::Count)) return true;
      input_.padAxisMoved(static_cast<PadAxis>(e.caxis.axis), std::max(-1.0f, e.caxis.value / 32767.0f));
      return true;
    }
    default:
      return false;
  }
}

void PadHub::update() {
  const Input::Rumble r = input_.takeRumble();
  if (r.seconds <= 0) return;
  const auto level = static_cast<Uint16>(std::clamp(r.strength, 0.0f, 1.0f) * 65535.0f);
  const auto ms = static_cast<Uint32>(std::lround(r.seconds * 1000.0f));
  // A pad without a motor refuses quietly: nothing to do there.
  for (SDL_GameController* p : pads_) SDL_GameControllerRumble(p, level, level, ms);
}

}  // namespace platform

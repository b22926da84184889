// Game pads through SDL's game controller interface: every pad SDL's mapping database knows (its
// built-in one, and SDL_GAMECONTROLLERCONFIG / SDL_GAMECONTROLLERCONFIG_FILE for more) is opened as
// it is plugged in and closed as it goes, and all of them feed one Input as one pad. B is also
// the back key, like Escape. Rumbles the game asks for reach every pad that has a motor.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

class Input;

class PadHub {
 public:
  explicit PadHub(Input& input) : input_(input) {}
  ~PadHub();
  PadHub(const PadHub&) = delete;
  PadHub& operator=(const PadHub&) = delete;

  // Starts SDL's game controller subsystem; false (logged by the caller) when it cannot.
  bool open();
  void close();
  // Takes the controller events; false for any other event.
  bool handle(const SDL_Event& e);
  // Passes on the rumble the game asked for this frame.
  void update();
  int count() const { return static_cast<int>(pads_.size()); }

 private:
  void releaseAll();
  Input& input_;
  bool open_ = false;
  std::vector<SDL_GameController*> pads_;
};

}  // namespace platform

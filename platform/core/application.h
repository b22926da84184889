// What the game may ask of the application around it: its version, the platform's name, whether
// the internet is reachable, the frame-rate target, and a request to quit.
#pragma once

#include <string>

namespace platform {

struct Application {
  std::string version = LANEFIRE_VERSION;
  std::string platform = "LinuxPlayer";
  bool internetReachable = false;  // no network service on this build: adverts and the like stay off
  int targetFrameRate = 60;        // frames per second the desktop host aims for; -1: display rate
  bool quitRequested = false;
  void Quit() { quitRequested = true; }
};

}  // namespace platform

// Puts the autopilot of `--autoplay` on a built game scene.
#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace game {

class Autopilot;
struct GameSceneObjects;
struct Tuning;

// On the controllers' object, an object the game has anyway: a recording of an autopilot session
// replays without the autopilot (its taps are in the recording), and the two scenes must hold the
// same objects to hash alike. Its reflexes come from the tuning's "autopilot" section, the lanes it
// picks between from the traffic's lanes.
Autopilot* buildAutopilot(const GameSceneObjects& objects, const Tuning& tuning);
// The same with the tuning file as shipped; null (the reason in `error`) when it does not read.
Autopilot* buildAutopilot(platform::Engine& engine, const GameSceneObjects& objects, std::string* error = nullptr);

}  // namespace game

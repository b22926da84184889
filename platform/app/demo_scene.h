// The runtime's demo (`lanefire --demo`): a road with cars under a slowly gliding, now and then
// shaking camera, texts in English, German and Russian, and a button that counts clicks and plays a
// sound. It shows every piece of the runtime working together without any of the game.
#pragma once

namespace platform {

class Engine;
struct Options;

// Builds the demo into the engine's scene; false (after logging why) if it cannot.
bool buildDemoScene(Engine& engine, const Options& options);

}  // namespace platform

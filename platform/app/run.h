// The front end shared by every Lanefire executable: parses the command line, makes the engine,
// builds the scene and hands it to the desktop or the headless host.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/command_line.h"

struct SDL_Window;

namespace platform {

class Engine;
class LoadPlan;
class InputRecorder;
class InputScript;

struct AppDefinition {
  std::string name = "lanefire";
  // Build the scene; false stops the start (the builder has logged why).
  std::function<bool(Engine&, const Options&)> buildScene;  // the game
  std::function<bool(Engine&, const Options&)> buildDemo;   // --demo
  // The app's scenes by build index (SceneLoader), each laying out its work in a plan. With any, the
  // first is built at once and shown first (a loading screen that loads the next), and buildScene is
  // not used. A headless run plays the first scene's frames until another replaces it, then its own
  // frames, seconds and state checks, so how long loading took never shows in them.
  std::vector<std::function<bool(Engine&, const Options&, LoadPlan&)>> scenes;
  // Extra figures for --stats, as JSON members without braces ("\"kills\": 3, ...") or empty.
  std::function<std::string(Engine&)> extraStats;
};

int runMain(int argc, char** argv, const AppDefinition& app);

// Runs frames of the engine's frame time as fast as possible until the options' seconds or frames
// (or a quit request) end it; then writes the screenshot and stats it was asked for. Returns the exit code.
// With a recorder, the state is checked into it once a second and at the end.
int runHeadless(Engine& engine, const Options& options, const AppDefinition& app, InputRecorder* recorder = nullptr);
// Plays a recorded session on a fresh engine to its last frame, checking every state check on the
// way. Prints one line: that it matched, or the first frame where it did not. 0 when it matched.
int runReplay(Engine& engine, const Options& options, const AppDefinition& app, InputScript& script,
              const std::string& name);
// Plays in `window` (opened here when null) until the window closes, a quit request or the
// options' limit.
int runDesktop(Engine& engine, const Options& options, const AppDefinition& app, SDL_Window* window = nullptr,
               InputRecorder* recorder = nullptr);
// The game's window. runMain opens it before the engine, so a start without a display stops before
// anything is opened or created (the save file, the sound device). Null, the reason printed, when
// there is no display.
SDL_Window* openDesktopWindow(int width, int height);

// Registers the app's scenes with the engine and builds the first. False: it could not be built.
bool loadFirstScene(Engine& engine, const Options& options, const AppDefinition& app);
// Headless: plays frames of the engine's frame time, the whole load at once, until a scene loaded
// behind the first one has replaced it. False if the load failed or never came.
bool playLoadingScreen(Engine& engine, const AppDefinition& app);

// How many frames a headless run plays: the fewer of --frames and --seconds (rounded to whole
// frames), ten seconds' worth when neither is given. Absurdly long runs are capped, not overflowed.
long long headlessFrameCount(const Options& options, float frameTime);

// Screenshot and stats at exit, shared by both hosts. False if any could not be written.
bool writeExitArtifacts(Engine& engine, const Options& options, const AppDefinition& app, double seconds);
std::string statsJson(Engine& engine, const AppDefinition& app, double seconds);

// ~/.local/share/lanefire/save.sqlite (SDL's per-user data folder), created if needed.
std::string defaultSavePath();

}  // namespace platform

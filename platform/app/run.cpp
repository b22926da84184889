#include "platform/app/run.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>

#include "platform/app/engine.h"
#include "platform/app/scene_loader.h"
#include "platform/core/whole_file.h"
#include "platform/input/input_script.h"
#include "platform/render/render_system.h"

namespace platform {

std::string defaultSavePath() {
  char* dir = SDL_GetPrefPath("", "lanefire");
  if (!dir) return "save.sqlite";
  std::string path = std::string(dir) + "save.sqlite";
  SDL_free(dir);
  return path;
}

namespace {

// A JSON string literal of a path: quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

namespace {
// When this process began to run the game: --stats reports the wall time since.
const std::chrono::steady_clock::time_point gStarted = std::chrono::steady_clock::now();
}  // namespace

std::string statsJson(Engine& engine, const AppDefinition& app, double seconds) {
  std::ostringstream out;
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(engine.stateHash()));
  out << "{\n  \"frames\": " << engine.time().frameCount << ",\n  \"seconds\": " << seconds
      << ",\n  \"gameSeconds\": " << engine.time().time << ",\n  \"physicsSteps\": " << engine.time().stepCount
      << ",\n  \"seed\": " << engine.random().seed() << ",\n  \"stateHash\": \"" << hash << "\""
      << ",\n  \"objects\": "
      << engine.scene().objectCount()
      // Where the assets were read from: shows an installed game reading its own copy.
      << ",\n  \"assetRoot\": " << jsonString(engine.resources().root());
  out << ",\n  \"wallSeconds\": " << std::chrono::duration<double>(std::chrono::steady_clock::now() - gStarted).count();
  if (rusage use{}; getrusage(RUSAGE_SELF, &use) == 0)
    out << ",\n  \"peakMemoryKb\": " << use.ru_maxrss;  // Linux counts it in kilobytes
  if (const FrameTimes& f = engine.frameTimes; f.count() > 0)
    out << ",\n  \"firstFrameMs\": " << f.firstMs() << ",\n  \"worstFrameMs\": " << f.worstMs()
        << ",\n  \"p99FrameMs\": " << f.percentileMs(0.99) << ",\n  \"worstLoadingFrameMs\": " << f.worstLoadingMs();
  if (const FrameTimes& f = engine.frameTimes; f.keptCount() > 0) {
    // The worst frames with where their time went, to find what makes a long one.
    out << ",\n  \"worstFrames\": [";
    for (int i = 0; i < f.keptCount(); ++i) {
      const FrameTimes::Frame& w = f.worstFrames()[static_cast<std::size_t>(i)];
      char line[192];
      std::snprintf(line, sizeof line,
                    "%s\n    {\"atSeconds\": %.3f, \"ms\": %.2f, \"loading\": %s, \"scene\": %d, \"frame\": %lld, "
                    "\"glyphs\": %d, \"sprites\": %d, \"drawCalls\": %d, \"phasesMs\": {",
                    i ? "," : "", w.atSeconds, w.ms, w.loading ? "true" : "false", w.scene, w.frame, w.glyphs,
                    w.sprites, w.drawCalls);
      out << line;
      for (int p = 0; p < FrameTimes::kPhases; ++p) {
        std::snprintf(line, sizeof line, "%s\"%s\": %.2f", p ? ", " : "", framePhaseName(static_cast<FramePhase>(p)),
                      static_cast<double>(w.phaseMs[static_cast<std::size_t>(p)]));
        out << line;
      }
      out << "}}";
    }
    out << "\n  ]";
  }
  if (app.extraStats) {
    std::string extra = app.extraStats(engine);
    if (!extra.empty()) out << ",\n  " << extra;
  }
  out << "\n}\n";
  return out.str();
}

bool writeExitArtifacts(Engine& engine, const Options& options, const AppDefinition& app, double seconds) {
  bool ok = true;
  if (!options.screenshotPath.empty()) {
    RenderSystem& r = engine.renderer();
    if (!r.drawing()) r.render();  // nothing drawn yet (zero frames): draw the scene as it stands
    if (!r.saveScreenshot(options.screenshotPath)) ok = false;
  }
  if (!options.statsPath.empty()) {
    std::string error;
    if (!writeWholeFile(options.statsPath, statsJson(engine, app, seconds), error)) {
      engine.log().print("Could not write the stats to ", options.statsPath, ": ", error);
      ok = false;
    }
  }
  return ok;
}

long long headlessFrameCount(const Options& options, float frameTime) {
  // A billion years of frames is still a number; converting a bigger double would be undefined.
  constexpr double kMostFrames = 1e18;
  auto framesFor = [&](double seconds) {
    return static_cast<long long>(std::min(seconds / static_cast<double>(frameTime) + 0.5, kMostFrames));
  };
  long long frames = options.frames ? *options.frames : -1;
  if (options.seconds)
    frames = frames < 0 ? framesFor(*options.seconds) : std::min(frames, framesFor(*options.seconds));
  return frames < 0 ? framesFor(10.0) : frames;
}

bool loadFirstScene(Engine& engine, const Options& options, const AppDefinition& app) {
  for (const auto& build : app.scenes)
    engine.scenes().add([&options, build](Engine& e, LoadPlan& plan) { return build(e, options, plan); });
  return engine.scenes().loadNow(0);
}

bool playLoadingScreen(Engine& engine, const AppDefinition& app) {
  if (app.scenes.size() < 2) return true;
  SceneLoader& scenes = engine.scenes();
  scenes.budgetSeconds = 0;
  // A loading screen that never loads anything would hold a simulation for good: a minute of its
  // frames is more than any wait it has.
  const long long most = static_cast<long long>(60.0 / engine.config().frameTime);
  for (long long i = 0; i < most && scenes.activeIndex() == 0; ++i) {
    if (engine.application().quitRequested) return false;
    engine.frame(engine.config().frameTime);
    // The new scene takes over between frames, so that the game's first frame is its own.
    scenes.update();
  }
  if (scenes.activeIndex() != 0) return true;
  engine.log().print("The first scene loaded no other in a minute of its frames");
  return false;
}

namespace {
constexpr long long kFramesBetweenChecks = 60;  // a recording checks the state once a second of play

std::string hex(std::uint64_t h) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}
}  // namespace

int runHeadless(Engine& engine, const Options& options, const AppDefinition& app, InputRecorder* recorder) {
  const long long frames = headlessFrameCount(options, engine.config().frameTime);
  for (long long i = 0; i < frames && !engine.application().quitRequested; ++i) {
    if (recorder && engine.time().frameCount % kFramesBetweenChecks == 0)
      recorder->check(engine.time().frameCount, engine.stateHash());
    // Only the last frame is drawn, and only for a screenshot: drawing is most of a frame's cost.
    if (i == frames - 1 && !options.screenshotPath.empty()) engine.drawEachFrame = true;
    engine.frame(engine.config().frameTime);
  }
  if (recorder) recorder->check(engine.time().frameCount, engine.stateHash());
  double simulated = static_cast<double>(engine.time().frameCount) * engine.config().frameTime;
  return writeExitArtifacts(engine, options, app, simulated) ? 0 : 1;
}

int runReplay(Engine& engine, const Options& options, const AppDefinition& app, InputScript& script,
              const std::string& name) {
  const long long end = script.lastFrame();
  auto check = script.checks().begin();
  const auto checksEnd = script.checks().end();
  auto setFocus = [&](bool has) { engine.setFocus(has); };
  bool matched = true;
  for (;;) {
    const long long f = engine.time().frameCount;
    for (; check != checksEnd && check->frame <= f; ++check) {
      const std::uint64_t now = engine.stateHash();
      if (check->frame == f && now == check->stateHash) continue;
      std::printf("%s: replay %s no longer matches: at frame %lld the state is %s, the recording has %s\n",
                  app.name.c_str(), name.c_str(), check->frame, hex(now).c_str(), hex(check->stateHash).c_str());
      matched = false;
      break;
    }
    if (!matched || f >= end || engine.application().quitRequested) break;
    script.feed(f, engine.input(), engine.screenWidth(), engine.screenHeight(), setFocus);
    engine.frame(engine.config().frameTime);
  }
  if (matched && check != checksEnd) {  // the game quit before the recording ended
    std::printf("%s: replay %s no longer matches: the game quit at frame %lld, the recording goes on to frame %lld\n",
                app.name.c_str(), name.c_str(), static_cast<long long>(engine.time().frameCount), end);
    matched = false;
  }
  if (matched)
    std::printf("%s: replay %s matches: %lld frames, %zu state checks, stateHash %s\n", app.name.c_str(), name.c_str(),
                static_cast<long long>(engine.time().frameCount), script.checks().size(),
                hex(engine.stateHash()).c_str());
  double simulated = static_cast<double>(engine.time().frameCount) * engine.config().frameTime;
  const bool written = writeExitArtifacts(engine, options, app, simulated);
  return !matched ? 1 : written ? 0 : 1;
}

int runMain(int argc, char** argv, const AppDefinition& app) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = parseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n", app.name.c_str(), parsed.error.c_str());
    return 2;
  }
  const Options& o = parsed.options;
  if (o.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("%s %s\n", app.name.c_str(), LANEFIRE_VERSION);
    return 0;
  }

  if (o.demo && !app.buildDemo) {
    std::fprintf(stderr, "%s: this build has no demo scene\n", app.name.c_str());
    return 2;
  }

  // A replay is its recording's input on its recording's seed, played headless; the autopilot's
  // taps are in the recording, so it does not play again.
  InputScript replay;
  Options played = parsed.options;
  if (!o.replayPath.empty()) {
    std::string error;
    if (!replay.load(o.replayPath, &error)) {
      std::fprintf(stderr, "%s: %s\n", app.name.c_str(), error.c_str());
      return 2;
    }
    played.headless = true;
    played.autoplay = false;
    if (replay.seed() && !o.seedGiven) played.seed = *replay.seed(), played.seedGiven = true;
  }

  EngineConfig config;
  config.headless = played.headless;
  config.seed =
      played.seedGiven
          ? played.seed
          : (played.headless ? 1
                             : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  SDL_Window* window = nullptr;
  if (!config.headless) {
    window = openDesktopWindow(config.width, config.height);
    if (!window) return 1;
  }
  // A headless run is a simulation: unless told where, it plays on a save of its own in memory so
  // that it never touches the player's progress and two runs with one seed match.
  config.storePath = !o.savePath.empty() ? o.savePath : (config.headless ? ":memory:" : defaultSavePath());
  Engine engine(config);
  // A start that stops before the host takes the window over closes it here.
  auto closeWindow = [&] {
    if (!window) return;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  };
  if (o.demo) {
    if (!app.buildDemo(engine, o)) {
      closeWindow();
      return 1;
    }
  } else if (!app.scenes.empty()) {
    // The loading screen, with the scene it loads behind it; a simulation plays through it first.
    if (!loadFirstScene(engine, played, app) || (config.headless && !playLoadingScreen(engine, app))) {
      std::fprintf(stderr, "%s: the game could not start (see the lines above)\n", app.name.c_str());
      closeWindow();
      return 1;
    }
  } else if (app.buildScene) {
    if (!app.buildScene(engine, played)) {
      std::fprintf(stderr, "%s: the game could not start (see the lines above)\n", app.name.c_str());
      closeWindow();
      return 1;
    }
  }
  if (!o.replayPath.empty()) return runReplay(engine, played, app, replay, o.replayPath);

  std::unique_ptr<InputRecorder> recorder;
  if (!o.recordPath.empty()) {
    recorder = std::make_unique<InputRecorder>(engine.random().seed());
    if (!config.headless)
      recorder->note("played in a window: its frames took the clock's time, so it carries no state checks");
    const bool behindLoading = !o.demo && app.scenes.size() > 1;
    engine.input().onFed = [&, behindLoading](const Input::Event& e) {
      // What is fed to a loading screen is not the game's: its frames are not the game's either.
      if (behindLoading && engine.scenes().activeIndex() == 0) return;
      recorder->record(engine.time().frameCount, e, engine.screenWidth(), engine.screenHeight());
    };
  }
  int code = config.headless ? runHeadless(engine, o, app, recorder.get())
                             : runDesktop(engine, o, app, window, recorder.get());
  if (const SceneLoad* load = engine.scenes().lastLoad(); load && load->failed()) {
    std::fprintf(stderr, "%s: the game could not start (see the lines above)\n", app.name.c_str());
    code = 1;
  }
  if (recorder) {
    engine.input().onFed = nullptr;
    std::string error;
    if (!writeWholeFile(o.recordPath, recorder->text(), error)) {
      std::fprintf(stderr, "%s: could not write the recording to %s: %s\n", app.name.c_str(), o.recordPath.c_str(),
                   error.c_str());
      code = code ? code : 1;
    }
  }
  return code;
}

}  // namespace platform

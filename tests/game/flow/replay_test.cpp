// Recorded sessions: what a run was fed, played back on a fresh engine, must end in the same state,
// and a recording that no longer matches the build must say where play went another way.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "game/scene/autopilot_scene.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
#include "platform/app/run.h"
#include "platform/input/input_script.h"

namespace {

platform::AppDefinition gameApp() {
  platform::AppDefinition app;
  app.buildScene = [](platform::Engine& engine, const platform::Options&) {
    return game::GameScene::build(engine, nullptr, nullptr);
  };
  return app;
}

// Plays `script` on a fresh engine; returns runReplay's exit code and what it printed.
int replay(platform::InputScript& script, std::string& said) {
  platform::Engine engine(platform::EngineConfig{.seed = script.seed().value_or(1), .echoLog = false});
  const platform::AppDefinition app = gameApp();
  if (!app.buildScene(engine, {})) return -1;
  testing::internal::CaptureStdout();
  const int code = platform::runReplay(engine, {}, app, script, "session");
  said = testing::internal::GetCapturedStdout();
  return code;
}

TEST(Replay, AnAutopilotRunRecordedHereReplaysToEveryStateItChecked) {
  std::string recording;
  std::uint64_t finalHash = 0;
  {  // the game's controllers are one per process: the recording engine goes before the replay's comes
    platform::Engine engine(platform::EngineConfig{.seed = 9, .echoLog = false});
    game::GameSceneObjects o;
    ASSERT_TRUE(game::GameScene::build(engine, nullptr, &o));
    ASSERT_NE(game::buildAutopilot(engine, o), nullptr);  // as the game does it
    platform::InputRecorder recorder(engine.random().seed());
    engine.input().onFed = [&](const platform::Input::Event& e) {
      recorder.record(engine.time().frameCount, e, engine.screenWidth(), engine.screenHeight());
    };
    platform::Options options;
    options.seconds = 20;
    ASSERT_EQ(platform::runHeadless(engine, options, gameApp(), &recorder), 0);
    engine.input().onFed = nullptr;
    recording = recorder.text();
    finalHash = engine.stateHash();
  }

  platform::InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse(recording, &error)) << error;
  ASSERT_EQ(script.seed(), 9u);
  ASSERT_GT(script.events().size(), 100u);  // the autopilot tapped Play and steered
  ASSERT_EQ(script.checks().back().frame, 1200);
  EXPECT_EQ(script.checks().back().stateHash, finalHash);
  std::string said;
  EXPECT_EQ(replay(script, said), 0) << said;
  EXPECT_NE(said.find("matches: 1200 frames"), std::string::npos) << said;
}

// A session recorded with `lanefire --headless --autoplay --seconds 60 --record` (a first start: the
// tutorial, then a run): the golden figures are its state checks. If play changes on purpose, record
// it again the same way.
TEST(Replay, TheRecordedSessionStillMatchesAndADifferentStateIsNamedByItsFrame) {
  std::ifstream f(LANEFIRE_TEST_DATA_DIR "/autopilot_run.input");
  std::stringstream text;
  text << f.rdbuf();
  platform::InputScript script;
  std::string error, said;
  ASSERT_TRUE(script.parse(text.str(), &error)) << error;
  ASSERT_GE(script.checks().size(), 30u);
  EXPECT_EQ(replay(script, said), 0) << said;

  // Another state at frame 600 (as a build that plays differently from there would have).
  std::string changed = text.str();
  const std::size_t at = changed.find("\n600 hash ");
  ASSERT_NE(at, std::string::npos);
  changed[at + 10] = changed[at + 10] == '0' ? '1' : '0';
  ASSERT_TRUE(script.parse(changed, &error)) << error;
  EXPECT_EQ(replay(script, said), 1);
  EXPECT_NE(said.find("no longer matches: at frame 600 "), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // one line
}

}  // namespace

// Whole-engine behaviour: determinism of headless runs, the command line and what a run leaves behind.
#include "platform/app/engine.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/command_line.h"
#include "platform/app/run.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "tests/support/case_name.h"

using namespace platform;

namespace {

// Wanders by random steps: the state depends on every number drawn.
struct Wanderer : Component {
  void onPhysicsStep() override {
    transform().Translate({scene().random().Range(-1.0f, 1.0f), scene().random().Range(-1.0f, 1.0f), 0});
    if (scene().random().Range(0, 50) == 0) object().tag = object().tag == "A" ? "B" : "A";
  }
};

std::uint64_t runWanderers(std::uint64_t seed) {
  Engine engine(EngineConfig{.seed = seed, .echoLog = false});
  for (int i = 0; i < 20; ++i) engine.scene().create("w" + std::to_string(i)).add<Wanderer>();
  engine.runSeconds(2);
  return engine.stateHash();
}

TEST(EngineDeterminism, SameSeedSameStateDifferentSeedDifferentState) {
  EXPECT_EQ(runWanderers(11), runWanderers(11));
  EXPECT_NE(runWanderers(11), runWanderers(12));
}

TEST(EngineDeterminism, HashSeesActiveFlagsTagsAndPositions) {
  Engine engine(EngineConfig{.echoLog = false});
  auto& o = engine.scene().create("o");
  std::uint64_t h0 = engine.stateHash();
  o.SetActive(false);
  std::uint64_t h1 = engine.stateHash();
  o.tag = "Player";
  std::uint64_t h2 = engine.stateHash();
  o.transform.localPosition.x = 0.5f;
  std::uint64_t h3 = engine.stateHash();
  EXPECT_NE(h0, h1);
  EXPECT_NE(h1, h2);
  EXPECT_NE(h2, h3);
}

struct CommandLineCase {
  std::vector<std::string> args;
  bool ok;
  std::string errorPart;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ParsesOrGivesOneLine) {
  auto r = parseCommandLine(GetParam().args);
  EXPECT_EQ(r.ok(), GetParam().ok) << r.error;
  if (!GetParam().ok) {
    EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(
        CommandLineCase{{"--headless", "--seed", "5", "--seconds", "2", "--stats", "/tmp/s.json"}, true, ""},
        CommandLineCase{{"--frames=10", "--screenshot=/tmp/a.png"}, true, ""},
        CommandLineCase{{"--bogus"}, false, "unknown option '--bogus'"},
        CommandLineCase{{"--seed"}, false, "--seed needs"}, CommandLineCase{{"--seed", "x1"}, false, "whole number"},
        CommandLineCase{{"--seconds", "-1"}, false, "--seconds"},
        CommandLineCase{{"--frames", "1.5"}, false, "--frames"},
        CommandLineCase{{"--headless=yes"}, false, "takes no value"},
        // A value forgotten, empty, or an option in its place: refused, never taken as a file name.
        CommandLineCase{{"--save", "--headless"}, false, "--save needs a file path, not '--headless'"},
        CommandLineCase{{"--stats", ""}, false, "--stats needs a JSON file path, not an empty value"},
        CommandLineCase{{"--screenshot=-h"}, false, "--screenshot needs a PNG file path, not '-h'"},
        CommandLineCase{{"--seed="}, false, "--seed needs a whole number, not an empty value"},
        CommandLineCase{{"--record", "--autoplay"}, false, "--record needs a file path, not '--autoplay'"},
        CommandLineCase{{"--replay"}, false, "--replay needs a recorded session's file path"},
        CommandLineCase{{"--save", "./-odd name.sqlite"}, true, ""}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) {
      std::string args;
      for (const std::string& a : info.param.args) args += a + " ";
      return lanefire::testing::caseName(info.index, args);
    });

TEST(CommandLineValues, AreRead) {
  auto r = parseCommandLine({"--headless", "--seed", "42", "--seconds", "2.5", "--save", "/tmp/x.sqlite"});
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.savePath, "/tmp/x.sqlite");
}

TEST(CommandLineValues, BadOptionExitsWithCodeTwoAndOneLine) {
  const char* argv[] = {"lanefire", "--headless", "--speed", "3"};
  testing::internal::CaptureStderr();
  const int rc = runMain(4, const_cast<char**>(argv), AppDefinition{});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 2);
  EXPECT_EQ(err, "lanefire: unknown option '--speed' (try --help)\n");
}

TEST(HeadlessRun, FrameCountFollowsTheOptions) {
  struct Case {
    std::optional<long long> frames;
    std::optional<double> seconds;
    long long expected;
  } const cases[] = {
      {std::nullopt, std::nullopt, 600},  // ten seconds unless told
      {std::nullopt, 2.0, 120},
      {std::nullopt, 0.0, 0},
      {30, std::nullopt, 30},
      {30, 2.0, 30},  // the fewer wins
      {300, 2.0, 120},
      {std::nullopt, 1e300, 1000000000000000000LL},  // capped, not an undefined conversion
  };
  for (const auto& c : cases) {
    Options o;
    o.frames = c.frames;
    o.seconds = c.seconds;
    EXPECT_EQ(headlessFrameCount(o, 1.0f / 60.0f), c.expected)
        << c.frames.value_or(-1) << " frames, " << c.seconds.value_or(-1) << " s";
  }
}

TEST(HeadlessRun, StatsCarryTheRunAndAFailedWriteIsReported) {
  Engine engine(EngineConfig{.seed = 77, .echoLog = false});
  engine.scene().create("w").add<Wanderer>();
  engine.runFrames(30);
  const std::string json = statsJson(engine, AppDefinition{}, 0.5);
  char hash[64];
  std::snprintf(hash, sizeof hash, "\"stateHash\": \"%016llx\"", static_cast<unsigned long long>(engine.stateHash()));
  for (const std::string& part : std::vector<std::string>{"\"frames\": 30", "\"seconds\": 0.5", "\"seed\": 77", hash})
    EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;

  // /dev/full takes the file open and refuses the bytes, as a full disk does.
  Options o;
  o.statsPath = "/dev/full";
  EXPECT_FALSE(writeExitArtifacts(engine, o, AppDefinition{}, 0.5));
  EXPECT_TRUE(engine.log().contains("Could not write the stats to /dev/full"));
}

// What --screenshot and --stats leave when the disk cannot take them: a failure reported (exit 1),
// and never a cut-off file that passes for a result. /dev/full refuses every byte; a file-size limit
// fills "the disk" partway through a real file, as root too.
struct ExitFile {
  const char* name;
  std::string Options::*path;
};

class FailedExitWrite : public ::testing::TestWithParam<ExitFile> {};

TEST_P(FailedExitWrite, IsReportedAndLeavesNoCutOffFile) {
  const ExitFile& c = GetParam();
  Engine engine(EngineConfig{.width = 64, .height = 64, .echoLog = false});
  engine.scene().create("w").add<Wanderer>();
  engine.runFrames(2);
  Options o;
  o.*c.path = "/dev/full";
  EXPECT_FALSE(writeExitArtifacts(engine, o, AppDefinition{}, 0.5));
  EXPECT_TRUE(engine.log().contains(std::string("Could not write the ") + c.name + " to /dev/full")) << c.name;

  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("lanefire_full_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "out";
  std::ofstream(file) << "the last run's";
  o.*c.path = file.string();
  rlimit was{};
  getrlimit(RLIMIT_FSIZE, &was);
  rlimit full = was;
  full.rlim_cur = 40;  // bytes: less than either file needs
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  const bool written = writeExitArtifacts(engine, o, AppDefinition{}, 0.5);
  setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  std::stringstream kept;
  kept << std::ifstream(file).rdbuf();
  EXPECT_EQ(kept.str(), "the last run's");                                             // the old file stays whole
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Files, FailedExitWrite,
                         ::testing::Values(ExitFile{"screenshot", &Options::screenshotPath},
                                           ExitFile{"stats", &Options::statsPath}),
                         [](const auto& info) { return std::string(info.param.name); });

// Touches arrive in screen pixels: a camera that assumed some other screen would put the finger in
// the wrong place. The engine's screen reaches cameras made before the first frame, after it, and
// every camera again when the window is resized.
TEST(EngineScreen, CamerasFollowTheScreenSize) {
  Engine engine(EngineConfig{.width = 540, .height = 960, .echoLog = false});
  SceneObject& o = engine.scene().create("Camera");
  o.transform.localPosition = {3, 1, -10};
  Camera* cam = o.add<Camera>();
  cam->orthographicSize = 8;
  EXPECT_EQ(cam->pixelWidth(), 540);  // already, so that a scene builder can fit its view to it
  EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 960.0f);
  engine.runFrames(1);
  ASSERT_EQ(cam->pixelWidth(), 540);
  ASSERT_EQ(cam->pixelHeight(), 960);
  Vec3 corner = cam->ScreenToWorldPoint({540, 960, 0});
  EXPECT_NEAR(corner.x, 3 + 8 * 540.0f / 960.0f, 1e-4);
  EXPECT_NEAR(corner.y, 1 - 8, 1e-4);

  engine.setScreenSize(360, 640);
  EXPECT_EQ(cam->pixelWidth(), 360);
  EXPECT_EQ(cam->pixelHeight(), 640);
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 640 / 16.0f);
  Vec3 sameCorner = cam->ScreenToWorldPoint({360, 640, 0});
  EXPECT_NEAR(sameCorner.x, corner.x, 1e-4);
  EXPECT_NEAR(sameCorner.y, corner.y, 1e-4);

  Camera* later = engine.scene().create("Later").add<Camera>();
  engine.runFrames(1);
  EXPECT_EQ(later->pixelWidth(), 360);
  EXPECT_EQ(later->pixelHeight(), 640);
}

}  // namespace

// Whole-engine behaviour: determinism of headless runs and the command line.
#include <gtest/gtest.h>

#include "platform/app/command_line.h"
#include "platform/app/engine.h"
#include "platform/core/scene.h"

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
    ::testing::Values(CommandLineCase{{"--headless", "--seed", "5", "--seconds", "2", "--stats", "/tmp/s.json"}, true, ""},
                      CommandLineCase{{"--frames=10", "--screenshot=/tmp/a.png"}, true, ""},
                      CommandLineCase{{"--bogus"}, false, "unknown option '--bogus'"},
                      CommandLineCase{{"--seed"}, false, "--seed needs"},
                      CommandLineCase{{"--seed", "x1"}, false, "whole number"},
                      CommandLineCase{{"--seconds", "-1"}, false, "--seconds"},
                      CommandLineCase{{"--frames", "1.5"}, false, "--frames"},
                      CommandLineCase{{"--headless=yes"}, false, "takes no value"}));

TEST(CommandLineValues, AreRead) {
  auto r = parseCommandLine({"--headless", "--seed", "42", "--seconds", "2.5", "--save", "/tmp/x.sqlite"});
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.savePath, "/tmp/x.sqlite");
}

}  // namespace

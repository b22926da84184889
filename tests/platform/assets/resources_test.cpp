// Text assets by resource path, and what a missing or unreadable one does.
#include "platform/assets/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"

namespace fs = std::filesystem;
using platform::Log;
using platform::Resources;

namespace {

// Gives each test an empty asset folder of its own and a log it can search.
struct AssetRoot : ::testing::Test {
  fs::path root;
  Log log;
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "lanefire-assets-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's writable buffer.
    root = mkdtemp(tmpl.data());
    log.echoToStderr = false;
  }
  void TearDown() override { fs::remove_all(root); }
  // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
  // statement, so the file is complete before anything reads it.
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
};

TEST_F(AssetRoot, ResourcePathFindsTheFileByItsExtension) {
  write("localized_texts/LStrings.xml", "<xml/>");
  write("localized_texts/LStrings.txt", "plain");
  // The length is given because a string made from the bare literal would stop at the NUL and hold
  // just "{".
  write("scene/tuning.json", std::string("{\0}", 3));  // read whole, NUL included
  Resources res(root.string(), log);
  EXPECT_EQ(res.loadText("localized_texts/LStrings"), "<xml/>");  // .xml comes first
  EXPECT_EQ(res.loadText("scene/tuning"), std::string("{\0}", 3));
  EXPECT_EQ(res.loadText("scene/tuning.json"), std::string("{\0}", 3));  // the exact name works too
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AssetRoot, MissingOrUnreadableAssetIsLoggedAndGivesNothing) {
  fs::create_directories(root / "sprites/car1.svg");  // a folder where a file should be
  Resources res(root.string(), log);
  EXPECT_EQ(res.loadText("localized_texts/LStrings"), std::nullopt);
  EXPECT_TRUE(log.contains("Missing text asset: localized_texts/LStrings"));
  EXPECT_EQ(res.readFile("sprites/car1.svg"), std::nullopt);
  EXPECT_TRUE(log.contains("Can't read asset " + (root / "sprites/car1.svg").string() + ": not a file"));
  EXPECT_EQ(res.readFile("sprites/car2.svg"), std::nullopt);
  EXPECT_TRUE(log.contains("Missing asset: " + (root / "sprites/car2.svg").string()));
  // One line for each of the three failures. loadText reports the resource path as it was asked
  // for, readFile the full path under the root.
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace

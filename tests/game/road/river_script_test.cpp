// A river piece dressed for each use and turned into plain road at a level change.
#include "game/road/river_script.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/app/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace {

using namespace platform;

// Checks how a river piece is set up on each use and how it later becomes ordinary road. The
// fixture wires one piece by hand, with lanes ordered left, centre, right in every array, before
// each test runs. The tests call PrepareForSpawn and TransformToRoad directly and read the outcome
// from active flags, positions and sprites. Sprites are compared by address, so a road kind is
// recognised by its slot in kinds.
struct River : ::testing::Test {
  Engine engine{EngineConfig{.echoLog = false}};
  std::array<Sprite, 5> kinds{Sprite{"city"}, Sprite{"desert"}, Sprite{"snow"}, Sprite{"forest"}, Sprite{"night"}};
  game::RiverScript* river = nullptr;
  std::array<SceneObject*, 3> boards{}, blocks{};
  SceneObject* coin = nullptr;
  SceneObject* home = nullptr;

  void SetUp() override {
    Scene& s = engine.scene();
    SceneObject& o = s.create("River");
    river = o.add<game::RiverScript>();
    for (int i = 0; i < 3; ++i) {
      boards[static_cast<std::size_t>(i)] = &s.create("Board", &o);
      blocks[static_cast<std::size_t>(i)] = &s.create("Blocks", &o);
    }
    river->SpringBoardLeft = boards[0];
    river->SpringBoardCenter = boards[1];
    river->SpringBoardRight = boards[2];
    river->AllRoadblocks = &s.create("AllRoadblocks", &o);
    river->RoadblocksLeft = blocks[0];
    river->RoadblocksCenter = blocks[1];
    river->RoadblocksRight = blocks[2];
    river->River = &s.create("Water", &o);
    for (std::size_t k = 0; k < 5; ++k) river->roadSprites[k] = &kinds[k];
    SceneObject& road = s.create("Road", &o);
    road.add<SpriteRenderer>();
    river->roads = {&road};
    for (int i = 0; i < 3; ++i) {
      SceneObject& cover = s.create("Cover", &o);
      cover.add<SpriteRenderer>();
      river->riverRoads.push_back(&cover);
    }
    // One coin over each lane, each put back at its home on every use.
    for (auto* coins : {&river->coinsLeft, &river->coinsCenter, &river->coinsRight}) {
      coin = &s.create("Coin", &o);
      coin->add<Rigidbody>()->setBodyType(BodyType::Kinematic);
      coins->push_back(coin);
    }
    for (auto* homes : {&river->coinsLeftPostions, &river->coinsCenterPostions, &river->coinsRightPostions}) {
      home = &s.create("Home", &o);
      // The coins get no position here, so an offset home lets the position check tell a coin that
      // was put back from one left alone.
      home->transform.localPosition = {1, 2, 0};
      homes->push_back(home);
    }
    s.flush();
  }
};

TEST_F(River, EachUseOpensOneLaneOfThreeAtRandomAndDressesItInTheRoadKind) {
  std::array<int, 3> opened{};
  for (int use = 0; use < 300; ++use) {
    // A coin still on from an earlier use would pass the active check below without being switched
    // on again.
    for (SceneObject* c : river->coinsLeft) c->SetActive(false);  // collected last time
    river->PrepareForSpawn(use % 5);
    int open = -1, boardsOn = 0;
    for (int lane = 0; lane < 3; ++lane) {
      const bool board = boards[static_cast<std::size_t>(lane)]->activeSelf();
      boardsOn += board ? 1 : 0;
      EXPECT_NE(board, blocks[static_cast<std::size_t>(lane)]->activeSelf()) << "lane " << lane;
      if (board) open = lane;
    }
    // This must stop the test before open is used as an index, since with no board on it would
    // still be -1.
    ASSERT_EQ(boardsOn, 1);
    ++opened[static_cast<std::size_t>(open)];
    EXPECT_TRUE(river->River->activeSelf());
    EXPECT_EQ(river->roads[0]->get<SpriteRenderer>()->sprite, &kinds[static_cast<std::size_t>(use % 5)]);
    if (open == 0) {
      EXPECT_TRUE(river->coinsLeft[0]->activeSelf());
      EXPECT_EQ(river->coinsLeft[0]->transform.position(), river->coinsLeftPostions[0]->transform.position());
    }
  }
  // An even choice gives each lane 100 of 300 with a standard deviation of about 8, so 70 leaves
  // room for chance but catches a clear bias.
  for (int n : opened) EXPECT_GT(n, 70);  // about a hundred each
}

TEST_F(River, TurnedIntoRoadItShowsPlainRoadOfTheNewKind) {
  // Dressing the piece in kind 0 first puts a board and the water on, so the checks below see a
  // real change to kind 3.
  river->PrepareForSpawn(0);
  river->TransformToRoad(3);
  for (SceneObject* b : boards) EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(river->AllRoadblocks->activeSelf());
  EXPECT_FALSE(river->River->activeSelf());
  for (SceneObject* cover : river->riverRoads) {
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_EQ(cover->get<SpriteRenderer>()->sprite, &kinds[3]);
  }
}

}  // namespace

// The tuning file: the shipped one loads, and a bad edit names its field.
#include "game/scene/tuning.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string shipped() {
  std::ifstream in(std::string(LANEFIRE_ASSET_DIR) + "/scene/tuning.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the first occurrence of `from` in the shipped file.
std::string edited(const std::string& from, const std::string& to) {
  std::string s = shipped();
  auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(Tuning, ShippedFileLoads) {
  game::Tuning t;
  std::string error;
  ASSERT_TRUE(game::parseTuning(shipped(), "tuning.json", t, error)) << error;
  EXPECT_EQ(t.road.decorations[4].front(), "deco_night_neon_sign");  // keyed by name, held by kind
  EXPECT_GT(t.road.speed, 0);
}

struct BadEdit {
  std::string from, to, expected;
  // Names the case by what it breaks, so a failure reads as the field rather than as bytes.
  friend void PrintTo(const BadEdit& e, std::ostream* os) { *os << e.from << " -> " << e.to; }
};

class TuningErrors : public ::testing::TestWithParam<BadEdit> {};

TEST_P(TuningErrors, NameTheFileTheFieldAndWhatWasExpected) {
  game::Tuning t;
  std::string error;
  EXPECT_FALSE(game::parseTuning(edited(GetParam().from, GetParam().to), "tuning.json", t, error));
  EXPECT_EQ(error, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TuningErrors,
    ::testing::Values(
        BadEdit{"\"speed\": 9.0", "\"speed\": \"fast\"", "tuning.json: road.speed must be a number from 0.1 to 100"},
        BadEdit{"\"startKind\": 0", "\"startKind\": 5",
                "tuning.json: road.startKind must be a whole number from 0 to 4"},
        BadEdit{"\"health\": [100, 130, 160, 200, 250]", "\"health\": [100, 130]",
                "tuning.json: player.health must be an array of 5 whole numbers"},
        BadEdit{"\"startPlace\": [3.1, -4.5]", "\"startPlace\": [3.1]",
                "tuning.json: player.startPlace must be an array of 2 numbers [x, y], each from -100 to 100"},
        // Numbers far outside the world: one per kind of field (a place, a kerb, a camera target, a
        // camera offset); before they were checked, a huge start place aborted the physics.
        BadEdit{"\"startPlace\": [3.1, -4.5]", "\"startPlace\": [1e300, -4.5]",
                "tuning.json: player.startPlace must be an array of 2 numbers [x, y], each from -100 to 100"},
        BadEdit{"\"roadEdges\": [0.45, 5.75]", "\"roadEdges\": [-1e300, 5.75]",
                "tuning.json: player.roadEdges must be an array of 2 numbers [x, y], each from -100 to 100"},
        BadEdit{"\"shopTarget\": [3.1, -2.2]", "\"shopTarget\": [3.1, -1e300]",
                "tuning.json: camera.shopTarget must be an array of 2 numbers [x, y], each from -100 to 100"},
        BadEdit{"\"gameplayOffset\": [0.0, 4.5]", "\"gameplayOffset\": [0.0, 50]",
                "tuning.json: camera.gameplayOffset must be an array of 2 numbers [x, y], each from -20 to 20"},
        BadEdit{"\"smoothSpeed\": 0.125,", "", "tuning.json: camera.smoothSpeed is missing"},
        BadEdit{"\"roadEdges\": [0.45, 5.75]", "\"roadEdges\": [5.75, 0.45]",
                "tuning.json: player.roadEdges must be [left, right] with left < right"},
        BadEdit{"\"Coin\": 20", "\"Coin\": 0", "tuning.json: pools.Coin must be a whole number from 1 to 1000"},
        BadEdit{"\"snow\":", "\"ice\":", "tuning.json: road.decorations.snow is missing"},
        BadEdit{"\"city\":", "\"ice\": [\"deco_city_lamp\"], \"city\":",
                "tuning.json: road.decorations.ice must be one of the road kinds: city, desert, snow, forest, night"},
        BadEdit{"\"RoadSnow\": 7", "\"RoadSnow\": 3", "tuning.json: pools.RoadSnow must be at least 6 segments"},
        BadEdit{"\"RoadSnow\": 7,", "", "tuning.json: pools.RoadSnow must be at least 6 segments"},
        BadEdit{"\"fireSpeedBase\": [0, 4, 8, 12, 16]", "\"fireSpeedBase\": [0, 4, 8, 12, 70]",
                "tuning.json: shop.fireSpeedBase[4] + shop.fireSpeedBonus[8] must be under 90"},
        BadEdit{"\"car3\": [0, 6,", "\"car3\": [0, -6,",
                "tuning.json: shop.sidegunDamage.car3[1] must be a whole number from 0 to 100000"},
        // The spawner needs three lanes to avoid the last two, and an interval longer than a step.
        BadEdit{"\"lanes\": [0.62, 1.86, 3.1, 4.34, 5.58]", "\"lanes\": [0.62, 1.86]",
                "tuning.json: traffic.lanes must be an array of at least 3 numbers"},
        BadEdit{"\"maxSpawnRate\": 100.0", "\"maxSpawnRate\": 500.0",
                "tuning.json: traffic.maxSpawnRate must be a number from 0.5 to 170"},
        BadEdit{"\"spawnRate\": 15.0", "\"spawnRate\": 120.0",
                "tuning.json: traffic.spawnRate must be at most traffic.maxSpawnRate"},
        BadEdit{"[0.6, 1.0], [1.0, 0.5]", "[0.6, 1.0], [0.5, 0.5]",
                "tuning.json: traffic.startSpawnRate[3] must be a key later than the one before"},
        // A finger that trails the car never brings it over the lane it was meant for.
        BadEdit{"\"steerLead\": 3.0", "\"steerLead\": 0.5",
                "tuning.json: autopilot.steerLead must be a number from 1 to 10"},
        BadEdit{"\"holeDistance\": 8.0", "\"holeDistance\": -1",
                "tuning.json: autopilot.holeDistance must be a number from 0 to 40"},
        // The rocket icons of the HUD are as many as the best level's rockets: none would show nothing.
        BadEdit{"\"rocketsNumber\":      [3,", "\"rocketsNumber\":      [0,",
                "tuning.json: powerUps.rocketsNumber[0] must be a whole number from 1 to 20"},
        BadEdit{"[6, 7, 8, 9, 10, 11, 12, 13, 14, 15]", "[6, 7, 8]",
                "tuning.json: powerUps.magnetDurations must be an array of 10 numbers"},
        BadEdit{"\"magnetForce\": 14.0", "\"magnetForce\": 0.5",
                "tuning.json: powerUps.magnetForce must be a number from 1 to 50"},
        BadEdit{"\"kind\": \"Spider\"", "\"kind\": \"Scorpion\"",
                "tuning.json: bosses.roster[4].kind must be one of Pickup, Helicopter, Spider, APC, Buggy, Tank"},
        BadEdit{"\"health\": 1040,", "\"health\": 800,",
                "tuning.json: bosses.roster[3].health must be at least the health of the level before"},
        BadEdit{"\"distancesToBoss\": [1.5, ", "\"distancesToBoss\": [",
                "tuning.json: bosses.distancesToBoss must be an array of at least 20 numbers"},
        BadEdit{"\"color\": \"#f2f2f2\"", "\"color\": \"white\"",
                "tuning.json: bosses.roster[0].color must be a colour \"#rrggbb\""},
        BadEdit{"\"moves\": [\"followReverse\"]", "\"moves\": [\"dance\"]",
                "tuning.json: bosses.roster[3].moves must be a list of move, follow and followReverse"},
        BadEdit{"\"road\": {", "\"road\": [", "tuning.json: not valid JSON"}),
    [](const ::testing::TestParamInfo<BadEdit>& info) { return "case" + std::to_string(info.index); });

}  // namespace

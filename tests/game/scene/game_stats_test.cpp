// The game's figures in --stats: a session played through its buttons is counted where it happens
// (runs, deaths, revives, purchases), and what is owned and collected is read from the game.
#include "game/scene/game_stats.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/ui/rect_layout.h"

using namespace platform;

namespace {

struct Session {
  Engine engine{EngineConfig{.seed = 4, .storePath = ":memory:", .echoLog = false}};
  game::GameSceneObjects o;
  Session() {
    std::string error;
    EXPECT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
    game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    o.controllers->add<game::ShopClock>();
    engine.runFrames(3);
  }
  void tap(SceneObject& widget) {
    Rect r = widget.get<RectLayout>()->screenRect();
    engine.input().pointerDown(r.x + r.w / 2, r.y + r.h / 2);
    engine.runFrames(1);
    engine.input().pointerUp(r.x + r.w / 2, r.y + r.h / 2);
    engine.runFrames(1);
  }
  void die() {
    game::HealthController::instance->substractHealth(1 << 30, true);
    engine.runSeconds(3);
  }
};

// "name": value, as the members are written.
std::string member(const std::string& name, const std::string& value) { return "\"" + name + "\": " + value; }

TEST(GameStats, ASessionPlayedThroughItsButtonsIsCounted) {
  Session s;
  EXPECT_NE(game::GameStatsJson().find(member("runs", "0")), std::string::npos);
  // The shop has run its first frame, some time after the process began.
  EXPECT_GT(game::ShopClock::secondsToShop, 0);
  EXPECT_NE(game::GameStatsJson().find("\"startToShopSeconds\": "), std::string::npos);

  s.tap(*s.o.playButton);
  s.engine.runSeconds(2);
  game::PowerUpController::instance->revives = 1;
  s.die();
  s.tap(*s.o.reviveButton);
  s.engine.runSeconds(1);
  s.die();
  s.tap(*s.o.restartButton);
  s.engine.runSeconds(1);

  game::MoneyController::instance->money = 1000000;
  game::ShopController* shop = game::ShopController::instance;
  shop->BuyGun();
  shop->gun = game::ShopController::kMaxLevel;
  shop->BuyGun();  // past the top level nothing is sold, so nothing is counted
  game::AchievementController::instance->car3Paid = true;
  game::AchievementController::instance->GetTrophyAchievements()[2]->SetCollected(true);

  const std::string json = game::GameStatsJson();
  for (const auto& [name, value] : {std::pair{"runs", "2"},
                                    {"deaths", "2"},
                                    {"revivesUsed", "1"},
                                    {"totalRevives", "1"},
                                    {"purchases", "1"},
                                    {"carsOwned", "2"},
                                    {"trophiesCollected", "1"},
                                    {"bountiesCollected", "0"},
                                    {"level", "1"}})
    EXPECT_NE(json.find(member(name, value)), std::string::npos) << name << " is not " << value << " in\n" << json;
  const game::PlayCounters& c = game::ScoreController::instance->counters;
  EXPECT_EQ(c.bossesBeaten, 0);
}

}  // namespace

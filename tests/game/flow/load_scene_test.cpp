// The loading screen: the bar's share of a load's progress and its text, the half-second wait, the
// car along the bar, and the game it loads arriving on the shop exactly as one built at once would.
#include "game/flow/load_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/stop_controller.h"
#include "game/scene/game_scene.h"
#include "game/scene/loading_scene.h"
#include "platform/app/engine.h"
#include "platform/app/run.h"
#include "platform/app/scene_loader.h"
#include "platform/store/settings_store.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace {

using game::LoadScene;

TEST(LoadScene, TheBarIsFullAndReads100PercentOnceTheLoadReachesNineTenths) {
  struct Case {
    float progress;
    float share;
    const char* text;
  };
  for (const Case c : {Case{0, 0, "0%"}, Case{-0.1f, 0, "0%"}, Case{0.45f, 0.5f, "50%"}, Case{0.8991f, 0.999f, "99%"},
                       Case{0.9f, 1, "100%"}, Case{1, 1, "100%"}}) {
    const float share = LoadScene::BarShare(c.progress);
    EXPECT_NEAR(share, c.share, 1e-6f) << c.progress;
    char text[16];
    LoadScene::FormatPercent(share, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.progress;
  }
}

// The loading screen on an engine whose scene 1 is `steps` equal steps, one a frame.
struct Screen {
  platform::Engine engine{platform::EngineConfig{.echoLog = false}};
  game::LoadingSceneObjects o;
  explicit Screen(int steps) {
    engine.scenes().add([](platform::Engine&, platform::LoadPlan&) { return true; });
    engine.scenes().add([steps](platform::Engine&, platform::LoadPlan& plan) {
      for (int i = 0; i < steps; ++i) plan.step(1, [] { return true; });
      return true;
    });
    engine.scenes().budgetSeconds = 1e-9;
    o = game::LoadingScene::build(engine, 1);
  }
  float carX() const { return o.loader->progressCar->anchoredPosition.x; }
  float startX() const { return o.loader->progressStart->anchoredPosition.x; }
  const std::string& text() const { return o.loader->progressText->text; }
};

TEST(LoadScene, WaitsHalfASecondOfGameTimeThenDrivesTheCarAlongTheBarAsTheLoadGoes) {
  Screen s(4);
  s.engine.runFrames(1);
  EXPECT_FLOAT_EQ(s.o.loader->progressBarDistance,
                  s.o.loader->progressEnd->anchoredPosition.x - s.o.loader->progressStart->anchoredPosition.x);
  ASSERT_GT(s.o.loader->progressBarDistance, 0);
  // Paused, the wait holds: it is game time.
  s.engine.time().timeScale = 0;
  s.engine.runFrames(60);
  EXPECT_EQ(s.engine.scenes().lastLoad(), nullptr);
  s.engine.time().timeScale = 1;
  s.engine.runFrames(28);  // 29 frames of 1/60 s: not yet half a second
  EXPECT_EQ(s.engine.scenes().lastLoad(), nullptr);
  EXPECT_EQ(s.text(), "0%");
  EXPECT_FLOAT_EQ(s.carX(), s.startX());

  s.engine.runFrames(2);  // the load starts; the screen shows its start
  ASSERT_NE(s.engine.scenes().lastLoad(), nullptr);
  EXPECT_EQ(s.text(), "0%");
  EXPECT_FLOAT_EQ(s.carX(), s.startX());
  s.engine.runFrames(2);  // two of four steps done
  EXPECT_EQ(s.text(), "50%");
  EXPECT_FLOAT_EQ(s.carX(), s.startX() + 0.5f * s.o.loader->progressBarDistance);
  s.engine.runFrames(2);  // all done: 0.9, the bar full for one frame
  EXPECT_EQ(s.text(), "100%");
  EXPECT_FLOAT_EQ(s.carX(), s.startX() + s.o.loader->progressBarDistance);
  EXPECT_FALSE(s.engine.scenes().lastLoad()->isDone());
  s.engine.runFrames(1);
  EXPECT_EQ(s.engine.scenes().activeIndex(), 1);
}

// The game as the executable starts it: the loading screen first, the game loaded behind it.
platform::AppDefinition gameApp(game::GameSceneObjects* objects) {
  platform::AppDefinition app;
  app.scenes = {[](platform::Engine& e, const platform::Options&, platform::LoadPlan&) {
                  game::LoadingScene::build(e, 1);
                  return true;
                },
                [objects](platform::Engine& e, const platform::Options&, platform::LoadPlan& plan) {
                  game::GameScene::load(e, plan, [objects](game::GameSceneObjects& o) { *objects = o; });
                  return true;
                }};
  return app;
}

// A player past the first start's tutorial: the game opens on the shop.
void returningPlayer(platform::Engine& engine) {
  engine.store().SetInt("Money", 0);
  engine.store().SetInt("Onboarded", 1);
}

TEST(LoadScene, TheGameArrivesOnTheShopInTheStateOfOneBuiltAtOnce) {
  std::uint64_t direct = 0;
  {
    platform::Engine engine(platform::EngineConfig{.seed = 5, .echoLog = false});
    returningPlayer(engine);
    ASSERT_TRUE(game::GameScene::build(engine));
    engine.runFrames(120);
    direct = engine.stateHash();
  }
  platform::Engine engine(platform::EngineConfig{.seed = 5, .echoLog = false});
  returningPlayer(engine);
  game::GameSceneObjects o;
  const platform::AppDefinition app = gameApp(&o);
  const platform::Options options;
  ASSERT_TRUE(platform::loadFirstScene(engine, options, app));
  ASSERT_TRUE(platform::playLoadingScreen(engine, app));
  EXPECT_EQ(engine.scenes().activeIndex(), 1);
  EXPECT_EQ(engine.time().frameCount, 0);  // the game's clock starts now
  ASSERT_NE(o.startScreen, nullptr);
  engine.runFrames(120);
  EXPECT_TRUE(o.startScreen->activeInHierarchy());
  ASSERT_NE(game::StopController::instance, nullptr);
  EXPECT_TRUE(game::StopController::instance->Stop);
  EXPECT_FALSE(o.hud->activeInHierarchy());
  EXPECT_EQ(engine.stateHash(), direct);
}

}  // namespace

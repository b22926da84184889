// Adverts on the whole scene, with a scripted service in place of the offline card: what shows,
// when the world stands still, what follows, and the 30 s of game time after an advert has played.
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"

using namespace platform;

namespace {

// Runs the whole game scene with a scripted advert service and checks what the game does around an
// advert: the calls the service receives, the Stop flag that holds the world still, the result
// screen's "Death" flag and the log. SetUp builds the service and scene and runs three frames, so
// a test body begins with one advert loaded. From there a test calls ShowAd, lets the service end
// or fail the advert, and runs a frame before looking at what followed. Reading the result screen
// through the fixture also clears it, so the order of those checks matters.
struct AdsOnScene : ::testing::Test {
  Engine engine{EngineConfig{.seed = 5, .echoLog = false}};
  game::GameSceneObjects o;
  game::ScriptedAdService* service = nullptr;

  // Built before the scene, the scripted service is the one the scene's advert layer finds.
  void build(bool failInitialize = false) {
    service = engine.scene().create("ScriptedAds").add<game::ScriptedAdService>();
    service->failInitialize = failInitialize;
    engine.scene().flush();
    std::string error;
    // A fatal failure here, reached from SetUp, makes gtest skip the test body, so no test runs on
    // a half-built scene.
    ASSERT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
    engine.runFrames(3);  // initialised, then loaded
  }
  void SetUp() override { build(); }

  game::Ads& ads() { return *game::Ads::instance; }
  game::StopController& stop() { return *game::StopController::instance; }
  Animator& resultScreen() { return *o.deathUI->get<Animator>(); }
  // Whether the result screen was asked for since the last look.
  bool resultScreenOpened() {
    // The flag is cleared once read, so a second look gives true only if the screen was asked for
    // again in between.
    const bool opened = resultScreen().GetBool("Death");
    resultScreen().SetBool("Death", false);
    return opened;
  }
  void playAdvert(game::AdCompletion how) {
    ads().ShowAd();
    engine.runFrames(1);
    // This ASSERT leaves only the helper, not the calling test, so a caller must check for itself
    // that the advert took place.
    ASSERT_TRUE(service->playing());
    service->endAdvert(how);
    engine.runFrames(1);
  }
};

TEST_F(AdsOnScene, TheServiceIsStartedWithTheInstallationsSettingsAndAnAdvertLoaded) {
  EXPECT_EQ(service->initializeCalls, 1);
  EXPECT_EQ(service->lastGameId, "lanefire-offline-android");
  EXPECT_TRUE(service->lastTestMode);
  EXPECT_EQ(service->loadCalls, 1);
  EXPECT_EQ(ads()._adUnitId, "Interstitial_Android");
  EXPECT_TRUE(engine.log().contains("Loading Ad: Interstitial_Android"));
}

TEST_F(AdsOnScene, TheWorldStandsStillWhileAnAdvertPlaysAndTheResultScreenFollows) {
  // Cleared first, so that the true read after ShowAd can only come from ShowAd itself.
  stop().Stop = false;
  ads().ShowAd();
  EXPECT_TRUE(stop().Stop);
  EXPECT_TRUE(engine.log().contains("Showing Ad: Interstitial_Android"));
  engine.runFrames(30);
  EXPECT_TRUE(stop().Stop);
  EXPECT_FALSE(resultScreenOpened());
  service->endAdvert(game::AdCompletion::Completed);
  engine.runFrames(1);
  EXPECT_FALSE(stop().Stop);
  EXPECT_TRUE(resultScreenOpened());
  EXPECT_EQ(service->loadCalls, 2);  // the next advert is made ready
}

// Watched or skipped, an advert keeps the next away for 30 s of game time, and only game time.
class AfterAnAdvert : public AdsOnScene, public ::testing::WithParamInterface<game::AdCompletion> {};

TEST_P(AfterAnAdvert, NoAdvertShowsForThirtySecondsOfGameTime) {
  playAdvert(GetParam());
  ASSERT_TRUE(resultScreenOpened());

  engine.runSeconds(10);
  ads().ShowAd();
  // The count staying at 1 shows that the refusal is made before the service is asked to show
  // anything.
  EXPECT_EQ(service->showCalls, 1);
  EXPECT_TRUE(resultScreenOpened()) << "without an advert the result screen comes at once";
  EXPECT_FALSE(stop().Stop);

  // Paused, real time passes and game time does not.
  engine.time().timeScale = 0;
  // If real time counted, 10 + 40 = 50 s would have passed and this advert would show.
  engine.runSeconds(40);
  ads().ShowAd();
  EXPECT_EQ(service->showCalls, 1);
  engine.time().timeScale = 1;

  // Game time now stands at 10 + 19 = 29 s, just short of the limit; the next 1.1 s bring it to
  // 30.1 s.
  engine.runSeconds(19);
  ads().ShowAd();
  EXPECT_EQ(service->showCalls, 1);
  engine.runSeconds(1.1);
  ads().ShowAd();
  EXPECT_EQ(service->showCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(WatchedOrSkipped, AfterAnAdvert,
                         ::testing::Values(game::AdCompletion::Completed, game::AdCompletion::Skipped));

TEST_F(AdsOnScene, AFailedShowGoesOnAtOnceAndStartsNoPause) {
  service->failShow = true;
  ads().ShowAd();
  engine.runFrames(1);
  EXPECT_FALSE(stop().Stop);
  EXPECT_TRUE(resultScreenOpened());
  EXPECT_TRUE(engine.log().contains("Error showing Ad Unit Interstitial_Android: INTERNAL_ERROR - scripted failure"));

  service->failShow = false;
  ads().ShowAd();
  // The failed show counted as the first call. No game time is left to run out between the two, so
  // a wait started by the failure would hold this at 1.
  EXPECT_EQ(service->showCalls, 2);
  EXPECT_TRUE(stop().Stop);
}

TEST_F(AdsOnScene, ANextLevelAdvertAffectsOneAdvertOnly) {
  game::SpawnRoad& road = *game::SpawnRoad::Instance;
  const int roadBefore = road.nextRoad;
  ads().adsEnabled = false;  // goes on at once, as after an advert
  // With isEnd false, what follows the advert is the next road instead of the result screen.
  // ShowAd sets it back to true, so the second call, with nothing changed in between, ends at the
  // result screen. No frame is run, as both outcomes happen inside ShowAd.
  ads().isEnd = false;
  ads().ShowAd();
  EXPECT_NE(road.nextRoad, roadBefore);
  EXPECT_FALSE(resultScreenOpened());
  EXPECT_TRUE(ads().isEnd);
  ads().ShowAd();
  EXPECT_TRUE(resultScreenOpened());
}

TEST_F(AdsOnScene, AFailedShowStartsTheServiceAgainOnlyWhenOnlineAndItHasLostItsStart) {
  struct Case {
    bool online;
    bool serviceInitialized;
    int initializeCallsAfter;
  };
  for (const Case c : {Case{false, false, 1}, Case{true, true, 1}, Case{true, false, 2}}) {
    SCOPED_TRACE(testing::Message() << "online " << c.online << ", initialised " << c.serviceInitialized);
    // Set to 1 in each round, as if only the first start had happened: 1 afterwards means no new
    // start, 2 means one.
    service->initializeCalls = 1;
    engine.application().internetReachable = c.online;
    service->initialized = c.serviceInitialized;
    service->failShow = true;
    ads().ShowAd();
    engine.runFrames(1);
    EXPECT_EQ(service->initializeCalls, c.initializeCallsAfter);
    EXPECT_FALSE(stop().Stop);
    // Puts the service back in its started state, so one case's lost start does not carry into the
    // next.
    service->initialized = true;
    engine.runFrames(1);
  }
}

TEST_F(AdsOnScene, AFailedLoadIsLoggedAndAskedForAgainAtOnce) {
  service->failLoad = true;
  ads().LoadAd();
  // Read after LoadAd, so the count covers only the repeats: three frames, each with one failure
  // and one new request, give before + 3.
  const int before = service->loadCalls;
  engine.runFrames(3);
  EXPECT_EQ(service->loadCalls, before + 3);
  EXPECT_TRUE(engine.log().contains("Error loading Ad Unit: Interstitial_Android - NO_FILL - scripted failure"));
}

// Builds its own engine, because the fixture's SetUp has already started the service successfully
// by the time a test body runs.
TEST(AdsStart, AFailedInitialisationIsLoggedAndLoadsNothing) {
  Engine engine{EngineConfig{.seed = 5, .echoLog = false}};
  auto* service = engine.scene().create("ScriptedAds").add<game::ScriptedAdService>();
  service->failInitialize = true;
  engine.scene().flush();
  ASSERT_TRUE(game::GameScene::build(engine));
  // The fixture needs three frames to start and load, so five without a load call show that none
  // is coming.
  engine.runFrames(5);
  EXPECT_EQ(service->loadCalls, 0);
  EXPECT_TRUE(engine.log().contains("Advertising service failed to initialise: INTERNAL_ERROR - scripted failure"));
}

}  // namespace

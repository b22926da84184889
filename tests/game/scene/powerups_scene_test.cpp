// The whole scene's power-ups: what traffic drops rides the road into the car and is collected,
// the HUD shows what runs, and the car wears its nitro and laser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/world_text.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

using namespace platform;

namespace {

// Builds the scene and starts a run by clicking the play button's component directly, then drives
// for a second so that every test begins with the car on the move.
struct Drive {
  Engine engine{EngineConfig{.echoLog = false}};
  game::GameSceneObjects o;
  game::PowerUpController* p = nullptr;
  Drive() {
    std::string error;
    EXPECT_TRUE(game::GameScene::build(engine, &error, &o)) << error;
    game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    engine.runFrames(2);
    o.playButton->get<Button>()->click();
    engine.runSeconds(1);
    p = game::PowerUpController::instance;
  }
  Vec3 car() const { return p->actualPlayer->transform.position(); }
  // Places a pooled object in the car's own column, so that it can meet the car without any
  // steering. The result may be null, which the callers assert on before using it.
  SceneObject* drop(const char* tag, float ahead) {
    const Vec3 at = car();
    return game::ObjectPooler::instance->SpawnFromPool(tag, {at.x, at.y + ahead, 0}, Quat::identity());
  }
  // Returns the first text in the pool's queue that is in play, or null when there is none.
  SceneObject* activeText() const {
    for (SceneObject* t : *game::ObjectPooler::instance->queue("text"))
      if (t->activeSelf()) return t;
    return nullptr;
  }
};

TEST(PowerUpsScene, ACoinLyingAheadRidesTheRoadIntoTheCarAndItsTextRisesAndFades) {
  Drive r;
  const int before = game::MoneyController::instance->money;
  SceneObject* coin = r.drop("Coin", 3);
  ASSERT_NE(coin, nullptr);
  // Stops as soon as the coin leaves play, so the text is examined while it is still fresh; the
  // 120 frames only bound the wait if the coin is never collected.
  for (int frame = 0; frame < 120 && coin->activeSelf(); ++frame) r.engine.runFrames(1);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(game::MoneyController::instance->money, before + 2);
  SceneObject* text = r.activeText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getInChildren<WorldText>(true)->text, "+2");
  // The height is read from the Label child, not from the pooled object, because it is the label
  // whose rise is being tested.
  const float startY = text->find("Label")->transform.position().y;
  r.engine.runSeconds(0.4);
  EXPECT_GT(text->find("Label")->transform.position().y, startY + 0.3f);
  r.engine.runSeconds(1);
  EXPECT_FALSE(text->activeSelf()) << "the text leaves play once it has faded";
}

TEST(PowerUpsScene, ANitroItemShowsItsCountdownAndTheCarsFlame) {
  Drive r;
  SceneObject* item = r.drop("Nitro", 2);
  ASSERT_NE(item, nullptr);
  // Within this one second the item has to reach the car, be collected and start the countdown
  // that is read below.
  r.engine.runSeconds(1);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_TRUE(r.p->nitro);
  EXPECT_EQ(game::ScoreController::instance->nitros, 1);
  SceneObject* countdown = r.engine.scene().find("Canvas/HUD/NitroCountdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_TRUE(countdown->activeInHierarchy());
  EXPECT_EQ(countdown->getInChildren<Text>(true)->text, "4");
  EXPECT_TRUE(r.p->actualPlayer->find("NitroGlow")->activeInHierarchy());
}

TEST(PowerUpsScene, TheLaserShowsItsBeamAndHumsWhileItRuns) {
  Drive r;
  game::ShopController::instance->laser = 1;
  // Forgets the sounds played while the scene was starting, so the count of one below belongs to
  // this laser alone.
  r.engine.audio().clearPlays();
  r.p->StartLaser();
  r.engine.runSeconds(0.2);
  SceneObject* beam = r.p->actualPlayer->find("LaserGlow/LaserBeam");
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->tag, "Laser");
  EXPECT_TRUE(beam->activeInHierarchy());
  EXPECT_EQ(r.engine.audio().playCount("LaserBeam"), 1);
  // Levels count from 1 and the durations from 0, so level 1 uses entry 0. With the 0.2 seconds
  // already driven, the beam is looked at 0.7 seconds after its time is up.
  r.engine.runSeconds(r.p->LaserDurations[0] + 0.5f);
  EXPECT_FALSE(beam->activeInHierarchy());
  EXPECT_FALSE(r.p->laserSound->activeSelf());
}

TEST(PowerUpsScene, TheBeamWearsDownTheCarAheadOnEveryStepItTouchesIt) {
  Drive r;
  // No new traffic may appear, or another car could get between the beam and the truck.
  game::SpawnCars::instance->spawn = false;
  game::ShopController::instance->laser = 10;
  r.p->StartLaser();
  r.engine.runFrames(2);
  const Vec3 at = r.car();
  SceneObject* vehicle = game::ObjectPooler::instance->SpawnFromPool("Truck", {at.x, at.y + 6, 0}, Quat::identity());
  ASSERT_NE(vehicle, nullptr);
  vehicle->transform.SetParent(&game::SpawnCars::instance->transform());
  auto* health = vehicle->get<game::TrafficCarHealth>();
  health->SetNewCar();
  // Read after SetNewCar, so the comparison starts from the health the truck has once it is set
  // up.
  const int full = health->health;
  const long long steps = r.engine.time().stepCount;
  r.engine.runFrames(6);
  // With a damage of zero the equality at the end would hold even if the beam did nothing.
  ASSERT_GT(r.p->laserDamage, 0);
  // The step it comes into the beam, then every step it stays there.
  const long long touching = r.engine.time().stepCount - steps - 1;
  // One step is taken off for the truck's arrival in the beam: six steps leave five that hurt, so
  // health must drop by five times laserDamage. Asking for at least three makes sure that repeated
  // hits are tested, not just the first.
  EXPECT_GE(touching, 3);
  EXPECT_EQ(health->health, full - static_cast<int>(touching) * r.p->laserDamage);
}

TEST(PowerUpsScene, EveryPickupIsASolidDynamicBodyAndNoneWearsTheBeamsTag) {
  Drive r;
  for (const char* tag : {"Coin", "Magnet", "Nitro", "Laser", "RocketPowerUp", "RapidShot", "Health", "Revive"}) {
    const game::PoolQueue* q = game::ObjectPooler::instance->queue(tag);
    ASSERT_NE(q, nullptr) << tag;
    // Goes through every object in the queue, whether in play or not, so one badly built copy is
    // enough to fail.
    for (SceneObject* o : *q) {
      // Two kinds of tag meet here: "Laser" in the list above names the pickup's pool, while the
      // object's own tag "Laser" marks the beam. A pickup wearing it could be taken for the beam.
      EXPECT_NE(o->tag, "Laser") << tag;
      ASSERT_NE(o->get<Rigidbody>(), nullptr) << tag;
      EXPECT_EQ(o->get<Rigidbody>()->bodyType(), BodyType::Dynamic) << tag;
      ASSERT_NE(o->get<CircleShape>(), nullptr) << tag;
      EXPECT_FALSE(o->get<CircleShape>()->isTrigger) << tag;
    }
  }
}

}  // namespace

// The HUD's pieces are laid out by different builders; with every one of them showing (all rockets
// held, every countdown running, the revive heart) none may sit on another.
TEST(PowerUpsScene, EveryPieceOfTheHudHasItsOwnPlace) {
  Drive r;
  for (SceneObject* icon : r.p->RocketIcons) icon->SetActive(true);
  // Switches on the HUD's direct children whatever the game's state, so pieces that seldom show
  // together are compared as well.
  for (Transform* child : r.o.hud->transform.children()) child->object().SetActive(true);
  r.engine.runFrames(1);
  const Vec2 screen{static_cast<float>(r.engine.screenWidth()), static_cast<float>(r.engine.screenHeight())};
  struct Piece {
    std::string name;
    Rect rect;
  };
  std::vector<Piece> pieces;
  for (Transform* t : r.o.hud->transform.children()) {
    SceneObject* child = &t->object();
    auto* layout = child->get<RectLayout>();
    if (!layout) continue;
    // Compared in screen coordinates, so pieces anchored to different corners can be set against
    // each other.
    const Rect rect = layout->screenRect();
    // Full-screen overlays (flashes, pulses) lie over everything by design.
    if (rect.w >= screen.x * 0.9f && rect.h >= screen.y * 0.9f) continue;
    pieces.push_back({child->name, rect});
  }
  // Without enough pieces the loops below would have little or nothing to compare and would pass
  // for no reason.
  ASSERT_GE(pieces.size(), 5u);
  // The comparisons are strict, so pieces that only touch do not overlap: one spanning x from 0 to
  // 10 and another starting at 10 fail the test 10 < 10.
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  // Starting j at i + 1 compares each pair once and never a piece with itself.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(overlap(pieces[i].rect, pieces[j].rect)) << pieces[i].name << " lies on " << pieces[j].name;
}

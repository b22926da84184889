// Writes screenshots of the game scene for looking at the art without playing: the start screen,
// the shop's screens in English, German and Russian,
// each road kind with one of the cars on it, every car's guns at a few upgrade levels with a rocket
// in flight, the pause and settings panels (the settings and comfort panels in English, German and
// Russian too), every kind of traffic, a hit at low health, the car's
// death, the revive offer, the result screen, and a run with power-ups going (countdowns, rockets,
// the revive heart, the beam, pickups and a coin's "+2"), the six boss kinds mid-fight, a boss's
// death and the level change in English, German and Russian, the trophy screen, a quest panel
// and the bounty board, the first start's tutorial (instructions, shop and trophy steps) and the
// loading screen part way, in the same three languages.
//
//   build/release/apps/tools/scene_shots /tmp/shots
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/game.h"
#include "game/scene/loading_scene.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/app/scene_loader.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"

namespace {

bool shoot(platform::Engine& engine, const std::string& path) {
  engine.renderer().render();
  bool ok = engine.renderer().saveScreenshot(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok;
}

// A fresh game on road kind `kind` with car `car` (0..4) chosen, past the first start's tutorial
// unless `firstStart`.
struct Game {
  platform::Engine engine{platform::EngineConfig{.seed = 4, .echoLog = false}};
  game::GameSceneObjects o;
  Game(int kind, int car, bool firstStart = false) {
    game::GameScene::build(engine, nullptr, &o);
    if (!firstStart) game::OnboardingController::instance->Onboarded = 1;
    game::SpawnRoad::Instance->nextRoad = kind;
    if (car != 0) {
      o.cars[0]->SetActive(false);
      o.cars[static_cast<std::size_t>(car)]->SetActive(true);
      game::PowerUpController::instance->actualPlayer = o.cars[static_cast<std::size_t>(car)];
      game::CarChangeController::instance->actualCar = car;
    }
    engine.runFrames(3);
  }
  void play(double seconds) {
    o.playButton->get<platform::Button>()->click();
    engine.runSeconds(seconds);
  }
};

// The settings panel over the start screen and the comfort panel over it, with the music turned
// down and the flashes softened, in `language`.
bool settingsShots(const std::string& dir, const char* language, const char* suffix) {
  Game g(0, 0);
  g.o.controllers->get<game::LocalizationController>()->SetLanguage(language);
  g.engine.runFrames(2);
  game::StopController::instance->SetSettings();
  g.engine.runSeconds(0.5);
  bool ok = shoot(g.engine, dir + "/settings_" + suffix + ".png");
  game::ComfortSettings::instance->setMusicVolume(0.6f);
  game::ComfortSettings::instance->setFlashes(game::ComfortSettings::Flashes::Soft);
  g.o.settingsPanel->find("Panel/Box/ComfortButton")->get<platform::Button>()->click();
  g.engine.runFrames(2);
  ok &= shoot(g.engine, dir + "/comfort_" + suffix + ".png");
  return ok;
}

// The trophy screen, car 2's quest panel and the bounty board, part way through a player's progress,
// in `language`.
bool progressShots(const std::string& dir, const char* language, const char* suffix) {
  Game g(0, 0);
  g.o.controllers->get<game::LocalizationController>()->SetLanguage(language);
  game::ScoreController* score = game::ScoreController::instance;
  score->OverallKilledCars = 520;
  score->OverallDistance = 12.7f;
  score->level = 4;
  score->heals = 30;
  game::AchievementController* trophies = game::AchievementController::instance;
  trophies->GetTrophyAchievements()[0]->SetCollected(true);
  game::BountiesController::instance->GetBossBounties()[0]->SetCollected(true);
  game::ShopController::instance->LoadUI();
  g.engine.runFrames(2);
  bool ok = true;
  trophies->OpenTrophyScreen();
  g.engine.runFrames(2);
  ok &= shoot(g.engine, dir + "/trophies_" + suffix + ".png");
  trophies->CloseTrophyScreen();
  game::CarChangeController::instance->RightArrow();
  g.engine.runSeconds(1.0);
  ok &= shoot(g.engine, dir + "/quests_car2_" + suffix + ".png");
  game::BountiesController::instance->OpenBountyBoard();
  g.engine.runFrames(2);
  ok &= shoot(g.engine, dir + "/bounties_" + suffix + ".png");
  return ok;
}

// The first start's tutorial in `language`: the instructions, the shop's two steps (after the first
// run, with its coins) and the trophy screen's two.
bool onboardingShots(const std::string& dir, const char* language, const char* suffix) {
  Game g(0, 0, true);
  g.o.controllers->get<game::LocalizationController>()->SetLanguage(language);
  g.engine.runFrames(2);
  bool ok = shoot(g.engine, dir + "/onboarding_instructions_" + suffix + ".png");
  g.o.instructions->find("InstructionsCloseButton")->get<platform::Button>()->click();
  g.engine.runSeconds(3.0);  // the level banner has gone
  game::StopController::instance->SetShop();
  game::MoneyController::instance->money = 150;
  game::ShopController::instance->LoadUI();
  g.engine.runSeconds(0.5);
  ok &= shoot(g.engine, dir + "/onboarding_shop1_" + suffix + ".png");
  game::ShopController::instance->BuyGun();
  g.engine.runSeconds(0.3);
  ok &= shoot(g.engine, dir + "/onboarding_shop2_" + suffix + ".png");
  g.o.startScreen->find("TrophiesButton")->get<platform::Button>()->click();
  g.engine.runSeconds(0.3);
  ok &= shoot(g.engine, dir + "/onboarding_trophies1_" + suffix + ".png");
  game::OnboardingController::instance->OnboardingAchievement->get<game::AchievementUIController>()
      ->CollectAchievement();
  g.engine.runSeconds(2.8);
  ok &= shoot(g.engine, dir + "/onboarding_trophies2_" + suffix + ".png");
  return ok;
}

// Takes a vehicle of the pool tag out onto the road at (x, y), standing still for the picture.
game::TrafficCarHealth* lineUp(const char* tag, float x, float y) {
  platform::SceneObject* o = game::ObjectPooler::instance->SpawnFromPool(tag, {x, y, 0}, platform::Quat::identity());
  if (!o) return nullptr;
  o->transform.SetParent(&game::SpawnCars::instance->transform());
  o->get<game::TrafficCarScript>()->setEnabled(false);
  auto* health = o->get<game::TrafficCarHealth>();
  health->SetNewCar();
  return health;
}

void wear(game::TrafficCarHealth* car, int picture) {
  auto* look = car->object().get<game::TrafficCarSelectSprite>();
  if (picture < 0) {
    look->SetTaxiSprite();
  } else {
    car->object().get<platform::SpriteRenderer>()->sprite = look->cars[static_cast<std::size_t>(picture)];
  }
}

// Every kind of traffic vehicle at once: the five liveries and the taxi, police firing, the
// ambulance, the special cars and the tanker, the truck; a hit car with its bar turned, one going up
// in a burst of debris and a burning wreck.
bool trafficShots(const std::string& dir) {
  Game g(0, 0);
  g.play(1.0);
  game::SpawnCars::instance->spawn = false;
  game::SpawnCars::instance->DespawnCars();
  game::ScoreController::instance->distance = 12;  // tougher cars, so hits show on the bars
  const float lanes[] = {0.62f, 1.86f, 3.1f, 4.34f, 5.58f};
  for (int i = 0; i < 5; ++i) wear(lineUp("TrafficCar", lanes[i], 5.0f), i);
  wear(lineUp("TrafficCar", lanes[0], 1.6f), -1);
  lineUp("Police", lanes[1], 1.6f);
  lineUp("HealthCar", lanes[2], 1.6f);
  lineUp("CashVan", lanes[3], 1.6f);
  lineUp("IceCreamVan", lanes[4], 1.6f);
  lineUp("Truck", lanes[0], -2.6f);
  lineUp("Tanker", lanes[4], -2.6f);
  game::TrafficCarHealth* wreck = lineUp("TrafficCar", lanes[3], -2.0f);
  wreck->SubstractHealth(wreck->health);
  g.engine.runSeconds(1.2);
  game::TrafficCarHealth* hit = lineUp("TrafficCar", lanes[1], -1.6f);
  hit->SubstractHealth(hit->health * 6 / 10);
  game::TrafficCarHealth* dying = lineUp("TrafficCar", lanes[3], 5.0f - 0.01f);
  wear(dying, 2);
  g.engine.runSeconds(0.1);
  dying->SubstractHealth(dying->health);
  g.engine.runSeconds(0.12);
  bool ok = shoot(g.engine, dir + "/traffic_kinds.png");
  g.engine.runSeconds(0.5);
  ok &= shoot(g.engine, dir + "/traffic_wrecks.png");
  return ok;
}

// The shop in one language: the first car's parts bought in part, the power-ups from locked to the
// top, a locked car, and a car change caught mid-slide.
bool shopShots(const std::string& dir, const char* language, const char* tag) {
  Game g(0, 0);
  g.o.controllers->get<game::LocalizationController>()->SetLanguage(language);
  game::ShopController* shop = game::ShopController::instance;
  game::MoneyController::instance->money = 1850;
  shop->shield = 3;
  shop->gun = 10;
  shop->doubleGun = 1;
  shop->magnet = 4;
  shop->nitro = 10;
  shop->rocket = 9;
  shop->heal = 1;
  shop->SetDoubleGun();
  shop->LoadUI();
  g.engine.runSeconds(1.0);
  const std::string stem = dir + "/shop_" + tag;
  bool ok = shoot(g.engine, stem + "_parts.png");
  g.o.startScreen->find("Tabs/PowerUpsTab")->get<platform::Button>()->click();
  g.engine.runFrames(2);
  ok &= shoot(g.engine, stem + "_powerups.png");
  g.o.startScreen->find("Tabs/UpgradesTab")->get<platform::Button>()->click();
  g.o.startScreen->find("RightArrow")->get<platform::Button>()->click();
  g.engine.runSeconds(0.15);
  ok &= shoot(g.engine, stem + "_sliding.png");
  g.engine.runSeconds(1.0);
  ok &= shoot(g.engine, stem + "_locked_car.png");
  return ok;
}

// Drives a run from level `level` up to its boss and waits until the boss is in its row.
game::EnemyController* meetBoss(Game& g, int level) {
  game::ScoreController::instance->level = level;
  game::HealthController::instance->godMode = true;
  g.play(2.0);
  game::ScoreController* score = game::ScoreController::instance;
  score->distance = score->saveDistance + game::EnemySpawner::instance->getDistanceToNextBoss();
  g.engine.runFrames(3);
  platform::SceneObject* boss = game::EnemySpawner::instance->actualBoss;
  if (!boss) {
    std::printf("FAILED no boss came at level %d\n", level);
    return nullptr;
  }
  auto* e = boss->get<game::EnemyController>();
  for (int f = 0; f < 900 && !e->canHit; ++f) g.engine.runFrames(1);
  return e;
}

// Each of the six boss kinds mid-fight, hurt enough to smoke and burn, with its fire in the air;
// then the level change after the last of them, in three languages.
bool bossShots(const std::string& dir) {
  struct Shot {
    int level;
    const char* kind;
  };
  const Shot shots[] = {{7, "pickup"}, {8, "helicopter"}, {16, "spider"}, {18, "apc"}, {17, "buggy"}, {20, "tank"}};
  bool ok = true;
  for (const Shot& s : shots) {
    Game g((s.level - 1) % 5, 0);
    game::EnemyController* e = meetBoss(g, s.level);
    if (!e) return false;
    g.engine.runSeconds(2.5);
    e->SubstractHealth(e->health * 7 / 10);
    g.engine.runSeconds(1.2);
    ok &= shoot(g.engine, dir + "/boss_" + s.kind + ".png");
  }
  const char* languages[][2] = {{"English", "en"}, {"German", "de"}, {"Russian", "ru"}};
  for (const auto& language : languages) {
    Game g(0, 0);
    g.o.controllers->get<game::LocalizationController>()->SetLanguage(language[0]);
    game::EnemyController* e = meetBoss(g, 1);
    if (!e) return false;
    e->SubstractHealth(e->health);
    g.engine.runSeconds(1.0);
    if (language[1][0] == 'e') ok &= shoot(g.engine, dir + "/boss_death.png");
    g.engine.runSeconds(2.0);  // the death animation has ended: the road boosts under the banner
    ok &= shoot(g.engine, dir + "/level_change_" + language[1] + ".png");
  }
  return ok;
}

// The road's hazards on level 2, with no traffic in the way: three holes coming down, three lanes'
// warning signs up and their rockets in flight; then a river on every road kind, once with its lanes
// set up ahead of the car and once with the car in the air over the water.
bool hazardShots(const std::string& dir) {
  bool ok = true;
  {
    Game g(2, 0);
    g.play(2.0);
    game::SpawnCars::instance->spawn = false;
    game::SpawnCars::instance->DespawnCars();
    game::ScoreController::instance->level = 2;
    game::SpawnHole* holes = game::SpawnHole::instance;
    for (int place : {1, 3, 5}) holes->SpawnHoleObject(place);
    game::SpawnRocket* rockets = game::SpawnRocket::instance;
    for (int lane : {0, 2, 3}) rockets->SpawnRocketObject(lane);
    // Bring them on screen at once: the picture shows what the player sees a second later.
    float y = -1.5f;
    for (platform::SceneObject* hole : *game::ObjectPooler::instance->queue("Hole"))
      if (hole->activeSelf()) hole->transform.setPosition({hole->transform.position().x, y += 2.2f, 0});
    y = 0.5f;
    for (platform::SceneObject* rocket : *game::ObjectPooler::instance->queue("Rocket"))
      if (rocket->activeSelf()) rocket->transform.setPosition({rocket->transform.position().x, y += 1.6f, 0});
    g.engine.runSeconds(0.12);
    ok &= shoot(g.engine, dir + "/hazards.png");
  }
  for (int k = 0; k < 5; ++k) {
    for (bool jumping : {false, true}) {
      Game g(k, 0);
      g.play(1.0);
      game::SpawnCars::instance->spawn = false;
      game::SpawnCars::instance->DespawnCars();
      platform::SceneObject* piece = game::ObjectPooler::instance->SpawnFromPool(
          "River", {game::kRoadCentreX, jumping ? 10.3f : 18.0f, 0}, platform::Quat::identity());
      piece->transform.SetParent(&game::SpawnRoad::Instance->transform());
      auto* river = piece->get<game::RiverScript>();
      river->PrepareForSpawn(k);
      // Into the open lane, so the car meets the springboard.
      platform::SceneObject* open = river->SpringBoardLeft->activeSelf()     ? river->SpringBoardLeft
                                    : river->SpringBoardCenter->activeSelf() ? river->SpringBoardCenter
                                                                             : river->SpringBoardRight;
      platform::SceneObject* car = game::PowerUpController::instance->actualPlayer;
      car->transform.setPosition({open->transform.position().x, car->transform.position().y, 0});
      g.engine.runSeconds(jumping ? 0.45 : 0.1);
      ok &= shoot(g.engine, dir + "/river" + std::to_string(k) + (jumping ? "_jump" : "") + ".png");
    }
  }
  return ok;
}

}  // namespace

// The help panels and the offline advert's card, in three languages.
bool menuShots(const std::string& dir) {
  bool ok = true;
  const char* languages[][2] = {{"English", "en"}, {"German", "de"}, {"Russian", "ru"}};
  for (const auto& [language, tag] : languages) {
    const std::string suffix = std::string("_") + tag + ".png";
    Game g(0, 0);
    g.o.controllers->get<game::LocalizationController>()->SetLanguage(language);
    g.engine.scene().find("Canvas/HelpUI")->get<platform::Animator>()->SetBool("Show", true);
    g.engine.runSeconds(0.5);
    ok &= shoot(g.engine, dir + "/help" + suffix);
    g.engine.scene().find("Canvas/HelpUI")->get<platform::Animator>()->SetBool("Show", false);
    g.play(1.0);
    game::StopController::instance->PauseGame();
    g.engine.runSeconds(0.5);
    ok &= shoot(g.engine, dir + "/pause" + suffix);
    game::StopController::instance->UnPauseGame();
    game::Ads::instance->ShowAd();
    g.engine.runSeconds(1.2);
    ok &= shoot(g.engine, dir + "/advert" + suffix);
    if (auto* fps = g.engine.scene().find("FPSDisplay")->get<game::FPSDisplay>(); fps && tag == std::string("en")) {
      fps->shown = true;
      g.engine.drawEachFrame = true;  // the read-out is drawn by the frame, after the scene
      g.engine.runFrames(1);
      ok &= g.engine.renderer().saveScreenshot(dir + "/fps_overlay.png");
      g.engine.drawEachFrame = false;
    }
  }
  return ok;
}

// The loading screen four tenths of the way through a load of ten equal steps, one a frame, in
// `language` (0 English, 1 German, 6 Russian: the save's language index).
bool loadingShot(const std::string& dir, int language, const char* suffix) {
  platform::Engine engine{platform::EngineConfig{.seed = 4, .echoLog = false}};
  engine.store().SetInt("language", language);
  engine.scenes().add([](platform::Engine&, platform::LoadPlan&) { return true; });  // this one
  engine.scenes().add([](platform::Engine&, platform::LoadPlan& plan) {
    for (int i = 0; i < 10; ++i) plan.step(1, [] { return true; });
    return true;
  });
  engine.scenes().budgetSeconds = 1e-9;
  game::LoadingScene::build(engine, 1);
  const int waitFrames = static_cast<int>(game::LoadScene::kWaitBeforeLoading * 60) + 1;
  engine.runFrames(waitFrames + 4);
  return shoot(engine, dir + "/loading" + suffix);
}

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "shots";
  std::filesystem::create_directories(dir);
  bool ok = true;
  {
    Game g(0, 0);
    g.engine.runSeconds(1.5);
    ok &= shoot(g.engine, dir + "/start_screen.png");
  }
  ok &= loadingShot(dir, 0, ".png");
  ok &= loadingShot(dir, 1, "_de.png");
  ok &= loadingShot(dir, 6, "_ru.png");
  ok &= menuShots(dir);
  for (const char* language : {"English", "German", "Russian"})
    ok &= onboardingShots(dir, language, language[0] == 'E' ? "en" : language[0] == 'G' ? "de" : "ru");
  ok &= shopShots(dir, "English", "en");
  ok &= shopShots(dir, "German", "de");
  ok &= shopShots(dir, "Russian", "ru");
  for (int k = 0; k < 5; ++k) {
    Game g(k, k);
    g.play(3.0);
    ok &= shoot(g.engine, dir + "/road" + std::to_string(k) + "_car" + std::to_string(k + 1) + ".png");
  }
  // Guns: levels 2, 5 and 9 on different cars, the side guns bought, a rocket charge held.
  const int gunLevels[5] = {2, 5, 9, 5, 9};
  for (int car = 0; car < 5; ++car) {
    Game g(car, car);
    game::ShopController::instance->gun = gunLevels[car];
    game::ShopController::instance->doubleGun = 1;
    game::ShopController::instance->SetDoubleGun();
    g.play(0.5);
    game::PowerUpController::instance->rockets = 3;
    g.engine.runSeconds(car % 2 == 0 ? 2.6 : 3.1);  // the rocket in flight, or just gone off
    ok &= shoot(g.engine,
                dir + "/guns_car" + std::to_string(car + 1) + "_level" + std::to_string(gunLevels[car]) + ".png");
  }
  {
    Game g(1, 2);
    g.play(2.0);
    game::StopController::instance->PauseGame();
    g.engine.runSeconds(0.5);
    ok &= shoot(g.engine, dir + "/pause.png");
    game::StopController::instance->SetSettings();
    g.engine.runSeconds(0.5);
    ok &= shoot(g.engine, dir + "/settings.png");
  }
  ok &= trafficShots(dir);
  ok &= bossShots(dir);
  ok &= hazardShots(dir);
  {
    Game g(0, 0);
    g.play(4.0);
    game::HealthController* health = game::HealthController::instance;
    health->substractHealth(health->health - health->GetStartHealth() / 8, false);
    game::PowerUpController::instance->rockets = 4;  // the rockets held share the bottom edge
    game::PowerUpController::instance->UpdateRocketsUI();
    g.engine.runSeconds(0.1);
    ok &= shoot(g.engine, dir + "/low_health.png");
    game::PowerUpController::instance->revives = 1;
    health->substractHealth(5000, false);
    g.engine.runSeconds(0.2);
    ok &= shoot(g.engine, dir + "/death.png");
    g.engine.runSeconds(1.0);
    ok &= shoot(g.engine, dir + "/revive_offer.png");
  }
  {
    Game g(3, 0);
    g.play(40.0);
    game::ScoreController::instance->KilledCars = 23;
    game::MoneyController::instance->money = 500;  // enough for an upgrade: the shop's badge shows
    game::HealthController::instance->substractHealth(5000, false);
    g.engine.runSeconds(1.4);  // the panel is up and its figures half-way
    ok &= shoot(g.engine, dir + "/result_counting.png");
    g.engine.runSeconds(1.5);
    ok &= shoot(g.engine, dir + "/result.png");
  }
  {
    Game g(3, 0);
    g.play(2.0);
    game::ShopController* shop = game::ShopController::instance;
    shop->magnet = shop->laser = shop->nitro = 5;
    shop->rocket = 10;
    game::PowerUpController* p = game::PowerUpController::instance;
    p->StartLaser();
    p->StartNitro();
    p->AddRockets();
    p->AddRevive();
    game::ObjectPooler* pool = game::ObjectPooler::instance;
    const platform::Vec3 car = p->actualPlayer->transform.position();
    const char* drops[] = {"Coin", "Magnet", "Nitro", "Laser", "RocketPowerUp", "RapidShot", "Health", "Revive"};
    for (int i = 0; i < 8; ++i)
      pool->SpawnFromPool(drops[i], {0.6f + 0.7f * static_cast<float>(i), car.y + 3.5f + (i % 2) * 0.8f, 0},
                          platform::Quat::identity());
    g.engine.runSeconds(0.1);
    // A coin collected just now: its "+2" is on its way up.
    pool->SpawnFromPool("text", {car.x + 1.2f, car.y + 1.0f, 0}, platform::Quat::identity());
    g.engine.runSeconds(0.25);
    ok &= shoot(g.engine, dir + "/powerups.png");
    // The magnet gathers them all.
    p->StartMagnet();
    g.engine.runSeconds(0.3);
    ok &= shoot(g.engine, dir + "/magnet.png");
  }
  for (const auto& [language, suffix] : {std::pair{"English", "en"}, {"German", "de"}, {"Russian", "ru"}}) {
    ok &= progressShots(dir, language, suffix);
    ok &= settingsShots(dir, language, suffix);
  }
  return ok ? 0 : 1;
}

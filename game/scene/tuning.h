// The game's tuning numbers, read from assets/scene/tuning.json and checked on load. A wrong field
// stops the start with a message naming the file, the field and what was expected, so a bad edit is
// found at once instead of as odd behaviour in play.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/autopilot/pilot_settings.h"
#include "game/player/car_count.h"
#include "game/road/road_kinds.h"
#include "platform/core/math.h"

namespace game {

struct Tuning {
  struct Road {
    float speed = 8;    // world units per second
    int startKind = 0;  // road kind on a fresh start, an index into kRoadKinds
    // By road kind, the sprite names of its roadside decorations.
    std::array<std::vector<std::string>, kRoadKindCount> decorations;
  } road;

  struct Player {
    float moveSpeed = 5;
    std::array<int, kCarCount> health{};  // base health of cars 1..5
    platform::Vec2 startPlace{3.1f, -4.5f};
    platform::Vec2 deathPlace{3.1f, -20};
    float landShakeAmplitude = 0.15f;
    float landShakeDuration = 0.25f;
    // The x range the car's centre keeps to (left, right): the kerbs of the road.
    platform::Vec2 roadEdges{0.5f, 5.7f};
  } player;

  struct Camera {
    float smoothSpeed = 0.125f;
    platform::Vec2 offset{};
    platform::Vec2 gameplayOffset{0, 4.5f};
    platform::Vec2 shopTarget{3.1f, -3};
    platform::Vec2 deathTarget{3.1f, 0};
    float gameRinkWidth = 7.5f;  // world width that fills the screen during play
    float shopRinkWidth = 6.0f;  // and in the shop
  } camera;

  // Holes, road rockets and their warning signs.
  struct Hazards {
    std::array<platform::Vec2, 6> holePlaces{};    // where holes open, each within 5 of its y
    std::array<platform::Vec2, 5> rocketPlaces{};  // where each lane's rocket starts
    float rocketSpeed = 15;                        // world units per second, down the lane
    float rocketSignY = 4.6f;                      // the warning signs' row
    float rocketSignTime = 3;                      // seconds a warning sign stays up
  } hazards;

  // The stat tables of the shop: what each car and upgrade level makes of the guns.
  struct Shop {
    std::array<int, kCarCount> carGunBaseDamage{};               // main-gun damage by car
    std::array<int, 11> carGunDamageBonus{};                     // added by gun level 0..10
    std::array<std::array<int, 11>, kCarCount> sidegunDamage{};  // by car, then doubleGun level 0..10
    std::array<float, kCarCount> fireSpeedBase{};                // fire-rate percent by car
    std::array<float, 11> fireSpeedBonus{};                      // added by gun level 0..10
    std::array<int, 11> shieldHealth{};                          // extra health by shield level 0..10
    std::array<int, 11> powerupPrices{};                         // next power-up level, by current level
    std::array<std::array<int, 11>, kCarCount> carPrices{};      // next part level, by car, then current level
    std::array<int, kLockedCarCount> carUnlockPrices{};          // what cars 2..5 cost once their quests are done
  } shop;

  // The goals of the quests that unlock cars 2..5, three a car in the order their panels list them:
  // car 2 level, cars destroyed, km driven; car 3 best km, police destroyed, power-ups taken; car 4
  // level, health kits taken, revives used; car 5 level, police destroyed, a higher level.
  struct Quests {
    std::array<std::array<int, 3>, kLockedCarCount> goals{};
  } quests;

  // The player's guns and rockets.
  struct Weapons {
    float mainSpawnTime = 0.5f;  // seconds between main-gun volleys before any bonus
    float sideSpawnTime = 0.6f;  // and between side-gun volleys
    float rocketInterval = 2;    // seconds between rockets while charges last
    float bulletSpeed = 14;      // world units per second
    float sideBulletSpeed = 12;
    float rocketSpeed = 6;
    float explosionDelay = 0.9f;  // seconds from launch to a rocket's timed explosion
    float blastRadius = 0.9f;     // the blast lying on the road
    float explodeShakeAmplitude = 0.2f;
    float explodeShakeDuration = 0.35f;
  } weapons;

  // The traffic: where it enters, how often, how fast, and when trucks and police join in.
  struct Traffic {
    std::vector<float> lanes{0.62f, 1.86f, 3.1f, 4.34f, 5.58f};  // x of each lane's spawn point
    float spawnY = 14;                                           // where traffic enters, above the screen
    // The spawn interval is 100 / a number drawn in [spawnRate, maxSpawnRate] seconds.
    float spawnRate = 1;
    float maxSpawnRate = 150;
    int spawnTrucks = 15;  // kills before trucks and police may come
    int spawnPolice = 25;  // kills before police come, less two a level
    // Extra spawn pressure over the first 70 s of a run: (share of the 70 s, share of the full 0.3).
    std::vector<platform::Vec2> startSpawnRate{{0, 0}, {1, 1}};
    // Driving speeds, world units per second down the screen.
    float carSpeed = 4;
    float truckSpeed = 4;
    float policeSpeed = 4;
    float specialSpeed = 4;
    float ambulanceSpeed = 4;
    float policeShotInterval = 1;  // seconds between a police car's volleys
    float policeBulletSpeed = 6;
  } traffic;

  // The power-ups by upgrade level 1..10 (entry 0 is level 1), the magnet's pull, and how pickups
  // ride the road.
  struct PowerUps {
    float magnetForce = 12;  // world units per second
    std::array<float, 10> magnetDurations{};
    std::array<float, 10> nitroDurations{};
    std::array<float, 10> laserDurations{};
    std::array<float, 10> rapidShotDurations{};
    std::array<int, 10> rocketsNumber{};
    std::array<int, 10> healAmount{};
    // A pickup's drag: how quickly a dropped item comes to lie on the road (then moving at the
    // road's speed), per second.
    float pickupDrag = 3;
  } powerUps;

  // The bosses: when they come, and each one's look, toughness, movement and weapons.
  struct Boss {
    std::string name;                                   // as the bounty board names it
    std::string kind;                                   // "Pickup", "Helicopter", "Spider", "APC", "Buggy" or "Tank"
    platform::Color color = platform::Color::white();   // the body's paint
    platform::Color accent = platform::Color::white();  // the guns' paint
    int health = 1;
    int damage = 0;  // per bullet that hits the player
    bool move = false, follow = false, followReverse = false;
    float moveSpeed = 2;
    bool sweep = false;      // the turrets sweep instead of aiming at the car
    bool doubleGun = false;  // every gun fires from two muzzles
    // ShootPatternInterval, PatternBulletInterval, BulletsInPattern.
    std::array<float, 3> shots{1, 0.3f, 2};
    // MinePatternInterval, MineInPatternInterval, MinesInPattern; mineDrops points behind it (0: none).
    std::array<float, 3> mines{0, 0, 0};
    int mineDrops = 0;
    float sideGuns = 0;    // seconds between side-gun volleys; 0: no side guns
    bool explode = false;  // its death shakes the camera
  };
  struct Bosses {
    std::vector<float> distancesToBoss;  // km from a kill to the boss of levels 1..20
    std::vector<int> endlessBossDamage;  // levels 21..26, entry 0 unused
    std::vector<int> endlessBossHealth;
    float bulletSpeed = 6;
    float sideBulletSpeed = 5;
    float mineSpeed = 1;
    Boss onboarding;
    std::vector<Boss> roster;  // levels 1..20 in order
  } bosses;

  // The autopilot's reaction distances and hold times.
  PilotSettings autopilot;

  // Pool sizes by pool tag: every pool the scene builds has its size here, and only here.
  std::map<std::string, int> pools;
};

// Parses and checks the JSON text; on failure returns false and sets `error` to one line naming
// `fileName`, the field and what was expected.
bool parseTuning(const std::string& json, const std::string& fileName, Tuning& out, std::string& error);

}  // namespace game

/*
 * Runs the traffic timer on physics steps and turns each due spawn into a pooled vehicle.
 * onPhysicsStep adds up pressure from kills, distance and run time; when the wait is over and
 * nothing holds spawning back, it calls Spawn, which takes a lane from NextLane, a tag from
 * ChooseTag and a vehicle from ObjectPooler. SetNewCar runs last, on the vehicle already placed.
 * Vehicles are parented to this object, and DespawnCars relies on that to find them.
 */
#include "game/traffic/spawn_cars.h"

#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/road/object_pooler.h"
#include "game/road/spawn_road.h"
#include "game/shop/shop_controller.h"
#include "game/traffic/traffic_car_health.h"
#include "platform/core/scene.h"

namespace game {

SpawnCars* SpawnCars::instance = nullptr;

namespace {
constexpr int kNoLane = 10;
constexpr float kStartSeconds = 70;   // the start curve's span
constexpr float kStartWeight = 0.3f;  // how much the start curve adds to the pressure
constexpr float kKillsForPressure = 500;
constexpr int kKillsForFullPressure = 200;
constexpr float kFullPressure = 0.4f;
constexpr float kFarDistance = 50;
constexpr float kFarPressure = 0.1f;
constexpr float kFarCheckpoint = 260;
constexpr float kFarCheckpointPressure = 0.04f;
constexpr int kKillsBeforeSpecials = 6;
constexpr int kLevelForTrucks = 2;
}  // namespace

void SpawnCars::onFirstFrame() {
  previousLane = {kNoLane, kNoLane};
  PlayTime = 0;
  spawnTime = scene().random().Range(spawnRate, maxSpawnRate);
  // Every vehicle ends up riding here: make room now so no first spawn allocates mid-run.
  if (const ObjectPooler* pooler = ObjectPooler::instance) {
    std::size_t riders = transform().children().size();
    auto add = [&](const std::string& tag) {
      if (const PoolQueue* q = pooler->queue(tag)) riders += q->size();
    };
    add(car);
    add(truck);
    add(police);
    add(healthCar);
    for (const std::string& tag : specialCars) add(tag);
    transform().reserveChildren(riders);
  }
}

void SpawnCars::onPhysicsStep() {
  const float dt = scene().time().deltaTime();
  time += dt;
  PlayTime += dt;

  const ScoreController* score = ScoreController::instance;
  const int kills = score ? score->KilledCars : 0;
  float a = static_cast<float>(kills) / kKillsForPressure;
  if (PlayTime < kStartSeconds) a += StartSpawnRate.Evaluate(PlayTime / kStartSeconds) * kStartWeight;
  // Kills alone already give 200 / 500 = 0.4 at the limit, so the cap joins on without a jump;
  // past it the fixed 0.4 replaces the start curve's share too.
  float b = kills > kKillsForFullPressure ? kFullPressure : a;
  if (score && score->distance > kFarDistance) b += kFarPressure;
  if (score && score->saveDistance > kFarCheckpoint) b += kFarCheckpointPressure;

  const StopController* stop = StopController::instance;
  // spawnTime acts as a rate: the wait is 100 / spawnTime seconds less the pressure, so a draw of
  // 50 with b = 0.5 gives 1.5 seconds, and a larger draw gives a shorter wait.
  if (time > 100 / spawnTime - b) {
    // The timer restarts even when spawning is held, so the next try comes a full wait later, with
    // the old spawnTime.
    time = 0;
    const bool river = SpawnRoad::Instance && SpawnRoad::Instance->RiverStopSpawning;
    const bool held = stop && (stop->End || stop->BossFight);
    if (spawn && !held && !river) {
      spawnTime = scene().random().Range(spawnRate, maxSpawnRate);
      Spawn();
    }
  }
  if (stop && stop->Stop) DespawnCars();
}

int SpawnCars::NextLane() {
  const int lanes = static_cast<int>(placePosition.size());
  int lane = 0;
  do {
    lane = scene().random().Range(0, lanes);
  } while (lane == previousLane[0] || lane == previousLane[1]);
  // previousLane is a two-slot ring: lanei is the slot to overwrite, the older of the two lanes.
  if (lanei > 1) lanei = 0;
  previousLane[static_cast<std::size_t>(lanei)] = lane;
  ++lanei;
  return lane;
}

const std::string* SpawnCars::ChooseTag() {
  platform::Random& random = scene().random();
  const ScoreController* score = ScoreController::instance;
  const int kills = score ? score->KilledCars : 0;
  const int level = score ? score->level : 1;
  const int r = random.Range(0, 100);
  // Rolls 0 to 5, six in a hundred, are the special ones; once `heal` is above 0, rolls 0 to 2
  // send the health car instead.
  if (r <= 5) {
    if (kills < kKillsBeforeSpecials || specialCars.empty()) return nullptr;
    const int index = random.Range(0, static_cast<int>(specialCars.size()));
    const ShopController* shop = ShopController::instance;
    if (shop && shop->heal > 0 && r < 3) return &healthCar;
    return &specialCars[static_cast<std::size_t>(index)];
  }
  if (kills < spawnTrucks) return &car;
  const int s = random.Range(0, 100);
  // With spawnPolice 30 at level 5, police need more than 30 - 10 = 20 kills; until then the roll
  // gives an ordinary car.
  if (s >= 94) return spawnPolice - 2 * level < kills ? &police : &car;
  if (s >= 15) return &car;
  return level < kLevelForTrucks ? nullptr : &truck;
}

void SpawnCars::Spawn() {
  // With fewer than three lanes the draw could never avoid the last two.
  if (placePosition.size() < 3) return;
  // The lane is recorded before the tag is chosen, so a roll that sends nothing still counts among
  // the last two lanes.
  const int lane = NextLane();
  const std::string* tag = ChooseTag();
  if (!tag || !ObjectPooler::instance) return;
  platform::SceneObject* point = placePosition[static_cast<std::size_t>(lane)];
  if (!point) return;
  platform::SceneObject* vehicle =
      ObjectPooler::instance->SpawnFromPool(*tag, point->transform.position(), platform::Quat::identity());
  if (!vehicle) return;
  if (vehicle->parent() != &object()) vehicle->transform.SetParent(&transform());
  if (auto* health = vehicle->get<TrafficCarHealth>()) health->SetNewCar();
}

void SpawnCars::DespawnCars() {
  for (int i = 0; i < transform().childCount(); ++i) {
    platform::SceneObject& child = transform().GetChild(i)->object();
    if (child.activeSelf() && child.get<TrafficCarHealth>()) child.SetActive(false);
  }
}

}  // namespace game

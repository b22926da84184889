#include "game/powerups/power_up_controller.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "game/flow/score_controller.h"
#include "game/flow/stop_controller.h"
#include "game/shop/shop_controller.h"
#include "game/traffic/traffic_car_health.h"
#include "platform/ui/text.h"

namespace game {

PowerUpController* PowerUpController::instance = nullptr;

namespace {

// The table entry of a power-up level (entry 0 is level 1); nothing for a level without an entry.
template <class T>
T entry(const std::vector<T>& table, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return T{};
  return table[static_cast<std::size_t>(index)];
}

int levelIndex(int ShopController::*level) {
  return ShopController::instance ? ShopController::instance->*level - 1 : -1;
}

// The beam is as strong as one eighteenth of a fresh vehicle's health, so it cuts through traffic
// at the same pace however far the player has driven.
int laserDamageNow() {
  const float distance = ScoreController::instance ? ScoreController::instance->distance : 0;
  return TrafficCarHealth::GetCarHeath(distance) / 18;
}

void setActive(platform::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

bool shown(const platform::SceneObject* o) { return o && o->activeSelf(); }

}  // namespace

bool PowerUpController::RunOff() {
  const StopController* stop = StopController::instance;
  return stop && (stop->End || stop->Stop);
}

void PowerUpController::StartMagnet() {
  if (RunOff()) return;
  magnetTime += entry(MagnetDurations, levelIndex(&ShopController::magnet));
}

void PowerUpController::StartLaser() {
  if (!RunOff()) {
    rapidshotTime = 0;
    laserTime += entry(LaserDurations, levelIndex(&ShopController::laser));
  }
  laserDamage = laserDamageNow();
}

void PowerUpController::StartNitro() {
  if (RunOff()) return;
  int index = levelIndex(&ShopController::nitro);
  // A revive starts a nitro before nitro is bought; it runs for the second level's time.
  if (index < 0) index = 1;
  nitroTime += entry(NitroDurations, index);
}

void PowerUpController::StartRapidShot() {
  if (RunOff()) return;
  laserTime = 0;
  rapidshotTime += entry(RapidShotDurations, levelIndex(&ShopController::rapidshot));
}

void PowerUpController::AddRockets() {
  rockets = entry(RocketsNumber, levelIndex(&ShopController::rocket));
  UpdateRocketsUI();
}

void PowerUpController::RocketShot() {
  rockets -= 1;
  UpdateRocketsUI();
}

void PowerUpController::UpdateRocketsUI() {
  for (std::size_t i = 0; i < RocketIcons.size(); ++i) setActive(RocketIcons[i], static_cast<int>(i) < rockets);
}

void PowerUpController::SetHearts() {
  for (std::size_t i = 0; i < 3 && i < reviveHearts.size(); ++i) setActive(reviveHearts[i], false);
  if (revives > 0 && static_cast<std::size_t>(revives - 1) < reviveHearts.size())
    setActive(reviveHearts[static_cast<std::size_t>(revives - 1)], true);
}

void PowerUpController::AddRevive() {
  if (revives != 0) return;
  hadReviveThisGame = true;
  revives = 1;
  SetHearts();
}

void PowerUpController::UseRevive() {
  if (revives <= 0) return;
  revives -= 1;
  SetHearts();
}

void PowerUpController::ResetRevives() {
  revives = 0;
  SetHearts();
}

void PowerUpController::ResetPowerUps(bool keepRevive) {
  magnetTime = nitroTime = laserTime = rapidshotTime = 0;
  if (!keepRevive) ResetRevives();
  rockets = 0;
  UpdateRocketsUI();
}

void PowerUpController::PlayerDeath() {
  nitroTime = rapidshotTime = magnetTime = laserTime = 0;
  rockets = 0;
  rapidShot = magnet = nitro = laser = false;
  setActive(TextLaser, false);
  setActive(TextMagnet, false);
  setActive(TextNitro, false);
  setActive(TextRapidshot, false);
  setActive(laserSound, false);
  UpdateRocketsUI();
}

int PowerUpController::GetPowerupHPAmount() const { return entry(HealAmount, levelIndex(&ShopController::heal)); }

float PowerUpController::GetRapidShotDmgBonus() const {
  if (!(rapidshotTime > 0)) return 1.0f;
  const int level = ShopController::instance ? ShopController::instance->rapidshot : 0;
  if (level >= 8) return 1.15f;
  if (level >= 5) return 1.1f;
  if (level >= 2) return 1.05f;
  return 1.0f;
}

void PowerUpController::onPhysicsStep() {
  IfMagnetActive();
  IfNitroActivated();
  IfLaserActivated();
  IfRapidshotActivated();
  // While the run is not being played every step clears what a pickup may have started.
  if (RunOff()) PlayerDeath();
}

void PowerUpController::ShowSeconds(platform::SceneObject* countdown, float timer) {
  if (!countdown) return;
  platform::Text* text = countdown->getInChildren<platform::Text>(true);
  if (!text) return;
  // Whole seconds started: 4.2 s left reads 5, and the last sliver (even just past 0) reads 1.
  const long long seconds = static_cast<long long>(std::trunc(timer)) + 1;
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, seconds).ptr;
  const std::string_view shownText(buffer, static_cast<std::size_t>(end - buffer));
  if (text->text != shownText) text->text.assign(shownText);
}

void PowerUpController::Tick(float& timer, platform::SceneObject* countdown, bool& flag) {
  if (timer > 0) {
    // The flag turns on only as the countdown is shown and off only as it is hidden.
    if (!shown(countdown)) {
      setActive(countdown, true);
      flag = true;
    }
    timer -= scene().time().deltaTime();
    ShowSeconds(countdown, timer);
  } else if (shown(countdown)) {
    setActive(countdown, false);
    flag = false;
  }
}

void PowerUpController::IfMagnetActive() { Tick(magnetTime, TextMagnet, magnet); }

void PowerUpController::IfNitroActivated() {
  // Under nitro the beam's strength keeps up with the distance too.
  if (nitroTime > 0) laserDamage = laserDamageNow();
  Tick(nitroTime, TextNitro, nitro);
}

void PowerUpController::IfLaserActivated() {
  if (laserTime > 0) {
    if (!shown(TextLaser)) {
      setActive(TextLaser, true);
      laser = true;
      setActive(laserSound, true);
    }
    laserTime -= scene().time().deltaTime();
    ShowSeconds(TextLaser, laserTime);
  } else if (shown(TextLaser)) {
    setActive(laserSound, false);
    setActive(TextLaser, false);
    laser = false;
  }
}

void PowerUpController::IfRapidshotActivated() { Tick(rapidshotTime, TextRapidshot, rapidShot); }

}  // namespace game

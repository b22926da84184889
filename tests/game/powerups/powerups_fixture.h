// A small world for the power-up tests: the controllers the power-ups read and call, the HUD's
// countdowns, rocket icons and hearts as bare objects, the laser's sound object, and the player's
// car. One frame is one physics step of 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/button_click.h"
#include "game/audio/powerup_sounds.h"
#include "game/flow/money_controller.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/box_shape.h"
#include "platform/ui/text.h"
#include "tests/game/support/world_support.h"

namespace game::testing {

struct PowerUpsFixture : ::testing::Test, WorldControllers {
  platform::Engine engine{platform::EngineConfig{.frameTime = 0.02f, .echoLog = false}};
  platform::Scene& scene = engine.scene();
  PowerUpController*& p = powerUps;  // the one these tests are about
  MoneyController* money = nullptr;
  platform::SceneObject* car = nullptr;
  platform::BoxShape* carShape = nullptr;

  // Durations of level n are n seconds plus the power-up's own tenths, so a test can tell them apart.
  void buildControllers(int rocketIcons = 5) {
    money = addControllers(scene).add<MoneyController>();
    // Only its levels are read: its first frame would enter the shop and stop the world.
    shop->setEnabled(false);
    for (int level = 1; level <= 10; ++level) {
      const float n = static_cast<float>(level);
      p->MagnetDurations.push_back(n + 0.1f);
      p->NitroDurations.push_back(n + 0.2f);
      p->LaserDurations.push_back(n + 0.3f);
      p->RapidShotDurations.push_back(n + 0.4f);
      p->RocketsNumber.push_back(level + 2);
      p->HealAmount.push_back(level * 10);
    }
    p->magnetForce = 5;
    p->TextMagnet = &countdown("MagnetCountdown");
    p->TextNitro = &countdown("NitroCountdown");
    p->TextLaser = &countdown("LaserCountdown");
    p->TextRapidshot = &countdown("RapidShotCountdown");
    for (int i = 0; i < rocketIcons; ++i) p->RocketIcons.push_back(&hidden("Rocket" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) p->reviveHearts.push_back(&hidden("Heart" + std::to_string(i)));
    p->laserSound = &hidden("LaserSound");

    platform::SceneObject& sounds = scene.create("Sounds");
    auto* click = sounds.add<ButtonClick>();
    click->coinSound = engine.audio().clip("Coin");
    auto* jingles = sounds.add<PowerupSounds>();
    jingles->pickupSource = sounds.add<platform::AudioSource>();
    jingles->MagnetPickup = engine.audio().clip("MagnetPickup");
    jingles->NitroPickup = engine.audio().clip("NitroPickup");
    jingles->LaserPickup = engine.audio().clip("LaserPickup");
    jingles->RocketPickup = engine.audio().clip("RocketPickup");
    jingles->HeathPickup = engine.audio().clip("HealthPickup");
    jingles->RevivePickup = engine.audio().clip("RevivePickup");
    jingles->RapidShotPickup = engine.audio().clip("RapidShotPickup");
    scene.flush();  // the controllers claim their instances
  }

  // The player's car at the origin: kinematic, with a box that is solid unless `trigger`.
  void buildCar(bool trigger = false) {
    car = &addPlayer(scene, "Car", {0, 0, 0}, !trigger);
    carShape = car->get<platform::BoxShape>();
    scene.flush();
  }

  platform::Text& countdownText(platform::SceneObject* countdown) {
    return *countdown->getInChildren<platform::Text>(true);
  }

  void step(int n = 1) { engine.runFrames(n); }

 private:
  platform::SceneObject& hidden(const std::string& name) {
    platform::SceneObject& o = scene.create(name);
    o.SetActive(false);
    return o;
  }
  platform::SceneObject& countdown(const std::string& name) {
    platform::SceneObject& o = hidden(name);
    scene.create("Seconds", &o).add<platform::Text>();
    return o;
  }
};

}  // namespace game::testing

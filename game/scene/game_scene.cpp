#include "game/scene/game_scene.h"

#include <memory>

#include "game/game.h"
#include "game/scene/road_kind_look.h"
#include "game/scene/screen_switch.h"
#include "game/scene/ui_kit.h"
#include "platform/animation/animator.h"
#include "platform/app/engine.h"
#include "platform/assets/resources.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"

namespace game {

using namespace platform;

namespace {

// Drawing bands, back to front.
constexpr int kLayerRoad = 0;
constexpr int kLayerShadow = 5;
constexpr int kLayerDecoration = 10;
constexpr int kLayerVehicleShadow = 19;
constexpr int kLayerVehicle = 20;
constexpr int kLayerBridge = 30;
constexpr int kLayerEffects = 40;

constexpr float kRoadCentreX = 3.1f;

class Builder {
 public:
  Builder(Engine& engine, const Tuning& tuning)
      : engine_(engine), scene_(engine.scene()), sprites_(engine.sprites()), t_(tuning), kit_(scene_, sprites_) {}

  GameSceneObjects build() {
    buildControllers();
    buildCamera();
    buildRoad();
    buildPools();
    buildCars();
    buildScreens();
    wire();
    return out_;
  }

 private:
  // ---------------------------------------------------------------- helpers
  SpriteRenderer* sprite(SceneObject& o, std::string_view name, int layer, int order = 0) {
    auto* r = o.add<SpriteRenderer>();
    r->sprite = sprites_.get(name);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
  }
  std::shared_ptr<AnimatorController> panelController(const char* flag) {
    // Hidden <-> Shown on one bool; the panel pops in. Runs on real time: these panels show while
    // the game is paused.
    auto c = std::make_shared<AnimatorController>();
    c->addBool(flag)
        .state("Hidden", Clip("Hidden", 0.05f).active("Panel", {{0, false}}))
        .state("Shown",
               Clip("Shown", 0.2f)
                   .active("Panel", {{0, true}})
                   .scale("Panel/Box", {{0, {0.85f, 0.85f, 1}}, {0.12f, {1.04f, 1.04f, 1}}, {0.2f, {1, 1, 1}}}))
        .transition("Hidden", "Shown", {.when = {Condition::If(flag)}})
        .transition("Shown", "Hidden", {.when = {Condition::IfNot(flag)}});
    return c;
  }

  // ---------------------------------------------------------------- controllers
  void buildControllers() {
    SceneObject& c = scene_.create("Controllers");
    out_.controllers = &c;
    // Localization first: every text widget finds the table filled on its first frame.
    localization_ = c.add<LocalizationController>();
    stop_ = c.add<StopController>();
    score_ = c.add<ScoreController>();
    money_ = c.add<MoneyController>();
    powerUps_ = c.add<PowerUpController>();
    c.add<OnboardingController>();
    c.add<HealthController>();
    startGame_ = c.add<StartGameController>();
    c.add<BackController>();
    c.add<SpawnCars>();
    c.add<EnemySpawner>();
    c.add<SpawnHole>();
    c.add<SpawnRocket>();
    c.add<AchievementController>();
    c.add<SaveController>();
    c.add<ExplosionSound>();
    c.add<PlayMusic>();
    c.add<CarChangeController>();
    // The shop enters the shop state on its first frame, after everything above has started.
    auto* shop = c.add<ShopController>();
    shop->carGunBaseDamage.assign(t_.shop.carGunBaseDamage.begin(), t_.shop.carGunBaseDamage.end());
    shop->carGunDamageBonus.assign(t_.shop.carGunDamageBonus.begin(), t_.shop.carGunDamageBonus.end());
    std::vector<int>* side[] = {&shop->car1SidegunDamage, &shop->car2SidegunDamage, &shop->car3SidegunDamage,
                                &shop->car4SidegunDamage, &shop->car5SidegunDamage};
    for (std::size_t car = 0; car < 5; ++car)
      side[car]->assign(t_.shop.sidegunDamage[car].begin(), t_.shop.sidegunDamage[car].end());
    shop->fireSpeedBase.assign(t_.shop.fireSpeedBase.begin(), t_.shop.fireSpeedBase.end());
    shop->fireSpeedBonus.assign(t_.shop.fireSpeedBonus.begin(), t_.shop.fireSpeedBonus.end());
    score_->level = 1;
  }

  // ---------------------------------------------------------------- camera
  void buildCamera() {
    SceneObject& cam = scene_.create("Main Camera");
    out_.camera = &cam;
    cam.transform.localPosition = {kRoadCentreX, 0, 0};
    auto* camera = cam.add<Camera>();
    camera->setPixelSize(engine_.screenWidth(), engine_.screenHeight());
    camera->backgroundColor = Color::rgb255(18, 20, 28);
    shake_ = cam.add<CameraShake>();
    cameraScript_ = cam.add<CameraScript>();

    // The rinks: invisible rectangles whose width the camera fits to the screen.
    SceneObject& rinks = scene_.create("Rinks");
    SceneObject& gameRink = scene_.create("GameRink", &rinks);
    gameRink.transform.localPosition = {kRoadCentreX, 0, 0};
    auto* g = gameRink.add<SpriteRenderer>();
    g->size = {t_.camera.gameRinkWidth, 1};
    g->color = Color::clear();
    SceneObject& shopRink = scene_.create("ShopRink", &rinks);
    shopRink.transform.localPosition = {kRoadCentreX, t_.camera.shopTarget.y, 0};
    auto* s = shopRink.add<SpriteRenderer>();
    s->size = {t_.camera.shopRinkWidth, 1};
    s->color = Color::clear();
    cameraScript_->gameRink = g;
    cameraScript_->shopRink = s;
    // Framed from the start, so screen-to-world conversions are right before the first frame.
    camera->orthographicSize = CameraScript::SizeToFit(*g, *camera);
    cameraScript_->smoothSpeed = t_.camera.smoothSpeed;
    cameraScript_->offset = t_.camera.offset;
    cameraScript_->gameplayOffset = t_.camera.gameplayOffset;
    SceneObject& shopTarget = scene_.create("ShopTarget", &rinks);
    shopTarget.transform.localPosition = {t_.camera.shopTarget.x, t_.camera.shopTarget.y, 0};
    SceneObject& deathTarget = scene_.create("DeathTarget", &rinks);
    deathTarget.transform.localPosition = {t_.camera.deathTarget.x, t_.camera.deathTarget.y, 0};
    cameraScript_->shopTarget = &shopTarget;
    cameraScript_->deathTarget = &deathTarget;
  }

  // ---------------------------------------------------------------- road
  void buildRoad() {
    SceneObject& road = scene_.create("Road");
    out_.road = &road;
    road.transform.localPosition = {kRoadCentreX, 0, 0};
    spawnRoad_ = road.add<SpawnRoad>();
    spawnRoad_->speed = t_.road.speed;
    spawnRoad_->nextRoad = t_.road.startKind;
    for (const char* tag : GameScene::kRoadTags) spawnRoad_->Roads.emplace_back(tag);
    spawnRoad_->Decorations = {"DecorationA", "DecorationB", "DecorationC"};
    spawnRoad_->shadows = {"CloudShadow", "TreeShadow", "Bridge"};
    spawnRoad_->River = "River";
  }

  Template roadTemplate(int kind) {
    std::string spriteName = "road_" + t_.road.kinds[static_cast<std::size_t>(kind)].name;
    return [this, spriteName, kind](Scene& s, SceneObject* parent) -> SceneObject& {
      SceneObject& o = s.create(std::string(GameScene::kRoadTags[static_cast<std::size_t>(kind)]), parent);
      auto* r = sprite(o, spriteName, kLayerRoad);
      r->size = {8.0f, SpawnRoad::kSegmentLength};
      // Verge strips either side, so the camera's glide never shows past the scenery.
      std::string verge = "verge_" + t_.road.kinds[static_cast<std::size_t>(kind)].name;
      for (float side : {-4.8f, 4.8f}) {
        SceneObject& v = s.create(side < 0 ? "VergeLeft" : "VergeRight", &o);
        v.transform.localPosition = {side, 0, 0};
        sprite(v, verge, kLayerRoad)->flipX = side > 0;
      }
      SceneObject& point = s.create("shadowPoint", &o);
      point.transform.localPosition = {0, 2.5f, 0};
      auto* despawn = o.add<RoadDespawn>();
      despawn->shadowPoint = &point;
      return o;
    };
  }

  Template decorationTemplate(const std::string& tag, float leftY, float rightY) {
    return [this, tag, leftY, rightY](Scene& s, SceneObject* parent) -> SceneObject& {
      SceneObject& o = s.create(tag, parent);
      o.add<DecorationDespawn>();
      auto* look = o.add<RoadKindLook>();
      for (std::size_t k = 0; k < 5; ++k)
        for (const std::string& name : t_.road.kinds[k].decorations) look->choices[k].push_back(sprites_.get(name));
      // One thing on each verge, a little apart in y so the two sides never mirror.
      SceneObject& left = s.create("Left", &o);
      left.transform.localPosition = {-3.55f, leftY, 0};
      SceneObject& right = s.create("Right", &o);
      right.transform.localPosition = {3.55f, rightY, 0};
      look->targets = {sprite(left, "deco_city_lamp", kLayerDecoration),
                       sprite(right, "deco_city_lamp", kLayerDecoration)};
      return o;
    };
  }

  Template shadowTemplate(const std::string& tag, bool bridge) {
    return [this, tag, bridge](Scene& s, SceneObject* parent) -> SceneObject& {
      SceneObject& o = s.create(tag, parent);
      if (bridge) {
        o.tag = "Bridge";
        SceneObject& shadow = s.create("BridgeShadow", &o);
        shadow.transform.localPosition = {0.15f, -1.3f, 0};
        sprite(shadow, "bridge_shadow", kLayerShadow);
        SceneObject& deck = s.create("Deck", &o);
        auto* look = deck.add<RoadKindLook>();
        for (std::size_t k = 0; k < 5; ++k) look->choices[k].push_back(sprites_.get("bridge_" + t_.road.kinds[k].name));
        look->targets = {sprite(deck, "bridge_city", kLayerBridge)};
      } else {
        // A soft band of shade across the road, as from a cloud or a row of trees.
        auto* r = sprite(o, tag == "CloudShadow" ? "bridge_shadow" : "shadow_car", kLayerShadow);
        r->size = tag == "CloudShadow" ? Vec2{8.0f, 2.6f} : Vec2{2.4f, 4.0f};
        r->color = {1, 1, 1, 0.55f};
        if (tag == "TreeShadow") o.transform.localPosition = {2.4f, 0, 0};
      }
      return o;
    };
  }

  // A pooled object whose real look and behaviour come with its own system; until then it is a
  // small picture with the right tag and a trigger shape, so spawns and contacts already work.
  Template simpleTemplate(const std::string& name, const std::string& tag, std::string_view spriteName, float size) {
    std::string sn(spriteName);
    return [this, name, tag, sn, size](Scene& s, SceneObject* parent) -> SceneObject& {
      SceneObject& o = s.create(name, parent);
      o.tag = tag;
      auto* r = sprite(o, sn, kLayerEffects);
      r->size = {size, size};
      auto* body = o.add<Rigidbody>();
      body->setBodyType(BodyType::Kinematic);
      auto* shape = o.add<CircleShape>();
      shape->radius = size * 0.5f;
      shape->isTrigger = true;
      return o;
    };
  }

  int poolSize(const std::string& tag, int fallback) const {
    auto it = t_.pools.find(tag);
    return it == t_.pools.end() ? fallback : it->second;
  }

  void buildPools() {
    SceneObject& p = scene_.create("ObjectPooler");
    auto* pooler = p.add<ObjectPooler>();
    auto add = [&](const std::string& tag, Template tmpl, int fallbackSize) {
      pooler->pools.push_back({tag, std::move(tmpl), poolSize(tag, fallbackSize)});
    };
    for (int k = 0; k < 5; ++k)
      add(GameScene::kRoadTags[static_cast<std::size_t>(k)], roadTemplate(k), t_.road.segmentPoolSize);
    add("DecorationA", decorationTemplate("DecorationA", 0, 3.5f), t_.road.decorationPoolSize);
    add("DecorationB", decorationTemplate("DecorationB", -2.5f, 1.0f), t_.road.decorationPoolSize);
    add("DecorationC", decorationTemplate("DecorationC", 4.0f, -4.0f), t_.road.decorationPoolSize);
    add("CloudShadow", shadowTemplate("CloudShadow", false), t_.road.shadowPoolSize);
    add("TreeShadow", shadowTemplate("TreeShadow", false), t_.road.shadowPoolSize);
    add("Bridge", shadowTemplate("Bridge", true), t_.road.shadowPoolSize);
    add(
        "River",
        [this](Scene& s, SceneObject* parent) -> SceneObject& {
          SceneObject& o = s.create("River", parent);
          o.add<RiverScript>();
          // The scroller puts a river's origin one segment length above the first of the two slots it
          // fills, so the picture sits half a segment below the origin to cover both slots exactly.
          SceneObject& picture = s.create("Picture", &o);
          picture.transform.localPosition = {0, -SpawnRoad::kSegmentLength / 2, 0};
          auto* r = sprite(picture, "road_" + t_.road.kinds[0].name, kLayerRoad);
          r->size = {8.0f, SpawnRoad::kSegmentLength * 2};
          return o;
        },
        1);

    // Everything else that comes and goes during a run. Each pool's own system gives it its real
    // look; the tags are the ones those systems spawn by.
    struct Simple {
      const char* tag;
      const char* objectTag;
      const char* sprite;
      float size;
      int count;
    };
    const Simple simple[] = {
        {"Hole", "Hole", "explosion_puff", 1.2f, 6},
        {"Rocket", "Rocket", "star", 0.6f, 4},
        {"Mine", "Mine", "star", 0.6f, 10},
        {"PoliceBullet", "PoliceBullet", "star", 0.2f, 20},
        {"PlayerRocket", "PlayerRocket", "star", 0.4f, 6},
        {"TrafficParticle", "Untagged", "explosion_puff", 1.0f, 12},
        {"text", "UI", "coin", 0.3f, 8},
        {"Coin", "Coin", "coin", 0.5f, 20},
        {"Magnet", "Magnet", "star", 0.6f, 2},
        {"Nitro", "Nitro", "star", 0.6f, 2},
        {"Laser", "Laser", "star", 0.6f, 2},
        {"RocketPowerUp", "RocketPowerUp", "star", 0.6f, 2},
        {"RapidShot", "RapidShot", "star", 0.6f, 2},
        {"Health", "Health", "star", 0.6f, 2},
        {"Revive", "Revive", "star", 0.6f, 2},
        {"bullet1", "Bullet", "star", 0.2f, 60},
        {"bulletSide", "Bullet-side", "star", 0.15f, 40},
        {"EnemyShot1", "EnemyBullet", "star", 0.25f, 30},
        {"EnemyShot4", "EnemySide", "star", 0.25f, 30},
        {"TrafficCar", "BasicTrafficCar", "car_1", 1.0f, 8},
        {"Truck", "BasicTrafficCar", "car_4", 1.4f, 3},
        {"SpecialCar", "explode", "car_3", 1.0f, 3},
        {"Police", "BasicTrafficCar", "car_2", 1.0f, 3},
        {"HealthCar", "Ambulance", "car_5", 1.0f, 2},
    };
    for (const Simple& s : simple) add(s.tag, simpleTemplate(s.tag, s.objectTag, s.sprite, s.size), s.count);
  }

  // ---------------------------------------------------------------- cars
  std::shared_ptr<AnimatorController> carController() {
    const Color red{1, 0.35f, 0.35f, 1};
    const Color white = Color::white();
    const Color clearWhite{1, 1, 1, 0};
    auto c = std::make_shared<AnimatorController>();
    c->addBool("Hit").addBool("Nitro").addBool("Laser").addBool("FadeIn").addBool("FadeAway").addBool("Death");
    c->addTrigger("ShortJump");
    c->emptyState("Drive")
        .state("Hit", Clip("Hit", 0.4f)
                          .color("carSprite", {{0, white}, {0.1f, red}, {0.2f, white}, {0.3f, red}, {0.4f, white}})
                          .event(0.4f, "EndHitAnimation"))
        .state("FadeIn", Clip("FadeIn", 0.4f)
                             .color("carSprite", {{0, clearWhite}, {0.4f, white}})
                             .event(0, "CheckForDoubleGuns")
                             .event(0.4f, "EndFadeInAnim"))
        .state(
            "FadeAway",
            Clip("FadeAway", 0.35f).color("carSprite", {{0, white}, {0.35f, clearWhite}}).event(0.35f, "EndFadeAway"))
        .state("Jump", Clip("Jump", 0.9f)
                           .scale("carSprite", {{0, {1, 1, 1}}, {0.45f, {1.35f, 1.35f, 1}}, {0.85f, {1, 1, 1}}})
                           .scale("Shadow", {{0, {1, 1, 1}}, {0.45f, {0.7f, 0.7f, 1}}, {0.85f, {1, 1, 1}}})
                           .position("Shadow",
                                     {{0, {0.08f, -0.10f, 0}}, {0.45f, {0.5f, -0.6f, 0}}, {0.85f, {0.08f, -0.10f, 0}}})
                           .event(0.05f, "CarJumped")
                           .event(0.85f, "CarLanded"))
        .state("Death", Clip("Death", 1.0f)
                            .rotation("carSprite", {{0, 0}, {1.0f, 540}})
                            .color("carSprite", {{0, white}, {1.0f, Color{0.25f, 0.25f, 0.25f, 1}}})
                            .event(0.9f, "EndDeathAnim")
                            .event(1.0f, "setDeathCar"))
        .transition("Drive", "Hit", {.when = {Condition::If("Hit")}})
        .transition("Hit", "Drive", {.when = {Condition::IfNot("Hit")}})
        .transition("Drive", "FadeIn", {.when = {Condition::If("FadeIn")}})
        .transition("FadeIn", "Drive", {.when = {Condition::IfNot("FadeIn")}})
        .transition("Drive", "Jump", {.when = {Condition::If("ShortJump")}})
        .transition("Hit", "Jump", {.when = {Condition::If("ShortJump")}})
        .transition("Jump", "Drive", {.exitTime = 1.0f})
        .anyState("FadeAway", {.when = {Condition::If("FadeAway")}})
        .anyState("Death", {.when = {Condition::If("Death")}});
    // The nitro and laser looks sit on a layer of their own so they stay on through hits and jumps.
    c->addLayer("Looks")
        .state("Plain", Clip("Plain", 0.05f).active("NitroGlow", {{0, false}}).active("LaserGlow", {{0, false}}))
        .state("NitroLook",
               Clip("NitroLook", 0.3f)
                   .loop()
                   .active("NitroGlow", {{0, true}})
                   .scale("NitroGlow", {{0, {0.9f, 0.9f, 1}}, {0.15f, {1.15f, 1.25f, 1}}, {0.3f, {0.9f, 0.9f, 1}}}))
        .state("LaserLook", Clip("LaserLook", 0.4f)
                                .loop()
                                .active("LaserGlow", {{0, true}})
                                .color("LaserGlow", {{0, Color{1, 0.3f, 0.3f, 0.5f}},
                                                     {0.2f, Color{1, 0.5f, 0.5f, 0.9f}},
                                                     {0.4f, Color{1, 0.3f, 0.3f, 0.5f}}}))
        .transition("Plain", "NitroLook", {.when = {Condition::If("Nitro")}})
        .transition("Plain", "LaserLook", {.when = {Condition::If("Laser")}})
        .transition("NitroLook", "Plain", {.when = {Condition::IfNot("Nitro")}})
        .transition("LaserLook", "Plain", {.when = {Condition::IfNot("Laser")}});
    return c;
  }

  void buildCars() {
    SceneObject& cars = scene_.create("Cars");
    SceneObject& start = scene_.create("StartPlace", &cars);
    start.transform.localPosition = {t_.player.startPlace.x, t_.player.startPlace.y, 0};
    SceneObject& death = scene_.create("DeathPlace", &cars);
    death.transform.localPosition = {t_.player.deathPlace.x, t_.player.deathPlace.y, 0};
    auto controller = carController();
    for (int i = 0; i < 5; ++i) {
      SceneObject& car = scene_.create("Car" + std::to_string(i + 1), &cars);
      car.tag = "Player";
      car.transform.localPosition = {t_.player.startPlace.x, t_.player.startPlace.y, 0};
      SceneObject& shadowObj = scene_.create("Shadow", &car);
      shadowObj.transform.localPosition = {0.08f, -0.10f, 0};
      auto* shadow = sprite(shadowObj, "shadow_car", kLayerVehicleShadow);
      shadow->color = {1, 1, 1, 0.8f};
      SceneObject& nitro = scene_.create("NitroGlow", &car);
      nitro.transform.localPosition = {0, -1.05f, 0};
      auto* flame = sprite(nitro, "explosion_puff", kLayerVehicleShadow, 1);
      flame->size = {0.6f, 0.9f};
      flame->color = {0.45f, 0.85f, 1, 0.9f};
      nitro.SetActive(false);
      SceneObject& laser = scene_.create("LaserGlow", &car);
      auto* glow = sprite(laser, "explosion_puff", kLayerVehicleShadow, 2);
      glow->size = {1.4f, 2.0f};
      laser.SetActive(false);
      SceneObject& body = scene_.create("carSprite", &car);
      sprite(body, "car_" + std::to_string(i + 1), kLayerVehicle);
      SceneObject& gun = scene_.create("MainGun", &body);
      gun.tag = "MainGun";
      gun.transform.localPosition = {0, 0.85f, 0};

      auto* rb = car.add<Rigidbody>();
      rb->setBodyType(BodyType::Kinematic);
      auto* shape = car.add<BoxShape>();
      shape->size = {0.8f, 1.6f};
      shape->isTrigger = true;
      auto* anim = car.add<Animator>();
      anim->controller = controller;
      auto* move = car.add<TouchMove>();
      move->moveSpeed = t_.player.moveSpeed;
      move->health = t_.player.health[static_cast<std::size_t>(i)];
      move->StartPlace = &start;
      move->DeathPlace = &death;
      move->carLandShake =
          CameraShakeDescription{t_.player.landShakeDuration, t_.player.landShakeAmplitude, 18, ShakeDecay::EaseOut, 0};
      // One car drives at a time; the shop's car choice switches them.
      if (i != 0) car.SetActive(false);
      out_.cars[static_cast<std::size_t>(i)] = &car;
    }
    powerUps_->actualPlayer = out_.cars[0];
    // Made after the cars, so it runs after their steering in every step.
    auto* edges = cars.add<RoadEdges>();
    edges->left = t_.player.roadEdges.x;
    edges->right = t_.player.roadEdges.y;
  }

  // ---------------------------------------------------------------- screens
  void buildScreens() {
    SceneObject& canvasObj = scene_.create("Canvas");
    canvasObj.tag = "UI";
    canvasObj.add<Canvas>();
    out_.canvas = &canvasObj;
    buildStartScreen(canvasObj);
    buildHud(canvasObj);
    buildLevelBanners(canvasObj);
    buildPausePanel(canvasObj);
    buildSettingsPanel(canvasObj);
    auto* sw = canvasObj.add<ScreenSwitch>();
    sw->whileStopped = {out_.startScreen};
    sw->whilePlaying = {out_.hud};
  }

  void buildStartScreen(SceneObject& canvas) {
    SceneObject& screen = kit_.fill(canvas, "StartScreen");
    out_.startScreen = &screen;
    // The title over a shade that fades into the road, so it reads on every road kind.
    SceneObject& top = kit_.node(screen, "TitleBand", {0.5f, 1}, {0, 0}, {1080, 900});
    platform::Image* shade = kit_.image(top, "ui_shade");
    shade->raycastTarget = false;
    shade->preserveAspect = false;
    SceneObject& art = kit_.node(screen, "Logo", {0.5f, 1}, {0, -60}, {760, 430});
    kit_.image(art, "logo_art")->raycastTarget = false;
    SceneObject& title = kit_.node(screen, "Title", {0.5f, 1}, {0, -500}, {1000, 190});
    Text* t = kit_.text(title, "LANEFIRE", 150, ui::kAccent);  // the name, the same in every language
    t->outlineWidth = 8;

    SceneObject& moneyBox =
        kit_.panel(screen, "Money", {0, 1}, {40, -40}, {360, 120}, Color{0.1f, 0.11f, 0.17f, 0.85f});
    SceneObject& coin = kit_.node(moneyBox, "Icon", {0, 0.5f}, {20, 0}, {84, 84});
    kit_.image(coin, "icon_coin")->raycastTarget = false;
    SceneObject& amount = kit_.node(moneyBox, "Amount", {1, 0.5f}, {-24, 0}, {220, 100});
    money_->moneyTextUI = kit_.text(amount, "0", 64, ui::kText, TextAlign::MiddleRight);

    Button* play = kit_.button(
        screen, "PlayButton", {0.5f, 0}, {0, 220}, {620, 200}, ui::kGo, "icon_play", TextKeys::play,
        [] {
          if (StopController::instance) StopController::instance->PlayGame();
        },
        84);
    out_.playButton = &play->object();
    kit_.button(screen, "MenuSettingsButton", {1, 1}, {-40, -40}, {140, 140}, ui::kPanel, "icon_settings", "", [] {
      if (StopController::instance) StopController::instance->SetSettings();
    });
  }

  void buildHud(SceneObject& canvas) {
    SceneObject& hud = kit_.fill(canvas, "HUD");
    out_.hud = &hud;
    SceneObject& bar = kit_.panel(hud, "DistanceBar", {0, 1}, {40, -45}, {460, 130}, Color{0.1f, 0.11f, 0.17f, 0.8f});
    SceneObject& flag = kit_.node(bar, "Icon", {0, 0.5f}, {24, 0}, {84, 84});
    kit_.image(flag, "icon_distance")->raycastTarget = false;
    SceneObject& dist = kit_.node(bar, "Distance", {1, 0.5f}, {-28, 0}, {320, 110});
    score_->distanceText = kit_.text(dist, "0 m", 72, ui::kText, TextAlign::MiddleRight);
    bar.get<Image>()->raycastTarget = false;

    Button* pause = kit_.button(hud, "PauseButton", {1, 1}, {-40, -40}, {140, 140}, ui::kPanel, "icon_pause", "", [] {
      if (StopController::instance) StopController::instance->PauseGame();
    });
    Button* settings =
        kit_.button(hud, "SettingsButton", {1, 1}, {-200, -40}, {140, 140}, ui::kPanel, "icon_settings", "", [] {
          if (StopController::instance) StopController::instance->SetSettings();
        });
    out_.pauseButton = &pause->object();
    out_.settingsButton = &settings->object();
  }

  void buildLevelBanners(SceneObject& canvas) {
    // The run's level banner ("Level 3" as a run starts).
    SceneObject& lvl = kit_.node(canvas, "LevelText", {0.5f, 0.5f}, {0, 360}, {900, 170});
    Text* lt = kit_.text(lvl, "", 110, ui::kAccent);
    lt->color = Color{lt->color.r, lt->color.g, lt->color.b, 0};
    lt->outlineColor = Color{ui::kInk.r, ui::kInk.g, ui::kInk.b, 0};
    auto lvlCtl = std::make_shared<AnimatorController>();
    const Color on = ui::kAccent;
    const Color off{on.r, on.g, on.b, 0};
    lvlCtl->addTrigger("ShowLvl")
        .emptyState("Idle")
        .state("Show", Clip("ShowLvl", 2.2f)
                           .color("", {{0, off}, {0.3f, on}, {1.7f, on}, {2.2f, off}})
                           .scale("", {{0, {0.6f, 0.6f, 1}}, {0.3f, {1.1f, 1.1f, 1}}, {0.45f, {1, 1, 1}}}))
        .transition("Idle", "Show", {.when = {Condition::If("ShowLvl")}})
        .transition("Show", "Idle", {.exitTime = 1.0f})
        .anyState("Show", {.when = {Condition::If("ShowLvl")}, .toSelf = true});
    lvl.add<Animator>()->controller = lvlCtl;
    startGame_->levelText = &lvl;

    // The level-change overlay: a flash, the road boosts, the new level's name.
    SceneObject& alpha = kit_.fill(canvas, "LevelAlpha");
    Image* flash = kit_.rect(alpha, Color{1, 1, 1, 0});
    flash->raycastTarget = false;
    SceneObject& name = kit_.node(alpha, "LevelName", {0.5f, 0.5f}, {0, 120}, {900, 170});
    spawnRoad_->LevelText = kit_.text(name, "", 120, ui::kAccent);
    name.SetActive(false);
    auto alphaCtl = std::make_shared<AnimatorController>();
    alphaCtl->addBool("Show")
        .emptyState("Idle")
        .state("Show",
               Clip("LevelChange", 2.4f)
                   .color("", {{0, Color{1, 1, 1, 0}}, {0.15f, Color{1, 1, 1, 0.7f}}, {0.8f, Color{1, 1, 1, 0}}})
                   .active("LevelName", {{0, true}, {2.3f, false}})
                   .event(0.05f, "SetRoadBoost")
                   .event(1.6f, "UnsetRoadBoost")
                   .event(2.4f, "SetAnimBoolFalse", "Show"))
        .transition("Idle", "Show", {.when = {Condition::If("Show")}})
        .transition("Show", "Idle", {.when = {Condition::IfNot("Show")}});
    alpha.add<Animator>()->controller = alphaCtl;
    alpha.add<AnimationSetBool>();
    spawnRoad_->levelAlpha = &alpha;
  }

  SceneObject& modal(SceneObject& canvas, const char* name, const char* flag, Vec2 boxSize) {
    SceneObject& root = kit_.fill(canvas, name);
    auto* anim = root.add<Animator>();
    anim->controller = panelController(flag);
    anim->updateUnscaled = true;
    SceneObject& panel = kit_.fill(root, "Panel");
    kit_.dimmer(panel);
    kit_.panel(panel, "Box", {0.5f, 0.5f}, {0, 0}, boxSize);
    panel.SetActive(false);
    return root;
  }

  void buildPausePanel(SceneObject& canvas) {
    SceneObject& root = modal(canvas, "PauseUI", "isPause", {820, 760});
    out_.pausePanel = &root;
    SceneObject& box = *root.find("Panel/Box");
    SceneObject& title = kit_.node(box, "Title", {0.5f, 1}, {0, -50}, {700, 150});
    kit_.label(title, LString::PAUSE, 104);
    kit_.button(box, "ResumeButton", {0.5f, 0.5f}, {0, -10}, {600, 180}, ui::kGo, "icon_play", TextKeys::resume, [] {
      if (StopController::instance) StopController::instance->UnPauseGame();
    });
    kit_.button(box, "SettingsButton", {0.5f, 0}, {0, 70}, {600, 160}, ui::kPanel, "icon_settings", LString::SETTINGS,
                [] {
                  if (StopController::instance) StopController::instance->SetSettings();
                });
  }

  void buildSettingsPanel(SceneObject& canvas) {
    SceneObject& root = modal(canvas, "SettingsUI", "Show", {900, 1340});
    out_.settingsPanel = &root;
    SceneObject& box = *root.find("Panel/Box");
    SceneObject& title = kit_.node(box, "Title", {0.5f, 1}, {0, -70}, {560, 140});
    kit_.label(title, LString::SETTINGS, 96);
    kit_.button(box, "CloseButton", {1, 1}, {-50, -50}, {130, 130}, ui::kPanel, "icon_close", "", [] {
      if (StopController::instance) StopController::instance->UnsetSettings();
    });

    // Music and sounds: the switches are laid out now; the audio controller takes them over.
    auto row = [&](const char* name, float y, std::string_view key, const char* icon) {
      SceneObject& r = kit_.node(box, name, {0.5f, 1}, {0, y}, {700, 150});
      SceneObject& l = kit_.node(r, "Label", {0, 0.5f}, {0, 0}, {480, 130});
      kit_.label(l, key, 70, CASE_TYPE::UPPER_FIRST, ui::kText, TextAlign::MiddleLeft);
      kit_.button(r, "Toggle", {1, 0.5f}, {0, 0}, {150, 150}, ui::kPanel, icon, "", nullptr);
    };
    row("MusicRow", -210, LString::MUSIC, "icon_music_on");
    row("SoundsRow", -380, LString::SOUNDS, "icon_sound_on");

    SceneObject& langTitle = kit_.node(box, "LanguageTitle", {0.5f, 1}, {0, -570}, {760, 110});
    kit_.label(langTitle, TextKeys::language, 64, CASE_TYPE::UPPER_FIRST);
    // Each language by its own name, so a player who cannot read the current one still finds theirs.
    struct Lang {
      const char* name;
      const char* shown;
    };
    const Lang langs[] = {{"English", "English"}, {"German", "Deutsch"},       {"French", "Français"},
                          {"Spanish", "Español"}, {"Portuguese", "Português"}, {"Italian", "Italiano"},
                          {"Russian", "Русский"}};
    for (int i = 0; i < 7; ++i) {
      float x = (i % 2 == 0 ? -195.0f : 195.0f);
      float y = -700.0f - static_cast<float>(i / 2) * 150.0f;
      if (i == 6) x = 0;
      std::string langName = langs[i].name;
      Button* b = kit_.button(box, std::string("Lang") + langs[i].name, {0.5f, 1}, {x, y}, {370, 130}, ui::kPanel, "",
                              "", [lc = localization_, langName] { lc->SetLanguage(langName); });
      SceneObject& l = scene_.create("Label", &b->object());
      l.tag = "UI";
      l.add<RectLayout>()->stretch(16, 8, 16, 8);
      kit_.text(l, langs[i].shown, 56);
    }
  }

  // ---------------------------------------------------------------- wiring
  void wire() {
    stop_->pauseUI = out_.pausePanel;
    stop_->settingsUI = out_.settingsPanel;
    stop_->pauseButton = out_.pauseButton;
    stop_->settingsButton = out_.settingsButton;
  }

  Engine& engine_;
  Scene& scene_;
  SpriteLibrary& sprites_;
  const Tuning& t_;
  ui::Kit kit_;
  GameSceneObjects out_;
  LocalizationController* localization_ = nullptr;
  StopController* stop_ = nullptr;
  ScoreController* score_ = nullptr;
  MoneyController* money_ = nullptr;
  PowerUpController* powerUps_ = nullptr;
  StartGameController* startGame_ = nullptr;
  SpawnRoad* spawnRoad_ = nullptr;
  CameraScript* cameraScript_ = nullptr;
  CameraShake* shake_ = nullptr;
};

}  // namespace

bool GameScene::loadTuning(Engine& engine, Tuning& out, std::string& error) {
  const char* file = "scene/tuning.json";
  auto text = engine.resources().readFile(file);
  if (!text) {
    error = std::string(engine.resources().path(file)) + ": cannot be read";
    return false;
  }
  return parseTuning(*text, engine.resources().path(file), out, error);
}

GameSceneObjects GameScene::build(Engine& engine, const Tuning& tuning) {
  Builder b(engine, tuning);
  GameSceneObjects objects = b.build();
  engine.scene().flush();
  return objects;
}

bool GameScene::build(Engine& engine, std::string* error, GameSceneObjects* out) {
  Tuning tuning;
  std::string why;
  if (!loadTuning(engine, tuning, why)) {
    engine.log().write(why);
    if (error) *error = why;
    return false;
  }
  GameSceneObjects objects = build(engine, tuning);
  if (out) *out = objects;
  return true;
}

}  // namespace game

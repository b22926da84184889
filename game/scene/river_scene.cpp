// The river crossing: one pooled piece two road segments long, dressed for the road kind in use
// each time the scroller lays it. Water runs across the road; in front of it each of the three
// river lanes has a springboard and a row of roadblocks (one lane opens, the others close), and a
// line of coins hangs over each lane's jump. A cover of plain road hides the water when a level
// change turns the piece into road.
//
// Piece-local y: the scroller puts the origin one segment above the lower of the two slots the
// piece fills, so the piece covers y -22.35 to +7.45. The car meets the lower slot first.
#include <array>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/road/river_crossing.h"
#include "game/scene/draw_layers.h"
#include "game/scene/road_kind_look.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_shape.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"

namespace game {

using namespace platform;

namespace {

constexpr float kRoadWidth = 8.0f;
constexpr float kLowerSlotY = -SpawnRoad::kSegmentLength;
// The three river lanes split the five-lane road (x 0 to 6.2) in equal thirds.
constexpr std::array<float, 3> kLaneX{-2.0667f, 0, 2.0667f};
constexpr float kLaneWidth = 2.0667f;
// The springboards and roadblocks stand on one line. A car touching a springboard there is in the
// air from 0.05 s to 0.85 s: at the road's 9 units a second it clears from y -12.2 to about -7.0.
constexpr float kEdgeY = -13.0f;
constexpr float kWaterY = -10.0f;
constexpr float kWaterHeight = 4.4f;
// The coins hang along the jump, over the water.
constexpr std::array<float, 5> kCoinY{-12.0f, -11.0f, -10.0f, -9.0f, -8.0f};

// Drawing order inside the road band: road, water, ripples, cover, then what stands on the road.
constexpr int kWaterOrder = 2;
constexpr int kRipplesOrder = 3;
constexpr int kCoverOrder = 4;
constexpr int kEdgeOrder = 6;

const char* const kLaneNames[3] = {"Left", "Center", "Right"};

SpriteRenderer* roadPicture(SpriteLibrary& sprites, Scene& s, SceneObject& parent, const char* name, float y, int order,
                            const std::array<const Sprite*, kRoadKindCount>& pictures) {
  SceneObject& o = s.create(name, &parent);
  o.transform.localPosition = {0, y, 0};
  auto* r = addSprite(sprites, o, "road_city", layer::kRoad, order);
  r->size = {kRoadWidth, SpawnRoad::kSegmentLength};
  r->mayShow.assign(pictures.begin(), pictures.end());
  return r;
}

// The ripples drift across the water and back: the water reads as running, not painted on.
std::shared_ptr<AnimatorController> waterController() {
  auto c = std::make_shared<AnimatorController>();
  c->state("Flow", Clip("Flow", 2.4f)
                       .loop()
                       .position("Ripples", {{0, {-0.3f, 0, 0}}, {1.2f, {0.3f, 0.05f, 0}}, {2.4f, {-0.3f, 0, 0}}})
                       .color("Ripples",
                              {{0, Color{1, 1, 1, 0.9f}}, {1.2f, Color{1, 1, 1, 0.5f}}, {2.4f, Color{1, 1, 1, 0.9f}}}));
  return c;
}

// The roadblocks' lamps blink in turn, left and right.
std::shared_ptr<AnimatorController> roadblockController() {
  const Color lit{1, 0.75f, 0.2f, 0.95f};
  const Color dark{1, 0.75f, 0.2f, 0.1f};
  Clip clip("Blink", 0.6f);
  clip.loop();
  for (const char* lane : kLaneNames) {
    const std::string group = std::string("Roadblocks") + lane;
    clip.color(group + "/LampLeft", {{0, lit}, {0.28f, lit}, {0.3f, dark}, {0.58f, dark}, {0.6f, lit}});
    clip.color(group + "/LampRight", {{0, dark}, {0.28f, dark}, {0.3f, lit}, {0.58f, lit}, {0.6f, dark}});
  }
  auto c = std::make_shared<AnimatorController>();
  c->state("Blink", std::move(clip));
  return c;
}

struct RiverArt {
  std::array<const Sprite*, kRoadKindCount> roads{};
  std::array<const Sprite*, kRoadKindCount> verges{};
  std::shared_ptr<AnimatorController> water;
  std::shared_ptr<AnimatorController> roadblocks;
};

Template riverTemplate(SpriteLibrary& sprites, RiverArt art) {
  return [&sprites, art](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create("River", parent);
    auto* river = o.add<RiverScript>();
    river->roadSprites = art.roads;

    // The two slots of road, with their verges dressed for the kind in play.
    auto* verges = o.add<RoadKindLook>();
    for (std::size_t k = 0; k < kRoadKindCount; ++k) verges->choices[k] = {art.verges[k]};
    const std::pair<const char*, float> slots[] = {{"RoadLower", kLowerSlotY}, {"RoadUpper", 0}};
    for (const auto& [name, y] : slots) {
      SpriteRenderer* road = roadPicture(sprites, s, o, name, y, 0, art.roads);
      river->roads.push_back(&road->object());
      for (float side : {-4.8f, 4.8f}) {
        SceneObject& v = s.create(side < 0 ? "VergeLeft" : "VergeRight", &road->object());
        v.transform.localPosition = {side, 0, 0};
        auto* r = addSprite(sprites, v, "verge_city", layer::kRoad);
        r->flipX = side > 0;
        verges->targets.push_back(r);
      }
    }

    SceneObject& water = s.create("Water", &o);
    water.transform.localPosition = {0, kWaterY, 0};
    addSprite(sprites, water, "river_water", layer::kRoad, kWaterOrder)->size = {kRoadWidth, kWaterHeight};
    SceneObject& ripples = s.create("Ripples", &water);
    addSprite(sprites, ripples, "river_ripples", layer::kRoad, kRipplesOrder)->size = {kRoadWidth - 0.6f, 3.2f};
    water.add<Animator>()->controller = art.water;
    river->River = &water;

    // Plain road over the water, for when a level change turns the piece into road.
    SpriteRenderer* cover = roadPicture(sprites, s, o, "Cover", kLowerSlotY, kCoverOrder, art.roads);
    cover->object().SetActive(false);
    river->riverRoads.push_back(&cover->object());

    SceneObject& blocks = s.create("Roadblocks", &o);
    blocks.add<Animator>()->controller = art.roadblocks;
    river->AllRoadblocks = &blocks;
    for (std::size_t lane = 0; lane < 3; ++lane) {
      const std::string name = kLaneNames[lane];
      const float x = kLaneX[lane];

      SceneObject& board = s.create("SpringBoard" + name, &o);
      board.transform.localPosition = {x, kEdgeY, 0};
      addSprite(sprites, board, "springboard", layer::kRoad, kEdgeOrder);
      auto* ramp = board.add<BoxShape>();
      ramp->size = {1.7f, 1.2f};
      ramp->isTrigger = true;
      board.add<SpringboardScript>();
      board.SetActive(false);

      SceneObject& block = s.create("Roadblocks" + name, &blocks);
      block.transform.localPosition = {x, kEdgeY, 0};
      addSprite(sprites, block, "roadblock", layer::kRoad, kEdgeOrder)->size = {kLaneWidth, 0.83f};
      for (float side : {-0.6f, 0.6f}) {
        SceneObject& lamp = s.create(side < 0 ? "LampLeft" : "LampRight", &block);
        lamp.transform.localPosition = {side, 0.24f, 0};
        auto* glow = addSprite(sprites, lamp, "siren_glow", layer::kRoad, kEdgeOrder + 1);
        glow->size = {0.55f, 0.55f};
        glow->color = {1, 0.75f, 0.2f, 0.1f};
      }
      // The whole width of the lane, so no car slips past a closed lane's end.
      auto* wall = block.add<BoxShape>();
      wall->size = {kLaneWidth, 0.6f};
      wall->isTrigger = true;
      block.add<RoadblockScript>();

      std::vector<SceneObject*>& coins = lane == 0   ? river->coinsLeft
                                         : lane == 1 ? river->coinsCenter
                                                     : river->coinsRight;
      std::vector<SceneObject*>& homes = lane == 0   ? river->coinsLeftPostions
                                         : lane == 1 ? river->coinsCenterPostions
                                                     : river->coinsRightPostions;
      for (std::size_t i = 0; i < kCoinY.size(); ++i) {
        SceneObject& home = s.create("CoinHome" + name + std::to_string(i), &o);
        home.transform.localPosition = {x, kCoinY[i], 0};
        homes.push_back(&home);
        SceneObject& coin = s.create("Coin" + name + std::to_string(i), &o);
        coin.tag = "Coin";
        coin.transform.localPosition = {x, kCoinY[i], 0};
        addSprite(sprites, coin, "coin", layer::kEffects)->size = {0.5f, 0.5f};
        coin.add<Rigidbody>()->setBodyType(BodyType::Kinematic);
        auto* circle = coin.add<CircleShape>();
        circle->radius = 0.25f;
        circle->isTrigger = true;  // a coin laid on the road, not one flying off a wreck
        coin.add<CoinScript>();
        coin.SetActive(false);
        coins.push_back(&coin);
      }
      SceneObject*& open = lane == 0   ? river->SpringBoardLeft
                           : lane == 1 ? river->SpringBoardCenter
                                       : river->SpringBoardRight;
      SceneObject*& closed = lane == 0   ? river->RoadblocksLeft
                             : lane == 1 ? river->RoadblocksCenter
                                         : river->RoadblocksRight;
      open = &board;
      closed = &block;
    }
    return o;
  };
}

}  // namespace

void buildRiver(SceneContext& ctx) {
  RiverArt art;
  for (std::size_t k = 0; k < kRoadKindCount; ++k) {
    art.roads[k] = ctx.sprites.get("road_" + std::string(kRoadKinds[k].name));
    art.verges[k] = ctx.sprites.get("verge_" + std::string(kRoadKinds[k].name));
  }
  art.water = waterController();
  art.roadblocks = roadblockController();
  ctx.pool("River", riverTemplate(ctx.sprites, std::move(art)));
}

}  // namespace game

// The road: the scroller and everything that rides on it, pooled (segments of each road kind,
// roadside decorations, shadows and bridges; the river piece is river_scene.cpp's).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/road/road_kinds.h"
#include "game/scene/draw_layers.h"
#include "game/scene/road_kind_look.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/animation/animator.h"

namespace game {

using namespace platform;

namespace {

constexpr float kRoadWidth = 8.0f;

Template roadTemplate(SpriteLibrary& sprites, const RoadKind& kind) {
  return [&sprites, tag = std::string(kind.poolTag), road = "road_" + std::string(kind.name),
          verge = "verge_" + std::string(kind.name)](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(tag, parent);
    auto* r = addSprite(sprites, o, road, layer::kRoad);
    r->size = {kRoadWidth, SpawnRoad::kSegmentLength};
    // Verge strips either side, so the camera's glide never shows past the scenery.
    for (float side : {-4.8f, 4.8f}) {
      SceneObject& v = s.create(side < 0 ? "VergeLeft" : "VergeRight", &o);
      v.transform.localPosition = {side, 0, 0};
      addSprite(sprites, v, verge, layer::kRoad)->flipX = side > 0;
    }
    SceneObject& point = s.create("shadowPoint", &o);
    point.transform.localPosition = {0, 2.5f, 0};
    auto* despawn = o.add<RoadDespawn>();
    despawn->shadowPoint = &point;
    return o;
  };
}

Template decorationTemplate(SpriteLibrary& sprites, const Tuning& t, std::string tag, float leftY, float rightY) {
  return [&sprites, names = t.road.decorations, tag, leftY, rightY](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(tag, parent);
    o.add<DecorationDespawn>();
    auto* look = o.add<RoadKindLook>();
    for (std::size_t k = 0; k < names.size(); ++k)
      for (const std::string& name : names[k]) look->choices[k].push_back(sprites.get(name));
    // One thing on each verge, a little apart in y so the two sides never mirror.
    SceneObject& left = s.create("Left", &o);
    left.transform.localPosition = {-3.55f, leftY, 0};
    SceneObject& right = s.create("Right", &o);
    right.transform.localPosition = {3.55f, rightY, 0};
    look->targets = {addSprite(sprites, left, "deco_city_lamp", layer::kDecoration),
                     addSprite(sprites, right, "deco_city_lamp", layer::kDecoration)};
    return o;
  };
}

// A bridge comes over the top of the screen low over the road and rises into place: the deck
// grows a little and its shadow slides out from under it.
std::shared_ptr<AnimatorController> bridgeController() {
  const Vec3 low{0.15f, -0.55f, 0};
  const Vec3 high{0.15f, -1.3f, 0};
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Animate");
  c->state("Idle", Clip("Idle", 0.05f).position("BridgeShadow", {{0, low}}).scale("Deck", {{0, {0.94f, 0.94f, 1}}}))
      .state("Animate", Clip("Animate", 1.2f)
                            .position("BridgeShadow", {{0, low}, {1.2f, high}})
                            .scale("Deck", {{0, {0.94f, 0.94f, 1}}, {0.9f, {1.02f, 1.02f, 1}}, {1.2f, {1, 1, 1}}}))
      .transition("Idle", "Animate", {.when = {Condition::If("Animate")}});
  return c;
}

Template shadowTemplate(SpriteLibrary& sprites, std::string tag, bool bridge) {
  return [&sprites, tag, bridge, animation = bridge ? bridgeController() : nullptr](
             Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(tag, parent);
    if (bridge) {
      o.tag = "Bridge";
      SceneObject& shadow = s.create("BridgeShadow", &o);
      shadow.transform.localPosition = {0.15f, -1.3f, 0};
      addSprite(sprites, shadow, "bridge_shadow", layer::kShadow);
      SceneObject& deck = s.create("Deck", &o);
      auto* look = deck.add<RoadKindLook>();
      for (std::size_t k = 0; k < kRoadKinds.size(); ++k)
        look->choices[k].push_back(sprites.get("bridge_" + std::string(kRoadKinds[k].name)));
      look->targets = {addSprite(sprites, deck, "bridge_city", layer::kBridge)};
      // The deck's south edge: once it is on screen the bridge rises.
      SceneObject& edge = s.create("OnScreenPoint", &o);
      edge.transform.localPosition = {0, -1.5f, 0};
      o.add<Animator>()->controller = animation;
      o.add<BridgeScript>()->OnScreenPoint = &edge;
    } else {
      // A soft band of shade across the road, as from a cloud or a row of trees.
      auto* r = addSprite(sprites, o, tag == "CloudShadow" ? "cloud_shadow" : "shadow_car", layer::kShadow);
      r->size = tag == "CloudShadow" ? Vec2{kRoadWidth, 2.6f} : Vec2{2.4f, 4.0f};
      r->color = {1, 1, 1, 0.55f};
      if (tag == "TreeShadow") o.transform.localPosition = {2.4f, 0, 0};
    }
    return o;
  };
}

}  // namespace

void buildRoad(SceneContext& ctx) {
  const Tuning& t = ctx.tuning;
  SceneObject& road = ctx.scene.create("Road");
  ctx.out.road = &road;
  road.transform.localPosition = {kRoadCentreX, 0, 0};
  SpawnRoad* spawnRoad = ctx.spawnRoad = road.add<SpawnRoad>();
  spawnRoad->speed = t.road.speed;
  spawnRoad->nextRoad = t.road.startKind;
  for (const RoadKind& kind : kRoadKinds) spawnRoad->Roads.emplace_back(kind.poolTag);
  spawnRoad->Decorations = {"DecorationA", "DecorationB", "DecorationC"};
  spawnRoad->shadows = {"CloudShadow", "TreeShadow", "Bridge"};
  spawnRoad->River = "River";

  // Only the kind in play and the next have their pictures made ahead (the river's road and verges
  // are these pictures too).
  auto* pictures = road.add<RoadKindPictures>();
  pictures->library = &ctx.sprites;
  for (std::size_t k = 0; k < kRoadKindCount; ++k) {
    const std::string name(kRoadKinds[k].name);
    for (const char* what : {"road_", "verge_", "bridge_"})
      pictures->pictures[k].push_back(ctx.sprites.get(what + name));
    for (const std::string& deco : t.road.decorations[k]) pictures->pictures[k].push_back(ctx.sprites.get(deco));
  }
  pictures->follow(spawnRoad->nextRoad);

  for (const RoadKind& kind : kRoadKinds) ctx.pool(std::string(kind.poolTag), roadTemplate(ctx.sprites, kind));
  ctx.pool("DecorationA", decorationTemplate(ctx.sprites, t, "DecorationA", 0, 3.5f));
  ctx.pool("DecorationB", decorationTemplate(ctx.sprites, t, "DecorationB", -2.5f, 1.0f));
  ctx.pool("DecorationC", decorationTemplate(ctx.sprites, t, "DecorationC", 4.0f, -4.0f));
  ctx.pool("CloudShadow", shadowTemplate(ctx.sprites, "CloudShadow", false));
  ctx.pool("TreeShadow", shadowTemplate(ctx.sprites, "TreeShadow", false));
  ctx.pool("Bridge", shadowTemplate(ctx.sprites, "Bridge", true));
}

}  // namespace game

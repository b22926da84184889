// The road: the scroller and everything that rides on it, pooled (segments of each road kind,
// roadside decorations, shadows and bridges, the river).
#include <array>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/road/road_kinds.h"
#include "game/scene/draw_layers.h"
#include "game/scene/road_kind_look.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"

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

Template shadowTemplate(SpriteLibrary& sprites, std::string tag, bool bridge) {
  return [&sprites, tag, bridge](Scene& s, SceneObject* parent) -> SceneObject& {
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

Template riverTemplate(SpriteLibrary& sprites) {
  // The river arrives dressed as the first road kind; RiverScript repaints it for the kind in use.
  return
      [&sprites, picture = "road_" + std::string(kRoadKinds[0].name)](Scene& s, SceneObject* parent) -> SceneObject& {
        SceneObject& o = s.create("River", parent);
        auto* river = o.add<RiverScript>();
        // The scroller puts a river's origin one segment length above the first of the two slots it
        // fills, so the picture sits half a segment below the origin to cover both slots exactly.
        SceneObject& p = s.create("Picture", &o);
        p.transform.localPosition = {0, -SpawnRoad::kSegmentLength / 2, 0};
        auto* r = addSprite(sprites, p, picture, layer::kRoad);
        r->size = {kRoadWidth, SpawnRoad::kSegmentLength * 2};
        for (std::size_t k = 0; k < kRoadKinds.size(); ++k) {
          river->roadSprites[k] = sprites.get("road_" + std::string(kRoadKinds[k].name));
          r->mayShow.push_back(river->roadSprites[k]);
        }
        river->roads = {&p};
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

  for (const RoadKind& kind : kRoadKinds) ctx.pool(std::string(kind.poolTag), roadTemplate(ctx.sprites, kind));
  ctx.pool("DecorationA", decorationTemplate(ctx.sprites, t, "DecorationA", 0, 3.5f));
  ctx.pool("DecorationB", decorationTemplate(ctx.sprites, t, "DecorationB", -2.5f, 1.0f));
  ctx.pool("DecorationC", decorationTemplate(ctx.sprites, t, "DecorationC", 4.0f, -4.0f));
  ctx.pool("CloudShadow", shadowTemplate(ctx.sprites, "CloudShadow", false));
  ctx.pool("TreeShadow", shadowTemplate(ctx.sprites, "TreeShadow", false));
  ctx.pool("Bridge", shadowTemplate(ctx.sprites, "Bridge", true));
  ctx.pool("River", riverTemplate(ctx.sprites));
}

}  // namespace game

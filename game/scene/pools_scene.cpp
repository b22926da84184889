// The object pooler, and stand-ins for the pooled objects of systems still to come.
//
// A stand-in is a small picture with the right tag and a trigger shape, so spawns and contacts
// already work. When a system arrives with its real look, its builder file registers its own pools
// and its rows leave the table below.
#include <string>

#include "game/game.h"
#include "game/scene/draw_layers.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/physics/circle_shape.h"
#include "platform/physics/rigidbody.h"

namespace game {

using namespace platform;

namespace {

Template standInTemplate(SpriteLibrary& sprites, std::string name, std::string tag, std::string spriteName,
                         float size) {
  return [&sprites, name, tag, spriteName, size](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.create(name, parent);
    o.tag = tag;
    auto* r = addSprite(sprites, o, spriteName, layer::kEffects);
    r->size = {size, size};
    auto* body = o.add<Rigidbody>();
    body->setBodyType(BodyType::Kinematic);
    auto* shape = o.add<CircleShape>();
    shape->radius = size * 0.5f;
    shape->isTrigger = true;
    return o;
  };
}

}  // namespace

void buildPools(SceneContext& ctx) {
  SceneObject& p = ctx.scene.create("ObjectPooler");
  ctx.pooler = p.add<ObjectPooler>();

  // The tags are the ones their systems spawn by; their sizes are in the tuning file.
  struct StandIn {
    const char* tag;
    const char* objectTag;
    const char* sprite;
    float size;
  };
  const StandIn standIns[] = {
      {"Hole", "Hole", "explosion_puff", 1.2f},
      {"Rocket", "Rocket", "star", 0.6f},
  };
  for (const StandIn& s : standIns) ctx.pool(s.tag, standInTemplate(ctx.sprites, s.tag, s.objectTag, s.sprite, s.size));
}

}  // namespace game

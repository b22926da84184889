// The object pooler. Every system's builder registers its own pools with it (ctx.pool); the pooler
// builds them all, in the order they were registered, when the scene is flushed.
#include "game/game.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"

namespace game {

void buildPools(SceneContext& ctx) {
  platform::SceneObject& p = ctx.scene.create("ObjectPooler");
  ctx.pooler = p.add<ObjectPooler>();
}

}  // namespace game

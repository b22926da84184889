// The camera: it follows the car in play and glides to the shop, fitting a rink's width to the screen.
#include "game/game.h"
#include "game/scene/scene_builders.h"
#include "game/scene/scene_kit.h"
#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"

namespace game {

using namespace platform;

void buildCamera(SceneContext& ctx) {
  const Tuning::Camera& t = ctx.tuning.camera;
  SceneObject& cam = ctx.scene.create("Main Camera");
  ctx.out.camera = &cam;
  cam.transform.localPosition = {kRoadCentreX, 0, 0};
  auto* camera = cam.add<Camera>();
  camera->setPixelSize(ctx.engine.screenWidth(), ctx.engine.screenHeight());
  camera->backgroundColor = Color::rgb255(18, 20, 28);
  ctx.shake = cam.add<CameraShake>();
  CameraScript* script = ctx.cameraScript = cam.add<CameraScript>();

  // The rinks: invisible rectangles whose width the camera fits to the screen.
  SceneObject& rinks = ctx.scene.create("Rinks");
  SceneObject& gameRink = ctx.scene.create("GameRink", &rinks);
  gameRink.transform.localPosition = {kRoadCentreX, 0, 0};
  auto* g = gameRink.add<SpriteRenderer>();
  g->size = {t.gameRinkWidth, 1};
  g->color = Color::clear();
  SceneObject& shopRink = ctx.scene.create("ShopRink", &rinks);
  shopRink.transform.localPosition = {kRoadCentreX, t.shopTarget.y, 0};
  auto* s = shopRink.add<SpriteRenderer>();
  s->size = {t.shopRinkWidth, 1};
  s->color = Color::clear();
  script->gameRink = g;
  script->shopRink = s;
  // Framed from the start, so screen-to-world conversions are right before the first frame.
  camera->orthographicSize = CameraScript::SizeToFit(*g, *camera);
  script->smoothSpeed = t.smoothSpeed;
  script->offset = t.offset;
  script->gameplayOffset = t.gameplayOffset;
  SceneObject& shopTarget = ctx.scene.create("ShopTarget", &rinks);
  shopTarget.transform.localPosition = {t.shopTarget.x, t.shopTarget.y, 0};
  SceneObject& deathTarget = ctx.scene.create("DeathTarget", &rinks);
  deathTarget.transform.localPosition = {t.deathTarget.x, t.deathTarget.y, 0};
  script->shopTarget = &shopTarget;
  script->deathTarget = &deathTarget;
}

}  // namespace game

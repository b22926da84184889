/*
 * Sets up the controllers, gun damage and player car that small test worlds share, and lists a
 * pool's active objects. addControllers must run first, because flatGunDamage and addPlayer write
 * through the pointers it fills. The scene owns what is created; the struct only points to it.
 */
#include "world_support.h"

#include "platform/physics/box_shape.h"
#include "platform/physics/rigidbody.h"

namespace game::testing {

using platform::SceneObject;

SceneObject& WorldControllers::addControllers(platform::Scene& scene) {
  SceneObject& c = scene.create("Controllers");
  stop = c.add<StopController>();
  score = c.add<ScoreController>();
  powerUps = c.add<PowerUpController>();
  shop = c.add<ShopController>();
  health = c.add<HealthController>();
  return c;
}

void WorldControllers::flatGunDamage() {
  shop->carGunBaseDamage = {10, 10, 10, 10, 10};
  // Eleven entries cover levels 0 to 10.
  shop->carGunDamageBonus.assign(11, 0);
  shop->car1SidegunDamage.assign(11, 4);
}

SceneObject& WorldControllers::addPlayer(platform::Scene& scene, const std::string& name, platform::Vec3 at,
                                         bool solid) {
  SceneObject& car = scene.create(name);
  car.tag = "Player";
  car.transform.localPosition = at;
  car.add<platform::Rigidbody>()->setBodyType(platform::BodyType::Kinematic);
  auto* shape = car.add<platform::BoxShape>();
  shape->size = {0.8f, 1.6f};
  shape->isTrigger = !solid;
  powerUps->actualPlayer = &car;
  return car;
}

std::vector<SceneObject*> activeOf(const ObjectPooler& pooler, const std::string& tag) {
  std::vector<SceneObject*> out;
  // A tag without a queue gives an empty list, so callers need no check of their own.
  if (const PoolQueue* q = pooler.queue(tag))
    for (SceneObject* o : *q)
      if (o->activeSelf()) out.push_back(o);
  return out;
}

}  // namespace game::testing

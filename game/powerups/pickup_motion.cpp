#include "game/powerups/pickup_motion.h"

#include <cmath>

#include "game/flow/stop_controller.h"
#include "game/powerups/power_up_controller.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

namespace game {

void StepPickup(platform::Component& self, platform::Rigidbody* body, bool staticCoin) {
  platform::SceneObject& o = self.object();
  const platform::Vec3 at = o.transform.position();
  const StopController* stop = StopController::instance;
  // Leaving play is only a deactivation: the pool hands the object out again later.
  if (at.y < kPickupBottom || (stop && stop->Stop)) o.SetActive(false);

  const PowerUpController* p = PowerUpController::instance;
  if (!p || !p->magnet || !p->actualPlayer) return;
  const platform::Vec3 car = p->actualPlayer->transform.position();
  if (staticCoin && at.y - car.y >= kStaticCoinReach) return;
  if (!body) return;
  const platform::Vec3 d{car.x - at.x, car.y - at.y, car.z - at.z};
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Right on the car there is no direction to fly in; the contact collects it anyway.
  if (!(length > 0)) {
    body->setVelocity({0, 0});
    return;
  }
  // The velocity is replaced each step, so the pull bends round as the car steers away.
  body->setVelocity({d.x / length * p->magnetForce, d.y / length * p->magnetForce});
}

}  // namespace game

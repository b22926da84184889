/*
 * Turns the distance left to each edge into a range of sideways speeds for one fixed step and
 * clamps the car's velocity to it, leaving y alone.
 */
#include "game/scene/road_edges.h"

#include <algorithm>

#include "game/powerups/power_up_controller.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"

namespace game {

void RoadEdges::onPhysicsStep() {
  const PowerUpController* powerUps = PowerUpController::instance;
  platform::SceneObject* car = powerUps ? powerUps->actualPlayer : nullptr;
  if (!car || !car->activeInHierarchy()) return;
  platform::Rigidbody* body = car->get<platform::Rigidbody>();
  if (!body) return;
  const float dt = scene().time().fixedDeltaTime;
  if (dt <= 0) return;
  // Limit the sideways speed so this step lands on the edge at the most.
  const float x = car->transform.position().x;
  platform::Vec2 v = body->velocity();
  // With a 0.02 s step, x 5.6 allows at most 5 to the right; at x 6.0 even the highest is -15,
  // which forces the car back.
  const float lowest = (left - x) / dt, highest = (right - x) / dt;
  const float limited = std::clamp(v.x, std::min(lowest, highest), std::max(lowest, highest));
  if (limited != v.x) {
    v.x = limited;
    body->setVelocity(v);
  }
}

}  // namespace game

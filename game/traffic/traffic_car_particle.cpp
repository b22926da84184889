/*
 * Throws a burst of pooled debris and then retires its own object. DropParticles restarts the
 * clock, then spawns, pushes and spins one piece per tag in `particle`; onPhysicsStep lets just
 * over three seconds pass and switches off this object, not the pieces.
 */
#include "game/traffic/traffic_car_particle.h"

#include "game/road/object_pooler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

namespace game {

namespace {
constexpr float kLifetime = 3;
constexpr float kUpPushRange = 100;
constexpr float kSpin = 200;
constexpr float kSidePush = 50;
}  // namespace

void TrafficCarParticle::DropParticles() {
  // Reset before the pool check, so a reused burst gets its full lifetime even when no debris can
  // be spawned.
  time = 0;
  ObjectPooler* pool = ObjectPooler::instance;
  if (!pool) return;
  platform::Random& random = scene().random();
  const platform::Vec3 up = transform().up();
  const platform::Vec3 right = transform().right();
  for (const std::string& tag : particle) {
    platform::SceneObject* piece = pool->SpawnFromPool(tag, transform().position(), platform::Quat::identity());
    if (!piece) continue;
    auto* body = piece->get<platform::Rigidbody>();
    if (!body) continue;
    // Forward or back at random, always spinning, and off to one side: a burst never looks the same.
    const float r = random.Range(-kUpPushRange, kUpPushRange);
    body->AddForce({up.x * r, up.y * r});
    body->AddTorque(kSpin);
    const float side = random.Range(0, 2) == 1 ? kSidePush : -kSidePush;
    body->AddForce({right.x * side, right.y * side});
  }
}

void TrafficCarParticle::onPhysicsStep() {
  time += scene().time().deltaTime();
  if (time > kLifetime) {
    time = 0;
    object().SetActive(false);
  }
}

}  // namespace game

// The seven power-up items a destroyed vehicle may drop. They move and leave play as coins do, but
// only the car's solid body collects them (a trigger brushing past does not); what collecting does
// is each item's own: its power-up through the PowerUpController, the lifetime counters the quests
// and trophies read, and the item's jingle.
#pragma once

#include "platform/core/component.h"

namespace platform {
class Rigidbody;
}

namespace game {

enum class PowerUpKind { Health, Laser, Magnet, Nitro, RapidShot, Revive, Rocket };

class PowerUpItem : public platform::Component {
 public:
  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onCollisionEnter(platform::SceneObject& other) override;

 protected:
  explicit PowerUpItem(PowerUpKind kind) : kind_(kind) {}

 private:
  PowerUpKind kind_;
  platform::Rigidbody* rb = nullptr;
};

// Each kind is a component type of its own, so the scene and the tests find an item by its type.
template <PowerUpKind Kind>
class PowerUpItemOf final : public PowerUpItem {
 public:
  PowerUpItemOf() : PowerUpItem(Kind) {}
};

using PowerUpHealth = PowerUpItemOf<PowerUpKind::Health>;
using PowerUpLaser = PowerUpItemOf<PowerUpKind::Laser>;
using PowerUpMagnet = PowerUpItemOf<PowerUpKind::Magnet>;
using PowerUpNitro = PowerUpItemOf<PowerUpKind::Nitro>;
using PowerUpRapidShot = PowerUpItemOf<PowerUpKind::RapidShot>;
// At most one revive is held: a second item is taken off the road and sounds, and that is all.
using PowerUpRevive = PowerUpItemOf<PowerUpKind::Revive>;
using PowerUpRocket = PowerUpItemOf<PowerUpKind::Rocket>;

}  // namespace game

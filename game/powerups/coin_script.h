// A coin on the road or flying off a wreck. The car collects it through any contact, the coins go
// to the balance and a "+2" rises where it was. A coin whose circle is a trigger is a static coin
// laid on the road; a solid one is a flying coin dropped by traffic.
#pragma once

#include "platform/core/component.h"

namespace platform {
class Rigidbody;
}

namespace game {

class CoinScript : public platform::Component {
 public:
  int ammountMoney = 2;

  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onTriggerEnter(platform::SceneObject& other) override;
  void onCollisionEnter(platform::SceneObject& other) override;

  bool isStatic() const { return staticCoin; }

 private:
  void Collect(platform::SceneObject& other);

  platform::Rigidbody* rb = nullptr;
  bool staticCoin = false;
};

}  // namespace game

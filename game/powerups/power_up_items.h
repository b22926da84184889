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

class PowerupSounds;
class ScoreController;

class PowerUpItem : public platform::Component {
 public:
  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onCollisionEnter(platform::SceneObject& other) override;

 protected:
  virtual void Effect() = 0;
  virtual void RaiseCounters(ScoreController& score) = 0;
  virtual void PlaySound(PowerupSounds& sounds) = 0;

 private:
  platform::Rigidbody* rb = nullptr;
};

class PowerUpHealth : public PowerUpItem {
 protected:
  void Effect() override;
  void RaiseCounters(ScoreController& score) override;
  void PlaySound(PowerupSounds& sounds) override;
};

class PowerUpLaser : public PowerUpItem {
 protected:
  void Effect() override;
  void RaiseCounters(ScoreController& score) override;
  void PlaySound(PowerupSounds& sounds) override;
};

class PowerUpMagnet : public PowerUpItem {
 protected:
  void Effect() override;
  void RaiseCounters(ScoreController& score) override;
  void PlaySound(PowerupSounds& sounds) override;
};

class PowerUpNitro : public PowerUpItem {
 protected:
  void Effect() override;
  void RaiseCounters(ScoreController& score) override;
  void PlaySound(PowerupSounds& sounds) override;
};

class PowerUpRapidShot : public PowerUpItem {
 protected:
  void Effect() override;
  void RaiseCounters(ScoreController& score) override;
  void PlaySound(PowerupSounds& sounds) override;
};

// At most one revive is held: a second item is taken off the road and sounds, and that is all.
class PowerUpRevive : public PowerUpItem {
 protected:
  void Effect() override;
  void RaiseCounters(ScoreController& score) override;
  void PlaySound(PowerupSounds& sounds) override;
};

class PowerUpRocket : public PowerUpItem {
 protected:
  void Effect() override;
  void RaiseCounters(ScoreController& score) override;
  void PlaySound(PowerupSounds& sounds) override;
};

}  // namespace game

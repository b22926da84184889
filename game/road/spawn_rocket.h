// Road rockets: a warning sign goes up over a lane, and a rocket comes down it from above the
// screen. A wave fires one to three lanes of five, a few seconds after the holes it goes with.
#pragma once

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "platform/core/single_instance.h"

namespace game {

class SpawnRocket : public platform::SingleInstance<SpawnRocket, "SpawnRocket"> {
 public:
  static SpawnRocket* instance;

  std::vector<platform::SceneObject*> rocketSigns;   // one warning sign per rocket lane (5)
  std::vector<platform::SceneObject*> rocketPlaces;  // where each lane's rocket starts (5)

  // A wave of rockets after 3 s.
  void SpawnRocketOnRoad();
  // Waits `wait` seconds of game time, then fires one to three lanes picked at random. It checks
  // nothing else: rockets placed after the run ended go again at once by themselves.
  platform::Sequence Example(float wait);
  void SpawnRocketObject(int number);
  void DeactivateRocketSigns();
  bool IsRocketActive() const;
};

}  // namespace game

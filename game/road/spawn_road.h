// The road scroller. The player's car never drives forward: this object moves down every physics
// step and carries every road segment, decoration and river on it. Segments that fall off the bottom
// ask for a new one, which is taken from the pool and laid above the last, so the road is an endless
// chain of equal pieces. It also picks the road's look per level and shows the level banner.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"
#include "platform/ui/text.h"

namespace game {

// A second scroller stays quiet and leaves the first in charge.
class SpawnRoad : public platform::SingleInstance<SpawnRoad, "SpawnRoad", platform::InstancePolicy::KeepFirstSilently> {
 public:
  static SpawnRoad* Instance;

  // Length of one road segment; a river takes the place of two.
  static constexpr float kSegmentLength = 14.9f;

  float speed = 8;                       // world units per second; bullets and traffic read it too
  float positiony = -30;                 // world y of the next placement, as of the last placement
  float move = 0;                        // scrolled since the last placement
  int spawned = 0;                       // segments placed since the last decoration
  int nextRoad = 0;                      // current road kind, 0..4: index into Roads and the river's road pictures
  std::vector<std::string> shadows;      // pool tags of shadows (bridges among them, tagged "Bridge")
  std::vector<std::string> Decorations;  // pool tags of roadside decorations
  std::vector<std::string> Roads;        // pool tag of the segment of each road kind (5)
  std::string River;                     // pool tag of the river piece
  platform::SceneObject* levelAlpha = nullptr;  // level-change overlay, animator bool "Show"
  platform::Text* LevelText = nullptr;          // the level banner
  bool boost = false;                           // fast scroll while the level-change animation runs
  bool RiverStopSpawning = false;               // a river is coming: no traffic
  bool spawnRiver = false;                      // the next placement is a river

  void SpawnPooledRoad();
  void SetNextLevel();
  void SpawnRiver();
  bool IsRiverActive() const;
  void HideBridges();
  void RemoveRiver();
  void RemoveHolesAndRockets();
  void RiverStopSpawningSetTrue();

  // The scroll factor for the current state: boost, then nitro, then a run that is not being played.
  float ScrollFactor() const;

  void onCreated() override;
  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  // Makes room, up front, in every parent list the road's pooled pieces will join during play
  // (the scroller's and each segment's shadow point), so no first use of a piece allocates mid-run.
  void ReserveRiders();
};

}  // namespace game

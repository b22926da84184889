// The quests that unlock cars 2 to 5: each tests one lifetime counter against its goal and draws its
// progress ("12 / 30", a bar, a tick when done). Nothing of a quest is saved: the counters are, so a
// quest is simply tested again. A done quest shows its goal on both sides, however far past it the
// counter has gone.
#pragma once

#include "platform/core/component.h"

namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace game {

// The fields every quest has, and the drawing they share.
class Quest : public platform::Component {
 public:
  platform::SceneObject* CheckIcon = nullptr;  // the tick of a done quest
  platform::Text* setText = nullptr;           // "counter / goal"
  platform::Image* ProgressBar = nullptr;      // filled by the share done

 protected:
  // Draws an int counter against its goal; true when done.
  bool Show(int counter, int goal);
  // A float counter shows whole units while open.
  bool Show(float counter, int goal);

 private:
  void Draw(bool done, float fill, long long shown, int goal);
};

class DestroyCars : public Quest {
 public:
  int destroyedCars = 0;
  bool CheckForLvl();
  void onFirstFrame() override { CheckForLvl(); }
};

// Police cars destroyed.
class DestroyPolice : public Quest {
 public:
  int destroyedCars = 0;
  bool CheckForLvl();
  void onFirstFrame() override { CheckForLvl(); }
};

class DriveKm : public Quest {
 public:
  int drivedKm = 0;
  bool CheckForLvl();
  void onFirstFrame() override { CheckForLvl(); }
};

class QuestHeals : public Quest {
 public:
  int healsToTake = 0;
  bool CheckHeals();
  void onFirstFrame() override { CheckHeals(); }
};

class QuestRevive : public Quest {
 public:
  int revivesToUse = 0;
  bool CheckRevives();
  void onFirstFrame() override { CheckRevives(); }
};

// The best distance of a single run.
class ReachKm : public Quest {
 public:
  int reachKm = 0;
  bool Check();
};

class ReachLvl : public Quest {
 public:
  int reachLvl = 0;
  bool CheckForLvl();
};

// Power-up items collected (revive items do not count).
class TookBoosters : public Quest {
 public:
  int tookBooster = 0;
  bool CheckForLvl();
};

}  // namespace game

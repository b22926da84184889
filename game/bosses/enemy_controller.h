// A boss vehicle. The spawner switches it on above the screen; it drives down to its fighting row,
// then moves across the road in its movement modes, shoots in its kind's pattern, drops mines, and
// takes the player's bullets, rockets and laser. Its health bar shortens and changes colour, smoke
// and then fire show as it weakens, and its death animation ends the fight and the level.
//
// Logic runs every rendered frame with the frame time; contacts come with the physics step.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera_shake.h"

namespace platform {
class Animator;
}  // namespace platform

namespace game {

class EnemyController : public platform::Component {
 public:
  // Where a boss waits, above the screen, between its fights.
  static constexpr platform::Vec3 kWaitingPlace{3, 18, 0};
  // How fast it drives down to its row, world units per second.
  static constexpr float kDescendSpeed = 2.8f;
  // Its row sits this far below the top edge of the screen.
  static constexpr float kRowBelowTop = 3.5f;

  int enemyLevel = 0;                                  // the level it fights at
  std::vector<platform::SceneObject*> MineSpawnPlace;  // one mine each per drop, by position and rotation
  std::vector<platform::SceneObject*> guns;            // each with a GunScript and an animator
  platform::CameraShakeDescription explosionShake{};   // played on death when `explode`
  bool Shoot = false;
  float ShootPatternInterval = 1;   // before the first shot of a pattern, and between single shots
  float PatternBulletInterval = 0;  // between the further shots of a pattern
  float BulletsInPattern = 0;       // a pattern ends once this many shots are counted
  bool DropMines = false;
  float MinePatternInterval = 0;    // before the first drop of a mine pattern
  float MineInPatternInterval = 0;  // between the further drops
  float MinesInPattern = 0;         // drops per mine pattern
  int damage = 0;                   // per bullet that hits the player's car
  bool canHit = false;              // takes damage; only once it has reached its row
  bool move = false;                // patrol between the road's edges
  bool follow = false;              // settle under the player's car
  bool followReverse = false;       // keep away from the player's car
  float moveSpeed = 2;              // sideways, world units per second

 private:
  float maxBounds = 6.2f;
  float minBounds = 0;
  bool left = true;  // moving towards smaller x
  float YPostion = 0;
  float shootActTime = 0;
  float mineActTime = 0;
  int patternBullet = 0;
  int patternMine = 0;
  int gunIndex = 0;
  int startEnemyHealth = 0;

 public:
  int health = 0;

 private:
  platform::Vec3 localScale{1, 1, 1};
  platform::Animator* anim = nullptr;

 public:
  platform::SceneObject* healthUI = nullptr;  // x scale shows the health left; its sprite or first child's is tinted
  bool explode = false;
  platform::Color startColor = platform::Color::white();
  platform::Color halfHealth = platform::Color::white();  // below a fifth of the health

 private:
  bool dead = false;

 public:
  platform::SceneObject* smoke = nullptr;    // shown below two thirds of the health; animator bool "Start"
  platform::SceneObject* furnace = nullptr;  // fire, shown below a third

 private:
  bool bFurnace = false;
  bool bSmoke = false;

 public:
  void SetYPostion();
  void ResetBoss();
  void SubstractHealth(int damage);
  void Death();
  void EndHitAnimation();
  void EndDeathAnimation();
  void Move();
  void DoShoot();
  void DoDropMines();

  // What the tests and tools look at.
  bool IsDead() const { return dead; }
  int StartEnemyHealth() const { return startEnemyHealth; }
  int PatternBullet() const { return patternBullet; }
  int PatternMine() const { return patternMine; }
  int GunIndex() const { return gunIndex; }
  bool MovingLeft() const { return left; }
  float Row() const { return YPostion; }

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerEnter(platform::SceneObject& other) override;
  void onTriggerStay(platform::SceneObject& other) override;

 private:
  void CheckForSmoke();
  void DisableSmoke();
  void DropMine();
  void SetAnim(const char* name, bool value);
  void ShowBar(float share);
  void FireGun(int index, bool fastAnim);
  void SetShootingFast(int index, bool on);

  void shootPickup();
  void shootSpider();
  // A counted pattern from one gun: `openers` shots at the pattern interval, the last of them
  // winding the gun up, then a fast burst at the in-pattern interval. True as the pattern ends.
  bool shootBurst(int gun, int openers);
  void shootAPC();
  void shootBuggy();
  void shootTank();
};

}  // namespace game

// The built-in player of `--autoplay`. It looks at the scene as a player looks at the screen (what
// is on the road and where, which panel and buttons show, the badges and prices) and acts only as
// a player acts: a finger that goes down, moves and lifts at screen positions. It finds a button by
// its object's name and taps its centre only when the UI's hit test says a tap there reaches it, so
// whatever it reaches, a player can reach too. It never calls the game's components and never
// writes their state.
//
// The decisions are made by small pieces of their own: the lane map (lane_danger.h), the lane
// chooser (lane_chooser.h) and the screen chooser (screen_chooser.h). Its own random stream,
// seeded from the game's seed, varies its play by seed without drawing from the game's stream (a
// recording of its session replays without it).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/autopilot/lane_chooser.h"
#include "game/autopilot/pilot_settings.h"
#include "game/autopilot/road_view.h"
#include "game/autopilot/screen_chooser.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace platform {
class Button;
class Input;
class UiSystem;
}  // namespace platform

namespace game {

class PoolQueue;

class Autopilot : public platform::Component {
 public:
  PilotSettings settings;
  std::vector<float> laneX;  // the lanes' centres, left to right (world x)

  // What it has done, for the stats and the tests.
  struct Tally {
    int taps = 0;
    int runs = 0;       // Play and Restart taps
    int purchases = 0;  // buy-button taps
    int collected = 0;  // trophy and bounty collect taps
  } tally;

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

  // The latest views, kept for tests and tools that want to see what it saw.
  const ScreenView& screen() const { return screen_; }
  const LaneMap& lanes() const { return lanes_; }
  int targetLane() const { return choice_.target; }

 private:
  struct Watched {
    std::array<platform::SceneObject*, 5> objects{};  // the first one active in the hierarchy counts
    platform::Button* button = nullptr;               // of the one that counted this frame
    platform::SceneObject* shown = nullptr;
  };
  enum class Hand : std::uint8_t { Free, Tapping, Dragging, Driving };

  void findObjects();
  void readScreen();
  void readControl(Watched& w, ControlView& out, bool priced);
  void readRoad();
  struct PoolWatch;
  void addPool(const PoolWatch& watch);
  void act(const ScreenAction& action, float dt);
  void drive(float dt);
  void liftDrivingFinger();
  platform::SceneObject* actionTarget(const ScreenAction& action) const;
  platform::Vec2 screenSize() const;
  std::uint32_t nextRandom();

  platform::Input* input_ = nullptr;
  platform::UiSystem* ui_ = nullptr;

  // What it watches, found by name once.
  std::array<Watched, kControlCount> controls_{};
  std::array<Watched, ScreenView::kTrophyRows> trophyRows_{};
  std::array<Watched, ScreenView::kBountyRows> bountyRows_{};
  platform::SceneObject* trophyList_ = nullptr;
  platform::SceneObject* bountyList_ = nullptr;
  platform::SceneObject* trophyBadge_ = nullptr;
  platform::SceneObject* bountyBadge_ = nullptr;
  platform::SceneObject* canBuyBadge_ = nullptr;
  platform::SceneObject* powerUpsPage_ = nullptr;
  platform::SceneObject* moneyLabel_ = nullptr;
  std::array<platform::SceneObject*, kCarsInShop> carScreens_{};  // each car's upgrade screen
  std::array<std::array<platform::SceneObject*, kQuestsPerCar>, kCarsInShop> questLabels_{};
  platform::SceneObject* hud_ = nullptr;
  platform::SceneObject* healthLabel_ = nullptr;
  std::array<platform::SceneObject*, 3> reviveHearts_{};
  // The tutorial's steps, found by name: the blocker, the spotlight's hole in it and the hand.
  struct GuideStep {
    platform::SceneObject* blocker = nullptr;
    platform::SceneObject* hole = nullptr;
    platform::SceneObject* hand = nullptr;
  };
  std::array<GuideStep, 4> guideSteps_{};
  platform::SceneObject* guideHole_ = nullptr;  // the hole the hand points at this frame
  std::array<platform::SceneObject*, 5> cars_{};
  std::vector<platform::SceneObject*> bosses_;
  std::vector<platform::SceneObject*> rocketSigns_;
  struct PoolWatch {
    const PoolQueue* queue = nullptr;
    Seen what = Seen::Traffic;
    float worth = 1;
    bool worthRamming = false;
    bool revive = false;
  };
  std::vector<PoolWatch> pools_;
  const PoolQueue* rivers_ = nullptr;
  bool found_ = false;

  ScreenView screen_;
  ScreenMemory memory_;
  RoadView road_;
  LaneMap lanes_;
  LaneChoice choice_;

  Hand state_ = Hand::Free;
  ScreenAction lastAction_;
  float looked_ = 0;  // seconds the current choice has been on screen
  platform::Vec2 press_{};
  platform::Vec2 fingerAt_{};
  int dragStep_ = 0;
  int dragDirection_ = 0;
  int wanderLane_ = 0;
  float wandered_ = 0;
  std::uint64_t random_ = 0;
};

}  // namespace game

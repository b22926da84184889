// What to tap next, from what the screens show: the buttons in sight (shown, and whether a tap on
// them would reach them), the badges that say a reward waits or an upgrade is affordable, the
// prices on the shop's buttons. A panel over the others is dealt with first; the start screen
// collects rewards, buys a car that is ready, spends the coins on the best-value upgrades and then
// plays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

enum class Control : std::uint8_t {
  // The start screen and its shop.
  Play,
  PlayLocked,
  BuyCar,
  LeftArrow,
  RightArrow,
  UpgradesTab,
  PowerUpsTab,
  Shield,
  MainGun,
  SideGuns,
  Magnet,
  Nitro,
  Laser,
  RocketPowerUp,
  Heal,
  RapidShot,
  Trophies,
  Bounties,
  // The pages and panels over it.
  TrophiesClose,
  BountiesClose,
  Revive,
  Decline,
  Restart,
  Shop,
  Resume,
  SettingsClose,
  ControlsClose,
  HelpBack,
  HelpPauseBack,
  AdSkip,
  InstructionsClose,
  // The run's HUD.
  Pause,
  Count
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Count);
// The first and one past the last of the shop's buy buttons.
inline constexpr Control kFirstUpgrade = Control::Shield;
inline constexpr Control kFirstPowerUp = Control::Magnet;
inline constexpr Control kLastUpgradeEnd = Control::Trophies;

struct ControlView {
  bool shown = false;     // on screen (perhaps under another panel, perhaps greyed out)
  bool tappable = false;  // shown, not greyed out, and a tap at its centre reaches it
  int price = -1;         // the coins on a buy button; -1: none read
  int offscreen = 0;      // a list row scrolled out of its window: -1 above it, 1 below it
};

struct ScreenView {
  static constexpr std::size_t kTrophyRows = 22;
  static constexpr std::size_t kBountyRows = 20;
  std::array<ControlView, kControlCount> controls{};
  std::array<ControlView, kTrophyRows> trophyCollect{};  // each trophy row's collect button
  std::array<ControlView, kBountyRows> bountyCollect{};
  bool trophyBadge = false;   // on the trophy button: a trophy waits to be collected
  bool bountyBadge = false;   // on the bounty button
  bool canBuyBadge = false;   // on the result screen's shop button: an upgrade is affordable
  bool powerUpsPage = false;  // the shop shows the power-ups, not the car's parts
  // The run's HUD shows and the road under the steering finger takes touches (no panel over it);
  // the first run of a first start has no pause button.
  bool roadInReach = false;
  // The first start's tutorial: a blocker over the screen with a hand pointing at the control to
  // press through its spotlight; between two steps the blocker shows without its hand.
  enum class Guide : std::uint8_t { None, Waiting, Pointing };
  Guide guide = Guide::None;
  bool guideTappable = false;  // a tap at the spotlight reaches a button beneath it

  ControlView& operator[](Control c) { return controls[static_cast<std::size_t>(c)]; }
  const ControlView& operator[](Control c) const { return controls[static_cast<std::size_t>(c)]; }
};

// What the autopilot remembers between screens: what it did on this visit to the shop and how many
// runs it has tried since the last one.
struct ScreenMemory {
  bool peekedAtNextCar = false;
  bool sawUpgrades = false;
  bool sawPowerUps = false;
  int runsSinceShop = 0;
  int restartsBeforeShop = 3;  // even without the badge, a look at the shop this often
};

struct ScreenAction {
  enum class Kind : std::uint8_t {
    Wait,
    Tap,
    TapTrophyRow,
    TapBountyRow,
    ScrollTrophies,
    ScrollBounties,
    TapGuided,  // where the tutorial's hand points
    Drive
  };
  Kind kind = Kind::Wait;
  Control control = Control::Count;
  int row = -1;       // the list row for TapTrophyRow / TapBountyRow
  int direction = 0;  // for a scroll: -1 brings rows above into view, 1 rows below

  bool operator==(const ScreenAction&) const = default;
};

// The next thing to do on the screens as they show now.
ScreenAction chooseScreenAction(const ScreenView& view, const ScreenMemory& memory);
// What a tap that was carried out teaches the memory (called once per tap, not per frame).
void noteAction(const ScreenAction& action, const ScreenView& view, ScreenMemory& memory);

}  // namespace game

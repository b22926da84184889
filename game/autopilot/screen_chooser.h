// What to tap next, from what the screens show: the buttons in sight (shown, and whether a tap on
// them would reach them), the badges that say a reward waits or an upgrade is affordable, the
// prices and levels on the shop's rows, the coins in the bank and the quests of a locked car. A
// panel over the others is dealt with first; the start screen collects rewards, looks along the
// cars to the first one not owned yet, buys it when it is ready and affordable (and keeps its coins
// for it while it is nearly or wholly unlocked), spends the rest on the best-value upgrades of both
// shop pages and then plays the newest car it owns.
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
inline constexpr std::size_t kUpgradeCount =
    static_cast<std::size_t>(kLastUpgradeEnd) - static_cast<std::size_t>(kFirstUpgrade);
inline constexpr int kCarsInShop = 5;
inline constexpr std::size_t kQuestsPerCar = 3;

struct ControlView {
  bool shown = false;     // on screen (perhaps under another panel, perhaps greyed out)
  bool tappable = false;  // shown, not greyed out, and a tap at its centre reaches it
  int price = -1;         // the coins on a buy button (greyed out or not); -1: none shown
  int level = -1;         // the level on an upgrade's row; -1: none shown (a locked power-up, or at the top)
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
  int money = -1;             // the coins in the bank, as the shop shows them; -1: not read
  int carOnShow = -1;         // the car the shop shows, 0 to 4; -1: not read
  // How far each quest of the locked car on show has come, 0 to 1; -1: no quest row read.
  std::array<float, kQuestsPerCar> questDone{-1, -1, -1};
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

// The coins set aside for a car: everything while its quests are nearly done (its price shows only
// once they are), then its price.
inline constexpr int kSaveEverything = 1 << 30;

constexpr std::array<int, kUpgradeCount> unseenOffers() {
  std::array<int, kUpgradeCount> a{};
  a.fill(-1);
  return a;
}

// What the autopilot remembers between screens: what it did on this visit to the shop, what the
// page out of sight offered when it last saw it, the car it saves for and how many runs it has
// tried since the last visit.
struct ScreenMemory {
  bool peekedAtNextCar = false;  // this visit has looked along the cars to the first one not owned
  int carsPassed = 0;            // arrows to the right on this visit
  bool sawUpgrades = false;
  bool sawPowerUps = false;
  int runsSinceShop = 0;
  int restartsBeforeShop = 3;  // even without the badge, a look at the shop this often
  float saveForCarAt = 0.9f;   // every quest of the next car at least this far: keep the coins for it
  int savingFor = 0;           // coins kept back for the next car; 0: none
  // Each upgrade's price and level as last seen (-1: not for sale, or not seen); the car parts'
  // belong to the car `partsOfCar`.
  std::array<int, kUpgradeCount> prices = unseenOffers();
  std::array<int, kUpgradeCount> levels = unseenOffers();
  int partsOfCar = -1;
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

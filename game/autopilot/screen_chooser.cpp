#include "game/autopilot/screen_chooser.h"

#include <iterator>
#include <limits>

namespace game {

namespace {

// Coins a level is worth paying, as a share of its price (less is the better buy). The main gun
// destroys the traffic that pays, counts for the quests and brings down the ambulances; the shield
// and side guns keep the car alive and fighting. A power-up's first level is what makes its item
// drop at all, the heal's above all (it brings the ambulances, whose items are health and the
// revive); its later levels only stretch the item a little.
constexpr float kPartValue[] = {
    0.8f,  // Shield
    0.3f,  // MainGun
    0.6f,  // SideGuns
};
constexpr float kUnlockValue = 1.0f;
constexpr float kHealUnlockValue = 0.4f;
constexpr float kPowerUpLevelValue = 3.0f;
constexpr float kHealLevelValue = 6.0f;
static_assert(std::size(kPartValue) ==
              static_cast<std::size_t>(kFirstPowerUp) - static_cast<std::size_t>(kFirstUpgrade));

std::size_t upgradeIndex(Control c) { return static_cast<std::size_t>(c) - static_cast<std::size_t>(kFirstUpgrade); }
Control upgradeAt(std::size_t i) { return static_cast<Control>(static_cast<std::size_t>(kFirstUpgrade) + i); }
bool isPowerUp(Control c) { return c >= kFirstPowerUp && c < kLastUpgradeEnd; }

float value(Control c, int level) {
  if (!isPowerUp(c)) return kPartValue[upgradeIndex(c)];
  // A locked power-up's row shows no level.
  const bool unlock = level <= 0;
  if (c == Control::Heal) return unlock ? kHealUnlockValue : kHealLevelValue;
  return unlock ? kUnlockValue : kPowerUpLevelValue;
}

ScreenAction tap(Control c) { return {ScreenAction::Kind::Tap, c}; }

bool tappable(const ScreenView& v, Control c) { return v[c].tappable; }

// What a buy button offers to remember: its price while it can be bought now or once the coins
// are there; -1 when it cannot be bought at all (at the top level, or on a car not owned).
int offerOf(const ControlView& b, int money) {
  if (!b.shown || b.price < 0) return -1;
  if (b.tappable || (money >= 0 && b.price > money)) return b.price;
  return -1;
}

struct Buy {
  Control control = Control::Count;
  float cost = 0;
  void consider(Control c, int price, int level) {
    const float cost = static_cast<float>(price) * value(c, level);
    if (control == Control::Count || cost < this->cost) {
      control = c;
      this->cost = cost;
    }
  }
};

// The coins that may be spent on upgrades now: all of them but what is kept for the next car.
int budget(const ScreenView& v, const ScreenMemory& m) {
  // Unread, the buttons' own greying-out says what is affordable.
  if (v.money < 0) return m.savingFor > 0 ? -1 : std::numeric_limits<int>::max();
  return v.money - m.savingFor;
}

// The best buy on the page in sight, weighed against what the other page offered when it was last
// seen: buy here, turn to the other page, or nothing.
ScreenAction spend(const ScreenView& v, const ScreenMemory& m) {
  const int coins = budget(v, m);
  const bool powerUps = v.powerUpsPage;
  Buy here, there;
  for (std::size_t i = 0; i < kUpgradeCount; ++i) {
    const Control c = upgradeAt(i);
    if (isPowerUp(c) == powerUps) {
      const ControlView& b = v[c];
      if (b.tappable && b.price <= coins) here.consider(c, b.price < 0 ? 0 : b.price, b.level);
    } else if (v.money >= 0 && (isPowerUp(c) || m.partsOfCar == v.carOnShow)) {
      const int price = m.prices[i];
      if (price >= 0 && price <= coins) there.consider(c, price, m.levels[i]);
    }
  }
  if (here.control != Control::Count && (there.control == Control::Count || here.cost <= there.cost))
    return tap(here.control);
  const Control tab = powerUps ? Control::UpgradesTab : Control::PowerUpsTab;
  const bool seen = powerUps ? m.sawUpgrades : m.sawPowerUps;
  if ((there.control != Control::Count || !seen) && tappable(v, tab)) return tap(tab);
  return {};
}

bool questsNearlyDone(const ScreenView& v, float share) {
  for (float done : v.questDone)
    if (done < share) return false;
  return true;
}

// A list of collect buttons: the first one in reach is tapped, else the list scrolls to one.
template <std::size_t N>
bool collectFrom(const std::array<ControlView, N>& rows, ScreenAction::Kind tapKind, ScreenAction::Kind scrollKind,
                 ScreenAction& out) {
  int scrollTo = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (!rows[i].shown) continue;
    if (rows[i].tappable) {
      out = {tapKind, Control::Count, static_cast<int>(i)};
      return true;
    }
    if (scrollTo == 0) scrollTo = rows[i].offscreen;
  }
  if (scrollTo == 0) return false;
  out = {scrollKind, Control::Count, -1, scrollTo};
  return true;
}

ScreenAction startScreen(const ScreenView& v, const ScreenMemory& m) {
  if (v.trophyBadge && tappable(v, Control::Trophies)) return tap(Control::Trophies);
  if (v.bountyBadge && tappable(v, Control::Bounties)) return tap(Control::Bounties);
  // A car on show that is not ours: buy it when we can, else go back to the cars we drive.
  if (v[Control::BuyCar].shown) {
    if (tappable(v, Control::BuyCar)) return tap(Control::BuyCar);
    return tappable(v, Control::LeftArrow) ? tap(Control::LeftArrow) : ScreenAction{};
  }
  if (v[Control::PlayLocked].shown) return tappable(v, Control::LeftArrow) ? tap(Control::LeftArrow) : ScreenAction{};
  // Once a visit, a look along the cars to the first one not owned yet: it may be ready to buy, or
  // nearly. The newest car owned is the one driven (a later car is a better one); the last car has
  // none after it.
  const bool looked = m.peekedAtNextCar || m.carsPassed >= kCarsInShop - 1 || v.carOnShow >= kCarsInShop - 1;
  if (!looked && tappable(v, Control::RightArrow)) return tap(Control::RightArrow);

  const ScreenAction buy = spend(v, m);
  if (buy.kind != ScreenAction::Kind::Wait) return buy;
  return tappable(v, Control::Play) ? tap(Control::Play) : ScreenAction{};
}

}  // namespace

ScreenAction chooseScreenAction(const ScreenView& v, const ScreenMemory& m) {
  // The instructions of a first start are read and closed; then the tutorial shows what to press.
  if (v[Control::InstructionsClose].shown)
    return tappable(v, Control::InstructionsClose) ? tap(Control::InstructionsClose) : ScreenAction{};
  if (v.guide == ScreenView::Guide::Waiting) return {};
  if (v.guide == ScreenView::Guide::Pointing)
    return v.guideTappable ? ScreenAction{ScreenAction::Kind::TapGuided} : ScreenAction{};

  // Panels over everything else, top-most first; each waits on screen until its button can be tapped.
  const Control closers[] = {Control::AdSkip,   Control::ControlsClose, Control::SettingsClose, Control::HelpPauseBack,
                             Control::HelpBack, Control::Resume,        Control::Revive};
  for (Control c : closers)
    if (v[c].shown) return tappable(v, c) ? tap(c) : ScreenAction{};

  if (v[Control::Restart].shown) {
    // Trying again stays locked while the tutorial wants the shop.
    const bool locked = !tappable(v, Control::Restart) && tappable(v, Control::Shop);
    const bool toShop = locked || v.canBuyBadge || m.runsSinceShop + 1 >= m.restartsBeforeShop;
    const Control c = toShop && v[Control::Shop].shown ? Control::Shop : Control::Restart;
    return tappable(v, c) ? tap(c) : ScreenAction{};
  }

  ScreenAction collect;
  if (v[Control::TrophiesClose].shown) {
    if (collectFrom(v.trophyCollect, ScreenAction::Kind::TapTrophyRow, ScreenAction::Kind::ScrollTrophies, collect))
      return collect;
    return tappable(v, Control::TrophiesClose) ? tap(Control::TrophiesClose) : ScreenAction{};
  }
  if (v[Control::BountiesClose].shown) {
    if (collectFrom(v.bountyCollect, ScreenAction::Kind::TapBountyRow, ScreenAction::Kind::ScrollBounties, collect))
      return collect;
    return tappable(v, Control::BountiesClose) ? tap(Control::BountiesClose) : ScreenAction{};
  }

  if (v[Control::Play].shown || v[Control::PlayLocked].shown || v[Control::BuyCar].shown) return startScreen(v, m);
  if (tappable(v, Control::Pause) || v.roadInReach) return {ScreenAction::Kind::Drive};
  return {};
}

void noteAction(const ScreenAction& action, const ScreenView& view, ScreenMemory& memory) {
  if (view.powerUpsPage) {
    memory.sawPowerUps = true;
  } else if (view[Control::Play].shown) {
    memory.sawUpgrades = true;
    memory.partsOfCar = view.carOnShow;
  }
  // What the page in sight offers, for when it is out of sight.
  if (view.powerUpsPage || view[Control::Play].shown)
    for (std::size_t i = 0; i < kUpgradeCount; ++i) {
      const Control c = upgradeAt(i);
      if (isPowerUp(c) != view.powerUpsPage) continue;
      memory.prices[i] = offerOf(view[c], view.money);
      memory.levels[i] = view[c].level;
    }
  if (action.kind != ScreenAction::Kind::Tap) return;
  switch (action.control) {
    case Control::RightArrow:
      ++memory.carsPassed;
      break;
    case Control::LeftArrow:
      // Back from the first car not owned: its price is kept back once it is for sale, and every
      // coin while its quests are nearly done.
      memory.peekedAtNextCar = true;
      if (view[Control::BuyCar].shown)
        memory.savingFor = view[Control::BuyCar].price > 0 ? view[Control::BuyCar].price : kSaveEverything;
      else if (view[Control::PlayLocked].shown)
        memory.savingFor = questsNearlyDone(view, memory.saveForCarAt) ? kSaveEverything : 0;
      break;
    case Control::BuyCar:
      memory.savingFor = 0;
      break;
    case Control::Restart:
      ++memory.runsSinceShop;
      break;
    case Control::Shop:
      memory.runsSinceShop = 0;
      break;
    case Control::Play:
      // The next visit to the shop starts afresh.
      memory.peekedAtNextCar = memory.sawUpgrades = memory.sawPowerUps = false;
      memory.carsPassed = 0;
      break;
    default:
      break;
  }
}

}  // namespace game

#include "game/autopilot/screen_chooser.h"

namespace game {

namespace {

// Coins a level of each upgrade is worth paying, as a share of its price: the main gun beats the
// bosses, the shield and side guns keep the car alive and fighting, the power-ups help now and then.
constexpr float kValue[] = {
    0.8f,  // Shield
    0.5f,  // MainGun
    0.8f,  // SideGuns
    1.3f,  // Magnet
    1.2f,  // Nitro
    1.1f,  // Laser
    1.0f,  // RocketPowerUp
    1.0f,  // Heal
    1.2f,  // RapidShot
};
static_assert(std::size(kValue) == static_cast<std::size_t>(kLastUpgradeEnd) - static_cast<std::size_t>(kFirstUpgrade));

ScreenAction tap(Control c) { return {ScreenAction::Kind::Tap, c}; }

bool tappable(const ScreenView& v, Control c) { return v[c].tappable; }

// The best-value affordable buy button among [first, end), or Count.
Control bestBuy(const ScreenView& v, Control first, Control end) {
  Control best = Control::Count;
  float bestCost = 0;
  for (auto c = static_cast<std::size_t>(first); c < static_cast<std::size_t>(end); ++c) {
    const ControlView& b = v.controls[c];
    if (!b.tappable) continue;
    const float cost =
        static_cast<float>(b.price < 0 ? 0 : b.price) * kValue[c - static_cast<std::size_t>(kFirstUpgrade)];
    if (best == Control::Count || cost < bestCost) {
      best = static_cast<Control>(c);
      bestCost = cost;
    }
  }
  return best;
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
  // Once a visit, a look at the next car: a later car is a better one, and one may be ready to buy.
  if (!m.peekedAtNextCar && tappable(v, Control::RightArrow)) return tap(Control::RightArrow);

  if (!v.powerUpsPage) {
    const Control buy = bestBuy(v, kFirstUpgrade, kFirstPowerUp);
    if (buy != Control::Count) return tap(buy);
    if (!m.sawPowerUps && tappable(v, Control::PowerUpsTab)) return tap(Control::PowerUpsTab);
  } else {
    const Control buy = bestBuy(v, kFirstPowerUp, kLastUpgradeEnd);
    if (buy != Control::Count) return tap(buy);
    if (!m.sawUpgrades && tappable(v, Control::UpgradesTab)) return tap(Control::UpgradesTab);
  }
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
  if (view.powerUpsPage)
    memory.sawPowerUps = true;
  else if (view[Control::Play].shown)
    memory.sawUpgrades = true;
  if (action.kind != ScreenAction::Kind::Tap) return;
  switch (action.control) {
    case Control::RightArrow:
      memory.peekedAtNextCar = true;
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
      break;
    default:
      break;
  }
}

}  // namespace game

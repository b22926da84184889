// The screen chooser on screens set up by hand: each panel, with the buttons a player would see on
// it, leads to the tap a player would make.
#include "game/autopilot/screen_chooser.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::Control;
using game::ScreenAction;
using Kind = game::ScreenAction::Kind;

// `tappable` controls are shown and reachable; `shown` ones are on screen but greyed out or covered.
game::ScreenView screen(std::initializer_list<Control> tappable, std::initializer_list<Control> shown = {}) {
  game::ScreenView v;
  for (Control c : shown) v[c].shown = true;
  for (Control c : tappable) v[c].shown = v[c].tappable = true;
  return v;
}
// The start screen of the shop with the first car on show, nothing affordable.
game::ScreenView shop() {
  return screen({Control::Play, Control::LeftArrow, Control::RightArrow, Control::UpgradesTab, Control::PowerUpsTab,
                 Control::Trophies, Control::Bounties},
                {Control::Shield, Control::MainGun, Control::SideGuns});
}
game::ScreenView priced(game::ScreenView v, std::initializer_list<std::pair<Control, int>> prices) {
  for (auto [c, price] : prices) {
    v[c].shown = v[c].tappable = true;
    v[c].price = price;
  }
  return v;
}
game::ScreenView withMoney(game::ScreenView v, int money) {
  v.money = money;
  v.carOnShow = 0;
  return v;
}
// A memory of the other shop page (the car's parts are car 1's), as last seen on this visit.
game::ScreenMemory remembering(std::initializer_list<std::pair<Control, int>> prices, int savingFor = 0) {
  game::ScreenMemory m{.peekedAtNextCar = true, .sawUpgrades = true, .sawPowerUps = true, .savingFor = savingFor};
  m.partsOfCar = 0;
  for (auto [c, price] : prices)
    m.prices[static_cast<std::size_t>(c) - static_cast<std::size_t>(game::kFirstUpgrade)] = price;
  return m;
}
ScreenAction tap(Control c) { return {Kind::Tap, c}; }

struct Case {
  std::string name;
  game::ScreenView view;
  ScreenAction expected;
  game::ScreenMemory memory{.peekedAtNextCar = true};
};

TEST(ScreenChooser, EachPanelLeadsToTheTapAPlayerWouldMake) {
  game::ScreenView trophyBadge = shop();
  trophyBadge.trophyBadge = true;
  game::ScreenView bountyBadge = shop();
  bountyBadge.bountyBadge = true;
  game::ScreenView powerUps = priced(shop(), {{Control::Magnet, 150}, {Control::Heal, 150}});
  powerUps.powerUpsPage = true;
  game::ScreenView result = screen({Control::Restart, Control::Shop});
  game::ScreenView resultBadge = result;
  resultBadge.canBuyBadge = true;
  game::ScreenView trophies = screen({Control::TrophiesClose});
  trophies.trophyCollect[4].shown = trophies.trophyCollect[4].tappable = true;
  game::ScreenView trophiesBelow = screen({Control::TrophiesClose});
  trophiesBelow.trophyCollect[20].shown = true;
  trophiesBelow.trophyCollect[20].offscreen = 1;
  game::ScreenView bounties = screen({Control::BountiesClose});
  bounties.bountyCollect[2].shown = bounties.bountyCollect[2].tappable = true;
  // The tutorial's hand on the gun, though the shield is the better buy; then between two steps.
  game::ScreenView guided = priced(shop(), {{Control::MainGun, 100}, {Control::Shield, 50}});
  guided.guide = game::ScreenView::Guide::Pointing;
  guided.guideTappable = true;
  game::ScreenView betweenSteps = guided;
  betweenSteps.guide = game::ScreenView::Guide::Waiting;
  game::ScreenView tutorialResult = screen({Control::Shop}, {Control::Restart});
  game::ScreenView lastCar = shop();
  lastCar.carOnShow = 4;
  game::ScreenView secondCar = shop();
  secondCar.carOnShow = 1;
  // A shield for 800 on the parts page; the power-ups page showed a heal to unlock for 150.
  const game::ScreenView dearShield = withMoney(priced(shop(), {{Control::Shield, 800}}), 1000);
  game::ScreenView magnetPage = withMoney(priced(shop(), {{Control::Magnet, 300}}), 1000);
  magnetPage.powerUpsPage = true;
  magnetPage[Control::Magnet].level = 1;

  const std::vector<Case> cases = {
      {"the shop with nothing to buy", shop(), tap(Control::Play), {.peekedAtNextCar = true, .sawPowerUps = true}},
      {"the shop before a look at the power-ups", shop(), tap(Control::PowerUpsTab)},
      {"the shop before a look at the next car", shop(), tap(Control::RightArrow), {}},
      {"a trophy waiting", trophyBadge, tap(Control::Trophies)},
      {"a bounty waiting", bountyBadge, tap(Control::Bounties)},
      // The gun is worth most: at 200 it beats a 150 shield.
      {"parts to buy", priced(shop(), {{Control::Shield, 150}, {Control::MainGun, 200}}), tap(Control::MainGun)},
      {"a gun far dearer than the shield", priced(shop(), {{Control::Shield, 150}, {Control::MainGun, 800}}),
       tap(Control::Shield)},
      {"power-ups to buy", powerUps, tap(Control::Heal)},
      {"a locked car on show", screen({Control::LeftArrow, Control::RightArrow}, {Control::PlayLocked}),
       tap(Control::LeftArrow)},
      {"a car ready to buy", screen({Control::BuyCar, Control::LeftArrow}), tap(Control::BuyCar)},
      {"a car too dear to buy", screen({Control::LeftArrow}, {Control::BuyCar}), tap(Control::LeftArrow)},
      {"the revive offer", screen({Control::Revive, Control::Decline}), tap(Control::Revive)},
      {"the result screen", result, tap(Control::Restart)},
      {"the result screen, an upgrade affordable", resultBadge, tap(Control::Shop)},
      {"the result screen after several tries", result, tap(Control::Shop), {.runsSinceShop = 2}},
      {"the result screen still counting", screen({}, {Control::Restart, Control::Shop}), {}},
      {"a trophy to collect", trophies, {Kind::TapTrophyRow, Control::Count, 4}},
      {"a trophy further down the list", trophiesBelow, {Kind::ScrollTrophies, Control::Count, -1, 1}},
      {"the trophies all collected", screen({Control::TrophiesClose}), tap(Control::TrophiesClose)},
      {"a bounty to collect", bounties, {Kind::TapBountyRow, Control::Count, 2}},
      {"the advert", screen({Control::AdSkip}), tap(Control::AdSkip)},
      {"the advert before it can be skipped", screen({}, {Control::AdSkip}), {}},
      {"the pause panel", screen({Control::Resume, Control::Pause}), tap(Control::Resume)},
      {"the settings over the pause panel", screen({Control::SettingsClose}, {Control::Resume}),
       tap(Control::SettingsClose)},
      {"the help panel", screen({Control::HelpBack}, {Control::Play}), tap(Control::HelpBack)},
      {"the instructions", screen({Control::InstructionsClose}, {Control::Play}), tap(Control::InstructionsClose)},
      {"the hand pointing at the gun", guided, {Kind::TapGuided}},
      {"the tutorial between two steps", betweenSteps, {}},
      {"the result screen while trying again is locked", tutorialResult, tap(Control::Shop)},
      {"the last car on show: no car after it to look at", lastCar, tap(Control::PowerUpsTab), {}},
      {"an owned car passed on the way along the cars", secondCar, tap(Control::RightArrow), {.carsPassed = 1}},
      {"a better buy on the page out of sight", dearShield, tap(Control::PowerUpsTab),
       remembering({{Control::Heal, 150}})},
      {"the gun out of sight beats another magnet level", magnetPage, tap(Control::UpgradesTab),
       remembering({{Control::MainGun, 500}})},
      {"a better buy out of sight, but too dear", dearShield, tap(Control::Shield),
       remembering({{Control::Heal, 1200}})},
      {"coins kept for a car", dearShield, tap(Control::Play), remembering({{Control::Heal, 150}}, 3000)},
      {"coins beyond the car's price spent", withMoney(priced(shop(), {{Control::Shield, 800}}), 3900),
       tap(Control::Shield), remembering({}, 3000)},
      {"a run", screen({Control::Pause}), {Kind::Drive}},
      {"a first start's run, without a pause button",
       [] {
         game::ScreenView v;
         v.roadInReach = true;
         return v;
       }(),
       {Kind::Drive}},
      {"a paused run",
       [] {
         game::ScreenView v = screen({Control::Resume});
         v.roadInReach = true;
         return v;
       }(),
       tap(Control::Resume)},
  };
  for (const Case& c : cases) {
    const ScreenAction got = game::chooseScreenAction(c.view, c.memory);
    EXPECT_TRUE(got == c.expected) << c.name << ": kind " << static_cast<int>(got.kind) << ", control "
                                   << static_cast<int>(got.control) << ", row " << got.row;
  }
}

TEST(ScreenChooser, AVisitToTheShopLooksRoundOnceAndStartsAfreshAfterPlay) {
  game::ScreenMemory m;
  game::ScreenView v = shop();
  v.carOnShow = 0;
  game::noteAction(game::chooseScreenAction(v, m), v, m);
  EXPECT_EQ(m.carsPassed, 1);
  // The next car is locked, its quests far from done: back to the first, and nothing kept back.
  game::ScreenView locked = screen({Control::LeftArrow, Control::RightArrow}, {Control::PlayLocked});
  locked.carOnShow = 1;
  locked.questDone = {0.5f, 1, 0.2f};
  ASSERT_TRUE(game::chooseScreenAction(locked, m) == tap(Control::LeftArrow));
  game::noteAction(tap(Control::LeftArrow), locked, m);
  EXPECT_TRUE(m.peekedAtNextCar);
  EXPECT_EQ(m.savingFor, 0);
  EXPECT_TRUE(game::chooseScreenAction(v, m) == tap(Control::PowerUpsTab));
  game::noteAction(tap(Control::PowerUpsTab), v, m);
  game::ScreenView page = v;
  page.powerUpsPage = true;
  EXPECT_TRUE(game::chooseScreenAction(page, m) == tap(Control::Play)) << "both pages seen, nothing to buy";
  game::noteAction(tap(Control::Play), page, m);
  EXPECT_FALSE(m.peekedAtNextCar || m.sawUpgrades || m.sawPowerUps);
  EXPECT_EQ(m.carsPassed, 0);
}

// The coins are kept for the next car from when its quests are nearly done, then for its price
// once it is for sale, and spent again once it is bought.
TEST(ScreenChooser, KeepsCoinsForTheNextCarUntilItIsBought) {
  game::ScreenMemory m;
  game::ScreenView locked = screen({Control::LeftArrow, Control::RightArrow}, {Control::PlayLocked});
  locked.carOnShow = 1;
  locked.questDone = {1, 0.93f, 1};
  game::noteAction(tap(Control::LeftArrow), locked, m);
  EXPECT_EQ(m.savingFor, game::kSaveEverything) << "quests nearly done";
  locked.questDone = {1, 0.85f, 1};
  game::noteAction(tap(Control::LeftArrow), locked, m);
  EXPECT_EQ(m.savingFor, 0) << "a quest still some way off";

  game::ScreenView forSale = screen({Control::LeftArrow, Control::RightArrow}, {Control::BuyCar});
  forSale[Control::BuyCar].price = 3000;
  forSale.money = 1200;
  game::noteAction(tap(Control::LeftArrow), forSale, m);
  EXPECT_EQ(m.savingFor, 3000);
  forSale.money = 3100;
  forSale[Control::BuyCar].tappable = true;
  ASSERT_TRUE(game::chooseScreenAction(forSale, m) == tap(Control::BuyCar));
  game::noteAction(tap(Control::BuyCar), forSale, m);
  EXPECT_EQ(m.savingFor, 0);
}

// What a page offered is remembered for when it is out of sight: a price that waits for more
// coins, but not a button that cannot be bought at all.
TEST(ScreenChooser, RemembersWhatThePageOutOfSightOffers) {
  game::ScreenMemory m;
  game::ScreenView page = withMoney(priced(shop(), {{Control::Magnet, 150}}), 400);
  page.powerUpsPage = true;
  page[Control::Nitro] = {.shown = true, .price = 800};  // greyed out: not enough coins
  page[Control::Laser] = {.shown = true, .price = 300};  // greyed out with the coins there: at the top
  game::noteAction(tap(Control::Magnet), page, m);
  auto offer = [&](Control c) {
    return m.prices[static_cast<std::size_t>(c) - static_cast<std::size_t>(game::kFirstUpgrade)];
  };
  EXPECT_EQ(offer(Control::Magnet), 150);
  EXPECT_EQ(offer(Control::Nitro), 800);
  EXPECT_EQ(offer(Control::Laser), -1);
  EXPECT_EQ(offer(Control::Shield), -1) << "the parts page was not in sight";
}

}  // namespace

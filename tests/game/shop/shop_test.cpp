// The shop in the whole game scene: what each purchase charges and raises, the affordability test,
// the car switch and its arrows, ownership, and what the screens show and allow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/scene/game_scene.h"
#include "platform/app/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace platform;

namespace game {
namespace {

// Builds the whole scene for one test or one table case, so levels, money and ownership start
// fresh each time. The controller pointers are read from the static instances only after the scene
// is built and three frames have run. The engine is declared first, so it outlives the pointers
// into its scene.
struct Shop {
  Engine engine{EngineConfig{.seed = 2, .echoLog = false}};
  GameSceneObjects o;
  ShopController* shop = nullptr;
  MoneyController* money = nullptr;
  CarChangeController* cars = nullptr;

  Shop() {
    std::string error;
    EXPECT_TRUE(GameScene::build(engine, &error, &o)) << error;
    game::OnboardingController::instance->Onboarded = 1;  // past the first start's tutorial
    engine.runFrames(3);
    shop = ShopController::instance;
    money = MoneyController::instance;
    cars = CarChangeController::instance;
    // Prices that tell the tables and the levels apart: car c, level l costs 1000 c + 10 l + 1.
    std::vector<int>* tables[] = {&shop->Car1Prices, &shop->Car2Prices, &shop->Car3Prices, &shop->Car4Prices,
                                  &shop->Car5Prices};
    // The index counts from 0, so car 3 is c = 2, and at level 4 its price is 1000 x 3 + 10 x 4 +
    // 1 = 3041. The entries are overwritten in place, so each table must already hold eleven of
    // them, for levels 0 to 10.
    for (int c = 0; c < 5; ++c)
      for (int l = 0; l < 11; ++l) (*tables[c])[static_cast<std::size_t>(l)] = 1000 * (c + 1) + 10 * l + 1;
    // Power-up prices end in 7 and car prices in 1, so a charge taken from the wrong kind of table
    // shows in the balance: level 2 costs 207 here and 1021 on car 1.
    for (int l = 0; l < 11; ++l) shop->PowerupPrices[static_cast<std::size_t>(l)] = 100 * l + 7;
  }
  // Clicks a button by its path under the start screen. A failed ASSERT leaves only this function,
  // so the calling test runs on after it. The click has to be accepted by the button, but what it
  // triggers may still do nothing, as with an arrow pressed during a slide.
  void tap(const char* path) {
    SceneObject* b = o.startScreen->find(path);
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->get<Button>()->click()) << path << " did not click";
  }
  // Lets a car change slide to its end.
  void settle() { engine.runFrames(40); }
  // Marks a car as bought without paying for it. The first car has no flag, so own(0) changes
  // nothing. The index must lie between 0 and 4, as it is not checked against the array.
  void own(int car) {
    bool* paid[] = {nullptr, &AchievementController::instance->car2Paid, &AchievementController::instance->car3Paid,
                    &AchievementController::instance->car4Paid, &AchievementController::instance->car5Paid};
    if (car > 0) *paid[car] = true;
  }
};

// Each case starts with the exact price plus 5 coins, so only the right table read at the level
// before the purchase can leave 5.
TEST(Shop, EachPurchaseChargesItsOwnTableAtTheLevelItLeavesAndRaisesThatLevelAlone) {
  struct Case {
    const char* what;
    int car;
    const char* button;  // path under the start screen
    // A pointer to member lets the same loop set, buy and compare whichever level the case names.
    int ShopController::*level;
    int before;
    int price;
    const char* key;  // where the saved game keeps the level
  };
  const Case cases[] = {
      {"car 1's shield at 0", 0, "CarUpgrades/Car1Upgrades/Content/Shield/Buy", &ShopController::shield, 0, 1001,
       "carShield0"},
      {"car 3's shield at 4", 2, "CarUpgrades/Car3Upgrades/Content/Shield/Buy", &ShopController::shield, 4, 3041,
       "carShield2"},
      {"car 4's gun at 9", 3, "CarUpgrades/Car4Upgrades/Content/MainGun/Buy", &ShopController::gun, 9, 4091, "carGun3"},
      {"car 5's side guns at 2", 4, "CarUpgrades/Car5Upgrades/Content/SideGuns/Buy", &ShopController::doubleGun, 2,
       5021, "carDoubleGun4"},
      {"the magnet at 2", 0, "PowerUps/Magnet/Buy", &ShopController::magnet, 2, 207, "carMagnet"},
      {"the heal at 0", 3, "PowerUps/Heal/Buy", &ShopController::heal, 0, 7, "carHeal"},
      {"the rapid shot at 9", 1, "PowerUps/RapidShot/Buy", &ShopController::rapidshot, 9, 907, "carRapidShot"},
  };
  // All nine levels are listed, also those that no case buys, so that a purchase raising a second
  // level is caught.
  int ShopController::*const all[] = {&ShopController::shield, &ShopController::gun,   &ShopController::doubleGun,
                                      &ShopController::magnet, &ShopController::nitro, &ShopController::laser,
                                      &ShopController::rocket, &ShopController::heal,  &ShopController::rapidshot};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop s;
    // The parts of a locked car cannot be bought, so ownership has to come before the switch and
    // the tap.
    s.own(c.car);
    // One press moves one car on, and a press during a slide is refused, so each slide has to end
    // before the next press.
    for (int i = 0; i < c.car; ++i) {
      s.cars->RightArrow();
      s.settle();
    }
    ASSERT_EQ(s.cars->actualCar, c.car);
    // The levels are set after the switch because changing cars brings in that car's own gun
    // levels, which would overwrite them.
    for (auto level : all) s.shop->*level = 3;
    s.shop->*c.level = c.before;
    s.money->money = c.price + 5;
    // Levels and money were written straight into the fields, so the screens must be reloaded
    // before the buttons can reflect them.
    s.shop->LoadUI();
    s.engine.runFrames(1);
    // rfind with position 0 tests whether the path begins with "PowerUps"; those rows lie on the
    // page behind their own tab.
    if (std::string(c.button).rfind("PowerUps", 0) == 0) s.tap("Tabs/PowerUpsTab");
    s.tap(c.button);
    EXPECT_EQ(s.money->money, 5);
    // Two member pointers are equal only when they name the same level, so the bought one must go
    // from, say, 4 to 5 while the other eight stay at 3.
    for (auto level : all) EXPECT_EQ(s.shop->*level, level == c.level ? c.before + 1 : 3);
    // The purchase is saved at once, in the same frame.
    EXPECT_EQ(s.engine.store().GetInt(c.key), c.before + 1);
    EXPECT_EQ(s.engine.store().GetInt("Money"), 5);
  }
}

// The power-ups form one group and the car's three parts the other; being able to pay for the
// lowest level of either is enough.
TEST(Shop, CanBuyPricesOnlyTheLowestLevelOfEachGroup) {
  struct Case {
    const char* what;
    int car;
    std::vector<int> powerUps;  // magnet nitro laser rocket heal rapidshot
    std::vector<int> parts;     // shield gun doubleGun
    int money;
    bool canBuy;
  };
  const std::vector<int> top(6, 10);
  // With power-ups at 2 and 5 the lowest level costs 100 x 2 + 7 = 207, so 206 is too little. With
  // one at level 1 the price to meet is 107, and 106 fails. A group wholly at level 10 has nothing
  // left to sell, which is why even a huge balance gives false in the last case.
  const Case cases[] = {
      {"the cheapest power-up level is affordable", 0, {2, 5, 5, 5, 5, 5}, {10, 10, 10}, 207, true},
      {"one coin short of it", 0, {2, 5, 5, 5, 5, 5}, {10, 10, 10}, 206, false},
      {"a dearer higher level is not looked at", 0, {2, 1, 5, 5, 5, 5}, {10, 10, 10}, 106, false},
      {"power-ups at the top: the parts decide", 0, top, {4, 6, 6}, 1041, true},
      {"parts one coin short", 0, top, {4, 6, 6}, 1040, false},
      {"a locked car is priced by its own table", 2, top, {0, 3, 3}, 3001, true},
      {"and not by the first car's", 2, top, {0, 3, 3}, 1001, false},
      {"everything at the top, whatever the money", 0, top, {10, 10, 10}, 1000000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop s;
    s.cars->actualCar = c.car;
    // The order must match that of the powerUps column in the table.
    int* p[] = {&s.shop->magnet, &s.shop->nitro, &s.shop->laser, &s.shop->rocket, &s.shop->heal, &s.shop->rapidshot};
    for (std::size_t i = 0; i < 6; ++i) *p[i] = c.powerUps[i];
    s.shop->shield = c.parts[0];
    s.shop->gun = c.parts[1];
    s.shop->doubleGun = c.parts[2];
    s.money->money = c.money;
    EXPECT_EQ(s.shop->CanBuy(), c.canBuy);
  }
}

TEST(Shop, TheArrowsSwitchCarsOneSlideAtATimeAndEachCarKeepsItsLevels) {
  Shop s;
  s.shop->gun = 5;
  s.shop->doubleGun = 1;
  // The level was set directly, so this call is what makes the side guns match it.
  s.shop->SetDoubleGun();
  // No frame runs between the two taps, so the second one meets the slide started by the first.
  s.tap("RightArrow");
  s.tap("RightArrow");  // while the first slide runs: refused
  EXPECT_EQ(s.cars->actualCar, 1);
  EXPECT_TRUE(StopController::instance->wait);
  EXPECT_EQ(s.shop->gun, 0);  // car 2's own levels
  EXPECT_EQ(PowerUpController::instance->actualPlayer, s.o.cars[1]);
  s.settle();
  EXPECT_FALSE(StopController::instance->wait);
  EXPECT_FALSE(s.o.cars[0]->activeSelf());  // faded away
  // Car 1 has a side gun level of 1, car 2 has none, so the guns shown must follow the car and not
  // the level left behind.
  EXPECT_FALSE(s.o.cars[1]->get<CarStats>()->DoubleGuns->activeSelf());
  // Car 2 is not owned: its screen shows the locked panel and the play button is locked.
  EXPECT_TRUE(s.shop->actualUI->find("Content/Locked")->activeInHierarchy());
  EXPECT_FALSE(s.shop->actualUI->find("Content/Shield")->activeSelf());
  EXPECT_FALSE(s.o.playButton->activeSelf());
  EXPECT_TRUE(s.shop->ShopPlayButtonLocked->activeSelf());

  s.tap("LeftArrow");
  s.settle();
  EXPECT_EQ(s.cars->actualCar, 0);
  // The 5 was only ever written to the field, so it can come back only if leaving the car stored
  // it.
  EXPECT_EQ(s.shop->gun, 5);
  EXPECT_TRUE(s.o.cars[0]->get<CarStats>()->DoubleGuns->activeSelf());
  EXPECT_TRUE(s.o.playButton->activeSelf());
  s.tap("LeftArrow");  // from the first car to the last
  s.settle();
  EXPECT_EQ(s.cars->actualCar, 4);
  s.tap("RightArrow");  // and on to the first again
  s.settle();
  EXPECT_EQ(s.cars->actualCar, 0);
  EXPECT_EQ(s.shop->gun, 5);
  // A newly unlocked car is shown straight away, even during a slide; a car with no screen is not.
  StopController::instance->wait = true;
  s.cars->setToCar(3);
  EXPECT_EQ(s.cars->actualCar, 3);
  s.settle();
  // An index past the last car must change neither the car nor the wait flag; a flag left set
  // would lock the arrows.
  s.cars->setToCar(7);
  EXPECT_EQ(s.cars->actualCar, 3);
  EXPECT_FALSE(StopController::instance->wait);
}

TEST(Shop, ARunStartedDuringACarChangeComesBackToOneScreenAndWorkingArrows) {
  Shop s;
  // An unowned car has its play button replaced by the locked one, so the run could not start from
  // it.
  s.own(1);
  s.tap("RightArrow");
  // Three frames are far fewer than the 40 that settle() allows, so the run begins with the slide
  // unfinished.
  s.engine.runFrames(3);  // mid-slide
  s.o.playButton->get<Button>()->click();
  s.engine.runSeconds(1);
  StopController::instance->SetShop();
  s.engine.runFrames(3);
  int shown = 0;
  for (SceneObject* screen : s.shop->shopUIs) shown += screen->activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(s.shop->shopUIs[1]->activeInHierarchy());
  EXPECT_TRUE(s.shop->shopUIs[1]->find("Content/Shield")->activeInHierarchy());
  // The arrow moves on only if the interrupted slide did not leave the wait flag set.
  s.tap("RightArrow");
  s.settle();
  EXPECT_EQ(s.cars->actualCar, 2);
  shown = 0;
  for (SceneObject* screen : s.shop->shopUIs) shown += screen->activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

// The car's screens cannot slide under the power-ups page: a car changed from there (or there and
// back) must leave the arrows working and its own screen shown when the car's page comes back.
TEST(Shop, ACarChangedFromThePowerUpsPageLeavesTheArrowsWorking) {
  for (const bool andBack : {false, true}) {
    Shop s;
    s.tap("Tabs/PowerUpsTab");
    s.settle();
    s.tap("RightArrow");
    s.settle();
    if (andBack) {
      s.tap("LeftArrow");
      s.settle();
    }
    // One press to the right ends on car index 1, there and back on index 0. The last tap then
    // goes to the other of the two, which is 1 - car.
    const int car = andBack ? 0 : 1;
    EXPECT_EQ(s.cars->actualCar, car);
    s.tap("Tabs/UpgradesTab");
    s.settle();
    int shown = 0;
    for (SceneObject* screen : s.shop->shopUIs) shown += screen->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 1) << andBack;
    EXPECT_TRUE(s.shop->shopUIs[static_cast<std::size_t>(car)]->activeInHierarchy()) << andBack;
    s.tap(andBack ? "RightArrow" : "LeftArrow");
    s.settle();
    EXPECT_EQ(s.cars->actualCar, 1 - car) << "the arrows stayed locked";
    shown = 0;
    for (SceneObject* screen : s.shop->shopUIs) shown += screen->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "a slide asked for under the page played when its screen came back";
    EXPECT_TRUE(s.shop->shopUIs[static_cast<std::size_t>(1 - car)]->activeInHierarchy()) << andBack;
  }
}

TEST(Shop, CarOneIsAlwaysOwnedAndTheOthersOnceBought) {
  Shop s;
  for (int car = 0; car < 5; ++car) {
    s.cars->actualCar = car;
    EXPECT_EQ(s.cars->IsCurrentCarOwned(), car == 0) << car;
    s.own(car);
    EXPECT_TRUE(s.cars->IsCurrentCarOwned()) << car;
  }
  // An index beyond the five cars counts as not owned.
  s.cars->actualCar = 7;
  EXPECT_FALSE(s.cars->IsCurrentCarOwned());
}

// What one row shows at a level, with its price against the balance.
TEST(Shop, ScreensShowLevelsBarsPricesAndAllowOnlyWhatCanBeBought) {
  struct Case {
    int level;
    int moneyOverPrice;  // balance minus the row's price
    const char* levelText;
    float bar;
    bool interactable;
  };
  // A null levelText marks level 0, where the two screens differ: the car's part reads "0 / 10"
  // and the power-up "LOCKED". The bar is the level over 10, so 4 gives 0.4. At level 10 no
  // balance makes the button usable.
  const Case cases[] = {
      {0, 0, nullptr, 0, true},     {4, 0, "4 / 10", 0.4f, true},  {4, -1, "4 / 10", 0.4f, false},
      {9, 5, "9 / 10", 0.9f, true}, {10, 100000, "MAX", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SCOPED_TRACE(c.moneyOverPrice);
    Shop s;
    s.shop->gun = c.level;
    s.shop->laser = c.level;
    // The part and the power-up cost the same here, so one balance tests both.
    s.shop->Car1Prices[static_cast<std::size_t>(c.level)] = 300;
    s.shop->PowerupPrices[static_cast<std::size_t>(c.level)] = 300;
    s.money->money = 300 + c.moneyOverPrice;
    s.shop->LoadUI();

    const UpgradeCar* car = s.shop->actualUI->get<UpgradeCar>();
    const Text* price = car->Gun->object().getInChildren<Text>(true);
    EXPECT_EQ(car->GunLevel->text, c.levelText ? c.levelText : "0 / 10");
    EXPECT_EQ(price->text, c.level == 10 ? "MAX" : "300");
    EXPECT_FLOAT_EQ(car->GunBar->fillAmount, c.bar);
    EXPECT_EQ(car->Gun->interactable, c.interactable);
    const Color textColor = c.interactable ? car->ActiveTextColor : car->DisableTextColor;
    EXPECT_EQ(price->color, textColor);
    EXPECT_EQ(car->GunIcon->color, textColor);

    const PowerUpsUI* powerUps = s.shop->powerUpShopUI->get<PowerUpsUI>();
    // Row 2 is the laser's, whose level was set above.
    const PowerUpBtnUI* row = powerUps->PowerUpUIs[2];
    EXPECT_EQ(row->level, c.level);
    EXPECT_EQ(row->Level->text, c.levelText ? c.levelText : "LOCKED");
    EXPECT_FLOAT_EQ(row->Bar->fillAmount, c.bar);
    EXPECT_EQ(row->BuyBtn->interactable, c.interactable);
    EXPECT_EQ(row->Lock->enabled(), c.level == 0);
    // The icon's colour depends on the level alone, so at level 4 with one coin too few it stays
    // active while the price is dimmed.
    EXPECT_EQ(row->Icon->color, c.level == 0 ? powerUps->LockedIconColor : powerUps->ActiveTextColor);
    EXPECT_EQ(row->MaxText->activeSelf(), c.level == 10);
    EXPECT_EQ(row->Price->enabled(), c.level < 10);
    EXPECT_EQ(row->MoneyIcon->enabled(), c.level < 10);
    EXPECT_EQ(row->BuyBtnText->enabled(), c.level < 10);
    // At the top level the price and button texts are switched off, so what they hold is not
    // checked.
    if (c.level < 10) {
      EXPECT_EQ(row->Price->text, "300");
      EXPECT_EQ(row->BuyBtnText->text, c.level == 0 ? "UNLOCK" : "UPGRADE");
      EXPECT_EQ(row->Price->color, c.interactable ? powerUps->ActiveTextColor : powerUps->DisableTextColor);
    }
  }
}

TEST(Shop, ALockedCarsPartsCannotBeBoughtWhateverTheMoney) {
  Shop s;
  s.money->money = 1000000;
  s.cars->actualCar = 1;
  // The car was changed without an arrow, so its screen has to be chosen and shown by hand;
  // otherwise LoadUI would work on the first car's screen.
  s.shop->actualUI = s.shop->shopUIs[1];
  s.shop->shopUIs[1]->SetActive(true);
  s.shop->LoadUI();
  const UpgradeCar* car = s.shop->actualUI->get<UpgradeCar>();
  for (const Button* b : {car->Shield, car->Gun, car->DoubleGun}) EXPECT_FALSE(b->interactable);
  EXPECT_TRUE(car->LockedWrapper->activeSelf());
  for (const SceneObject* w : {car->ShieldWrapper, car->MainGunWrapper, car->DoubleGunWrapper})
    EXPECT_FALSE(w->activeSelf());
}

TEST(Shop, TheFirstSideGunLevelShowsTheSideGunsAtOnce) {
  Shop s;
  SceneObject* sideGuns = s.o.cars[0]->get<CarStats>()->DoubleGuns;
  EXPECT_FALSE(sideGuns->activeSelf());
  // Exactly the price of level 0 on car 1: 1000 + 0 + 1.
  s.money->money = 1001;
  s.shop->LoadUI();
  s.tap("CarUpgrades/Car1Upgrades/Content/SideGuns/Buy");
  // No frame has run since the tap, so the purchase itself has to switch the guns on.
  EXPECT_TRUE(sideGuns->activeSelf());
}

}  // namespace
}  // namespace game
